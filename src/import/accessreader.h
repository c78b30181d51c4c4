#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

// Reading an Access database (.mdb, .accdb) as tables of typed columns and rows. The reader that
// uses the Access library runs in a child process of its own; this interface is all the import
// sees, so a fake reader can stand in for it.
namespace Import {

// The column types of an Access table, as the database states them.
enum class AccessType {
    YesNo,
    Byte,
    Integer,
    LongInteger,
    Currency,
    Single,
    Double,
    DateTime,
    Binary,
    Text,
    Ole,
    Memo,
    ReplicationId,
    Numeric,
    Complex,
    Unknown
};

struct AccessColumn {
    QString name;
    AccessType type = AccessType::Text;
};

struct AccessTable {
    QString name;
    QList<AccessColumn> columns;
};

// What a reader hands over, table by table: the table, then its rows. A value is null, text as the
// library writes it (numbers with a '.' decimal point, dates as "YYYY-MM-DD HH:MM:SS", Yes/No as
// "1" or "0"), or bytes for OLE and binary columns.
class AccessSink {
public:
    virtual ~AccessSink() = default;
    virtual void beginTable(const AccessTable &table) = 0;
    virtual void row(const QVariantList &values) = 0;
    virtual void endTable() = 0;
};

// A file that could not be read: damaged, encrypted, not an Access file, or a reader that died.
struct ReadError : std::runtime_error {
    ReadError(const QString &path, const QString &why)
        : std::runtime_error((path + QStringLiteral(": ") + why).toStdString()), file(path), reason(why)
    {
    }
    QString file;
    QString reason;
};

class AccessReader {
public:
    virtual ~AccessReader() = default;
    // Hands every user table of the file to the sink; throws ReadError.
    virtual void read(const QString &file, AccessSink &sink) = 0;
};

// The SQLite column type an Access type becomes.
QString sqliteType(AccessType type);
// A value as SQLite keeps it: Yes/No as 1 or 0, whole numbers as integers, Currency, Single,
// Double and Numeric as reals (Currency read from its four decimals), dates and texts as text,
// OLE and binary as bytes. A value that is not what its type says stays as the reader gave it.
QVariant sqliteValue(AccessType type, const QVariant &value);
// The Access type's name as a report shows it.
QString typeName(AccessType type);

} // namespace Import
