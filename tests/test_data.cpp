/*
 * Tests the data module against databases that are built fresh in a temporary program folder from
 * a small catalog script. The tests cover opening the databases, reporting failures file by file,
 * SQL functions and quoting rules in queries, editing and filtering tables, closing down, and
 * reading environment values. SetUp creates the databases before each test but opens nothing, so a
 * test calls openAll before it uses any table or query. Tests that need a spoilt file build their
 * own folder, which leaves the fixture's folder intact.
 */
#include "support.h"

#include "basket/environment.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Seed rows shared by every test: Ambiente rows with IDs 1 and 2 only, so row 3 is absent for the
// fallback test, and two products, one with a NULL Package so the Str tests reach the NULL branch.
const char *kCatalog = R"(
INSERT INTO Ambiente VALUES (1, 'LP 2026');
INSERT INTO Ambiente VALUES (2, 'C');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Package, Package_um) VALUES ('BR-12X5', 'BARRE', 'BRF', 10, 'pz');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Package, Package_um) VALUES ('BR-20X5', 'BARRE', 'BRF', NULL, 'm');
)";

class DataModule : public ::testing::Test {
protected:
    void SetUp() override { folder.createDatabases(QString::fromUtf8(kCatalog)); }
    // Connections are opened from the fixture's database folder first, and the tables are
    // activated only after that.
    void openAll()
    {
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    ProgramFolderFixture folder;
    TModuloDati dm;
};

TEST_F(DataModule, MissingFileIsAnErrorNamingItAndCreatesNothing)
{
    // Only Translations.mdb is removed, so the databases opened before it succeed and the failure
    // comes at that file.
    QFile::remove(folder.databaseFolder() + QStringLiteral("Translations.mdb"));
    // openDatabases reports by throwing, so reaching FAIL means no exception came.
    try {
        dm.openDatabases(folder.databaseFolder());
        FAIL() << "opening a missing database must fail";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Translations.mdb"))) << qPrintable(e.message());
    }
    // The module must not create an empty database where the missing file was.
    EXPECT_FALSE(QFileInfo::exists(folder.databaseFolder() + QStringLiteral("Translations.mdb")));
    EXPECT_TRUE(dm.Zentrova.isOpen()) << "databases opened before the missing one stay open";
}

// Each case spoils one file and checks that openEachDatabase carries on past failures and returns
// exactly one DbError, carrying the operation, the path and the engine's own text.
TEST_F(DataModule, EachDatabaseOpensOnItsOwnAndABadFileIsNamedWithTheEngineText)
{
    const auto cutInHalf = [](const QString &file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Halving the size truncates the file, so SQLite finds it malformed when it opens it.
        f.resize(f.size() / 2);
    };
    const auto notADatabase = [](const QString &file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is a text file, not a database\n");
    };
    // The file stays a valid database but loses a table, so the failure shows at the read step and
    // not at open.
    const auto withoutItsTable = [](const QString &file) { Schema::runScript(file, QStringLiteral("DROP TABLE Translations")); };
    const struct {
        const char *file;
        std::function<void(const QString &)> spoil;
        DbError::Operation operation;
        const char *engineText;
    } cases[] = {
        {"Zentrova.mdb", cutInHalf, DbError::Operation::Open, "malformed"},
        {"ZEstimate.mdb", notADatabase, DbError::Operation::Open, "not a database"},
        {"Translations.mdb", withoutItsTable, DbError::Operation::Read, "no such table"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Each case uses a fresh folder, so a file spoilt in one case does not carry into the
        // next.
        ProgramFolderFixture spoilt;
        spoilt.createDatabases(QString::fromUtf8(kCatalog));
        const QString file = spoilt.databaseFolder() + QString::fromLatin1(c.file);
        c.spoil(file);
        TModuloDati module;
        const std::vector<DbError> failures = module.openEachDatabase(spoilt.databaseFolder());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].operation(), c.operation);
        // QFileInfo equality lets two spellings of the same path compare equal.
        EXPECT_EQ(QFileInfo(failures[0].file()), QFileInfo(file));
        // The message names the path with native separators, as the user sees it.
        EXPECT_TRUE(failures[0].message().contains(QDir::toNativeSeparators(file))) << qPrintable(failures[0].message());
        EXPECT_TRUE(failures[0].detail().contains(QString::fromLatin1(c.engineText))) << qPrintable(failures[0].detail());
        // Every connection except the spoilt one stays open: when Zentrova.mdb is spoilt, only
        // Zentrova is closed.
        for (Connection *connection : {&module.Zentrova, &module.Translations, &module.ZEstimate})
            EXPECT_EQ(connection->isOpen(), !file.endsWith(connection->name() + QStringLiteral(".mdb")));
        // A table is active exactly when its connection is open.
        for (Table *table : module.tables())
            EXPECT_EQ(table->isActive(), table->connection()->isOpen()) << qPrintable(table->objectName());
    }
}

