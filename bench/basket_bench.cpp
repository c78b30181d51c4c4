// Basket writes, and saving and opening it as an estimate, on a 1 000-line basket. Each measurement has a reference beside it: the same
// writes through the raw SQLite C API in one transaction (one prepared statement per line), and
// the same re-reading of the lines that the basket grid needs afterwards.
#include "basket/basketstore.h"
#include "basket/estimatefile.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Number of basket lines that basketSql seeds. BM_EstimateOpen counts an opened basket with any
// other record count as a failure.
constexpr int Lines = 1000;

// Builds one family, one group and products P1 to P1001, each with ListinoA = i and ListinoZA =
// 2·i (P7 gets 7 and 14). P1001 is the only product the basket does not hold, which gives the add
// benchmarks a code to add.
const char *catalogSql = R"(
INSERT INTO Famiglie (Famiglia, DesFamiglia_IT, DesFamiglia_EN) VALUES ('BARRE', 'Barre', 'Busbars');
INSERT INTO Gruppi (Famiglia, Gruppo, Ordinamento, DesGruppo_IT, DesGruppo_EN) VALUES ('BARRE', 'BRF', 1, 'Barre forate', 'Drilled bars');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001)
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Riferimento, Descrizione_IT, Descrizione_EN, Package, Package_um)
SELECT 'P' || i, 'BARRE', 'BRF', 'R' || i, 'Barra forata numero ' || i, 'Drilled bar number ' || i, 10, 'pz' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001)
INSERT INTO Listino (Codice, ListinoA, ListinoZA) SELECT 'P' || i, i, 2 * i FROM n;
)";

// Seeds 1000 basket lines, line i holding code Pi, NumeroRiga i and the ListinoA price i, so every
// line has a catalog product behind it.
const char *basketSql = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO Dettaglio (NumeroRiga, Famiglia, DesFamiglia, Gruppo, DesGruppo, Codice, Riferimento, Descrizione, Qta, Package, Package_um, Listino)
SELECT i, 'BARRE', 'Barre', 'BRF', 'Barre forate', 'P' || i, 'R' || i, 'Barra forata numero ' || i, 1, 10, 'pz', i FROM n;
)";

// One folder for the program's data module and one for the reference, alike.
struct Folders {
    // Holds both subfolders. It lives inside the static in folders(), so the tree stays for the
    // whole run.
    QTemporaryDir dir;
    // Both paths end in a slash, so file names from TModuloDati are appended directly.
    QString program, reference;
    Folders()
    {
        // Comparing pointers picks each subfolder's name. Both get identical databases, so writes
        // measured on one side never change the data the other side starts from.
        for (QString *f : {&program, &reference}) {
            *f = dir.path() + (f == &program ? QStringLiteral("/program/") : QStringLiteral("/reference/"));
            QDir().mkpath(*f);
            // Each database is created before its script runs, because the scripts insert into
            // tables that createDatabase makes. The translations database gets its schema but no
            // rows.
            Schema::createDatabase(*f + TModuloDati::catalogFileName(), Schema::Database::Catalog);
            Schema::runScript(*f + TModuloDati::catalogFileName(), QString::fromLatin1(catalogSql));
            Schema::createDatabase(*f + TModuloDati::translationsFileName(), Schema::Database::Translations);
            Schema::createDatabase(*f + TModuloDati::estimateFileName(), Schema::Database::Estimate);
            Schema::runScript(*f + TModuloDati::estimateFileName(), QString::fromLatin1(basketSql));
        }
    }
};

// Built on first use and shared by every benchmark, so the databases are generated once per
// process.
Folders &folders()
{
    static Folders f;
    return f;
}

// Opened once, with openDatabases before activateTables, and never deleted. Every program-side
// benchmark therefore shares one basket, and each must leave it at 1000 lines for the next.
TModuloDati &dataModule()
{
    static TModuloDati *dm = [] {
        auto *m = new TModuloDati;
        m->openDatabases(folders().program);
        m->activateTables();
        return m;
    }();
    return *dm;
}

