// Importing the maker's Access databases: a genuine Jet 4 file through the real reader in its child
// process, and the mapping, the checks and a whole catalog through a fake reader.
#include "support.h"

#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "import/childreader.h"
#include "import/importer.h"
#include "sqliteaccessreader.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace Import;

namespace {

// The values of every row of a table of an SQLite file, in stored order, each as SQLite keeps it.
QList<QVariantList> rowsOf(const QString &file, const QString &table)
{
    // Reads through the raw SQLite API so that each value keeps its stored class: integers become
    // qlonglong, reals double, blobs QByteArray, NULL an invalid QVariant and text QString. If the
    // table cannot be prepared, the list is empty.
    QList<QVariantList> rows;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    // The table name is put in double quotes as an SQL identifier.
    const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row << QVariant(qlonglong(sqlite3_column_int64(st, c)));
                    break;
                case SQLITE_FLOAT:
                    row << QVariant(sqlite3_column_double(st, c));
                    break;
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                case SQLITE_BLOB:
                    row << QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
                    break;
                default:
                    row << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
                }
            }
            rows << row;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

TEST(AccessImport, AGenuineJet4FileKeepsEveryValueAndType)
{
    const QString fixture = QStringLiteral(QUADRELO_ACCESS_FIXTURE);
    ASSERT_TRUE(QFile::exists(fixture)) << "test.sh fetches it from the mrtg-contrib package";
    QTemporaryDir dir;
    // The reader runs the import program with --read as a child process.
    ChildReader reader(QStringLiteral(QUADRELO_IMPORT), {QStringLiteral("--read")});
    const QString made = dir.filePath(QStringLiteral("Monitor.mdb"));
    const QList<TableReport> tables = importDatabase(reader, fixture, made);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].table, QStringLiteral("Monitor_Authenticate"));
    EXPECT_EQ(tables[0].rows, 1);
    EXPECT_EQ(tables[0].columns, 12);

    const QList<QVariantList> rows = rowsOf(made, QStringLiteral("Monitor_Authenticate"));
    ASSERT_EQ(rows.size(), 1);
    // Each Access type arrives as the SQLite class the mapping gives it: Yes/No and integers as
    // integers, Numeric as a real, and Date/Time as text.
    const QVariantList expected{
        QVariant(qlonglong(1)), // Long Integer
        QVariant(1234567890.0), // Numeric(18,0)
        QVariant(QStringLiteral("12345678")), // Text
        QVariant(33600.0),
        QVariant(QStringLiteral("nobody@sunnyline.co.za")),
        QVariant(qlonglong(1)), // Yes/No: four Yes, one No
        QVariant(qlonglong(1)),
        QVariant(qlonglong(1)),
        QVariant(qlonglong(1)),
        QVariant(qlonglong(0)),
        QVariant(QStringLiteral("2000-06-17 20:36:24")), // Date/Time
        QVariant(QStringLiteral("Example Circuit Added For Monitor Example To Potential New Clients")), // long text
    };
    EXPECT_EQ(rows[0], expected);
}

