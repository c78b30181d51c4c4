/*
 * Checks the main window's products grid against a sample catalog built from tab-separated files,
 * with captions in more than one language. The fixture creates the databases, fills them, writes a
 * settings file with EN, starts the program and leaves the window in its normal state. Each test
 * then calls showAt to fix a width before opening a list through the window's actions or the code
 * search. The tests cover column widths, the refit when the grid is shown or its list is replaced,
 * the count of persistent indexes, and the row indicator.
 */
#include "uisupport.h"

#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "tables.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/gridview.h"
#include "ui/mainwindow/formmain.h"
#include "ui/mainwindow/searchbox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window on the sample catalog and its translations, so that the columns hold real
// codes, measures and captions.
class ProductGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The databases must exist before load opens its files in databaseFolder().
        folder.createDatabases();
        // Each catalog file fills the table named by the part of its name before the first dot, so
        // Foo.tsv goes into table Foo.
        load(QStringLiteral("Zentrova.mdb"), QStringLiteral("/catalog"), false);
        // Translation files go through insertTranslations instead and ignore their file names.
        load(QStringLiteral("Translations.mdb"), QStringLiteral("/translations"), true);
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
        p = std::make_unique<Program>(folder.path());
        ASSERT_TRUE(p->main->startUp());
        invoke(w(), "FormActivate"); // the first activation maximises; the tests set the size
        // Without the normal state a maximised window would ignore the width that showAt sets, and
        // its ASSERT_EQ would fail.
        w().setWindowState(Qt::WindowNoState);
    }
    void load(const QString &file, const QString &sources, bool translations)
    {
        {
            // The inner block destroys this handle before removeDatabase, because Qt warns about
            // removing a connection that is still in use; the distinct name keeps it apart from
            // the program's own connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grid-sample"));
            db.setDatabaseName(folder.databaseFolder() + file);
            ASSERT_TRUE(db.open());
            // A single transaction wraps the inserts of every file in the folder, committed once
            // at the end.
            db.transaction();
            const QDir dir(QStringLiteral(QUADRELO_SAMPLE_DIR) + sources);
            for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
                const DataGen::TsvTable rows = DataGen::readTsv(dir.filePath(name));
                if (translations)
                    DataGen::insertTranslations(db, rows);
                else
                    DataGen::insertRows(db, name.section(QLatin1Char('.'), 0, 0), rows);
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("grid-sample"));
    }
    TFormMain &w() { return *p->main; }
    // The height stays at 800 and only the width varies between the tests.
    void showAt(int width)
    {
        w().resize(width, 800);
        w().show();
        QApplication::processEvents();
        // Fails if the window refused the width, for example one below its minimum size.
        ASSERT_EQ(w().width(), width);
    }
    // The widest text a column shows over the whole list, in the grid's font.
    int widestCell(int column)
    {
        // Formats every record's value as the grid would, bold when the column is bold, and keeps
        // the largest advance; an empty list gives 0.
        DataGridModel &m = *w().productsModel();
        const GridColumn &col = m.columns().at(column);
        QFont font = named<GridView>(w(), "GridProducts")->font();
        font.setBold(col.bold);
        const QFontMetrics fm(font);
        int widest = 0;
        const DataSet &rows = *m.dataSet();
        for (int r = 0; r < rows.recordCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(formatCell(rows.value(r, m.fieldOf(column)), col.format)));
        return widest;
    }
    // A single non-null value that is neither an integer nor a double makes the column text; a
    // column of only nulls counts as a number column only when its format is not Plain.
    bool isNumberColumn(int column)
    {
        DataGridModel &m = *w().productsModel();
        const DataSet &rows = *m.dataSet();
        bool any = false;
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QVariant v = rows.value(r, m.fieldOf(column));
            if (v.isNull())
                continue;
            if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Double)
                return false;
            any = true;
        }
        return any || m.columns().at(column).format != ColumnFormat::Plain;
    }
    // Every family's layout and the code search, in turn.
    std::vector<std::pair<QString, std::function<void()>>> views()
    {
        // The actions are triggered only when each view's function is called, so the order of the
        // list is the order the layouts open in.
        std::vector<std::pair<QString, std::function<void()>>> out;
        for (QAction *a :
             {named<QAction>(w(), "ActionAddBarre"), named<QAction>(w(), "ActionAddPortabarre"), named<QAction>(w(), "ActionAddIsolatori"),
              named<QAction>(w(), "ActionAddBarreFlessibili"), named<QAction>(w(), "ActionAddGiunti"),
              named<QAction>(w(), "ActionAddRipartitori"), named<QAction>(w(), "ActionAddMorsettiere")})
            out.emplace_back(a->objectName(), [a] { a->trigger(); });
        // The search for "-" sets the box and calls the change handler directly, giving a result
        // that spans many families.
        out.emplace_back(QStringLiteral("search"), [this] {
            named<SearchBox>(w(), "beRicercaArticolo")->setText(QStringLiteral("-"));
            invoke(w(), "beRicercaArticoloChange");
        });
        return out;
    }
    ProgramFolderFixture folder;
    RecordingMessages messages;
    std::unique_ptr<Program> p;
};

