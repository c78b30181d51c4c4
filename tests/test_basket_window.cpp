/*
 * Tests the basket and estimate parts of the main window by driving its widgets, actions and slots
 * by object name, then checking the stored detail table, the recorded messages and the widget
 * states. BasketWindow builds a fresh program folder for each test and starts the window in
 * Italian. Helpers read the lines back from the table, not from the grid. EstimateWindow adds the
 * estimate template file, which New, Save and Open need. It also adds a file chooser that answers
 * every dialog with fixed paths. One plain test shows the real message box answering Enter on a
 * destructive question with No.
 */
#include "uisupport.h"

#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "data/schema.h"
#include "ui/calc/calcfields.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/filechooser.h"
#include "ui/common/gridview.h"
#include "ui/common/messageservice.h"
#include "ui/mainwindow/formmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test gets its own folder holding the catalog and translation databases, plus an ini that
// sets the language to IT before the window is built.
class BasketWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabases(catalogFixtureSql(), sampleTranslationsSql());
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=IT\n");
        start();
    }
    void start()
    {
        // The old Program is destroyed first, so the new one never coexists with it over the same
        // folder. With a plain assignment, make_unique would build the new Program before the old
        // one was released.
        p.reset();
        p = std::make_unique<Program>(folder.path());
        ASSERT_TRUE(p->main->startUp());
        // Clearing here keeps start-up messages out of the counts and emptiness checks the tests
        // make on messages.shown.
        messages.shown.clear();
    }
    TFormMain &w() { return *p->main; }
    GridView &grid() { return *named<GridView>(w(), "GridBasket"); }
    // The products model is a tree: top-level rows are groups and products are their children, so
    // productRow(0, 0) is the first product of the first group.
    QModelIndex productRow(int group, int row) { return w().productsModel()->index(row, 0, w().productsModel()->index(group, 0)); }
    // "code:qty:number" per line in stored order.
    QStringList lines()
    {
        QStringList out;
        Table &t = *p->dm->tblDettaglio;
        // Reads the table rather than the basket model, so expectations such as "BR-12X5:2:1"
        // describe what is stored.
        for (int r = 0; r < t.recordCount(); ++r)
            out << QStringLiteral("%1:%2:%3")
                       .arg(t.value(r, QStringLiteral("Codice")).toString(), t.value(r, QStringLiteral("Qta")).toString(),
                            t.value(r, QStringLiteral("NumeroRiga")).toString());
        return out;
    }
    QToolButton *navigator(const char *name) { return w().findChild<QToolButton *>(QString::fromLatin1(name)); }
    // Codes go through the window's AddCodeToBasket slot in order, so line numbers follow the
    // list. A code added again raises its quantity, so adding BR-12X5, MOR-12 and then MOR-12
    // gives "BR-12X5:1:1" and "MOR-12:2:2".
    void addAll(std::initializer_list<const char *> codes)
    {
        for (const char *c : codes)
            invoke(w(), "AddCodeToBasket", QString::fromLatin1(c));
    }
    // Columns are looked up by field name, so the tests do not depend on the grid's column order.
    int basketColumn(const char *name) { return w().basketModel()->column(QString::fromLatin1(name)); }
    ProgramFolderFixture folder;
    RecordingMessages messages;
    std::unique_ptr<Program> p;
};

