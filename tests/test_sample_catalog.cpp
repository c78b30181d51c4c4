/*
 * Builds a fresh SQLite catalog once per suite from the sample's TSV sources and checks that the
 * data is complete and consistent enough for the program to use. SetUpTestSuite creates the
 * database in a temporary directory under the connection name "sample". It loads every source into
 * it before any test runs, and TearDownTestSuite drops the connection and then the directory. Each
 * test asks questions through column(), which returns the first column of a query as strings, and
 * most checks expect an empty result (no offending rows) or a non-empty one (the data needed for a
 * path exists). The last test also renders artwork from the same connection and compares the
 * images.
 */
#include "support.h"

#include "artwork.h"
#include "catalog/gridcolumns.h"
#include "data/schema.h"
#include "tables.h"

#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sample catalog loaded from its text sources, as the generator loads it.
class SampleCatalog : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so every test reads the same loaded data and none
    // of them may change it.
    static void SetUpTestSuite()
    {
        // Heap-allocated and held in a static member so the directory, and the database file in
        // it, outlives each test and is removed only in TearDownTestSuite.
        dir = new QTemporaryDir;
        const QString file = dir->filePath(QStringLiteral("catalog.db"));
        // Creates the file with the catalog schema first, so the inserts below find their tables.
        Schema::createDatabase(file, Schema::Database::Catalog);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sample"));
        db.setDatabaseName(file);
        db.open();
        // All sources are inserted inside one transaction and committed together at the end.
        db.transaction();
        const QDir sources(QStringLiteral(QUADRELO_SAMPLE_DIR "/catalog"));
        // The table is named after the file up to its first dot, e.g. "Prodotti.tsv" fills table
        // "Prodotti" and "a.b.tsv" would fill "a".
        for (const QString &name : sources.entryList({QStringLiteral("*.tsv")}, QDir::Files))
            DataGen::insertRows(db, name.section(QLatin1Char('.'), 0, 0), DataGen::readTsv(sources.filePath(name)));
        db.commit();
    }
    static void TearDownTestSuite()
    {
        // The connection is removed before the directory is deleted, because the database file
        // lives inside that directory.
        QSqlDatabase::removeDatabase(QStringLiteral("sample"));
        delete dir;
    }
    // Runs the SQL on the shared "sample" connection and collects column 0 of every row as text. A
    // query that fails records a non-fatal failure carrying the SQL text and returns an empty
    // list.
    static QStringList column(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sample")));
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    static QTemporaryDir *dir;
};
// Null until SetUpTestSuite runs, and deleted by TearDownTestSuite.
QTemporaryDir *SampleCatalog::dir = nullptr;

