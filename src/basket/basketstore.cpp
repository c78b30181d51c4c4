#include "basket/basketstore.h"

#include "basket/coppervariants.h"
#include "catalog/productlist.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "i18n/systemlanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace Basket {

namespace {

// Commits on success, rolls back when an error leaves the scope.
class Transaction {
public:
    explicit Transaction(Connection &c) : m_connection(c), m_db(c.database())
    {
        if (!m_db.transaction())
            throw fileError(&c, DbError::Operation::Write, m_db.lastError().databaseText(), m_db.lastError().nativeErrorCode().toInt());
    }
    ~Transaction()
    {
        if (!m_committed)
            m_db.rollback();
    }
    void commit()
    {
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
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw fail();
    return q;
}

// Catalog values copied into a line keep NULL as NULL and turn the rest into text.
QVariant asText(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

struct LineRef {
    qint64 rowId;
    QString code;
};

QList<LineRef> lineCodes(const TModuloDati &dm)
{
    QList<LineRef> lines;
    QSqlQuery q = run(dm.ZEstimate, QStringLiteral("SELECT _rowid_, Codice FROM Dettaglio ORDER BY _rowid_"));
    while (q.next())
        lines.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return lines;
}

// One column of the catalog's rows for the given codes, keyed by the folded code.
QHash<QString, QVariant> catalogValues(const TModuloDati &dm, const QString &table, const QString &column,
                                       const QList<LineRef> &lines)
{
    QHash<QString, QVariant> values;
    constexpr int chunk = 500;
    for (int from = 0; from < lines.size(); from += chunk) {
        QVariantList codes;
        for (int i = from; i < std::min<int>(lines.size(), from + chunk); ++i)
            codes << lines[i].code;
        const QString marks = QStringList(codes.size(), QStringLiteral("?")).join(QLatin1Char(','));
        QSqlQuery q = run(dm.Zentrova, QStringLiteral("SELECT Codice, %1 FROM %2 WHERE Codice IN (%3)").arg(column, table, marks),
                          codes);
        while (q.next())
            values.insert(q.value(0).toString().toCaseFolded(), q.value(1));
    }
    return values;
}

// Binds a value of the catalog to a statement of the engine.
void bind(sqlite3_stmt *st, int index, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: sqlite3_bind_null(st, index); break;
    case QMetaType::Int:
    case QMetaType::LongLong: sqlite3_bind_int64(st, index, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, index, v.toDouble()); break;
    default: {
        if (v.isNull()) {
            sqlite3_bind_null(st, index);
            break;
        }
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// Writes one value per line, all lines in one transaction, through one prepared statement.
void writeColumn(TModuloDati &dm, const QString &column, const QList<LineRef> &lines,
                 const QHash<QString, QVariant> &byCode, const QVariant &missing)
{
    Transaction tx(dm.ZEstimate);
    sqlite3 *db = dm.ZEstimate.handle();
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral("UPDATE Dettaglio SET %1=? WHERE _rowid_=?").arg(column).toUtf8();
    if (!db)
        throw fileError(&dm.ZEstimate, DbError::Operation::Unavailable, QString());
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw fileError(&dm.ZEstimate, DbError::Operation::Write, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(st, sqlite3_finalize);
    for (const LineRef &line : lines) {
        bind(st, 1, byCode.value(line.code.toCaseFolded(), missing));
        sqlite3_bind_int64(st, 2, line.rowId);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw fileError(&dm.ZEstimate, DbError::Operation::Write, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        sqlite3_reset(st);
    }
    tx.commit();
}

} // namespace

int addCode(TModuloDati &dm, const QString &languageCode, const QString &variant, const QString &code, int quantity)
{
    if (code.isEmpty() || quantity <= 0)
        return 0;
    requireOpen(dm);
    {
        QSqlQuery existing = run(dm.ZEstimate, QStringLiteral("SELECT _rowid_, NumeroRiga FROM Dettaglio WHERE Codice=? "
                                                              "ORDER BY _rowid_ LIMIT 1"),
                                 {code});
        if (existing.next()) {
            const qint64 rowId = existing.value(0).toLongLong();
            const int number = existing.value(1).toInt();
            existing.finish();
            run(dm.ZEstimate, QStringLiteral("UPDATE Dettaglio SET Qta=IFNULL(Qta, 0)+? WHERE _rowid_=?"), {quantity, rowId});
            dm.tblDettaglio->refresh();
            return number;
        }
    }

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
        QSqlQuery max = run(dm.ZEstimate, QStringLiteral("SELECT Max(Dettaglio.NumeroRiga) AS NumeroRiga FROM Dettaglio"));
        if (max.next() && !max.value(0).isNull()) {
            bool ok = false;
            const int highest = max.value(0).toInt(&ok);
            number = ok ? highest + 1 : 1;
        }
    }
    const QString price = CopperVariants::match(variant);
    const QVariant listino = !price.isEmpty() && product.hasField(ProductList::priceColumn(price))
                                 ? product.fieldValue(ProductList::priceColumn(price))
                                 : QVariant();
    const auto field = [&product](const char *name) {
        const QString column = QString::fromLatin1(name);
        return product.hasField(column) ? asText(product.fieldValue(column)) : QVariant();
    };
    run(dm.ZEstimate,
        QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Famiglia, DesFamiglia, Gruppo, DesGruppo, Codice, Riferimento, "
                       "Descrizione, Qta, Package, Package_um, Listino) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, field("Famiglia"), field("DesFamiglia"), field("Gruppo"), field("DesGruppo"), field("Codice"),
         field("Riferimento"), field("Descrizione"), quantity, field("Package"), field("Package_um"), listino});
    dm.tblDettaglio->refresh();
    return number;
}

QStringList codesToAdd(const QString &code, const QString &kitCode, bool contextualSizing, const QString &family)
{
    QStringList codes{code};
    if (contextualSizing && family == QLatin1String("PORTABARRE") && !kitCode.isEmpty())
        codes << kitCode;
    return codes;
}

int deleteLine(TModuloDati &dm, int lineNumber)
{
    requireOpen(dm);
    int remaining = 0;
    {
        Transaction tx(dm.ZEstimate);
        QSqlQuery line = run(dm.ZEstimate, QStringLiteral("SELECT _rowid_ FROM Dettaglio WHERE NumeroRiga=? ORDER BY _rowid_ LIMIT 1"),
                             {lineNumber});
        if (!line.next())
            return -1;
        const qint64 rowId = line.value(0).toLongLong();
        line.finish();
        run(dm.ZEstimate, QStringLiteral("DELETE FROM Dettaglio WHERE _rowid_=?"), {rowId});
        run(dm.ZEstimate, QStringLiteral("UPDATE Dettaglio SET NumeroRiga=r.n FROM (SELECT _rowid_ AS id, "
                                         "ROW_NUMBER() OVER (ORDER BY _rowid_) AS n FROM Dettaglio) AS r "
                                         "WHERE Dettaglio._rowid_=r.id AND Dettaglio.NumeroRiga IS NOT r.n"));
        QSqlQuery count = run(dm.ZEstimate, QStringLiteral("SELECT COUNT(*) FROM Dettaglio"));
        count.next();
        remaining = count.value(0).toInt();
        count.finish();
        tx.commit();
    }
    dm.tblDettaglio->refresh();
    if (remaining == 0)
        return 0;
    return lineNumber - 1 >= 1 && lineNumber - 1 <= remaining ? lineNumber - 1 : 1;
}

void empty(TModuloDati &dm)
{
    requireOpen(dm);
    run(dm.ZEstimate, QStringLiteral("DELETE FROM Dettaglio"));
    dm.tblDettaglio->refresh();
}

namespace {
// Copies the template beside the target and renames it over it, so the target is never half written.
bool copyOver(const QString &templateFile, const QString &target)
{
    const QString copy = target + QStringLiteral(".new");
    QFile::remove(copy);
    if (!QFile::copy(templateFile, copy))
        return false;
    // A template installed read-only must not make the user's basket read-only.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    std::error_code error;
    std::filesystem::rename(copy.toStdString(), target.toStdString(), error);
    if (error)
        QFile::remove(copy);
    return !error;
}
} // namespace

NewEstimate startNew(TModuloDati &dm, const QString &templateFile, const QString &estimateFile)
{
    if (!QFileInfo(templateFile).isFile())
        return NewEstimate::TemplateMissing;
    dm.tblDettaglio->close();
    dm.qryDettaglio->close();
    dm.ZEstimate.close();
    const bool copied = copyOver(templateFile, estimateFile);
    TModuloDati::openConnection(dm.ZEstimate, estimateFile);
    dm.tblDettaglio->open();
    return copied ? NewEstimate::Done : NewEstimate::CopyFailed;
}

bool provideEstimate(const QString &templateFile, const QString &estimateFile)
{
    if (QFileInfo::exists(estimateFile))
        return true;
    QDir().mkpath(QFileInfo(estimateFile).absolutePath());
    return QFileInfo(templateFile).isFile() && copyOver(templateFile, estimateFile);
}

void applyVariantPrices(TModuloDati &dm, const QString &variant)
{
    requireOpen(dm);
    const QString code = CopperVariants::match(variant);
    if (code.isEmpty())
        return;
    const QList<LineRef> lines = lineCodes(dm);
    const QHash<QString, QVariant> prices = catalogValues(dm, QStringLiteral("Listino"), ProductList::priceColumn(code), lines);
    writeColumn(dm, QStringLiteral("Listino"), lines, prices, QVariant());
    dm.tblDettaglio->refresh();
}

void refreshDescriptions(TModuloDati &dm, const QString &languageCode)
{
    if (!dm.tblDettaglio->isActive() || !interfaceLanguages().contains(languageCode))
        return;
    const QList<LineRef> lines = lineCodes(dm);
    const QHash<QString, QVariant> texts =
        catalogValues(dm, QStringLiteral("Prodotti"), QStringLiteral("Descrizione_") + languageCode, lines);
    writeColumn(dm, QStringLiteral("Descrizione"), lines, texts, QString());
    dm.tblDettaglio->refresh();
}

int lineCount(const TModuloDati &dm)
{
    return dm.tblDettaglio->isActive() ? dm.tblDettaglio->recordCount() : 0;
}

} // namespace Basket