TEST_F(DataModule, StrJoinsPackageTextAsTheCatalogShowsIt)
{
    openAll();
    Query &q = *dm.qryGenerica1;
    // For a non-negative number, Str puts a leading space before it; a negative number gets none,
    // and NULL stays NULL. IFNULL turns a NULL Str into empty text, so only the unit remains.
    q.setSql({QStringLiteral("SELECT Codice, IFNULL(Str(Package), '') || IFNULL(Package_um, '') AS PackageExtended,"),
              QStringLiteral("Str(-3) AS Negative, Str(1.5) AS Fraction, Str(NULL) AS Missing"),
              QStringLiteral("FROM Prodotti ORDER BY Codice")});
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Package 10 with unit pz gives " 10pz", and the space comes from Str.
    EXPECT_EQ(q.fieldText(QStringLiteral("PackageExtended")), QStringLiteral(" 10pz"));
    // Field names are looked up without regard to case, so "negative" finds Negative.
    EXPECT_EQ(q.fieldText(QStringLiteral("negative")), QStringLiteral("-3"));
    EXPECT_EQ(q.fieldText(QStringLiteral("Fraction")), QStringLiteral(" 1.5"));
    EXPECT_TRUE(q.fieldValue(QStringLiteral("Missing")).isNull());
    // The second row, BR-20X5, has a NULL Package, which leaves only "m".
    q.next();
    EXPECT_EQ(q.fieldText(QStringLiteral("PackageExtended")), QStringLiteral("m"));
}

TEST_F(DataModule, DoubleQuotedTextIsNotALiteralAndBoundValuesAreSafe)
{
    openAll();
    Query &q = *dm.qryGenerica1;
    // Text in double quotes must be refused rather than taken as a string, so open throws.
    q.setSql({QStringLiteral("SELECT * FROM Prodotti WHERE Famiglia=\"BARRE\"")});
    EXPECT_THROW(q.open(), DbError);

    // A quote, percent sign or semicolon in a value is only a value.
    for (const QString &hostile : {QStringLiteral("BAR\"RE"), QStringLiteral("x'; DROP TABLE Prodotti; --")}) {
        // The hostile text is bound as a parameter, so it is compared as a value, matches no
        // Famiglia and runs nothing.
        q.setSql({QStringLiteral("SELECT * FROM Prodotti WHERE Famiglia=?")}, {hostile});
        EXPECT_NO_THROW(q.open());
        EXPECT_EQ(q.recordCount(), 0);
    }
    // A lower-case table name, column name and value still find both BARRE rows.
    q.setSql({QStringLiteral("SELECT * FROM prodotti WHERE famiglia=?")}, {QStringLiteral("barre")});
    q.open();
    EXPECT_EQ(q.recordCount(), 2) << "names and text compare without regard to case";
}

