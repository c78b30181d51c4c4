#pragma once

#include "catalog/gridcolumns.h"
#include "data/dataset.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QPointer>

#include <vector>

class DataSet;

// A grid over a data set: its columns by name, optionally grouped by one field
// (group rows first level, records second level). Follows the data set as it is rebuilt.
class DataGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    DataGridModel(QList<GridColumn> columns, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    void setGroupField(const QString &field) { m_groupField = field; }
    bool isGrouped() const { return !m_groupField.isEmpty(); }
    // Within a group, records follow this field in the order people read codes; the data
    // set's own order is kept between groups and for equal codes.
    void setCodeOrderField(const QString &field) { m_codeOrderField = field; }

    const QList<GridColumn> &columns() const { return m_columns; }
    int column(const QString &name) const;
    void setColumnField(const QString &name, const QString &field);
    void setCaption(const QString &name, const QString &caption);
    void setButtonHint(const QString &name, const QString &hint);
    void setButtonIcon(const QString &name, const QIcon &icon);
    void setHeaderIcon(const QString &name, const QIcon &icon);
    QString caption(int column) const;
    // The data set column a grid column shows; -1 when the result lacks it.
    int fieldOf(int column) const { return column >= 0 && size_t(column) < m_fieldOfColumn.size() ? m_fieldOfColumn[size_t(column)] : -1; }

    // Record (visible row of the data set) shown at an index; -1 for a group row.
    int recordAt(const QModelIndex &index) const;
    QModelIndex indexOfRecord(int record, int column = 0) const;
    bool isGroupRow(const QModelIndex &index) const;
    // First record of a group row, or of the record row itself.
    int firstRecordOf(const QModelIndex &index) const;
    int groupCount() const { return int(m_groups.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Editable columns of a table's records write the value and save the record at once.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    static QIcon statusIcon(int state);
    // How many indexes views keep alive on this model; they cost memory and time on every change.
    int persistentIndexCount() const { return int(persistentIndexList().size()); }

private:
    void rebuild();
    void resolveFields();
    void sortGroupsByCode();
    struct Group {
        QString value;
        std::vector<int> records;
    };
    QList<GridColumn> m_columns;
    QHash<QString, int> m_columnIndex;
    QPointer<DataSet> m_dataSet;
    QString m_groupField;
    QString m_codeOrderField;
    std::vector<Group> m_groups;
    std::vector<int> m_groupOfRecord; // record -> group
    std::vector<int> m_positionInGroup; // record -> row within its group
    std::vector<int> m_fieldOfColumn; // column -> data set field, -1 when missing
    QHash<int, QString> m_captions;
    QHash<int, QString> m_hints;
    QHash<int, QIcon> m_buttonIcons;
    QHash<int, QIcon> m_headerIcons;
};
