#pragma once

#include "i18n/owntexts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TModuloDati;
struct sqlite3;

// The basket: the lines of table Dettaglio in the estimate database. Every change that touches
// several lines runs in one transaction, so an error or a killed process leaves the basket as it was.
namespace Basket {

// Adds `quantity` units of the product: one more on the line of that code (compared without
// regard to case), else a new line numbered after the highest, copied from the catalog in the
// language and priced from the variant's column. Gives the line number, 0 when the catalog has no
// such product (nothing is added then).
int addCode(TModuloDati &dm, const QString &languageCode, const QString &variant, const QString &code, int quantity = 1);

// The codes one add from the product list puts in the basket: the product, and the mounting kit
// of a support picked through the support sizing.
QStringList codesToAdd(const QString &code, const QString &kitCode, bool contextualSizing, const QString &family);

// Deletes the line with that number and renumbers the rest 1, 2, 3 … in stored order. Gives the
// number of the line to make current: the one before the deleted line, else the first; 0 when
// the basket is empty afterwards, -1 when no line has that number (nothing changes then).
int deleteLine(TModuloDati &dm, int lineNumber);

// Deletes every line.
void empty(TModuloDati &dm);

enum class NewEstimate { Done, TemplateMissing, TemplateDamaged, CopyFailed };
// What the user reads when a new estimate could not be started; %1 is the template's path.
inline constexpr OwnText NewEstimateFailed{"msgNewEstimateFailed",
                                           "A new estimate could not be started: the empty estimate %1 is missing, damaged or "
                                           "could not be copied. Your basket is unchanged."};
// Replaces the estimate file by a copy of its template: the copy is made beside it and renamed
// over it, so a failure keeps the basket the user had. The connection and table are reopened.
NewEstimate startNew(TModuloDati &dm, const QString &templateFile, const QString &estimateFile);

// What a file offered as a basket is: readable, an SQLite file, whole, with the basket's columns.
enum class FileState { Unreadable, NotABasket, Damaged, Sound };
// `sound`, when given, runs on the same open file once it is found sound, for a caller's own checks.
FileState inspectFile(const QString &file, const std::function<void(sqlite3 *)> &sound = {});
// Only whether it can be read and starts as an SQLite file does.
FileState inspectHeader(const QString &file);
// The same checks on a database already open.
FileState inspectOpen(sqlite3 *db);

// Puts a copy of `source` in place of the basket file (made beside it, then renamed) and reopens
// the basket. False when the copy failed: the basket is then the one it was.
bool replaceWith(TModuloDati &dm, const QString &source, const QString &estimateFile);
// The same with a file the caller already made, and checked, under temporaryPathFor(estimateFile).
bool commitReplacement(TModuloDati &dm, const QString &temporary, const QString &estimateFile, QString *error = nullptr);

// A user's first start: the basket file is made from the template where there is none yet.
// False when there is none and none could be made.
bool provideEstimate(const QString &templateFile, const QString &estimateFile);

// Re-reads every line's unit price from the variant's column of the price list; a code without a
// price row gets no price.
void applyVariantPrices(TModuloDati &dm, const QString &variant);

// Rewrites every line's description in the given language; other columns keep theirs.
void refreshDescriptions(TModuloDati &dm, const QString &languageCode);
// The catalog's description in the language of every basket line's code, by code; the basket
// itself is left as it is (an export in another language).
QHash<QString, QString> descriptionsIn(TModuloDati &dm, const QString &languageCode);

// Number of lines in the basket (0 when the basket table is not open).
int lineCount(const TModuloDati &dm);

} // namespace Basket