// The add button and a double-click on the same product both land on one line, whose quantity
// becomes 2. Adding leaves the catalog tab current and enables the Empty button.
TEST_F(BasketWindow, AddButtonAndDoubleClickAddTheRowsProductWithoutLeavingTheCatalog)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<GridView>(w(), "GridProducts")->expandAll();
    const QModelIndex first = productRow(0, 0); // BR-12X5
    const QModelIndex add = first.siblingAtColumn(w().productsModel()->column(QStringLiteral("AddToBasket")));
    emit named<GridView>(w(), "GridProducts")->buttonClicked(QStringLiteral("AddToBasket"), add);
    emit named<GridView>(w(), "GridProducts")->doubleClicked(first);
    // A parentless index is a top-level row, which is a group, not a product.
    emit named<GridView>(w(), "GridProducts")->doubleClicked(w().productsModel()->index(1, 0)); // a group row adds nothing
    EXPECT_EQ(lines(), QStringList{QStringLiteral("BR-12X5:2:1")});
    EXPECT_EQ(named<QTabWidget>(w(), "PageControlProductsBasket")->currentWidget(), named<QWidget>(w(), "cxTabSheetArticoli"));
    EXPECT_TRUE(named<QToolButton>(w(), "GridBasketNavigatorEmpty")->isEnabled());
    EXPECT_TRUE(messages.shown.empty()) << "adding never asks";
}

TEST_F(BasketWindow, ASupportFromTheSizingBringsItsKitAndFromThePlainListDoesNot)
{
    // A sized support row, as the support sizing would give it.
    QStringList sized = ProductList::selectLines(QStringLiteral("IT"));
    // A constant column on the first select line makes every row carry MOR-12 as its kit code.
    sized[0] += QStringLiteral(", 'MOR-12' AS CodiceKit");
    // The placeholder is bound to ISO-M8-12 by the second list passed to open, so the list holds
    // that single product.
    sized << QStringLiteral("WHERE Prodotti.Codice=?");
    ProductList::open(*p->dm, {sized, {QStringLiteral("ISO-M8-12")}});
    w().state().setFamily(QStringLiteral("PORTABARRE"));
    w().state().setContextualSizingActive(false);
    invoke(w(), "GridProductsDBTableView1AddToBasketPropertiesButtonClick");
    EXPECT_EQ(lines(), QStringList{QStringLiteral("ISO-M8-12:1:1")});
    w().state().setContextualSizingActive(true);
    invoke(w(), "GridProductsDBTableView1AddToBasketPropertiesButtonClick");
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("ISO-M8-12:2:1"), QStringLiteral("MOR-12:1:2")}));
}

TEST_F(BasketWindow, DeleteKeyRenumbersAndEmptyAsksFirst)
{
    addAll({"BR-12X5", "BR-20X5", "ISO-M8-12"});
    named<QTabWidget>(w(), "PageControlProductsBasket")->setCurrentWidget(named<QWidget>(w(), "cxTabSheetBasket"));
    grid().setCurrentIndex(w().basketModel()->index(1, 0));
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("BR-12X5:1:1"), QStringLiteral("ISO-M8-12:1:2")}));
    EXPECT_EQ(grid().currentIndex().row(), 0) << "the line before the deleted one";
    QTest::keyClick(&grid(), Qt::Key_Insert);
    EXPECT_EQ(lines().size(), 2) << "no line is started by the keyboard";

    // Answering No first shows that the question itself changes nothing; only the later Yes
    // empties the basket.
    messages.answer = MessageResult::No;
    navigator("GridBasketNavigatorEmpty")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoDefaultNo) << "Enter must not empty the basket";
    EXPECT_EQ(lines().size(), 2);
    messages.answer = MessageResult::Yes;
    navigator("GridBasketNavigatorEmpty")->click();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(named<QToolButton>(w(), "GridBasketNavigatorEmpty")->isEnabled());
    EXPECT_FALSE(navigator("GridBasketNavigatorDelete")->isEnabled());
}

TEST_F(BasketWindow, KeysStopAtTheLastLine)
{
    addAll({"BR-12X5", "BR-20X5"});
    named<QTabWidget>(w(), "PageControlProductsBasket")->setCurrentWidget(named<QWidget>(w(), "cxTabSheetBasket"));
    grid().setFocus();
    // Finds the rightmost visible column, so the Tab below starts from the very last cell and has
    // nowhere to go.
    int lastVisible = 0;
    for (int c = 0; c < w().basketModel()->columnCount(); ++c)
        if (!grid().isColumnHidden(c))
            lastVisible = c;
    grid().setCurrentIndex(w().basketModel()->index(1, lastVisible));
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().currentIndex().row(), 1);
    QTest::keyClick(&grid(), Qt::Key_Tab);
    EXPECT_EQ(grid().currentIndex(), w().basketModel()->index(1, lastVisible));
    EXPECT_EQ(lines().size(), 2);
    // From the first line, Down still moves normally; only the last line stops it.
    grid().setCurrentIndex(w().basketModel()->index(0, 0));
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().currentIndex().row(), 1);
}

