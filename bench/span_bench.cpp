// Supports and insulators on a catalog scaled to about 20 000 products: their sizing queries, as
// the last choice of a complete description runs them, and one span check per keystroke in the
// short-circuit current. Each query has the same SELECT through the raw SQLite C API beside it;
// each check has the core's bare calculation beside it.
#include "app/inifile.h"
#include "data/modulodati.h"
#include "sizing/spans.h"
#include "ui/common/messageservice.h"
#include "ui/common/spinfield.h"
#include "ui/mainwindow/formmain.h"
#include "ui/sizing/insulatorsizingpage.h"
#include "ui/sizing/supportsizingpage.h"

#include "benchsupport.h"
#include "windowprobe.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

ScaledCatalog &catalog()
{
    return scaledCatalog();
}

// Answers Ok to every message without showing anything, so no dialog can stop a run.
class QuietMessages : public MessageService {
public:
    MessageResult show(MessageKind, MessageButtons, const QString &) override { return MessageResult::Ok; }
};

// Built on the first call and never deleted, so every benchmark in the process shares one window
// and inherits whatever the previous one left selected. The quiet message service is installed
// before the form exists. The data module is opened on the scaled catalog's Data/Database folder,
// with its tables activated, before the form is made on it in English.
TFormMain &mainWindow()
{
    static TFormMain *form = [] {
        static QuietMessages quiet;
        Services::setMessages(&quiet);
        auto *dm = new TModuloDati;
        dm->openDatabases(catalog().programFolder + QStringLiteral("Data/Database/"));
        dm->activateTables();
        auto *f = new TFormMain(*dm, catalog().programFolder);
        f->state().setLanguage(QStringLiteral("EN"));
        invoke(*f, "ApplyMainFormTexts");
        return f;
    }();
    return *form;
}

// Looks the list up by object name; findChild gives null when no child has that name.
QComboBox *list(TFormMain &w, const char *name)
{
    return w.findChild<QComboBox *>(QLatin1String(name));
}

// findText needs an exact match. A missing item is fatal rather than leaving the list at index -1
// and measuring something else.
void choose(TFormMain &w, const char *name, const QString &item)
{
    QComboBox *l = list(w, name);
    const int i = l->findText(item);
    if (i < 0)
        qFatal("%s has no item %s", name, qPrintable(item));
    l->setCurrentIndex(i);
}

// Transverse bars, 3 phases, 2 bars of 10 mm copper, through the page's own lists.
SupportSizingPage &sizedSupports()
{
    // This runs again at the start of each benchmark that needs it, triggering the add action once
    // more and setting the same choices. The arrangement is simply the first item of its list.
    TFormMain &w = mainWindow();
    named<QAction>(w, "ActionAddPortabarre")->trigger();
    list(w, "cbPortabarre_DisposizioneBarre")->setCurrentIndex(0);
    choose(w, "cbPortabarre_NumFasi", QStringLiteral("3P"));
    choose(w, "cbPortabarre_NumBarreFase", QStringLiteral("2"));
    choose(w, "cbPortabarre_SpessoreBarra", QStringLiteral("10"));
    // A page that did not size would time an empty query, so this stops the whole program instead.
    if (!w.state().contextualSizingActive())
        qFatal("the support page did not size");
    return *w.findChild<SupportSizingPage *>(QStringLiteral("TabSheet02Portabarre"));
}

void BM_SupportSizing(benchmark::State &state)
{
    SupportSizingPage &page = sizedSupports();
    for (auto _ : state)
        page.OpenSupportSizing();
    // The row count is read from the data module's product query after the last run.
    state.counters["rows"] = mainWindow().dataModule().qryProdotti->recordCount();
}

void BM_SupportSizing_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    // The same choices the page was given, built directly into the SELECT; the empty field is left
    // at its default.
    const SqlText sql = Sizing::supportSizing(QStringLiteral("EN"), QStringLiteral("PORTABARRE"),
                                              {QStringLiteral("T"), QStringLiteral("3P"), {}, 2.0, QStringLiteral("Cu"), 10.0});
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, sql));
    sqlite3_close(db);
}

// Series ISO, height 30, thread M8.
InsulatorSizingPage &sizedInsulators()
{
    TFormMain &w = mainWindow();
    // Same pattern as the supports: the add action, the first series, then height and thread by
    // their text.
    named<QAction>(w, "ActionAddIsolatori")->trigger();
    list(w, "cbIsolatori_Serie")->setCurrentIndex(0);
    choose(w, "cbIsolatori_H", QStringLiteral("30"));
    choose(w, "cbIsolatori_Filetto", QStringLiteral("M8"));
    if (!w.state().contextualSizingActive())
        qFatal("the insulator page did not size");
    return *w.findChild<InsulatorSizingPage *>(QStringLiteral("TabSheet03Isolatori"));
}

