/*
 * Start-up tests: how the interface language is chosen and stored, which environment values are
 * read, and how a missing or damaged database file is reported and put out of use. Each test
 * builds its own Program on a fixture folder. The folder holds the three database files and, when
 * the test writes one, a settings file. Three environment rows are seeded; as one test checks,
 * they read back in turn as price list, copper variant and country code. A system locale override
 * lets a test pose as another system's language. Messages go to a recorder, so a test can count
 * them and read their kind and text.
 */
#include "uisupport.h"

#include "app/inifile.h"
#include "data/modulodati.h"
#include "data/schema.h"
#include "i18n/systemlanguage.h"
#include "ui/calc/dlgcalc.h"
#include "ui/catalog/dlgzoom.h"
#include "ui/help/dlgabout.h"
#include "ui/i18n/dlglanguage.h"
#include "ui/mainwindow/formmain.h"
#include "ui/mainwindow/ribbon.h"
#include "ui/mainwindow/searchbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// SetUp writes no settings file, so each test chooses between none, an empty key and a stored
// language.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabases(QStringLiteral("INSERT INTO Ambiente VALUES (1, 'LP 2026');"
                                              "INSERT INTO Ambiente VALUES (2, 'ZA');"
                                              "INSERT INTO Ambiente VALUES (3, 'K27q');"),
                               sampleTranslationsSql());
    }
    // Clears the locale override so later tests see the real system again.
    void TearDown() override { setSystemLocaleOverride(nullptr); }
    void setSystemLocale(const char *name)
    {
        const QLocale locale(QString::fromLatin1(name));
        setSystemLocaleOverride(&locale);
    }
    void writeSettings(const QByteArray &content) { folder.writeFile(QStringLiteral("Quadrelo.ini"), content); }
    // Read from the file on disk, so a test sees what the program wrote, not what it holds in
    // memory.
    QString storedLanguage() const
    {
        return IniFile::read(folder.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
    }
    ProgramFolderFixture folder;
    RecordingMessages messages;
};

// With no settings file the dialog comes up even on an Italian system, unlike an empty key on one.
// Closing it makes startUp return false, keeps the window hidden and leaves no settings file.
TEST_F(StartUp, FirstStartAsksForTheLanguageAndCancellingLeavesNoSettingsFile)
{
    setSystemLocale("it_IT"); // asked whatever the system language
    Program p(folder.path());
    bool asked = false;
    // The responder is held for the rest of the test, so the lambda answers the dialog that
    // startUp opens.
    const auto responder = whenModalShown([&] {
        asked = true;
        p.language()->btnClose->click();
    });
    EXPECT_FALSE(p.main->startUp());
    EXPECT_TRUE(asked);
    EXPECT_FALSE(p.main->isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder.settingsFile()));
}

TEST_F(StartUp, ChoosingALanguageStoresItAndStartsInIt)
{
    setSystemLocale("en_US");
    writeSettings("[Setup]\nISOLanguageCode=\n");
    Program p(folder.path());
    EXPECT_EQ(storedLanguage(), QString()) << "an English system leaves the key empty";
    // The confirmation box is ticked before a language button is pressed.
    const auto responder = whenModalShown([&] {
        p.language()->cbEULAConfirmation->setChecked(true);
        p.language()->btnLinguaFR->click();
    });
    ASSERT_TRUE(p.main->startUp());
    EXPECT_EQ(storedLanguage(), QStringLiteral("FR"));
    EXPECT_EQ(p.main->state().language(), QStringLiteral("FR"));
    // Sample translations render as key, space, language code, which shows the group title was
    // translated into French.
    EXPECT_EQ(named<RibbonGroup>(*p.main, "BarInserisci")->title(), QStringLiteral("BarInserisci FR"));
}

