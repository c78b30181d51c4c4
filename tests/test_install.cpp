/*
 * Checks where the program keeps its files, how a user's estimate basket is first made, where the
 * copper variant choice is stored, and how a second start reaches the program already running.
 * ProgramFolders::under puts settings and the estimate under one root, while
 * ProgramFolders::installed splits a shared data root from a per-user folder; the basket and
 * variant tests build on that split. Each test makes its own temporary folders, so no state passes
 * from one test to another. The single-instance test puts two InstanceChannel objects on one
 * runtime folder and watches the listener's signals with QSignalSpy.
 */
#include "support.h"

#include "app/folders.h"
#include "app/inifile.h"
#include "app/singleinstance.h"
#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "data/modulodati.h"
#include "data/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Folders, OneFolderHoldsEverythingUnlessInstalled)
{
    // The root is given without a trailing slash and a separator is added when paths are built,
    // while the database folder checked below ends in one.
    const ProgramFolders one = ProgramFolders::under(QStringLiteral("/opt/q"));
    EXPECT_FALSE(one.userFilesApart());
    EXPECT_EQ(one.settingsFile(), QStringLiteral("/opt/q/Quadrelo.ini"));
    EXPECT_EQ(one.estimateFile(), QStringLiteral("/opt/q/Data/Database/ZEstimate.mdb"));

    // Installed, only the files a user writes move to the user folder: estimate and settings go
    // there, while the database folder and the estimate template stay under the shared root.
    const ProgramFolders installed =
        ProgramFolders::installed(QStringLiteral("/usr/share/quadrelo"), QStringLiteral("/home/u/.local/share/quadrelo"));
    EXPECT_TRUE(installed.userFilesApart());
    EXPECT_EQ(installed.database, QStringLiteral("/usr/share/quadrelo/Data/Database/"));
    EXPECT_EQ(installed.settingsFile(), QStringLiteral("/home/u/.local/share/quadrelo/Quadrelo.ini"));
    EXPECT_EQ(installed.estimateFile(), QStringLiteral("/home/u/.local/share/quadrelo/ZEstimate.mdb"));
    EXPECT_EQ(installed.estimateTemplateFile(), QStringLiteral("/usr/share/quadrelo/Data/Database/ZEstimate.mod"));
}

TEST(Folders, AUsersBasketIsMadeFromTheTemplateOnceAndNeverReplaced)
{
    ProgramFolderFixture data;
    QTemporaryDir user;
    const ProgramFolders folders = ProgramFolders::installed(data.path(), user.path() + QStringLiteral("/quadrelo"));
    // The template is created only after this call, so the case with no template file is seen
    // first.
    EXPECT_FALSE(Basket::provideEstimate(folders.estimateTemplateFile(), folders.estimateFile())) << "no template";
    Schema::createDatabase(folders.estimateTemplateFile(), Schema::Database::Estimate);
    ASSERT_TRUE(Basket::provideEstimate(folders.estimateTemplateFile(), folders.estimateFile()));
    // A row the user added marks this copy; if the second provideEstimate copied the template
    // again, the count read below would be zero instead of one.
    Schema::runScript(folders.estimateFile(), QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice) VALUES (1, 'MINE');"));
    ASSERT_TRUE(Basket::provideEstimate(folders.estimateTemplateFile(), folders.estimateFile()));
    TModuloDati dm;
    // The basket is opened straight from the user's file rather than through openDatabases on the
    // data folder, so the row counted is the user's.
    TModuloDati::openConnection(dm.ZEstimate, folders.estimateFile());
    dm.tblDettaglio->open();
    EXPECT_EQ(dm.tblDettaglio->recordCount(), 1) << "the user's basket stays";
}

// Installed, the variant is the user's: a read-only catalog is never written, an update never loses it.
TEST(Folders, TheUsersVariantIsKeptWithTheUsersFiles)
{
    ProgramFolderFixture data;
    data.createDatabases(catalogFixtureSql());
    QTemporaryDir user;
    TModuloDati dm;
    dm.openDatabases(data.databaseFolder());
    dm.activateTables();
    const ProgramFolders installed = ProgramFolders::installed(data.path(), user.path());
    // With no value yet in the user's settings file, choiceInForce gives back the fallback passed
    // in, here ZA.
    EXPECT_EQ(CopperVariants::choiceInForce(installed, QStringLiteral("ZA")), QStringLiteral("ZA")) << "nothing kept yet";
    // With query_only on, any write through the catalog connection fails, so the stored choice can
    // come only from the settings file.
    QSqlQuery(dm.Zentrova.database()).exec(QStringLiteral("PRAGMA query_only = ON")); // as a read-only file
    CopperVariants::storeChoice(dm, installed, QStringLiteral("C"));
    EXPECT_EQ(CopperVariants::choiceInForce(installed, QStringLiteral("ZA")), QStringLiteral("C"));
    EXPECT_EQ(IniFile::read(installed.settingsFile(), QStringLiteral("Setup"), QStringLiteral("VarianteRame")), QStringLiteral("C"));

    // In one folder the catalog keeps it, as before.
    QSqlQuery(dm.Zentrova.database()).exec(QStringLiteral("PRAGMA query_only = OFF"));
    const ProgramFolders one = ProgramFolders::under(data.path());
    CopperVariants::storeChoice(dm, one, QStringLiteral("ZB"));
    // Row ID 2 of Ambiente holds the choice in the one-folder layout; the main window tests update
    // the same row.
    ASSERT_TRUE(dm.tblAmbiente->locate({QStringLiteral("ID")}, {2}));
    EXPECT_EQ(dm.tblAmbiente->fieldText(QStringLiteral("Valore")), QStringLiteral("ZB"));
    EXPECT_EQ(CopperVariants::choiceInForce(one, QStringLiteral("ZB")), QStringLiteral("ZB"));
}

TEST(SecondStart, AsksTheRunningProgramToShowItsWindow)
{
    QTemporaryDir runtime;
    InstanceChannel running(runtime.path());
    InstanceChannel second(runtime.path());
    // The argument is a wait in milliseconds; with no listener the call gives up after 200 and
    // returns false.
    EXPECT_FALSE(second.askToShow(200)) << "nobody listens yet";
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &InstanceChannel::showRequested);
    QSignalSpy opened(&running, &InstanceChannel::openRequested);
    // With no file argument only showRequested is awaited; openRequested is spied on now so the
    // later file requests are caught.
    EXPECT_TRUE(second.askToShow());
    EXPECT_TRUE(shown.wait(2000));

    // A file travels whole, whatever its characters; two starts in a row are both heard.
    const QString file = QStringLiteral("/tmp/Offerta n° 12 – Rossi.qest");
    EXPECT_TRUE(second.askToShow(2000, file));
    EXPECT_TRUE(second.askToShow(2000, file + QStringLiteral("2")));
    // The two requests may be handled in separate event-loop turns, so the loop waits in 100 ms
    // steps until two are counted or about two seconds have passed.
    for (int i = 0; i < 20 && opened.size() < 2; ++i)
        opened.wait(100);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).at(0).toString(), file);
    EXPECT_EQ(opened.at(1).at(0).toString(), file + QStringLiteral("2"));
    // Masking the group and other read/write bits must leave an empty permission set, so the
    // socket is usable only by its owner.
    EXPECT_EQ(QFileInfo(running.socketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFileDevice::Permissions())
        << "only this user may ask";
}

} // namespace