void BM_InsulatorSizing(benchmark::State &state)
{
    InsulatorSizingPage &page = sizedInsulators();
    for (auto _ : state)
        page.OpenInsulatorSizing();
    state.counters["rows"] = mainWindow().dataModule().qryProdotti->recordCount();
}

void BM_InsulatorSizing_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = rawOpen(catalog().catalog());
    // Built from the series, height and thread chosen on the page above.
    const SqlText sql =
        Sizing::insulatorSizing(QStringLiteral("EN"), QStringLiteral("ISOLATORI"), {QStringLiteral("ISO"), 30.0, QStringLiteral("M8")});
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSelect(db, sql));
    sqlite3_close(db);
}

// One keystroke in the current: the field's change runs the check and writes the figures.
void keystrokes(benchmark::State &state, const char *field)
{
    // The field is looked up by object name each time the function runs.
    auto *icc = mainWindow().findChild<SpinField *>(QLatin1String(field));
    int value = 20;
    for (auto _ : state) {
        // The value alternates 20, 25, 20, …, starting with 25, so every call sets a value
        // different from the current one.
        value = value == 20 ? 25 : 20;
        icc->setValue(value);
    }
}

void BM_SupportSpanKeystroke(benchmark::State &state)
{
    sizedSupports();
    TFormMain &w = mainWindow();
    // The first item of each remaining list is taken before the keystrokes begin.
    list(w, "cbCodiceArticoloDaDimensionare")->setCurrentIndex(0);
    list(w, "cbPortabarre_LarghezzaBarra")->setCurrentIndex(0);
    list(w, "cbPortabarre_DistanzaFasiTrasversale")->setCurrentIndex(0);
    keystrokes(state, "sePortabarre_Icc");
}

void BM_SupportSpanCore(benchmark::State &state)
{
    // Fixed inputs with only icc alternating, as in the keystroke benchmark, so the two times can
    // be set side by side.
    Sizing::SupportSpanInputs in;
    in.code = QStringLiteral("PBT-3P2-60");
    in.supportR = 1800.0;
    in.barK = 2050.0;
    in.distance = 75;
    in.width = 60;
    in.thickness = 10;
    in.barsPerPhase = 2;
    double icc = 20;
    for (auto _ : state) {
        icc = icc == 20 ? 25 : 20;
        in.icc = icc;
        // DoNotOptimize on the spacing keeps the call from being dropped as unused.
        benchmark::DoNotOptimize(Sizing::CheckSupportSpan(in).spacing);
    }
}

void BM_InsulatorSpanKeystroke(benchmark::State &state)
{
    sizedInsulators();
    TFormMain &w = mainWindow();
    list(w, "cbCodiceArticoloDaDimensionare")->setCurrentIndex(0);
    // These lists are set by index only, not by their text.
    list(w, "cbIsolatori_DisposizioneBarre")->setCurrentIndex(1);
    list(w, "cbIsolatori_NumFasi")->setCurrentIndex(1);
    list(w, "cbIsolatori_TipoBarra")->setCurrentIndex(0);
    list(w, "cbIsolatori_SpessoreBarra")->setCurrentIndex(0);
    list(w, "cbIsolatori_LarghezzaBarra")->setCurrentIndex(0);
    keystrokes(state, "seIsolatori_Icc");
}

void BM_InsulatorSpanCore(benchmark::State &state)
{
    Sizing::InsulatorSpanInputs in;
    in.arrangement = Sizing::Arrangement::Flat;
    in.height = 60;
    in.bars = 2;
    in.width = 60;
    in.thickness = 10;
    in.rf = 500;
    in.phases = 3;
    in.sigma = 2050;
    in.distance = 74;
    double icc = 20;
    for (auto _ : state) {
        icc = icc == 20 ? 25 : 20;
        in.icc = icc;
        benchmark::DoNotOptimize(Sizing::CheckInsulatorSpan(in).spacing);
    }
}

} // namespace

BENCHMARK(BM_SupportSizing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupportSizing_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsulatorSizing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsulatorSizing_RawSqlite)->Unit(benchmark::kMillisecond);
// The keystroke and core benchmarks are reported in microseconds, the sizing queries in
// milliseconds.
BENCHMARK(BM_SupportSpanKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SupportSpanCore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsulatorSpanKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsulatorSpanCore)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication; the offscreen platform lets the main window be built without a
    // display.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
