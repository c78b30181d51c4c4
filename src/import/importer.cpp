/*
 * Builds the SQLite copy of each Access database and then the finished Data folder. importDatabase
 * drives a reader into SqliteWriter, which creates a table for each Access table, inserts every
 * row inside one transaction and, in finish, adds the indexes derived from the program's schema
 * before committing. checkAgainstSchema compares the written file with that schema, loaded into an
 * in-memory database, and marks missing, extra and unused tables and columns. run copies the
 * source folder into a temporary folder beside the target, imports the four database files into
 * it, and renames it over the target only when every read succeeded and nothing needed is missing.
 */
#include "import/importer.h"

#include "data/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace Import {

namespace {

// Inner double quotes are doubled, so a"b becomes "a""b" and can stand in SQL as an identifier
// whatever characters it holds.
QString quoted(const QString &name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// An SQLite file written with the C API: one transaction for all of it, no syncs until the end.
class SqliteWriter : public AccessSink {
public:
    // Opens or creates the file and begins the single transaction; with the journal and syncs off,
    // a failed import's file is simply left behind in the temporary folder that run removes.
    SqliteWriter(const QString &file, const QString &database, const std::function<void(const QString &)> &progress)
        : m_file(file), m_database(database), m_progress(progress)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
        exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    }
    // Both calls accept null handles, so destruction is harmless after finish has already released
    // them.
    ~SqliteWriter() override
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    // Not copyable, because the writer owns the raw connection and statement handles.
    SqliteWriter(const SqliteWriter &) = delete;
    SqliteWriter &operator=(const SqliteWriter &) = delete;

    void beginTable(const AccessTable &table) override
    {
        // Kept for row(): the column types drive each value's conversion and the column count
        // drives how many parameters are bound.
        m_table = table;
        m_rows = 0;
        QStringList columns, marks;
        for (const AccessColumn &c : table.columns) {
            // Access compares text without regard to case; so do the program's look-ups.
            const QString type = sqliteType(c.type);
            // Example: a Text column Name becomes "Name" TEXT COLLATE NOCASE, and a Double column
            // Price becomes "Price" REAL.
            columns << quoted(c.name) + QLatin1Char(' ') + type
                           + (type == QLatin1String("TEXT") ? QStringLiteral(" COLLATE NOCASE") : QString());
            marks << QStringLiteral("?");
        }
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", "))).toUtf8());
        const QByteArray insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table.name), marks.join(QLatin1Char(','))).toUtf8();
        // The previous table's statement is released before this table's is prepared.
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        // With no columns no statement is prepared, and row() then ignores that table's rows.
        if (!table.columns.isEmpty() && sqlite3_prepare_v2(m_db, insert.constData(), -1, &m_insert, nullptr) != SQLITE_OK)
            fail();
    }

    void row(const QVariantList &values) override
    {
        if (!m_insert)
            return;
        // Binds exactly one parameter per declared column: a shorter row gets NULL for the rest
        // through values.value(i), and values beyond the columns are ignored.
        for (int i = 0; i < m_table.columns.size(); ++i) {
            const QVariant v = sqliteValue(m_table.columns[i].type, values.value(i));
            const int at = i + 1;
            // The converted value's type picks the binding: null, integer, real, blob, or UTF-8
            // text for everything else, including values that did not parse; SQLITE_TRANSIENT
            // makes SQLite copy the buffers, which die at the end of each case.
            switch (v.typeId()) {
            case QMetaType::UnknownType:
                sqlite3_bind_null(m_insert, at);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                sqlite3_bind_int64(m_insert, at, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(m_insert, at, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                sqlite3_bind_blob64(m_insert, at, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text64(m_insert, at, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        // A step that fails ends the whole import through fail(); reset readies the statement, and
        // every parameter is bound again for the next row.
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            fail();
        sqlite3_reset(m_insert);
        ++m_rows;
    }

    void endTable() override
    {
        // One report per table, counting the rows actually inserted; present, used, missing and
        // extra are set later by checkAgainstSchema.
        TableReport r;
        r.database = m_database;
        r.table = m_table.name;
        r.rows = m_rows;
        r.columns = int(m_table.columns.size());
        m_reports << r;
        if (m_progress)
            m_progress(QStringLiteral("%1  %2: %3 rows").arg(m_database, m_table.name).arg(m_rows));
    }

    // The indexes the program's look-ups rely on, then the commit and one sync.
    QList<TableReport> finish(const QStringList &indexStatements)
    {
        // Indexes are built only after all rows are in, so none is updated during the inserts.
        for (const QString &sql : indexStatements)
            sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); // a table or column it lacks: no index
        exec("COMMIT");
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        if (sqlite3_close(m_db) != SQLITE_OK)
            fail();
        m_db = nullptr;
        return m_reports;
    }

private:
    void exec(const QByteArray &sql)
    {
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    // Reads the connection's latest error, so it must follow the failing call directly.
    [[noreturn]] void fail()
    {
        throw std::runtime_error((m_file + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db))).toStdString());
    }

    QString m_file, m_database;
    std::function<void(const QString &)> m_progress;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    AccessTable m_table;
    qint64 m_rows = 0;
    QList<TableReport> m_reports;
};

// Chooses by file name alone, ignoring case; any name other than the two named here, both estimate
// files included, gets the Estimate schema.
Schema::Database schemaOf(const QString &databaseFile)
{
    const QString name = QFileInfo(databaseFile).fileName();
    if (name.compare(QLatin1String("Zentrova.mdb"), Qt::CaseInsensitive) == 0)
        return Schema::Database::Catalog;
    if (name.compare(QLatin1String("Translations.mdb"), Qt::CaseInsensitive) == 0)
        return Schema::Database::Translations;
    return Schema::Database::Estimate;
}

struct SchemaTable {
    QString name;
    QStringList columns;
    QStringList key; // the primary key's columns
};

// The tables and columns the program's schema gives a database, read from the schema itself.
QList<SchemaTable> schemaTables(Schema::Database which)
{
    // Runs Schema::statements in a throwaway in-memory database and asks SQLite for the result, so
    // the lists come from the statements themselves; a statement that fails is ignored and adds
    // nothing.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    const auto close = qScopeGuard([db] { sqlite3_close(db); });
    for (const QString &s : Schema::statements(which))
        sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
    QList<SchemaTable> tables;
    sqlite3_stmt *st = nullptr;
    // Tables in the order they were created.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << SchemaTable{QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), {}, {}};
    sqlite3_finalize(st);
    for (SchemaTable &t : tables) {
        sqlite3_stmt *info = nullptr;
        // pk is a column's 1-based position in the primary key, 0 for others; the map orders by
        // it, so a key declared (B, A) stays B, A whatever the column order.
        sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?) ORDER BY cid", -1, &info, nullptr);
        const QByteArray name = t.name.toUtf8();
        sqlite3_bind_text(info, 1, name.constData(), -1, SQLITE_TRANSIENT);
        QMap<int, QString> key;
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 0)));
            t.columns << column;
            if (const int pk = sqlite3_column_int(info, 1); pk > 0)
                key.insert(pk, column);
        }
        t.key = key.values();
        sqlite3_finalize(info);
    }
    return tables;
}

