/*
 * Tests the catalog side of the program against a fixture database. It covers the product-list
 * queries and group lookups of ProductList, the grouped DataGridModel built over their result, the
 * grid's text formats and natural code order, the family column layouts, the CatalogFiles document
 * helpers and the about dialog. The ProductListQuery fixture writes the databases from
 * catalogFixtureSql, opens them in a TModuloDati and activates its tables. ProductList::open then
 * refills dm.qryProdotti, which each test reads directly or through a model. The GridRules,
 * DocumentFiles and About tests use no database.
 */
#include "uisupport.h"

#include "catalog/files.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "help/documents.h"
#include "ui/common/datagridmodel.h"
#include "ui/help/dlgabout.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Fixture for every test that needs rows; gtest builds a new instance per test, so each test
// starts from freshly written databases.
class ProductListQuery : public ::testing::Test {
protected:
    // The databases are written before openDatabases reads their folder, and tables are activated
    // only once opened.
    void SetUp() override
    {
        folder.createDatabases(catalogFixtureSql());
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    // Collects Codice of each record in the query's record order, so comparing the list checks
    // order as well as content; an empty result gives an empty list.
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < dm.qryProdotti->recordCount(); ++r)
            out << dm.qryProdotti->value(r, QStringLiteral("Codice")).toString();
        return out;
    }
    // Declared before dm, so it is built first and destroyed after dm has let go of the database
    // files.
    ProgramFolderFixture folder;
    TModuloDati dm;
};

// For one language and family, the listed products must carry their group, family, package and
// price fields, and products outside a joined group must be left out.
TEST_F(ProductListQuery, FamilyListJoinsGroupsAndPrices)
{
    ProductList::open(dm, ProductList::forFamily(QStringLiteral("IT"), QStringLiteral("BARRE")));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("BR-12X5"), QStringLiteral("BR-20X5")})) << "a product of a missing group is left out";
    Query &q = *dm.qryProdotti;
    EXPECT_EQ(q.fieldText(QStringLiteral("Descrizione")), QStringLiteral("Barra 12x5"));
    EXPECT_EQ(q.fieldText(QStringLiteral("DesGruppo")), QStringLiteral("BRF IT"));
    EXPECT_EQ(q.fieldText(QStringLiteral("DesFamiglia")), QStringLiteral("Barre"));
    // The package text differs by product: a leading space and a count for the first record, a
    // bare unit for the second.
    EXPECT_EQ(q.fieldText(QStringLiteral("PackageExtended")), QStringLiteral(" 10pz"));
    EXPECT_EQ(q.fieldText(QStringLiteral("GroupPicture")), QStringLiteral("G_BARRE_BRF"));
    EXPECT_EQ(q.fieldValue(QStringLiteral("ListinoZA")).toDouble(), 1234.5);
    // The test only checks that these price and ch columns are present, not their values.
    EXPECT_TRUE(q.hasField(QStringLiteral("ch")) && q.hasField(QStringLiteral("ListinoZE")));
    // next() moves the same query to its second record, whose package text is read below.
    q.next();
    EXPECT_EQ(q.fieldText(QStringLiteral("PackageExtended")), QStringLiteral("m"));

    // q is a reference to dm.qryProdotti, so it sees each result that open loads into that object.
    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("MORSETTIERE")));
    ASSERT_EQ(codes(), QStringList{QStringLiteral("MOR-12")}) << "a product without a price row is listed";
    // The price join keeps a product that has no Listino row, giving a null price rather than
    // dropping it.
    EXPECT_TRUE(q.fieldValue(QStringLiteral("ListinoA")).isNull());

    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QString()));
    EXPECT_TRUE(q.isEmpty()) << "the home state's empty family";
}

