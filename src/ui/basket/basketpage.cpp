/*
 * Shows the basket lines of the data module's detail data set in a grid through a DataGridModel,
 * with a NumberDelegate that edits each cell in a NumberEdit. Navigator clicks go to
 * pressNavigatorButton, which first offers the button index to
 * GridBasketDBTableView1NavigatorButtonsButtonClick for delete, empty and insert, and otherwise
 * moves the current row itself. Key presses on the grid pass through eventFilter to MyKeyDown,
 * which consumes a key by setting it to 0. Each change of current cell moves tblDettaglio to the
 * matching record and, like each model reset, refreshes whether delete and empty are enabled. The
 * delegate has no language until applyTexts is called.
 */
#include "ui/basket/basketpage.h"

#include "basket/basketcolumns.h"
#include "basket/basketstore.h"
#include "calc/numberinput.h"
#include "data/modulodati.h"
#include "i18n/messages.h"
#include "i18n/owntexts.h"
#include "i18n/translation.h"
#include "ui/calc/calcfields.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/errorhandler.h"
#include "ui/common/gridview.h"
#include "ui/common/programicon.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const OwnText hintFirst{"GridBasketNavigatorFirstHint", "First line"};
const OwnText hintPriorPage{"GridBasketNavigatorPriorPageHint", "Previous page"};
const OwnText hintNextPage{"GridBasketNavigatorNextPageHint", "Next page"};
const OwnText hintLast{"GridBasketNavigatorLastHint", "Last line"};
const OwnText hintDelete{"GridBasketNavigatorDeleteHint", "Delete the line"};
const OwnText hintEmpty{"GridBasketNavigatorEmptyHint", "Empty the basket"};
const OwnText DetailsCaption{"btnEstimateDetails", "Estimate details…"};

// Quantities (whole, at least 1), packs and prices (zero or more) are read by the one number
// reader, as the calculators are: "." or "," is the decimal separator in every language. Text the
// reader refuses keeps the editor open and says why; it is never stored, nor anything made of it.
class NumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setLanguage(const TranslationLookup *lookup, const QString &languageCode)
    {
        m_lookup = lookup;
        m_language = languageCode;
    }

    // The column is looked up in the DataGridModel's own column list, and a model of another type
    // gets the default rule. The price format is tested before the field name, so a Qta column
    // formatted as a price takes the price rule.
    static NumberRule ruleOf(const QModelIndex &index)
    {
        const auto *m = qobject_cast<const DataGridModel *>(index.model());
        const GridColumn *column = m ? &m->columns().at(index.column()) : nullptr;
        if (column && column->format == ColumnFormat::Price)
            return {0, 999999999, 2};
        if (column && column->field == QLatin1String("Qta"))
            return {1, 999999999, 0};
        return {0, 999999999, 3};
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new NumberEdit(QStringLiteral("GridBasketEditor"), ruleOf(index), parent);
        editor->setLanguage(m_lookup, m_language);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return editor;
    }
    // Empty or null cells open with an empty editor. Prices are shown with exactly 2 decimals,
    // other numbers with up to 15 so no stored digit is lost, and the text is selected so that
    // typing replaces it.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        auto *line = static_cast<NumberEdit *>(editor);
        if (v.isNull() || v.toString().isEmpty()) {
            line->clear();
            return;
        }
        line->setText(numberInputText(v.toDouble(), numberLocale(m_language), line->rule().decimals == 2 ? 2 : 15));
        line->selectAll();
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const std::optional<double> value = static_cast<NumberEdit *>(editor)->value();
        if (!value)
            return; // erased: the line keeps its value
        // Prices are rounded to cents before storing: 2.006 becomes 200.6, rounds to 201 and is
        // stored as 2.01.
        const double rounded = ruleOf(index).decimals == 2 ? std::round(*value * 100) / 100 : *value;
        // Whole numbers stay whole, so a quantity of 3 is stored as 3, not 3.0.
        model->setData(index, rounded == std::floor(rounded) && rounded < 1e15 ? QVariant(qint64(rounded)) : QVariant(rounded));
    }

protected:
    // While the editor's text breaks its rule, Return, Enter, Tab and Backtab are swallowed, so
    // the delegate neither commits nor closes. Focus-out returns false without reaching the base
    // filter, which would otherwise commit and close the editor on losing focus.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *editor = qobject_cast<NumberEdit *>(watched);
        if (editor && !editor->problem().isEmpty()) {
            const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
            const bool commits = key
                                 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab
                                     || key->key() == Qt::Key_Backtab);
            if (commits || event->type() == QEvent::FocusOut) {
                editor->explainProblem(); // the editor stays open; Esc gives the old value back
                return commits;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    const TranslationLookup *m_lookup = nullptr;
    QString m_language;
};

} // namespace

