/*
 * Exercises the basket, the Dettaglio lines of the estimate database, through Basket and
 * CopperVariants. The databases are built by a ProgramFolderFixture and opened by a TModuloDati
 * whose tables are activated before any call. The fixture rebuilds catalog and estimate for every
 * test; standalone tests make a folder per case when each needs a different starting basket.
 * Failures are provoked with an SQLite trigger, a folder taking a file's name, a tiny tmpfs and a
 * killed writer process, after which the tests refresh or reopen to check what was stored.
 * AtomicFile and IniFile are checked for replacing a file whole or not at all.
 */
#include "support.h"

#include "app/atomicfile.h"
#include "app/folders.h"
#include "app/inifile.h"
#include "app/singleinstance.h"
#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class BasketStore : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // Builds the three databases from the shared catalog and an optional starting basket, then
    // opens them. activateTables follows openDatabases here, as in every test, before any Basket
    // call.
    void open(const QString &estimateSql = {})
    {
        folder.createDatabases(catalogFixtureSql(), {}, estimateSql);
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    // "code:qty:number" for every line, in stored order.
    QStringList lines()
    {
        QStringList out;
        Table &t = *dm.tblDettaglio;
        // The walk follows the table's cursor from the first row, so the result shows stored
        // order, which the tests compare with NumeroRiga.
        for (t.first(); !t.eof(); t.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(t.fieldText(QStringLiteral("Codice")), t.fieldText(QStringLiteral("Qta")),
                            t.fieldText(QStringLiteral("NumeroRiga")));
        return out;
    }
    // Rows are read by position, 0 being the first stored line, not by NumeroRiga, so after a
    // delete the indexes shift with the rows.
    QVariant lineValue(int line, const char *column) { return dm.tblDettaglio->value(line, QString::fromLatin1(column)); }
    void add(std::initializer_list<const char *> codes)
    {
        // Each code is added once in Italian under variant ZA, so prices come from ListinoZA;
        // BR-12X5, for example, gets 1234.5.
        for (const char *c : codes)
            Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("ZA"), QString::fromLatin1(c));
    }
    // The folder is declared before dm, so dm is destroyed first and closes its databases before
    // the temporary folder goes.
    ProgramFolderFixture folder;
    TModuloDati dm;
};

TEST_F(BasketStore, AddsNewLinesFromTheCatalogAndIncrementsTheLineOfACodeInAnyCase)
{
    // addCode returns the number of the line the code ends on.
    EXPECT_EQ(Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("ZA"), QStringLiteral("BR-12X5")), 1);
    EXPECT_EQ(Basket::addCode(dm, QStringLiteral("EN"), QStringLiteral("ZA"), QStringLiteral("mor-12")), 2);
    EXPECT_EQ(Basket::addCode(dm, QStringLiteral("EN"), QStringLiteral("A"), QStringLiteral("br-12x5")), 1);
    // A quantity of 5 is added to the existing 1 of MOR-12, giving the 6 checked below.
    EXPECT_EQ(Basket::addCode(dm, QStringLiteral("EN"), QStringLiteral("A"), QStringLiteral("MOR-12"), 5), 2);
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("BR-12X5:2:1"), QStringLiteral("MOR-12:6:2")}));

    // Copied in the language of the add, priced from the variant then in force.
    EXPECT_EQ(lineValue(0, "Descrizione").toString(), QStringLiteral("Barra 12x5"));
    EXPECT_EQ(lineValue(0, "DesGruppo").toString(), QStringLiteral("BRF IT"));
    EXPECT_EQ(lineValue(0, "DesFamiglia").toString(), QStringLiteral("Barre"));
    EXPECT_EQ(lineValue(0, "Riferimento").toString(), QStringLiteral("R1"));
    EXPECT_DOUBLE_EQ(lineValue(0, "Package").toDouble(), 10);
    EXPECT_EQ(lineValue(0, "Package_um").toString(), QStringLiteral("pz"));
    // The ZA price 1234.5 stays although the second add of BR-12X5 named variant A; repeating an
    // add does not reprice the line.
    EXPECT_DOUBLE_EQ(lineValue(0, "Listino").toDouble(), 1234.5);
    EXPECT_EQ(lineValue(1, "Descrizione").toString(), QStringLiteral("Terminal block"));
    // No price row: no price, not another product's.
    EXPECT_TRUE(lineValue(1, "Listino").isNull());
    // MOR-12 has no Package in the catalog, so the line has none either.
    EXPECT_TRUE(lineValue(1, "Package").isNull());
}

