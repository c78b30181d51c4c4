#pragma once

#include "i18n/owntexts.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class TModuloDati;

// Estimates kept as documents: the basket and its details saved to an estimate file (".qest", an
// SQLite file with the basket's own table and a details table) and opened again in its place.
namespace Estimate {

inline const QString FileSuffix = QStringLiteral("qest");
// The version this program writes; a file of a later one is refused.
inline constexpr int FormatVersion = 1;

// Who and what the estimate is for; printed on the first page of both reports when any is set.
struct Details {
    QString customer;
    QString project;
    QString reference;
    QDate date;
    int validityDays = 0; // 0: not stated
    QString notes;
    bool isEmpty() const;
    bool operator==(const Details &) const = default;
};

// The details stored with the basket; empty ones when it has none.
Details readDetails(TModuloDati &dm);
// Stores them with the basket, in one transaction.
void writeDetails(TModuloDati &dm, const Details &details);

// The reference after the last one given: its trailing number plus one, the rest kept
// ("Q-2026-009" gives "Q-2026-010"); "1" when there was none.
QString nextReference(const QString &last);

enum class Problem { None, Missing, Unreadable, Damaged, NotAnEstimate, Newer, WriteFailed };
// What the user reads for each problem; %1 is the file's path (for a failed write: the path and the system's words).
OwnText problemText(Problem problem);

// Whether the file is a whole estimate this program can open: SQLite's integrity check, the
// basket's columns and a version no later than ours.
Problem check(const QString &file);

// Writes the basket and its details to the file: a copy through SQLite's backup API into a
// temporary file beside it, renamed into place once whole. On failure nothing is left behind and
// `error` holds the path and the system's words.
Problem save(TModuloDati &dm, const QString &file, QString *error = nullptr);

// Checks the file, then puts a copy of it in place of the basket (beside it, then renamed) and
// reopens the basket. Any problem leaves the basket as it was.
Problem open(TModuloDati &dm, const QString &file, const QString &basketFile, QString *error = nullptr);

// A digest of every line of the basket (but its descriptions, which follow the language) and of
// its details: equal digests, equal estimates.
QByteArray fingerprint(TModuloDati &dm);

// The estimate the basket was last saved to or opened from, and what it held then, as kept in
// the settings file so a new start knows them too.
struct Record {
    QString file;
    QByteArray fingerprint;
};
Record readRecord(const QString &settingsFile);
bool writeRecord(const QString &settingsFile, const Record &record, QString *error = nullptr);

// The last estimates opened or saved, newest first, at most MaxRecent.
inline constexpr int MaxRecent = 8;
QStringList recentFiles(const QString &settingsFile);
// Puts the file first (once); gives the new list.
QStringList rememberRecent(const QString &settingsFile, const QString &file);
QStringList forgetRecent(const QString &settingsFile, const QString &file);

// The last reference handed out, for the next one offered.
QString lastReference(const QString &settingsFile);
void rememberReference(const QString &settingsFile, const QString &reference);

// The date as the language writes it in short, with the year in four digits.
QString dateText(const QDate &date, const QString &languageCode);
// The same pattern, for an editor of dates.
QString dateFormat(const QString &languageCode);

// Texts of the details as the reports and the details editor show them.
inline constexpr OwnText CustomerCaption{"lblEstimateCustomer", "Customer"};
inline constexpr OwnText ProjectCaption{"lblEstimateProject", "Project"};
inline constexpr OwnText ReferenceCaption{"lblEstimateReference", "Reference"};
inline constexpr OwnText DateCaption{"lblEstimateDate", "Date"};
inline constexpr OwnText ValidityCaption{"lblEstimateValidity", "Valid for"};
inline constexpr OwnText ValidityDays{"lblEstimateValidityDays", "%1 days"};
inline constexpr OwnText NotesCaption{"lblEstimateNotes", "Notes"};

} // namespace Estimate