// Reference connections to the reference folder: the estimate read-write and the catalog
// read-only. Each reference benchmark makes its own, and the destructor closes both.
struct Raw {
    sqlite3 *estimate = nullptr;
    sqlite3 *catalog = nullptr;
    Raw()
    {
        sqlite3_open_v2((folders().reference + TModuloDati::estimateFileName()).toUtf8().constData(), &estimate, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_open_v2((folders().reference + TModuloDati::catalogFileName()).toUtf8().constData(), &catalog, SQLITE_OPEN_READONLY,
                        nullptr);
        // Registers Str as a one-argument function that returns its argument unchanged, so
        // statements calling Str() can be prepared on this catalog.
        sqlite3_create_function_v2(
            catalog, "Str", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_value(ctx, argv[0]); }, nullptr, nullptr, nullptr);
    }
    ~Raw()
    {
        sqlite3_close(estimate);
        sqlite3_close(catalog);
    }
    void exec(const char *sql) const { sqlite3_exec(estimate, sql, nullptr, nullptr, nullptr); }
    // Steps every row and reads every column, as the grid's snapshot does.
    int64_t readAll(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &texts = {}) const
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        // Binds the texts to placeholders 1 to n in order; {"P1001"} fills ?1. SQLITE_STATIC is
        // enough because the caller's list outlives the steps.
        for (int i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(st, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
        // The result is rows × columns: "SELECT Max(NumeroRiga) FROM Dettaglio" gives 1. Only text
        // columns are materialised; the others are just typed.
        int64_t cells = 0;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c, ++cells)
                benchmark::DoNotOptimize(sqlite3_column_type(st, c) == SQLITE_TEXT ? (void *)sqlite3_column_text(st, c) : (void *)nullptr);
        sqlite3_finalize(st);
        return cells;
    }
    // Added after every reference write, so the reference pays for the same reload of the grid as
    // the program.
    void rereadLines() const { benchmark::DoNotOptimize(readAll(estimate, "SELECT _rowid_, * FROM Dettaglio ORDER BY _rowid_")); }
    // Codes of the lines in stored order with their row ids.
    QList<QPair<qint64, QByteArray>> lines() const
    {
        QList<QPair<qint64, QByteArray>> out;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(estimate, "SELECT _rowid_, Codice FROM Dettaglio ORDER BY _rowid_", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back({sqlite3_column_int64(st, 0), reinterpret_cast<const char *>(sqlite3_column_text(st, 1))});
        sqlite3_finalize(st);
        return out;
    }
    // One column of the catalog for every line, then one prepared UPDATE per line in a transaction.
    void writeColumn(const char *table, const QByteArray &column, const char *target) const
    {
        // The line snapshot is taken before the transaction. Each line's new value is then looked
        // up by its code in a map built from one catalog query.
        const auto current = lines();
        QHash<QByteArray, QByteArray> values;
        sqlite3_stmt *st = nullptr;
        const QByteArray select = "SELECT Codice, " + column + " FROM " + table;
        sqlite3_prepare_v2(catalog, select.constData(), -1, &st, nullptr);
        // Maps code to column text. With ListinoZA, P7 maps to "14", read through
        // sqlite3_column_text.
        while (sqlite3_step(st) == SQLITE_ROW)
            values.insert(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                          reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        // Without BEGIN, each of the 1000 UPDATEs would commit on its own.
        exec("BEGIN");
        const QByteArray update = QByteArray("UPDATE Dettaglio SET ") + target + "=? WHERE _rowid_=?";
        sqlite3_prepare_v2(estimate, update.constData(), -1, &st, nullptr);
        for (const auto &line : current) {
            // A code absent from the catalog gets an empty value. Here every code P1 to P1000 has
            // a catalog row.
            const QByteArray v = values.value(line.second);
            sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_STATIC);
            sqlite3_bind_int64(st, 2, line.first);
            sqlite3_step(st);
            // Lets the one prepared statement run again for the next line; the next iteration
            // rebinds both parameters.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    }
};

// Run untimed after deleting the first line. After renumbering, the other 999 lines are numbered 1
// to 999, so this line takes number 1000 and brings the count back to 1000. Code P1 therefore
// moves to the end.
const QString restoreLine = QStringLiteral(
    "INSERT INTO Dettaglio (NumeroRiga, Famiglia, DesFamiglia, Gruppo, DesGruppo, Codice, Riferimento, Descrizione, Qta, "
    "Package, Package_um, Listino) VALUES (1000, 'BARRE', 'Barre', 'BRF', 'Barre forate', 'P1', 'R1', 'Barra', 1, 10, 'pz', 1)");

// Runs a statement through the program's own query object, then refreshes the basket table so its
// view sees the change. It is used only in untimed restore steps.
void runOnProgram(TModuloDati &dm, const QString &sql)
{
    Query &q = *dm.qryDettaglio;
    q.setSql({sql});
    q.execute();
    dm.tblDettaglio->refresh();
}

// Adds P1001 in Italian with the "A" variant. The untimed delete keeps the basket at 1000 lines,
// so every iteration adds to the same state.
void BM_BasketAdd(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    for (auto _ : state) {
        Basket::addCode(dm, QStringLiteral("IT"), QStringLiteral("A"), QStringLiteral("P1001"));
        state.PauseTiming();
        runOnProgram(dm, QStringLiteral("DELETE FROM Dettaglio WHERE Codice='P1001'"));
        state.ResumeTiming();
    }
}

// Mirrors the add step by step: look for an existing line with the code, take the highest line
// number (1000, so the new line is 1001), read the product row, insert it, then re-read the grid.
void BM_BasketAdd_RawSqlite(benchmark::State &state)
{
    Raw raw;
    // The program's own product SELECT with a code filter appended, so the reference reads the
    // same catalog columns.
    QStringList select = ProductList::selectLines(QStringLiteral("IT"));
    select << QStringLiteral("WHERE Prodotti.Codice=?");
    const QByteArray product = select.join(QLatin1Char('\n')).toUtf8();
    for (auto _ : state) {
        raw.readAll(raw.estimate, "SELECT _rowid_, NumeroRiga FROM Dettaglio WHERE Codice=? LIMIT 1", {"P1001"});
        raw.readAll(raw.estimate, "SELECT Max(NumeroRiga) FROM Dettaglio");
        raw.readAll(raw.catalog, product, {"P1001"});
        raw.exec("INSERT INTO Dettaglio (NumeroRiga, Famiglia, DesFamiglia, Gruppo, DesGruppo, Codice, Riferimento, Descrizione, "
                 "Qta, Package, Package_um, Listino) VALUES (1001, 'BARRE', 'Barre', 'BRF', 'Barre forate', 'P1001', 'R1001', "
                 "'Barra forata numero 1001', 1, '10', 'pz', 1001)");
        raw.rereadLines();
        state.PauseTiming();
        raw.exec("DELETE FROM Dettaglio WHERE Codice='P1001'");
        state.ResumeTiming();
    }
}

// Deletes line number 1. The untimed restore puts back a line, so each iteration deletes from 1000
// lines.
void BM_BasketDeleteFirstLine(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    for (auto _ : state) {
        Basket::deleteLine(dm, 1);
        state.PauseTiming();
        runOnProgram(dm, restoreLine);
        state.ResumeTiming();
    }
}

void BM_BasketDeleteFirstLine_RawSqlite(benchmark::State &state)
{
    Raw raw;
    for (auto _ : state) {
        const auto lines = raw.lines();
        raw.exec("BEGIN");
        sqlite3_stmt *del = nullptr;
        sqlite3_prepare_v2(raw.estimate, "DELETE FROM Dettaglio WHERE _rowid_=?", -1, &del, nullptr);
        sqlite3_bind_int64(del, 1, lines.first().first);
        sqlite3_step(del);
        sqlite3_finalize(del);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw.estimate, "UPDATE Dettaglio SET NumeroRiga=? WHERE _rowid_=?", -1, &st, nullptr);
        for (int i = 1; i < lines.size(); ++i) {
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int64(st, 2, lines[i].first);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        raw.exec("COMMIT");
        raw.rereadLines();
        state.PauseTiming();
        raw.exec(restoreLine.toUtf8().constData());
        state.ResumeTiming();
    }
}

void BM_BasketApplyVariantPrices(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    // Flips before each call, so the first iteration applies ZA, and each later one changes every
    // price (P7: 7 ↔ 14); no iteration writes values already stored.
    bool other = false;
    for (auto _ : state)
        Basket::applyVariantPrices(dm, (other = !other) ? QStringLiteral("ZA") : QStringLiteral("A"));
}

void BM_BasketApplyVariantPrices_RawSqlite(benchmark::State &state)
{
    Raw raw;
    bool other = false;
    for (auto _ : state) {
        // The same alternation on the reference: ListinoZA then ListinoA copied into every line's
        // Listino.
        raw.writeColumn("Listino", (other = !other) ? "ListinoZA" : "ListinoA", "Listino");
        raw.rereadLines();
    }
}

void BM_BasketRefreshDescriptions(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    bool other = false;
    // Starts with EN and alternates, so every iteration rewrites all 1000 descriptions.
    for (auto _ : state)
        Basket::refreshDescriptions(dm, (other = !other) ? QStringLiteral("EN") : QStringLiteral("IT"));
}

void BM_BasketRefreshDescriptions_RawSqlite(benchmark::State &state)
{
    Raw raw;
    bool other = false;
    for (auto _ : state) {
        // Copies Descrizione_EN or Descrizione_IT from Prodotti into every line's Descrizione,
        // alternating as the program side does.
        raw.writeColumn("Prodotti", (other = !other) ? "Descrizione_EN" : "Descrizione_IT", "Descrizione");
        raw.rereadLines();
    }
}

// A copy written whole and durable, as a save must be: into a temporary file, synced, renamed,
// and the folder synced so that the new name survives a power cut too.
void durableRename(const QString &temporary, const QString &target)
{
    // The writer has already closed the file; it is reopened only to flush its data before the
    // rename makes it visible under the target name.
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_RDWR);
    ::fsync(fd);
    ::close(fd);
    ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData());
    // A directory opened with O_DIRECTORY; fsync on it writes the changed directory entry.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

// Overwrites the same file on every iteration. Any result other than Problem::None marks the
// benchmark as failed.
void BM_EstimateSave(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    const QString file = folders().program + QStringLiteral("saved.qest");
    for (auto _ : state)
        if (Estimate::save(dm, file) != Estimate::Problem::None)
            state.SkipWithError("not saved");
}

void BM_EstimateSave_RawSqlite(benchmark::State &state)
{
    Raw raw;
    const QString file = folders().reference + QStringLiteral("saved.qest");
    const QString temporary = file + QStringLiteral(".tmp");
    for (auto _ : state) {
        // Removes a leftover temporary, so each backup starts from a newly created file.
        QFile::remove(temporary);
        sqlite3 *target = nullptr;
        sqlite3_open_v2(QFile::encodeName(temporary).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup *b = sqlite3_backup_init(target, "main", raw.estimate, "main");
        // A step of -1 copies every page of the basket in one call.
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(target);
        durableRename(temporary, file);
    }
}

// Saves once, untimed. Opening that file puts the same 1000 lines back, so the basket is unchanged
// for later benchmarks.
void BM_EstimateOpen(benchmark::State &state)
{
    TModuloDati &dm = dataModule();
    const QString file = folders().program + QStringLiteral("opened.qest");
    Estimate::save(dm, file);
    const QString basket = folders().program + TModuloDati::estimateFileName();
    for (auto _ : state)
        if (Estimate::open(dm, file, basket) != Estimate::Problem::None || dm.tblDettaglio->recordCount() != Lines)
            state.SkipWithError("not opened");
}

// The file copied over the basket, the basket opened again and its lines read, with no checks.
void BM_EstimateOpen_RawSqlite(benchmark::State &state)
{
    Raw raw;
    const QString file = folders().reference + QStringLiteral("opened.qest");
    const QString basket = folders().reference + TModuloDati::estimateFileName();
    // QFile::copy does not overwrite an existing file, so a previous copy is removed first.
    QFile::remove(file);
    QFile::copy(basket, file);
    for (auto _ : state) {
        // Closed before the file is replaced, then reopened on the new file; the Raw destructor
        // closes the last connection.
        sqlite3_close(raw.estimate);
        // Same reason as above: a leftover temporary would make the copy fail.
        QFile::remove(basket + QStringLiteral(".tmp"));
        QFile::copy(file, basket + QStringLiteral(".tmp"));
        durableRename(basket + QStringLiteral(".tmp"), basket);
        sqlite3_open_v2(QFile::encodeName(basket).constData(), &raw.estimate, SQLITE_OPEN_READWRITE, nullptr);
        raw.rereadLines();
    }
}

} // namespace

// Results are reported in milliseconds, each program measurement followed by its reference.
BENCHMARK(BM_EstimateSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateSave_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateOpen_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketAdd_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketDeleteFirstLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketDeleteFirstLine_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketApplyVariantPrices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketApplyVariantPrices_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketRefreshDescriptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasketRefreshDescriptions_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Created before any benchmark runs, because the benchmarks build Qt objects.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