// it_CH counts as Italian, and the code is already stored once the Program is constructed, before
// startUp runs.
TEST_F(StartUp, EmptyKeyOnAnItalianSystemStoresItalianWithoutAsking)
{
    setSystemLocale("it_CH");
    writeSettings("[Setup]\nISOLanguageCode=\n");
    Program p(folder.path());
    EXPECT_EQ(storedLanguage(), QStringLiteral("IT"));
    bool asked = false;
    const auto responder = whenModalShown([&] {
        asked = true;
        p.language()->btnClose->click();
    });
    ASSERT_TRUE(p.main->startUp());
    EXPECT_FALSE(asked);
    EXPECT_EQ(p.main->state().language(), QStringLiteral("IT"));
}

// A stored code wins over a German system and is left as it was.
TEST_F(StartUp, StoredLanguageIsUsedWhateverTheSystemSays)
{
    setSystemLocale("de_DE");
    writeSettings("[Setup]\nISOLanguageCode=ES\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    EXPECT_EQ(p.main->state().language(), QStringLiteral("ES"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("ES"));
}

// Constructing the Program already reads the environment and paths; no startUp is needed. The
// expected paths are the folder path with a name appended directly.
TEST_F(StartUp, ReadsEnvironmentValuesAndShowsTheVariantWithoutAChange)
{
    writeSettings("[Setup]\nISOLanguageCode=EN\n");
    Program p(folder.path());
    EXPECT_EQ(p.main->state().priceList(), QStringLiteral("LP 2026"));
    EXPECT_EQ(p.main->state().copperVariant(), QStringLiteral("ZA"));
    EXPECT_EQ(p.main->state().countryCode(), QStringLiteral("K27q"));
    EXPECT_EQ(named<QComboBox>(*p.main, "dxBarComboVarianteRame")->currentText(), QStringLiteral("ZA"));
    EXPECT_EQ(p.main->spreadsheetFileName(), folder.path() + QStringLiteral("Quadrelo.xlsx"));
    EXPECT_EQ(p.main->folders().database, folder.path() + QStringLiteral("Data/Database/"));
    EXPECT_TRUE(messages.shown.empty());
}

// Three activations still give one notice, and the window ends maximised.
TEST_F(StartUp, FirstActivationMaximisesAndShowsTheCopperNoticeOnce)
{
    writeSettings("[Setup]\nISOLanguageCode=DE\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    invoke(*p.main, "FormActivate");
    invoke(*p.main, "FormActivate");
    invoke(*p.main, "FormActivate");
    EXPECT_TRUE(p.main->windowState() & Qt::WindowMaximized);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("msgCheckVrianteRameWarning DE"));
}

// A folder whose only environment row is 'B' with id 2: the country code and price list come out
// as shown, no notice appears, and the variant list and the price print action stay hidden.
TEST_F(StartUp, OtherMarketsGetNoNoticeAndNoPrices)
{
    ProgramFolderFixture other;
    other.createDatabases(QStringLiteral("INSERT INTO Ambiente VALUES (2, 'B');"), sampleTranslationsSql());
    other.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=IT\n");
    Program p(other.path());
    EXPECT_EQ(p.main->state().countryCode(), QStringLiteral("Rtx8"));
    EXPECT_EQ(p.main->state().priceList(), QStringLiteral("ND"));
    ASSERT_TRUE(p.main->startUp());
    invoke(*p.main, "FormActivate");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(named<QComboBox>(*p.main, "dxBarComboVarianteRame")->isVisibleTo(p.main));
    EXPECT_FALSE(named<QAction>(*p.main, "ActionPrint1")->isVisible());
}

// The missing basket file is reported once during construction and is not created in its place.
TEST_F(StartUp, MissingDatabaseIsReportedAndTheWindowGoesOn)
{
    QFile::remove(folder.databaseFolder() + QStringLiteral("ZEstimate.mdb"));
    writeSettings("[Setup]\nISOLanguageCode=EN\n");
    Program p(folder.path());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("ZEstimate.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder.databaseFolder() + QStringLiteral("ZEstimate.mdb")));
    EXPECT_TRUE(p.main->startUp()) << "the window opens as far as start-up got";
}

// Halving the file leaves a file too short to read, which the tests below use as a damaged
// database. A failed open fails the test and skips the resize.
void cutInHalf(const QString &file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
}

// Each file is damaged in its own folder, so every pass opens the other two intact. Worked case:
// with Translations.mdb damaged, catalog and basket give 1 + 0 + 1 = 2. The action keeps the text
// "ActionAddBarre", not "ActionAddBarre EN", while the catalog's own controls stay enabled.
TEST_F(StartUp, DamagedFileIsReportedOnceAndTheOthersStillServe)
{
    for (const char *file : {"Zentrova.mdb", "Translations.mdb", "ZEstimate.mdb"}) {
        SCOPED_TRACE(file);
        ProgramFolderFixture spoilt;
        spoilt.createDatabases({}, sampleTranslationsSql());
        spoilt.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
        cutInHalf(spoilt.databaseFolder() + QString::fromLatin1(file));
        messages.shown.clear();
        Program p(spoilt.path());
        ASSERT_TRUE(p.main->startUp());
        invoke(*p.main, "FormActivate");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromLatin1(file))) << qPrintable(messages.shown[0].text);

        const bool catalog = p.dm->Zentrova.isOpen();
        const bool basket = p.dm->ZEstimate.isOpen();
        EXPECT_EQ(int(catalog) + int(p.dm->Translations.isOpen()) + int(basket), 2);
        EXPECT_EQ(named<QAction>(*p.main, "ActionAddBarre")->isEnabled(), catalog);
        EXPECT_EQ(named<SearchBox>(*p.main, "beRicercaArticolo")->isEnabled(), catalog);
        EXPECT_EQ(named<QTabWidget>(*p.main, "PageControlProductsBasket")
                      ->isTabEnabled(
                          named<QTabWidget>(*p.main, "PageControlProductsBasket")->indexOf(named<QWidget>(*p.main, "cxTabSheetBasket"))),
                  basket);
        EXPECT_EQ(named<QAction>(*p.main, "ActionAddBarre")->text() == QStringLiteral("ActionAddBarre EN"), p.dm->Translations.isOpen());
        const auto *state = p.main->findChild<QLabel *>(QStringLiteral("lblDatabaseState"));
        ASSERT_TRUE(state);
        EXPECT_TRUE(state->isVisibleTo(p.main));
        EXPECT_TRUE(state->text().contains(QString::fromLatin1(file))) << qPrintable(state->text());
    }
}

