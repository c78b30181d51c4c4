/*
 * Sets up a QTreeView for the main window's data grids: single-row selection, no editing, and
 * button columns that emit buttonClicked on a click or on Space. A grouped model's group rows are
 * painted across the full width with their own indicator and expand button, and an empty model
 * shows a placeholder text. fitColumns sizes the visible columns from each column's design width,
 * scaled by the font, the measured width of its header and widest cells, and the viewport width.
 * Measured widths are cached per column and per text. The column caches are dropped when the
 * model's rows, the font or the style change. Fitting waits while the grid is hidden and runs
 * again on show and on every resize.
 */
#include "ui/common/gridview.h"

#include "ui/common/datagridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <vector>

#include <algorithm>

GridView::GridView(QWidget *parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    // Uniform row heights let the view take every row's height from one row, which keeps long
    // lists fast.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The indentation is also the width of the row indicator cell and of a group row's expand
    // button, so this value sets both.
    setIndentation(14);
    // Group rows carry their own expand button (drawn with the row), records none.
    setRootIsDecorated(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);
    // Narrow columns of one or two digits are sized by their content, not by a style's floor.
    header()->setMinimumSectionSize(8);
    // Clicks on group rows never report a button, even when the column under them is a button
    // column.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        DataGridModel *m = gridModel();
        if (!m || m->isGroupRow(index))
            return;
        const GridColumn &col = m->columns().at(index.column());
        if (col.kind == ColumnKind::Button)
            emit buttonClicked(col.name, index);
    });
}

DataGridModel *GridView::gridModel() const
{
    // Any other model gives null, and most methods then do nothing.
    return qobject_cast<DataGridModel *>(model());
}

void GridView::setEmptyText(const QString &text)
{
    m_emptyText = text;
    viewport()->update();
}

void GridView::applyColumnGeometry()
{
    DataGridModel *m = gridModel();
    if (!m)
        return;
    const QList<GridColumn> &cols = m->columns();
    for (int c = 0; c < cols.size(); ++c) {
        // Only resizable columns can be dragged by the user; fitColumns still sets every width
        // itself.
        header()->setSectionResizeMode(c, cols[c].resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Columns are only hidden here, never shown again.
        if (cols[c].neverVisible)
            setColumnHidden(c, true);
    }
    fitColumns();
}

void GridView::setModel(QAbstractItemModel *model)
{
    // Drops every connection from the old model to this view, including the cache-clearing ones
    // made below, so the old model no longer triggers a refit.
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QTreeView::setModel(model);
    // Column caches belong to the old rows; the per-text caches stay, because a string's width
    // depends only on the font.
    m_contentWidths.clear();
    m_numeric.clear();
    if (!model)
        return;
    // New rows may need other widths: a sizing list brings ratings the plain list lacks.
    const auto forget = [this] {
        m_contentWidths.clear();
        m_numeric.clear();
        fitColumns();
    };
    // A reset, an edit or a reordering may each change the widest cell, so each one clears the
    // column caches and fits again.
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
}

void GridView::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    // A new font or style changes every measured width, so the per-text caches are emptied too;
    // the columns are not refitted here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_contentWidths.clear();
        m_numeric.clear();
        for (auto &widths : m_textWidths)
            widths.clear();
    }
}