// Each case runs one code search and compares the sorted matches; the expectations show matching
// anywhere in the code, without regard to case, and with _ and % still acting as wildcards.
TEST_F(ProductListQuery, CodeSearchMatchesAnywhereWithoutCaseAndKeepsWildcards)
{
    const struct {
        const char *text;
        QStringList expected;
    } cases[] = {
        {"12", {QStringLiteral("BR-12X5"), QStringLiteral("ISO-M8-12"), QStringLiteral("MOR-12")}},
        {"br-", {QStringLiteral("BR-12X5"), QStringLiteral("BR-20X5")}},
        {"BR_2", {QStringLiteral("BR-20X5")}},
        {"M%12", {QStringLiteral("ISO-M8-12"), QStringLiteral("MOR-12")}},
        {"NOTHING", {}},
        {"12\"", {}},
        {"'; DROP TABLE Prodotti; --", {}},
    };
    for (const auto &c : cases) {
        ProductList::open(dm, ProductList::byCode(QStringLiteral("EN"), QString::fromUtf8(c.text)));
        QStringList found = codes();
        // Sorted because the cases state which codes match, not their order.
        found.sort();
        EXPECT_EQ(found, c.expected) << c.text;
    }
}

// groupDescription maps a group code to its description in the language, and groupCodeOf maps a
// description back to its code, matching "clb fr" to CLB without regard to case.
TEST_F(ProductListQuery, GroupDescriptionsBothWays)
{
    EXPECT_EQ(ProductList::groupDescription(dm, QStringLiteral("DE"), QStringLiteral("BARRE"), QStringLiteral("PR1")),
              QStringLiteral("PR1 DE"));
    EXPECT_EQ(ProductList::groupDescription(dm, QStringLiteral("DE"), QStringLiteral("BARRE"), QStringLiteral("XXX")), QString())
        << "a missing group reads empty instead of failing";
    EXPECT_EQ(ProductList::groupCodeOf(dm, QStringLiteral("FR"), QStringLiteral("ISOLATORI"), QStringLiteral("clb fr")),
              QStringLiteral("CLB"));
    // A description that names no group of the given family gives an empty code.
    EXPECT_EQ(ProductList::groupCodeOf(dm, QStringLiteral("FR"), QStringLiteral("ISOLATORI"), QStringLiteral("BRF FR")), QString());
}

// A code search for "-" matches every code with a dash; grouped by DesGruppo, the model's top
// level holds one row per group and the products are their children.
TEST_F(ProductListQuery, GroupedModelIsConsistent)
{
    ProductList::open(dm, ProductList::byCode(QStringLiteral("EN"), QStringLiteral("-")));
    DataGridModel model(productColumns());
    model.setGroupField(QStringLiteral("DesGruppo"));
    model.setDataSet(dm.qryProdotti);
    // With Fatal mode, any consistency violation the tester sees aborts the test, including during
    // the reopen at the end that empties the model.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 4); // BRF, BRP, ISO, MDN
    const QModelIndex group = model.index(0, 0);
    EXPECT_TRUE(model.isGroupRow(group));
    EXPECT_EQ(model.data(group).toString(), QStringLiteral("BRF EN"));
    // A product cell sits under its group index; recordAt and indexOfRecord map between that cell
    // and record 0 of the query in both directions.
    const QModelIndex product = model.index(0, model.column(QStringLiteral("Codice")), group);
    EXPECT_EQ(model.data(product).toString(), QStringLiteral("BR-12X5"));
    EXPECT_EQ(model.recordAt(product), 0);
    EXPECT_EQ(model.indexOfRecord(0, product.column()), product);
    // The StatoProdotto column draws its value as an icon in the decoration role.
    EXPECT_FALSE(
        model.data(product.siblingAtColumn(model.column(QStringLiteral("StatoProdotto"))), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(model.data(product.siblingAtColumn(model.column(QStringLiteral("InomDeltaT")))).isNull())
        << "a column the list lacks shows empty cells";
    // The model follows its data set: reopening the query with an empty family leaves no group
    // rows.
    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QString()));
    EXPECT_EQ(model.rowCount(), 0);
}