// The schema's own indexes, and one on each primary key (not unique: a maker's table may repeat
// a key, and the program reads the first row).
QStringList indexStatements(Schema::Database which)
{
    QStringList out;
    // Only the schema's CREATE INDEX statements are reused; its tables are not, because the tables
    // come from the Access file.
    for (const QString &s : Schema::statements(which))
        if (s.trimmed().startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive))
            out << s;
    for (const SchemaTable &t : schemaTables(which)) {
        if (t.key.isEmpty())
            continue;
        QStringList columns;
        for (const QString &c : t.key)
            columns << quoted(c);
        // Example: table Parts keyed on Id gives CREATE INDEX "Parts_Key" ON "Parts" ("Id"); on a
        // file without Parts the statement simply fails in finish.
        out << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                   .arg(quoted(t.name + QStringLiteral("_Key")), quoted(t.name), columns.join(QLatin1Char(',')));
    }
    return out;
}

// Copies every file, hidden ones too, under the same relative path; relative paths use '/', so
// entries like "Database/name" in skip match, ignoring case. Stops at the first failed copy, with
// the file and reason in *error.
bool copyFolder(const QString &from, const QString &to, const QStringList &skip, QString *error)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (skip.contains(relative, Qt::CaseInsensitive))
            continue;
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile source(file);
        if (!source.copy(target)) {
            *error = QStringLiteral("%1: %2").arg(file, source.errorString());
            return false;
        }
    }
    return true;
}

} // namespace

