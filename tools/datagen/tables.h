#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace DataGen {

// One table's rows from a tab-separated file whose first line names the columns.
// An empty cell is NULL.
struct TsvTable {
    QStringList columns;
    QList<QStringList> rows;
};
TsvTable readTsv(const QString &path);

void insertRows(QSqlDatabase &db, const QString &table, const TsvTable &data);

// Translation sources have FormName, ObjectName and one column per language.
void insertTranslations(QSqlDatabase &db, const TsvTable &data);

} // namespace DataGen
