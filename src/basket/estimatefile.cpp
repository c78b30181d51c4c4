/*
 * Saves, opens and checks estimate files, which are copies of the basket database with a key/value
 * table EstimateDetails holding the customer details and a format Version. save copies the open
 * basket through SQLite's online backup into a temporary file beside the target, stamps the
 * version there and commits it through AtomicFile. open copies the chosen file beside the basket,
 * checks the copy and hands it to Basket::commitReplacement. check, problemOf and versionProblem
 * turn file states and versions into Problem values, whose user texts come from problemText.
 * fingerprint hashes the lines and details for comparison with the Record kept in the settings
 * file, which also holds the recent files and the last reference.
 */
#include "basket/estimatefile.h"

#include "app/atomicfile.h"
#include "app/inifile.h"
#include "basket/basketstore.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/modulodati.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

namespace Estimate {

namespace {

const char *const DetailsTable = "EstimateDetails";
const QString RecordSection = QStringLiteral("Estimate");
const QString RecentSection = QStringLiteral("RecentEstimates");

// The order must match the values array in writeDetails: Keys[i] is stored with values[i], so
// reordering one alone files values under the wrong keys.
const char *const Keys[] = {"Customer", "Project", "Reference", "Date", "ValidityDays", "Notes"};

// Takes the connection's last message and extended code, so it must be called right after the
// failing call.
DbError engineError(const Connection &c, DbError::Operation op)
{
    sqlite3 *db = c.handle();
    return fileError(&c, op, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

// No row callback, so this is only for statements whose results are not needed; any non-OK result
// throws a write error.
void exec(const Connection &c, const char *sql)
{
    if (sqlite3_exec(c.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineError(c, DbError::Operation::Write);
}

// IF NOT EXISTS lets this run on every write and in save's stamp without failing when the table is
// already there.
const char *const CreateDetails = "CREATE TABLE IF NOT EXISTS EstimateDetails (Key TEXT PRIMARY KEY NOT NULL, Value TEXT)";

// Key is the primary key, so OR REPLACE overwrites an older Version row with this program's
// FormatVersion instead of adding a second row.
QByteArray versionSql()
{
    return "INSERT OR REPLACE INTO EstimateDetails (Key, Value) VALUES ('Version', '" + QByteArray::number(FormatVersion) + "')";
}

bool hasDetailsTable(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    // A failed prepare counts as no table, so detailValues then gives an empty hash.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(st, 1, DetailsTable, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

// Every key and value of the details table; empty when there is none.
QHash<QString, QString> detailValues(sqlite3 *db)
{
    QHash<QString, QString> values;
    if (!hasDetailsTable(db))
        return values;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT Key, Value FROM EstimateDetails", -1, &st, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto text = [st](int column) {
            // Reads with the column's byte length, so the text is exactly the stored UTF-8; a NULL
            // value gives an empty string.
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
        };
        values.insert(text(0), text(1));
    }
    sqlite3_finalize(st);
    return values;
}

// The details table with this program's version in it; made where the basket has none yet.
void ensureDetailsTable(const Connection &c)
{
    exec(c, CreateDetails);
    exec(c, versionSql().constData());
}

QString systemWords(const QString &path, const QString &words)
{
    return QStringLiteral("%1: %2").arg(path, words);
}

} // namespace

bool Details::isEmpty() const
{
    // Text of blanks only counts as empty, as do an invalid date and a validity of zero or less.
    return customer.trimmed().isEmpty() && project.trimmed().isEmpty() && reference.trimmed().isEmpty() && !date.isValid()
           && validityDays <= 0 && notes.trimmed().isEmpty();
}

Details readDetails(TModuloDati &dm)
{
    Details d;
    if (!dm.ZEstimate.isOpen())
        return d;
    const QHash<QString, QString> v = detailValues(dm.ZEstimate.handle());
    d.customer = v.value(QStringLiteral("Customer"));
    d.project = v.value(QStringLiteral("Project"));
    d.reference = v.value(QStringLiteral("Reference"));
    d.date = QDate::fromString(v.value(QStringLiteral("Date")), Qt::ISODate);
    // A missing, non-numeric or negative ValidityDays becomes 0.
    d.validityDays = std::max(0, v.value(QStringLiteral("ValidityDays")).toInt());
    d.notes = v.value(QStringLiteral("Notes"));
    return d;
}

void writeDetails(TModuloDati &dm, const Details &details)
{
    const Connection &c = dm.ZEstimate;
    if (!c.isOpen())
        throw fileError(&c, DbError::Operation::Unavailable, QString());
    // The write lock is taken before any change, and the guard rolls back on any throw, so the
    // table, the version and the six keys are stored together or not at all.
    exec(c, "BEGIN IMMEDIATE");
    auto rollback = qScopeGuard([&c] { sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr); });
    ensureDetailsTable(c);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(c.handle(), "INSERT OR REPLACE INTO EstimateDetails (Key, Value) VALUES (?, ?)", -1, &st, nullptr) != SQLITE_OK)
        throw engineError(c, DbError::Operation::Write);
    // Declared after the rollback guard, so it is destroyed first: the statement is finalized
    // before ROLLBACK runs.
    const auto finalize = qScopeGuard([st] { sqlite3_finalize(st); });
    // An invalid date and a validity of 0 or less are stored as empty text, which readDetails
    // reads back as an invalid date and 0.
    const QString values[] = {details.customer,
                              details.project,
                              details.reference,
                              details.date.isValid() ? details.date.toString(Qt::ISODate) : QString(),
                              details.validityDays > 0 ? QString::number(details.validityDays) : QString(),
                              details.notes};
    for (int i = 0; i < 6; ++i) {
        const QByteArray value = values[i].toUtf8();
        sqlite3_bind_text(st, 1, Keys[i], -1, SQLITE_STATIC);
        // SQLITE_TRANSIENT because value is a loop-local array that is gone before the next bind.
        sqlite3_bind_text(st, 2, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw engineError(c, DbError::Operation::Write);
        // The reset lets the one prepared statement run again for the next key; the next binds
        // replace both parameters.
        sqlite3_reset(st);
    }
    exec(c, "COMMIT");
    // Dismissed only after COMMIT succeeds, so committed work is never rolled back.
    rollback.dismiss();
}

QString dateFormat(const QString &languageCode)
{
    // A short format with a two-digit year is widened, so "dd/MM/yy" becomes "dd/MM/yyyy"; a
    // format already holding yyyy is kept.
    QString format = QLocale(languageCode.toLower()).dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString dateText(const QDate &date, const QString &languageCode)
{
    return date.isValid() ? QLocale(languageCode.toLower()).toString(date, dateFormat(languageCode)) : QString();
}

QString nextReference(const QString &last)
{
    static const QRegularExpression trailing(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = trailing.match(last.trimmed());
    if (!m.hasMatch())
        return last.trimmed().isEmpty() ? QStringLiteral("1") : last.trimmed() + QStringLiteral("-1");
    const QString digits = m.captured(1);
    // "Q-099" gives digits "099" and next "100", justified to three places as "Q-100"; "9" gives
    // "10", since rightJustified does not cut a longer number.
    const QString next = QString::number(digits.toULongLong() + 1);
    // Leading zeros kept: "007" gives "008".
    return last.trimmed().left(m.capturedStart(1)) + next.rightJustified(digits.size(), QLatin1Char('0'));
}

OwnText problemText(Problem problem)
{
    switch (problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        return {"msgEstimateMissing", "The estimate %1 no longer exists."};
    case Problem::Unreadable:
        return {"msgEstimateUnreadable", "The estimate %1 could not be read. Your basket is unchanged."};
    case Problem::Damaged:
        return {"msgEstimateDamaged", "The estimate %1 is damaged and cannot be opened. Your basket is unchanged."};
    case Problem::NotAnEstimate:
        return {"msgEstimateForeign", "%1 is not a QUADRELO estimate. Your basket is unchanged."};
    case Problem::Newer:
        return {"msgEstimateNewer",
                "The estimate %1 was made by a newer version of QUADRELO and cannot be opened by this one. Your basket is unchanged."};
    case Problem::WriteFailed:
        return {"msgEstimateNotSaved", "The estimate could not be saved: %1"};
    }
    // Problem::None gets an empty key and text.
    return {"", ""};
}

namespace {

Problem problemOf(Basket::FileState state)
{
    switch (state) {
    case Basket::FileState::Unreadable:
        return Problem::Unreadable;
    case Basket::FileState::NotABasket:
        return Problem::NotAnEstimate;
    case Basket::FileState::Damaged:
        return Problem::Damaged;
    // A sound file maps to None, so callers go on to the version check.
    case Basket::FileState::Sound:
        break;
    }
    return Problem::None;
}

// A basket file without details, or without a version in them, is not one this program saved.
Problem versionProblem(const QHash<QString, QString> &details)
{
    bool numeric = false;
    const int version = details.value(QStringLiteral("Version")).toInt(&numeric);
    // A missing, non-numeric, zero or negative Version gives NotAnEstimate; one above
    // FormatVersion gives Newer.
    if (!numeric || version < 1)
        return Problem::NotAnEstimate;
    return version > FormatVersion ? Problem::Newer : Problem::None;
}

} // namespace

Problem check(const QString &file)
{
    if (!QFileInfo::exists(file))
        return Problem::Missing;
    QHash<QString, QString> values;
    // The callback runs only on a sound file; in every other case the state's problem is returned
    // before the empty values are used.
    const Problem p = problemOf(Basket::inspectFile(file, [&values](sqlite3 *db) { values = detailValues(db); }));
    return p != Problem::None ? p : versionProblem(values);
}

Problem save(TModuloDati &dm, const QString &file, QString *error)
{
    const Connection &c = dm.ZEstimate;
    if (!c.isOpen())
        throw fileError(&c, DbError::Operation::Unavailable, QString());

    const QString temporary = AtomicFile::temporaryPathFor(file);
    const QByteArray temp = QFile::encodeName(temporary);
    // Any file left at the temporary path is removed first, so it is not opened as the target.
    QFile::remove(temporary);
    // Removes the partial copy and gives the reason prefixed with the estimate's path.
    const auto fail = [&](const QString &words) {
        QFile::remove(temporary);
        if (error)
            *error = systemWords(file, words);
        return Problem::WriteFailed;
    };
    sqlite3 *target = nullptr;
    if (sqlite3_open_v2(temp.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString words = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        // The folder's own reason (read-only, missing) says more than the engine's.
        QFile probe(temporary);
        // When QFile can create the temporary file, the engine's words are kept; otherwise the
        // system's own reason is given.
        return fail(probe.open(QIODevice::WriteOnly) ? words : probe.errorString());
    }
    // The copy is synced once, whole, before it takes the file's name; a journal of its own
    // would only sync it more often.
    sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // The basket itself is only read; the version goes into the copy.
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", c.handle(), "main");
    // A step of -1 copies every page at once, giving SQLITE_DONE only when the copy is whole; with
    // no backup object the target's error code stands in.
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
    if (backup)
        sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE) {
        // The version is stamped in the copy inside one transaction, so the open basket is never
        // written.
        const QByteArray stamp = QByteArray("BEGIN; ") + CreateDetails + "; " + versionSql() + "; COMMIT;";
        if (sqlite3_exec(target, stamp.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            rc = sqlite3_extended_errcode(target);
    }
    const QString words = QString::fromUtf8(sqlite3_errstr(rc));
    const int closed = sqlite3_close(target);
    // A close that fails makes the save fail just as a failed copy or stamp does.
    if (rc != SQLITE_DONE || closed != SQLITE_OK)
        return fail(words);
    QString commitError;
    // Only a committed copy takes the file's name; the commit's own error text goes to the caller
    // unchanged.
    if (!AtomicFile::commit(temporary, file, &commitError)) {
        if (error)
            *error = commitError;
        return Problem::WriteFailed;
    }
    return Problem::None;
}

Problem open(TModuloDati &dm, const QString &file, const QString &basketFile, QString *error)
{
    if (!QFileInfo::exists(file))
        return Problem::Missing;
    // The header check rejects a non-SQLite file before any temporary file is made.
    if (const Problem p = problemOf(Basket::inspectHeader(file)); p != Problem::None)
        return p;
    // One pass: the file is copied beside the basket and the copy is what is checked, then
    // renamed over the basket; any problem removes the copy and the basket stays.
    const QString temporary = AtomicFile::temporaryPathFor(basketFile);
    QFile::remove(temporary);
    // Removes the copy on every return until dismissed after commitReplacement succeeds.
    auto removeCopy = qScopeGuard([&temporary] { QFile::remove(temporary); });
    sqlite3 *source = nullptr, *copy = nullptr;
    // Declared after removeCopy, so it runs first and both handles are closed before the copy is
    // removed.
    const auto closeBoth = qScopeGuard([&] {
        sqlite3_close(source);
        sqlite3_close(copy);
    });
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return Problem::Unreadable;
    if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        if (error)
            *error = systemWords(basketFile, QString::fromUtf8(sqlite3_errmsg(copy)));
        return Problem::WriteFailed;
    }
    sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        // The extended code is reduced to its primary code, so for example SQLITE_IOERR_WRITE is
        // handled as SQLITE_IOERR.
        const int primary = rc & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            return Problem::Damaged;
        // These codes are reported as a failed write, with the basket's path in the error text.
        if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
            if (error)
                *error = systemWords(basketFile, QString::fromUtf8(sqlite3_errstr(rc)));
            return Problem::WriteFailed;
        }
        return Problem::Unreadable;
    }
    // The checks run on the copy, so the file that passes is exactly the one that replaces the
    // basket.
    if (const Problem p = problemOf(Basket::inspectOpen(copy)); p != Problem::None)
        return p;
    if (const Problem p = versionProblem(detailValues(copy)); p != Problem::None)
        return p;
    // The copy is closed before the rename, and nulled so that closeBoth does not close it a
    // second time.
    sqlite3_close(copy);
    copy = nullptr;
    if (!Basket::commitReplacement(dm, temporary, basketFile, error))
        return Problem::WriteFailed;
    removeCopy.dismiss();
    return Problem::None;
}

QByteArray fingerprint(TModuloDati &dm)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const DataSet &lines = *dm.tblDettaglio;
    if (lines.isActive()) {
        const int columns = int(lines.fieldNames().size());
        // Descriptions follow the interface language; a language switch changes no estimate.
        const int description = lines.fieldIndex(QStringLiteral("Descrizione"));
        for (int r = 0; r < lines.recordCount(); ++r) {
            for (int col = 0; col < columns; ++col) {
                if (col == description)
                    continue;
                const QVariant v = lines.value(r, col);
                // A null is hashed as "\x01", distinct from empty text; "\x1f" after each value
                // and "\x1e" after each row keep the values "ab","c" apart from "a","bc".
                hash.addData(v.isNull() ? QByteArrayView("\x01") : QByteArrayView(v.toString().toUtf8()));
                hash.addData(QByteArrayView("\x1f"));
            }
            hash.addData(QByteArrayView("\x1e"));
        }
    }
    const Details d = readDetails(dm);
    // Hashed in a fixed order; an invalid date adds empty text.
    for (const QString &v : {d.customer, d.project, d.reference, d.date.toString(Qt::ISODate), QString::number(d.validityDays), d.notes}) {
        hash.addData(v.toUtf8());
        hash.addData(QByteArrayView("\x1f"));
    }
    // Hex text, which the Record keeps as Latin-1 under the key Saved.
    return hash.result().toHex();
}

Record readRecord(const QString &settingsFile)
{
    return {IniFile::read(settingsFile, RecordSection, QStringLiteral("File")),
            IniFile::read(settingsFile, RecordSection, QStringLiteral("Saved")).toLatin1()};
}

bool writeRecord(const QString &settingsFile, const Record &record, QString *error)
{
    // The second write runs only when the first succeeds, so Saved is not stored beside a File
    // that failed.
    return IniFile::write(settingsFile, RecordSection, QStringLiteral("File"), record.file, error)
           && IniFile::write(settingsFile, RecordSection, QStringLiteral("Saved"), QString::fromLatin1(record.fingerprint), error);
}

QStringList recentFiles(const QString &settingsFile)
{
    QStringList files;
    // Reads the keys "1" up to MaxRecent, skipping empty and repeated entries, so the list has no
    // gaps or duplicates.
    for (int i = 1; i <= MaxRecent; ++i) {
        const QString f = IniFile::read(settingsFile, RecentSection, QString::number(i));
        if (!f.isEmpty() && !files.contains(f))
            files << f;
    }
    return files;
}

namespace {
QStringList storeRecent(const QString &settingsFile, QStringList files)
{
    while (files.size() > MaxRecent)
        files.removeLast();
    // Every slot is written, and slots past the list's end get empty text, so entries pushed out
    // are cleared.
    for (int i = 1; i <= MaxRecent; ++i)
        IniFile::write(settingsFile, RecentSection, QString::number(i), files.value(i - 1));
    return files;
}
} // namespace

QStringList rememberRecent(const QString &settingsFile, const QString &file)
{
    QStringList files = recentFiles(settingsFile);
    // Removing before prepending moves a listed file to the front instead of listing it twice;
    // paths compare exactly, letter case included.
    files.removeAll(file);
    files.prepend(file);
    return storeRecent(settingsFile, files);
}

QStringList forgetRecent(const QString &settingsFile, const QString &file)
{
    QStringList files = recentFiles(settingsFile);
    files.removeAll(file);
    return storeRecent(settingsFile, files);
}

QString lastReference(const QString &settingsFile)
{
    return IniFile::read(settingsFile, RecordSection, QStringLiteral("LastReference"));
}

void rememberReference(const QString &settingsFile, const QString &reference)
{
    // A blank reference leaves the stored one as it is; any other is kept trimmed.
    if (!reference.trimmed().isEmpty())
        IniFile::write(settingsFile, RecordSection, QStringLiteral("LastReference"), reference.trimmed());
}

} // namespace Estimate
