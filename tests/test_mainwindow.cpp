/*
 * Drives the main window over a small fixture catalog: family commands and buttons, code search,
 * the home view, language switching, prices and the copper variant, the picture strip and zoom,
 * and the documents and guides it opens. The MainWindow fixture writes the databases, an Italian
 * settings file and a few pictures, builds a Program over that folder and calls startUp before
 * every test, then clears the messages so each test counts only its own. Controls are reached by
 * object name through named, and slots are run by name through invoke. The Pictures tests at the
 * end check PictureLabel's file reading, read-ahead and the program icons on their own.
 */
#include "uisupport.h"

#include "app/inifile.h"
#include "basket/basketcolumns.h"
#include "catalog/gridcolumns.h"
#include "data/modulodati.h"
#include "i18n/mainformtexts.h"
#include "ui/calc/dlgcalc.h"
#include "ui/catalog/dlgzoom.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/gridview.h"
#include "ui/common/picturelabel.h"
#include "ui/common/programicon.h"
#include "ui/mainwindow/familybuttons.h"
#include "ui/mainwindow/formmain.h"
#include "ui/mainwindow/ribbon.h"
#include "ui/mainwindow/searchbox.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings file sets IT, so every test starts in Italian and a switch to DE is a real
        // change.
        folder.createDatabases(catalogFixtureSql(), sampleTranslationsSql());
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=IT\n");
        // Only the English home banner is written, which is what makes the home view fall back to
        // it under IT.
        writePicture(QStringLiteral("Data/Pictures/eCATALOGO_EN.png"));
        writePicture(QStringLiteral("Data/Pictures/P_BRF.png"));
        writePicture(QStringLiteral("Data/Pictures/G_BARRE_BRF.png"));
        writePicture(QStringLiteral("Data/Drawings/D_BRF.png"));
        p = std::make_unique<Program>(folder.path());
        ASSERT_TRUE(p->main->startUp());
        // startUp may itself show notices; clearing them lets each test count its messages from
        // zero.
        messages.shown.clear();
    }
    void writePicture(const QString &relative)
    {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        // The empty writeFile comes first so the folders under Data exist when QImage::save, which
        // makes no folders, writes the picture.
        folder.writeFile(relative, {});
        img.save(folder.path() + relative);
    }
    TFormMain &w() { return *p->main; }
    bool columnVisible(const QString &name)
    {
        // The column is found by field name in the products model, then checked against the grid's
        // hidden flag.
        return !named<GridView>(w(), "GridProducts")->isColumnHidden(w().productsModel()->column(name));
    }
    // Products are grouped: top-level rows are groups and products are their children, so (0, 0)
    // is the first product of the first group.
    QModelIndex productRow(int group, int row) { return w().productsModel()->index(row, 0, w().productsModel()->index(group, 0)); }
    ProgramFolderFixture folder;
    RecordingMessages messages;
    RecordingDocuments documents;
    std::unique_ptr<Program> p;
};

// Every row of the window's text table reaches something: a renamed control must not silently
// lose its caption.
TEST_F(MainWindow, EveryTextOfTheTableReachesAControl)
{
    // The language, about and zoom dialogs are called once so their controls exist before names
    // are searched.
    p->language(), p->about(), p->zoom(); // made on first use
    // Families with a filter page build it only when first opened, so each such family is
    // triggered once.
    for (const FamilyInfo &family : families())
        if (family.filterPage > 0) // its page is made when the family is first opened
            named<QAction>(w(), family.action.toUtf8().constData())->trigger();
    QStringList lost;
    for (const TextRow &row : mainFormTextRows()) {
        // Only lookup rows are checked, and report texts are skipped because they have no control
        // to find.
        if (row.step != TextStep::Lookup || row.form == TextForms::Report)
            continue;
        for (const TextTarget &t : row.targets) {
            // A grid column target is a name with the product or basket prefix, and the rest after
            // the prefix must be a column of that model; any other target must be a child of the
            // window or of the calculator.
            const bool column =
                (t.object.startsWith(ProductColumnPrefix) && w().productsModel()->column(t.object.mid(ProductColumnPrefix.size())) >= 0)
                || (t.object.startsWith(BasketColumnPrefix) && w().basketModel()->column(t.object.mid(BasketColumnPrefix.size())) >= 0);
            if (!column && !w().findChild<QObject *>(t.object) && !p->calc()->findChild<QObject *>(t.object))
                lost << row.key + QStringLiteral(" -> ") + t.object;
        }
    }
    EXPECT_EQ(lost, QStringList{});
}

// The basket grid's model keeps the item model contract through edits, deletes and resets.
TEST_F(MainWindow, BasketModelKeepsTheModelContract)
{
    // The message handler is a plain function pointer and cannot capture, so the list is static
    // and cleared at the start of the test.
    static QStringList failures;
    failures.clear();
    // In Warning mode the model tester logs failed checks as warnings; the handler keeps those
    // containing FAIL so the test can compare them at the end.
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.contains(QLatin1String("FAIL")))
            failures << m;
    });
    // The previous handler is put back even when an assertion leaves the test early.
    const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
    QAbstractItemModelTester tester(w().basketModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    for (const char *code : {"BR-12X5", "BR-20X5", "ISO-M8-12"})
        invoke(w(), "AddCodeToBasket", QString::fromLatin1(code));
    const QModelIndex qty = w().basketModel()->index(0, w().basketModel()->column(QStringLiteral("Qta")));
    EXPECT_TRUE(w().basketModel()->setData(qty, 4, Qt::EditRole));
    // The switch rewrites basket rows while the model is in use, so the tester watches how the
    // model reports that rewrite.
    named<QAction>(w(), "btnLinguaDE")->trigger(); // descriptions rewritten under the model
    // Delete on the basket grid takes the model through a removal as well.
    QTest::keyClick(named<GridView>(w(), "GridBasket"), Qt::Key_Delete);
    EXPECT_EQ(failures, QStringList{});
}

