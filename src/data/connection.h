#pragma once

#include "data/dberror.h"

#include <QSqlDatabase>
#include <QString>

#include <utility>
#include <vector>

// One named SQLite connection to a database file of the program.
// Opening never creates a file: a missing or foreign file is an error naming the path.
class Connection {
public:
    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &name() const { return m_name; }
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }

    void open();
    void close();
    bool isOpen() const;
    // Bumped at every successful open, so caches built on this connection can tell they are stale.
    int generation() const { return m_generation; }

    QSqlDatabase database() const;
    // The engine's own handle, for reading result sets without per-cell overhead.
    struct sqlite3 *handle() const;

    // Prepared statements kept for the next run of the same text: the pages run the same few
    // queries on every keystroke. A statement taken is no longer kept; one given back is reset
    // and unbound first. takeStatement gives nullptr when none is kept.
    struct sqlite3_stmt *takeStatement(const QByteArray &sql);
    void keepStatement(const QByteArray &sql, struct sqlite3_stmt *statement);

private:
    void dropStatements();

    QString m_name;
    QString m_fileName;
    int m_generation = 0;
    std::vector<std::pair<QByteArray, struct sqlite3_stmt *>> m_statements; // the newest last
};

// An error met while using the connection's file: names the file and what was being done.
// engineCode is the engine's result code, which tells a broken file from other failures.
DbError fileError(const Connection *connection, DbError::Operation operation, const QString &detail, int engineCode = 0);

// Str(x): a number as text, with one leading blank when it is not negative; NULL stays NULL.
QString strOfNumber(double value);
