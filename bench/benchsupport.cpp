/*
 * Generates a catalog scaled up from the sample by running an external generator once per process,
 * and writes an English settings file beside it. It also provides the reference helpers for the
 * catalog benchmarks. rawOpen opens a database read-only and registers a pass-through Str().
 * rawSelect prepares SqlText with its values bound by type, steps every row, and returns the cell
 * count.
 */
#include "benchsupport.h"

#include "app/inifile.h"

#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
// 384 sample products -> about 20 000; QUADRELO_BENCH_SCALE asks for another size.
int scale()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUADRELO_BENCH_SCALE", &ok);
    // An unset, non-numeric, zero or negative QUADRELO_BENCH_SCALE falls back to 52.
    return ok && n > 0 ? n : 52;
}
} // namespace

ScaledCatalog::ScaledCatalog()
{
    // Ends in a slash so paths such as "Data/Database/…" can be appended.
    programFolder = dir.path() + QLatin1Char('/');
    QProcess gen;
    gen.start(QStringLiteral(QUADRELO_DATAGEN), {QStringLiteral("--sample"), QStringLiteral(QUADRELO_SAMPLE_DIR), QStringLiteral("--out"),
                                                 programFolder + QStringLiteral("Data"), QStringLiteral("--scale"),
                                                 QString::number(scale()), QStringLiteral("--catalog-only")});
    // Waits at most 180 000 ms. A timeout or a non-zero exit stops the whole program with the
    // generator's error output.
    if (!gen.waitForFinished(180000) || gen.exitCode() != 0)
        qFatal("the scaled catalog could not be generated: %s", gen.readAllStandardError().constData());
    IniFile::write(programFolder + QStringLiteral("Quadrelo.ini"), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"),
                   QStringLiteral("EN"));
}

ScaledCatalog &scaledCatalog()
{
    // Static, so the first caller pays for generation and later ones reuse it.
    static ScaledCatalog c;
    return c;
}

sqlite3 *rawOpen(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The program's own Str(); a plain text conversion is close enough for the reference.
    sqlite3_create_function_v2(
        db, "Str", 1, SQLITE_UTF8, nullptr, [](sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_value(ctx, argv[0]); },
        nullptr, nullptr, nullptr);
    return db;
}

int64_t rawSelect(sqlite3 *db, const SqlText &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.lines.join(QLatin1Char('\n')).toUtf8();
    // A statement that fails to prepare stops the run instead of timing nothing.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    for (int i = 0; i < sql.values.size(); ++i) {
        const QVariant &value = sql.values[i];
        // Int and LongLong are bound as 64-bit integers, Double as double, and anything else as
        // text: a QString "12" binds as text.
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, value.toDouble());
        } else {
            const QByteArray v = value.toString().toUtf8();
            // SQLITE_TRANSIENT is needed because v goes out of scope before the statement is
            // stepped.
            sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
    }
    int64_t cells = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            // Reads each value by its storage type. NULLs and blobs are counted but not read.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                break;
            default:
                break;
            }
            ++cells;
        }
    sqlite3_finalize(stmt);
    return cells;
}
