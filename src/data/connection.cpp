/*
 * Opens a named Qt SQLite connection on an existing file and gives the rest of the program its raw
 * engine handle, a small cache of prepared statements and file-named errors. open always closes
 * first, which finalizes every kept statement, then checks the file, opens it as a read-write URI,
 * turns off double-quoted string literals, registers the Str function and reads sqlite_master to
 * prove the file is a database. Only after all of that succeeds does the generation count rise, so
 * caches built on an earlier open can see they are stale. Statements pass between takeStatement
 * and keepStatement and are bounded to sixteen.
 */
#include "data/connection.h"

#include "data/dberror.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

// Whole finite values below 1e15 in magnitude print without a fraction, and anything else prints
// with 15 significant digits; a value that is not negative gets one leading blank. For example,
// 3.0 gives " 3", -2.5 gives "-2.5" and 0.1 gives " 0.1". The 1e15 bound keeps the cast to long
// long in range.
QString strOfNumber(double value)
{
    QString text;
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        text = QString::number(static_cast<long long>(value));
    else
        text = QString::number(value, 'g', 15);
    return value < 0 ? text : QStringLiteral(" ") + text;
}

namespace {

void sqlStr(sqlite3_context *context, int, sqlite3_value **argv)
{
    // sqlite3_value_numeric_type applies numeric affinity first, so text such as '12' is handled
    // as the number 12 and comes back as " 12".
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double value = sqlite3_value_double(argv[0]);
        // Infinity fails the magnitude test and NaN fails the equality test, so both fall through
        // to strOfNumber; this branch therefore gives the same text strOfNumber would, including "
        // 0" for -0.0.
        if (value == std::floor(value) && std::fabs(value) < 1e15) {
            // The common case, without a detour through Qt text: it runs for every product row.
            char text[32];
            const long long n = static_cast<long long>(value);
            const int size = std::snprintf(text, sizeof text, n < 0 ? "%lld" : " %lld", n);
            // SQLITE_TRANSIENT makes the engine copy the text, because the buffer lives on this
            // stack frame.
            sqlite3_result_text(context, text, size, SQLITE_TRANSIENT);
            return;
        }
        const QByteArray text = strOfNumber(value).toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        // Text that is not a number passes through unchanged.
        sqlite3_result_value(context, argv[0]);
    }
}

// Qt hands over the driver handle as a QVariant whose type name is "sqlite3*"; any other driver or
// an invalid handle yields nullptr.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

} // namespace

// The file named is the connection's path, or its name when no path is set, or empty for a null
// connection. Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is
// 267, and 267 & 0xff gives 11, which is SQLITE_CORRUPT, so the error is marked as a broken file.
DbError fileError(const Connection *connection, DbError::Operation operation, const QString &detail, int engineCode)
{
    QString file;
    if (connection)
        file = connection->fileName().isEmpty() ? connection->name() : connection->fileName();
    const int primary = engineCode & 0xff;
    return DbError(operation, file, detail, primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

Connection::Connection(QString name) : m_name(std::move(name))
{
}

Connection::~Connection()
{
    // Closing first finalizes the kept statements before the name is removed from Qt's registry.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    // Passing false means looking up the connection never opens it as a side effect.
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *Connection::handle() const
{
    return isOpen() ? handleOf(database()) : nullptr;
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

// The search runs from the newest entry. The entry is erased, so the caller now owns the statement
// and must give it back or finalize it; std::next(it).base() is the forward iterator to the same
// element.
sqlite3_stmt *Connection::takeStatement(const QByteArray &sql)
{
    for (auto it = m_statements.rbegin(); it != m_statements.rend(); ++it)
        if (it->first == sql) {
            sqlite3_stmt *statement = it->second;
            m_statements.erase(std::next(it).base());
            return statement;
        }
    return nullptr;
}

void Connection::keepStatement(const QByteArray &sql, sqlite3_stmt *statement)
{
    constexpr size_t Kept = 16;
    // Resetting before the handle check means that even a statement about to be finalized stops
    // holding its read on the file.
    sqlite3_reset(statement); // ends its read, so the file is not held
    sqlite3_clear_bindings(statement);
    // A statement of a connection since closed or reopened cannot run again.
    if (sqlite3_db_handle(statement) != handle()) {
        sqlite3_finalize(statement);
        return;
    }
    m_statements.emplace_back(sql, statement);
    // With the limit at 16, keeping a 17th statement finalizes the oldest one at the front.
    if (m_statements.size() > Kept) {
        sqlite3_finalize(m_statements.front().second);
        m_statements.erase(m_statements.begin());
    }
}

void Connection::dropStatements()
{
    for (const auto &kept : m_statements)
        sqlite3_finalize(kept.second);
    m_statements.clear();
}

void Connection::close()
{
    // Finalizing first matters because the engine refuses to close while any statement is alive.
    dropStatements(); // the engine refuses to close while any is alive
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
}

void Connection::open()
{
    close();
    const QFileInfo info(m_fileName);
    // An empty path, a missing path or a directory all fail here with the ENOENT text, before
    // SQLite can touch the path.
    if (m_fileName.isEmpty() || !info.exists() || !info.isFile())
        throw fileError(this, DbError::Operation::Open, qt_error_string(ENOENT));

    // A name already registered is reused, so reopening does not add a second Qt connection under
    // the same name.
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // mode=rw: never let SQLite create an empty file in place of a missing one.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    // The busy timeout makes a locked file wait up to 2000 ms before a statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        throw fileError(this, DbError::Operation::Open, db.lastError().text());

    sqlite3 *handle = handleOf(db);
    // Without a raw handle, neither the quoting rule nor Str is installed, and SQL that calls Str
    // fails at prepare time.
    if (handle) {
        // A stray "BARRE" must fail loudly instead of silently meaning a column.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // Registered as deterministic, so the engine may reuse a result for equal arguments within
        // one statement.
        sqlite3_create_function_v2(handle, "Str", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlStr, nullptr, nullptr, nullptr);
    }

    // SQLite opens any file lazily; reading the schema tells a database from anything else.
    QSqlQuery probe(db);
    // This query is what makes the engine read the header; a file that is not a database fails
    // here, and its native code lets fileError mark it broken.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // The reason is captured before finish and close, which could otherwise replace the error
        // that is reported.
        const QString reason = probe.lastError().databaseText();
        probe.finish();
        db.close();
        throw fileError(this, DbError::Operation::Open, reason, probe.lastError().nativeErrorCode().toInt());
    }
    probe.finish();
    // Only a fully probed open reaches this increment.
    ++m_generation;
}