TEST_F(ProductGrid, EveryLayoutFitsTheWidthAndNoNumberIsCut)
{
    GridView &grid = *named<GridView>(w(), "GridProducts");
    DataGridModel &m = *w().productsModel();
    const int description = m.column(QStringLiteral("Descrizione"));
    // The delegate keeps this much of a cell free beside its text; less room elides it.
    const int textMargins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    // The loop runs both languages, then each width, then each view, since captions change width
    // with the language.
    for (const char *language : {"EN", "DE"}) {
        invoke(w(), "SwitchLanguage", QString::fromLatin1(language));
        for (const int width : {1366, 1600, 1024}) {
            showAt(width);
            for (const auto &[name, open] : views()) {
                open();
                grid.expandAll();
                QApplication::processEvents();
                const std::string where = std::string(language) + " " + std::to_string(width) + " " + name.toStdString();
                ASSERT_GT(m.dataSet()->recordCount(), 0) << where;
                // At 1024 the grid may scroll, so only the two wider sizes must fit without it.
                if (width >= 1366) {
                    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << where << ": no sideways scrolling";
                }
                int used = 0;
                for (int c = 0; c < m.columnCount(); ++c) {
                    if (grid.isColumnHidden(c))
                        continue;
                    used += grid.header()->sectionSize(c);
                    // Skips the description, columns that are not of kind Value, and columns
                    // holding text.
                    if (c == description || m.columns().at(c).kind != ColumnKind::Value || !isNumberColumn(c))
                        continue;
                    const int caption = grid.header()->fontMetrics().horizontalAdvance(m.caption(c));
                    // A section must be at least as wide as its caption, and as its widest cell
                    // plus the margins; with a widest cell of 40 and margins of 6, that is 46
                    // unless the caption is wider.
                    EXPECT_GE(grid.header()->sectionSize(c), std::max(widestCell(c) + textMargins, caption))
                        << where << " " << m.columns().at(c).name.toStdString() << ": a number is never cut";
                }
                if (width >= 1366) {
                    EXPECT_EQ(used, grid.viewport()->width()) << where << ": the columns fill the width";
                }
                // When the grid does scroll, the description must already be narrower than the
                // width its column declares.
                if (grid.horizontalScrollBar()->maximum() > 0) {
                    EXPECT_LT(grid.header()->sectionSize(description), m.columns().at(description).width)
                        << where << ": the description gives way before the grid scrolls";
                }
            }
        }
    }
}

// A list opened while its tab is hidden is fitted when the tab is shown again.
TEST_F(ProductGrid, AHiddenGridFitsItsColumnsWhenShown)
{
    GridView &grid = *named<GridView>(w(), "GridProducts");
    auto &tabs = *named<QTabWidget>(w(), "PageControlProductsBasket");
    showAt(1366);
    tabs.setCurrentWidget(named<QWidget>(w(), "cxTabSheetBasket"));
    QApplication::processEvents();
    // With the basket tab current the grid is hidden, so the action below fills a list that nobody
    // can see.
    ASSERT_FALSE(grid.isVisible());
    named<QAction>(w(), "ActionAddIsolatori")->trigger();
    tabs.setCurrentWidget(named<QWidget>(w(), "cxTabSheetArticoli"));
    QApplication::processEvents();
    int used = 0;
    for (int c = 0; c < w().productsModel()->columnCount(); ++c)
        used += grid.isColumnHidden(c) ? 0 : grid.header()->sectionSize(c);
    // Once shown, the visible sections together must equal the viewport width exactly.
    EXPECT_EQ(used, grid.viewport()->width());
}

