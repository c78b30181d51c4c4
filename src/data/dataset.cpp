/*
 * Keeps SQLite result rows in three flat arrays and serves them by row and field name with a
 * current-row cursor. Every cell has a one-byte type tag in m_types and a 64-bit payload in
 * m_cells: an integer, the bits of a double, or an offset into m_bytes, where texts and blobs are
 * stored length-first. Query fills the arrays from any SQL, while Table checks its table on open,
 * reads it lazily on first access and writes edits back by _rowid_, collecting pending values
 * between edit or append and post. An optional record filter maps visible row numbers to raw rows
 * through m_visible. Each reload bumps the generation and emits dataReset, and the local Statement
 * class reuses prepared statements through the connection's cache.
 */
#include "data/dataset.h"

#include "data/connection.h"
#include "data/dberror.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto isText = [](const QVariant &v) { return v.typeId() == QMetaType::QString; };
    if (isText(a) || isText(b))
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

// The engine's own message is preferred, Qt's generic text is the fallback, and any context
// follows after a blank line.
QString engineError(const QSqlQuery &q, const QString &context)
{
    const QSqlError e = q.lastError();
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return context.isEmpty() ? text : text + QStringLiteral("\n\n") + context;
}

} // namespace

DataSet::DataSet(const QString &name, Connection *connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    setObjectName(name);
}

// Besides refusing a closed dataset, this triggers the lazy load, so every caller after it sees
// rows.
void DataSet::requireActive() const
{
    if (!m_active)
        throw DbError(QStringLiteral("%1: cannot perform this operation on a closed dataset").arg(objectName()));
    ensureLoaded();
}

// The vectors are cleared but keep their capacity, and the cursor goes to -1, meaning no current
// row.
void DataSet::clearRows()
{
    m_fields.clear();
    m_index.clear();
    m_rowCount = 0;
    // The storage is kept for the next rows, which are usually alike; fetchRows gives back what
    // a much smaller result does not need.
    m_types.clear();
    m_cells.clear();
    m_bytes.clear();
    m_rowIds.clear();
    m_visible.clear();
    m_current = -1;
}