// Quantities are whole numbers of 1 or more; packs and prices numbers of zero or more. "." or ","
// is the decimal separator whatever the system's or the interface's language.
TEST_F(BasketWindow, EditedCellsKeepOnlyWhatTheColumnCanHold)
{
    // The default locale is saved here and restored at the end. Italian is set so that "," is the
    // locale's separator, while the cases show "." is read as a decimal too.
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    addAll({"BR-12X5"});
    const struct {
        const char *column;
        const char *typed;
        QVariant stored;
    } cases[] = {
        {"Qta", "3", 3},
        {"Qta", "abc", 3},
        {"Qta", "-2", 3},
        {"Qta", "2,5", 3},
        {"Qta", "2.5", 3},
        {"Qta", "0", 3},
        {"Package", "0", 0},
        {"Package", "1.5", 1.5},
        {"Listino", "12,5", 12.5},
        {"Listino", "12.5", 12.5},
        {"Listino", "1.234", 12.5},
        {"Listino", "1.234,5", 12.5},
        {"Listino", "9,999", 12.5},
        {"Listino", "7,25", 7.25},
    };
    // Each case builds on the last one: a refused entry leaves the earlier value stored. That is
    // why Qta stays 3 after "abc", "-2", "2,5", "2.5" and "0", and Listino stays 12.5 through its
    // refused forms.
    for (const auto &c : cases) {
        const QModelIndex cell = w().basketModel()->index(0, basketColumn(c.column));
        ASSERT_TRUE(w().basketModel()->flags(cell) & Qt::ItemIsEditable) << c.column;
        // The delegate is called as the view would call it on commit, without opening an editor
        // inside the view.
        QWidget *editor = grid().itemDelegate()->createEditor(&grid(), {}, cell);
        auto *line = qobject_cast<QLineEdit *>(editor);
        ASSERT_TRUE(line);
        line->setText(QString::fromLatin1(c.typed));
        grid().itemDelegate()->setModelData(editor, w().basketModel(), cell);
        delete editor;
        // Re-reading the table makes the comparison against the stored file, not a cached value.
        p->dm->tblDettaglio->refresh(); // what the file holds
        EXPECT_EQ(p->dm->tblDettaglio->value(0, QString::fromLatin1(c.column)).toDouble(), c.stored.toDouble())
            << c.column << " typed " << c.typed;
    }
    // The product code is read-only, unlike the quantity, pack and price columns.
    EXPECT_FALSE(w().basketModel()->flags(w().basketModel()->index(0, basketColumn("Codice"))) & Qt::ItemIsEditable);

    // A refused quantity keeps the editor open and says why; Esc gives the old value back.
    const QModelIndex qty = w().basketModel()->index(0, basketColumn("Qta"));
    grid().setCurrentIndex(qty);
    // This time the real in-view editor is used, so a refused Return can be seen keeping it open.
    grid().edit(qty);
    QPointer<NumberEdit> editor = grid().findChild<NumberEdit *>(QStringLiteral("GridBasketEditor"));
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("2,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Deleted editors go away only as deferred deletes. Flushing them makes the QPointer null
    // exactly when the editor has closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor) << "still open";
    EXPECT_EQ(editor->toolTip(), QStringLiteral("Type a whole number."));
    editor->setText(QStringLiteral("4"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor) << "closed once the value is read";
    p->dm->tblDettaglio->refresh();
    EXPECT_EQ(p->dm->tblDettaglio->value(0, QStringLiteral("Qta")).toInt(), 4);
    QLocale::setDefault(keep);
}

// With an empty basket, choosing a variant asks nothing and only changes the catalog prices. With
// lines present, it warns once and re-prices every line. A line whose product has no price for the
// variant is left with a null price.
TEST_F(BasketWindow, CopperVariantIsStoredAndRepricesTheBasket)
{
    // Empty basket: stored, the prices follow, no message.
    named<QComboBox>(w(), "dxBarComboVarianteRame")->setCurrentText(QStringLiteral("A"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w().state().copperVariant(), QStringLiteral("A"));
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<GridView>(w(), "GridProducts")->expandAll();
    const QModelIndex price = productRow(0, 0).siblingAtColumn(w().productsModel()->column(QStringLiteral("Listino")));
    EXPECT_EQ(w().productsModel()->data(price).toString(), formatCell(10.5, ColumnFormat::Price));

    addAll({"BR-12X5", "MOR-12"});
    named<QComboBox>(w(), "dxBarComboVarianteRame")->setCurrentText(QStringLiteral("ZA"));
    ASSERT_EQ(messages.shown.size(), 1u) << "a basket with lines is re-priced after a warning";
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    Table &t = *p->dm->tblDettaglio;
    EXPECT_DOUBLE_EQ(t.value(0, QStringLiteral("Listino")).toDouble(), 1234.5);
    EXPECT_TRUE(t.value(1, QStringLiteral("Listino")).isNull()) << "no price row, no price";
    // The grand total text ends with the variant in brackets, as the "ZA)" suffix shows.
    EXPECT_TRUE(w().reportTexts().text(QStringLiteral("mGranTotale")).endsWith(QStringLiteral("ZA)")));

    named<QComboBox>(w(), "dxBarComboVarianteRame")->setCurrentText(QStringLiteral("C"));
    // Rebuilding the program over the same folder shows the variant was saved, not just held in
    // memory.
    start(); // the next start shows the last choice
    EXPECT_EQ(named<QComboBox>(w(), "dxBarComboVarianteRame")->currentText(), QStringLiteral("C"));
    EXPECT_EQ(w().state().copperVariant(), QStringLiteral("C"));
}

// The lines were never saved, so New asks Save, Discard or Cancel. Cancel keeps them. Discard
// fails while the template file is missing. That makes three messages: two questions and then the
// error naming ZEstimate.mod.
TEST_F(BasketWindow, NewEstimateStartsEmptyOrSaysWhyNotAndKeepsTheBasket)
{
    addAll({"BR-12X5", "MOR-12"});
    ASSERT_TRUE(named<QAction>(w(), "ActionNew")->isEnabled());
    messages.answer = MessageResult::Cancel;
    named<QAction>(w(), "ActionNew")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::SaveDiscardCancel) << "the lines were never saved";
    EXPECT_EQ(lines().size(), 2) << "cancelled";

    messages.answer = MessageResult::Discard;
    named<QAction>(w(), "ActionNew")->trigger();
    ASSERT_EQ(messages.shown.size(), 3u) << "no template";
    EXPECT_EQ(messages.shown[2].kind, MessageKind::Error);
    EXPECT_TRUE(messages.shown[2].text.contains(QStringLiteral("ZEstimate.mod")));
    EXPECT_EQ(lines().size(), 2);

    // Creates the template at the name the data module expects, after which New empties the basket
    // and numbering starts again at 1.
    Schema::createDatabase(folder.databaseFolder() + TModuloDati::estimateTemplateFileName(), Schema::Database::Estimate);
    named<QAction>(w(), "ActionNew")->trigger();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(named<QToolButton>(w(), "GridBasketNavigatorEmpty")->isEnabled());
    addAll({"MOR-12"});
    EXPECT_EQ(lines(), QStringList{QStringLiteral("MOR-12:1:1")});
}

// The real box: Enter on a question that would destroy something answers No.
TEST(MessageBoxes, EnterOnADestructiveQuestionAnswersNo)
{
    // Uses the real box service, not the recording one, so the default button of each button set
    // is what Enter picks.
    BoxMessageService boxes;
    for (const auto &[buttons, answer] :
         {std::pair{MessageButtons::YesNoDefaultNo, MessageResult::No}, std::pair{MessageButtons::YesNo, MessageResult::Yes}}) {
        // Queued before show, the timer fires inside the box's own event loop and presses Return
        // on whatever modal widget is active.
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(boxes.show(MessageKind::Confirmation, buttons, QStringLiteral("Empty the basket?")), answer);
    }
}

} // namespace

namespace {

// Answers the file dialogs with fixed files and records what they proposed.
class FixedFiles : public SaveFileChooser {
public:
    // Registers itself as the save-file service while it lives and unregisters on destruction.
    // chooseSaveFile always answers with an empty path.
    FixedFiles() { Services::setSaveFiles(this); }
    ~FixedFiles() override { Services::setSaveFiles(nullptr); }
    QString chooseSaveFile(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseDocumentFile(QWidget *, const QString &proposed, const QString &) override
    {
        // Each proposal is recorded, so a test can count how often a save dialog would have
        // opened.
        proposed_ << proposed;
        return saveAs;
    }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return open; }
    QStringList proposed_;
    QString saveAs;
    QString open;
};

// The template exists from the start here, so New, Save and Open all work. The files member is
// built before SetUp, so the chooser is in place before the window starts.
class EstimateWindow : public BasketWindow {
protected:
    void SetUp() override
    {
        BasketWindow::SetUp();
        Schema::createDatabase(folder.databaseFolder() + TModuloDati::estimateTemplateFileName(), Schema::Database::Estimate);
    }
    QString title() { return w().windowTitle(); }
    FixedFiles files;
};

TEST_F(EstimateWindow, TwoCustomersSavedReopenedFromTheRecentListWithTitleAndModifiedMark)
{
    EXPECT_FALSE(w().isWindowModified());
    addAll({"BR-12X5", "MOR-12"});
    QApplication::processEvents();
    EXPECT_TRUE(w().isWindowModified()) << "lines never saved";

    // Ctrl+S without a file is Save as.
    files.saveAs = folder.path() + QStringLiteral("rossi");
    // With no file yet, Ctrl+S goes through the document dialog. "rossi" comes back without a
    // suffix, and the file is written as rossi.qest.
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(folder.path() + QStringLiteral("rossi.qest"))) << "the suffix is added";
    EXPECT_TRUE(title().startsWith(QStringLiteral("rossi[*]"))) << title().toStdString();
    EXPECT_FALSE(w().isWindowModified());

    addAll({"MOR-12"});
    QApplication::processEvents();
    EXPECT_TRUE(w().isWindowModified());
    named<QAction>(w(), "ActionSave")->trigger(); // onto rossi.qest, no dialog
    // Still one proposal: saving again onto a known file asks for no name.
    EXPECT_EQ(files.proposed_.size(), 1);
    EXPECT_FALSE(w().isWindowModified());

    // A second customer: New asks nothing while the basket is saved.
    messages.shown.clear();
    named<QAction>(w(), "ActionNew")->trigger();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(lines().isEmpty());
    addAll({"BR-12X5"});
    files.saveAs = folder.path() + QStringLiteral("bianchi.qest");
    named<QAction>(w(), "ActionSaveAs")->trigger();
    const QStringList bianchi = lines();

    // Back to the first from the recent list: newest first.
    auto *recent = named<QMenu>(w(), "SubItemRecent");
    // The recent list is newest first, so entry 1 is rossi, which is reopened with its saved lines
    // and title. It opens on the basket tab.
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[0]->text().contains(QStringLiteral("bianchi")));
    recent->actions()[1]->trigger();
    EXPECT_EQ(lines(), texts({"BR-12X5:1:1", "MOR-12:2:2"}));
    EXPECT_TRUE(title().startsWith(QStringLiteral("rossi[*]")));
    EXPECT_EQ(named<QTabWidget>(w(), "PageControlProductsBasket")->currentWidget(), named<QWidget>(w(), "cxTabSheetBasket"));

    // Unsaved changes: Cancel keeps them, Discard opens the other.
    addAll({"BR-12X5"});
    QApplication::processEvents();
    messages.answer = MessageResult::Cancel;
    files.open = folder.path() + QStringLiteral("bianchi.qest");
    messages.shown.clear();
    // The change after reopening is unsaved, so Ctrl+O first asks about rossi. Cancel leaves the
    // two lines, and Discard then opens the file the chooser returns.
    QTest::keyClick(&w(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("rossi")));
    EXPECT_EQ(lines().size(), 2);
    messages.answer = MessageResult::Discard;
    named<QAction>(w(), "ActionOpen")->trigger();
    EXPECT_EQ(lines(), bianchi);

    // The title and the list survive a new start.
    start();
    EXPECT_TRUE(title().startsWith(QStringLiteral("bianchi[*]")));
    EXPECT_FALSE(w().isWindowModified());
    EXPECT_EQ(named<QMenu>(w(), "SubItemRecent")->actions().size(), 2);
}