TEST_F(DataModule, TableEditsAppendsLocatesAndRereads)
{
    openAll();
    Table &env = *dm.tblAmbiente;
    // locate takes field names and values as parallel lists, and "id" matches ID.
    ASSERT_TRUE(env.locate({QStringLiteral("id")}, {2}));
    env.edit();
    env.setFieldValue(QStringLiteral("Valore"), QStringLiteral("ZA"));
    env.post();
    EXPECT_EQ(env.fieldText(QStringLiteral("Valore")), QStringLiteral("ZA"));

    // append followed by post adds row 3, and the posted row stays current.
    env.append();
    env.setFieldValue(QStringLiteral("ID"), 3);
    env.setFieldValue(QStringLiteral("Valore"), QStringLiteral("K27q"));
    env.post();
    EXPECT_EQ(env.fieldValue(QStringLiteral("ID")).toInt(), 3) << "the new row is current";

    // Reopening rereads the table from the database, so a count of 3 shows that both the edit and
    // the append were stored.
    env.close();
    env.open();
    EXPECT_EQ(env.recordCount(), 3);
    // locate compares text without case, so "k27Q" finds the appended "K27q".
    EXPECT_TRUE(env.locate({QStringLiteral("Valore")}, {QStringLiteral("k27Q")}));
    EXPECT_FALSE(env.locate({QStringLiteral("Valore")}, {QStringLiteral("nothing")}));
    // An unknown column throws rather than giving a null value.
    EXPECT_THROW(env.fieldValue(QStringLiteral("NoSuchColumn")), DbError);
}

TEST_F(DataModule, RecordFilterHidesRowsUntilSwitchedOff)
{
    openAll();
    Query &q = *dm.qryProdotti;
    q.setSql({QStringLiteral("SELECT Codice FROM Prodotti ORDER BY Codice")});
    q.open();
    // The filter receives the dataset and a raw row index and reads column 0 of the unfiltered
    // rows; it has no effect until setFiltered(true).
    q.setRecordFilter([](const DataSet &ds, int raw) { return ds.rawValue(raw, 0).toString().endsWith(QLatin1String("20X5")); });
    q.setFiltered(true);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldText(QStringLiteral("Codice")), QStringLiteral("BR-20X5"));
    // Switching the filter off brings back every row without reopening.
    q.setFiltered(false);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(DataModule, CloseDeactivatesTablesAndConnections)
{
    openAll();
    for (Table *t : dm.tables())
        EXPECT_TRUE(t->isActive()) << qPrintable(t->objectName());
    dm.closeAll();
    for (Table *t : dm.tables())
        EXPECT_FALSE(t->isActive()) << qPrintable(t->objectName());
    EXPECT_FALSE(dm.Zentrova.isOpen());
    EXPECT_FALSE(dm.Translations.isOpen());
    EXPECT_FALSE(dm.ZEstimate.isOpen());
}

TEST_F(DataModule, EnvironmentValuesFallBackPerMissingRow)
{
    openAll();
    // read takes each value from its own Ambiente row: row 1 gives listino and row 2 the copper
    // variant, while the absent row 3 makes the country code take its fallback.
    const EnvironmentValues v = EnvironmentValues::read(*dm.tblAmbiente);
    EXPECT_EQ(v.listino, QStringLiteral("LP 2026"));
    EXPECT_EQ(v.varianteRame, QStringLiteral("C"));
    EXPECT_EQ(v.countryCode, QStringLiteral("Rtx8")) << "row 3 is missing";
    EXPECT_FALSE(showsPrices(v.countryCode));
    EXPECT_TRUE(showsPrices(QStringLiteral("K27q")));
}

TEST_F(DataModule, StoredCopperVariantIsOneOfTheListInItsListedSpelling)
{
    openAll();
    const struct {
        const char *stored;
        const char *variant;
    } cases[] = {{"za", "ZA"}, {" zb ", "ZB"}, {"Ze", "ZE"}, {"C", "C"}, {"X", "A"}, {"", "A"}, {"ZZ", "A"}};
    for (const auto &c : cases) {
        // This Query on the Zentrova connection updates row 2 directly, bypassing the table
        // object.
        Query update(QStringLiteral("update"), &dm.Zentrova);
        update.setSql({QStringLiteral("UPDATE Ambiente SET Valore = ? WHERE ID = 2")}, {QString::fromUtf8(c.stored)});
        update.execute();
        // refresh makes the table see the update before read runs.
        dm.tblAmbiente->refresh();
        EXPECT_EQ(EnvironmentValues::read(*dm.tblAmbiente).varianteRame, QString::fromUtf8(c.variant)) << c.stored;
    }
}

} // namespace