void DataSet::close()
{
    // A dataset that is already closed and empty returns early, so repeated closes emit no extra
    // dataReset.
    if (!m_active && m_rowCount == 0)
        return;
    m_active = false;
    clearRows();
    ++m_generation;
    emit dataReset();
}

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    // A missing connection or handle throws as Unavailable. A cached statement for the same UTF-8
    // text is reused, and only a cache miss is prepared, with the engine's code passed on. Values
    // bind to parameters 1, 2 and so on in list order.
    Statement(Connection *connection, const QString &sql, const QVariantList &values, DbError::Operation operation)
        : m_connection(connection), m_operation(operation)
    {
        sqlite3 *db = connection ? connection->handle() : nullptr;
        if (!db)
            throw fileError(connection, DbError::Operation::Unavailable, QString());
        m_text = sql.toUtf8();
        m_stmt = connection->takeStatement(m_text);
        if (!m_stmt && sqlite3_prepare_v2(db, m_text.constData(), int(m_text.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw fileError(connection, operation, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        m_db = db;
        for (int i = 0; i < values.size(); ++i)
            bind(i + 1, values[i]);
    }
    // A statement whose step failed, or one destroyed while an exception is unwinding, is
    // finalized; any other is given back to the connection, which resets and unbinds it.
    ~Statement()
    {
        // One that failed is not trusted again.
        if (m_failed || std::uncaught_exceptions() > 0)
            sqlite3_finalize(m_stmt);
        else
            m_connection->keepStatement(m_text, m_stmt);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // True while a row is ready; an engine error is thrown.
    bool step()
    {
        // Any result other than SQLITE_ROW or SQLITE_DONE marks the statement failed, so the
        // destructor will not keep it.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        m_failed = true;
        throw fileError(m_connection, m_operation, QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
    }
    int columns() const { return sqlite3_column_count(m_stmt); }
    QString name(int c) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, c)); }
    sqlite3_stmt *handle() const { return m_stmt; }
    // This is the connection-wide count from the most recent INSERT, UPDATE or DELETE, which is
    // why Query::execute reads it straight after stepping.
    int changes() const { return sqlite3_changes(m_db); }

private:
    // Bools and the integer types bind as 64-bit integers, floats and doubles as reals and byte
    // arrays as blobs; every other type binds as its string form. SQLITE_TRANSIENT is needed
    // because the local byte array dies at the end of its case.
    void bind(int i, const QVariant &v)
    {
        if (v.isNull() || !v.isValid()) {
            sqlite3_bind_null(m_stmt, i);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(m_stmt, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(m_stmt, i, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(m_stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    sqlite3 *m_db = nullptr;
    Connection *m_connection;
    DbError::Operation m_operation;
    QByteArray m_text;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_failed = false;
};

} // namespace

namespace {

// A record is a 4-byte length in host byte order followed by the bytes. Appending "abc" at offset
// 10 writes the length 3 in bytes 10 to 13 and "abc" in bytes 14 to 16, so the vector grows by 7.
// The caller stores the offset before calling.
void appendBytes(std::vector<char> &bytes, const void *data, quint32 size)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof size + size);
    std::memcpy(bytes.data() + at, &size, sizeof size);
    if (size > 0)
        std::memcpy(bytes.data() + at + sizeof size, data, size);
}

} // namespace

// When firstColumnIsRowId is set, result column 0 goes only into m_rowIds and field c is result
// column c + 1. The index keys are lower-cased, so fieldIndex ignores case.
void DataSet::fetchRows(const QString &sql, const QVariantList &values, bool firstColumnIsRowId)
{
    clearRows();
    Statement st(m_connection, sql, values, DbError::Operation::Read);
    const int first = firstColumnIsRowId ? 1 : 0;
    const int columns = st.columns() - first;
    m_fields.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const QString field = st.name(c + first);
        m_fields << field;
        const QString key = field.toLower();
        // For SELECT a, A, fieldIndex("a") gives 0.
        if (!m_index.contains(key)) // the first of equal names wins
            m_index.insert(key, c);
    }
    // Room for as many rows as the last result held: the next is usually alike, and growing
    // the storage row by row copies it over and over.
    m_types.reserve(m_rowHint * size_t(columns));
    m_cells.reserve(m_rowHint * size_t(columns));
    sqlite3_stmt *stmt = st.handle();
    while (st.step()) {
        if (firstColumnIsRowId)
            m_rowIds.push_back(sqlite3_column_int64(stmt, 0));
        const size_t at = m_types.size();
        m_types.resize(at + size_t(columns));
        m_cells.resize(at + size_t(columns));
        quint8 *types = m_types.data() + at;
        quint64 *cells = m_cells.data() + at;
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(stmt, c + first);
            switch (type) {
            case SQLITE_INTEGER:
                types[c] = IntegerCell;
                cells[c] = quint64(sqlite3_column_int64(stmt, c + first));
                break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(stmt, c + first);
                types[c] = RealCell;
                std::memcpy(&cells[c], &d, sizeof d);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void *data = type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(stmt, c + first))
                                                       : sqlite3_column_blob(stmt, c + first);
                types[c] = type == SQLITE_TEXT ? TextCell : BlobCell;
                // The offset is taken before the append. The text pointer is fetched before
                // sqlite3_column_bytes, the order that makes the byte count match the UTF-8 text
                // returned.
                cells[c] = m_bytes.size();
                appendBytes(m_bytes, data, quint32(sqlite3_column_bytes(stmt, c + first)));
                break;
            }
            // SQLITE_NULL lands here; its payload of 0 is never read.
            default:
                types[c] = NullCell;
                cells[c] = 0;
            }
        }
        ++m_rowCount;
    }
    // Memory in proportion to what is shown: a broad result's room goes with it.
    const auto fit = [](auto &v) {
        // Shrinking happens only when the spare room exceeds twice the size plus 4096 elements: a
        // capacity of 100000 after 1000 cells is shrunk, while 5000 after 1000 is not.
        if (v.capacity() > 2 * v.size() + 4096)
            v.shrink_to_fit();
    };
    fit(m_types);
    fit(m_cells);
    fit(m_bytes);
    // An empty result leaves the hint alone, so one empty query does not drop the next reserve to
    // nothing.
    if (m_rowCount > 0)
        m_rowHint = m_rowCount;
    // This also puts the cursor on the first visible row, or -1 when there is none.
    rebuildVisible();
}

