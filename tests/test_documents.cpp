/*
 * Tests the desktop document opener inside a sandboxed desktop. PATH and both XDG data variables
 * point into a temporary directory whose bin folder holds small shell scripts that log their
 * arguments. Each test sets the default application through the scripted xdg-mime and writes
 * desktop entries. It then checks the error code the opener returns, or which script ran and with
 * what arguments. SetUp saves the three environment variables and TearDown restores or unsets
 * them, so the real environment returns after every test.
 */
#include "support.h"

#include "help/documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A desktop of our own: the tools the opener asks (xdg-mime, xdg-open, viewers) are small
// scripts that note how they were called, so no real viewer ever starts.
class FakeDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything below lives inside dir, so the test stops if the temporary directory could
        // not be made.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        QDir(dir.path()).mkpath(QStringLiteral("share/applications"));
        // Each variable is saved together with whether it was set, because restoring an empty
        // value differs from unsetting it.
        for (const char *name : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        // PATH holds only the fake bin folder, so a tool called by name resolves to a script here
        // or to nothing.
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
        // The launcher notes the file it was given.
        writeTool(QStringLiteral("xdg-open"));
        // The document exists and can be read, so the readability checks pass and only the
        // association decides the outcome.
        document = dir.filePath(QStringLiteral("CATALOGO_EN.PDF"));
        QFile f(document);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    void TearDown() override
    {
        // Variables that were unset before the test are unset again rather than left empty.
        for (const Saved &s : saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    // A program that writes its arguments, one a line, to <name>.log.
    void writeTool(const QString &name, const QString &body = QString())
    {
        const QString path = dir.filePath(QStringLiteral("bin/") + name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // By default, printf writes each argument on its own line into a log named after the tool
        // in dir, for example dir/xdg-open.log; a given body replaces this.
        const QString script = body.isEmpty() ? QStringLiteral("printf '%s\\n' \"$@\" > '%1.log'\n").arg(dir.filePath(name)) : body;
        f.write("#!/bin/sh\n" + script.toUtf8());
        f.close();
        // The owner's execute bit lets the opener run the script.
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
    void setDefaultApplication(const QString &id)
    {
        // xdg-mime prints the given id whatever its arguments; an empty id prints an empty line,
        // meaning no default.
        writeTool(QStringLiteral("xdg-mime"), QStringLiteral("printf '%s\\n' '%1'\n").arg(id));
    }
    void writeEntry(const QString &relative, const QString &exec)
    {
        const QString path = dir.filePath(QStringLiteral("share/applications/") + relative);
        // mkpath creates subfolders such as vendor/ for entries given a relative path.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\nExec=%1\n").arg(exec).toUtf8());
    }
    // What a tool was called with; empty when it was not called (within a generous wait).
    QStringList calls(const QString &tool, bool expectCall)
    {
        const QString log = dir.filePath(tool + QStringLiteral(".log"));
        // When a call is expected, this waits up to 10 s for the log to fill, because the tool may
        // run in a detached process. When no call is expected, the log is read at once, and an
        // absent log gives an empty list.
        if (expectCall && !QTest::qWaitFor([&] { return QFileInfo(log).size() > 0; }, 10000))
            return {};
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir dir;
    QList<Saved> saved;
    QString document;
    DesktopDocumentOpener opener;
};

TEST_F(FakeDesktop, NoInstalledApplicationForTheTypeIsAnErrorAndStartsNothing)
{
    // Three ways the default application can fail: there is no id, the id has no entry file, or
    // the entry's Exec program is not on PATH.
    const struct {
        const char *name;
        const char *defaultApplication;
        const char *entry;
        const char *exec;
    } cases[] = {
        {"no default application", "", nullptr, nullptr},
        {"default names an entry that is not there", "viewer.desktop", nullptr, nullptr},
        {"the entry's program is not installed", "viewer.desktop", "viewer.desktop", "missingviewer %U"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setDefaultApplication(QString::fromLatin1(c.defaultApplication));
        if (c.entry)
            writeEntry(QString::fromLatin1(c.entry), QString::fromLatin1(c.exec));
        EXPECT_EQ(opener.open(document), OpenError::NoAssociation);
        EXPECT_EQ(opener.openAtPage(document, 14), OpenError::NoAssociation);
    }
    // Across all three cases, xdg-open never wrote its log.
    EXPECT_TRUE(calls(QStringLiteral("xdg-open"), false).isEmpty());
}

TEST_F(FakeDesktop, InstalledApplicationOpensTheDocument)
{
    // A vendor-prefixed id may live in a vendor folder.
    setDefaultApplication(QStringLiteral("vendor-viewer.desktop"));
    // The id vendor-viewer.desktop is found at vendor/viewer.desktop, and the quoted program name
    // in Exec must have its quotes removed before fakeviewer can be found on PATH.
    writeEntry(QStringLiteral("vendor/viewer.desktop"), QStringLiteral("\"fakeviewer\" %U"));
    writeTool(QStringLiteral("fakeviewer"));
    EXPECT_EQ(opener.open(document), 0);
    // Once the association checks pass, the document goes to xdg-open and not to the viewer
    // itself.
    EXPECT_EQ(calls(QStringLiteral("xdg-open"), true), QStringList{document});
}

TEST_F(FakeDesktop, KnownViewerIsToldThePageOthersOpenTheDocument)
{
    setDefaultApplication(QStringLiteral("org.gnome.Evince.desktop"));
    writeEntry(QStringLiteral("org.gnome.Evince.desktop"), QStringLiteral("evince %U"));
    writeTool(QStringLiteral("evince"));
    EXPECT_EQ(opener.openAtPage(document, 14), 0);
    // A recognised viewer is run directly, with -i and the page number placed before the file.
    EXPECT_EQ(calls(QStringLiteral("evince"), true), (QStringList{QStringLiteral("-i"), QStringLiteral("14"), document}));

    setDefaultApplication(QStringLiteral("viewer.desktop"));
    // Any other viewer gets no page and the document goes through xdg-open; /bin/sh exists, so
    // this association is valid.
    writeEntry(QStringLiteral("viewer.desktop"), QStringLiteral("/bin/sh %f"));
    EXPECT_EQ(opener.openAtPage(document, 14), 0);
    EXPECT_EQ(calls(QStringLiteral("xdg-open"), true), QStringList{document});
}

TEST_F(FakeDesktop, FileThatCannotBeReadIsAnErrorBeforeAnythingIsAsked)
{
    setDefaultApplication(QStringLiteral("viewer.desktop"));
    writeEntry(QStringLiteral("viewer.desktop"), QStringLiteral("/bin/sh %f"));
    // A missing path gives FileNotFound and a folder gives AccessDenied, and both are found before
    // xdg-open is run.
    EXPECT_EQ(opener.open(dir.filePath(QStringLiteral("missing.PDF"))), OpenError::FileNotFound);
    EXPECT_EQ(opener.open(dir.filePath(QStringLiteral("bin"))), OpenError::AccessDenied) << "a folder is no document";
    EXPECT_EQ(opener.openAtPage(dir.filePath(QStringLiteral("bin")), 3), OpenError::AccessDenied);
    EXPECT_TRUE(calls(QStringLiteral("xdg-open"), false).isEmpty());
}

TEST(DocumentReadability, FileWithoutReadPermissionIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads files whatever their permissions";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("locked.PDF"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    // Clearing every permission makes the file unreadable to its non-root owner.
    f.setPermissions(QFile::Permissions());
    EXPECT_EQ(documentReadability(file), OpenError::AccessDenied);
}

} // namespace