// run imports and reports the databases in this order.
QStringList databaseFiles()
{
    return {QStringLiteral("Zentrova.mdb"), QStringLiteral("Translations.mdb"), QStringLiteral("ZEstimate.mdb"),
            QStringLiteral("ZEstimate.mod")};
}

QList<TableReport> importDatabase(AccessReader &reader, const QString &accessFile, const QString &sqliteFile,
                                  const std::function<void(const QString &)> &progress)
{
    // Any file already at the path is deleted so that the tables are created in an empty database.
    QFile::remove(sqliteFile);
    SqliteWriter writer(sqliteFile, QFileInfo(accessFile).fileName(), progress);
    // Reader failures arrive as ReadError and writer failures as std::runtime_error; finish runs
    // only after the whole file was read.
    reader.read(accessFile, writer);
    return writer.finish(indexStatements(schemaOf(accessFile)));
}

void checkAgainstSchema(const QString &databaseFile, QList<TableReport> &reports)
{
    const QString database = QFileInfo(databaseFile).fileName();
    const QList<SchemaTable> schema = schemaTables(schemaOf(databaseFile));
    sqlite3 *db = nullptr;
    // Read-only: only the column names actually written are needed.
    sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto close = qScopeGuard([db] { sqlite3_close(db); });
    // Each of this database's reports is marked used only if the schema has a table of that name,
    // ignoring case.
    for (TableReport &r : reports)
        if (r.database == database)
            r.used = std::any_of(schema.begin(), schema.end(),
                                 [&r](const SchemaTable &t) { return t.name.compare(r.table, Qt::CaseInsensitive) == 0; });
    for (const SchemaTable &needed : schema) {
        TableReport *found = nullptr;
        for (TableReport &r : reports)
            if (r.database == database && r.table.compare(needed.name, Qt::CaseInsensitive) == 0)
                found = &r;
        // A needed table the file lacks gets a report with present false, all its columns missing,
        // and zero rows and columns.
        if (!found) {
            TableReport missing;
            missing.database = database;
            missing.table = needed.name;
            missing.present = false;
            missing.missing = needed.columns;
            reports << missing;
            continue;
        }
        // The table's own columns, as the file has them.
        QStringList have;
        sqlite3_stmt *info = nullptr;
        // Column names come from the file itself rather than from the report.
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &info, nullptr);
        const QByteArray name = found->table.toUtf8();
        sqlite3_bind_text(info, 1, name.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW)
            have << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 0)));
        sqlite3_finalize(info);
        // Both directions ignore case: schema Price matches file PRICE; a file column the schema
        // lacks goes to extra.
        for (const QString &c : needed.columns)
            if (!have.contains(c, Qt::CaseInsensitive))
                found->missing << c;
        for (const QString &c : have)
            if (!needed.columns.contains(c, Qt::CaseInsensitive))
                found->extra << c;
    }
}

// One line per table, with indented lines for missing and extra columns; e.g. a used table with
// 120 rows and 5 columns ends in ": 120 rows, 5 columns".
QStringList reportLines(const QList<TableReport> &tables)
{
    QStringList lines;
    for (const TableReport &t : tables) {
        if (!t.present) {
            lines << QStringLiteral("%1  %2: MISSING (the program needs this table)").arg(t.database, t.table);
            continue;
        }
        lines << QStringLiteral("%1  %2: %3 rows, %4 columns%5")
                     .arg(t.database, t.table)
                     .arg(t.rows)
                     .arg(t.columns)
                     .arg(t.used ? QString() : QStringLiteral(" (not read by the program, kept)"));
        if (!t.missing.isEmpty())
            lines << QStringLiteral("    missing: %1").arg(t.missing.join(QStringLiteral(", ")));
        if (!t.extra.isEmpty())
            lines << QStringLiteral("    extra, kept: %1").arg(t.extra.join(QStringLiteral(", ")));
    }
    return lines;
}

