#include "basket/basketstore.h"

#include "data/dberror.h"
#include "data/modulodati.h"

#include <QSqlDatabase>

namespace Basket {

namespace {

// Commits on success, rolls back when an error leaves the scope.
class Transaction {
public:
    explicit Transaction(Connection &c) : m_db(c.database()) { m_db.transaction(); }
    ~Transaction()
    {
        if (!m_committed)
            m_db.rollback();
    }
    void commit() { m_committed = m_db.commit(); }

private:
    QSqlDatabase m_db;
    bool m_committed = false;
};

QString descriptionColumn(const QString &languageCode)
{
    static const QStringList known = {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("FR"),
                                      QStringLiteral("DE"), QStringLiteral("ES")};
    return known.contains(languageCode) ? QStringLiteral("Descrizione_") + languageCode : QString();
}

} // namespace

void refreshDescriptions(TModuloDati &dm, const QString &languageCode)
{
    Table &lines = *dm.tblDettaglio;
    if (!lines.isActive())
        return;
    const QString column = descriptionColumn(languageCode);
    if (column.isEmpty())
        return;
    Transaction tx(dm.ZEstimate);
    for (lines.first(); !lines.eof(); lines.next()) {
        Query &q = *dm.qryGenerica1;
        q.close();
        q.setSql({QStringLiteral("SELECT %1 AS Descrizione").arg(column), QStringLiteral("FROM Prodotti"),
                  QStringLiteral("WHERE Codice=?")},
                 {lines.fieldValue(QStringLiteral("Codice"))});
        q.open();
        lines.edit();
        lines.setFieldValue(QStringLiteral("Descrizione"),
                            q.isEmpty() ? QVariant(QString()) : q.fieldValue(QStringLiteral("Descrizione")));
        lines.post();
    }
    tx.commit();
    lines.first();
}

int lineCount(const TModuloDati &dm)
{
    return dm.tblDettaglio->isActive() ? dm.tblDettaglio->recordCount() : 0;
}

} // namespace Basket