// Extra codes are inserted to test ordering within a group: case is ignored and digit runs compare
// by value, so 9 < 12 < 120 and 20 < 100.
TEST_F(ProductListQuery, GroupedModelOrdersCodesWithinAGroupAsPeopleReadThem)
{
    Query add(QStringLiteral("add"), &dm.Zentrova);
    add.setSql({QStringLiteral("INSERT INTO Prodotti (Codice, Famiglia, Gruppo) VALUES ('BR-120X5', 'BARRE', 'BRF'),"
                               " ('br-9x5', 'BARRE', 'BRF'), ('BR-100X5', 'BARRE', 'BRP')")});
    // The rows are inserted before open, so the query reads them.
    add.execute();
    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("BARRE")));
    DataGridModel model(productColumns());
    model.setGroupField(QStringLiteral("DesGruppo"));
    // Codice is the field ordered naturally inside each group; the groups themselves keep the
    // query's order.
    model.setCodeOrderField(QStringLiteral("Codice"));
    model.setDataSet(dm.qryProdotti);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int code = model.column(QStringLiteral("Codice"));
    QStringList shown;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        for (int r = 0; r < model.rowCount(group); ++r) {
            const QModelIndex cell = model.index(r, code, group);
            shown << model.data(group).toString() + QLatin1Char('/') + model.data(cell).toString();
            // Reordering happens only in the view: each cell maps back to its own record, and that
            // record's Codice is the text shown.
            EXPECT_EQ(model.indexOfRecord(model.recordAt(cell), code), cell);
            EXPECT_EQ(dm.qryProdotti->value(model.recordAt(cell), QStringLiteral("Codice")), model.data(cell));
        }
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("BRF EN/br-9x5"), QStringLiteral("BRF EN/BR-12X5"), QStringLiteral("BRF EN/BR-120X5"),
                                  QStringLiteral("BRP EN/BR-20X5"), QStringLiteral("BRP EN/BR-100X5")}))
        << "groups keep the catalog's order";
}

// The group cell keeps what follows the first colon with the following space removed; later colons
// stay, and text without a colon is shown whole.
TEST(GridRules, GroupCellShowsWhatFollowsTheFirstColon)
{
    EXPECT_EQ(groupCellText(QStringLiteral("DesGruppo: Busbars 5 mm")), QStringLiteral("Busbars 5 mm"));
    EXPECT_EQ(groupCellText(QStringLiteral("Group: Ratio 1:2")), QStringLiteral("Ratio 1:2"));
    EXPECT_EQ(groupCellText(QStringLiteral("No colon here")), QStringLiteral("No colon here"));
}

// The expected Italian texts show the price format: two decimals with grouping, a space after a
// positive sign position and "- " before a negative, and an empty text for a null.
TEST(GridRules, DisplayFormats)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    EXPECT_EQ(formatCell(1234.5, ColumnFormat::Price, it), QStringLiteral(" 1.234,50"));
    EXPECT_EQ(formatCell(-3.0, ColumnFormat::Price, it), QStringLiteral("- 3,00"));
    EXPECT_EQ(formatCell(QVariant(), ColumnFormat::Price, it), QString());
    EXPECT_EQ(formatCell(8.0, ColumnFormat::Thread, it), QStringLiteral("M8"));
    EXPECT_EQ(formatCell(QStringLiteral("Cu"), ColumnFormat::Plain, it), QStringLiteral("Cu"));
    // Only the price format groups thousands; whole numbers, threads and measures never do.
    for (const QLocale &grouping : {it, QLocale(QLocale::German), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const std::string lang = grouping.name().toStdString();
        // Integer rounds to the nearest whole number: 1579.6 becomes 1580.
        EXPECT_EQ(formatCell(1579.6, ColumnFormat::Integer, grouping), QStringLiteral("1580")) << lang;
        EXPECT_EQ(formatCell(qlonglong(1230), ColumnFormat::Integer, grouping), QStringLiteral("1230")) << lang;
        // The expected text is built from the locale so it carries the locale's own minus sign,
        // with group separators removed.
        EXPECT_EQ(formatCell(-12000.0, ColumnFormat::Integer, grouping), grouping.toString(-12000).remove(grouping.groupSeparator()))
            << lang;
        EXPECT_EQ(formatCell(1024.0, ColumnFormat::Thread, grouping), QStringLiteral("M1024")) << lang;
        EXPECT_EQ(formatCell(qlonglong(2500), ColumnFormat::Plain, grouping), QStringLiteral("2500")) << lang;
        // A plain double is written with up to 15 significant digits and no grouping.
        EXPECT_EQ(formatCell(1250.5, ColumnFormat::Plain, grouping), grouping.toString(1250.5, 'g', 15).remove(grouping.groupSeparator()))
            << lang;
        EXPECT_TRUE(formatCell(1234.5, ColumnFormat::Price, grouping).contains(grouping.groupSeparator())) << lang;
    }
}