// No settings file, so the language dialog runs against the damaged translations. The test expects
// one report even though the dialog tries again.
TEST_F(StartUp, FirstStartWithDamagedTranslationsReportsThemOnce)
{
    cutInHalf(folder.databaseFolder() + QStringLiteral("Translations.mdb"));
    Program p(folder.path());
    const auto responder = whenModalShown([&] { p.language()->btnClose->click(); });
    EXPECT_FALSE(p.main->startUp());
    ASSERT_EQ(messages.shown.size(), 1u) << "the language dialog tries again without a second report";
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Translations.mdb")));
}

// Italian texts for the two message keys: the dialog's %1 gets the full native path of the damaged
// file, the status label only its name.
TEST_F(StartUp, DamagedCatalogLeavesAQuietWindowInTheUsersLanguage)
{
    Schema::runScript(
        folder.databaseFolder() + QStringLiteral("Translations.mdb"),
        QStringLiteral("INSERT INTO Translations VALUES ('Quadrelo', 'msgDbOpenFailed', 'IT', 'Apertura di %1 fallita.');"
                       "INSERT INTO Translations VALUES ('Quadrelo', 'StatusCatalogNotInUse', 'IT', 'Catalogo %1 fuori uso.');"));
    cutInHalf(folder.databaseFolder() + QStringLiteral("Zentrova.mdb"));
    writeSettings("[Setup]\nISOLanguageCode=IT\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(
        QStringLiteral("Apertura di %1 fallita.").arg(QDir::toNativeSeparators(folder.databaseFolder() + QStringLiteral("Zentrova.mdb")))))
        << qPrintable(messages.shown[0].text);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("malformed"))) << "the engine's text as the detail";
    const auto *state = p.main->findChild<QLabel *>(QStringLiteral("lblDatabaseState"));
    EXPECT_EQ(state->text(), QStringLiteral("Catalogo Zentrova.mdb fuori uso."));

    // Nothing the user can still reach asks the catalog: no box per click.
    invoke(*p.main, "FormActivate");
    named<QAction>(*p.main, "ActionAddBarre")->trigger();
    named<QAction>(*p.main, "ActionHelp")->trigger(); // the guide is missing: its own message, not a database error
    named<QAction>(*p.main, "btnLinguaEN")->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("msgFileNotFound IT"));
    EXPECT_TRUE(state->text().startsWith(QStringLiteral("Catalog not in use: Zentrova.mdb"))) << qPrintable(state->text());
    EXPECT_FALSE(named<QToolButton>(*p.main, "dxBarLargeButtonBarre")->isEnabled());
}