TEST_F(SampleCatalog, EveryFamilyAndNamedGroupHasProducts)
{
    // Each family code that families() returns must have at least one product row.
    for (const FamilyInfo &f : families())
        EXPECT_FALSE(column(QStringLiteral("SELECT Codice FROM Prodotti WHERE Famiglia='%1'").arg(f.code)).isEmpty()) << qPrintable(f.code);
    // Pairs written as family/group, each split at the slash below.
    const QStringList named = {QStringLiteral("BARRE/BRF"),       QStringLiteral("BARRE/BRP"),       QStringLiteral("BARRE/PR1"),
                               QStringLiteral("BARRE/PRP"),       QStringLiteral("BARRE/BA2"),       QStringLiteral("BARRE/BAP"),
                               QStringLiteral("ISOLATORI/ISO"),   QStringLiteral("ISOLATORI/CLB"),   QStringLiteral("ISOLATORI/TMX"),
                               QStringLiteral("ISOLATORI/CLR"),   QStringLiteral("BARREFLEX/CFX"),   QStringLiteral("BARREFLEX/CF3"),
                               QStringLiteral("BARREFLEX/CPX"),   QStringLiteral("BARREFLEX/CP3"),   QStringLiteral("GIUNTI/JL1"),
                               QStringLiteral("GIUNTI/JL2"),      QStringLiteral("RIPARTITORI/PSK"), QStringLiteral("RIPARTITORI/RPB"),
                               QStringLiteral("RIPARTITORI/RPQ"), QStringLiteral("RIPARTITORI/RPU"), QStringLiteral("RIPARTITORI/RPT"),
                               QStringLiteral("RIPARTITORI/IT1"), QStringLiteral("PORTABARRE/JUN")};
    for (const QString &g : named) {
        // The join also requires a Gruppi row for the pair, so a product alone is not enough. For
        // example, "BARRE/BRF" gives Famiglia='BARRE' and Gruppo='BRF'.
        const QString sql = QStringLiteral("SELECT p.Codice FROM Prodotti p JOIN Gruppi g ON g.Famiglia=p.Famiglia AND g.Gruppo=p.Gruppo"
                                           " WHERE p.Famiglia='%1' AND p.Gruppo='%2'")
                                .arg(g.section(QLatin1Char('/'), 0, 0), g.section(QLatin1Char('/'), 1));
        EXPECT_FALSE(column(sql).isEmpty()) << qPrintable(g);
    }
    // For each of the five languages no group may have a null or blank description; IFNULL makes a
    // null count as blank.
    for (const char *lang : {"IT", "EN", "FR", "DE", "ES"})
        EXPECT_TRUE(
            column(QStringLiteral("SELECT Gruppo FROM Gruppi WHERE IFNULL(DesGruppo_%1, '') = ''").arg(QLatin1String(lang))).isEmpty())
            << "every group is named in " << lang;
}

TEST_F(SampleCatalog, ReferencesPointAtRealRows)
{
    // Every price row must name an existing product.
    EXPECT_TRUE(column(QStringLiteral("SELECT Codice FROM Listino WHERE Codice NOT IN (SELECT Codice FROM Prodotti)")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral("SELECT Codice FROM Portabarre WHERE Codice NOT IN (SELECT Codice FROM Prodotti)")).isEmpty());
    // A kit code is checked only when it is present; null or empty kit codes are skipped.
    EXPECT_TRUE(column(QStringLiteral("SELECT CodiceKit FROM Portabarre WHERE IFNULL(CodiceKit, '') <> ''"
                                      " AND CodiceKit NOT IN (SELECT Codice FROM Prodotti)"))
                    .isEmpty());
    // Every product must belong to a family/group pair that exists in Gruppi.
    EXPECT_TRUE(column(QStringLiteral("SELECT Codice FROM Prodotti p WHERE NOT EXISTS"
                                      " (SELECT 1 FROM Gruppi g WHERE g.Famiglia=p.Famiglia AND g.Gruppo=p.Gruppo)"))
                    .isEmpty());
    // Unlike the checks above this one expects rows, so the sample must keep at least one product
    // without a price.
    EXPECT_FALSE(column(QStringLiteral("SELECT Codice FROM Prodotti WHERE Codice NOT IN (SELECT Codice FROM Listino)")).isEmpty())
        << "some products have no price row";
}

TEST_F(SampleCatalog, JointFactorsForEveryWholeTemperatureRise)
{
    // Each distinct section used by a GIUNTI product must have exactly 76 distinct DeltaT rows in
    // Giunti. The section value is inserted into the SQL unquoted.
    for (const QString &section : column(QStringLiteral("SELECT DISTINCT Sezione FROM Prodotti WHERE Famiglia='GIUNTI'"))) {
        const QStringList rises = column(QStringLiteral("SELECT DISTINCT DeltaT FROM Giunti WHERE Sezione=%1").arg(section));
        EXPECT_EQ(rises.size(), 76) << "section " << qPrintable(section);
    }
}

