/*
 * Builds the SQL of the catalog's product lists and group lookups as lines plus values bound in
 * order to the '?' marks, and runs some of them on the data module's queries. selectLines gives
 * the column list and joins that forFamily and byCode share; each of those adds one bound
 * condition and the common ordering. open runs a list on qryProdotti. groupDescription and
 * groupCodeOf both reuse qryGenerica1, closing it and setting new SQL each time, so each call
 * replaces whatever result the previous one left there.
 */
#include "catalog/productlist.h"

#include "data/modulodati.h"
#include "i18n/systemlanguage.h"

namespace ProductList {

QString languageLine(const QString &code)
{
    // The code is spliced into column names rather than bound, so only a code from
    // interfaceLanguages gets through; any other, an empty one included, gives an empty line.
    if (!interfaceLanguages().contains(code))
        return {};
    return QStringLiteral(", Prodotti.Descrizione_%1 AS Descrizione, DesGruppo_%1 AS DesGruppo, Famiglie.DesFamiglia_%1 AS DesFamiglia")
        .arg(code);
}

// The inner joins keep only products whose family exists and whose group matches on both Gruppo
// and Famiglia; the left join keeps products without a Listino row, their price columns then null.
QStringList selectLines(const QString &languageCode)
{
    QStringList lines;
    lines << QStringLiteral("SELECT Prodotti.Famiglia, Prodotti.Gruppo, Gruppi.Ordinamento, Gruppi.Picture AS GroupPicture, "
                            "Prodotti.Codice, Prodotti.Riferimento");
    const QString language = languageLine(languageCode);
    // Without a language line the result has no Descrizione, DesGruppo or DesFamiglia column at
    // all.
    if (!language.isEmpty())
        lines << language;
    // Str() puts one blank before a non-negative number; a missing part joins as empty text.
    lines << QStringLiteral(
        ", Prodotti.Package, Prodotti.Package_um, IFNULL(Str(Prodotti.Package), '') || IFNULL(Prodotti.Package_um, '') AS PackageExtended, "
        "Prodotti.Peso, Prodotti.Width, Prodotti.Height, Prodotti.Depth, Prodotti.A, Prodotti.B, Prodotti.C, Prodotti.CH, Prodotti.C1")
          << QStringLiteral(
                 ", Prodotti.D, Prodotti.D0, Prodotti.D1, Prodotti.D2, Prodotti.E, Prodotti.F, Prodotti.H, Prodotti.L, Prodotti.L1, "
                 "Prodotti.L2, Prodotti.L3, Prodotti.M0, Prodotti.P, Prodotti.RT, Prodotti.RC, Prodotti.RF, Prodotti.S, Prodotti.T")
          << QStringLiteral(", Prodotti.Inom, Prodotti.Materiale, Prodotti.NumBlocchetti, Prodotti.NumPoli, Prodotti.NumTiranti, "
                            "Prodotti.NumUsciteFase, Prodotti.Sezione, Prodotti.Tipo, Prodotti.MaxNumBarreFase, Prodotti.In_1BP_DT30, "
                            "Prodotti.In_2BP_DT30")
          << QStringLiteral(", Prodotti.In_3BP_DT30, Prodotti.In_4BP_DT30, Prodotti.In_1BP_DT50, Prodotti.In_2BP_DT50, "
                            "Prodotti.In_3BP_DT50, Prodotti.In_4BP_DT50, Prodotti.Picture, Prodotti.Drawing")
          << QStringLiteral(", Prodotti.DataSheet_IT, Prodotti.DataSheet_EN, Prodotti.DataSheet_FR, Prodotti.DataSheet_DE, "
                            "Prodotti.DataSheet_ES, Prodotti.Instructions, Prodotti.Quantity")
          << QStringLiteral(", Prodotti.ValoreCalcolato1, Prodotti.ValoreCalcolato2, Prodotti.ValoreCalcolato3, Prodotti.ValoreCalcolato4, "
                            "Prodotti.StatoProdotto")
          << QStringLiteral(", Listino.ListinoA, Listino.ListinoB, Listino.ListinoC, Listino.ListinoD, Listino.ListinoE, Listino.ListinoF, "
                            "Listino.ListinoG, Listino.ListinoH")
          << QStringLiteral(", Listino.ListinoI, Listino.ListinoL, Listino.ListinoM, Listino.ListinoN, Listino.ListinoO, Listino.ListinoP, "
                            "Listino.ListinoQ, Listino.ListinoR")
          << QStringLiteral(", Listino.ListinoS, Listino.ListinoT, Listino.ListinoU, Listino.ListinoV, Listino.ListinoZ, "
                            "Listino.ListinoZA, Listino.ListinoZB, Listino.ListinoZC, Listino.ListinoZD, Listino.ListinoZE")
          << QStringLiteral(
                 "FROM ((Prodotti INNER JOIN Famiglie ON Prodotti.Famiglia = Famiglie.Famiglia) INNER JOIN Gruppi ON (Prodotti.Gruppo = "
                 "Gruppi.Gruppo) AND (Prodotti.Famiglia = Gruppi.Famiglia)) LEFT JOIN Listino ON Prodotti.Codice = Listino.Codice");
    return lines;
}

namespace {
// Groups come in their Ordinamento order, and the products within a group by code as the engine
// compares the text.
const QString orderLine = QStringLiteral("ORDER BY Gruppi.Ordinamento, Prodotti.Codice");
} // namespace

SqlText familyList(const QString &languageCode)
{
    // An unknown code falls back to EN, so the statement always names one description column and
    // every caller gets DesFamiglia.
    const QString language = interfaceLanguages().contains(languageCode) ? languageCode : QStringLiteral("EN");
    return {{QStringLiteral("SELECT Famiglia, DesFamiglia_%1 AS DesFamiglia").arg(language), QStringLiteral("FROM Famiglie"),
             QStringLiteral("ORDER BY _rowid_")},
            {}};
}

SqlText forFamily(const QString &languageCode, const QString &family)
{
    QStringList lines = selectLines(languageCode);
    // The condition goes after the FROM line that ends selectLines and before the ordering, since
    // the lines are joined in sequence.
    lines << QStringLiteral("WHERE Prodotti.Famiglia=?") << orderLine;
    return {lines, {family}};
}

SqlText byCode(const QString &languageCode, const QString &text)
{
    QStringList lines = selectLines(languageCode);
    lines << QStringLiteral("WHERE Prodotti.Codice LIKE ?") << orderLine;
    // The text is wrapped in '%' on both sides: "30" becomes "%30%", which matches every code with
    // 30 anywhere in it.
    return {lines, {QLatin1Char('%') + text + QLatin1Char('%')}};
}

SqlText groupDescriptions(const QString &family, const QString &group)
{
    // All five languages are fetched at once; groupDescription then reads the one column it needs
    // by name.
    return {{QStringLiteral("SELECT DesGruppo_IT, DesGruppo_EN, DesGruppo_FR, DesGruppo_DE, DesGruppo_ES"), QStringLiteral("FROM Gruppi"),
             QStringLiteral("WHERE (Famiglia=?) AND (Gruppo=?)")},
            {family, group}};
}

SqlText groupCode(const QString &languageCode, const QString &family, const QString &description)
{
    SqlText sql{{QStringLiteral("SELECT Gruppo"), QStringLiteral("FROM Gruppi")}, {}};
    // For a code outside the list no condition is added and nothing is bound, so the statement
    // selects every group's code and groupCodeOf returns the first row's.
    if (interfaceLanguages().contains(languageCode)) {
        sql.lines << QStringLiteral("WHERE (Famiglia=?) AND (DesGruppo_%1=?)").arg(languageCode);
        sql.values << family << description;
    }
    return sql;
}

void open(TModuloDati &dm, const SqlText &sql)
{
    Query &q = *dm.qryProdotti;
    // Done before closing and reopening, so the list opened next starts unfiltered, whatever an
    // earlier list had set.
    q.setFiltered(false);
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
}

QString groupDescription(TModuloDati &dm, const QString &languageCode, const QString &family, const QString &group)
{
    Query &q = *dm.qryGenerica1;
    const SqlText sql = groupDescriptions(family, group);
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
    const QString column = QStringLiteral("DesGruppo_") + languageCode;
    // isEmpty covers a group that does not exist; hasField covers a language code without a
    // DesGruppo_ column, giving empty text instead of reading a field that is not there.
    if (q.isEmpty() || !q.hasField(column))
        return {};
    return q.fieldValue(column).toString();
}

QString groupCodeOf(TModuloDati &dm, const QString &languageCode, const QString &family, const QString &description)
{
    Query &q = *dm.qryGenerica1;
    const SqlText sql = groupCode(languageCode, family, description);
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
    // No group in the family carries that description, so the code is empty.
    if (q.isEmpty())
        return {};
    return q.fieldValue(QStringLiteral("Gruppo")).toString();
}

} // namespace ProductList