TEST_F(BasketStore, UnknownEmptyOrOrphanCodesAddNothing)
{
    // BR-X99 exists in Prodotti but its group ZZZ has no Gruppi row, so it is refused like an
    // unknown code.
    for (const char *code : {"", "NOPE", "BR-X99" /* its group is missing */})
        EXPECT_EQ(Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("A"), QString::fromLatin1(code)), 0) << code;
    // A known code with quantity 0 returns 0 and creates no line.
    EXPECT_EQ(Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("A"), QStringLiteral("BR-12X5"), 0), 0);
    EXPECT_EQ(Basket::lineCount(dm), 0);
}

// Lines are numbered 1..n; a basket whose numbers are not (gaps, none, text) is numbered so first.
TEST(BasketNumbers, NewLineTakesTheNextNumberOfABasketNumberedOneToN)
{
    // In each case the lines are renumbered in stored order before the add. So 1, 7, 3 become 1,
    // 2, 3 and the add gets 4; a NULL becomes 1 and the add gets 2; 2 and 'x' become 1 and 2 and
    // the add gets 3.
    const struct {
        const char *sql;
        int expected;
    } cases[] = {
        {"", 1},
        {"INSERT INTO Dettaglio (NumeroRiga, Codice) VALUES (1, 'A'), (2, 'B'), (3, 'C');", 4},
        {"INSERT INTO Dettaglio (NumeroRiga, Codice) VALUES (1, 'A'), (7, 'B'), (3, 'C');", 4},
        {"INSERT INTO Dettaglio (NumeroRiga, Codice) VALUES (NULL, 'A');", 2},
        {"INSERT INTO Dettaglio (NumeroRiga, Codice) VALUES (2, 'A'), ('x', 'B');", 3},
    };
    for (const auto &c : cases) {
        // A fresh folder and data module are made per case, since each case starts from a
        // different basket.
        ProgramFolderFixture folder;
        folder.createDatabases(catalogFixtureSql(), {}, QString::fromLatin1(c.sql));
        TModuloDati dm;
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
        EXPECT_EQ(Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("A"), QStringLiteral("BR-20X5")), c.expected) << c.sql;
    }
}

TEST_F(BasketStore, DeletingRenumbersInStoredOrderAndNamesTheLineBefore)
{
    add({"BR-12X5", "BR-20X5", "ISO-M8-12", "MOR-12"});
    EXPECT_EQ(Basket::deleteLine(dm, 2), 1);
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("BR-12X5:1:1"), QStringLiteral("ISO-M8-12:1:2"), QStringLiteral("MOR-12:1:3")}));
    EXPECT_EQ(Basket::deleteLine(dm, 1), 1); // no line before: the first
    // A number with no line returns -1 and leaves the basket unchanged.
    EXPECT_EQ(Basket::deleteLine(dm, 9), -1);
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("ISO-M8-12:1:1"), QStringLiteral("MOR-12:1:2")}));
    EXPECT_EQ(Basket::deleteLine(dm, 2), 1);
    // Removing the last remaining line returns 0.
    EXPECT_EQ(Basket::deleteLine(dm, 1), 0);
    EXPECT_EQ(Basket::lineCount(dm), 0);
    // Adding after deletions keeps the numbers contiguous.
    add({"MOR-12", "BR-12X5"});
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("MOR-12:1:1"), QStringLiteral("BR-12X5:1:2")}));
}

// A write refused half way (a full disk, a lock) must leave every line as it was.
TEST_F(BasketStore, AWriteFailingHalfWayLeavesTheBasketAsItWas)
{
    add({"BR-12X5", "BR-20X5", "ISO-M8-12", "MOR-12"});
    const QStringList before = lines();
    Query &q = *dm.qryDettaglio;
    q.setSql({QStringLiteral("CREATE TRIGGER Fail BEFORE UPDATE ON Dettaglio WHEN NEW.NumeroRiga = 3 OR NEW.Listino = 20 "
                             "OR NEW.Descrizione = 'Schiene 12x5' BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")});
    q.execute();

    EXPECT_THROW(Basket::deleteLine(dm, 1), DbError);
    EXPECT_EQ(lines(), before);
    EXPECT_THROW(Basket::applyVariantPrices(dm, QStringLiteral("A")), DbError);
    EXPECT_DOUBLE_EQ(lineValue(0, "Listino").toDouble(), 1234.5);
    EXPECT_THROW(Basket::refreshDescriptions(dm, QStringLiteral("DE")), DbError);
    EXPECT_EQ(lineValue(0, "Descrizione").toString(), QStringLiteral("Barra 12x5"));
    // Reloading the table checks the stored rows, showing that the partial updates were undone in
    // the database itself.
    dm.tblDettaglio->refresh();
    EXPECT_EQ(lines(), before);
    EXPECT_DOUBLE_EQ(lineValue(0, "Listino").toDouble(), 1234.5);
    EXPECT_EQ(lineValue(0, "Descrizione").toString(), QStringLiteral("Barra 12x5"));
}

