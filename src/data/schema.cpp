/*
 * Splits the SQL scripts built into the program's resources into single statements and runs them
 * on a SQLite file. Each run uses a connection made for that one job. statements reads the script
 * of one of the three databases. createDatabase runs that script on a new file, and runScript runs
 * caller-given text on an existing one. All statements of a run share one transaction, which is
 * rolled back at the first failing statement, and every failure is thrown as a DbError.
 */
#include "data/schema.h"

#include "data/dberror.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// Resources of a static library need an explicit start.
static void initSchemaResource()
{
    // The static initialiser registers the resource only on the first call, however often
    // statements is called.
    static const bool done = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(done);
}

namespace Schema {

namespace {

QString resourceName(Database which)
{
    switch (which) {
    case Database::Catalog:
        return QStringLiteral(":/schema/catalog.sql");
    case Database::Translations:
        return QStringLiteral(":/schema/translations.sql");
    case Database::Estimate:
        return QStringLiteral(":/schema/estimate.sql");
    }
    return {};
}

// Cuts at each semicolon outside single quotes, so "INSERT INTO t VALUES('a;b');" stays one
// statement because the quote sets inString before the semicolon is reached; a "--" line is
// dropped only outside a string, and text after the last semicolon is kept as a final statement.
QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    bool inString = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!inString && line.trimmed().startsWith(QLatin1String("--")))
            continue;
        for (QChar ch : line) {
            if (ch == QLatin1Char('\''))
                inString = !inString;
            if (ch == QLatin1Char(';') && !inString) {
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
            } else {
                current += ch;
            }
        }
        // Puts back the newline removed by the split, so a statement spread over several lines
        // keeps its line breaks.
        current += QLatin1Char('\n');
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// A private connection that lives for one job.
class ScratchConnection {
public:
    explicit ScratchConnection(const QString &path)
        : m_name(QStringLiteral("scratch-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            throw DbError(QStringLiteral("Cannot open %1: %2").arg(path, db.lastError().text()));
    }
    ~ScratchConnection()
    {
        {
            QSqlDatabase::database(m_name, false).close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    void run(const QStringList &statements)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.transaction();
        for (const QString &s : statements) {
            QSqlQuery q(db);
            if (!q.exec(s)) {
                const QString error = q.lastError().databaseText();
                // Rolling back undoes the statements that already ran, so a failed run leaves the
                // file as it was; the error carries the engine's text, then the failing statement.
                db.rollback();
                throw DbError(error + QStringLiteral("\n\n") + s);
            }
        }
        db.commit();
    }

private:
    QString m_name;
};

} // namespace

QStringList statements(Database which)
{
    initSchemaResource();
    QFile f(resourceName(which));
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Schema resource missing: %1").arg(f.fileName()));
    return splitStatements(QString::fromUtf8(f.readAll()));
}

void createDatabase(const QString &path, Database which)
{
    // Opening a missing path creates the SQLite file, and an existing file would get the schema
    // added to its contents, hence the refusal.
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("%1 already exists").arg(path));
    ScratchConnection(path).run(statements(which));
}

void runScript(const QString &path, const QString &script)
{
    // Here the file must already exist, since opening a missing path would quietly create an empty
    // database.
    if (!QFileInfo::exists(path))
        throw DbError(QStringLiteral("Database file not found: %1").arg(path));
    ScratchConnection(path).run(splitStatements(script));
}

} // namespace Schema
