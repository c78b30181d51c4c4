/*
 * Reads every user table of an Access file through mdbtools and streams it to an AccessSink:
 * beginTable with the table's name and mapped column types, one row() of QVariant values per
 * record, then endTable. The database handle and each table definition are released by scope
 * guards, so a ReadError thrown midway still frees them. Values are null when empty, bytes for
 * Binary and OLE columns, and text otherwise.
 */
#include "import/mdbreader.h"

#include <QFile>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace Import {

namespace {

// Maps an mdbtools column type code to the program's own type; any code not listed becomes
// Unknown.
AccessType accessType(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
        return AccessType::YesNo;
    case MDB_BYTE:
        return AccessType::Byte;
    case MDB_INT:
        return AccessType::Integer;
    case MDB_LONGINT:
        return AccessType::LongInteger;
    case MDB_MONEY:
        return AccessType::Currency;
    case MDB_FLOAT:
        return AccessType::Single;
    case MDB_DOUBLE:
        return AccessType::Double;
    case MDB_DATETIME:
        return AccessType::DateTime;
    case MDB_BINARY:
        return AccessType::Binary;
    case MDB_TEXT:
        return AccessType::Text;
    case MDB_OLE:
        return AccessType::Ole;
    case MDB_MEMO:
        return AccessType::Memo;
    case MDB_REPID:
        return AccessType::ReplicationId;
    case MDB_NUMERIC:
        return AccessType::Numeric;
    case MDB_COMPLEX:
        return AccessType::Complex;
    default:
        return AccessType::Unknown;
    }
}

// Closes the database when it leaves scope, so every throw below releases the file as a normal
// return does; a null handle is left alone.
struct Handle {
    MdbHandle *mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

} // namespace

void MdbReader::read(const QString &file, AccessSink &sink)
{
    // encodeName gives the path in the file system's 8-bit encoding, as the C library expects.
    const QByteArray name = QFile::encodeName(file);
    Handle h;
    h.mdb = mdb_open(name.constData(), MDB_NOFLAGS);
    if (!h.mdb)
        throw ReadError(file, QStringLiteral("not an Access database, or it cannot be read"));
    // Dates come out as ISO-style text and booleans as digits, so the strings handed to the sink
    // do not depend on the library's defaults.
    mdb_set_date_fmt(h.mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(h.mdb, "%Y-%m-%d");
    mdb_set_boolean_fmt_numbers(h.mdb);
    // The per-column buffers bound below have this same 1 MiB size.
    mdb_set_bind_size(h.mdb, 1 << 20); // a long Memo is read whole
    if (!mdb_read_catalog(h.mdb, MDB_TABLE))
        throw ReadError(file, QStringLiteral("its list of tables cannot be read; the file is damaged or encrypted"));

    for (unsigned int i = 0; i < h.mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(h.mdb->catalog, i));
        // Entries of any other object type, and system tables, are skipped.
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        MdbTableDef *table = mdb_read_table(entry);
        if (!table)
            throw ReadError(file, QStringLiteral("table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));
        // Owns the table definition from here on, so it is freed when the iteration ends or a
        // later throw leaves it.
        const std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> freeTable(table, mdb_free_tabledef);
        if (!mdb_read_columns(table))
            throw ReadError(file, QStringLiteral("the columns of table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));

        AccessTable t;
        t.name = QString::fromUtf8(table->name);
        const unsigned int columns = table->num_cols;
        // Each column gets its own 1 MiB buffer; on every fetched row mdbtools writes the value's
        // text there and its length into lengths[c]. Columns are bound by 1-based number.
        std::vector<std::vector<char>> buffers(columns, std::vector<char>(size_t(1) << 20));
        std::vector<int> lengths(columns, 0);
        for (unsigned int c = 0; c < columns; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
            t.columns << AccessColumn{QString::fromUtf8(col->name), accessType(col->col_type)};
            mdb_bind_column(table, int(c) + 1, buffers[c].data(), &lengths[c]);
        }
        sink.beginTable(t);
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            QVariantList values;
            values.reserve(int(columns));
            for (unsigned int c = 0; c < columns; ++c) {
                auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
                const AccessType type = t.columns[int(c)].type;
                // OLE data is not taken from the bound buffer: when the row has any, the whole
                // object is read separately and freed after copying; none gives a null value.
                if (type == AccessType::Ole) {
                    size_t size = 0;
                    void *data = lengths[c] > 0 ? mdb_ole_read_full(h.mdb, col, &size) : nullptr;
                    values << (data ? QVariant(QByteArray(static_cast<const char *>(data), qsizetype(size))) : QVariant());
                    free(data);
                } else if (lengths[c] == 0 && type != AccessType::YesNo) {
                    values << QVariant();
                } else if (type == AccessType::Binary) {
                    values << QVariant(QByteArray(buffers[c].data(), lengths[c]));
                } else if (type == AccessType::YesNo) {
                    // An empty Yes/No text counts as false, "0".
                    values << QVariant(QString::fromUtf8(buffers[c].data(), lengths[c]).isEmpty()
                                           ? QStringLiteral("0")
                                           : QString::fromUtf8(buffers[c].data(), lengths[c]));
                } else {
                    values << QVariant(QString::fromUtf8(buffers[c].data(), lengths[c]));
                }
            }
            sink.row(values);
        }
        sink.endTable();
    }
}

} // namespace Import