TEST_F(StartUp, CatalogFoundBrokenWhileReadingIsReportedOnceAndPutOutOfUse)
{
    ProgramFolderFixture broken;
    // 2000 extra product rows make the table span more pages than the one overwritten below, so
    // opening succeeds and the damage only shows while reading.
    broken.createDatabases(catalogFixtureSql()
                               + QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                                "INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_EN) "
                                                "SELECT 'X-' || i, 'BARRE', 'BRF', hex(randomblob(40)) FROM n;"),
                           sampleTranslationsSql());
    broken.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
    {
        // The header and the table list stay sound; the last page of products is overwritten.
        QFile f(broken.databaseFolder() + QStringLiteral("Zentrova.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 4096);
        f.write(QByteArray(4096, '\xff'));
    }
    Program p(broken.path());
    ASSERT_TRUE(p.main->startUp());
    // Three commands and a language switch read the catalog, yet one report is recorded. After it
    // the catalog is closed and its command disabled, while the other two files stay open.
    for (int click = 0; click < 3; ++click)
        named<QAction>(*p.main, "ActionAddBarre")->trigger();
    named<QAction>(*p.main, "btnLinguaIT")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Zentrova.mdb"))) << qPrintable(messages.shown[0].text);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("malformed"))) << qPrintable(messages.shown[0].text);
    EXPECT_FALSE(p.dm->Zentrova.isOpen());
    EXPECT_FALSE(named<QAction>(*p.main, "ActionAddBarre")->isEnabled());
    EXPECT_TRUE(p.dm->Translations.isOpen());
    EXPECT_TRUE(p.dm->ZEstimate.isOpen());
}

TEST_F(StartUp, EngineErrorNamesTheFileAndWhatWasBeingDone)
{
    // With a basket row, switching the language writes to ZEstimate.mdb, as the expected message
    // shows.
    Schema::runScript(folder.databaseFolder() + QStringLiteral("ZEstimate.mdb"),
                      QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice, Descrizione, Qta) VALUES (1, 'BR-12X5', 'Barra', 1);"));
    writeSettings("[Setup]\nISOLanguageCode=IT\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    ASSERT_TRUE(messages.shown.empty());
    // The basket file turns read-only, as a file without write permission does.
    QSqlQuery(p.dm->ZEstimate.database()).exec(QStringLiteral("PRAGMA query_only = ON"));
    named<QAction>(*p.main, "btnLinguaEN")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    // The message reads: what was being done, then the sentence naming the file by its native
    // path, a blank line and the engine's own text.
    EXPECT_TRUE(text.startsWith(QStringLiteral("While switching the language:\nThe changes could not be saved to the file ")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder.databaseFolder() + QStringLiteral("ZEstimate.mdb"))));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nattempt to write a readonly database"))) << qPrintable(text);
}

// Closing closes all three files and the translation table, and the stored language stays as it
// was written.
TEST_F(StartUp, ClosingTheWindowClosesTheDatabasesAndWritesNoSettings)
{
    writeSettings("[Setup]\nISOLanguageCode=EN\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    p.main->close();
    EXPECT_FALSE(p.dm->Zentrova.isOpen());
    EXPECT_FALSE(p.dm->Translations.isOpen());
    EXPECT_FALSE(p.dm->ZEstimate.isOpen());
    EXPECT_FALSE(p.dm->tblTranslations->isActive());
    EXPECT_EQ(storedLanguage(), QStringLiteral("EN"));
}

} // namespace