// There is no bounds check here; callers check first. The layout is row-major, so with 3 fields,
// raw row 2 and column 1 give cell 2 * 3 + 1 = 7.
QVariant DataSet::cell(int rawRow, int column) const
{
    const size_t i = size_t(rawRow) * size_t(m_fields.size()) + size_t(column);
    const quint64 payload = m_cells[i];
    switch (m_types[i]) {
    case IntegerCell:
        return QVariant(qlonglong(payload));
    case RealCell: {
        double d;
        std::memcpy(&d, &payload, sizeof d);
        return QVariant(d);
    }
    case TextCell:
    case BlobCell: {
        quint32 size;
        std::memcpy(&size, m_bytes.data() + payload, sizeof size);
        const char *data = m_bytes.data() + payload + sizeof size;
        if (m_types[i] == TextCell)
            return QVariant(QString::fromUtf8(data, qsizetype(size)));
        return QVariant(QByteArray(data, qsizetype(size)));
    }
    default:
        return {};
    }
}

// The type mapping matches Statement::bind. A NULL only changes the tag, and the old payload is
// never read again.
void DataSet::setCell(int rawRow, int column, const QVariant &value)
{
    const size_t i = size_t(rawRow) * size_t(m_fields.size()) + size_t(column);
    if (value.isNull() || !value.isValid()) {
        m_types[i] = NullCell;
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        m_types[i] = IntegerCell;
        m_cells[i] = quint64(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        m_types[i] = RealCell;
        std::memcpy(&m_cells[i], &d, sizeof d);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        m_types[i] = BlobCell;
        m_cells[i] = m_bytes.size();
        appendBytes(m_bytes, b.constData(), quint32(b.size()));
        break;
    }
    default: {
        // A rewritten text goes to the end; the old bytes stay until the rows are replaced.
        const QByteArray t = value.toString().toUtf8();
        m_types[i] = TextCell;
        m_cells[i] = m_bytes.size();
        appendBytes(m_bytes, t.constData(), quint32(t.size()));
    }
    }
}

// The view points into m_bytes, so any refetch, or any setCell that appends bytes and makes the
// vector reallocate, leaves it dangling. Any cell that is not text, and any index out of range,
// gives an empty view.
QByteArrayView DataSet::textBytes(int row, int column) const
{
    ensureLoaded();
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_fields.size())
        return {};
    const size_t i = size_t(rawRowOf(row)) * size_t(m_fields.size()) + size_t(column);
    if (m_types[i] != TextCell)
        return {};
    quint32 size;
    std::memcpy(&size, m_bytes.data() + m_cells[i], sizeof size);
    return QByteArrayView(m_bytes.data() + m_cells[i] + sizeof size, qsizetype(size));
}

void DataSet::rebuildVisible()
{
    m_visible.clear();
    // A filter only takes effect when filtering is on and a filter is set; otherwise m_visible
    // stays empty and visible rows are raw rows.
    if (m_filtered && m_filter) {
        for (int r = 0; r < int(m_rowCount); ++r)
            if (m_filter(*this, r))
                m_visible.push_back(r);
    }
    const size_t rows = (m_filtered && m_filter) ? m_visible.size() : m_rowCount;
    m_current = rows > 0 ? 0 : -1;
}