TEST_F(BasketStore, VariantPricesAndDescriptionsFollowTheirCodesOnly)
{
    add({"BR-12X5", "MOR-12", "BR-20X5"});
    // The variant, given in lower case, still selects ListinoA; MOR-12 has no Listino row and
    // stays null.
    Basket::applyVariantPrices(dm, QStringLiteral("a"));
    EXPECT_DOUBLE_EQ(lineValue(0, "Listino").toDouble(), 10.5);
    EXPECT_TRUE(lineValue(1, "Listino").isNull());
    EXPECT_DOUBLE_EQ(lineValue(2, "Listino").toDouble(), 20);

    Basket::refreshDescriptions(dm, QStringLiteral("DE"));
    EXPECT_EQ(lineValue(0, "Descrizione").toString(), QStringLiteral("Schiene 12x5"));
    EXPECT_EQ(lineValue(1, "Descrizione").toString(), QString()); // no German text
    // Group descriptions keep the language of the add; only Descrizione follows the new language.
    EXPECT_EQ(lineValue(0, "DesGruppo").toString(), QStringLiteral("BRF IT"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("BR-12X5:1:1"), QStringLiteral("MOR-12:1:2"), QStringLiteral("BR-20X5:1:3")}));
}

TEST_F(BasketStore, EmptyAndNewEstimate)
{
    add({"BR-12X5", "MOR-12"});
    Basket::empty(dm);
    EXPECT_EQ(Basket::lineCount(dm), 0);

    add({"BR-12X5", "MOR-12"});
    const QString templateFile = folder.databaseFolder() + TModuloDati::estimateTemplateFileName();
    const QString estimateFile = folder.databaseFolder() + TModuloDati::estimateFileName();
    // Without a template the basket the user had stays.
    EXPECT_EQ(Basket::startNew(dm, templateFile, estimateFile), Basket::NewEstimate::TemplateMissing);
    EXPECT_EQ(Basket::lineCount(dm), 2);

    // A damaged template is found out before anything is replaced: the basket stays.
    const auto sql = [&](const char *statements) {
        // The file is removed first so sqlite3_open creates a new database holding only the given
        // statements, one that opens but lacks the basket table or its columns.
        QFile::remove(templateFile);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(templateFile).constData(), &db);
        sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    // Overwrites the template with raw bytes, giving a file SQLite cannot read as a database at
    // all.
    const auto bytes = [&](const QByteArray &content) {
        QFile f(templateFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    bytes("not a database at all");
    EXPECT_EQ(Basket::startNew(dm, templateFile, estimateFile), Basket::NewEstimate::TemplateDamaged) << "garbage";
    sql("CREATE TABLE Other (x INTEGER);");
    EXPECT_EQ(Basket::startNew(dm, templateFile, estimateFile), Basket::NewEstimate::TemplateDamaged) << "no basket table";
    sql("CREATE TABLE Dettaglio (NumeroRiga INTEGER, Codice TEXT);");
    EXPECT_EQ(Basket::startNew(dm, templateFile, estimateFile), Basket::NewEstimate::TemplateDamaged) << "columns missing";
    QFile::remove(templateFile);
    // A template with the right schema, then cut to half its bytes below.
    Schema::createDatabase(templateFile, Schema::Database::Estimate);
    {
        QFile f(templateFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
    }
    EXPECT_EQ(Basket::startNew(dm, templateFile, estimateFile), Basket::NewEstimate::TemplateDamaged) << "truncated";
    EXPECT_EQ(Basket::lineCount(dm), 2);

    QFile::remove(templateFile);
    Schema::createDatabase(templateFile, Schema::Database::Estimate);
    EXPECT_EQ(Basket::startNew(dm, templateFile, estimateFile), Basket::NewEstimate::Done);
    EXPECT_EQ(Basket::lineCount(dm), 0);
    // The pattern .*tmp matches hidden files starting with a dot and ending in tmp, in the
    // database folder.
    EXPECT_EQ(QDir(folder.databaseFolder()).entryList({QStringLiteral(".*tmp")}, QDir::Files | QDir::Hidden), QStringList{})
        << "no copy left beside the basket";
    add({"MOR-12"});
    // After a new estimate, the first add takes number 1 again.
    EXPECT_EQ(lines(), QStringList{QStringLiteral("MOR-12:1:1")});
}

TEST(BasketKit, OnlyASupportSizedInThePanelBringsItsKit)
{
    const QString kit = QStringLiteral("KIT-1");
    // The kit joins only when the flag is true, a kit code is given and the family is PORTABARRE;
    // the support code comes first.
    EXPECT_EQ(Basket::codesToAdd(QStringLiteral("PB"), kit, true, QStringLiteral("PORTABARRE")), (QStringList{QStringLiteral("PB"), kit}));
    EXPECT_EQ(Basket::codesToAdd(QStringLiteral("PB"), kit, false, QStringLiteral("PORTABARRE")), QStringList{QStringLiteral("PB")});
    EXPECT_EQ(Basket::codesToAdd(QStringLiteral("PB"), QString(), true, QStringLiteral("PORTABARRE")), QStringList{QStringLiteral("PB")});
    EXPECT_EQ(Basket::codesToAdd(QStringLiteral("IS"), kit, true, QStringLiteral("ISOLATORI")), QStringList{QStringLiteral("IS")});
}

TEST_F(BasketStore, CopperVariantsMatchWithoutCaseAndAreStoredInRowTwo)
{
    // match ignores case and returns the listed spelling; a code not listed, or an empty text,
    // gives an empty string.
    EXPECT_EQ(CopperVariants::codes().size(), 26);
    EXPECT_EQ(CopperVariants::match(QStringLiteral("za")), QStringLiteral("ZA"));
    EXPECT_EQ(CopperVariants::match(QStringLiteral("J")), QString());
    EXPECT_EQ(CopperVariants::match(QString()), QString());
    CopperVariants::store(dm, QStringLiteral("ZB"));
    // Ambiente ID 2 holds the variant; the fixture seeds it with ZA.
    ASSERT_TRUE(dm.tblAmbiente->locate({QStringLiteral("ID")}, {2}));
    EXPECT_EQ(dm.tblAmbiente->fieldText(QStringLiteral("Valore")), QStringLiteral("ZB"));

    Query &q = *dm.qryGenerica1;
    q.setSql({QStringLiteral("DELETE FROM Ambiente WHERE ID=2")});
    q.execute();
    // The table is refreshed so that it sees the row deleted through the query.
    dm.tblAmbiente->refresh();
    CopperVariants::store(dm, QStringLiteral("C")); // nothing to keep it in: nothing happens
    EXPECT_FALSE(dm.tblAmbiente->locate({QStringLiteral("ID")}, {2}));
}

// Line numbers from a hand-edited or damaged basket are put right before a line is added, and a
// change that happened is never reported as none.
TEST(BasketNumbering, ABrokenNumberingIsRenumberedBeforeAnAdd)
{
    // Each starting basket numbers BR-12X5 and BR-20X5 wrongly: too large, NULL, duplicate, text,
    // or zero and negative. All must come out as 1 and 2 in stored order.
    const struct {
        const char *name;
        const char *lines;
    } cases[] = {
        {"huge", "(1, 'BR-12X5', 1), (99999999999, 'BR-20X5', 1)"}, {"missing", "(1, 'BR-12X5', 1), (NULL, 'BR-20X5', 1)"},
        {"twice", "(1, 'BR-12X5', 1), (1, 'BR-20X5', 1)"},          {"text", "('one', 'BR-12X5', 1), (2, 'BR-20X5', 1)"},
        {"negative", "(-5, 'BR-12X5', 1), (0, 'BR-20X5', 1)"},
    };
    for (const auto &c : cases) {
        ProgramFolderFixture folder;
        folder.createDatabases(catalogFixtureSql(), {},
                               QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice, Qta) VALUES %1;").arg(QLatin1String(c.lines)));
        TModuloDati dm;
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
        // BR-20X5 is already the second stored line, so the add raises its quantity to 2 and
        // returns 2 instead of creating a line.
        EXPECT_EQ(Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("A"), QStringLiteral("BR-20X5")), 2)
            << c.name << ": the line there";
        EXPECT_EQ(Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("A"), QStringLiteral("ISO-M8-12")), 3) << c.name;
        Table &t = *dm.tblDettaglio;
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldText(QStringLiteral("NumeroRiga")) + QLatin1Char(':') + t.fieldText(QStringLiteral("Codice")) + QLatin1Char(':')
                       + t.fieldText(QStringLiteral("Qta"));
        EXPECT_EQ(out, (QStringList{QStringLiteral("1:BR-12X5:1"), QStringLiteral("2:BR-20X5:2"), QStringLiteral("3:ISO-M8-12:1")}))
            << c.name;
    }
}

// A variant whose choice cannot be kept (here the settings file's name is taken by a folder)
// leaves the basket priced as before: both or neither.
TEST_F(BasketStore, AVariantThatCannotBeStoredLeavesThePricesAsTheyWere)
{
    add({"BR-12X5"});
    Basket::applyVariantPrices(dm, QStringLiteral("A"));
    QTemporaryDir user;
    // A separate user folder puts the settings file apart from the program folder; the assertion
    // checks that premise.
    const ProgramFolders folders = ProgramFolders::installed(folder.path(), user.path());
    ASSERT_TRUE(folders.userFilesApart());
    // A folder with the settings file's name makes writing the choice fail.
    ASSERT_TRUE(QDir().mkpath(folders.settingsFile()));
    // Choosing ZA throws because the settings cannot be written, and the refreshed basket still
    // shows the variant A price of BR-12X5.
    EXPECT_ANY_THROW(CopperVariants::choose(dm, folders, QStringLiteral("ZA"), QStringLiteral("A")));
    dm.tblDettaglio->refresh();
    EXPECT_DOUBLE_EQ(lineValue(0, "Listino").toDouble(), 10.5) << "the variant in force prices the basket";

    QDir().rmdir(folders.settingsFile());
    // With the folder gone, the same choice succeeds: the line takes ListinoZA 1234.5 and the
    // settings report ZA.
    CopperVariants::choose(dm, folders, QStringLiteral("ZA"), QStringLiteral("A"));
    dm.tblDettaglio->refresh();
    EXPECT_DOUBLE_EQ(lineValue(0, "Listino").toDouble(), 1234.5);
    EXPECT_EQ(CopperVariants::choiceInForce(folders, QStringLiteral("A")), QStringLiteral("ZA"));
}

// Replaced whole or not at all, on a disk that fills up half-way: the old file stays.
TEST(AtomicFile, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quadrelo.ini"));
    // The first write creates the file from nothing.
    ASSERT_TRUE(AtomicFile::write(path, "[Setup]\nISOLanguageCode=IT\n"));
    QString error;
    // A path whose folders do not exist fails and fills the error text.
    EXPECT_FALSE(AtomicFile::write(dir.filePath(QStringLiteral("no/such/folder/x")), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    // A small file system of its own, filled up (needs the right to mount one).
    const QString small = dir.filePath(QStringLiteral("small"));
    QDir().mkpath(small);
    // Mounting usually needs privileges; where it fails, the disk-full part is skipped.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64k"), QStringLiteral("tmpfs"), small})
        != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The guard unmounts on every exit from the test, including a failed ASSERT.
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {small}); });
    const QString settings = small + QStringLiteral("/Quadrelo.ini");
    ASSERT_TRUE(AtomicFile::write(settings, "[Setup]\nISOLanguageCode=IT\n"));
    // 200 KiB cannot fit in a 64 KiB file system, so the write fails and its error names the lack
    // of space.
    EXPECT_FALSE(AtomicFile::write(small + QStringLiteral("/big"), QByteArray(200 * 1024, 'x'), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("space"))) << error.toStdString();
    error.clear();
    {
        QFile fill(small + QStringLiteral("/fill"));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        // Writes 4 KiB blocks until a write or flush is refused, leaving no room for a new copy of
        // the settings.
        while (fill.write(QByteArray(4096, 'x')) > 0 && fill.flush()) { }
    }
    // Replacing the settings now fails, and IT is still read back from the old file.
    EXPECT_FALSE(IniFile::write(settings, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), QStringLiteral("DE"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(IniFile::read(settings, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QStringLiteral("IT"));
    EXPECT_EQ(QDir(small).entryList({QStringLiteral(".*tmp")}, QDir::Files | QDir::Hidden), QStringList{}) << "nothing left half-made";
}

} // namespace

namespace {

// A catalog of 1 000 products and a basket holding each of them once.
QString thousandProductsSql()
{
    // Each product gets a known price ratio: ListinoA is its number i and ListinoZA is 2*i, so P7
    // costs 7 and 14.
    return QStringLiteral(R"(
INSERT INTO Famiglie (Famiglia, DesFamiglia_IT, DesFamiglia_EN) VALUES ('BARRE', 'Barre', 'Busbars');
INSERT INTO Gruppi (Famiglia, Gruppo, Ordinamento, DesGruppo_IT, DesGruppo_EN) VALUES ('BARRE', 'BRF', 1, 'g', 'g');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_IT, Descrizione_EN) SELECT 'P' || i, 'BARRE', 'BRF', 'it', 'en' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO Listino (Codice, ListinoA, ListinoZA) SELECT 'P' || i, i, 2 * i FROM n;
)");
}

QString thousandLinesSql()
{
    // The starting basket is priced from variant A (Listino = i) and described in Italian ('it'),
    // so it already passes wholeness.
    return QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO Dettaglio (NumeroRiga, Codice, Descrizione, Qta, Listino) SELECT i, 'P' || i, 'it', 1, i FROM n;
)");
}

// Whole: numbered 1..n without gaps, every price from one variant, every description in one language.
QString wholeness(const QString &databaseFolder)
{
    // The function opens its own data module, so it reads what the killed process left in the
    // files.
    TModuloDati dm;
    dm.openDatabases(databaseFolder);
    dm.activateTables();
    Table &t = *dm.tblDettaglio;
    QSet<int> factors;
    QSet<QString> languages;
    int expected = 1;
    // expected follows the stored position; any NumeroRiga that differs reports a gap, a duplicate
    // or a shift.
    for (t.first(); !t.eof(); t.next(), ++expected) {
        if (t.fieldValue(QStringLiteral("NumeroRiga")).toInt() != expected)
            return QStringLiteral("line %1 numbered %2").arg(expected).arg(t.fieldText(QStringLiteral("NumeroRiga")));
        // The product number comes from the code, so 'P7' gives 7. Price divided by it rounds to 1
        // for variant A and 2 for ZA, so two entries in factors mean mixed prices.
        const int product = t.fieldText(QStringLiteral("Codice")).mid(1).toInt();
        factors << qRound(t.fieldValue(QStringLiteral("Listino")).toDouble() / product);
        languages << t.fieldText(QStringLiteral("Descrizione"));
    }
    // Zero lines is reported as well, since the starting basket holds 1000.
    if (expected == 1)
        return QStringLiteral("no lines");
    if (factors.size() != 1 || languages.size() != 1)
        return QStringLiteral("mixed prices or descriptions");
    return {};
}

TEST(BasketKilled, EveryBasketLeftByAKilledWriterIsWhole)
{
    ProgramFolderFixture folder;
    folder.createDatabases(thousandProductsSql(), {}, thousandLinesSql());
    // Twelve runs, each killed at a different moment.
    for (int run = 0; run < 12; ++run) {
        QProcess writer;
        // The writer is the stress program whose path the build defines, and it gets the database
        // folder.
        writer.start(QStringLiteral(QUADRELO_BASKET_STRESS), {folder.databaseFolder()});
        // Waiting for its first output makes sure the writer is running before the delay starts.
        ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the writer did not start";
        // Waits 30 ms plus (47*run) mod 400: 30 at run 0, 406 at run 8, 53 at run 9, spreading the
        // kills over the writer's work.
        QThread::msleep(30 + 47 * run % 400);
        writer.kill();
        // The process is reaped before its files are checked.
        writer.waitForFinished();
        EXPECT_EQ(wholeness(folder.databaseFolder()), QString()) << "after run " << run;
        // Killed with the guard in hand or half taken: the next window and command get it.
        EXPECT_TRUE(BasketGuard(folder.databaseFolder(), BasketGuard::Role::Window).acquired()) << "after run " << run;
        EXPECT_TRUE(BasketGuard(folder.databaseFolder(), BasketGuard::Role::Command).acquired()) << "after run " << run;
    }
}

} // namespace
