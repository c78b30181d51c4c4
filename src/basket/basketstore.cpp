/*
 * Keeps the basket, the Dettaglio table of the estimate file, in step with the catalog. Each
 * change runs SQL on dm.ZEstimate, through Qt queries (run) or raw engine statements (Statement).
 * Any failure is thrown as a DbError that names the file and whether it was being read or written,
 * and tblDettaglio->refresh() then shows the result. Line numbers are kept as 1..n in stored
 * order: addCode renumbers before adding and deleteLine renumbers after deleting. Whole-file
 * operations close the basket, swap the file through AtomicFile and reopen it, and the inspect
 * functions judge whether a file is a usable basket.
 */
#include "basket/basketstore.h"

#include "app/atomicfile.h"
#include "basket/coppervariants.h"
#include "catalog/productlist.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "i18n/systemlanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace Basket {

namespace {

// Commits on success, rolls back when an error leaves the scope.
class Transaction {
public:
    // A transaction that cannot start throws from the constructor, so no destructor runs to roll
    // it back.
    explicit Transaction(Connection &c) : m_connection(c), m_db(c.database())
    {
        if (!m_db.transaction())
            throw fileError(&c, DbError::Operation::Write, m_db.lastError().databaseText(), m_db.lastError().nativeErrorCode().toInt());
    }
    // Rolls back whenever commit() was not reached or failed, including while an exception unwinds
    // the scope.
    ~Transaction()
    {
        if (!m_committed)
            m_db.rollback();
    }
    void commit()
    {
        // A failed commit leaves m_committed false, so the destructor still rolls back after the
        // throw.
        m_committed = m_db.commit();
        if (!m_committed)
            throw fileError(&m_connection, DbError::Operation::Write, m_db.lastError().databaseText(),
                            m_db.lastError().nativeErrorCode().toInt());
    }

private:
    Connection &m_connection;
    QSqlDatabase m_db;
    bool m_committed = false;
};

void requireOpen(const TModuloDati &dm)
{
    // Both the connection and the table view must be open; otherwise the error is Unavailable with
    // no engine text.
    if (!dm.ZEstimate.isOpen() || !dm.tblDettaglio->isActive())
        throw fileError(&dm.ZEstimate, DbError::Operation::Unavailable, QString());
}

// Runs one statement; an error names the file and whether it was being read or saved.
QSqlQuery run(const Connection &c, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    const auto fail = [&] {
        const bool reading = sql.startsWith(QLatin1String("SELECT"));
        return fileError(&c, reading ? DbError::Operation::Read : DbError::Operation::Write, q.lastError().databaseText(),
                         q.lastError().nativeErrorCode().toInt());
    };
    if (!q.prepare(sql))
        throw fail();
    // Values bind to the '?' marks in the order given.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw fail();
    return q;
}

// Catalog values copied into a line keep NULL as NULL and turn the rest into text.
QVariant asText(const QVariant &v)
{
    // A number 3 becomes the text "3", and a NULL stays NULL rather than becoming "".
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

// A prepared statement of the engine that is finalized whatever happens.
class Statement {
public:
    Statement(const Connection &c, DbError::Operation operation, const QString &sql) : m_connection(c), m_operation(operation)
    {
        m_db = c.handle();
        // A null engine handle means the connection is not open: Unavailable, before any SQL is
        // tried.
        if (!m_db)
            throw fileError(&c, DbError::Operation::Unavailable, QString());
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_st, nullptr) != SQLITE_OK)
            throw failure();
    }
    // Prepare failure leaves m_st null. Finalizing a null statement does nothing.
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_st; }
    // True while a row is ready.
    bool step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        // Any result other than a row or the end, such as a busy file or a broken constraint,
        // throws with the engine's message and code.
        if (rc != SQLITE_DONE)
            throw failure();
        return false;
    }
    // Reset keeps the bindings; every round of copyFromCatalog binds all of them again.
    void reset() { sqlite3_reset(m_st); }

private:
    DbError failure() const
    {
        return fileError(&m_connection, m_operation, QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
    }
    const Connection &m_connection;
    DbError::Operation m_operation;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_st = nullptr;
};