int GridView::textWidth(int role, const QFont &font, const QString &text) const
{
    // The role picks one of the four caches, 0 to 3, so it must stay in that range.
    QHash<QString, int> &widths = m_textWidths[role];
    const auto known = widths.constFind(text);
    if (known != widths.cend())
        return known.value();
    // Past 20000 texts the cache is emptied whole rather than trimmed, and it refills from the
    // texts measured next.
    if (widths.size() > 20000) // a bound for a long session of broad lists
        widths.clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

namespace {

bool isNumber(const QVariant &v)
{
    // Only 64-bit and plain integers, doubles and strings that parse as a double count; unsigned
    // integers, dates and other types do not.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return true;
    case QMetaType::QString: {
        // A measure stored as text is still a number on screen, and must not be cut either.
        bool ok = false;
        // Surrounding blanks are ignored, so " 12 " counts as a number; an empty string does not
        // parse, so it does not count.
        v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QFont withBold(QFont font, bool bold)
{
    font.setBold(bold);
    return font;
}

} // namespace

int GridView::contentWidth(int column)
{
    // Kept until setModel, a model signal, or a font or style change clears the column caches.
    const auto cached = m_contentWidths.constFind(column);
    if (cached != m_contentWidths.cend())
        return cached.value();
    int width = 0;
    bool numeric = true;
    DataGridModel *m = gridModel();
    DataSet *rows = m ? m->dataSet() : nullptr;
    const int field = m ? m->fieldOf(column) : -1;
    // Button and status columns, columns with no field and a grid with no data set measure 0 and
    // count as numeric.
    if (rows && field >= 0 && m->columns().at(column).kind == ColumnKind::Value) {
        const GridColumn &col = m->columns().at(column);
        const QFont cellFont = withBold(font(), col.bold);
        const int role = col.bold ? 1 : 0;
        // Whole numbers and prices are widest at their extremes; other numbers may carry decimals.
        const bool byMagnitude = col.format == ColumnFormat::Integer || col.format == ColumnFormat::Price;
        QVariant low;
        QVariant high;
        for (const QVariant &v : rows->widestCandidates(field, byMagnitude)) {
            // A single value that is not a number makes the whole column non-numeric.
            numeric = numeric && isNumber(v);
            // Plain numbers are only compared here; only the smallest and the largest get
            // formatted below. For -1200, 5 and 980, only -1200 and 980 are measured, since either
            // end may be the widest.
            if (byMagnitude && v.typeId() != QMetaType::QString && isNumber(v)) {
                if (!low.isValid() || v.toDouble() < low.toDouble())
                    low = v;
                if (!high.isValid() || v.toDouble() > high.toDouble())
                    high = v;
                continue;
            }
            // Texts, numbers stored as text, and every value when byMagnitude is off are formatted
            // and measured one by one.
            width = std::max(width, textWidth(role, cellFont, formatCell(v, col.format)));
        }
        // low and high stay invalid when no plain number was seen, and are then skipped.
        for (const QVariant &v : {low, high})
            if (v.isValid())
                width = std::max(width, textWidth(role, cellFont, formatCell(v, col.format)));
    }
    m_contentWidths.insert(column, width);
    m_numeric.insert(column, numeric);
    return width;
}

bool GridView::isNumericColumn(int column)
{
    // Called only because it fills m_numeric for the column as a side effect.
    contentWidth(column);
    return m_numeric.value(column);
}

int GridView::headerWidth(int column) const
{
    const DataGridModel *m = gridModel();
    const bool bold = m->columns().at(column).bold;
    // Roles 2 and 3 pick the plain and bold header caches. Both callers reach this only with a
    // grid model set.
    int width = textWidth(bold ? 3 : 2, withBold(header()->font(), bold), m->caption(column));
    // A header icon adds the small icon size plus 4 pixels of spacing.
    if (!m->headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull())
        width += header()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header()) + 4;
    // For example, a 60-pixel caption with a header margin of 4 needs 60 + 8 + 4 = 72 pixels.
    return width + 2 * header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 4;
}

int GridView::minimumColumnWidth(int column)
{
    DataGridModel *m = gridModel();
    if (!m)
        return 0;
    const GridColumn &col = m->columns().at(column);
    // Text margins of a cell, as the item delegate draws them, and a little air.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    switch (col.kind) {
    case ColumnKind::Button:
    case ColumnKind::Status:
        // These cells hold only an icon. A status cell needs 20 pixels or the icon size if that is
        // larger, and a button cell needs the icon size; either gets the padding on top, or the
        // header width if that is wider.
        return std::max(headerWidth(column), std::max(col.kind == ColumnKind::Status ? 20 : icon, icon) + padding);
    case ColumnKind::Value:
        break;
    }
    return std::max(headerWidth(column), contentWidth(column) + padding);
}

void GridView::fitColumns()
{
    DataGridModel *m = gridModel();
    if (!m)
        return;
    // Measuring every header and cell for a width the grid does not have yet is wasted.
    if (!isVisible()) {
        // showEvent runs the fit that was put off here.
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    const QList<GridColumn> &cols = m->columns();
    // Design widths suit a small, narrow font; wider fonts get wider columns.
    const double fontScale = std::max(1.0, fontMetrics().averageCharWidth() / 4.5);
    // The first visible column also holds the indentation of record rows.
    const int indent = m->isGrouped() ? indentation() : 0;
    int firstVisible = -1;
    int stretch = -1;
    struct Want {
        int column;
        double least;
        double wish;
    };
    std::vector<Want> fixed;
    double stretchLeast = 0;
    double stretchWish = 0;
    for (int c = 0; c < cols.size(); ++c) {
        if (isColumnHidden(c))
            continue;
        // Only the first visible column gets the indent, added to both its least and its wished
        // width.
        const int extra = firstVisible < 0 ? indent : 0;
        if (firstVisible < 0)
            firstVisible = c;
        const double design = cols[c].width * fontScale;
        const bool text = cols[c].kind == ColumnKind::Value && cols[c].format == ColumnFormat::Plain;
        double least = minimumColumnWidth(c);
        // The resizable column stays out of the proportional shrink and later takes whatever width
        // the fixed columns leave.
        if (cols[c].resizable) {
            // The description gives way first, down to a dozen characters.
            stretch = c;
            // With an 8-pixel average character it never goes below 96 pixels, or below its header
            // if that is wider.
            stretchLeast = std::max(double(headerWidth(c)), 12.0 * fontMetrics().averageCharWidth()) + extra;
            stretchWish = std::max(stretchLeast, design + extra);
            continue;
        }
        // A long text may be shortened to its design width; numbers, codes and icons never are.
        if (text && cols[c].name != QLatin1String("Codice") && least > design && !isNumericColumn(c))
            least = std::max(double(headerWidth(c)), design);
        // least is what the column may shrink to; wish is its design width, or its content if that
        // is wider.
        fixed.push_back({c, least + extra, std::max(least, design) + extra});
    }
    const double available = viewport()->width();
    double wished = 0;
    for (const Want &w : fixed)
        wished += w.wish;
    // Shrink the wishes in proportion, never below what the content needs.
    const double room = available - stretchWish;
    std::vector<double> widths;
    widths.reserve(fixed.size());
    for (const Want &w : fixed)
        widths.push_back(w.wish);
    // When the wishes fit, every fixed column gets its wish and the resizable column gets the
    // rest.
    if (wished > room) {
        std::vector<bool> atLeast(fixed.size(), false);
        // Each round scales the free columns by one factor. A column whose scaled width would fall
        // below its least is pinned there and the factor is recomputed. Each round that changes
        // anything pins at least one more column, so one round more than the column count is
        // enough.
        for (int round = 0; round < int(fixed.size()) + 1; ++round) {
            double floorSum = 0;
            double share = 0;
            for (size_t i = 0; i < fixed.size(); ++i)
                (atLeast[i] ? floorSum : share) += atLeast[i] ? fixed[i].least : fixed[i].wish;
            // For example, room 300, wishes 200 and 200, leasts 50 and 170: the factor 0.75 gives
            // 150, below 170, so the second is pinned; then (300 - 170) / 200 = 0.65 gives 130 and
            // 170. When the pinned leasts exceed the room, the factor drops to 0 and columns fall
            // to their leasts.
            const double factor = share > 0 ? std::max(0.0, (room - floorSum) / share) : 0.0;
            bool changed = false;
            for (size_t i = 0; i < fixed.size(); ++i) {
                if (atLeast[i])
                    continue;
                if (fixed[i].wish * factor < fixed[i].least) {
                    atLeast[i] = true;
                    changed = true;
                }
            }
            if (!changed) {
                for (size_t i = 0; i < fixed.size(); ++i)
                    widths[i] = atLeast[i] ? fixed[i].least : fixed[i].wish * factor;
                break;
            }
        }
    }
    int used = 0;
    for (size_t i = 0; i < fixed.size(); ++i) {
        // Widths are rounded up, so the total may pass the viewport by up to a pixel per column.
        const int w = int(std::ceil(widths[i]));
        header()->resizeSection(fixed[i].column, w);
        used += w;
    }
    if (stretch >= 0)
        header()->resizeSection(stretch, std::max(int(std::ceil(stretchLeast)), int(available) - used));
    // Hidden columns keep a sensible width for when a layout shows them.
    for (int c = 0; c < cols.size(); ++c)
        if (isColumnHidden(c) && header()->sectionSize(c) == 0)
            header()->resizeSection(c, int(cols[c].width * fontScale));
}

void GridView::setRowIndicator(bool on)
{
    m_rowIndicator = on;
    viewport()->update();
}

int GridView::firstVisibleColumn() const
{
    // Walks visual order and returns the logical index, because the two may differ.
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

int GridView::leftEdge() const
{
    const int first = firstVisibleColumn();
    // sectionViewportPosition already accounts for horizontal scrolling, so the edge moves with
    // it.
    return first < 0 ? 0 : header()->sectionViewportPosition(first);
}

// Records stand one indentation in; their indentation holds the indicator. Group rows hold
// the indicator and their expand button there, and their text runs across every column.
void GridView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DataGridModel *m = gridModel();
    if (m && m->isGroupRow(index))
        drawGroupRow(painter, option, index);
    else
        QTreeView::drawRow(painter, option, index);
}

void GridView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Only records of a grouped grid come here: their indentation is the indicator's cell.
    painter->fillRect(rect, palette().brush(QPalette::Base));
    // Only the first indentation-wide part of the branch area is painted as the indicator.
    drawIndicator(painter, QRect(rect.left(), rect.top(), indentation(), rect.height()), index);
}

void GridView::drawIndicator(QPainter *painter, const QRect &cell, const QModelIndex &index) const
{
    // With the indicator off nothing is drawn, not even the cell's background.
    if (!m_rowIndicator)
        return;
    painter->save();
    painter->fillRect(cell, palette().brush(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    const QModelIndex current = currentIndex();
    // Rows are matched by row and parent, not by column, so whichever cell has focus marks its
    // row.
    if (current.isValid() && current.row() == index.row() && current.parent() == index.parent()) {
        // The focused row: a small triangle pointing at it.
        const double h = std::min(cell.width(), cell.height()) * 0.45;
        const QPointF c = QRectF(cell).center();
        const QPolygonF triangle{QPointF(c.x() - h / 2.5, c.y() - h / 2), QPointF(c.x() - h / 2.5, c.y() + h / 2),
                                 QPointF(c.x() + h / 2, c.y())};
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(triangle);
    }
    painter->restore();
}

void GridView::drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DataGridModel *m = gridModel();
    const int left = leftEdge();
    // The row starts where the first visible column begins and spans at least the viewport, or all
    // the columns if they are wider.
    const int right = std::max(viewport()->width(), left + header()->length());
    const QRect row(left, option.rect.top(), right - left, option.rect.height());
    const int step = indentation();
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    painter->save();
    painter->fillRect(row, palette().brush(selected ? QPalette::Highlight : QPalette::Base));
    // From the left: one indentation for the indicator, the next for the expand button, then the
    // text after a 4-pixel gap.
    drawIndicator(painter, QRect(left, row.top(), step, row.height()), index);
    QStyleOption branch;
    branch.initFrom(this);
    branch.rect = QRect(left + step, row.top(), step, row.height());
    branch.state = QStyle::State_Children | QStyle::State_Item;
    // Expansion is read on column 0, the same index mousePressEvent toggles.
    if (isExpanded(index.siblingAtColumn(0)))
        branch.state |= QStyle::State_Open;
    if (selected)
        branch.state |= QStyle::State_Selected;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, this);
    const QModelIndex first = index.siblingAtColumn(0);
    QFont font = painter->font();
    // A font the model gives for the group's first cell, such as a bold one, replaces the
    // painter's font.
    const QVariant bold = m->data(first, Qt::FontRole);
    if (bold.isValid())
        font = bold.value<QFont>();
    painter->setFont(font);
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = row.adjusted(2 * step + 4, 0, -4, 0);
    // Shows the first cell's text, elided to fit the width of the whole row.
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(m->data(first).toString(), Qt::ElideRight, text.width()));
    painter->restore();
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // The expand button of a group row stands where a record's first cell begins.
    const QPoint pos = event->position().toPoint();
    const QModelIndex at = indexAt(pos);
    const DataGridModel *m = gridModel();
    if (m && m->isGroupRow(at) && event->button() == Qt::LeftButton) {
        // Matches drawGroupRow: the button is the second indentation-wide cell from the left edge.
        const int left = leftEdge() + indentation();
        if (pos.x() >= left && pos.x() < left + indentation()) {
            const QModelIndex group = at.siblingAtColumn(0);
            setCurrentIndex(group);
            // The press toggles the group and makes it current without reaching QTreeView's own
            // handling.
            setExpanded(group, !isExpanded(group));
            event->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // Every resize refits, so the resizable column keeps filling the width.
    fitColumns();
}

void GridView::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    if (m_fitPending)
        fitColumns();
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // The placeholder appears only when the root has no rows and a text is set; it is painted over
    // the viewport after the normal paint.
    if (model() && model()->rowCount() == 0 && !m_emptyText.isEmpty()) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(8, 16, -8, -8), Qt::AlignHCenter | Qt::AlignTop, m_emptyText);
    }
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Space on a button cell presses the button, as a click would.
    const QModelIndex current = currentIndex();
    DataGridModel *m = gridModel();
    // Group rows and non-button columns fall through to the normal key handling.
    if (event->key() == Qt::Key_Space && m && current.isValid() && !m->isGroupRow(current)) {
        const GridColumn &col = m->columns().at(current.column());
        if (col.kind == ColumnKind::Button) {
            emit buttonClicked(col.name, current);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}
