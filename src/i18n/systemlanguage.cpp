/*
 * Maps a Windows language identifier or a locale to the interface codes IT, FR, DE or ES, with
 * empty for other languages. Also keeps a system locale that tests can replace.
 */
#include "i18n/systemlanguage.h"

#include <array>
#include <optional>

QString languageFromWindowsId(quint16 id)
{
    static constexpr std::array<quint16, 2> italian = {0x0410, 0x0810};
    static constexpr std::array<quint16, 16> french = {0x040C, 0x080C, 0x0C0C, 0x100C, 0x140C, 0x180C, 0x1C0C, 0x200C,
                                                       0x240C, 0x280C, 0x2C0C, 0x300C, 0x340C, 0x380C, 0x3C0C, 0xE40C};
    static constexpr std::array<quint16, 5> german = {0x0407, 0x0807, 0x0C07, 0x1007, 0x1407};
    const auto in = [id](const auto &list) {
        for (quint16 v : list)
            if (v == id)
                return true;
        return false;
    };
    if (in(italian))
        return QStringLiteral("IT");
    if (in(french))
        return QStringLiteral("FR");
    if (in(german))
        return QStringLiteral("DE");
    // Spanish: 040A to 580A in steps of 0400.
    if ((id & 0x03FF) == 0x000A && id >= 0x040A && id <= 0x580A)
        return QStringLiteral("ES");
    return {};
}

namespace {
std::optional<QLocale> g_localeOverride;
} // namespace

QLocale systemLocale()
{
    return g_localeOverride ? *g_localeOverride : QLocale::system();
}

void setSystemLocaleOverride(const QLocale *locale)
{
    if (locale)
        g_localeOverride = *locale;
    else
        g_localeOverride.reset();
}

QString languageFromLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Italian:
        return QStringLiteral("IT");
    case QLocale::French:
        return QStringLiteral("FR");
    case QLocale::German:
        return QStringLiteral("DE");
    case QLocale::Spanish:
        return QStringLiteral("ES");
    // English and every other language give an empty code here, although EN is one of the offered
    // interface languages.
    default:
        return {};
    }
}