// Writes into every line's column the catalog's value for the line's code (compared without
// regard to case), or `missing` (NULL when null) where the catalog has no row; one transaction.
void copyFromCatalog(TModuloDati &dm, const QString &table, const QString &column, const QString &target, const char *missing)
{
    struct Line {
        qint64 rowId;
        QByteArray code;
    };
    std::vector<Line> lines;
    {
        // All codes are read into memory and this statement is finalized at the block's end,
        // before any write. A NULL code is read as empty text and is looked up as such.
        Statement all(dm.ZEstimate, DbError::Operation::Read, QStringLiteral("SELECT _rowid_, Codice FROM Dettaglio ORDER BY _rowid_"));
        while (all.step())
            lines.push_back(
                {sqlite3_column_int64(all.get(), 0),
                 QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(all.get(), 1)), sqlite3_column_bytes(all.get(), 1))});
    }
    // Table and column are spliced into the SQL text, not bound. Both callers first check the
    // variant or language against a known list.
    Statement find(dm.Zentrova, DbError::Operation::Read, QStringLiteral("SELECT %1 FROM %2 WHERE Codice=? LIMIT 1").arg(column, table));
    // One read of the catalog for all the lines: alone, each lookup takes and drops the file's lock.
    Transaction read(dm.Zentrova);
    // The basket's transaction opens after the catalog's and commits before it. A throw at any
    // step rolls both back through their destructors.
    Transaction tx(dm.ZEstimate);
    Statement write(dm.ZEstimate, DbError::Operation::Write, QStringLiteral("UPDATE Dettaglio SET %1=? WHERE _rowid_=?").arg(target));
    for (const Line &line : lines) {
        // SQLITE_STATIC is enough because line.code outlives the step that uses it.
        sqlite3_bind_text(find.get(), 1, line.code.constData(), int(line.code.size()), SQLITE_STATIC);
        if (find.step())
            sqlite3_bind_value(write.get(), 1, sqlite3_column_value(find.get(), 0));
        else if (missing)
            sqlite3_bind_text(write.get(), 1, missing, -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(write.get(), 1);
        sqlite3_bind_int64(write.get(), 2, line.rowId);
        write.step();
        write.reset();
        find.reset();
    }
    tx.commit();
    read.commit();
}

} // namespace

namespace {
// Numbers lines by stored order with ROW_NUMBER. IS NOT also treats NULL as different and skips
// lines already right. Numbers 1, 3, 3 in stored order become 1, 2, 3, and only the second line is
// written.
const QString RenumberSql = QStringLiteral("UPDATE Dettaglio SET NumeroRiga=r.n FROM (SELECT _rowid_ AS id, "
                                           "ROW_NUMBER() OVER (ORDER BY _rowid_) AS n FROM Dettaglio) AS r "
                                           "WHERE Dettaglio._rowid_=r.id AND Dettaglio.NumeroRiga IS NOT r.n");

// A basket edited by hand or damaged may hold lines without a number, numbers twice, gaps or
// numbers past any count: it is numbered 1..n in stored order before a line is added to it.
void ensureNumbered(TModuloDati &dm)
{
    // One pass gives the count, non-null numbers, distinct numbers, smallest, largest, and how
    // many are not stored as integers.
    QSqlQuery q = run(dm.ZEstimate, QStringLiteral("SELECT COUNT(*), COUNT(NumeroRiga), COUNT(DISTINCT NumeroRiga), "
                                                   "MIN(NumeroRiga), MAX(NumeroRiga), "
                                                   "SUM(typeof(NumeroRiga) <> 'integer') FROM Dettaglio"));
    if (!q.next())
        return;
    const qint64 count = q.value(0).toLongLong();
    // Numbered exactly when n distinct integers run from 1 to n. Numbers 1, 2, 4 fail because the
    // largest is 4, not 3, and a number stored as text "2" also forces renumbering.
    const bool numbered = count == 0
                          || (q.value(1).toLongLong() == count && q.value(2).toLongLong() == count && q.value(3).toLongLong() == 1
                              && q.value(4).toLongLong() == count && q.value(5).toLongLong() == 0);
    // The read ends here, before the renumbering transaction starts.
    q.finish();
    if (numbered)
        return;
    Transaction tx(dm.ZEstimate);
    run(dm.ZEstimate, RenumberSql);
    tx.commit();
}
} // namespace

