/*
 * Tests the translation lookup against a small seeded Translations table. Each test gets a fresh
 * program folder whose databases are filled from the rows below. The tests check which row wins,
 * how keys are matched, and what comes back when nothing matches. They also cover the built-in
 * English own texts, and what happens when the table is closed and then reopened.
 */
#include "support.h"

#include "data/modulodati.h"
#include "i18n/owntexts.h"
#include "i18n/translation.h"

#include <gtest/gtest.h>

namespace {

// The first two rows differ only in the case of the form name, so the expected text shows which
// row wins. The empty and NULL rows give the edge cases, and the last row has non-ASCII keys and a
// lower-case language code.
const char *kTranslations = R"(
INSERT INTO Translations VALUES ('mainform', 'ActionAddBarre', 'IT', 'Sbarre');
INSERT INTO Translations VALUES ('MainForm', 'ActionAddBarre', 'IT', 'second row');
INSERT INTO Translations VALUES ('MainForm', 'ActionAddBarre', 'EN', 'Busbars');
INSERT INTO Translations VALUES ('MainForm', 'Empty', 'EN', '');
INSERT INTO Translations VALUES ('MainForm', 'Null', 'EN', NULL);
INSERT INTO Translations VALUES ('Quadrelo', 'TabHome', 'IT', 'Home IT');
INSERT INTO Translations VALUES ('Übersicht', 'Größe', 'de', 'Abmessung');
)";

// Members are built before SetUp runs, so the lookup is handed the table before the databases are
// opened and activated.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabases({}, QString::fromUtf8(kTranslations));
        // The databases must be opened from the folder before the tables are activated.
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    ProgramFolderFixture folder;
    TModuloDati dm;
    TranslationLookup lookup{dm.tblTranslations};
};

TEST_F(Lookup, MatchesKeysWithoutCaseAndTakesTheFirstRow)
{
    EXPECT_EQ(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("ActionAddBarre"), QStringLiteral("IT")),
              QStringLiteral("Sbarre"));
    EXPECT_EQ(lookup.translate(QStringLiteral("MAINFORM"), QStringLiteral("actionaddbarre"), QStringLiteral("en")),
              QStringLiteral("Busbars"));
    // Only Ü and Ö are upper-cased in the query, and the language code is matched as "DE" against
    // the stored "de".
    EXPECT_EQ(lookup.translate(QStringLiteral("ÜBERSICHT"), QStringLiteral("GRÖßE"), QStringLiteral("DE")), QStringLiteral("Abmessung"));
}

TEST_F(Lookup, FallsBackToTheBracketedObjectName)
{
    // The form and object exist but have no DE row, so the object name comes back in brackets.
    EXPECT_EQ(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("ActionAddBarre"), QStringLiteral("DE")),
              QStringLiteral("[ActionAddBarre]"));
    EXPECT_EQ(lookup.translate(QStringLiteral("dlgCalc"), QStringLiteral("ActionAddBarre"), QStringLiteral("IT")),
              QStringLiteral("[ActionAddBarre]"));
    // A stored empty text is returned as an empty but non-null string rather than the bracketed
    // name.
    EXPECT_EQ(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("Empty"), QStringLiteral("EN")), QString());
    EXPECT_FALSE(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("Empty"), QStringLiteral("EN")).isNull());
    // A NULL text also yields an empty string, not the bracketed name.
    EXPECT_EQ(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("Null"), QStringLiteral("EN")), QString());
}

TEST_F(Lookup, OwnTextsFallBackToBuiltInEnglishNeverToABracketedKey)
{
    const OwnText home{"TabHome", "Home"};
    EXPECT_EQ(ownText(lookup, home, QStringLiteral("IT")), QStringLiteral("Home IT"));
    // With no DE row the built-in English text is returned, not "[TabHome]".
    EXPECT_EQ(ownText(lookup, home, QStringLiteral("DE")), QStringLiteral("Home"));
    EXPECT_EQ(ownText(lookup, OwnText{"NotThere", "Built in"}, QStringLiteral("IT")), QStringLiteral("Built in"));
    // Once the table is closed, even the language that has a row falls back to the built-in
    // English.
    dm.tblTranslations->close();
    EXPECT_EQ(ownText(lookup, home, QStringLiteral("IT")), QStringLiteral("Home"));
}

TEST_F(Lookup, InactiveTableGivesFallbackAndReopeningRebuildsTheIndex)
{
    dm.tblTranslations->close();
    EXPECT_EQ(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("ActionAddBarre"), QStringLiteral("EN")),
              QStringLiteral("[ActionAddBarre]"));

    // A text changed in the file shows after the translations are reopened.
    Query &q = *new Query(QStringLiteral("q"), &dm.Translations, &dm);
    // The text is changed in the database file itself, behind the open table.
    q.setSql({QStringLiteral("UPDATE Translations SET Translations='Bars' WHERE ISOLanguageCode='EN' AND ObjectName='ActionAddBarre'")});
    q.execute();
    // The connection must be reopened before the table, so the table reads the updated file.
    TModuloDati::openConnection(dm.Translations, dm.Translations.fileName());
    dm.tblTranslations->open();
    EXPECT_EQ(lookup.translate(QStringLiteral("MainForm"), QStringLiteral("ActionAddBarre"), QStringLiteral("EN")), QStringLiteral("Bars"));
}

} // namespace