TEST_F(MainWindow, FamilyCommandShowsItsListLayoutAndPage)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    EXPECT_EQ(w().state().family(), QStringLiteral("BARRE"));
    // Index 1 shows the BARRE sizing page; index 0 is the start page that families without sizing
    // show.
    EXPECT_EQ(named<QStackedWidget>(w(), "PageControlProductsFilters")->currentIndex(), 1);
    EXPECT_TRUE(named<QLabel>(w(), "PanelProdottiSelezioneTitolo")->isVisibleTo(&w()));
    // Only groups are counted at the top level, here two.
    EXPECT_EQ(w().productsModel()->rowCount(), 2);
    EXPECT_TRUE(w().productsModel()->isGroupRow(named<GridView>(w(), "GridProducts")->currentIndex()))
        << "the first row, a group row, has the focus";
    EXPECT_FALSE(named<GridView>(w(), "GridProducts")->isExpanded(w().productsModel()->index(0, 0)))
        << "a plain family list stays collapsed";
    EXPECT_TRUE(columnVisible(QStringLiteral("InomDeltaT")));
    EXPECT_TRUE(columnVisible(QStringLiteral("Peso")));

    named<QAction>(w(), "ActionAddIsolatori")->trigger();
    // Each family has its own column set: switching to ISOLATORI hides the busbar columns and
    // shows M0, whose header reads just M.
    EXPECT_FALSE(columnVisible(QStringLiteral("InomDeltaT")));
    EXPECT_FALSE(columnVisible(QStringLiteral("Peso")));
    EXPECT_TRUE(columnVisible(QStringLiteral("M0")));
    EXPECT_EQ(w().productsModel()->headerData(w().productsModel()->column(QStringLiteral("M0")), Qt::Horizontal).toString(),
              QStringLiteral("M"));

    named<QAction>(w(), "ActionAddMorsettiere")->trigger();
    EXPECT_EQ(named<QStackedWidget>(w(), "PageControlProductsFilters")->currentIndex(), 0) << "families without sizing show the start page";
    EXPECT_FALSE(named<QLabel>(w(), "PanelProdottiSelezioneTitolo")->isVisibleTo(&w()));
    EXPECT_FALSE(columnVisible(QStringLiteral("M0")));
}

TEST_F(MainWindow, FamilyButtonsAreExclusiveAndCanBeReleased)
{
    FamilyButtonGroup &group = *named<FamilyButtonGroup>(w(), "FamilyButtons");
    // Clicking a family's large button chooses the family as its action does, and the group
    // records it as the member that is down.
    named<QToolButton>(w(), "dxBarLargeButtonBarre")->click();
    EXPECT_EQ(group.downMember(), named<QToolButton>(w(), "dxBarLargeButtonBarre"));
    EXPECT_EQ(w().state().family(), QStringLiteral("BARRE"));
    named<QToolButton>(w(), "dxBarLargeButtonIsolatori")->click();
    EXPECT_EQ(group.downMember(), named<QToolButton>(w(), "dxBarLargeButtonIsolatori"));
    // A second click on the member that is down releases it, leaving no member down.
    named<QToolButton>(w(), "dxBarLargeButtonIsolatori")->click();
    EXPECT_EQ(group.downMember(), nullptr);
    named<QAction>(w(), "dxBarButtonGuide")->trigger();
    // An action can be a member too, so downMember is compared with the QAction, not a button.
    EXPECT_EQ(group.downMember(), named<QAction>(w(), "dxBarButtonGuide"));
    EXPECT_EQ(w().state().family(), QStringLiteral("GUIDE"));
    invoke(w(), "ResetHomeView");
    EXPECT_EQ(group.downMember(), nullptr);
}

TEST_F(MainWindow, HomeState)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<QTabWidget>(w(), "PageControlProductsBasket")->setCurrentWidget(named<QWidget>(w(), "cxTabSheetBasket"));
    invoke(w(), "ResetHomeView");
    EXPECT_EQ(w().state().family(), QString());
    EXPECT_EQ(named<QStackedWidget>(w(), "PageControlProductsFilters")->currentIndex(), 0);
    EXPECT_EQ(named<QTabWidget>(w(), "PageControlProductsBasket")->currentWidget(), named<QWidget>(w(), "cxTabSheetArticoli"));
    EXPECT_EQ(w().productsModel()->rowCount(), 0);
    EXPECT_TRUE(named<QWidget>(w(), "PanelGroup")->isVisibleTo(&w()));
    EXPECT_FALSE(named<QWidget>(w(), "PanelPicture")->isVisibleTo(&w()));
    // No Italian banner was written in SetUp, so the home picture falls back to the English one.
    EXPECT_TRUE(named<PictureLabel>(w(), "ImageGroup")->fileName().endsWith(QLatin1String("eCATALOGO_EN.png")))
        << "Italian banner missing: English";
    EXPECT_FALSE(columnVisible(QStringLiteral("InomDeltaT")));
    // The empty-basket button on the navigator is enabled only when the basket has rows;
    // ResetHomeView reevaluates it after the refresh below.
    EXPECT_FALSE(named<QToolButton>(w(), "GridBasketNavigatorEmpty")->isEnabled()) << "empty basket";

    // The row is inserted straight into the estimate database, so the table must be refreshed
    // before the window can see it.
    Query add(QStringLiteral("add"), &p->dm->ZEstimate);
    add.setSql({QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice, Qta) VALUES (1, 'BR-12X5', 1)")});
    add.execute();
    p->dm->tblDettaglio->refresh();
    invoke(w(), "ResetHomeView");
    EXPECT_TRUE(named<QToolButton>(w(), "GridBasketNavigatorEmpty")->isEnabled());
}