TEST_F(SampleCatalog, EverySizingPathCanBeTried)
{
    // Each query here must return at least one row, so that the data needed for that sizing path
    // exists in the sample.
    EXPECT_FALSE(column(QStringLiteral("SELECT Codice FROM Prodotti WHERE Famiglia='BARRE' AND MaxNumBarreFase >= 4"
                                       " AND In_4BP_DT30 IS NOT NULL AND In_4BP_DT50 IS NOT NULL"))
                     .isEmpty())
        << "a type and thickness rated for 4 bars per phase";
    EXPECT_FALSE(column(QStringLiteral("SELECT Width FROM Prodotti WHERE Famiglia='BARREFLEX' AND Gruppo IN ('CFX','CF3','CPX','CP3')"
                                       " GROUP BY Width HAVING COUNT(DISTINCT Height) > 1"))
                     .isEmpty())
        << "a flexible width with several heights";
    // Grouping by length alone: some joint length must come in more than one Height and more than
    // one Sezione.
    EXPECT_FALSE(column(QStringLiteral("SELECT L FROM Prodotti WHERE Famiglia='GIUNTI' GROUP BY L"
                                       " HAVING COUNT(DISTINCT Height) > 1 AND COUNT(DISTINCT Sezione) > 1"))
                     .isEmpty())
        << "a joint length with several widths and sections";
    // Grouping by length and Height: some single length and width pair must come in more than one
    // section.
    EXPECT_FALSE(column(QStringLiteral("SELECT L FROM Prodotti WHERE Famiglia='GIUNTI' GROUP BY L, Height"
                                       " HAVING COUNT(DISTINCT Sezione) > 1"))
                     .isEmpty())
        << "a joint width with several sections";
}

TEST_F(SampleCatalog, PricesRiseWithTheCopperVariant)
{
    // Lists every code whose ListinoZE price is below its ListinoA price and prints them in the
    // failure message.
    const QStringList falling = column(QStringLiteral("SELECT Codice FROM Listino WHERE ListinoZE < ListinoA"));
    EXPECT_TRUE(falling.isEmpty()) << qPrintable(falling.join(QLatin1Char(' ')));
    // The Ambiente row with ID 3 must exist exactly once and hold this value.
    EXPECT_EQ(column(QStringLiteral("SELECT Valore FROM Ambiente WHERE ID=3")), QStringList{QStringLiteral("K27q")});
}

TEST_F(SampleCatalog, SupportsInsulatorsAndBlocksOfferEveryPath)
{
    // Returns the sorted distinct non-null values of one Portabarre column, so comparisons do not
    // depend on row order; the name fills both %1 slots.
    const auto distinct = [](const char *name) {
        QStringList v = column(QStringLiteral("SELECT DISTINCT %1 FROM Portabarre WHERE %1 IS NOT NULL").arg(QLatin1String(name)));
        v.sort();
        return v;
    };
    // These four checks require exactly the listed values: a missing value fails, and so does an
    // extra one.
    EXPECT_EQ(distinct("Barre_Disposizione"), (QStringList{QStringLiteral("F"), QStringLiteral("T")}));
    EXPECT_EQ(distinct("Fasi_Numero"), (QStringList{QStringLiteral("3P"), QStringLiteral("3P+N")}));
    EXPECT_EQ(distinct("Blocchetti"), (QStringList{QStringLiteral("LL"), QStringLiteral("LT")}));
    EXPECT_EQ(distinct("Barra_Materiale"), (QStringList{QStringLiteral("Al"), QStringLiteral("Cu")}));
    // Only requires that both rules are present; other distance rules may exist too.
    for (const char *rule : {"b+20", "b+40"})
        EXPECT_TRUE(distinct("Fasi_Distanza_min").contains(QLatin1String(rule))) << rule;
    // At least one JUN support must take bars in the T arrangement.
    EXPECT_FALSE(column(QStringLiteral("SELECT Codice FROM Portabarre WHERE Codice LIKE 'JUN%' AND Barre_Disposizione='T'")).isEmpty());
    // A height with more than one thread in a series with several heights.
    EXPECT_GT(column(QStringLiteral("SELECT DISTINCT Height FROM Prodotti WHERE Gruppo='ISO'")).size(), 1);
    // Within the ISO series some single height must have more than one M0 value.
    EXPECT_FALSE(
        column(QStringLiteral("SELECT Height FROM Prodotti WHERE Gruppo='ISO' GROUP BY Height HAVING COUNT(DISTINCT M0) > 1")).isEmpty());
    // Poles and a current that two of the listed block groups offer with the same outlet count.
    EXPECT_FALSE(column(QStringLiteral(
                            "SELECT NumPoli FROM Prodotti WHERE Famiglia='RIPARTITORI' AND Gruppo IN ('PSK','RPB','RPQ','RPU','RPT','IT1') "
                            "GROUP BY NumPoli, Inom, NumUsciteFase HAVING COUNT(DISTINCT Gruppo) > 1"))
                     .isEmpty());
}

