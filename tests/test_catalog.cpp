#include "support.h"

#include "catalog/files.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "help/documents.h"
#include "ui/datagridmodel.h"
#include "ui/dlgabout.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class ProductListQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabases(catalogFixtureSql());
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < dm.qryProdotti->recordCount(); ++r)
            out << dm.qryProdotti->value(r, QStringLiteral("Codice")).toString();
        return out;
    }
    ProgramFolderFixture folder;
    TModuloDati dm;
};

TEST_F(ProductListQuery, FamilyListJoinsGroupsAndPrices)
{
    ProductList::open(dm, ProductList::forFamily(QStringLiteral("IT"), QStringLiteral("BARRE")));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("BR-12X5"), QStringLiteral("BR-20X5")})) << "a product of a missing group is left out";
    Query &q = *dm.qryProdotti;
    EXPECT_EQ(q.fieldText(QStringLiteral("Descrizione")), QStringLiteral("Barra 12x5"));
    EXPECT_EQ(q.fieldText(QStringLiteral("DesGruppo")), QStringLiteral("BRF IT"));
    EXPECT_EQ(q.fieldText(QStringLiteral("DesFamiglia")), QStringLiteral("Barre"));
    EXPECT_EQ(q.fieldText(QStringLiteral("PackageExtended")), QStringLiteral(" 10pz"));
    EXPECT_EQ(q.fieldText(QStringLiteral("GroupPicture")), QStringLiteral("G_BARRE_BRF"));
    EXPECT_EQ(q.fieldValue(QStringLiteral("ListinoZA")).toDouble(), 1234.5);
    EXPECT_TRUE(q.hasField(QStringLiteral("ch")) && q.hasField(QStringLiteral("ListinoZE")));
    q.next();
    EXPECT_EQ(q.fieldText(QStringLiteral("PackageExtended")), QStringLiteral("m"));

    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("MORSETTIERE")));
    ASSERT_EQ(codes(), QStringList{QStringLiteral("MOR-12")}) << "a product without a price row is listed";
    EXPECT_TRUE(q.fieldValue(QStringLiteral("ListinoA")).isNull());

    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QString()));
    EXPECT_TRUE(q.isEmpty()) << "the home state's empty family";
}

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
        found.sort();
        EXPECT_EQ(found, c.expected) << c.text;
    }
}

TEST_F(ProductListQuery, GroupDescriptionsBothWays)
{
    EXPECT_EQ(ProductList::groupDescription(dm, QStringLiteral("DE"), QStringLiteral("BARRE"), QStringLiteral("PR1")),
              QStringLiteral("PR1 DE"));
    EXPECT_EQ(ProductList::groupDescription(dm, QStringLiteral("DE"), QStringLiteral("BARRE"), QStringLiteral("XXX")), QString())
        << "a missing group reads empty instead of failing";
    EXPECT_EQ(ProductList::groupCodeOf(dm, QStringLiteral("FR"), QStringLiteral("ISOLATORI"), QStringLiteral("clb fr")),
              QStringLiteral("CLB"));
    EXPECT_EQ(ProductList::groupCodeOf(dm, QStringLiteral("FR"), QStringLiteral("ISOLATORI"), QStringLiteral("BRF FR")), QString());
}