int addCode(TModuloDati &dm, const QString &languageCode, const QString &variant, const QString &code, int quantity)
{
    // An empty code or a quantity below 1 adds nothing and returns 0, as an unknown code does;
    // real line numbers start at 1.
    if (code.isEmpty() || quantity <= 0)
        return 0;
    requireOpen(dm);
    ensureNumbered(dm);
    {
        // A code already in the basket takes the extra quantity instead of a second line; with
        // duplicates, the earliest stored line gets it.
        QSqlQuery existing = run(dm.ZEstimate,
                                 QStringLiteral("SELECT _rowid_, NumeroRiga FROM Dettaglio WHERE Codice=? "
                                                "ORDER BY _rowid_ LIMIT 1"),
                                 {code});
        if (existing.next()) {
            const qint64 rowId = existing.value(0).toLongLong();
            const int number = existing.value(1).toInt();
            existing.finish();
            // IFNULL counts a NULL quantity as 0. The returned number is valid because
            // ensureNumbered just ran.
            run(dm.ZEstimate, QStringLiteral("UPDATE Dettaglio SET Qta=IFNULL(Qta, 0)+? WHERE _rowid_=?"), {quantity, rowId});
            dm.tblDettaglio->refresh();
            return number;
        }
    }

    // The catalog's product query gets the code bound to the appended WHERE; an unknown code
    // inserts nothing and returns 0.
    QStringList lines = ProductList::selectLines(languageCode);
    lines << QStringLiteral("WHERE Prodotti.Codice=?");
    Query &product = *dm.qryGenerica1;
    product.close();
    product.setSql(lines, {code});
    product.open();
    if (product.isEmpty())
        return 0;

    int number = 1;
    {
        // Numbered 1..n just now: the next number is n + 1.
        QSqlQuery max = run(dm.ZEstimate, QStringLiteral("SELECT COUNT(*) FROM Dettaglio"));
        if (max.next())
            number = int(std::min<qint64>(max.value(0).toLongLong(), std::numeric_limits<int>::max() - 1)) + 1;
    }
    const QString price = CopperVariants::match(variant);
    // A list price is taken only for a matched copper variant whose price column the product query
    // returned; otherwise it is NULL.
    const QVariant listino = !price.isEmpty() && product.hasField(ProductList::priceColumn(price))
                                 ? product.fieldValue(ProductList::priceColumn(price))
                                 : QVariant();
    // Columns the product query lacks go in as NULL, and present ones go in as text or NULL
    // through asText.
    const auto field = [&product](const char *name) {
        const QString column = QString::fromLatin1(name);
        return product.hasField(column) ? asText(product.fieldValue(column)) : QVariant();
    };
    run(dm.ZEstimate,
        QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Famiglia, DesFamiglia, Gruppo, DesGruppo, Codice, Riferimento, "
                       "Descrizione, Qta, Package, Package_um, Listino) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, field("Famiglia"), field("DesFamiglia"), field("Gruppo"), field("DesGruppo"), field("Codice"), field("Riferimento"),
         field("Descrizione"), quantity, field("Package"), field("Package_um"), listino});
    dm.tblDettaglio->refresh();
    return number;
}

// The kit code follows the product's code only for the PORTABARRE family with contextual sizing
// and a non-empty kit code.
QStringList codesToAdd(const QString &code, const QString &kitCode, bool contextualSizing, const QString &family)
{
    QStringList codes{code};
    if (contextualSizing && family == QLatin1String("PORTABARRE") && !kitCode.isEmpty())
        codes << kitCode;
    return codes;
}

// Deletes the earliest line with that number, renumbers the rest and counts them in one
// transaction. It returns -1 when no line has that number, 0 when the basket is left empty, and
// otherwise the number of the line to show next.
int deleteLine(TModuloDati &dm, int lineNumber)
{
    requireOpen(dm);
    int remaining = 0;
    {
        Transaction tx(dm.ZEstimate);
        QSqlQuery line =
            run(dm.ZEstimate, QStringLiteral("SELECT _rowid_ FROM Dettaglio WHERE NumeroRiga=? ORDER BY _rowid_ LIMIT 1"), {lineNumber});
        // Leaving here drops the transaction unchanged: its destructor rolls back and nothing was
        // deleted.
        if (!line.next())
            return -1;
        const qint64 rowId = line.value(0).toLongLong();
        line.finish();
        run(dm.ZEstimate, QStringLiteral("DELETE FROM Dettaglio WHERE _rowid_=?"), {rowId});
        run(dm.ZEstimate, RenumberSql);
        QSqlQuery count = run(dm.ZEstimate, QStringLiteral("SELECT COUNT(*) FROM Dettaglio"));
        count.next();
        remaining = count.value(0).toInt();
        count.finish();
        tx.commit();
    }
    dm.tblDettaglio->refresh();
    if (remaining == 0)
        return 0;
    // The line before the deleted one, or 1. Deleting 3 of 5 gives 2, deleting 5 of 5 gives 4, and
    // deleting 1 gives 1.
    return lineNumber - 1 >= 1 && lineNumber - 1 <= remaining ? lineNumber - 1 : 1;
}

