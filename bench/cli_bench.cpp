// The command line on the catalog scaled to about 20 000 products: a whole list printed as text,
// JSON and CSV, beside the same SELECT read whole through the SQLite C API. Each run is the real
// binary in its own process, its output thrown away; the largest peak memory of its runs is reported.
#include "benchsupport.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

// Each run's environment carries exactly one QUADRELO_HOME, pointing at the scaled catalog's
// program folder, and standard output and error both go to /dev/null. If a spawn fails, the wait
// returns another pid, the child ends on a signal or it exits non-zero, the benchmark is skipped
// and the loop stops. The peak_MB counter is the largest ru_maxrss over all runs, divided by 1024
// because Linux reports it in kilobytes: 51 200 becomes 50.
void runCli(benchmark::State &state, const QStringList &arguments)
{
    // Spawned and waited for directly, so that each run's own peak memory is known: the
    // children's figure of the process would include the generator of the scaled catalog.
    const QByteArray home = QByteArrayLiteral("QUADRELO_HOME=") + QFile::encodeName(scaledCatalog().programFolder);
    // The new QUADRELO_HOME goes first, and every inherited entry starting with the same 14
    // characters ("QUADRELO_HOME=") is dropped, so an outer value cannot shadow it.
    std::vector<QByteArray> environment{home};
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "QUADRELO_HOME=", 14) != 0)
            environment.emplace_back(*e);
    // These pointers point into the QByteArrays of environment, which is not changed again, so
    // they stay valid for every spawn below.
    std::vector<char *> envp;
    for (QByteArray &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The CLI path is both argv[0] and the file posix_spawn runs; there is no PATH search.
    std::vector<QByteArray> words{QByteArrayLiteral(QUADRELO_CLI)};
    for (const QString &a : arguments)
        words.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // The same actions apply to every spawn: only descriptors 1 and 2 are reopened, so standard
    // input is inherited.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    long peak = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        // The short-circuit means wait4 is only reached after a successful spawn, and its rusage
        // covers that single child.
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0 || wait4(pid, &status, 0, &usage) != pid
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("quadrelo-cli failed");
            break;
        }
        peak = std::max(peak, usage.ru_maxrss);
    }
    // This also runs after a failed run's break, so the actions are destroyed on both paths.
    posix_spawn_file_actions_destroy(&files);
    state.counters["peak_MB"] = double(peak) / 1024;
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

// The database is opened once, outside the timed loop, so each iteration is only the SELECT read
// whole. The cells counter comes from the last run.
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
    // The same "-0" argument as the CLI search runs above, with the language fixed to EN.
    rawList(state, ProductList::byCode(QStringLiteral("EN"), QStringLiteral("-0")));
}

void BM_CliProducts_RawSqlite(benchmark::State &state)
{
    rawList(state, ProductList::forFamily(QStringLiteral("EN"), QStringLiteral("BARRE")));
}

} // namespace

// Real time is used because the work happens in child processes; this process mostly waits, so its
// CPU time would hardly register.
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
    // Called before any benchmark, so getting the scaled catalog ready never falls inside a timed
    // loop.
    scaledCatalog();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