TEST_F(MainWindow, CodeSearch)
{
    // The code 12 matches products in three groups; every group opens expanded, the first group
    // row is current and no family is chosen.
    named<SearchBox>(w(), "beRicercaArticolo")->setText(QStringLiteral("12"));
    invoke(w(), "beRicercaArticoloChange");
    ASSERT_EQ(w().productsModel()->rowCount(), 3) << "BRF, ISO and MDN groups";
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(named<GridView>(w(), "GridProducts")->isExpanded(w().productsModel()->index(g, 0)));
    EXPECT_EQ(named<GridView>(w(), "GridProducts")->currentIndex(), w().productsModel()->index(0, 0));
    EXPECT_EQ(w().state().family(), QString());
    EXPECT_TRUE(messages.shown.empty());

    // A code with no match and one ending in a double quote both give the same notice and leave
    // the list empty.
    for (const char *text : {"NOTHING", "12\""}) {
        named<SearchBox>(w(), "beRicercaArticolo")->setText(QString::fromUtf8(text));
        invoke(w(), "beRicercaArticoloChange");
        ASSERT_EQ(messages.shown.size(), 1u) << text;
        EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("MessaggioRicercaCodice IT"));
        EXPECT_EQ(w().productsModel()->rowCount(), 0);
        messages.shown.clear();
    }

    named<QTabWidget>(w(), "PageControlProductsBasket")->setCurrentWidget(named<QWidget>(w(), "cxTabSheetBasket"));
    // Enter in the search box brings the products tab back from the basket tab.
    invoke(w(), "beRicercaArticoloEnter");
    EXPECT_EQ(named<QTabWidget>(w(), "PageControlProductsBasket")->currentWidget(), named<QWidget>(w(), "cxTabSheetArticoli"));
}

TEST_F(MainWindow, EnteringASizingInputBringsTheProductsPageBack)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    // The window is made active so the focus change really reaches the combo box and its focus
    // handling runs.
    QApplication::setActiveWindow(&w());
    named<QTabWidget>(w(), "PageControlProductsBasket")->setCurrentWidget(named<QWidget>(w(), "cxTabSheetBasket"));
    named<QComboBox>(w(), "cbBarre_TipoBarra")->setFocus();
    EXPECT_EQ(named<QTabWidget>(w(), "PageControlProductsBasket")->currentWidget(), named<QWidget>(w(), "cxTabSheetArticoli"));
}