void DataSet::notifyReset()
{
    ++m_generation;
    emit dataReset();
    emit currentChanged(m_current);
}

// A closed dataset reports 0 without trying to load.
int DataSet::recordCount() const
{
    if (!m_active)
        return 0;
    ensureLoaded();
    return (m_filtered && m_filter) ? int(m_visible.size()) : int(m_rowCount);
}

int DataSet::rawRowOf(int row) const
{
    // There is no range check, so callers validate row against recordCount first.
    return (m_filtered && m_filter) ? m_visible.at(size_t(row)) : row;
}

int DataSet::recNo() const
{
    ensureLoaded();
    return m_current;
}

void DataSet::setRecNo(int row)
{
    // The row is clamped: with 5 rows, 9 becomes 4 and -3 becomes 0, and an empty set gives -1.
    // The signal fires only on a real change.
    const int count = recordCount();
    const int next = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    if (next != m_current) {
        m_current = next;
        emit currentChanged(m_current);
    }
}

void DataSet::first()
{
    setRecNo(0);
}

void DataSet::next()
{
    ensureLoaded();
    // The cursor moves up to recordCount but never beyond it, so eof holds after the last row and
    // further calls do nothing.
    if (m_current >= 0 && m_current < recordCount()) {
        ++m_current; // one past the last row is the end-of-data state
        emit currentChanged(m_current);
    }
}

bool DataSet::eof() const
{
    return m_current < 0 || m_current >= recordCount();
}

const QStringList &DataSet::fieldNames() const
{
    ensureLoaded();
    return m_fields;
}

int DataSet::fieldIndex(const QString &name) const
{
    ensureLoaded();
    return m_index.value(name.toLower(), -1);
}

QVariant DataSet::fieldValue(const QString &name) const
{
    requireActive();
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(objectName(), name));
    // An unknown field always throws; a known field at end of data gives a null QVariant.
    if (eof())
        return {};
    return cell(rawRowOf(m_current), column);
}

QString DataSet::fieldText(const QString &name) const
{
    return fieldValue(name).toString();
}

QVariant DataSet::value(int row, int column) const
{
    ensureLoaded();
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_fields.size())
        return {};
    return cell(rawRowOf(row), column);
}

QVariant DataSet::value(int row, const QString &name) const
{
    return value(row, fieldIndex(name));
}

QVariant DataSet::rawValue(int rawRow, int column) const
{
    ensureLoaded();
    // The range check uses the unfiltered row count, because this reads raw rows and ignores the
    // filter.
    if (rawRow < 0 || rawRow >= int(m_rowCount) || column < 0 || column >= m_fields.size())
        return {};
    return cell(rawRow, column);
}

