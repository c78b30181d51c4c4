/*
 * Folds the catalog rows of every product whose Picture, Drawing or Codice equals a name into one
 * Shape that holds for all of them. Each row can only widen the result: poles and blocks keep the
 * largest value, rods the smallest, and drilled and kit become true if any row has them. Family,
 * arrangement and block type come from the first row that has them.
 */
#include "shapes.h"

#include "data/dberror.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace DataGen {

Shape shapeOf(QSqlDatabase &db, const QString &column, const QString &name)
{
    // The column name is written into the SQL text, so only these three names are let through.
    if (column != QLatin1String("Picture") && column != QLatin1String("Drawing") && column != QLatin1String("Codice"))
        throw DbError(QStringLiteral("No shape by %1").arg(column));
    QSqlQuery q(db);
    // The LEFT JOIN keeps products with no Portabarre row, whose support columns then read as
    // NULL. The EXISTS column is true when some support names this product as its CodiceKit.
    q.prepare(QStringLiteral("SELECT p.Famiglia, p.P IS NOT NULL, p.NumPoli, p.NumBlocchetti, p.NumTiranti,"
                             " b.Barre_Disposizione, b.Blocchetti, b.Fasi_Distanza_min, b.Fasi_Distanza_Max,"
                             " EXISTS (SELECT 1 FROM Portabarre k WHERE k.CodiceKit = p.Codice)"
                             " FROM Prodotti p LEFT JOIN Portabarre b ON b.Codice = p.Codice WHERE p.%1 = ?")
                  .arg(column));
    q.addBindValue(name);
    if (!q.exec())
        throw DbError(q.lastError().databaseText());
    Shape s;
    int fewestPoles = 0;
    QSet<QString> spacings;
    while (q.next()) {
        if (s.family.isEmpty())
            s.family = q.value(0).toString();
        s.drilled = s.drilled || q.value(1).toBool();
        const QString poles = q.value(2).toString();
        if (!poles.isEmpty()) {
            // A pole text containing 'N' counts as 4 poles, any other as 3. Rows giving 3 and 4
            // leave poles 4 and fewestPoles 3.
            const int n = poles.contains(QLatin1Char('N')) ? 4 : 3;
            s.poles = std::max(s.poles, n);
            fewestPoles = fewestPoles == 0 ? n : std::min(fewestPoles, n);
        }
        s.blocks = std::max(s.blocks, q.value(3).toInt());
        if (!q.value(4).isNull())
            s.rods = s.rods == 0 ? q.value(4).toInt() : std::min(s.rods, q.value(4).toInt());
        if (s.arrangement.isNull() && !q.value(5).toString().isEmpty())
            s.arrangement = q.value(5).toString().at(0);
        if (s.blockType.isEmpty())
            s.blockType = q.value(6).toString();
        if (!q.value(5).isNull())
            spacings << (q.value(7).toString() == q.value(8).toString() ? q.value(7).toString() : QString());
        s.kit = s.kit || q.value(9).toBool();
    }
    // With no pole text both values stay 0, so the result is false.
    s.neutralOptional = fewestPoles != s.poles;
    // Only a plain number is a fixed distance; "b+20" grows with the bar.
    if (spacings.size() == 1) {
        bool number = false;
        // The set {"40"} gives "40", but {""} fails to parse and leaves fixedSpacing empty.
        spacings.cbegin()->toDouble(&number);
        if (number)
            s.fixedSpacing = *spacings.cbegin();
    }
    return s;
}

} // namespace DataGen