TEST_F(ProductListQuery, GroupedModelIsConsistent)
{
    ProductList::open(dm, ProductList::byCode(QStringLiteral("EN"), QStringLiteral("-")));
    DataGridModel model(productColumns());
    model.setGroupField(QStringLiteral("DesGruppo"));
    model.setDataSet(dm.qryProdotti);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 4); // BRF, BRP, ISO, MDN
    const QModelIndex group = model.index(0, 0);
    EXPECT_TRUE(model.isGroupRow(group));
    EXPECT_EQ(model.data(group).toString(), QStringLiteral("BRF EN"));
    const QModelIndex product = model.index(0, model.column(QStringLiteral("Codice")), group);
    EXPECT_EQ(model.data(product).toString(), QStringLiteral("BR-12X5"));
    EXPECT_EQ(model.recordAt(product), 0);
    EXPECT_EQ(model.indexOfRecord(0, product.column()), product);
    EXPECT_FALSE(model.data(product.siblingAtColumn(model.column(QStringLiteral("StatoProdotto"))), Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull());
    EXPECT_TRUE(model.data(product.siblingAtColumn(model.column(QStringLiteral("InomDeltaT")))).isNull())
        << "a column the list lacks shows empty cells";
    ProductList::open(dm, ProductList::forFamily(QStringLiteral("EN"), QString()));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(GridRules, GroupCellShowsWhatFollowsTheFirstColon)
{
    EXPECT_EQ(groupCellText(QStringLiteral("DesGruppo: Busbars 5 mm")), QStringLiteral("Busbars 5 mm"));
    EXPECT_EQ(groupCellText(QStringLiteral("Group: Ratio 1:2")), QStringLiteral("Ratio 1:2"));
    EXPECT_EQ(groupCellText(QStringLiteral("No colon here")), QStringLiteral("No colon here"));
}

TEST(GridRules, DisplayFormats)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    EXPECT_EQ(formatCell(1234.5, ColumnFormat::Price, it), QStringLiteral(" 1.234,50"));
    EXPECT_EQ(formatCell(-3.0, ColumnFormat::Price, it), QStringLiteral("- 3,00"));
    EXPECT_EQ(formatCell(QVariant(), ColumnFormat::Price, it), QString());
    EXPECT_EQ(formatCell(1579.6, ColumnFormat::Integer, it), QStringLiteral("1580")) << "\"0;-0\" has no grouping";
    EXPECT_EQ(formatCell(8.0, ColumnFormat::Thread, it), QStringLiteral("M8"));
    EXPECT_EQ(formatCell(QStringLiteral("Cu"), ColumnFormat::Plain, it), QStringLiteral("Cu"));
}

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
    for (const FamilyInfo &f : families())
        for (const QString &name : layoutVisibleColumns(f.layout))
            EXPECT_GE(productColumnIndex(name), 0) << qPrintable(name);
}

TEST(DocumentFiles, CatalogPageArithmetic)
{
    EXPECT_EQ(CatalogFiles::catalogPage(12), 14);
    EXPECT_EQ(CatalogFiles::catalogPage(QVariant()), 2);
    EXPECT_EQ(CatalogFiles::catalogPage(QStringLiteral("")), 2);
    EXPECT_EQ(CatalogFiles::catalogPage(QStringLiteral("x")), 1);
    EXPECT_EQ(CatalogFiles::catalogPage(2.5), 1);
}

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

TEST(DocumentFiles, LanguageFilesFallBackToEnglish)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const auto touch = [&](const QString &name) {
        QFile f(folder + name);
        f.open(QIODevice::WriteOnly);
    };
    EXPECT_EQ(CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(folder, QStringLiteral("BARRE"), QStringLiteral("DE"))), QString());
    touch(QStringLiteral("BARRE_EN.png"));
    EXPECT_EQ(CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(folder, QStringLiteral("BARRE"), QStringLiteral("DE"))),
              folder + QStringLiteral("BARRE_EN.png"));
    touch(QStringLiteral("BARRE_DE.png"));
    EXPECT_EQ(CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(folder, QStringLiteral("BARRE"), QStringLiteral("DE"))),
              folder + QStringLiteral("BARRE_DE.png"));
    EXPECT_EQ(CatalogFiles::fileOf(folder, QVariant(), QStringLiteral(".png")), QString());
}

TEST(About, VersionText)
{
    EXPECT_EQ(versionText(4, 1, 0, 1), QStringLiteral("4.1.0 Build: 1"));
    EXPECT_EQ(programVersionText(), QStringLiteral("4.1.0 Build: 1"));
}

TEST(About, MakersDetailsStayOnOneLineEach)
{
    TdlgAbout about;
    about.show();
    for (QLabel *line : {about.Label1, about.Label4}) {
        EXPECT_FALSE(line->wordWrap()) << qPrintable(line->objectName());
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width())
            << qPrintable(line->objectName()) << " is cut";
        EXPECT_EQ(line->height(), line->sizeHint().height()) << qPrintable(line->objectName());
    }
    about.hide();
}

} // namespace