// Collects the values of a column most likely to print widest. With extremes set, numbers give
// only the smallest and the largest; without it, each distinct integer and real is returned,
// compared by its bit pattern. Texts give at most `texts` distinct strings, picked from the 4 *
// texts longest by byte length, so texts = 2 looks at no more than 8 cells.
QVariantList DataSet::widestCandidates(int column, bool extremes, int texts) const
{
    ensureLoaded();
    QVariantList out;
    if (column < 0 || column >= m_fields.size())
        return out;
    QSet<quint64> integers;
    QSet<quint64> reals;
    std::vector<std::pair<quint32, int>> longest; // bytes, raw row
    quint8 previousType = NullCell;
    quint64 previous = 0;
    double low = 0;
    double high = 0;
    int lowRow = -1;
    int highRow = -1;
    const int count = recordCount();
    for (int r = 0; r < count; ++r) {
        const int raw = rawRowOf(r);
        const size_t i = size_t(raw) * size_t(m_fields.size()) + size_t(column);
        if (extremes && (m_types[i] == IntegerCell || m_types[i] == RealCell)) {
            double v;
            if (m_types[i] == IntegerCell) {
                // Integers are compared as doubles so they rank on one scale with reals.
                v = double(qint64(m_cells[i]));
            } else {
                std::memcpy(&v, &m_cells[i], sizeof v);
            }
            if (lowRow < 0 || v < low) {
                low = v;
                lowRow = raw;
            }
            if (highRow < 0 || v > high) {
                high = v;
                highRow = raw;
            }
            continue;
        }
        // Runs of one repeated number are skipped cheaply. Text is excluded because its payload is
        // an offset, so equal payloads can never mean equal text in adjacent rows.
        if (r > 0 && m_types[i] == previousType && m_cells[i] == previous && m_types[i] != TextCell)
            continue; // the same number as the row before: common, and cheap to skip
        previousType = m_types[i];
        previous = m_cells[i];
        switch (m_types[i]) {
        case IntegerCell:
            if (!integers.contains(m_cells[i])) {
                integers.insert(m_cells[i]);
                out << cell(raw, column);
            }
            break;
        case RealCell:
            if (!reals.contains(m_cells[i])) {
                reals.insert(m_cells[i]);
                out << cell(raw, column);
            }
            break;
        case TextCell: {
            quint32 size;
            std::memcpy(&size, m_bytes.data() + m_cells[i], sizeof size);
            longest.emplace_back(size, raw);
            break;
        }
        default:
            break;
        }
    }
    if (lowRow >= 0)
        out << cell(lowRow, column);
    // When one row is both the lowest and the highest, such as a single numeric row, it is added
    // once.
    if (highRow >= 0 && highRow != lowRow)
        out << cell(highRow, column);
    const auto byLength = [](const auto &a, const auto &b) { return a.first > b.first; };
    if (longest.size() > size_t(texts) * 4) {
        // nth_element moves the 4 * texts longest entries to the front without fully sorting, and
        // the rest are dropped.
        std::nth_element(longest.begin(), longest.begin() + std::ptrdiff_t(texts) * 4, longest.end(), byLength);
        longest.resize(size_t(texts) * 4);
    }
    std::sort(longest.begin(), longest.end(), byLength);
    QSet<QString> seen;
    for (const auto &[size, raw] : longest) {
        // Once `texts` distinct strings are out, the loop stops; equal strings from different rows
        // count once.
        if (seen.size() >= texts)
            break;
        const QString text = cell(raw, column).toString();
        if (!seen.contains(text)) {
            seen.insert(text);
            out << text;
        }
    }
    return out;
}

bool DataSet::locate(const QStringList &columns, const QVariantList &values)
{
    // Every field is resolved before the search, so an unknown field throws before any row is
    // compared.
    requireActive();
    QList<int> indexes;
    for (const QString &c : columns) {
        const int i = fieldIndex(c);
        if (i < 0)
            throw DbError(QStringLiteral("%1: field '%2' not found").arg(objectName(), c));
        indexes << i;
    }
    const int count = recordCount();
    for (int r = 0; r < count; ++r) {
        const int raw = rawRowOf(r);
        bool match = true;
        for (int k = 0; k < indexes.size() && match; ++k)
            match = sameValue(cell(raw, indexes[k]), values.value(k));
        if (match) {
            // The first match in visible order becomes current. When nothing matches, false is
            // returned and the cursor stays where it was.
            setRecNo(r);
            return true;
        }
    }
    return false;
}

void DataSet::setRecordFilter(RecordFilter filter)
{
    // With filtering off, the filter is only stored; it is applied the next time filtering is
    // turned on or rows are fetched.
    m_filter = std::move(filter);
    if (m_filtered) {
        rebuildVisible();
        notifyReset();
    }
}

void DataSet::setFiltered(bool on)
{
    // Turning filtering on or off on a closed dataset only sets the flag; fetchRows applies it on
    // the next load through rebuildVisible.
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (m_active) {
        ensureLoaded();
        rebuildVisible();
        notifyReset();
    }
}

