#pragma once

#include "import/accessreader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The maker's Access data folder turned into a Data folder the program opens: every database
// copied into an SQLite file of the same name, table by table and value by value, checked against
// what the program needs, and put in place only when all of it succeeded.
namespace Import {

// The database files of a data folder, under Database/.
QStringList databaseFiles(); // "Zentrova.mdb", "Translations.mdb", "ZEstimate.mdb", "ZEstimate.mod"

struct TableReport {
    QString database; // the file's name
    QString table;
    qint64 rows = 0;
    int columns = 0;
    bool present = true; // false: a table the program needs that the file lacks
    bool used = true; // false: a table the program does not read, kept
    QStringList missing; // columns the program needs that the table lacks
    QStringList extra; // columns the program does not use, kept
};

// Copies one Access file into a new SQLite file: a table for every table, a column for every
// column (typed by sqliteType), every row, and the indexes the program's look-ups rely on.
// `progress` gets a line per table. Throws ReadError, and std::runtime_error when writing fails.
QList<TableReport> importDatabase(AccessReader &reader, const QString &accessFile, const QString &sqliteFile,
                                  const std::function<void(const QString &)> &progress = {});

// What the program needs of an imported database: every table and column of its schema, matched
// without regard to letter case. Adds a report for each table that is missing and fills in the
// missing and extra columns of the others.
void checkAgainstSchema(const QString &databaseFile, QList<TableReport> &reports);

struct Options {
    QString source; // a data folder: Database/ with the Access files, and the other folders
    QString target; // the Data folder to make
    bool force = false; // replace an existing target
};

enum Exit { Done = 0, BadUsage = 2, DataError = 3 };

struct Outcome {
    int exit = Done;
    QString message; // what went wrong, naming the file, table or column
    QList<TableReport> tables;
};

// The whole import: built in a temporary folder beside the target, renamed into place at the end.
Outcome run(const Options &options, AccessReader &reader, const std::function<void(const QString &)> &progress = {});

// The report of every table, as the tool prints it at the end.
QStringList reportLines(const QList<TableReport> &tables);

} // namespace Import
