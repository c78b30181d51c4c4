// The command line on the catalog scaled to about 20 000 products: a whole list printed as text,
// JSON and CSV, beside the same SELECT read whole through the SQLite C API. Each run is the real
// binary in its own process, its output thrown away; the peak memory of the runs is reported.
#include "benchsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

void runCli(benchmark::State &state, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUADRELO_HOME"), scaledCatalog().programFolder);
    for (auto _ : state) {
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.setStandardOutputFile(QProcess::nullDevice());
        cli.setStandardErrorFile(QProcess::nullDevice());
        cli.start(QStringLiteral(QUADRELO_CLI), arguments);
        if (!cli.waitForFinished(600000) || cli.exitCode() != 0)
            state.SkipWithError("quadrelo-cli failed");
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024; // the largest of every run so far
}

void BM_CliSearchAll(benchmark::State &state)
{
    runCli(state, {QStringLiteral("search"), QStringLiteral("-0")});
}

void BM_CliSearchAll_Json(benchmark::State &state)
{
    runCli(state, {QStringLiteral("search"), QStringLiteral("-0"), QStringLiteral("--json")});
}

void BM_CliSearchAll_Csv(benchmark::State &state)
{
    runCli(state, {QStringLiteral("search"), QStringLiteral("-0"), QStringLiteral("--csv")});
}

void BM_CliProducts(benchmark::State &state)
{
    runCli(state, {QStringLiteral("products"), QStringLiteral("--family"), QStringLiteral("BARRE")});
}

void BM_CliProducts_Csv(benchmark::State &state)
{
    runCli(state, {QStringLiteral("products"), QStringLiteral("--family"), QStringLiteral("BARRE"), QStringLiteral("--csv")});
}

void BM_CliProducts_Json(benchmark::State &state)
{
    runCli(state, {QStringLiteral("products"), QStringLiteral("--family"), QStringLiteral("BARRE"), QStringLiteral("--json")});
}

void rawList(benchmark::State &state, const SqlText &sql)
{
    sqlite3 *db = rawOpen(scaledCatalog().catalog());
    int64_t cells = 0;
    for (auto _ : state)
        cells = rawSelect(db, sql);
    state.counters["cells"] = double(cells);
    sqlite3_close(db);
}

void BM_CliSearchAll_RawSqlite(benchmark::State &state)
{
    rawList(state, ProductList::byCode(QStringLiteral("EN"), QStringLiteral("-0")));
}

void BM_CliProducts_RawSqlite(benchmark::State &state)
{
    rawList(state, ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("BARRE")));
}

} // namespace

BENCHMARK(BM_CliSearchAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliSearchAll_Json)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliSearchAll_Csv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliSearchAll_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliProducts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliProducts_Csv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliProducts_Json)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliProducts_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    scaledCatalog();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
