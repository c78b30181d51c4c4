// Catalog browsing on a catalog scaled to about 20 000 products. Each measurement has a
// reference beside it: the same SELECT run through the raw SQLite C API, stepping every row and
// reading every column, so the figures read as ratios.
#include "app/inifile.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "sizing/sizingsql.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/messageservice.h"
#include "ui/common/spinfield.h"
#include "ui/mainwindow/formmain.h"
#include "ui/mainwindow/searchbox.h"

#include "benchsupport.h"
#include "windowprobe.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

ScaledCatalog &catalog()
{
    return scaledCatalog();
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

const SqlText largestFamily()
{
    return ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("BARRE"));
}
const SqlText codeSearch()
{
    return ProductList::byCode(QStringLiteral("EN"), QStringLiteral("12"));
}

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

// Answers every message box at once: a measurement never waits for a user.
class QuietMessages : public MessageService {
public:
    MessageResult show(MessageKind, MessageButtons, const QString &) override { return MessageResult::Ok; }
};

// After its first activation (maximised, the copper notice answered), at a laptop's size.
void activatedAtSize(TFormMain &w)
{
    static QuietMessages quiet;
    Services::setMessages(&quiet);
    invoke(w, "FormActivate");
    Services::setMessages(nullptr);
    w.setWindowState(Qt::WindowNoState);
    w.resize(1366, 768);
}

// The main window as the user has it: started, shown, in English.
TFormMain &mainWindow()
{
    static TFormMain *form = [] {
        auto *f = new TFormMain(dataModule(), catalog().programFolder);
        if (!f->startUp())
            qFatal("the main window did not start");
        activatedAtSize(*f);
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
        invoke(w, "FamilyCommand", QStringLiteral("BARRE"));
        QApplication::processEvents();
    }
    state.counters["rows"] = w.productsModel()->dataSet()->recordCount();
}

void BM_FamilySwitch_RawSqlite(benchmark::State &state)
{
    BM_OpenFamilyProducts_RawSqlite(state);
}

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
    invoke(w, "ResetHomeView");
    QApplication::processEvents();
    const double before = residentMegabytes();
    double added = 0;
    int rows = 0;
    for (auto _ : state) {
        named<SearchBox>(w, "beRicercaArticolo")->setText(broadText);
        invoke(w, "beRicercaArticoloChange");
        QApplication::processEvents();
        state.PauseTiming();
        added = std::max(added, residentMegabytes() - before);
        rows = w.productsModel()->dataSet()->recordCount();
        invoke(w, "ResetHomeView"); // the next search starts from an empty grid, as a user's does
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
        w->startUp();
        activatedAtSize(*w);
        named<SearchBox>(*w, "beRicercaArticolo")->setText(broadText);
        invoke(*w, "beRicercaArticoloChange");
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
        invoke(w, "SwitchLanguage", german ? QStringLiteral("DE") : QStringLiteral("FR"));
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
    sqlite3_prepare_v2(db, "SELECT Translations FROM Translations WHERE FormName=? AND ObjectName=? AND ISOLanguageCode=?", -1, &stmt,
                       nullptr);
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

// ---- Sizing: one re-evaluation of each thermal page, as a change of the rated current runs it ----

// An entry of a list by its text, or by the code it stands for (a group), whatever the language.
void choose(TFormMain &w, const char *list, const QString &item)
{
    auto *l = named<QComboBox>(w, list);
    int i = l->findData(item);
    if (i < 0)
        i = l->findText(item);
    if (i < 0)
        qFatal("%s has no item %s", list, qPrintable(item));
    l->setCurrentIndex(i);
}

// Sets the page up, then changes the rated current back and forth: each change is one step.
void reevaluate(benchmark::State &state, QAction *family, const std::function<void(TFormMain &)> &inputs, const char *current)
{
    static QuietMessages quiet;
    Services::setMessages(&quiet);
    TFormMain &w = mainWindow();
    // Its own state, whatever ran before it: the language benchmark leaves German or French.
    invoke(w, "SwitchLanguage", QStringLiteral("EN"));
    family->trigger();
    inputs(w);
    auto *in = w.findChild<SpinField *>(QLatin1String(current));
    int value = 0;
    for (auto _ : state) {
        value = value == 0 ? 10 : 0;
        in->setValue(value);
    }
    if (!w.state().sizingFilterActive())
        qFatal("the page did not size");
    state.counters["rows"] = w.dataModule().qryProdotti->recordCount();
    Services::setMessages(nullptr);
}

Sizing::BusbarInputs busbarInputs()
{
    Sizing::BusbarInputs in;
    in.temperatures = {35, 85, 50, 0};
    in.family = QStringLiteral("BARRE");
    in.group = QStringLiteral("BRP");
    in.thickness = 10;
    in.barsPerPhase = 2;
    return in;
}

Sizing::FlexibleInputs flexibleInputs()
{
    Sizing::FlexibleInputs in;
    in.temperatures = {35, 85, 50, 0};
    in.family = QStringLiteral("BARREFLEX");
    in.width = 24;
    in.barsPerPhase = 2;
    return in;
}

Sizing::JointInputs jointInputs()
{
    Sizing::JointInputs in;
    in.temperatures = {35, 85, 50, 0};
    in.family = QStringLiteral("GIUNTI");
    in.group1 = QStringLiteral("JL1");
    in.group2 = QStringLiteral("JL2");
    in.length = 630;
    in.width = 40;
    in.section = 120;
    in.jointsPerPhase = 2;
    return in;
}

void BM_BusbarSizing(benchmark::State &state)
{
    reevaluate(
        state, named<QAction>(mainWindow(), "ActionAddBarre"),
        [](TFormMain &w) {
            choose(w, "cbBarre_TipoBarra", QStringLiteral("BRP"));
            choose(w, "cbBarre_Spessore", QStringLiteral("10"));
            choose(w, "cbBarre_NumBarreFase", QStringLiteral("2"));
        },
        "edtBarre_In");
}

void BM_BusbarSizing_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    const SqlText sql = Sizing::busbarSizing(QStringLiteral("EN"), busbarInputs()).sql;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, sql));
    sqlite3_close(db);
}

