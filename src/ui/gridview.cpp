/*
 * Implements the read-only grids. Each grid selects one whole row at a time and paints a message
 * when the model has no rows. Clicking a Button column, or pressing Space on one, emits
 * buttonClicked with the column's name; group rows never emit it. Column sizes come from the
 * DataGridModel's column list: applyColumnGeometry sets fixed or interactive sections and hides
 * columns that are never shown, then fitColumns, which also runs on every resize, stretches the
 * design widths to the viewport.
 */
#include "ui/gridview.h"

#include "ui/datagridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

GridView::GridView(QWidget *parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setIndentation(12);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // Clicks do nothing when the model is not a DataGridModel or the row is a group row.
        DataGridModel *m = gridModel();
        if (!m || m->isGroupRow(index))
            return;
        // Columns are looked up by view column, so the model's column list must cover every column
        // of the view.
        const GridColumn &col = m->columns().at(index.column());
        if (col.kind == ColumnKind::Button)
            emit buttonClicked(col.name, index);
    });
}

DataGridModel *GridView::gridModel() const { return qobject_cast<DataGridModel *>(model()); }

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
        header()->setSectionResizeMode(c, cols[c].resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        // This only hides columns. A column already hidden for another reason is not shown again
        // here.
        if (cols[c].neverVisible)
            setColumnHidden(c, true);
    }
    fitColumns();
}

void GridView::fitColumns()
{
    DataGridModel *m = gridModel();
    if (!m)
        return;
    const QList<GridColumn> &cols = m->columns();
    // The first column also holds the tree's indentation.
    const int indent = rootIsDecorated() ? 2 * indentation() : 0;
    // Design widths suit a small, narrow font; wider fonts get wider columns.
    const double fontScale = std::max(1.0, fontMetrics().averageCharWidth() / 4.5);
    const auto width = [&](int c) { return cols[c].width * fontScale + (c == 0 ? indent : 0); };
    double design = 0;
    for (int c = 0; c < cols.size(); ++c)
        if (!isColumnHidden(c))
            design += width(c);
    const int available = viewport()->width();
    // With a design width of 400 and a viewport of 600, the factor is 1.5. With a viewport of 300,
    // the factor stays 1.0 and the grid scrolls sideways instead of squeezing.
    const double factor = design > 0 && available > design ? available / design : 1.0;
    int used = 0;
    for (int c = 0; c < cols.size(); ++c)
        if (!cols[c].resizable) {
            header()->resizeSection(c, int(width(c) * factor));
            if (!isColumnHidden(c))
                used += header()->sectionSize(c);
        }
    // The resizable column takes what is left, never less than its own design width.
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].resizable)
            header()->resizeSection(c, std::max(int(width(c)), available - used));
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // Refitting after the base resize keeps the columns filling the new viewport width.
    fitColumns();
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // Only a model with no top-level rows and a non-empty text gets the message, drawn over what
    // the base view has painted.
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
    // Invalid indexes, group rows and other models fall through to the normal key handling.
    if (event->key() == Qt::Key_Space && m && current.isValid() && !m->isGroupRow(current)) {
        const GridColumn &col = m->columns().at(current.column());
        if (col.kind == ColumnKind::Button) {
            emit buttonClicked(col.name, current);
            // The key press is consumed here, so QTreeView never sees this Space.
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}