TEST_F(MainWindow, LanguageSwitchStoresTheCodeAndRewritesTexts)
{
    EXPECT_EQ(named<QAction>(w(), "ActionAddBarre")->text(), QStringLiteral("ActionAddBarre IT"));
    // On the large button the caption's space becomes a line break, so "ActionAddBarre IT" reads
    // on two lines.
    EXPECT_EQ(named<QToolButton>(w(), "dxBarLargeButtonBarre")->text(), QStringLiteral("ActionAddBarre\nIT")) << "long captions wrap";
    named<QAction>(w(), "ActionAddBarre")->trigger();
    // Choosing the language already in force changes nothing, so the family stays chosen.
    named<QAction>(w(), "btnLinguaIT")->trigger(); // the current language: nothing happens
    EXPECT_EQ(w().state().family(), QStringLiteral("BARRE"));

    // Search text is set before the switch so the test can see the switch clear it.
    named<SearchBox>(w(), "beRicercaArticolo")->setText(QStringLiteral("BR-"));
    named<QAction>(w(), "btnLinguaDE")->trigger();
    EXPECT_EQ(IniFile::read(folder.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QStringLiteral("DE"));
    EXPECT_EQ(w().state().family(), QString()) << "the view went home";
    EXPECT_TRUE(named<SearchBox>(w(), "beRicercaArticolo")->text().isEmpty()) << "no search text over the home view";
    EXPECT_EQ(named<QAction>(w(), "ActionAddBarre")->text(), QStringLiteral("ActionAddBarre DE"));
    EXPECT_EQ(w().productsModel()->caption(w().productsModel()->column(QStringLiteral("Codice"))),
              QStringLiteral("GridProductsDBTableView1Codice DE"));
    // The bar type combo is refilled with six items in German, from BRF DE to BAP DE.
    ASSERT_EQ(named<QComboBox>(w(), "cbBarre_TipoBarra")->count(), 6);
    EXPECT_EQ(named<QComboBox>(w(), "cbBarre_TipoBarra")->itemText(0), QStringLiteral("BRF DE"));
    EXPECT_EQ(named<QComboBox>(w(), "cbBarre_TipoBarra")->itemText(5), QStringLiteral("BAP DE"));
    // Pages opened for the first time after the switch are made in the language in force.
    named<QAction>(w(), "ActionAddIsolatori")->trigger();
    // Both pages are opened for the first time here, after the switch; the bar-holder items keep T
    // and F as data whatever their text.
    named<QAction>(w(), "ActionAddPortabarre")->trigger();
    ASSERT_EQ(named<QComboBox>(w(), "cbIsolatori_Serie")->count(), 4);
    EXPECT_EQ(named<QComboBox>(w(), "cbIsolatori_Serie")->itemText(3), QStringLiteral("CLR DE"));
    ASSERT_EQ(named<QComboBox>(w(), "cbPortabarre_DisposizioneBarre")->count(), 2);
    EXPECT_EQ(named<QComboBox>(w(), "cbPortabarre_DisposizioneBarre")->itemData(0).toString(), QStringLiteral("T"));
    EXPECT_EQ(named<QComboBox>(w(), "cbPortabarre_DisposizioneBarre")->itemData(1).toString(), QStringLiteral("F"));
    // Refilling the bar type combo leaves no item selected.
    EXPECT_EQ(named<QComboBox>(w(), "cbBarre_TipoBarra")->currentIndex(), -1);
    // Made only now, after the switch: it takes the texts of the language in force.
    EXPECT_EQ(p->calc()->PageControl->tabText(0), QStringLiteral("[btnCalcoloIccTrasformatore]")) << "calculator page titles";
    // The grand-total report text combines translated pieces with the price list name and the
    // copper variant in force, so it must be rebuilt when the language changes.
    EXPECT_EQ(w().reportTexts().text(QStringLiteral("mGranTotale")),
              QStringLiteral("mGranTotale DE (GridProductsDBTableView1Listino DE LP 2026 VarianteRame DE ZA)"));
}

TEST_F(MainWindow, LanguageSwitchRewritesBasketDescriptions)
{
    Query add(QStringLiteral("add"), &p->dm->ZEstimate);
    // The first code is written in lower case while the catalog holds BR-12X5, so the rewrite
    // matches codes without regard to case; GONE-1 has no catalog row.
    add.setSql({QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice, Descrizione, DesGruppo) VALUES"
                               " (1, 'br-12x5', 'Barra 12x5', 'BRF IT'), (2, 'GONE-1', 'Vecchio', 'X')")});
    add.execute();
    p->dm->tblDettaglio->refresh();
    named<QAction>(w(), "btnLinguaDE")->trigger();
    Table &lines = *p->dm->tblDettaglio;
    lines.first();
    EXPECT_EQ(lines.fieldText(QStringLiteral("Descrizione")), QStringLiteral("Schiene 12x5"));
    // Only Descrizione is rewritten; DesGruppo keeps the text it had.
    EXPECT_EQ(lines.fieldText(QStringLiteral("DesGruppo")), QStringLiteral("BRF IT")) << "only the description follows";
    lines.next();
    // A code no longer found gets an empty description rather than keeping the old one.
    EXPECT_EQ(lines.fieldText(QStringLiteral("Descrizione")), QString()) << "a code no longer in the catalog";
}

TEST_F(MainWindow, PricesFollowTheMarketAndTheCopperVariant)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    EXPECT_TRUE(columnVisible(QStringLiteral("Listino")));
    EXPECT_TRUE(named<QComboBox>(w(), "dxBarComboVarianteRame")->isVisibleTo(&w()));
    EXPECT_TRUE(named<QAction>(w(), "ActionPrint1")->isVisible());
    const QModelIndex price = productRow(0, 0).siblingAtColumn(w().productsModel()->column(QStringLiteral("Listino")));
    // formatCell builds the expected text, so the check follows the same number format as the
    // grid.
    EXPECT_EQ(w().productsModel()->data(price).toString(), formatCell(1234.5, ColumnFormat::Price)) << "variant ZA";

    // The price list stays and only the second setting changes to Rtx8; after ResetHomeView both
    // Listino columns, the variant combo and ActionPrint1 are hidden.
    w().state().setPriceSettings(w().state().priceList(), QStringLiteral("Rtx8"));
    invoke(w(), "ResetHomeView");
    EXPECT_FALSE(columnVisible(QStringLiteral("Listino")));
    EXPECT_TRUE(named<GridView>(w(), "GridBasket")->isColumnHidden(w().basketModel()->column(QStringLiteral("Listino"))));
    EXPECT_FALSE(named<QComboBox>(w(), "dxBarComboVarianteRame")->isVisibleTo(&w()));
    EXPECT_FALSE(named<QAction>(w(), "ActionPrint1")->isVisible());
}