TEST_F(ProductGrid, ColumnsRefitWhenTheListIsReplaced)
{
    // A sizing query replaces the list under the same layout and brings the ratings.
    GridView &grid = *named<GridView>(w(), "GridProducts");
    DataGridModel &m = *w().productsModel();
    showAt(1366);
    named<QAction>(w(), "ActionAddBarre")->trigger();
    SqlText sizing = ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("BARRE"));
    // Inserts a constant column three lines before the end of the query's text, so the replaced
    // list gains an eight-digit rating under the same layout.
    sizing.lines.insert(sizing.lines.size() - 3, QStringLiteral(", 12345678 AS InomDeltaT"));
    ProductList::open(*p->dm, sizing);
    const int rating = m.column(QStringLiteral("InomDeltaT"));
    ASSERT_FALSE(grid.isColumnHidden(rating));
    QFont bold = grid.font();
    bold.setBold(true);
    // Measured in bold: the rating section must be wider than those eight digits, so it was
    // refitted to the new list.
    EXPECT_GT(grid.header()->sectionSize(rating), QFontMetrics(bold).horizontalAdvance(QStringLiteral("12345678")));
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ProductGrid, ABroadResultKeepsTheViewLight)
{
    // A view remembers expanded rows and spans by persistent indexes, which every change and the
    // window's destruction walk one by one: their number must follow the groups, not the records.
    DataGridModel &m = *w().productsModel();
    showAt(1366);
    named<SearchBox>(w(), "beRicercaArticolo")->setText(QStringLiteral("-"));
    invoke(w(), "beRicercaArticoloChange");
    QApplication::processEvents();
    int records = 0;
    for (int g = 0; g < m.rowCount(); ++g) {
        ASSERT_TRUE(named<GridView>(w(), "GridProducts")->isExpanded(m.index(g, 0)));
        records += m.rowCount(m.index(g, 0));
    }
    // More than four records per group, so a count that followed the records would break the bound
    // below.
    ASSERT_GT(records, 4 * m.groupCount());
    // Allows one index per group plus at most eight more.
    EXPECT_LE(m.persistentIndexCount(), m.groupCount() + 8);
    // Focuses record 3 of group 1, then switches family and expands everything; the bound must
    // still hold afterwards.
    named<GridView>(w(), "GridProducts")->setCurrentIndex(m.index(3, 0, m.index(1, 0)));
    named<QAction>(w(), "ActionAddBarre")->trigger();
    named<GridView>(w(), "GridProducts")->expandAll();
    EXPECT_LE(m.persistentIndexCount(), m.groupCount() + 8);
}

TEST_F(ProductGrid, RowIndicatorMarksTheFocusedRow)
{
    GridView &grid = *named<GridView>(w(), "GridProducts");
    DataGridModel &m = *w().productsModel();
    // Only the products grid has the indicator; the basket grid has none.
    ASSERT_TRUE(grid.hasRowIndicator());
    EXPECT_FALSE(named<GridView>(w(), "GridBasket")->hasRowIndicator());
    showAt(1366);
    named<QAction>(w(), "ActionAddBarre")->trigger();
    grid.expandAll();
    // Dark pixels in the indicator cell (the left edge, one indentation wide) of a row.
    const auto marked = [&](const QModelIndex &index) {
        // The viewport is grabbed again on each call, so every check sees the current focus.
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect row = grid.visualRect(index);
        int dark = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < grid.indentation(); ++x)
                dark += qGray(shot.pixel(x, y)) < 100;
        // More than four pixels with a gray value under 100 in the row's left strip count as a
        // mark.
        return dark > 4;
    };
    const QModelIndex group = m.index(0, 0);
    const QModelIndex record = m.index(1, 0, group);
    grid.setCurrentIndex(record);
    EXPECT_TRUE(marked(record));
    EXPECT_FALSE(marked(m.index(0, 0, group)));
    EXPECT_FALSE(marked(group));
    grid.setCurrentIndex(group);
    EXPECT_TRUE(marked(group)) << "a group row is marked too";
    EXPECT_FALSE(marked(record));

    // A group row's expand button stands one indentation in; the indicator cell only focuses.
    const QModelIndex second = m.index(1, 0);
    grid.collapseAll();
    // Measured from the left edge of the AddToBasket column: half an indentation in is the
    // indicator cell, and one and a half is the expand button.
    const int left = grid.header()->sectionViewportPosition(m.column(QStringLiteral("AddToBasket")));
    const int y = grid.visualRect(second).center().y();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(left + grid.indentation() / 2, y));
    EXPECT_FALSE(grid.isExpanded(second));
    // A click in the indicator cell moves the focus to group 1 without expanding it.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(left + grid.indentation() * 3 / 2, y));
    EXPECT_TRUE(grid.isExpanded(second));
    // A second click on the button collapses the group again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(left + grid.indentation() * 3 / 2, y));
    EXPECT_FALSE(grid.isExpanded(second));
    // The focused group is collapsed here, so the Right key must expand it.
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_TRUE(grid.isExpanded(second)) << "the keyboard opens a group as well";
}

} // namespace
