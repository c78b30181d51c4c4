#pragma once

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
    // Applies widths, fixed sizes and the one resizable column from the model's columns.
    void applyColumnGeometry();
    // Spreads the width over the visible columns in proportion to their design widths.
    void fitColumns();

signals:
    void buttonClicked(const QString &columnName, const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_emptyText;
};