BasketPage::BasketPage(TModuloDati &dm, std::function<bool(const QString &)> confirm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_confirm(std::move(confirm))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The page filters the grid's own key presses so that MyKeyDown sees them before the grid
    // does.
    GridBasket = new GridView(this);
    GridBasket->setObjectName(QStringLiteral("GridBasket"));
    GridBasket->setRootIsDecorated(false);
    GridBasket->setIndentation(0);
    GridBasket->setTabKeyNavigation(true);
    GridBasket->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The delegate is parented to the grid and gets its language only later, in applyTexts.
    GridBasket->setItemDelegate(new NumberDelegate(GridBasket));
    GridBasket->installEventFilter(this);
    layout->addWidget(GridBasket, 1);

    auto *navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("GridBasketNavigator"));
    auto *nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(2, 2, 2, 2);
    nav->setSpacing(1);
    nav->addWidget(navigatorButton(First, "GridBasketNavigatorFirst", "nav_first"));
    nav->addWidget(navigatorButton(PriorPage, "GridBasketNavigatorPriorPage", "nav_prior_page"));
    nav->addWidget(navigatorButton(NextPage, "GridBasketNavigatorNextPage", "nav_next_page"));
    nav->addWidget(navigatorButton(Last, "GridBasketNavigatorLast", "nav_last"));
    GridBasketNavigatorDelete = navigatorButton(Delete, "GridBasketNavigatorDelete", "delete_line");
    nav->addWidget(GridBasketNavigatorDelete);
    GridBasketNavigatorEmpty = navigatorButton(Empty, "GridBasketNavigatorEmpty", "empty_basket");
    nav->addWidget(GridBasketNavigatorEmpty);
    nav->addStretch(1);
    btnEstimateDetails = new QToolButton(this);
    btnEstimateDetails->setObjectName(QStringLiteral("btnEstimateDetails"));
    btnEstimateDetails->setIcon(programIcon(QStringLiteral("estimate_details")));
    btnEstimateDetails->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnEstimateDetails->setAutoRaise(true);
    btnEstimateDetails->setIconSize(QSize(18, 18));
    connect(btnEstimateDetails, &QToolButton::clicked, this, &BasketPage::detailsRequested);
    nav->addWidget(btnEstimateDetails);
    layout->addWidget(navigator);

    m_model = new DataGridModel(basketColumns(), this);
    m_model->setHeaderIcon(QStringLiteral("Package"), programIcon(QStringLiteral("package")));
    m_model->setDataSet(dm.dsDettaglio.dataSet);
    GridBasket->setModel(m_model);
    GridBasket->applyColumnGeometry();
    // A reset can add or remove every line, so the delete and empty buttons are re-enabled from
    // the new line count.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateEmptyButton(); });
    connect(GridBasket->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guard([this] { GridBasketDBTableView1FocusedRecordChanged(); }));
}

// Each button captures its navigator index, which is how pressNavigatorButton tells them apart.
// The object name given here is also how applyTexts finds the button again.
QToolButton *BasketPage::navigatorButton(int index, const char *name, const char *icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(programIcon(QString::fromLatin1(icon)));
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
    connect(b, &QToolButton::clicked, this, guard([this, index] { pressNavigatorButton(index); }));
    return b;
}

void BasketPage::applyTexts(const TranslationLookup &lookup, const QString &languageCode)
{
    // Buttons are matched by the object names given in the constructor; a name with no button is
    // skipped.
    const std::pair<const char *, const OwnText *> hints[] = {
        {"GridBasketNavigatorFirst", &hintFirst},       {"GridBasketNavigatorPriorPage", &hintPriorPage},
        {"GridBasketNavigatorNextPage", &hintNextPage}, {"GridBasketNavigatorLast", &hintLast},
        {"GridBasketNavigatorDelete", &hintDelete},     {"GridBasketNavigatorEmpty", &hintEmpty}};
    for (const auto &[name, text] : hints)
        if (auto *b = findChild<QToolButton *>(QString::fromLatin1(name)))
            b->setToolTip(ownText(lookup, *text, languageCode));
    // The static cast relies on the constructor having installed a NumberDelegate on this grid.
    static_cast<NumberDelegate *>(GridBasket->itemDelegate())->setLanguage(&lookup, languageCode);
    btnEstimateDetails->setText(ownText(lookup, DetailsCaption, languageCode));
}

// The basket's own rules run first; only the moves they leave undone are carried out by the grid.
void BasketPage::pressNavigatorButton(int index)
{
    bool done = false;
    GridBasketDBTableView1NavigatorButtonsButtonClick(index, done);
    if (done)
        return;
    // The grid's own movements.
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // The page is the number of whole rows the viewport holds, less one, and never below one: a
    // 400-pixel viewport with 20-pixel rows gives 20 - 1 = 19. The inner max keeps a row height of
    // 0 or -1 from being used as a divisor.
    const int page = std::max(1, GridBasket->viewport()->height() / std::max(1, GridBasket->sizeHintForRow(0)) - 1);
    // Without a current cell the move counts from the first row; with 50 rows and row 40 current,
    // NextPage goes to min(49, 59) = 49.
    const int row = GridBasket->currentIndex().isValid() ? GridBasket->currentIndex().row() : 0;
    int target = 0;
    switch (index) {
    case First:
        target = 0;
        break;
    case PriorPage:
        target = std::max(0, row - page);
        break;
    case NextPage:
        target = std::min(rows - 1, row + page);
        break;
    case Last:
        target = rows - 1;
        break;
    default:
        return;
    }
    const int column = GridBasket->currentIndex().isValid() ? GridBasket->currentIndex().column() : 0;
    GridBasket->setCurrentIndex(m_model->index(target, column));
    GridBasket->setFocus();
}