// ---- Query ----

void Query::clearSql()
{
    // The text and its bound values are cleared together, so the next SQL starts with no stale
    // parameters.
    m_sql.clear();
    m_values.clear();
}

void Query::addLine(const QString &line)
{
    m_sql << line;
}

void Query::addValue(const QVariant &value)
{
    m_values << value;
}

void Query::setSql(const QStringList &lines, const QVariantList &values)
{
    m_sql = lines;
    m_values = values;
}

void Query::open()
{
    // If fetchRows throws, m_active stays false after this close, so a failed query leaves the
    // dataset closed.
    DataSet::close();
    fetchRows(sqlText(), m_values, false);
    m_active = true;
    notifyReset();
}

int Query::execute()
{
    // Any rows held are dropped first. The statement is stepped to completion, and the count of
    // changed rows is returned, for example 3 for an UPDATE that touches three rows.
    DataSet::close();
    Statement st(m_connection, sqlText(), m_values, DbError::Operation::Write);
    while (st.step()) { }
    return st.changes();
}

// ---- Table ----

Table::Table(const QString &name, Connection *connection, QString tableName, QObject *parent)
    : DataSet(name, connection, parent), m_tableName(std::move(tableName))
{
}

void Table::open()
{
    close();
    // A closed or missing connection throws as Unavailable before any SQL is built.
    if (!m_connection || !m_connection->isOpen())
        throw fileError(m_connection, DbError::Operation::Unavailable, QString());
    // Check the table now; its rows are read when first needed.
    Statement check(m_connection, QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(m_tableName), {}, DbError::Operation::Read);
    check.step();
    m_active = true;
    m_loaded = false;
    ++m_generation;
    emit dataReset();
}

void Table::close()
{
    m_state = State::Browse;
    m_pending.clear();
    m_loaded = false;
    DataSet::close();
}

void Table::ensureLoaded() const
{
    // const_cast lets const readers trigger the lazy load; fetch changes only the cached rows.
    if (m_active && !m_loaded)
        const_cast<Table *>(this)->fetch();
}

void Table::fetch()
{
    // The flag is set before reading, so a fetch that fails is not retried on every access. The
    // table turns inactive instead, and the exception goes on to the caller.
    m_loaded = true;
    try {
        fetchRows(QStringLiteral("SELECT _rowid_, * FROM \"%1\" ORDER BY _rowid_").arg(m_tableName), {}, true);
    } catch (...) {
        m_active = false;
        throw;
    }
}

void Table::refresh()
{
    // An inactive table simply opens. An active one drops pending edits and rereads, keeping the
    // cursor position clamped: current 9 of 10 rows becomes 5 when 6 rows come back.
    if (!m_active)
        return open();
    const int keep = m_current;
    m_state = State::Browse;
    m_pending.clear();
    fetch();
    m_current = recordCount() == 0 ? -1 : std::clamp(keep, 0, recordCount() - 1);
    notifyReset();
}

void Table::edit()
{
    requireActive();
    if (eof())
        throw DbError(QStringLiteral("%1: no current record to edit").arg(objectName()));
    // Edit leaves an insert in progress as an insert.
    if (m_state == State::Browse)
        m_state = State::Edit;
}

void Table::append()
{
    requireActive();
    // A pending edit or insert is written before a new insert starts with no values.
    if (m_state != State::Browse)
        post();
    m_pending.clear();
    m_state = State::Insert;
}

void Table::setFieldValue(const QString &name, const QVariant &value)
{
    requireActive();
    if (m_state == State::Browse)
        throw DbError(QStringLiteral("%1: dataset not in edit or insert mode").arg(objectName()));
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(objectName(), name));
    // A later value for the same column replaces the earlier one, and nothing is written until
    // post.
    m_pending.insert(column, value);
}

