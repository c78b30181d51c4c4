#include "support.h"

#include "app/inifile.h"
#include "data/modulodati.h"
#include "i18n/systemlanguage.h"
#include "ui/dlgabout.h"
#include "ui/dlgcalc.h"
#include "ui/dlglanguage.h"
#include "ui/dlgzoom.h"
#include "ui/formmain.h"
#include "ui/ribbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabases(QStringLiteral("INSERT INTO Ambiente VALUES (1, 'LP 2026');"
                                              "INSERT INTO Ambiente VALUES (2, 'ZA');"
                                              "INSERT INTO Ambiente VALUES (3, 'K27q');"),
                               sampleTranslationsSql());
    }
    void TearDown() override { setSystemLocaleOverride(nullptr); }
    void setSystemLocale(const char *name)
    {
        const QLocale locale(QString::fromLatin1(name));
        setSystemLocaleOverride(&locale);
    }
    void writeSettings(const QByteArray &content) { folder.writeFile(QStringLiteral("Quadrelo.ini"), content); }
    QString storedLanguage() const
    {
        return IniFile::read(folder.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
    }
    ProgramFolderFixture folder;
    RecordingMessages messages;
};

TEST_F(StartUp, FirstStartAsksForTheLanguageAndCancellingLeavesNoSettingsFile)
{
    setSystemLocale("it_IT"); // asked whatever the system language
    Program p(folder.path());
    bool asked = false;
    const auto responder = whenModalShown([&] {
        asked = true;
        p.language->btnClose->click();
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
    const auto responder = whenModalShown([&] {
        p.language->cbEULAConfirmation->setChecked(true);
        p.language->btnLinguaFR->click();
    });
    ASSERT_TRUE(p.main->startUp());
    EXPECT_EQ(storedLanguage(), QStringLiteral("FR"));
    EXPECT_EQ(p.main->ISOLanguageCode, QStringLiteral("FR"));
    EXPECT_EQ(p.main->BarInserisci->title(), QStringLiteral("BarInserisci FR"));
}

TEST_F(StartUp, EmptyKeyOnAnItalianSystemStoresItalianWithoutAsking)
{
    setSystemLocale("it_CH");
    writeSettings("[Setup]\nISOLanguageCode=\n");
    Program p(folder.path());
    EXPECT_EQ(storedLanguage(), QStringLiteral("IT"));
    bool asked = false;
    const auto responder = whenModalShown([&] {
        asked = true;
        p.language->btnClose->click();
    });
    ASSERT_TRUE(p.main->startUp());
    EXPECT_FALSE(asked);
    EXPECT_EQ(p.main->ISOLanguageCode, QStringLiteral("IT"));
}

TEST_F(StartUp, StoredLanguageIsUsedWhateverTheSystemSays)
{
    setSystemLocale("de_DE");
    writeSettings("[Setup]\nISOLanguageCode=ES\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    EXPECT_EQ(p.main->ISOLanguageCode, QStringLiteral("ES"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("ES"));
}

TEST_F(StartUp, ReadsEnvironmentValuesAndShowsTheVariantWithoutAChange)
{
    writeSettings("[Setup]\nISOLanguageCode=EN\n");
    Program p(folder.path());
    EXPECT_EQ(p.main->GListino, QStringLiteral("LP 2026"));
    EXPECT_EQ(p.main->GVarianteRame, QStringLiteral("ZA"));
    EXPECT_EQ(p.main->GCountryCode, QStringLiteral("K27q"));
    EXPECT_EQ(p.main->dxBarComboVarianteRame->currentText(), QStringLiteral("ZA"));
    EXPECT_EQ(p.main->spreadsheetFileName(), folder.path() + QStringLiteral("Quadrelo.xlsx"));
    EXPECT_EQ(p.main->Folder_ProgramFiles_Database, folder.path() + QStringLiteral("Data/Database/"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartUp, FirstActivationMaximisesAndShowsTheCopperNoticeOnce)
{
    writeSettings("[Setup]\nISOLanguageCode=DE\n");
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    p.main->FormActivate();
    p.main->FormActivate();
    p.main->FormActivate();
    EXPECT_TRUE(p.main->windowState() & Qt::WindowMaximized);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("msgCheckVrianteRameWarning DE"));
}

TEST_F(StartUp, OtherMarketsGetNoNoticeAndNoPrices)
{
    ProgramFolderFixture other;
    other.createDatabases(QStringLiteral("INSERT INTO Ambiente VALUES (2, 'B');"), sampleTranslationsSql());
    other.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=IT\n");
    Program p(other.path());
    EXPECT_EQ(p.main->GCountryCode, QStringLiteral("Rtx8"));
    EXPECT_EQ(p.main->GListino, QStringLiteral("ND"));
    ASSERT_TRUE(p.main->startUp());
    p.main->FormActivate();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(p.main->dxBarComboVarianteRame->isVisibleTo(p.main.get()));
    EXPECT_FALSE(p.main->ActionPrint1->isVisible());
}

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
