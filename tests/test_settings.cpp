#include "support.h"

#include "app/inifile.h"
#include "app/singleinstance.h"
#include "i18n/systemlanguage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(SettingsFile, MissingFileOrKeyReadsEmpty)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quadrelo.ini"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QString());
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write("[Other]\nISOLanguageCode=FR\n[Setup]\nSomething=1\n");
    f.close();
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QString());
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("setup"), QStringLiteral("something")), QStringLiteral("1"));
}

TEST(SettingsFile, WriteCreatesTheFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quadrelo.ini"));
    ASSERT_TRUE(IniFile::write(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), QStringLiteral("DE")));
    EXPECT_EQ(readAll(ini), QByteArray("[Setup]\nISOLanguageCode=DE\n"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QStringLiteral("DE"));
}

TEST(SettingsFile, WriteKeepsEveryOtherLine)
{
    struct Case {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        // replaces the value in place
        {"; comment\n[Setup]\nISOLanguageCode=IT\nOther=x\n[More]\nA=1\n",
         "; comment\n[Setup]\nISOLanguageCode=ES\nOther=x\n[More]\nA=1\n"},
        // adds the key at the end of its section
        {"[Setup]\nOther=x\n\n[More]\nA=1\n", "[Setup]\nOther=x\nISOLanguageCode=ES\n\n[More]\nA=1\n"},
        // adds the section
        {"[More]\nA=1\n", "[More]\nA=1\n\n[Setup]\nISOLanguageCode=ES\n"},
        // keeps Windows line ends
        {"[Setup]\r\nISOLanguageCode=\r\n", "[Setup]\r\nISOLanguageCode=ES\r\n"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Quadrelo.ini"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(c.before);
        f.close();
        ASSERT_TRUE(IniFile::write(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), QStringLiteral("ES")));
        EXPECT_EQ(readAll(ini), QByteArray(c.after)) << c.before;
    }
}

TEST(SystemLanguage, WindowsIdentifiers)
{
    const struct {
        quint16 id;
        const char *code;
    } cases[] = {{0x0410, "IT"}, {0x0810, "IT"}, {0x040C, "FR"}, {0x3C0C, "FR"}, {0xE40C, "FR"}, {0x400C, ""},
                 {0x0407, "DE"}, {0x1407, "DE"}, {0x1807, ""},   {0x040A, "ES"}, {0x580A, "ES"}, {0x5C0A, ""},
                 {0x000A, ""},   {0x0409, ""},   {0x0809, ""},   {0x0000, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(languageFromWindowsId(c.id), QString::fromLatin1(c.code)) << std::hex << c.id;
}

TEST(SystemLanguage, Locales)
{
    const struct {
        const char *locale;
        const char *code;
    } cases[] = {{"it_IT", "IT"}, {"it_CH", "IT"}, {"fr_CA", "FR"}, {"de_AT", "DE"}, {"es_MX", "ES"},
                 {"en_US", ""},   {"en_GB", ""},   {"pt_BR", ""},   {"C", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(languageFromLocale(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.code)) << c.locale;
}

TEST(SingleInstance, SecondGuardIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstanceGuard>(dir.path());
    ASSERT_TRUE(first->acquired());
    EXPECT_FALSE(SingleInstanceGuard(dir.path()).acquired());
    first.reset();
    EXPECT_TRUE(SingleInstanceGuard(dir.path()).acquired());
}

TEST(SingleInstance, LockLeftByACrashedInstanceDoesNotBlock)
{
    QTemporaryDir dir;
    QFile stale(dir.filePath(QStringLiteral("quadrelo.lock")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Owner process that no longer exists.
    stale.write("2147483000\nquadrelo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_TRUE(SingleInstanceGuard(dir.path()).acquired());
}

} // namespace