// compareCodes orders codes as people read them: digit runs compare by value with leading zeros
// ignored, letters without regard to case, and a run ending earlier sorts first.
TEST(GridRules, CodesSortAsPeopleReadThem)
{
    const struct {
        const char *a;
        const char *b;
        int expected;
    } cases[] = {
        {"PBT-3P1-30", "PBT-3P1-120", -1},
        {"PBT-3P1-120", "PBT-3P1-30", 1},
        {"br-12x5", "BR-12X5", 0},
        {"BR-9X5", "br-10x5", -1},
        {"A-007", "A-7", 0},
        {"A-07", "A-8", -1},
        {"A-2", "A-2B", -1},
        {"A-2B", "A-10", -1},
        {"A-", "A-1", -1},
        {"ÉTAU-2", "étau-10", -1},
        {"X99999999999999999999", "X100000000000000000000", -1},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        // compareCodes may return any negative or positive value, so only the sign is compared.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(compareCodes(a, b)), c.expected) << c.a << " " << c.b;
        // The UTF-8 byte form must give the same order as the QString form for every case,
        // including the accented ones.
        EXPECT_EQ(sign(compareCodes(QByteArrayView(a.toUtf8()), QByteArrayView(b.toUtf8()))), c.expected) << c.a << " " << c.b;
    }
}

// Each family layout decides which columns show; Listino and StatoProdotto are not governed by any
// layout.
TEST(GridRules, FamilyLayouts)
{
    const QSet<QString> busbars = layoutVisibleColumns(ColumnLayout::Busbars);
    const QSet<QString> insulators = layoutVisibleColumns(ColumnLayout::Insulators);
    EXPECT_TRUE(busbars.contains(QStringLiteral("InomDeltaT")));
    EXPECT_FALSE(insulators.contains(QStringLiteral("InomDeltaT")));
    EXPECT_FALSE(insulators.contains(QStringLiteral("Peso")));
    EXPECT_TRUE(insulators.contains(QStringLiteral("Ch")));
    EXPECT_TRUE(layoutVisibleColumns(ColumnLayout::DistributionBlocks).contains(QStringLiteral("NumUsciteFase")));
    EXPECT_FALSE(isLayoutGoverned(QStringLiteral("Listino")));
    EXPECT_FALSE(isLayoutGoverned(QStringLiteral("StatoProdotto")));
    EXPECT_TRUE(isLayoutGoverned(QStringLiteral("Sezione")));
    // Every column named by any family's layout must exist among the product columns.
    for (const FamilyInfo &f : families())
        for (const QString &name : layoutVisibleColumns(f.layout))
            EXPECT_GE(productColumnIndex(name), 0) << qPrintable(name);
}

