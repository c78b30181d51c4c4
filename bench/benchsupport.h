#pragma once

#include "catalog/productlist.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

struct sqlite3;

// A catalog scaled up from the sample to about 20 000 products (QUADRELO_BENCH_SCALE copies of each
// instead of 52), generated once per program into a temporary folder, with a settings file in English.
struct ScaledCatalog {
    QTemporaryDir dir;
    QString programFolder;
    ScaledCatalog();
    QString catalog() const { return programFolder + QStringLiteral("Data/Database/Zentrova.mdb"); }
    QString translations() const { return programFolder + QStringLiteral("Data/Database/Translations.mdb"); }
};
ScaledCatalog &scaledCatalog();

// The references: the catalog opened read-only through the C API, with a stand-in for Str().
sqlite3 *rawOpen(const QString &file);
// Prepares, binds, steps every row and reads every column; gives the number of cells.
int64_t rawSelect(sqlite3 *db, const SqlText &sql);