TEST_F(SampleCatalog, PackUnitsReadAlikeInEveryLanguage)
{
    // One unit column serves all five languages: only metres or a plain count of pieces read
    // the same in each ("pz" is Italian).
    const QStringList local = column(QStringLiteral("SELECT Codice || ': ' || Package_um FROM Prodotti"
                                                    " WHERE IFNULL(Package_um, '') NOT IN ('', 'm')"));
    // Only the first five offenders are printed.
    EXPECT_TRUE(local.isEmpty()) << qPrintable(local.mid(0, 5).join(QStringLiteral(", ")));
}

TEST_F(SampleCatalog, NoDimensionExceedsTheOneThatHoldsIt)
{
    struct Inside {
        const char *family;
        const char *inner;
        const char *outer;
    };
    // Each rule names a family and two columns; a product fails when its inner value is greater
    // than its outer one.
    const Inside rules[] = {
        {"GIUNTI", "L1", "L"}, // hole centres within the overall length
        {"GIUNTI", "L2", "L"}, // an end pad within it
        {"GIUNTI", "D1", "Height"}, // the hole within the pad's width
        {"BARRE", "B", "Width"}, // the holes' line within the bar
        {"BARRE", "D1", "Width"},
    };
    for (const Inside &r : rules) {
        // Both sides are cast to REAL for a numeric comparison. A NULL on either side makes the
        // comparison NULL, so that row is not reported.
        const QStringList wrong = column(QStringLiteral("SELECT Codice FROM Prodotti WHERE Famiglia = '%1'"
                                                        " AND CAST(%2 AS REAL) > CAST(%3 AS REAL)")
                                             .arg(QLatin1String(r.family), QLatin1String(r.inner), QLatin1String(r.outer)));
        EXPECT_TRUE(wrong.isEmpty()) << r.inner << " > " << r.outer << ": " << qPrintable(wrong.join(QLatin1Char(' ')));
    }
}