TEST(AccessImport, ADamagedFileOrADeadReaderIsAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    // A file of one repeated byte is not an Access database, so the real reader must fail on it.
    const QString junk = dir.filePath(QStringLiteral("Zentrova.mdb"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x5a'));
    f.close();
    ChildReader real(QStringLiteral(QUADRELO_IMPORT), {QStringLiteral("--read")});
    // A reader that dies of a fault, as the library might inside a damaged file.
    ChildReader dying(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$"), QStringLiteral("sh")});
    // Both readers go through the AccessReader interface, which is how importDatabase takes them.
    for (AccessReader *reader : {static_cast<AccessReader *>(&real), static_cast<AccessReader *>(&dying)}) {
        try {
            importDatabase(*reader, junk, dir.filePath(QStringLiteral("out.sqlite")));
            ADD_FAILURE() << "no error";
        } catch (const ReadError &e) {
            // Whichever reader fails, the error names the source file and gives a non-empty
            // reason.
            EXPECT_EQ(e.file, junk);
            EXPECT_FALSE(e.reason.isEmpty());
        }
    }
}

TEST(AccessImport, EveryAccessTypeMapsWithoutLoss)
{
    struct Case {
        AccessType type;
        const char *sqlite;
        QVariant in;
        QVariant out;
    };
    // Yes/No maps both 1 and Access's -1 to 1, Currency text becomes a double, dates stay text,
    // OLE and binary values pass through as bytes, and a null stays null.
    const Case cases[] = {
        {AccessType::YesNo, "INTEGER", QStringLiteral("1"), 1},
        {AccessType::YesNo, "INTEGER", QStringLiteral("-1"), 1},
        {AccessType::YesNo, "INTEGER", QStringLiteral("0"), 0},
        {AccessType::Byte, "INTEGER", QStringLiteral("255"), qlonglong(255)},
        {AccessType::Integer, "INTEGER", QStringLiteral("-32768"), qlonglong(-32768)},
        {AccessType::LongInteger, "INTEGER", QStringLiteral("2147483647"), qlonglong(2147483647)},
        {AccessType::Currency, "REAL", QStringLiteral("1234.5678"), 1234.5678},
        {AccessType::Currency, "REAL", QStringLiteral("0.1000"), 0.1},
        {AccessType::Single, "REAL", QStringLiteral("2.5"), 2.5},
        {AccessType::Double, "REAL", QStringLiteral("1768.85536229798"), 1768.85536229798},
        {AccessType::Numeric, "REAL", QStringLiteral("1234567890"), 1234567890.0},
        {AccessType::DateTime, "TEXT", QStringLiteral("2000-06-17 20:36:24"), QStringLiteral("2000-06-17 20:36:24")},
        {AccessType::Text, "TEXT", QStringLiteral("Barra forata àèìòù"), QStringLiteral("Barra forata àèìòù")},
        {AccessType::Memo, "TEXT", QStringLiteral("riga 1\nriga 2"), QStringLiteral("riga 1\nriga 2")},
        {AccessType::Ole, "BLOB", QByteArray("\x89PNG\0\1", 6), QByteArray("\x89PNG\0\1", 6)},
        {AccessType::Binary, "BLOB", QByteArray("\0\1\2", 3), QByteArray("\0\1\2", 3)},
        {AccessType::Double, "REAL", QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sqliteType(c.type), QString::fromLatin1(c.sqlite)) << typeName(c.type).toStdString();
        EXPECT_EQ(sqliteValue(c.type, c.in), c.out) << typeName(c.type).toStdString() << " " << c.in.toString().toStdString();
    }
}

// Builds a folder laid out like the maker's from the built sample data, with a picture to check
// that folders other than Database are copied. Tests set fields on SqliteAccessReader to change
// what it reports.
class CatalogImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A data folder laid out as the maker's: the sample's databases stand for the Access files.
        source = dir.filePath(QStringLiteral("Maker"));
        const QString built = QStringLiteral(QUADRELO_BUILT_DATA);
        QDir().mkpath(source + QStringLiteral("/Database"));
        QDir().mkpath(source + QStringLiteral("/Pictures"));
        for (const QString &f : databaseFiles()) {
            const QString from = built + QStringLiteral("/Database/") + f;
            // A database file absent from the built data is replaced by a copy of ZEstimate.mod,
            // so every expected file exists in the source.
            ASSERT_TRUE(QFile::copy(QFile::exists(from) ? from : built + QStringLiteral("/Database/ZEstimate.mod"),
                                    source + QStringLiteral("/Database/") + f))
                << f.toStdString();
        }
        QFile picture(source + QStringLiteral("/Pictures/logo.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("png");
        // The target is only named here, and run creates it.
        target = dir.filePath(QStringLiteral("Data"));
    }
    Outcome import(bool force = false) { return run({source, target, force}, reader); }

    QTemporaryDir dir;
    QString source, target;
    SqliteAccessReader reader;
};

// Families and product codes the program lists from a data folder.
QStringList catalogOf(const QString &dataFolder)
{
    TModuloDati dm;
    dm.openDatabases(dataFolder + QStringLiteral("/Database/"));
    dm.activateTables();
    QStringList out;
    QSqlQuery q(dm.Zentrova.database());
    q.exec(QStringLiteral("SELECT Famiglia FROM Famiglie ORDER BY Famiglia"));
    while (q.next())
        out << q.value(0).toString();
    // Iterates over a copy of out because the loop appends to out.
    for (const QString &family : QStringList(out)) {
        ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), family));
        for (int r = 0; r < dm.qryProdotti->recordCount(); ++r)
            out << dm.qryProdotti->value(r, QStringLiteral("Codice")).toString() + QLatin1Char('|')
                       + dm.qryProdotti->value(r, QStringLiteral("Descrizione")).toString();
    }
    return out;
}