TEST_F(MainWindow, PictureStripFollowsTheFocusAndNeverKeepsAStalePicture)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    EXPECT_FALSE(named<PictureLabel>(w(), "ImageGroup")->hasPicture())
        << "no busbar banner: the group picture of the first row does not stay";
    named<GridView>(w(), "GridProducts")->expandAll();
    // BR-12X5 names a picture and a drawing that SetUp wrote, so both strip images load, and a
    // product row swaps the group panel for the picture panel.
    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(0, 0)); // BR-12X5: picture and drawing
    EXPECT_TRUE(named<QWidget>(w(), "PanelPicture")->isVisibleTo(&w()));
    EXPECT_FALSE(named<QWidget>(w(), "PanelGroup")->isVisibleTo(&w()));
    EXPECT_TRUE(named<PictureLabel>(w(), "ImagePicture")->hasPicture());
    EXPECT_TRUE(named<PictureLabel>(w(), "ImageDrawing")->hasPicture());
    // BR-20X5 names no pictures, so both images must clear rather than keep the previous
    // product's.
    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(1, 0)); // BR-20X5: no picture names
    EXPECT_FALSE(named<PictureLabel>(w(), "ImagePicture")->hasPicture());
    EXPECT_FALSE(named<PictureLabel>(w(), "ImageDrawing")->hasPicture());
    named<GridView>(w(), "GridProducts")->setCurrentIndex(w().productsModel()->index(0, 0));
    EXPECT_TRUE(named<QWidget>(w(), "PanelGroup")->isVisibleTo(&w()));
    EXPECT_TRUE(named<PictureLabel>(w(), "ImageGroup")->fileName().endsWith(QLatin1String("G_BARRE_BRF.png")));
    // The second group names a banner file that was never written, so the group image clears.
    named<GridView>(w(), "GridProducts")->setCurrentIndex(w().productsModel()->index(1, 0)); // its picture file is missing
    EXPECT_FALSE(named<PictureLabel>(w(), "ImageGroup")->hasPicture());
}

TEST_F(MainWindow, ZoomShowsTheFileOrNothing)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<GridView>(w(), "GridProducts")->expandAll();
    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(0, 0));
    bool shown = false;
    // The responder reads the zoom dialog while it is up and accepts it, which ends the modal wait
    // so invoke returns.
    const auto responder = whenModalShown([&] {
        shown = p->zoom()->ImagePicture->hasPicture();
        p->zoom()->accept();
    });
    invoke(w(), "ImageDrawingClick");
    EXPECT_TRUE(shown);
    // Source records which strip image opened the zoom; the drawing gives 1.
    EXPECT_EQ(p->zoom()->Source, 1);

    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(1, 0));
    // shown starts true so a responder that never ran would fail the check below.
    shown = true;
    const auto responder2 = whenModalShown([&] {
        shown = p->zoom()->ImagePicture->hasPicture();
        p->zoom()->accept();
    });
    invoke(w(), "ImagePictureClick");
    EXPECT_FALSE(shown) << "no drawing: an empty window";
}

TEST_F(MainWindow, ZoomShowsAPictureAtMostAtItsOwnSize)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<GridView>(w(), "GridProducts")->expandAll();
    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(0, 0));
    // The expected sizes fit each file into 600 by 600 keeping its aspect ratio and never enlarge
    // it: 40x20 stays, 1200x300 halves to 600x150, 300x900 scales by two thirds to 200x600.
    const struct {
        QSize file, shown;
    } cases[] = {{{40, 20}, {40, 20}}, {{1200, 300}, {600, 150}}, {{300, 900}, {200, 600}}};
    for (const auto &c : cases) {
        QImage img(c.file, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        // Each case overwrites the same drawing file, so the zoom must read it anew each time
        // rather than reuse the earlier picture.
        img.save(folder.path() + QStringLiteral("Data/Drawings/D_BRF.png"));
        QSize shown;
        Qt::Alignment alignment;
        const auto responder = whenModalShown([&] {
            shown = p->zoom()->ImagePicture->pixmap().size();
            alignment = p->zoom()->ImagePicture->alignment();
            p->zoom()->accept();
        });
        invoke(w(), "ImageDrawingClick");
        EXPECT_EQ(shown, c.shown) << c.file.width() << "x" << c.file.height();
        EXPECT_EQ(alignment, Qt::AlignCenter);
    }
}

TEST_F(MainWindow, StoredCopperVariantInOtherCaseIsTheOneShownAndPriced)
{
    Query update(QStringLiteral("update"), &p->dm->Zentrova);
    // The stored variant is written in lower case, and the program is then rebuilt so startUp
    // reads it fresh.
    update.setSql({QStringLiteral("UPDATE Ambiente SET Valore = 'za' WHERE ID = 2")});
    update.execute();
    // The old Program is destroyed before the new one is made, so only one is alive over the
    // folder at a time.
    p.reset();
    p = std::make_unique<Program>(folder.path());
    ASSERT_TRUE(w().startUp());
    // The combo shows the catalog's spelling ZA and the price is the ZA price, so the stored value
    // is matched without regard to case.
    EXPECT_EQ(named<QComboBox>(w(), "dxBarComboVarianteRame")->currentText(), QStringLiteral("ZA"));
    named<QAction>(w(), "ActionAddBarre")->trigger();
    const QModelIndex price = productRow(0, 0).siblingAtColumn(w().productsModel()->column(QStringLiteral("Listino")));
    EXPECT_EQ(w().productsModel()->data(price).toString(), formatCell(1234.5, ColumnFormat::Price));
}

