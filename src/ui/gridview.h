#pragma once

#include <QHash>
#include <QTreeView>

class DataGridModel;

// The grids of the main window: a tree view that shows a text when it has no rows and
// reports clicks on button columns.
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
    // Only when even that does not fit does the grid scroll sideways.
    void fitColumns();
    // The width a column needs so that its header and every cell read uncut.
    int minimumColumnWidth(int column);

signals:
    void buttonClicked(const QString &columnName, const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int headerWidth(int column) const;
    int contentWidth(int column);
    bool isNumericColumn(int column);
    QString m_emptyText;
    QHash<int, int> m_contentWidths; // column -> widest cell text, until the rows change
    QHash<int, bool> m_numeric;      // column -> every cell is a number
};
