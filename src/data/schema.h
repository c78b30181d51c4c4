#pragma once

#include <QString>
#include <QStringList>

namespace Schema {

enum class Database { Catalog, Translations, Estimate };

// The CREATE statements of one database, one statement per entry.
QStringList statements(Database which);

// Creates a new database file holding the schema. Fails if the file exists.
void createDatabase(const QString &path, Database which);

// Runs a script of ';'-separated statements on an open database file (tests and the generator).
void runScript(const QString &path, const QString &script);

} // namespace Schema