void BM_FlexibleSizing(benchmark::State &state)
{
    reevaluate(
        state, named<QAction>(mainWindow(), "ActionAddBarreFlessibili"),
        [](TFormMain &w) {
            choose(w, "cbBarreFlessibili_NumBarreFase", QStringLiteral("2"));
            choose(w, "cbBarreFlessibili_Larghezza", QStringLiteral("24"));
        },
        "seBarreFlessibili_In");
}

void BM_FlexibleSizing_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    const SqlText sql = Sizing::flexibleSizing(QStringLiteral("EN"), flexibleInputs()).sql;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, sql));
    sqlite3_close(db);
}

void BM_JointSizing(benchmark::State &state)
{
    reevaluate(
        state, named<QAction>(mainWindow(), "ActionAddGiunti"),
        [](TFormMain &w) {
            choose(w, "cbGiunti_NumGiuntiFase", QStringLiteral("2"));
            choose(w, "cbGiunti_Lunghezza", QStringLiteral("630"));
            choose(w, "cbGiunti_Larghezza", QStringLiteral("40"));
            choose(w, "cbGiunti_Sezione", QStringLiteral("120"));
        },
        "seGiunti_In");
}

// The joint step reads its factor before the product query: the reference runs both.
void BM_JointSizing_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    const SqlText kappa = Sizing::jointKappa(120, 50);
    const SqlText sql = Sizing::jointSizing(QStringLiteral("EN"), jointInputs(), 1.0).sql;
    int64_t cells = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawSelect(db, kappa));
        cells = rawSelect(db, sql);
    }
    state.counters["cells"] = double(cells);
    sqlite3_close(db);
}
void BM_LanguageSwitch_Storage(benchmark::State &state)
{
    textLookups(state, true);
}

void BM_ApplyMainFormTexts(benchmark::State &state)
{
    TFormMain &w = mainWindow();
    for (auto _ : state)
        invoke(w, "ApplyMainFormTexts");
}

void BM_ApplyMainFormTexts_RawSqlite(benchmark::State &state)
{
    textLookups(state, false);
}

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
BENCHMARK(BM_BusbarSizing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusbarSizing_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlexibleSizing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlexibleSizing_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointSizing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointSizing_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
