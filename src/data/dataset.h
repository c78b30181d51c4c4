#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class Connection;
class QSqlQuery;
struct sqlite3_stmt;

// A snapshot of rows fetched whole from the database: it navigates, reads columns by name
// without regard to case, locates rows and can hide rows with an in-memory record filter.
class DataSet : public QObject {
    Q_OBJECT
public:
    using RecordFilter = std::function<bool(const DataSet &, int rawRow)>;

    DataSet(const QString &name, Connection *connection, QObject *parent = nullptr);

    Connection *connection() const { return m_connection; }
    bool isActive() const { return m_active; }
    virtual void close();

    // Navigation over the visible (filtered) rows.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const; // 0-based, -1 when empty
    void setRecNo(int row);
    void first();
    void next();
    bool eof() const;

    const QStringList &fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when missing
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Current row; a missing column is an error, as the engine would report it.
    QVariant fieldValue(const QString &name) const;
    QString fieldText(const QString &name) const;
    QVariant value(int row, int column) const; // visible row, column index
    QVariant value(int row, const QString &name) const;
    QVariant rawValue(int rawRow, int column) const;
    int rawRowOf(int row) const;
    // The UTF-8 bytes of a text cell as stored, without a conversion; empty for other cells.
    QByteArrayView textBytes(int row, int column) const;
    // What a column's widest cell can be, over the visible rows, without converting every cell:
    // each distinct number (or only the smallest and largest when `extremes`), and the longest
    // distinct texts (at most `texts` of them).
    QVariantList widestCandidates(int column, bool extremes = false, int texts = 8) const;

    // Moves to the first row whose columns equal the values (text without regard to case).
    bool locate(const QStringList &columns, const QVariantList &values);

    void setRecordFilter(RecordFilter filter);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // Bumped each time the rows are replaced.
    int generation() const { return m_generation; }

signals:
    void dataReset();
    void rowChanged(int row);
    void currentChanged(int row);

protected:
    void requireActive() const;
    virtual void ensureLoaded() const { }
    // Runs SQL with bound values on the connection and takes every row.
    void fetchRows(const QString &sql, const QVariantList &values, bool firstColumnIsRowId);
    void clearRows();
    void rebuildVisible();
    void notifyReset();
    int rawRowCount() const { return int(m_rowCount); }
    QVariant cell(int rawRow, int column) const;
    void setCell(int rawRow, int column, const QVariant &value);

    Connection *m_connection;
    bool m_active = false;
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> column
    // The cells are kept as the engine gives them and become Qt values only when read: a
    // type per cell, and beside it the number or the place of its bytes in m_bytes.
    enum CellType : quint8 { NullCell, IntegerCell, RealCell, TextCell, BlobCell };
    size_t m_rowCount = 0;
    size_t m_rowHint = 0; // rows of the last result that had any
    std::vector<quint8> m_types; // row-major, m_fields.size() per row
    std::vector<quint64> m_cells; // integer, bits of a real, or offset of a length-prefixed text
    std::vector<char> m_bytes;
    std::vector<qint64> m_rowIds;
    std::vector<int> m_visible; // used only while filtered
    int m_current = -1;
    bool m_filtered = false;
    RecordFilter m_filter;
    int m_generation = 0;
};

// A query object: SQL text as a list of lines, every value bound.
class Query : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;

    void clearSql();
    void addLine(const QString &line);
    void addValue(const QVariant &value); // binds the next '?'
    void setSql(const QStringList &lines, const QVariantList &values = {});
    const QStringList &sql() const { return m_sql; }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }
    const QVariantList &values() const { return m_values; }

    void open();
    // Runs a statement that returns no rows; gives the number of rows it changed.
    int execute();

private:
    QStringList m_sql;
    QVariantList m_values;
};

// A table object: every row of one table, editable row by row.
class Table : public DataSet {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    Table(const QString &name, Connection *connection, QString tableName, QObject *parent = nullptr);
    const QString &tableName() const { return m_tableName; }

    void open();
    void close() override;
    void refresh();

    State state() const { return m_state; }
    void edit();
    void append();
    void setFieldValue(const QString &name, const QVariant &value);
    void post();
    void cancel();
    void deleteRecord();

protected:
    void ensureLoaded() const override;

private:
    void fetch();
    QString m_tableName;
    mutable bool m_loaded = false;
    State m_state = State::Browse;
    QHash<int, QVariant> m_pending; // column -> new value
};
