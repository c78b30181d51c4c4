/*
 * Presents a DataSet to item views, either as a flat table or as a two-level tree of group rows
 * and their records. Columns are found by name, and resolveFields maps each one to a data set
 * field index. rebuild runs on setDataSet and on every dataReset. It forms the groups in order of
 * first appearance, sorts each group by code, and fills the per-record vectors that indexOfRecord
 * needs to go from a record back to its index. The internal id of an index tells its level. Edits
 * go straight to a Table and are posted at once.
 */
#include "ui/common/datagridmodel.h"

#include "data/dataset.h"
#include "ui/common/errorhandler.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {
// Record rows store their group's index plus 1, so 0 is left free to mark group rows, and parent()
// subtracts 1 to find the group. Flat rows also use 0, but every check tests isGrouped() first.
constexpr quintptr GroupRowId = 0; // internal id of group rows; records carry group + 1

QFont boldFont()
{
    QFont f;
    f.setBold(true);
    return f;
}
} // namespace

DataGridModel::DataGridModel(QList<GridColumn> columns, QObject *parent) : QAbstractItemModel(parent), m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_columnIndex.insert(m_columns[i].name, i);
}

void DataGridModel::setDataSet(DataSet *dataSet)
{
    // Drops every connection from the old data set to this model, so its resets and row changes no
    // longer reach this grid.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::dataReset, this, &DataGridModel::rebuild);
        connect(m_dataSet, &DataSet::rowChanged, this, [this](int record) {
            const QModelIndex first = indexOfRecord(record, 0);
            // Records outside the data set give an invalid index and are ignored; otherwise the
            // whole row, from column 0 to the last, is reported.
            if (first.isValid())
                emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
        });
    }
    rebuild();
}

int DataGridModel::column(const QString &name) const
{
    return m_columnIndex.value(name, -1);
}

void DataGridModel::setColumnField(const QString &name, const QString &field)
{
    const int c = column(name);
    // Unknown names and unchanged fields do nothing. Otherwise all fields are resolved again and
    // column c is reported for the top-level rows.
    if (c < 0 || m_columns[c].field == field)
        return;
    m_columns[c].field = field;
    resolveFields();
    if (rowCount() > 0)
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

void DataGridModel::setCaption(const QString &name, const QString &caption)
{
    const int c = column(name);
    if (c < 0)
        return;
    // An override per column index; caption() prefers it to the column's own caption.
    m_captions.insert(c, caption);
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void DataGridModel::setButtonHint(const QString &name, const QString &hint)
{
    const int c = column(name);
    if (c >= 0)
        m_hints.insert(c, hint);
}

void DataGridModel::setButtonIcon(const QString &name, const QIcon &icon)
{
    const int c = column(name);
    if (c >= 0)
        m_buttonIcons.insert(c, icon);
}

void DataGridModel::setHeaderIcon(const QString &name, const QIcon &icon)
{
    const int c = column(name);
    if (c >= 0)
        m_headerIcons.insert(c, icon);
}

QString DataGridModel::caption(int column) const
{
    if (m_captions.contains(column))
        return m_captions.value(column);
    return column >= 0 && column < m_columns.size() ? m_columns[column].caption : QString();
}

void DataGridModel::resolveFields()
{
    // Every column starts at -1, so with no data set, or an inactive one, every cell is empty.
    // Only Value and Status columns get a field, and an empty field name stays -1 without a
    // lookup.
    m_fieldOfColumn.assign(size_t(m_columns.size()), -1);
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].kind == ColumnKind::Value || m_columns[c].kind == ColumnKind::Status)
            m_fieldOfColumn[size_t(c)] = m_columns[c].field.isEmpty() ? -1 : m_dataSet->fieldIndex(m_columns[c].field);
}

