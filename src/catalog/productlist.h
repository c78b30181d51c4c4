#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class TModuloDati;

// SQL as the program sends it: lines joined by line breaks, every value bound to a '?'.
struct SqlText {
    QStringList lines;
    QVariantList values;
};

namespace ProductList {

// The language line's columns, or nothing for a code that is not one of the five.
QString languageLine(const QString &languageCode);

// SELECT list and joins of the product list, without condition or order; sizing queries wrap it.
QStringList selectLines(const QString &languageCode);

// The catalog's families with their description in the language, in stored order.
SqlText familyList(const QString &languageCode);

SqlText forFamily(const QString &languageCode, const QString &family);
// Codes containing the text anywhere; '%' and '_' in it keep their wildcard meaning.
SqlText byCode(const QString &languageCode, const QString &text);
// Codes are short: a longer search text is a mistake, and one long enough makes the engine give up.
inline constexpr int MaxSearchLength = 100;

SqlText groupDescriptions(const QString &family, const QString &group);
SqlText groupCode(const QString &languageCode, const QString &family, const QString &description);

// Switches off the record filter, runs the SQL on qryProdotti.
void open(TModuloDati &dm, const SqlText &sql);

// The description of a group in the language; empty when the group or its text is missing.
QString groupDescription(TModuloDati &dm, const QString &languageCode, const QString &family, const QString &group);
// The code of the family's group with exactly this description; empty when none.
QString groupCodeOf(TModuloDati &dm, const QString &languageCode, const QString &family, const QString &description);

// Name of the price column of a copper variant, e.g. "ListinoZA".
inline QString priceColumn(const QString &variant)
{
    return QStringLiteral("Listino") + variant;
}

} // namespace ProductList