void Table::post()
{
    requireActive();
    if (m_state == State::Browse)
        return;
    QSqlQuery q(m_connection->database());
    QStringList columns;
    QVariantList values;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // Column names and values are built in the same pass, so position k of each list belongs
        // together.
        columns << QStringLiteral("\"%1\"").arg(m_fields.at(it.key()));
        values << it.value();
    }
    qint64 rowId = -1;
    if (m_state == State::Insert) {
        // An insert with no values set uses DEFAULT VALUES, so every column gets its default.
        const QString sql = columns.isEmpty() ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_tableName)
                                              : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                                    .arg(m_tableName, columns.join(QStringLiteral(", ")),
                                                         QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (!q.prepare(sql))
            throw fileError(m_connection, DbError::Operation::Write, engineError(q, QString()), q.lastError().nativeErrorCode().toInt());
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw fileError(m_connection, DbError::Operation::Write, engineError(q, QString()), q.lastError().nativeErrorCode().toInt());
        // For SQLite, lastInsertId gives the new row's _rowid_, which is used below to find the
        // row again.
        rowId = q.lastInsertId().toLongLong();
    } else if (!columns.isEmpty()) {
        rowId = m_rowIds.at(size_t(rawRowOf(m_current)));
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        if (!q.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE _rowid_ = ?").arg(m_tableName, sets.join(QStringLiteral(", ")))))
            throw fileError(m_connection, DbError::Operation::Write, engineError(q, QString()), q.lastError().nativeErrorCode().toInt());
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.addBindValue(rowId);
        if (!q.exec())
            throw fileError(m_connection, DbError::Operation::Write, engineError(q, QString()), q.lastError().nativeErrorCode().toInt());
    }
    const bool inserted = m_state == State::Insert;
    m_state = State::Browse;
    m_pending.clear();
    // After an insert the whole table is reread. If a filter hides the new row, no row matches and
    // the cursor stays on the first visible row.
    if (inserted) {
        // Re-read so the new row shows the values the database gave it, then stand on it.
        fetch();
        notifyReset();
        for (int r = 0; r < recordCount(); ++r)
            if (m_rowIds[size_t(rawRowOf(r))] == rowId) {
                setRecNo(r);
                break;
            }
    } else if (rowId >= 0) {
        // An update rereads just that row, so values the database changed, such as those from
        // defaults or triggers, show without a full refetch. If the reread gives no row, the
        // cached cells stay as they were.
        QSqlQuery reread(m_connection->database());
        reread.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE _rowid_ = ?").arg(m_tableName));
        reread.addBindValue(rowId);
        if (reread.exec() && reread.next()) {
            const int raw = rawRowOf(m_current);
            // SELECT * gives the same column order as m_fields, because fetch reads "_rowid_, *"
            // and leaves out the rowid.
            for (int c = 0; c < m_fields.size(); ++c)
                setCell(raw, c, reread.value(c));
        }
        emit rowChanged(m_current);
    }
}

void Table::cancel()
{
    // This only drops pending values; nothing was written, so there is nothing to undo in the
    // file.
    m_state = State::Browse;
    m_pending.clear();
}

void Table::deleteRecord()
{
    requireActive();
    // At end of data there is no current row, so nothing is deleted.
    if (eof())
        return;
    QSqlQuery q(m_connection->database());
    q.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE _rowid_ = ?").arg(m_tableName));
    q.addBindValue(m_rowIds.at(size_t(rawRowOf(m_current))));
    if (!q.exec())
        throw fileError(m_connection, DbError::Operation::Write, engineError(q, QString()), q.lastError().nativeErrorCode().toInt());
    const int keep = m_current;
    fetch();
    // The cursor keeps its position or falls back to the new last row: deleting row 4 of 5 leaves
    // current at 3.
    m_current = recordCount() == 0 ? -1 : std::min(keep, recordCount() - 1);
    notifyReset();
}
