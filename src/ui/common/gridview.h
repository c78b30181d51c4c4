#pragma once

#include <QHash>
#include <QTreeView>

class DataGridModel;

// The grids of the main window: a tree view that shows a text when it has no rows and
// reports clicks on button columns. A grouped model's group rows are drawn across the grid
// with their expand button; a row indicator can mark the focused row at the left edge.
class GridView : public QTreeView {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    void setEmptyText(const QString &text);
    QString emptyText() const { return m_emptyText; }
    DataGridModel *gridModel() const;
    void setModel(QAbstractItemModel *model) override;
    // Applies widths, fixed sizes and the one resizable column from the model's columns.
    void applyColumnGeometry();
    // Fits the visible columns into the width: each keeps what its content needs to read,
    // shares shrink in proportion to the design widths, and the resizable column takes the rest.
    // Only when even that does not fit does the grid scroll sideways. A hidden grid fits its
    // columns when it is shown, at the width it then has.
    void fitColumns();
    // The width a column needs so that its header and every cell read uncut.
    int minimumColumnWidth(int column);
    void setRowIndicator(bool on);
    bool hasRowIndicator() const { return m_rowIndicator; }

signals:
    void buttonClicked(const QString &columnName, const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int headerWidth(int column) const;
    int firstVisibleColumn() const;
    int leftEdge() const; // where the first visible column starts in the viewport
    void drawIndicator(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool m_rowIndicator = false;
    bool m_fitPending = false;
    int contentWidth(int column);
    bool isNumericColumn(int column);
    QString m_emptyText;
    QHash<int, int> m_contentWidths; // column -> widest cell text, until the rows change
    QHash<int, bool> m_numeric; // column -> every cell is a number
    // Widths of texts already measured, by font (cells, bold cells, header, bold header): a
    // re-sized list mostly shows texts measured for the one before.
    int textWidth(int role, const QFont &font, const QString &text) const;
    mutable QHash<QString, int> m_textWidths[4];
};
