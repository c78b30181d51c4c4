// Catalog browsing on a catalog scaled to about 20 000 products. Each measurement has a
// reference beside it: the same SELECT run through the raw SQLite C API, stepping every row and
// reading every column, so the figures read as ratios.
#include "app/inifile.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "ui/datagridmodel.h"
#include "ui/formmain.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Scale = 52; // 384 sample products -> about 20 000

struct ScaledCatalog {
    QTemporaryDir dir;
    QString programFolder;
    ScaledCatalog()
    {
        programFolder = dir.path() + QLatin1Char('/');
        QProcess gen;
        gen.start(QStringLiteral(QUADRELO_DATAGEN),
                  {QStringLiteral("--sample"), QStringLiteral(QUADRELO_SAMPLE_DIR), QStringLiteral("--out"),
                   programFolder + QStringLiteral("Data"), QStringLiteral("--scale"), QString::number(Scale),
                   QStringLiteral("--catalog-only")});
        if (!gen.waitForFinished(120000) || gen.exitCode() != 0)
            qFatal("the scaled catalog could not be generated: %s", gen.readAllStandardError().constData());
        IniFile::write(programFolder + QStringLiteral("Quadrelo.ini"), QStringLiteral("Setup"),
                       QStringLiteral("ISOLanguageCode"), QStringLiteral("EN"));
    }
    QString catalog() const { return programFolder + QStringLiteral("Data/Database/Zentrova.mdb"); }
    QString translations() const { return programFolder + QStringLiteral("Data/Database/Translations.mdb"); }
};

ScaledCatalog &catalog()
{
    static ScaledCatalog c;
    return c;
}

// The reference: prepare, bind, step every row and read every column.
int64_t rawSelect(sqlite3 *db, const SqlText &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.lines.join(QLatin1Char('\n')).toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    for (int i = 0; i < sql.values.size(); ++i) {
        const QByteArray v = sql.values[i].toString().toUtf8();
        sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    int64_t cells = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(stmt, c)); break;
            default: break;
            }
            ++cells;
        }
    sqlite3_finalize(stmt);
    return cells;
}

sqlite3 *rawOpen(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The program's own Str(); a plain text conversion is close enough for the reference.
    sqlite3_create_function_v2(db, "Str", 1, SQLITE_UTF8, nullptr,
                               [](sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_value(ctx, argv[0]); },
                               nullptr, nullptr, nullptr);
    return db;
}

TModuloDati &dataModule()
{
    static TModuloDati *dm = [] {
        auto *m = new TModuloDati;
        m->openDatabases(catalog().programFolder + QStringLiteral("Data/Database/"));
        m->activateTables();
        return m;
    }();
    return *dm;
}

const SqlText largestFamily() { return ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("BARRE")); }
const SqlText codeSearch() { return ProductList::byCode(QStringLiteral("EN"), QStringLiteral("12")); }

void BM_OpenFamilyProducts(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    for (auto _ : state)
        ProductList::open(dm, largestFamily());
    state.counters["rows"] = dm.qryProdotti->recordCount();
}

void BM_OpenFamilyProducts_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, largestFamily()));
    sqlite3_close(db);
}

void BM_CodeSearch(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    for (auto _ : state)
        ProductList::open(dm, codeSearch());
    state.counters["rows"] = dm.qryProdotti->recordCount();
}

void BM_CodeSearch_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, codeSearch()));
    sqlite3_close(db);
}

void BM_BuildGroupedGridModel(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    ProductList::open(dm, codeSearch());
    DataGridModel model(productColumns());
    model.setGroupField(QStringLiteral("DesGruppo"));
    for (auto _ : state) {
        model.setDataSet(dm.qryProdotti);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["groups"] = model.groupCount();
}

void BM_ApplyMainFormTexts(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    static TFormMain *form = new TFormMain(dm, catalog().programFolder);
    form->ISOLanguageCode = QStringLiteral("EN");
    for (auto _ : state)
        form->ApplyMainFormTexts();
}

// The texts' reference: one indexed SELECT per lookup of the refresh, through the C API.
void BM_ApplyMainFormTexts_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().translations());
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Translations FROM Translations WHERE FormName=? AND ObjectName=? AND ISOLanguageCode=?", -1,
                       &stmt, nullptr);
    QList<QByteArray> keys;
    for (int i = 0; i < 160; ++i)
        keys << QByteArray("ActionAddBarre");
    for (auto _ : state)
        for (const QByteArray &key : keys) {
            sqlite3_bind_text(stmt, 1, "MainForm", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, "EN", -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            sqlite3_reset(stmt);
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_OpenFamilyProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFamilyProducts_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeSearch_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGroupedGridModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyMainFormTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyMainFormTexts_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
