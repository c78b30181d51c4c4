/*
 * Builds the SQL text and bound values for the thermal sizing pages and reads their small lists
 * back. Each SqlText keeps its values in the same order as the '?' marks in its lines, so
 * conditions and values are appended in pairs. The sizing queries reuse the product list's select
 * columns and drop a fixed set of them. They insert the page's rating expression as InomDeltaT and
 * wrap everything as subquery Q, so conditions can filter and sort on that computed column. Every
 * read goes through the one shared query object of TModuloDati, so a result must be taken before
 * the next read reopens it.
 */
#include "sizing/sizingsql.h"

#include "calc/numberinput.h"
#include "data/modulodati.h"
#include "sizing/rules.h"

#include <QRegularExpression>

namespace Sizing {

QString ownMessageText(const TranslationLookup &lookup, const OwnMessage &message, const QString &languageCode)
{
    // An empty message yields an empty string before any lookup.
    if (message.isEmpty())
        return {};
    QString text = ownText(lookup, message.text, languageCode);
    // A text may name fewer values than it is given (a capped span has no spacing to show).
    int places = 0;
    // The highest marker number sets how many arguments are applied: for "%1 to %2" with three
    // arguments, only the first two are used.
    const QRegularExpression place(QStringLiteral("%(\\d+)"));
    for (auto it = place.globalMatch(text); it.hasNext();)
        places = std::max(places, it.next().captured(1).toInt());
    const QLocale locale = numberLocale(languageCode);
    for (int i = 0; i < message.args.size() && i < places; ++i) {
        const MessageArg &a = message.args[i];
        // Numbers are formatted for the language's locale with their own decimals; other arguments
        // go in as text. Each arg call fills the lowest-numbered marker still left.
        text = text.arg(a.number ? formatNumber(*a.number, locale, a.decimals) : a.text);
    }
    return text;
}

QStringList selectColumns(const QStringList &selectLines)
{
    // Only the select part counts: lines are joined with spaces up to the first one beginning with
    // "FROM ".
    QString text;
    for (const QString &line : selectLines) {
        if (line.startsWith(QLatin1String("FROM ")))
            break;
        text += line + QLatin1Char(' ');
    }
    // The keyword is stripped only when the joined text starts with it.
    if (text.startsWith(QLatin1String("SELECT ")))
        text = text.mid(7);
    QStringList columns;
    QString current;
    int depth = 0;
    bool quoted = false;
    // Splits on commas outside parentheses and quotes, so "A, COALESCE(B, 'x,y') AS C" gives "A"
    // and "COALESCE(B, 'x,y') AS C". A doubled quote toggles twice and leaves the state unchanged.
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        // Blank pieces, such as those from a trailing comma, are dropped.
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            if (!current.trimmed().isEmpty())
                columns << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        columns << current.trimmed();
    return columns;
}

namespace {

bool leftOutOfSizing(const QString &name)
{
    // Matched without case against result names from resultName. The per-bar rating columns left
    // out here come back only through the rating expression.
    static const QStringList names = {QStringLiteral("Package"),     QStringLiteral("Package_um"),   QStringLiteral("In_1BP_DT30"),
                                      QStringLiteral("In_2BP_DT30"), QStringLiteral("In_3BP_DT30"),  QStringLiteral("In_4BP_DT30"),
                                      QStringLiteral("In_1BP_DT50"), QStringLiteral("In_2BP_DT50"),  QStringLiteral("In_3BP_DT50"),
                                      QStringLiteral("In_4BP_DT50"), QStringLiteral("StatoProdotto")};
    return names.contains(name, Qt::CaseInsensitive);
}

// Lines of a thermal sizing query around its rating expression and conditions.
SqlText thermalQuery(const QString &languageCode, const QString &family, const QString &ratingExpression, const QStringList &conditions,
                     const QVariantList &values, const QString &order = {})
{
    SqlText sql;
    // These lines end with a FROM line closed by ") AS Q". The WHERE below and every condition
    // therefore apply to the outer query and may name the alias InomDeltaT.
    sql.lines = sizingSelectLines(languageCode, ratingExpression);
    sql.lines << QStringLiteral("WHERE Q.Famiglia=?");
    // The family is always the first bound value, matching Q.Famiglia=?. The callers' values
    // follow in the order of their own conditions.
    sql.values << family;
    sql.lines += conditions;
    sql.values += values;
    if (!order.isEmpty())
        sql.lines << order;
    return sql;
}

} // namespace

QString resultName(const QString &column)
{
    // The last " AS " wins, in any case: "Prodotti.Width AS W" gives "W". Without one, the text
    // after the last dot is taken ("Prodotti.Width" gives "Width"), or the whole text when there
    // is no dot.
    const int as = column.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    if (as >= 0)
        return column.mid(as + 4).trimmed();
    return column.section(QLatin1Char('.'), -1);
}

QStringList sizingSelectLines(const QString &languageCode, const QString &ratingExpression)
{
    const QStringList product = ProductList::selectLines(languageCode);
    QStringList lines;
    bool first = true;
    // The first kept column opens the derived table, even when the product list's own first column
    // was dropped.
    for (QString column : selectColumns(product)) {
        const QString name = resultName(column);
        if (leftOutOfSizing(name))
            continue;
        // Only unqualified DesGruppo_ columns get the Gruppi table name; a column already written
        // with a table name does not start with the prefix.
        if (column.startsWith(QLatin1String("DesGruppo_"), Qt::CaseInsensitive))
            column.prepend(QStringLiteral("Gruppi."));
        lines << (first ? QStringLiteral("SELECT * FROM (SELECT ") : QStringLiteral(", ")) + column;
        first = false;
        // The rating expression follows MaxNumBarreFase, so without that column in the product
        // list no InomDeltaT is selected.
        if (name.compare(QLatin1String("MaxNumBarreFase"), Qt::CaseInsensitive) == 0)
            lines << QStringLiteral(", ") + ratingExpression + QStringLiteral(" AS InomDeltaT");
    }
    // Only lines beginning with "FROM " are carried over from the product list, each closed as
    // subquery Q. Any other line after the select part is left out.
    for (const QString &line : product)
        if (line.startsWith(QLatin1String("FROM ")))
            lines << line + QStringLiteral(") AS Q");
    return lines;
}

// ---- Busbars ----

QStringList busbarTypeGroups()
{
    return {QStringLiteral("BRF"), QStringLiteral("BRP"), QStringLiteral("PR1"),
            QStringLiteral("PRP"), QStringLiteral("BA2"), QStringLiteral("BAP")};
}

SqlText busbarThicknesses(const QString &family, const QString &group)
{
    // Grouping plus HAVING on the grouped columns yields each thickness of the family and group
    // once, ascending; values bind as family, then group.
    return {{QStringLiteral("SELECT Depth"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Famiglia, Gruppo, Depth"),
             QStringLiteral("HAVING (Famiglia=?) AND (Gruppo=?)"), QStringLiteral("ORDER BY Depth")},
            {family, group}};
}

SqlText busbarWidths(const QString &family, const QString &group, double thickness)
{
    // The thickness is bound as a double and matched to Depth by equality.
    return {{QStringLiteral("SELECT Width"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Famiglia, Gruppo, Depth, Width"),
             QStringLiteral("HAVING (Famiglia=?) AND (Gruppo=?) AND (Depth=?)"), QStringLiteral("ORDER BY Width")},
            {family, group, thickness}};
}

SqlText busbarBarsPerPhase(const QString &group, double thickness)
{
    // No family filter and no ordering; readBarsPerPhase takes only the first row.
    return {{QStringLiteral("SELECT Gruppo, Depth, MaxNumBarreFase"), QStringLiteral("FROM Prodotti"),
             QStringLiteral("GROUP BY Gruppo, Depth, MaxNumBarreFase"), QStringLiteral("HAVING (Gruppo=?) AND (Depth=?)")},
            {group, thickness}};
}

SizingQuery busbarSizing(const QString &languageCode, const BusbarInputs &in)
{
    SizingQuery q;
    const TemperatureInputs &t = in.temperatures;
    // The reference follows ΔT, so a rise above 45 selects a DT50 rating column.
    const int reference = busbarReference(t.deltaT);
    const QString column = busbarRatingColumn(in.barsPerPhase, reference);
    // Bars outside 1..4 leave the query with only the missing message; sql, factor and factorText
    // stay at their defaults.
    if (column.isEmpty()) {
        q.missing = {Texts::NoBarsRating, {MessageArg::figure(in.barsPerPhase)}};
        return q;
    }
    q.factor = busbarFactor(t.ta, t.deltaT);
    // The factor enters the SQL as literal text, not as a bound value. realText keeps it
    // point-separated and free of exponents so the expression parses, e.g. "Prodotti.In_2BP_DT30 *
    // 0.9876".
    q.factorText = realText(q.factor);
    // Working arguments: k and the factor are shown to 4 decimals, ΔT and the reference as given.
    q.working = {Texts::WorkingBusbars,
                 {MessageArg::figure(busbarK(t.ta, t.deltaT), 4), MessageArg::figure(t.deltaT), MessageArg::figure(reference),
                  MessageArg::figure(q.factor, 4)}};
    // Bound values end up as family, group, width and thickness when set, then rated current, in
    // placeholder order.
    QStringList conditions{QStringLiteral("AND Q.Gruppo=?")};
    QVariantList values{in.group};
    if (in.width) {
        conditions << QStringLiteral("AND Q.Width=?");
        values << *in.width;
    }
    if (in.thickness) {
        conditions << QStringLiteral("AND Q.Depth=?");
        values << *in.thickness;
    }
    conditions << QStringLiteral("AND Q.InomDeltaT >= ?");
    values << t.ratedCurrent;
    // Ascending InomDeltaT puts first the smallest corrected rating that still reaches the rated
    // current.
    q.sql = thermalQuery(languageCode, in.family, QStringLiteral("Prodotti.") + column + QStringLiteral(" * ") + q.factorText, conditions,
                         values, QStringLiteral("ORDER BY Q.InomDeltaT"));
    return q;
}

// ---- Flexible busbars ----

QStringList flexibleListGroups()
{
    return {QStringLiteral("CFX"), QStringLiteral("CF3"), QStringLiteral("CPX"), QStringLiteral("CP3")};
}

namespace {
void flexibleHaving(SqlText &sql, const QString &family)
{
    // Exactly four group placeholders, matching the four codes of flexibleListGroups; changing
    // that list means changing this line too.
    sql.lines << QStringLiteral("HAVING (Famiglia=?) AND (Gruppo=? OR Gruppo=? OR Gruppo=? OR Gruppo=?)");
    sql.values << family;
    for (const QString &g : flexibleListGroups())
        sql.values << g;
}
} // namespace

SqlText flexibleWidths(const QString &family)
{
    SqlText sql{
        {QStringLiteral("SELECT DISTINCT Width"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Famiglia, Gruppo, Width")}, {}};
    flexibleHaving(sql, family);
    sql.lines << QStringLiteral("ORDER BY Width");
    return sql;
}

SqlText flexibleHeights(const QString &family, std::optional<double> width)
{
    SqlText sql{{QStringLiteral("SELECT DISTINCT Height"), QStringLiteral("FROM Prodotti"),
                 QStringLiteral("GROUP BY Famiglia, Gruppo, Width, Height")},
                {}};
    flexibleHaving(sql, family);
    if (width) {
        // Appended after HAVING, this extends its condition, so it must come before ORDER BY.
        sql.lines << QStringLiteral(" AND (Width=?)");
        sql.values << *width;
    }
    sql.lines << QStringLiteral("ORDER BY Height");
    return sql;
}

SizingQuery flexibleSizing(const QString &languageCode, const FlexibleInputs &in)
{
    SizingQuery q;
    const TemperatureInputs &t = in.temperatures;
    const double m = flexibleMultiplier(in.barsPerPhase);
    // A zero multiplier means bars outside 1..4, and the result carries only the missing message.
    if (m == 0) {
        q.missing = {Texts::NoBarsRating, {MessageArg::figure(in.barsPerPhase)}};
        return q;
    }
    q.factor = flexibleFactor(t.deltaT, in.barsPerPhase);
    q.factorText = realText(q.factor);
    q.working = {Texts::WorkingFlexible, {MessageArg::figure(t.deltaT), MessageArg::figure(m), MessageArg::figure(q.factor, 4)}};
    QStringList conditions;
    QVariantList values;
    if (in.width) {
        conditions << QStringLiteral("AND Q.Width=?");
        values << *in.width;
    }
    if (in.height) {
        conditions << QStringLiteral("AND Q.Height=?");
        values << *in.height;
    }
    conditions << QStringLiteral("AND Q.InomDeltaT >= ?");
    values << t.ratedCurrent;
    // Example: ΔT 50 with 2 bars gives factor 1.8 and the expression "Prodotti.Inom*1.8". No ORDER
    // BY is passed here.
    q.sql = thermalQuery(languageCode, in.family, QStringLiteral("Prodotti.Inom*") + q.factorText, conditions, values);
    return q;
}

// ---- Joints ----

QStringList jointListGroups()
{
    return {QStringLiteral("JL1"), QStringLiteral("JL2")};
}

QStringList jointLengths()
{
    QStringList lengths;
    // Nine lengths, from 230 to 1030 in steps of 100, as text.
    for (int l = 230; l <= 1030; l += 100)
        lengths << QString::number(l);
    return lengths;
}

namespace {
SqlText jointList(const QString &column, const QString &groupBy, const QString &family, const QString &group1, const QString &group2,
                  std::optional<double> length, std::optional<double> width)
{
    SqlText sql{{QStringLiteral("SELECT DISTINCT ") + column, QStringLiteral("FROM Prodotti"), groupBy,
                 QStringLiteral("HAVING (Famiglia=?) AND ((Gruppo=?) OR (Gruppo=?))")},
                {family, group1, group2}};
    if (length) {
        // Both filters continue the HAVING condition, and the width argument is compared with the
        // Height column.
        sql.lines << QStringLiteral(" AND (L=?)");
        sql.values << *length;
    }
    if (width) {
        sql.lines << QStringLiteral(" AND (Height=?)");
        sql.values << *width;
    }
    // Sorted by the selected column itself.
    sql.lines << QStringLiteral("ORDER BY ") + column;
    return sql;
}
} // namespace

SqlText jointHeights(const QString &family, const QString &group1, const QString &group2, std::optional<double> length)
{
    return jointList(QStringLiteral("Height"), QStringLiteral("GROUP BY Famiglia, Gruppo, L, Height"), family, group1, group2, length,
                     std::nullopt);
}

SqlText jointSections(const QString &family, const QString &group1, const QString &group2, std::optional<double> length,
                      std::optional<double> width)
{
    return jointList(QStringLiteral("Sezione"), QStringLiteral("GROUP BY Famiglia, Gruppo, L, Height, Sezione"), family, group1, group2,
                     length, width);
}

SqlText jointKappa(double section, int deltaT)
{
    // Kappa comes from the Giunti table, matched on exact section and ΔT.
    return {{QStringLiteral("SELECT Kappa"), QStringLiteral("FROM Giunti"), QStringLiteral("WHERE (Sezione=?) AND (DeltaT=?)")},
            {section, deltaT}};
}

SizingQuery jointSizing(const QString &languageCode, const JointInputs &in, std::optional<double> kappa)
{
    SizingQuery q;
    const TemperatureInputs &t = in.temperatures;
    // An unset section counts as 0 for the messages and the factor table; its SQL condition is
    // still added only when set.
    const double section = in.section.value_or(0);
    // A missing kappa is reported before a missing table factor.
    if (!kappa) {
        q.missing = {Texts::NoJointKappa, {MessageArg::figure(section), MessageArg::figure(t.deltaT)}};
        return q;
    }
    const QString m = jointFactorText(in.jointsPerPhase, section);
    if (m.isEmpty()) {
        q.missing = {Texts::NoJointFactor, {MessageArg::figure(in.jointsPerPhase), MessageArg::figure(section)}};
        return q;
    }
    q.factor = *kappa * m.toDouble();
    // Both parts enter the SQL as text and multiply there. Kappa 0.9 with "1.65" gives "0.9*1.65"
    // and the expression "Prodotti.Inom*0.9*1.65", while factor holds 1.485 for the working
    // message.
    q.factorText = realText(*kappa) + QLatin1Char('*') + m;
    q.working = {Texts::WorkingJoints,
                 {MessageArg::figure(section), MessageArg::figure(t.deltaT), MessageArg::figure(*kappa), MessageArg::figure(m.toDouble()),
                  MessageArg::figure(q.factor, 4)}};
    QStringList conditions{QStringLiteral("AND (Q.Gruppo=? OR Q.Gruppo=?)")};
    QVariantList values{in.group1, in.group2};
    if (in.length) {
        conditions << QStringLiteral("AND Q.L=?");
        values << *in.length;
    }
    if (in.width) {
        // As in the lists, the width input filters the Height column.
        conditions << QStringLiteral("AND Q.Height=?");
        values << *in.width;
    }
    if (in.section) {
        conditions << QStringLiteral("AND Q.Sezione=?");
        values << *in.section;
    }
    conditions << QStringLiteral("AND Q.InomDeltaT >= ?");
    values << t.ratedCurrent;
    q.sql = thermalQuery(languageCode, in.family, QStringLiteral("Prodotti.Inom*") + q.factorText, conditions, values);
    return q;
}

// ---- Reading the lists ----

namespace {
Query &run(TModuloDati &dm, const SqlText &sql)
{
    // Every read shares this one query object. It is closed and re-prepared each time, so the
    // returned reference holds only the latest result.
    Query &q = *dm.qryGenerica1;
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
    return q;
}
} // namespace

QList<double> listValues(TModuloDati &dm, const SqlText &sql)
{
    Query &q = run(dm, sql);
    QList<double> values;
    for (int r = 0; r < q.recordCount(); ++r) {
        // Reads column 0 of each row; null and non-numeric cells are skipped, so the list can be
        // shorter than the row count.
        const QVariant v = q.value(r, 0);
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!v.isNull() && ok)
            values << d;
    }
    return values;
}

int readBarsPerPhase(TModuloDati &dm, const QString &group, double thickness)
{
    Query &q = run(dm, busbarBarsPerPhase(group, thickness));
    // No row gives 0, as does a null, non-numeric or below-1 count in the first row.
    if (q.isEmpty())
        return 0;
    const QVariant v = q.value(0, QStringLiteral("MaxNumBarreFase"));
    bool ok = false;
    const double n = v.toDouble(&ok);
    // An empty count gives no items; a catalog is not expected to hold a fraction here.
    return v.isNull() || !ok || n < 1 ? 0 : int(n);
}

std::optional<double> readJointKappa(TModuloDati &dm, double section, int deltaT)
{
    Query &q = run(dm, jointKappa(section, deltaT));
    // Only the first row is read. No row, a null or a non-numeric value gives no kappa, which
    // jointSizing reports as NoJointKappa.
    if (q.isEmpty())
        return std::nullopt;
    const QVariant v = q.value(0, QStringLiteral("Kappa"));
    bool ok = false;
    const double k = v.toDouble(&ok);
    if (v.isNull() || !ok)
        return std::nullopt;
    return k;
}

} // namespace Sizing