TEST_F(SampleCatalog, EachPictureAndDrawingShowsOneKindOfProduct)
{
    // A picture or drawing shared across a kind shows the wrong thing for some of its products.
    struct Kind {
        const char *name;
        const char *expression;
        // False skips the Drawing column for this kind, so only pictures are checked.
        bool drawingsToo; // a drawing may show an optional neutral dashed, a picture may not
    };
    // Each expression is evaluated per product, and a product whose value differs from another's
    // is of a different kind.
    const Kind kinds[] = {
        {"drilled or bare bar", "p.P IS NULL", true},
        {"support or tie-rod kit", "EXISTS (SELECT 1 FROM Portabarre k WHERE k.CodiceKit = p.Codice)", true},
        {"bars on edge or lying flat", "b.Barre_Disposizione", true},
        {"block type", "b.Blocchetti", true},
        {"number of poles a support holds", "CASE WHEN b.Codice IS NOT NULL THEN p.NumPoli END", false},
    };
    for (const Kind &kind : kinds)
        for (const char *artwork : {"Picture", "Drawing"}) {
            if (!kind.drawingsToo && QLatin1String(artwork) == QLatin1String("Drawing"))
                continue;
            // Groups products by their non-empty picture or drawing name. A name is reported when
            // the products sharing it give more than one distinct value of the kind expression,
            // with NULL counted as '-'. For example, if a picture is used by one drilled bar (p.P
            // IS NULL gives 0) and one bare bar (gives 1), the count is 2 and the name is listed.
            // The LEFT JOIN keeps products that have no Portabarre row; their b columns read NULL
            // and so count as '-'.
            const QStringList mixed = column(QStringLiteral("SELECT p.%1 FROM Prodotti p LEFT JOIN Portabarre b ON b.Codice = p.Codice"
                                                            " WHERE IFNULL(p.%1, '') <> '' GROUP BY p.%1"
                                                            " HAVING COUNT(DISTINCT IFNULL(%2, '-')) > 1")
                                                 .arg(QLatin1String(artwork), QLatin1String(kind.expression)));
            EXPECT_TRUE(mixed.isEmpty()) << artwork << "s mixing " << kind.name << ": " << qPrintable(mixed.join(QLatin1Char(' ')));
        }
}

TEST_F(SampleCatalog, GeneratedArtworkTellsTheKindsApart)
{
    struct Pair {
        const char *column;
        const char *one;
        const char *other;
    };
    const Pair pairs[] = {
        {"Drawing", "D_BARRE_BRF", "D_BARRE_BRP"},
        {"Drawing", "D_PORTABARRE_PBT", "D_PORTABARRE_PBF_LL"},
        {"Drawing", "D_PORTABARRE_PBF_LL", "D_PORTABARRE_PBF_LT"},
        {"Drawing", "D_PORTABARRE_PBT", "D_PORTABARRE_JUN"},
        {"Drawing", "D_PORTABARRE_PBT", "D_PORTABARRE_KTP"},
        {"Drawing", "D_PORTABARRE_PBF_LT", "D_PORTABARRE_KTP"},
        {"Picture", "P_BARRE_BRF", "P_BARRE_BRP"},
        {"Picture", "P_PORTABARRE_PBT_3P", "P_PORTABARRE_PBF_LT_3P"},
        {"Picture", "P_PORTABARRE_PBF_LT_3P", "P_PORTABARRE_PBF_LT_3PN"},
        {"Picture", "P_PORTABARRE_PBF_LL_3P", "P_PORTABARRE_PBF_LT_3P"},
        {"Picture", "P_PORTABARRE_PBF_LL_3P", "P_PORTABARRE_KTP"},
    };
    // Uses the suite's connection opened in SetUpTestSuite.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sample"));
    QTemporaryDir out;
    // Renders one artwork name into a PNG in the temporary directory and reads it back. An empty
    // family from shapeOf means no product in the column uses that name; the image is still
    // written from that shape.
    const auto render = [&](const char *column, const char *name) {
        const QString file = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        const DataGen::Shape shape = DataGen::shapeOf(db, QString::fromLatin1(column), QString::fromLatin1(name));
        EXPECT_FALSE(shape.family.isEmpty()) << "no product uses " << name;
        if (QLatin1String(column) == QLatin1String("Drawing"))
            DataGen::writeDrawing(file, shape);
        else
            DataGen::writeProductPicture(file, shape, QString::fromLatin1(name));
        return QImage(file);
    };
    for (const Pair &pair : pairs) {
        const QImage one = render(pair.column, pair.one);
        ASSERT_FALSE(one.isNull()) << pair.one;
        // The second rendering of each pair must differ from the first, compared as whole images.
        EXPECT_TRUE(one != render(pair.column, pair.other)) << pair.one << " looks like " << pair.other;
    }
}

} // namespace