void DataGridModel::rebuild()
{
    // All lookups are cleared and refilled between the begin and end of the reset, so views never
    // read a stale mapping.
    beginResetModel();
    m_groups.clear();
    m_groupOfRecord.clear();
    m_positionInGroup.clear();
    resolveFields();
    const int records = m_dataSet ? m_dataSet->recordCount() : 0;
    // Without grouping, or with no records, the groups stay empty and the model stays flat.
    if (isGrouped() && records > 0) {
        const int field = m_dataSet->fieldIndex(m_groupField);
        // Read the group texts as stored: a product list holds thousands of records and a few
        // dozen groups, mostly in runs.
        const auto groupText = [&](int r) -> QByteArray {
            // A group field missing from the data set gives every record the same empty text, so
            // all records fall into one group.
            if (field < 0)
                return {};
            const QByteArrayView bytes = m_dataSet->textBytes(r, field);
            if (!bytes.isEmpty())
                return QByteArray::fromRawData(bytes.data(), bytes.size());
            return m_dataSet->value(r, field).toString().toUtf8();
        };
        QHash<QByteArray, int> groupOf;
        QByteArray previous;
        int g = -1;
        m_groupOfRecord.resize(size_t(records));
        for (int r = 0; r < records; ++r) {
            const QByteArray value = groupText(r);
            // The hash is searched only when the text differs from the previous record's text. For
            // the texts A A B A, records 0 and 1 go to group 0, record 2 creates group 1, and
            // record 3 finds group 0 again.
            if (g < 0 || value != previous) {
                auto it = groupOf.constFind(value);
                if (it == groupOf.cend()) {
                    g = int(m_groups.size());
                    // The key is copied out of the raw-data array, because the hash keeps it after
                    // that array's bytes are out of reach.
                    groupOf.insert(QByteArray(value.constData(), value.size()), g);
                    // A group is created only just before a record is added to it, so no group is
                    // ever empty.
                    m_groups.push_back({QString::fromUtf8(value), {}});
                } else {
                    g = it.value();
                }
                previous = value;
            }
            m_groupOfRecord[size_t(r)] = g;
            m_groups[size_t(g)].records.push_back(r);
        }
        // Positions are taken after sorting, because each record's position is its row in the
        // sorted group.
        sortGroupsByCode();
        m_positionInGroup.resize(size_t(records));
        for (const Group &group : m_groups)
            for (size_t i = 0; i < group.records.size(); ++i)
                m_positionInGroup[size_t(group.records[i])] = int(i);
    }
    endResetModel();
}

void DataGridModel::sortGroupsByCode()
{
    // With no code field, or a missing one, every group keeps the data set's order.
    const int field = m_codeOrderField.isEmpty() ? -1 : m_dataSet->fieldIndex(m_codeOrderField);
    if (field < 0)
        return;
    // The codes as stored, read once; a code kept as a number is compared as its text.
    std::vector<QByteArrayView> codes(size_t(m_dataSet->recordCount()));
    // Holds the converted texts for as long as the views in codes point at them.
    std::vector<QByteArray> converted;
    for (int r = 0; r < int(codes.size()); ++r) {
        codes[size_t(r)] = m_dataSet->textBytes(r, field);
        // A null value with no stored bytes keeps an empty view.
        if (codes[size_t(r)].isEmpty() && !m_dataSet->value(r, field).isNull()) {
            converted.push_back(m_dataSet->value(r, field).toString().toUtf8());
            codes[size_t(r)] = converted.back();
        }
    }
    const auto less = [&](int a, int b) { return compareCodes(codes[size_t(a)], codes[size_t(b)]) < 0; };
    for (Group &group : m_groups)
        if (!std::is_sorted(group.records.begin(), group.records.end(), less))
            std::stable_sort(group.records.begin(), group.records.end(), less);
}

int DataGridModel::recordAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    if (!isGrouped())
        return index.row();
    if (index.internalId() == GroupRowId)
        return -1;
    // The internal id minus 1 gives the group, and the row is the record's position in that
    // group's sorted list.
    const Group &g = m_groups[size_t(index.internalId() - 1)];
    return g.records[size_t(index.row())];
}

QModelIndex DataGridModel::indexOfRecord(int record, int column) const
{
    if (!m_dataSet || record < 0 || record >= m_dataSet->recordCount())
        return {};
    if (!isGrouped())
        return index(record, column);
    // Both vectors are filled by rebuild, so finding a record's index needs no search.
    const int g = m_groupOfRecord[size_t(record)];
    return createIndex(m_positionInGroup[size_t(record)], column, quintptr(g) + 1);
}

bool DataGridModel::isGroupRow(const QModelIndex &index) const
{
    return index.isValid() && isGrouped() && index.internalId() == GroupRowId;
}

int DataGridModel::firstRecordOf(const QModelIndex &index) const
{
    if (isGroupRow(index))
        return m_groups[size_t(index.row())].records.front();
    return recordAt(index);
}

QModelIndex DataGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!isGrouped()) {
        // In flat mode only top-level indexes exist.
        if (parent.isValid() || row >= rowCount())
            return {};
        return createIndex(row, column, quintptr(0));
    }
    if (!parent.isValid())
        return row < int(m_groups.size()) ? createIndex(row, column, GroupRowId) : QModelIndex();
    // Children are valid only under a group row, and only up to the size of that group.
    if (parent.internalId() != GroupRowId || parent.row() >= int(m_groups.size()))
        return {};
    if (row >= int(m_groups[size_t(parent.row())].records.size()))
        return {};
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex DataGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !isGrouped() || child.internalId() == GroupRowId)
        return {};
    // The parent is always given in column 0, as views expect for tree items.
    return createIndex(int(child.internalId() - 1), 0, GroupRowId);
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    // Only column-0 items have children, as Qt's tree convention requires.
    if (parent.column() > 0)
        return 0;
    if (!isGrouped())
        return parent.isValid() ? 0 : (m_dataSet ? m_dataSet->recordCount() : 0);
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.internalId() == GroupRowId && parent.row() < int(m_groups.size()))
        return int(m_groups[size_t(parent.row())].records.size());
    return 0;
}

int DataGridModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QIcon DataGridModel::statusIcon(int state)
{
    // Each badge is drawn once, on the first call, and then reused. The star has 24 points, 15°
    // apart, alternating radii 10 and 7.5 around the centre of a 20-pixel image. State 1 gives
    // this star, state 2 the red cross, and any other state no icon.
    static const QIcon newBadge = [] {
        QPixmap pm(20, 20);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPolygonF star;
        for (int i = 0; i < 24; ++i) {
            const double r = (i % 2) ? 7.5 : 10.0;
            const double a = i * M_PI / 12.0;
            star << QPointF(10 + r * std::cos(a), 10 + r * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf2, 0x8c, 0x1c));
        p.drawPolygon(star);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(6);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("NEW"));
        return QIcon(pm);
    }();
    static const QIcon withdrawn = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(1, 1, 14, 14), QColor(0xc6, 0x28, 0x28));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        return QIcon(pm);
    }();
    if (state == 1)
        return newBadge;
    if (state == 2)
        return withdrawn;
    return {};
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataSet)
        return {};
    const int c = index.column();
    const GridColumn &col = m_columns[c];
    if (isGroupRow(index)) {
        if (c != 0)
            return {};
        if (role == Qt::DisplayRole) {
            const int groupColumn = column(m_groupField);
            // Only column 0 of a group row has text: the group column's caption, a colon and the
            // group value. A group field that is not among the columns has no caption, so the text
            // begins with ": ".
            return groupCellText(caption(groupColumn) + QStringLiteral(": ") + m_groups[size_t(index.row())].value);
        }
        return role == Qt::FontRole ? QVariant(boldFont()) : QVariant();
    }
    const int record = recordAt(index);
    const int field = m_fieldOfColumn[size_t(c)];
    switch (role) {
    case Qt::DisplayRole:
        if (col.kind != ColumnKind::Value || field < 0)
            return {};
        return formatCell(m_dataSet->value(record, field), col.format);
    case Qt::EditRole:
        return col.kind == ColumnKind::Value && field >= 0 ? m_dataSet->value(record, field) : QVariant();
    case Qt::ToolTipRole:
        if (col.kind == ColumnKind::Button)
            return m_hints.value(c);
        if (col.kind == ColumnKind::Value && field >= 0) {
            const QString text = formatCell(m_dataSet->value(record, field), col.format).trimmed();
            // The tooltip repeats the cell text; a cell that is blank after trimming gets no
            // tooltip.
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        return {};
    case Qt::DecorationRole:
        if (col.kind == ColumnKind::Button)
            return m_buttonIcons.value(c);
        if (col.kind == ColumnKind::Status && field >= 0)
            return statusIcon(m_dataSet->value(record, field).toInt());
        return {};
    case Qt::TextAlignmentRole:
        if (col.centred || col.kind != ColumnKind::Value)
            return int(Qt::AlignCenter);
        // Value columns that are not centred put prices and integers to the right and everything
        // else to the left.
        if (col.format == ColumnFormat::Price || col.format == ColumnFormat::Integer)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        return col.bold ? QVariant(boldFont()) : QVariant();
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const GridColumn &col = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return caption(section);
    case Qt::DecorationRole:
        return m_headerIcons.value(section);
    case Qt::TextAlignmentRole:
        return col.centred || col.kind != ColumnKind::Value ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        return col.bold ? QVariant(boldFont()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Buttons react to clicks, not edits; only a table's editable columns take values. Saying that
    // records have no children keeps a view from remembering every one of them as expanded.
    if (isGroupRow(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A cell is editable only if its column is marked editable, the data set is a Table, and the
    // column's field was found.
    if (m_columns[index.column()].editable && qobject_cast<Table *>(m_dataSet.data()) && fieldOf(index.column()) >= 0)
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    auto *table = qobject_cast<Table *>(m_dataSet.data());
    // Going through flags() also turns away group rows and cells with no field.
    if (role != Qt::EditRole || !table || !(flags(index) & Qt::ItemIsEditable))
        return false;
    bool saved = false;
    guarded([&] {
        // Positions the table on the record, then writes the field whose name is at the column's
        // resolved index.
        table->setRecNo(recordAt(index));
        table->edit();
        table->setFieldValue(table->fieldNames().at(fieldOf(index.column())), value);
        // Saved at once rather than when the line is left: an edit is never lost to a crash.
        try {
            table->post();
        } catch (...) {
            // A failed post cancels the edit so the record is not left in edit mode. The exception
            // is then rethrown to guarded, saved stays false, and setData returns false.
            table->cancel();
            throw;
        }
        saved = true;
    });
    return saved;
}