void empty(TModuloDati &dm)
{
    requireOpen(dm);
    // Emptying needs no renumbering: no lines are left to number.
    run(dm.ZEstimate, QStringLiteral("DELETE FROM Dettaglio"));
    dm.tblDettaglio->refresh();
}

namespace {
// Copies the template beside the target and renames it over it, so the target is never half written.
bool copyOver(const QString &templateFile, const QString &target)
{
    const QString copy = AtomicFile::temporaryPathFor(target);
    // A copy left by an earlier try is removed first, because QFile::copy does not overwrite an
    // existing file.
    QFile::remove(copy);
    if (!QFile::copy(templateFile, copy)) {
        QFile::remove(copy);
        return false;
    }
    // A template installed read-only must not make the user's basket read-only.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    // commit() makes the copy durable and renames it over the target, or removes it and returns
    // false.
    return AtomicFile::commit(copy, target);
}
} // namespace

// The basket's own columns: a file without them would leave a basket the program cannot use.
const char *const EstimateColumns[] = {"NumeroRiga",  "Famiglia", "DesFamiglia", "Gruppo",     "DesGruppo", "Codice", "Riferimento",
                                       "Descrizione", "Qta",      "Package",     "Package_um", "Listino",   "Prezzo"};

FileState inspectHeader(const QString &file)
{
    // An empty or unopenable path is Unreadable. A file shorter than 16 bytes cannot match and is
    // NotABasket.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    // The 16 bytes include the terminating NUL of the literal, the full SQLite header string.
    return f.read(16) == QByteArray("SQLite format 3", 16) ? FileState::Sound : FileState::NotABasket;
}

FileState inspectFile(const QString &file, const std::function<void(sqlite3 *)> &sound)
{
    if (const FileState header = inspectHeader(file); header != FileState::Sound)
        return header;
    sqlite3 *db = nullptr;
    const QByteArray name = QFile::encodeName(file);
    // Opened read-only, so inspecting never changes the file. The guard closes the handle even
    // when opening failed.
    const int opened = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto close = qScopeGuard([db] { sqlite3_close(db); });
    if (opened != SQLITE_OK)
        return FileState::Unreadable;
    const FileState state = inspectOpen(db);
    // The callback runs only for a sound file, on the still-open handle, before the guard closes
    // it.
    if (state == FileState::Sound && sound)
        sound(db);
    return state;
}

FileState inspectOpen(sqlite3 *db)
{
    // Collects the first column of every row, and is false when preparing or any step fails.
    const auto texts = [db](const char *sql, QStringList *all) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            *all << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    };
    QStringList check;
    // A file with no faults gives exactly one row, "ok"; any other result counts as damaged.
    if (!texts("PRAGMA integrity_check", &check) || check != QStringList{QStringLiteral("ok")})
        return FileState::Damaged;
    QStringList columns;
    // A missing Dettaglio table gives no rows rather than an error, so such a file is NotABasket,
    // not Damaged.
    if (!texts("SELECT name FROM pragma_table_info('Dettaglio')", &columns))
        return FileState::Damaged;
    // Names match without regard to case, and extra columns are allowed.
    for (const char *c : EstimateColumns)
        if (!columns.contains(QLatin1String(c), Qt::CaseInsensitive))
            return FileState::NotABasket;
    return FileState::Sound;
}

namespace {
// Closes the basket, lets `replace` put the new file in place, and opens the basket again,
// whichever file it then is.
bool reopenAfter(TModuloDati &dm, const QString &estimateFile, const std::function<bool()> &replace)
{
    // The views are closed before the connection so none still holds the file. The basket is
    // reopened whether or not the replacement worked, so after a failure the old file is open
    // again.
    dm.tblDettaglio->close();
    dm.qryDettaglio->close();
    dm.ZEstimate.close();
    const bool replaced = replace();
    TModuloDati::openConnection(dm.ZEstimate, estimateFile);
    dm.tblDettaglio->open();
    return replaced;
}
} // namespace