TEST_F(MainWindow, LeavingTheSearchBoxAfterAnEditSearchesOnce)
{
    QApplication::setActiveWindow(&w());
    messages.shown.clear(); // the first activation's notice
    SearchBox *box = named<SearchBox>(w(), "beRicercaArticolo");
    // Focus is given by mouse before clearing, as when a user clicks into the box.
    const auto typeIn = [&](const char *text) {
        box->setFocus(Qt::MouseFocusReason);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    };
    const auto leave = [&](Qt::FocusReason reason) {
        named<GridView>(w(), "GridProducts")->setFocus(reason);
        // Events are processed so any queued handling of the focus change has run before the
        // counts are read.
        QCoreApplication::processEvents();
    };

    typeIn("NOTHING");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(messages.shown.size(), 1u) << "Enter searches";
    // Enter has already searched; leaving by Tab without a new edit must not search again.
    leave(Qt::TabFocusReason);
    EXPECT_EQ(messages.shown.size(), 1u) << "Enter then Tab: one search";
    box->setFocus(Qt::MouseFocusReason);
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(messages.shown.size(), 1u) << "passing through without an edit";

    // Typing then leaving by Tab searches: 12 gives the three groups seen in CodeSearch.
    typeIn("12");
    leave(Qt::TabFocusReason);
    EXPECT_EQ(w().productsModel()->rowCount(), 3) << "Tab commits the typed code";
    typeIn("NOTHING");
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(messages.shown.size(), 2u) << "so does a click elsewhere";

    typeIn("ISO"); // then a family button, which leaves the focus in the box
    // The click chooses a family while text typed earlier is still pending, and that pending
    // search must not replace the family.
    named<QToolButton>(w(), "dxBarLargeButtonBarre")->click();
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(w().state().family(), QStringLiteral("BARRE")) << "the family chosen after typing wins";
}

TEST_F(MainWindow, LanguageMenuMarksTheLanguageInForce)
{
    // The menu is popped up before reading, so marks set when it opens are counted, and hidden
    // again afterwards.
    const auto marked = [&] {
        named<QMenu>(w(), "BarSubItemLingue")->popup(QPoint());
        QStringList codes;
        for (QAction *a : named<QMenu>(w(), "BarSubItemLingue")->actions())
            if (a->isChecked())
                codes << a->objectName().right(2);
        named<QMenu>(w(), "BarSubItemLingue")->hide();
        return codes;
    };
    EXPECT_EQ(marked(), QStringList{QStringLiteral("IT")});
    named<QAction>(w(), "btnLinguaDE")->trigger();
    EXPECT_EQ(marked(), QStringList{QStringLiteral("DE")});
    named<QAction>(w(), "btnLinguaDE")->trigger(); // the current language again
    EXPECT_EQ(marked(), QStringList{QStringLiteral("DE")});
    // Switching through the SwitchLanguage slot must mark the menu just as the actions do.
    invoke(w(), "SwitchLanguage", QStringLiteral("FR"));
    EXPECT_EQ(marked(), QStringList{QStringLiteral("FR")});
}

TEST_F(MainWindow, RibbonTabsAndToolsReadInTheLanguageOrInBuiltInEnglish)
{
    // German rows are added only for the Home tab and the language tool, so the Help tab and the
    // other tools show built-in English.
    Query add(QStringLiteral("add"), &p->dm->Translations);
    add.setSql({QStringLiteral("INSERT INTO Translations VALUES ('Quadrelo', 'TabHome', 'DE', 'Start'),"
                               " ('Quadrelo', 'BarSubItemLingue', 'DE', 'Sprache')")});
    add.execute();
    p->dm->tblTranslations->refresh();
    named<QAction>(w(), "btnLinguaDE")->trigger();
    EXPECT_EQ(named<Ribbon>(w(), "Ribbon")->tabBar()->tabText(0), QStringLiteral("Start"));
    EXPECT_EQ(named<Ribbon>(w(), "Ribbon")->tabBar()->tabText(1), QStringLiteral("Help")) << "no German row: built-in English";

    QList<QToolButton *> tools;
    for (const char *name : {"BarSubItemCalcoloButton", "dxBarLargeButtonPrintScreenButton", "BarSubItemLingueButton"})
        tools << w().findChild<QToolButton *>(QString::fromLatin1(name));
    ASSERT_EQ(tools.count(nullptr), 0);
    EXPECT_EQ(tools[0]->text(), QStringLiteral("Calculations"));
    EXPECT_EQ(tools[1]->text(), QStringLiteral("Print screen"));
    EXPECT_EQ(tools[2]->text(), QStringLiteral("Sprache"));
    EXPECT_EQ(tools[2]->toolTip(), QStringLiteral("[BarSubItemLingueHint]")) << "the hint stays the maker's";
    // The window is shown so the ribbon is laid out; the tools must share style, top and height
    // whether their caption is English or German.
    w().show();
    for (QToolButton *b : tools) {
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << qPrintable(b->objectName());
        EXPECT_EQ(b->geometry().top(), tools[0]->geometry().top()) << qPrintable(b->objectName());
        EXPECT_EQ(b->height(), tools[0]->height()) << qPrintable(b->objectName());
    }
    w().hide();
}

