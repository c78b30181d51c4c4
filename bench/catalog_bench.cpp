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
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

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

// Grouping a loaded result into the product grid's model: one group per description, codes in
// the order people read them.
void BM_BuildGroupedGridModel(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    ProductList::open(dm, codeSearch());
    DataGridModel model(productColumns());
    model.setGroupField(QStringLiteral("DesGruppo"));
    model.setCodeOrderField(QStringLiteral("Codice"));
    for (auto _ : state) {
        model.setDataSet(dm.qryProdotti);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["groups"] = model.groupCount();
}

// The grouping's reference: the same rows held as plain strings, bucketed by group in one pass
// through a hash map, each bucket put in the code order.
void BM_BuildGroupedGridModel_Plain(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    const SqlText sql = codeSearch();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.lines.join(QLatin1Char('\n')).toUtf8();
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    const QByteArray v = sql.values[0].toString().toUtf8();
    sqlite3_bind_text(stmt, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    int groupColumn = -1;
    int codeColumn = -1;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        if (qstrcmp(sqlite3_column_name(stmt, c), "DesGruppo") == 0)
            groupColumn = c;
        if (qstrcmp(sqlite3_column_name(stmt, c), "Codice") == 0)
            codeColumn = c;
    }
    std::vector<std::string> groups;
    std::vector<std::string> codes;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        groups.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, groupColumn)));
        codes.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, codeColumn)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    for (auto _ : state) {
        std::unordered_map<std::string, int> index;
        std::vector<std::vector<int>> buckets;
        for (int r = 0; r < int(groups.size()); ++r) {
            const auto [it, added] = index.emplace(groups[size_t(r)], int(buckets.size()));
            if (added)
                buckets.emplace_back();
            buckets[size_t(it->second)].push_back(r);
        }
        const auto less = [&](int x, int y) {
            return compareCodes(QByteArrayView(codes[size_t(x)]), QByteArrayView(codes[size_t(y)])) < 0;
        };
        for (std::vector<int> &b : buckets)
            if (!std::is_sorted(b.begin(), b.end(), less))
                std::stable_sort(b.begin(), b.end(), less);
        benchmark::DoNotOptimize(buckets.size());
    }
}

// The main window as the user has it: started, shown, in English.
TFormMain &mainWindow()
{
    static TFormMain *form = [] {
        auto *f = new TFormMain(dataModule(), catalog().programFolder);
        f->counterAct = 1;
        f->resize(1366, 768);
        if (!f->startUp())
            qFatal("the main window did not start");
        QApplication::processEvents();
        return f;
    }();
    return *form;
}

// A family button pressed: the family's list, its grid model, layout and first paint.
void BM_FamilySwitch(benchmark::State &state)
{
    TFormMain &w = mainWindow();
    for (auto _ : state) {
        w.FamilyCommand(QStringLiteral("BARRE"));
        QApplication::processEvents();
    }
    state.counters["rows"] = w.productsModel()->dataSet()->recordCount();
}

void BM_FamilySwitch_RawSqlite(benchmark::State &state) { BM_OpenFamilyProducts_RawSqlite(state); }

const QString broadText = QStringLiteral("-0");

// Resident memory of the process, in MB.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

// A search that matches almost every code, from the box to the painted, expanded result.
void BM_BroadCodeSearch(benchmark::State &state)
{
    TFormMain &w = mainWindow();
    w.ResetHomeView();
    QApplication::processEvents();
    const double before = residentMegabytes();
    double added = 0;
    int rows = 0;
    for (auto _ : state) {
        w.beRicercaArticolo->setText(broadText);
        w.beRicercaArticoloChange();
        QApplication::processEvents();
        state.PauseTiming();
        added = std::max(added, residentMegabytes() - before);
        rows = w.productsModel()->dataSet()->recordCount();
        w.ResetHomeView(); // the next search starts from an empty grid, as a user's does
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["addedMB"] = added;
}

void BM_BroadCodeSearch_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    const SqlText sql = ProductList::byCode(QStringLiteral("EN"), broadText);
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, sql));
    sqlite3_close(db);
}

// Closing a window that shows the broad result: it must go at once whatever it holds.
void BM_DestroyWindowWithBroadResult(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *w = new TFormMain(dataModule(), catalog().programFolder);
        w->counterAct = 1;
        w->resize(1366, 768);
        w->startUp();
        w->beRicercaArticolo->setText(broadText);
        w->beRicercaArticoloChange();
        QApplication::processEvents();
        state.counters["rows"] = w->productsModel()->dataSet()->recordCount();
        state.ResumeTiming();
        delete w;
    }
}

// A language button pressed: every text, the empty home list, the basket descriptions.
void BM_LanguageSwitch(benchmark::State &state)
{
    TFormMain &w = mainWindow();
    bool german = false;
    for (auto _ : state) {
        german = !german;
        w.SwitchLanguage(german ? QStringLiteral("DE") : QStringLiteral("FR"));
        QApplication::processEvents();
    }
}

// Every text of the database read through the C API by the indexed lookup, one statement per
// text, in the language of the turn; with `storage`, also the switch's other reads and writes:
// the settings file written as the program writes it and the (empty) home list queried.
void textLookups(benchmark::State &state, bool storage)
{
    sqlite3 *db = rawOpen(catalog().translations());
    sqlite3 *products = rawOpen(catalog().catalog());
    sqlite3_stmt *keys = nullptr;
    sqlite3_prepare_v2(db, "SELECT DISTINCT FormName, ObjectName FROM Translations", -1, &keys, nullptr);
    QList<std::pair<QByteArray, QByteArray>> all;
    while (sqlite3_step(keys) == SQLITE_ROW)
        all.append({QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(keys, 0))),
                    QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(keys, 1)))});
    sqlite3_finalize(keys);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Translations FROM Translations WHERE FormName=? AND ObjectName=? AND ISOLanguageCode=?", -1,
                       &stmt, nullptr);
    QTemporaryDir settings;
    const QString ini = settings.filePath(QStringLiteral("Quadrelo.ini"));
    bool german = false;
    for (auto _ : state) {
        german = !german;
        const char *language = german ? "DE" : "FR";
        if (storage) {
            IniFile::write(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), QString::fromLatin1(language));
            benchmark::DoNotOptimize(rawSelect(products, ProductList::forFamily(QString::fromLatin1(language), QString())));
        }
        for (const auto &[form, object] : all) {
            sqlite3_bind_text(stmt, 1, form.constData(), int(form.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, object.constData(), int(object.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, language, 2, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            sqlite3_reset(stmt);
        }
    }
    state.counters["texts"] = double(all.size());
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    sqlite3_close(products);
}

void BM_LanguageSwitch_Storage(benchmark::State &state) { textLookups(state, true); }

void BM_ApplyMainFormTexts(benchmark::State &state)
{
    TFormMain &w = mainWindow();
    for (auto _ : state)
        w.ApplyMainFormTexts();
}

void BM_ApplyMainFormTexts_RawSqlite(benchmark::State &state) { textLookups(state, false); }

} // namespace

BENCHMARK(BM_OpenFamilyProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFamilyProducts_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeSearch_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGroupedGridModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGroupedGridModel_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FamilySwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FamilySwitch_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BroadCodeSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BroadCodeSearch_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyWindowWithBroadResult)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageSwitch_Storage)->Unit(benchmark::kMillisecond);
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
