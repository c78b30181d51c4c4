/*
 * Tests the settings file reader and writer, the mapping from Windows language identifiers and
 * locales to interface language codes, and the lock guard beside the basket. The INI tests write
 * files by hand in a temporary directory and compare exact bytes after IniFile::write, so line
 * order, blank lines and line endings are checked. The BasketGuard tests open guards on one
 * directory in sequence. They check that a window or a command holding the guard blocks later
 * guards and that releasing it frees the lock. They also check that files left by dead holders, or
 * a lock held by a killed process, never block a new guard.
 */
#include "support.h"

#include "app/inifile.h"
#include "app/singleinstance.h"
#include "i18n/systemlanguage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    // A file that does not exist reads as an empty byte array.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(SettingsFile, MissingFileOrKeyReadsEmpty)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quadrelo.ini"));
    // Reading before the file exists gives an empty string rather than an error.
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QString());
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    // The wanted key exists only in another section, and [Setup] lacks it, so the read must still
    // be empty.
    f.write("[Other]\nISOLanguageCode=FR\n[Setup]\nSomething=1\n");
    f.close();
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QString());
    // Section and key names match regardless of case: "setup"/"something" finds "Something=1".
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("setup"), QStringLiteral("something")), QStringLiteral("1"));
}

TEST(SettingsFile, WriteCreatesTheFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quadrelo.ini"));
    ASSERT_TRUE(IniFile::write(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), QStringLiteral("DE")));
    // A new file holds just the section header and the key, with LF line ends.
    EXPECT_EQ(readAll(ini), QByteArray("[Setup]\nISOLanguageCode=DE\n"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QStringLiteral("DE"));
}

TEST(SettingsFile, WriteKeepsEveryOtherLine)
{
    struct Case {
        const char *before;
        const char *after;
    };
    // Every case writes the same key and value and expects all other lines byte for byte
    // unchanged.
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
        // A fresh directory per case, so no case sees another's file.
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
    // The identifier is printed in hex on failure. Cases expecting "" must give an empty string,
    // not some fallback language.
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
    // Only the language part decides: each region maps to the same code, and languages without an
    // interface, like the "C" locale, give empty.
    for (const auto &c : cases)
        EXPECT_EQ(languageFromLocale(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.code)) << c.locale;
}

// The guard beside the basket: one window, command lines one at a time, and a holder that dies
// (however it dies) never leaves the basket locked.
TEST(BasketGuard, OneWindowAndOneCommandAtATime)
{
    QTemporaryDir dir;
    using R = BasketGuard::Role;
    using H = BasketGuard::Holder;
    // Held through unique_ptr so the window's guard can be released partway through with reset().
    auto window = std::make_unique<BasketGuard>(dir.path(), R::Window);
    ASSERT_TRUE(window->acquired());
    const BasketGuard second(dir.path(), R::Window, 200);
    EXPECT_FALSE(second.acquired());
    EXPECT_EQ(second.heldBy(), H::Window);
    QElapsedTimer timer;
    timer.start();
    // Although this command is allowed 5000 ms, it must give up in under 4000 while a window holds
    // the guard, and it reports the window as holder.
    const BasketGuard command(dir.path(), R::Command, 5000);
    EXPECT_FALSE(command.acquired());
    EXPECT_EQ(command.heldBy(), H::Window);
    EXPECT_LT(timer.elapsed(), 4000) << "nobody waits for a window";
    window.reset();

    // Once the window is released a command can acquire the guard, and a second command then fails
    // and reports a command as holder.
    auto first = std::make_unique<BasketGuard>(dir.path(), R::Command);
    ASSERT_TRUE(first->acquired());
    const BasketGuard waiting(dir.path(), R::Command, 100);
    EXPECT_FALSE(waiting.acquired());
    EXPECT_EQ(waiting.heldBy(), H::Command);
    first.reset();
    // The temporary guard is destroyed at the end of the statement, releasing the guard again.
    EXPECT_TRUE(BasketGuard(dir.path(), R::Command).acquired());
}

TEST(BasketGuard, AHolderThatDiedLeavesNothingLocked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(BasketGuard::fileName());
    // Files a crash can leave: empty (killed before it said who it was) or naming a dead window.
    for (const QByteArray &left : {QByteArray(), QByteArrayLiteral("window 2147483000\n"), QByteArrayLiteral("garbage")}) {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write(left);
        stale.close();
        EXPECT_TRUE(BasketGuard(dir.path(), BasketGuard::Role::Window).acquired()) << left.constData();
        EXPECT_TRUE(BasketGuard(dir.path(), BasketGuard::Role::Command).acquired()) << left.constData();
    }
    // A live holder in another process, killed: the kernel lets go of its lock.
    QProcess holder;
    // The flock utility locks the guard file in another process and runs sleep while it holds the
    // lock.
    holder.start(QStringLiteral("flock"), {QStringLiteral("-o"), path, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    bool held = false;
    // The other process may not hold the lock right after it starts, so a command guard is tried
    // every 20 ms for up to 5 s until it fails, which shows the lock is held.
    while (!held && timer.elapsed() < 5000) {
        held = !BasketGuard(dir.path(), BasketGuard::Role::Command).acquired();
        QThread::msleep(20);
    }
    ASSERT_TRUE(held);
    holder.kill();
    // Waiting until the process has finished ensures it has exited before the final acquire, which
    // must then succeed.
    holder.waitForFinished();
    EXPECT_TRUE(BasketGuard(dir.path(), BasketGuard::Role::Window).acquired());
}

} // namespace