TEST_F(CatalogImport, TheSampleCatalogImportedOpensAndListsTheSameFamiliesAndProducts)
{
    std::vector<QString> progress;
    const Outcome out = run({source, target, false}, reader, [&](const QString &line) { progress.push_back(line); });
    ASSERT_EQ(out.exit, Done) << out.message.toStdString();
    EXPECT_FALSE(progress.empty());
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/Pictures/logo.png"))) << "the other folders are copied";
    const QStringList imported = catalogOf(target);
    // More than 100 entries, so a nearly empty import cannot pass by matching.
    EXPECT_GT(imported.size(), 100);
    EXPECT_EQ(imported, catalogOf(QStringLiteral(QUADRELO_BUILT_DATA)));
    // Nothing the program needs is missing.
    for (const TableReport &t : out.tables)
        EXPECT_TRUE(t.missing.isEmpty()) << t.table.toStdString();

    // A second run into the now existing target is refused as BadUsage unless forced.
    const Outcome again = import();
    EXPECT_EQ(again.exit, BadUsage) << "an existing target is kept without --force";
    EXPECT_EQ(import(true).exit, Done);
}

TEST_F(CatalogImport, WhatTheProgramNeedsIsCheckedWithoutRegardToCaseAndNothingIsPutInPlaceWithoutIt)
{
    // Lower-case names must still satisfy the required names, and the reader's extra column must
    // be kept.
    reader.lowerCaseNames = true;
    reader.extraColumn = true;
    Outcome out = import();
    ASSERT_EQ(out.exit, Done) << out.message.toStdString();
    bool extraReported = false;
    for (const TableReport &t : out.tables)
        extraReported = extraReported || t.extra.contains(QStringLiteral("Note_Interne"));
    EXPECT_TRUE(extraReported) << "extra columns are kept and reported";
    // The extra column ends up last in Famiglie and holds the reader's value "x".
    EXPECT_EQ(rowsOf(target + QStringLiteral("/Database/Zentrova.mdb"), QStringLiteral("Famiglie")).first().last(),
              QVariant(QStringLiteral("x")));
    // The target is removed so each broken case starts without one.
    QDir(target).removeRecursively();

    // Each case breaks one thing the program needs, and the message must name that thing and its
    // file.
    const std::pair<std::function<void(SqliteAccessReader &)>, const char *> broken[] = {
        {[](SqliteAccessReader &r) { r.dropColumns << QStringLiteral("Prodotti.Gruppo"); }, "column Prodotti.Gruppo in Zentrova.mdb"},
        {[](SqliteAccessReader &r) { r.dropTables << QStringLiteral("Listino"); }, "table Listino in Zentrova.mdb"},
        {[](SqliteAccessReader &r) { r.unreadable << QStringLiteral("Translations.mdb"); },
         "Translations.mdb could not be read: encrypted"},
    };
    for (const auto &[breakIt, said] : broken) {
        SqliteAccessReader fresh;
        breakIt(fresh);
        out = run({source, target, false}, fresh);
        EXPECT_EQ(out.exit, DataError) << said;
        EXPECT_TRUE(out.message.contains(QString::fromUtf8(said))) << out.message.toStdString();
        // A failed import leaves no target and nothing but Maker in the temporary directory, not
        // even a hidden work folder.
        EXPECT_FALSE(QFileInfo::exists(target)) << said;
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() == 1)
            << "no half-made folder left";
    }
}

} // namespace