// Only Delete, Empty and Insert set ADone; for any other index it keeps the value the caller gave
// it, which pressNavigatorButton sets to false.
void BasketPage::GridBasketDBTableView1NavigatorButtonsButtonClick(int AButtonIndex, bool &ADone)
{
    if (AButtonIndex == Delete) {
        ADone = true;
        deleteCurrentLine();
    } else if (AButtonIndex == Empty) {
        ADone = true;
        emptyBasket();
    } else if (AButtonIndex == Insert) {
        ADone = true; // the basket never starts a line by itself
    }
}

void BasketPage::deleteCurrentLine()
{
    const QModelIndex current = GridBasket->currentIndex();
    if (!current.isValid())
        return;
    bool ok = false;
    // The basket addresses lines by their NumeroRiga value, read from the record behind the
    // current grid row; a value that is not a number stops the delete.
    const int number = m_dm.tblDettaglio->value(m_model->recordAt(current), QStringLiteral("NumeroRiga")).toInt(&ok);
    if (!ok)
        return;
    // A positive returned number is made the current line.
    const int next = Basket::deleteLine(m_dm, number);
    if (next > 0)
        setCurrentLine(next);
    updateEmptyButton();
}

void BasketPage::emptyBasket()
{
    // Nothing changes when the user does not answer Yes to the SvuotaBasket question.
    if (!m_confirm(MessageKeys::SvuotaBasket))
        return;
    Basket::empty(m_dm);
    updateEmptyButton();
}

void BasketPage::setCurrentLine(int lineNumber)
{
    Table &lines = *m_dm.tblDettaglio;
    int record = 0;
    // A linear scan of the records; when no record has that number, record 0 stays the target.
    for (int r = 0; r < lines.recordCount(); ++r)
        if (lines.value(r, QStringLiteral("NumeroRiga")).toInt() == lineNumber) {
            record = r;
            break;
        }
    // An invalid current index reports column -1, hence the max with 0.
    const QModelIndex index = m_model->indexOfRecord(record, std::max(0, GridBasket->currentIndex().column()));
    if (index.isValid())
        GridBasket->setCurrentIndex(index);
}

void BasketPage::focusFirstLine()
{
    GridBasket->setFocus();
    // On an empty basket the index is invalid and only the focus moves.
    const QModelIndex first = m_model->index(0, 0);
    if (first.isValid())
        GridBasket->setCurrentIndex(first);
}

void BasketPage::updateEmptyButton()
{
    const bool lines = Basket::lineCount(m_dm) > 0;
    GridBasketNavigatorEmpty->setEnabled(lines);
    GridBasketNavigatorDelete->setEnabled(lines);
}

void BasketPage::GridBasketDBTableView1FocusedRecordChanged()
{
    const QModelIndex current = GridBasket->currentIndex();
    // This keeps the table's current record in step with the row the user is on.
    if (current.isValid())
        m_dm.tblDettaglio->setRecNo(m_model->recordAt(current));
    updateEmptyButton();
}

bool BasketPage::currentIsLastLine() const
{
    const QModelIndex current = GridBasket->currentIndex();
    return current.isValid() && current.row() == m_model->rowCount() - 1;
}

void BasketPage::MyKeyDown(QAbstractItemView *pGrid, int &pKey)
{
    switch (pKey) {
    // Insert is consumed even though the navigator does nothing with it, so the grid never acts on
    // the key.
    case Qt::Key_Insert:
        pressNavigatorButton(Insert);
        pKey = 0;
        break;
    case Qt::Key_Delete:
        // Delete is always consumed, and removes a line only while the delete button is enabled.
        if (GridBasketNavigatorDelete->isEnabled())
            pressNavigatorButton(Delete);
        pKey = 0;
        break;
    case Qt::Key_Down:
        // Down on the last line is swallowed so the cursor stays on that line.
        if (currentIsLastLine())
            pKey = 0;
        break;
    case Qt::Key_Tab: {
        // Hidden columns are skipped, so Tab stops on the last cell the user can see; with every
        // column hidden lastVisible stays -1 and Tab is not stopped.
        int lastVisible = -1;
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (!static_cast<QTreeView *>(pGrid)->isColumnHidden(c))
                lastVisible = c;
        if (currentIsLastLine() && pGrid->currentIndex().column() == lastVisible)
            pKey = 0;
        break;
    }
    default:
        break;
    }
}

bool BasketPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridBasket && event->type() == QEvent::KeyPress) {
        // The key is copied so that MyKeyDown can set it to 0, and a zeroed key stops the event
        // here.
        int key = static_cast<QKeyEvent *>(event)->key();
        guarded([&] { MyKeyDown(GridBasket, key); });
        if (key == 0)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
