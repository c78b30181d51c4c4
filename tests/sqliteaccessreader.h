/*
 * Reads an SQLite file through the AccessReader interface and hands its contents to an AccessSink.
 * For each table, in creation order, it sends beginTable, then a row per record, then endTable.
 * Declared column types map to Access types, and every non-null, non-blob value arrives as text.
 * The public lists and flags are set before read is called; they can refuse a whole file, drop
 * tables or columns, lower-case column names or add one extra text column.
 */
#pragma once

// A stand-in for the Access reader: presents SQLite files (the sample's own databases) as Access
// files, as the real reader would hand them over: numbers as text with a '.', texts as they are.
// Tables and columns can be dropped on the way, to show what the import does with them.
#include "import/accessreader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

class SqliteAccessReader : public Import::AccessReader {
public:
    // A file whose name is in unreadable raises ReadError before anything is opened. Otherwise the
    // database is opened read-only and walked in full.
    void read(const QString &file, Import::AccessSink &sink) override
    {
        const QString name = QFileInfo(file).fileName();
        if (unreadable.contains(name))
            throw Import::ReadError(file, QStringLiteral("encrypted"));
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        QStringList tables;
        sqlite3_stmt *st = nullptr;
        // Ordering sqlite_master by rowid yields the tables in the order they were created.
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        for (const QString &table : tables) {
            if (dropTables.contains(table))
                continue;
            Import::AccessTable t;
            t.name = table;
            // The table name is bound as a parameter, so names needing quotes still work here.
            sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &st, nullptr);
            const QByteArray tn = table.toUtf8();
            sqlite3_bind_text(st, 1, tn.constData(), -1, SQLITE_TRANSIENT);
            QList<int> kept;
            // i counts every column in declaration order, dropped ones included, so kept holds
            // positions that match SELECT * below.
            for (int i = 0; sqlite3_step(st) == SQLITE_ROW; ++i) {
                const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).toUpper();
                if (dropColumns.contains(table + QLatin1Char('.') + column))
                    continue;
                kept << i;
                // Matching is done on the upper-cased declared type: INT* becomes LongInteger,
                // TEXT* Memo and BLOB* Ole. Anything else, such as REAL, NUMERIC or no type at
                // all, becomes Double.
                const Import::AccessType a = type.startsWith(QLatin1String("INT"))    ? Import::AccessType::LongInteger
                                             : type.startsWith(QLatin1String("TEXT")) ? Import::AccessType::Memo
                                             : type.startsWith(QLatin1String("BLOB")) ? Import::AccessType::Ole
                                                                                      : Import::AccessType::Double;
                t.columns << Import::AccessColumn{lowerCaseNames ? column.toLower() : column, a};
            }
            sqlite3_finalize(st);
            // The added column comes after all real columns, matching the "x" appended to each row
            // below, so row width equals column count.
            if (extraColumn)
                t.columns << Import::AccessColumn{QStringLiteral("Note_Interne"), Import::AccessType::Text};
            sink.beginTable(t);
            // Double quotes around the name keep table names with spaces or keywords valid.
            const QByteArray select = "SELECT * FROM \"" + tn + "\" ORDER BY rowid";
            sqlite3_prepare_v2(db, select.constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QVariantList row;
                for (const int c : kept) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL:
                        row << QVariant();
                        break;
                    case SQLITE_BLOB:
                        row << QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
                        break;
                    // Integers and reals are read back as SQLite's own text, so 12.5 arrives as
                    // "12.5", with a '.' separator.
                    default:
                        row << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
                    }
                }
                if (extraColumn)
                    row << QVariant(QStringLiteral("x"));
                sink.row(row);
            }
            sqlite3_finalize(st);
            sink.endTable();
        }
        sqlite3_close(db);
    }
    // Column entries take the form "Table.Column", compared as written, before any lower-casing.
    QStringList unreadable, dropTables, dropColumns; // files by name; tables; "Table.Column"
    bool lowerCaseNames = false;
    bool extraColumn = false;
};
