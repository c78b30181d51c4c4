/*
 * Loads tab-separated sources into database tables. readTsv parses a file into a TsvTable, and
 * that table is then written either column for column into a named table by insertRows, or spread
 * by insertTranslations into one Translations row per language column. Every failure throws
 * DbError naming the file and line, or the table.
 */
#include "tables.h"

#include "data/dberror.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace DataGen {

TsvTable readTsv(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read %1").arg(path));
    TsvTable t;
    // CRLF files are handled by chopping the '\r' left on each line after splitting on '\n'.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    int lineNo = 0;
    for (QString line : lines) {
        // The count includes skipped lines, so error messages give the 1-based line number in the
        // file.
        ++lineNo;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank and '#' lines are skipped anywhere, including before the header.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        if (t.columns.isEmpty()) {
            t.columns = cells;
            continue;
        }
        // A short row is padded with empty cells, so with three columns "a\tb" becomes a, b and an
        // empty cell. A row with more cells than the header throws.
        if (cells.size() > t.columns.size())
            throw DbError(QStringLiteral("%1:%2: %3 cells for %4 columns").arg(path).arg(lineNo).arg(cells.size()).arg(t.columns.size()));
        while (cells.size() < t.columns.size())
            cells << QString();
        t.rows << cells;
    }
    return t;
}

void insertRows(QSqlDatabase &db, const QString &table, const TsvTable &data)
{
    QStringList quoted;
    // Table and column names are quoted as SQL identifiers, and the values go through one
    // positional placeholder per column.
    for (const QString &c : data.columns)
        quoted << QStringLiteral("\"%1\"").arg(c);
    QSqlQuery q(db);
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table, quoted.join(QStringLiteral(", ")),
                                 QStringList(data.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!q.prepare(sql))
        throw DbError(q.lastError().databaseText() + QStringLiteral("\n") + sql);
    for (const QStringList &row : data.rows) {
        for (int c = 0; c < row.size(); ++c)
            q.bindValue(c, row[c].isEmpty() ? QVariant() : QVariant(row[c]));
        if (!q.exec())
            throw DbError(QStringLiteral("%1: %2 (%3)").arg(table, q.lastError().databaseText(), row.value(0)));
    }
}

void insertTranslations(QSqlDatabase &db, const TsvTable &data)
{
    const int form = data.columns.indexOf(QStringLiteral("FormName"));
    const int object = data.columns.indexOf(QStringLiteral("ObjectName"));
    if (form < 0 || object < 0)
        throw DbError(QStringLiteral("Translation source without FormName and ObjectName columns"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Translations (FormName, ObjectName, ISOLanguageCode, Translations) VALUES (?, ?, ?, ?)"));
    for (const QStringList &row : data.rows) {
        // With the columns FormName, ObjectName, en and it, each row gives two inserts, and the
        // header name becomes ISOLanguageCode.
        for (int c = 0; c < data.columns.size(); ++c) {
            if (c == form || c == object)
                continue;
            q.bindValue(0, row[form]);
            q.bindValue(1, row[object]);
            q.bindValue(2, data.columns[c]);
            // Texts keep line breaks written as \n in the sources.
            q.bindValue(3, QString(row[c]).replace(QLatin1String("\\n"), QLatin1String("\n")));
            if (!q.exec())
                throw DbError(q.lastError().databaseText());
        }
    }
}

} // namespace DataGen