TEST_F(MainWindow, CatalogAndInstructionsOpenOrTellWhyNot)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<GridView>(w(), "GridProducts")->expandAll();
    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(0, 0)); // DataSheet_IT 12, DataSheet_EN 'x'
    invoke(w(), "GridProductsDBTableView1DataSheetPropertiesButtonClick");
    ASSERT_EQ(messages.shown.size(), 1u);
    // Neither datasheet file exists yet, so the notice is the not-found text in IT.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("msgFileNotFound IT"));

    folder.writeFile(QStringLiteral("Data/DataSheets/CATALOGO_IT.PDF"), "%PDF");
    folder.writeFile(QStringLiteral("Data/DataSheets/CATALOGO_EN.PDF"), "%PDF");
    invoke(w(), "GridProductsDBTableView1DataSheetPropertiesButtonClick");
    // The page is appended to the file path as #page=, after the language-specific file name.
    EXPECT_EQ(documents.opened.last(), folder.path() + QStringLiteral("Data/DataSheets/CATALOGO_IT.PDF#page=14"));
    w().state().setLanguage(QStringLiteral("FR"));
    invoke(w(), "GridProductsDBTableView1DataSheetPropertiesButtonClick");
    // Without CATALOGO_FR.PDF the English file is opened, but at the page the French column gives.
    EXPECT_EQ(documents.opened.last(), folder.path() + QStringLiteral("Data/DataSheets/CATALOGO_EN.PDF#page=2"))
        << "no French catalog: English, at the French column's page";
    w().state().setLanguage(QStringLiteral("EN"));
    invoke(w(), "GridProductsDBTableView1DataSheetPropertiesButtonClick");
    EXPECT_EQ(documents.opened.last(), folder.path() + QStringLiteral("Data/DataSheets/CATALOGO_EN.PDF#page=1"));
    // A nonzero open result is reported as an error with that number; it is reset to 0 afterwards
    // so later opens succeed.
    documents.result = 2;
    invoke(w(), "GridProductsDBTableView1DataSheetPropertiesButtonClick");
    EXPECT_EQ(messages.shown.back().kind, MessageKind::Error);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("msgShellExecuteError EN 2"));
    documents.result = 0;

    messages.shown.clear();
    invoke(w(), "GridProductsDBTableView1InstructionsPropertiesButtonClick");
    ASSERT_EQ(messages.shown.size(), 1u) << "instructions file missing";
    folder.writeFile(QStringLiteral("Data/Instructions/ISTR_BR.PDF"), "%PDF");
    invoke(w(), "GridProductsDBTableView1InstructionsPropertiesButtonClick");
    EXPECT_EQ(documents.opened.last(), folder.path() + QStringLiteral("Data/Instructions/ISTR_BR.PDF"));
    ASSERT_EQ(messages.shown.size(), 1u);
    documents.result = 31;
    invoke(w(), "GridProductsDBTableView1InstructionsPropertiesButtonClick");
    ASSERT_EQ(messages.shown.size(), 2u) << "a failed open is not silent";
    EXPECT_EQ(messages.shown.back().kind, MessageKind::Error);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("msgShellExecuteError EN 31"));
    documents.result = 0;
    // The error is dropped so the count shows whether the next click adds one.
    messages.shown.pop_back();
    // The second product has no instructions name, so the click adds no message.
    named<GridView>(w(), "GridProducts")->setCurrentIndex(productRow(1, 0)); // no instructions name
    invoke(w(), "GridProductsDBTableView1InstructionsPropertiesButtonClick");
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(MainWindow, HelpFallsBackToTheEnglishGuide)
{
    // Help looks for the guide in the language in force, then the English one; with neither file
    // present the not-found notice comes in DE.
    w().state().setLanguage(QStringLiteral("DE"));
    named<QAction>(w(), "ActionHelp")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("msgFileNotFound DE"));
    folder.writeFile(QStringLiteral("Data/Quadrelo_EN.PDF"), "%PDF");
    named<QAction>(w(), "ActionHelp")->trigger();
    EXPECT_EQ(documents.opened.last(), folder.path() + QStringLiteral("Data/Quadrelo_EN.PDF"));
    folder.writeFile(QStringLiteral("Data/Quadrelo_DE.PDF"), "%PDF");
    named<QAction>(w(), "ActionHelp")->trigger();
    EXPECT_EQ(documents.opened.last(), folder.path() + QStringLiteral("Data/Quadrelo_DE.PDF"));
}

TEST_F(MainWindow, GuideAndAgreementThatCannotBeOpenedSaySo)
{
    folder.writeFile(QStringLiteral("Data/Quadrelo_EN.PDF"), "%PDF");
    folder.writeFile(QStringLiteral("Data/Quadrelo_EULA.PDF"), "%PDF");
    // Both files exist, so only the open result of 31 turns each open into an error message.
    documents.result = 31;
    for (QAction *action : {named<QAction>(w(), "ActionHelp"), named<QAction>(w(), "ActionEULA")}) {
        messages.shown.clear();
        action->trigger();
        ASSERT_EQ(messages.shown.size(), 1u) << qPrintable(action->objectName());
        EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("msgShellExecuteError IT 31"));
    }
}

} // namespace

