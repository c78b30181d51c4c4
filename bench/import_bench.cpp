// Importing a catalog of about 20 000 products (the sample scaled up) into a Data folder, beside a
// plain SQLite copy of the same databases. The Access library cannot run here without the maker's
// files, so a reader that presents the SQLite files as Access tables stands in for it: what is
// measured is the import's own work (values mapped and written, indexes, the checks, the folder
// copied and renamed into place).
#include "benchsupport.h"
#include "import/importer.h"
#include "sqliteaccessreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString sourceFolder()
{
    return scaledCatalog().programFolder + QStringLiteral("Data");
}

void BM_ImportScaledCatalog(benchmark::State &state)
{
    QTemporaryDir out;
    SqliteAccessReader reader;
    qint64 rows = 0;
    for (auto _ : state) {
        const Import::Outcome o = Import::run({sourceFolder(), out.filePath(QStringLiteral("Data")), true}, reader);
        if (o.exit != Import::Done)
            state.SkipWithError(o.message.toUtf8().constData());
        rows = 0;
        for (const Import::TableReport &t : o.tables)
            rows += t.rows;
    }
    state.counters["rows"] = double(rows);
}

// The same folder copied as it is, each database through SQLite's backup API into a new file.
void BM_ImportScaledCatalog_SqliteCopy(benchmark::State &state)
{
    QTemporaryDir out;
    for (auto _ : state) {
        const QString target = out.filePath(QStringLiteral("Data"));
        QDir(target).removeRecursively();
        QDirIterator it(sourceFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = target + file.mid(sourceFolder().size());
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (file.endsWith(QLatin1String(".mdb")) || file.endsWith(QLatin1String(".mod"))) {
                sqlite3 *from = nullptr, *into = nullptr;
                sqlite3_open_v2(QFile::encodeName(file).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
                sqlite3_open_v2(QFile::encodeName(to).constData(), &into, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
                sqlite3_backup *b = sqlite3_backup_init(into, "main", from, "main");
                sqlite3_backup_step(b, -1);
                sqlite3_backup_finish(b);
                sqlite3_close(into);
                sqlite3_close(from);
            } else {
                QFile::copy(file, to);
            }
        }
    }
}

} // namespace

BENCHMARK(BM_ImportScaledCatalog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportScaledCatalog_SqliteCopy)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    scaledCatalog();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