Outcome run(const Options &options, AccessReader &reader, const std::function<void(const QString &)> &progress)
{
    Outcome out;
    const QFileInfo source(options.source);
    // Every check here runs before anything is written.
    if (!source.isDir())
        return {BadUsage, QStringLiteral("%1 is not a folder").arg(options.source), {}};
    const QDir databases(QDir(options.source).filePath(QStringLiteral("Database")));
    for (const QString &f : databaseFiles())
        if (!QFileInfo(databases.filePath(f)).isFile())
            return {DataError, QStringLiteral("%1 is missing").arg(QDir::toNativeSeparators(databases.filePath(f))), {}};
    const QString target = QFileInfo(options.target).absoluteFilePath();
    if (QFileInfo::exists(target) && !options.force)
        return {BadUsage, QStringLiteral("%1 exists; --force replaces it").arg(QDir::toNativeSeparators(target)), {}};
    // Appending '/' keeps a sibling such as /data/src2 from counting as inside /data/src.
    if (QFileInfo(target).absoluteFilePath().startsWith(source.absoluteFilePath() + QLatin1Char('/')))
        return {BadUsage, QStringLiteral("the target cannot lie inside the source"), {}};
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        return {DataError, QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(parent)), {}};

    // Built beside the target, so that the last step is a rename on one file system.
    QTemporaryDir work(parent + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".importing-XXXXXX"));
    // The folder is removed on each early return below, so a failed import leaves nothing behind.
    if (!work.isValid())
        return {DataError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(parent), work.errorString()), {}};
    QString error;
    QStringList skip;
    // The database files are not copied, because SQLite files of the same names are written in
    // their place.
    for (const QString &f : databaseFiles())
        skip << QStringLiteral("Database/") + f;
    if (!copyFolder(options.source, work.path(), skip, &error))
        return {DataError, error, {}};
    // copyFolder makes folders only for files it copies, so Database/ may not exist yet.
    QDir().mkpath(work.path() + QStringLiteral("/Database"));

    try {
        // Reports accumulate per database, so a failure still returns the tables finished so far.
        for (const QString &f : databaseFiles()) {
            const QString made = work.path() + QStringLiteral("/Database/") + f;
            QList<TableReport> reports = importDatabase(reader, databases.filePath(f), made, progress);
            checkAgainstSchema(made, reports);
            out.tables << reports;
        }
    } catch (const ReadError &e) {
        // ReadError is caught first for its file and reason; writer and SQLite errors fall to the
        // second handler.
        return {DataError, QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(e.file), e.reason), out.tables};
    } catch (const std::exception &e) {
        return {DataError, QString::fromStdString(e.what()), out.tables};
    }
    QStringList missing;
    // Missing columns are listed only for present tables, since a missing table already lists all
    // its columns.
    for (const TableReport &t : out.tables) {
        if (!t.present)
            missing << QStringLiteral("table %1 in %2").arg(t.table, t.database);
        for (const QString &c : t.missing)
            if (t.present)
                missing << QStringLiteral("column %1.%2 in %3").arg(t.table, c, t.database);
    }
    if (!missing.isEmpty()) {
        out.exit = DataError;
        out.message = QStringLiteral("the program needs what the source lacks (%1); nothing was put in place")
                          .arg(missing.join(QStringLiteral("; ")));
        return out;
    }

    // A temporary folder is its maker's alone; a data folder is for whoever runs the program.
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The old target goes aside first and only then away: a failure leaves one of the two whole.
    QString aside;
    if (QFileInfo::exists(target)) {
        // A leftover from an earlier run is cleared first so that the rename can succeed.
        aside = parent + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".replaced");
        QDir(aside).removeRecursively();
        if (!QDir().rename(target, aside))
            return {DataError, QStringLiteral("%1 could not be replaced").arg(QDir::toNativeSeparators(target)), out.tables};
    }
    // If the new folder cannot move in, the old target is moved back.
    if (!QDir().rename(work.path(), target)) {
        if (!aside.isEmpty())
            QDir().rename(aside, target);
        return {DataError, QStringLiteral("%1 could not be made").arg(QDir::toNativeSeparators(target)), out.tables};
    }
    // The folder is now the target and must not be removed when work goes out of scope.
    work.setAutoRemove(false);
    // The old data is deleted only once the new folder is in place.
    if (!aside.isEmpty())
        QDir(aside).removeRecursively();
    return out;
}

} // namespace Import
