#pragma once

#include <QLocale>
#include <QString>

// Interface language from a Windows language identifier: "IT", "FR", "DE", "ES" or empty.
QString languageFromWindowsId(quint16 languageId);

// The same four codes from a locale: every Italian, French, German or Spanish locale.
QString languageFromLocale(const QLocale &locale);

// The desktop's locale; tests put another one in its place.
QLocale systemLocale();
void setSystemLocaleOverride(const QLocale *locale); // nullptr restores the real one

// The two-letter codes the program offers, in menu order.
inline const QStringList &interfaceLanguages()
{
    static const QStringList codes = {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"),
                                      QStringLiteral("ES")};
    return codes;
}