bool replaceWith(TModuloDati &dm, const QString &source, const QString &estimateFile)
{
    return reopenAfter(dm, estimateFile, [&] { return copyOver(source, estimateFile); });
}

bool commitReplacement(TModuloDati &dm, const QString &temporary, const QString &estimateFile, QString *error)
{
    // A file copied from a read-only one must not make the user's basket read-only.
    QFile::setPermissions(temporary, QFile::permissions(temporary) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return reopenAfter(dm, estimateFile, [&] { return AtomicFile::commit(temporary, estimateFile, error); });
}

NewEstimate startNew(TModuloDati &dm, const QString &templateFile, const QString &estimateFile)
{
    // Checks run in order (missing, then unsound) before the basket is closed or touched.
    if (!QFileInfo(templateFile).isFile())
        return NewEstimate::TemplateMissing;
    // Checked before anything is replaced: a damaged template never takes the basket's place.
    if (inspectFile(templateFile) != FileState::Sound)
        return NewEstimate::TemplateDamaged;
    return replaceWith(dm, templateFile, estimateFile) ? NewEstimate::Done : NewEstimate::CopyFailed;
}

bool provideEstimate(const QString &templateFile, const QString &estimateFile)
{
    // An existing basket is never overwritten here, sound or not. The folder is made first, and
    // false means the template is absent or the copy failed.
    if (QFileInfo::exists(estimateFile))
        return true;
    QDir().mkpath(QFileInfo(estimateFile).absolutePath());
    return QFileInfo(templateFile).isFile() && copyOver(templateFile, estimateFile);
}

void applyVariantPrices(TModuloDati &dm, const QString &variant)
{
    requireOpen(dm);
    const QString code = CopperVariants::match(variant);
    // An unknown variant leaves every price as it was. Lines whose code the catalog lacks get a
    // NULL list price.
    if (code.isEmpty())
        return;
    copyFromCatalog(dm, QStringLiteral("Listino"), ProductList::priceColumn(code), QStringLiteral("Listino"), nullptr);
    dm.tblDettaglio->refresh();
}

void refreshDescriptions(TModuloDati &dm, const QString &languageCode)
{
    // Unlike the other changes, this returns quietly when the basket is not open or the language
    // is not an interface language. Lines the catalog lacks get an empty description.
    if (!dm.tblDettaglio->isActive() || !interfaceLanguages().contains(languageCode))
        return;
    copyFromCatalog(dm, QStringLiteral("Prodotti"), QStringLiteral("Descrizione_") + languageCode, QStringLiteral("Descrizione"), "");
    dm.tblDettaglio->refresh();
}

QHash<QString, QString> descriptionsIn(TModuloDati &dm, const QString &languageCode)
{
    QHash<QString, QString> out;
    if (!dm.tblDettaglio->isActive() || !interfaceLanguages().contains(languageCode))
        return out;
    // Reads only and changes nothing. It maps each code to its catalog description, skipping codes
    // with no catalog row or a NULL description; a repeated code keeps one entry.
    Statement find(dm.Zentrova, DbError::Operation::Read,
                   QStringLiteral("SELECT Descrizione_%1 FROM Prodotti WHERE Codice=? LIMIT 1").arg(languageCode));
    const DataSet &lines = *dm.tblDettaglio;
    for (int r = 0; r < lines.recordCount(); ++r) {
        // Codes come from the rows the table view holds, not from a fresh read of the file.
        const QByteArray code = lines.value(r, QStringLiteral("Codice")).toString().toUtf8();
        sqlite3_bind_text(find.get(), 1, code.constData(), int(code.size()), SQLITE_STATIC);
        if (find.step() && sqlite3_column_type(find.get(), 0) != SQLITE_NULL)
            out.insert(QString::fromUtf8(code), QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(find.get(), 0)),
                                                                  sqlite3_column_bytes(find.get(), 0)));
        find.reset();
    }
    return out;
}

int lineCount(const TModuloDati &dm)
{
    // A basket that is not open counts as having no lines.
    return dm.tblDettaglio->isActive() ? dm.tblDettaglio->recordCount() : 0;
}

} // namespace Basket