// Pictures are read as their name says when the toolkit reads that format itself, and guessed
// otherwise: a file whose name misleads still shows.
TEST(Pictures, AreReadWhateverTheirNameSays)
{
    QTemporaryDir dir;
    // Half-transparent red, so both colour and alpha can be checked after reading.
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 128));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("plain.png")), "PNG"));
    // Two files carry the wrong extension for their format; reading must fall back on the content
    // when the name misleads.
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("png-named.jpg")), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("jpeg-named.png")), "JPEG"));
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
    broken.close();
    const struct {
        const char *file;
        bool read;
    } cases[] = {{"plain.png", true},   {"png-named.jpg", true}, {"jpeg-named.png", true},
                 {"broken.png", false}, {"missing.png", false},  {"", false}};
    // Read when asked, and read ahead on another thread first.
    for (const bool ahead : {false, true}) {
        // The pixmap cache is cleared so the second pass depends on readAhead and not on what the
        // first pass read.
        QPixmapCache::clear();
        if (ahead) {
            QStringList all;
            for (const auto &c : cases)
                all << dir.filePath(QString::fromLatin1(c.file));
            // Broken, missing and empty names are passed to readAhead as well; the good files must
            // still be read.
            PictureLabel::readAhead(all);
        }
        for (const auto &c : cases) {
            // An empty name is passed as an empty QString, not as the folder path.
            const QString path = *c.file ? dir.filePath(QString::fromLatin1(c.file)) : QString();
            const QPixmap pm = PictureLabel::readFile(path);
            EXPECT_EQ(!pm.isNull(), c.read) << c.file << " ahead " << ahead;
            if (c.read) {
                EXPECT_EQ(pm.size(), QSize(12, 8)) << c.file;
                // JPEG is lossy, so red is checked as at least 250 rather than exactly 255.
                EXPECT_GE(pm.toImage().pixelColor(3, 3).red(), 250) << c.file << " ahead " << ahead;
            }
        }
    }
    // PNG keeps the alpha of 128 exactly.
    EXPECT_EQ(PictureLabel::readFile(dir.filePath(QStringLiteral("plain.png"))).toImage().pixelColor(3, 3).alpha(), 128);

    // A picture with an alpha channel keeps it only where some pixel is translucent, read ahead
    // or not.
    QImage opaque(12, 8, QImage::Format_ARGB32);
    opaque.fill(QColor(0, 0, 255));
    ASSERT_TRUE(opaque.save(dir.filePath(QStringLiteral("opaque.png")), "PNG"));
    for (const bool ahead : {false, true}) {
        QPixmapCache::clear();
        const QStringList files{dir.filePath(QStringLiteral("plain.png")), dir.filePath(QStringLiteral("opaque.png"))};
        if (ahead)
            PictureLabel::readAhead(files);
        // plain.png has pixels at alpha 128 and keeps the channel; opaque.png, though saved from
        // an ARGB32 image, is read without one and its blue stays unchanged.
        EXPECT_TRUE(PictureLabel::readFile(files.at(0)).hasAlphaChannel()) << "ahead " << ahead;
        const QPixmap pm = PictureLabel::readFile(files.at(1));
        EXPECT_FALSE(pm.hasAlphaChannel()) << "ahead " << ahead;
        EXPECT_EQ(pm.toImage().pixelColor(3, 3), QColor(0, 0, 255)) << "ahead " << ahead;
    }
}

// The first paint reads the ribbon's icons as pictures drawn when the program was built, rather
// than drawing each from its SVG: one for every icon, at the size the ribbon shows.
TEST(Pictures, EveryIconIsDrawnAtTheRibbonSizeWhenBuilt)
{
    // The icons are listed from the program's Qt resources; more than ten guards against an empty
    // or wrong resource path.
    const QStringList svgs = QDir(QStringLiteral(":/ui/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_GT(svgs.size(), 10);
    for (const QString &svg : svgs) {
        const QString name = svg.chopped(4);
        if (name == QLatin1String("logo"))
            continue; // drawn at the window manager's and the home page's sizes instead
        // programIconPicture gives the prebuilt picture for a name and size, and reading it must
        // give exactly an IconSize square.
        const QPixmap built = PictureLabel::readFile(programIconPicture(name, RibbonButton::IconSize));
        EXPECT_EQ(built.size(), QSize(RibbonButton::IconSize, RibbonButton::IconSize)) << qPrintable(name);
    }
}

// A picture replaced after it was read ahead shows as it is now, not as it was.
TEST(Pictures, AReplacedPictureIsReadAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.png"));
    QImage before(12, 8, QImage::Format_RGB32);
    before.fill(Qt::red);
    ASSERT_TRUE(before.save(path, "PNG"));
    QPixmapCache::clear();
    // The read-ahead result is older than the replacement below; readFile must notice the change
    // and give the new 30x20 blue picture.
    PictureLabel::readAhead({path});
    QImage after(30, 20, QImage::Format_RGB32);
    after.fill(Qt::blue);
    ASSERT_TRUE(after.save(path, "PNG"));
    const QPixmap pm = PictureLabel::readFile(path);
    EXPECT_EQ(pm.size(), QSize(30, 20));
    EXPECT_EQ(pm.toImage().pixelColor(5, 5), QColor(Qt::blue));
}

// The program's SVG icons: drawn at the size asked, the disabled one greyed by the style.
TEST(Pictures, SvgIconsDrawAtTheSizeAskedAndGreyWhenDisabled)
{
    const QIcon icon = programIcon(QStringLiteral("logo"));
    ASSERT_FALSE(icon.isNull());
    const QImage normal = icon.pixmap(48, 48).toImage();
    const QImage disabled = icon.pixmap(QSize(48, 48), QIcon::Disabled).toImage();
    EXPECT_EQ(normal.size(), QSize(48, 48));
    // An SVG icon draws at any size asked, so 200 gives exactly 200 by 200.
    EXPECT_EQ(icon.pixmap(200, 200).size(), QSize(200, 200));
    // A pixel counts as coloured when it is visible with HSV saturation over 60; the disabled
    // pixmap must have under a quarter as many such pixels.
    int coloured = 0, greyed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QColor n = normal.pixelColor(x, y), d = disabled.pixelColor(x, y);
            coloured += n.alpha() > 0 && n.hsvSaturation() > 60;
            greyed += d.alpha() > 0 && d.hsvSaturation() > 60;
        }
    EXPECT_GT(coloured, 100) << "the drawing itself, not an empty square";
    EXPECT_LT(greyed, coloured / 4);
    // An unknown name gives a null icon rather than a blank one.
    EXPECT_TRUE(programIcon(QStringLiteral("no-such-icon")).isNull());
}