// The expectations show the page offset: 12 opens page 14, a null or empty value counts as 0 and
// gives 2, and non-numeric or fractional input gives 1.
TEST(DocumentFiles, CatalogPageArithmetic)
{
    EXPECT_EQ(CatalogFiles::catalogPage(12), 14);
    EXPECT_EQ(CatalogFiles::catalogPage(QVariant()), 2);
    EXPECT_EQ(CatalogFiles::catalogPage(QStringLiteral("")), 2);
    EXPECT_EQ(CatalogFiles::catalogPage(QStringLiteral("x")), 1);
    EXPECT_EQ(CatalogFiles::catalogPage(2.5), 1);
}

// viewerLaunch turns the desktop entry of the default viewer into a program and arguments that
// open the file at a page; each known viewer takes the page in its own syntax.
TEST(DocumentFiles, ViewerIsToldThePageInItsOwnSyntax)
{
    const QString f = QStringLiteral("/d/CATALOGO_IT.PDF");
    const struct {
        const char *entry;
        const char *program;
        QStringList args;
    } cases[] = {
        {"org.gnome.Evince.desktop", "evince", {QStringLiteral("-i"), QStringLiteral("14"), f}},
        {"okularApplication_pdf.desktop", "okular", {QStringLiteral("-p"), QStringLiteral("14"), f}},
        {"org.pwmt.zathura.desktop", "zathura", {QStringLiteral("-P"), QStringLiteral("14"), f}},
        {"qpdfview.desktop", "qpdfview", {f + QStringLiteral("#14")}},
        {"mupdf.desktop", "mupdf", {f, QStringLiteral("14")}},
        {"firefox.desktop", "", {}},
    };
    for (const auto &c : cases) {
        const CatalogFiles::Launch l = CatalogFiles::viewerLaunch(QString::fromLatin1(c.entry), f, 14);
        EXPECT_EQ(l.program, QString::fromLatin1(c.program)) << c.entry;
        EXPECT_EQ(l.arguments, c.args) << c.entry;
    }
}

// bannerCandidates lists the language's file before the English one, and firstExisting returns the
// first that exists on disk, or an empty string if none does.
TEST(DocumentFiles, LanguageFilesFallBackToEnglish)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // Creates an empty file; only its existence matters to firstExisting.
    const auto touch = [&](const QString &name) {
        QFile f(folder + name);
        f.open(QIODevice::WriteOnly);
    };
    EXPECT_EQ(CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(folder, QStringLiteral("BARRE"), QStringLiteral("DE"))),
              QString());
    touch(QStringLiteral("BARRE_EN.png"));
    EXPECT_EQ(CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(folder, QStringLiteral("BARRE"), QStringLiteral("DE"))),
              folder + QStringLiteral("BARRE_EN.png"));
    touch(QStringLiteral("BARRE_DE.png"));
    EXPECT_EQ(CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(folder, QStringLiteral("BARRE"), QStringLiteral("DE"))),
              folder + QStringLiteral("BARRE_DE.png"));
    // A null value names no file, so fileOf gives an empty string.
    EXPECT_EQ(CatalogFiles::fileOf(folder, QVariant(), QStringLiteral(".png")), QString());
}

TEST(About, VersionText)
{
    // versionText joins the major, minor and release numbers with dots and appends the build
    // number.
    EXPECT_EQ(versionText(4, 1, 0, 1), QStringLiteral("4.1.0 Build: 1"));
    EXPECT_EQ(programVersionText(), QStringLiteral("4.1.0 Build: 1"));
}

TEST(About, MakersDetailsStayOnOneLineEach)
{
    // The dialog is shown so that its layout assigns the label sizes that the checks below read.
    TdlgAbout about;
    about.show();
    for (QLabel *line : {about.Label1, about.Label4}) {
        EXPECT_FALSE(line->wordWrap()) << qPrintable(line->objectName());
        // The text's width must fit in the label's contents, so no part is cut off.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width())
            << qPrintable(line->objectName()) << " is cut";
        EXPECT_EQ(line->height(), line->sizeHint().height()) << qPrintable(line->objectName());
    }
    about.hide();
}

} // namespace