// Reopening a deleted file from the recent list reports an error naming it and drops the entry.
// Only the list's disabled placeholder line is left, and the basket is untouched.
TEST_F(EstimateWindow, ARecentEstimateThatIsGoneIsSaidAndLeavesTheList)
{
    addAll({"BR-12X5"});
    files.saveAs = folder.path() + QStringLiteral("gone.qest");
    named<QAction>(w(), "ActionSaveAs")->trigger();
    QFile::remove(folder.path() + QStringLiteral("gone.qest"));
    named<QMenu>(w(), "SubItemRecent")->actions()[0]->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("gone.qest")));
    EXPECT_FALSE(named<QMenu>(w(), "SubItemRecent")->actions()[0]->isEnabled()) << "only the empty list's line is left";
    EXPECT_EQ(lines().size(), 1);
}

TEST_F(EstimateWindow, DetailsEditedFromTheBasketPagePrintOnTheFirstPageOfBothReports)
{
    addAll({"BR-12X5"});
    // Collects the field texts of every Details band on a report's first page.
    const auto band = [](const Report::Document &doc) {
        QStringList out;
        for (const Report::Band &b : doc.pages.first().bands)
            if (b.type == Report::BandType::Details)
                for (const Report::Field &f : b.fields)
                    out << f.text;
        return out;
    };
    EXPECT_TRUE(band(w().basketReport(Report::Kind::Quotation)).isEmpty()) << "no details: the pages as before";

    // Fills the details dialog once it is shown: the customer is given with spaces around it, and
    // the reference offered is replaced with Q-7.
    const auto edit = whenModalShown([] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->findChild<QLineEdit *>(QStringLiteral("edtReference"))->text().isEmpty()) << "a reference is offered";
        dialog->findChild<QLineEdit *>(QStringLiteral("edtCustomer"))->setText(QStringLiteral("  Rossi Quadri srl "));
        dialog->findChild<QLineEdit *>(QStringLiteral("edtReference"))->setText(QStringLiteral("Q-7"));
        dialog->accept();
    });
    named<QToolButton>(w(), "btnEstimateDetails")->click();
    QApplication::processEvents();
    EXPECT_TRUE(w().isWindowModified()) << "the details are part of the estimate";
    // Both report kinds print the trimmed customer, the reference and today's date in dd/MM/yyyy
    // form.
    for (const Report::Kind kind : {Report::Kind::Quotation, Report::Kind::MaterialList}) {
        const QStringList printed = band(w().basketReport(kind));
        EXPECT_TRUE(printed.contains(QStringLiteral("Rossi Quadri srl"))) << printed.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Q-7")));
        EXPECT_TRUE(printed.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))) << "today, as Italian writes it";
    }
}

} // namespace
