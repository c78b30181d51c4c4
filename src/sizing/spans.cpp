/*
 * Builds the parameterised SQL and the option lists for the busbar support, insulator,
 * distribution block and product-to-size pages, and checks short-circuit spans. The sizing queries
 * start from the product list's select list, reshaped by buildSelectWith and cached per thread by
 * selectWith, and then each chosen input appends one condition line and its bound value in the
 * same order. The list fillers and helpers such as insulatorBarWidths run on the shared
 * qryGenerica1 through listColumn, so each run closes the previous result. CheckSupportSpan and
 * CheckInsulatorSpan compute two span limits and hand them to governed, which picks the smaller,
 * caps it and writes the working message.
 */
#include "sizing/spans.h"

#include "data/dataset.h"

#include "calc/calculators.h"
#include "data/modulodati.h"
#include "sizing/rules.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace Sizing {

std::optional<double> numberOf(const QVariant &value)
{
    // An invalid or null variant, or text that neither parse accepts, gives nothing rather than 0.
    // This lets callers tell a missing value from a real zero.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    double d = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        d = text.toDouble(&ok);
        if (!ok)
            d = QLocale().toDouble(text, &ok); // a list entry in the user's decimal form
    } else {
        d = value.toDouble(&ok);
    }
    // NaN and infinities are turned away even when the parse reports success.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

// The product list's columns without the raw package and the state, the group description
// qualified, and extra columns after the last stored value; then the joins.
QStringList buildSelectWith(const QString &languageCode, const QStringList &extra, const QString &join)
{
    // Columns are kept in the product list's order. A dropped column is skipped before first is
    // cleared, so the next kept column still gets "SELECT ".
    const QStringList product = ProductList::selectLines(languageCode);
    QStringList lines;
    bool first = true;
    for (QString column : selectColumns(product)) {
        const QString name = resultName(column);
        if (name.compare(QLatin1String("Package"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Package_um"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("StatoProdotto"), Qt::CaseInsensitive) == 0)
            continue;
        // The group description columns are qualified with "Gruppi." so they stay unambiguous once
        // the join adds another table.
        if (column.startsWith(QLatin1String("DesGruppo_"), Qt::CaseInsensitive))
            column.prepend(QStringLiteral("Gruppi."));
        lines << (first ? QStringLiteral("SELECT ") : QStringLiteral(", ")) + column;
        first = false;
        // Extra columns go straight after ValoreCalcolato4. A product list without that column
        // gets no extra columns at all.
        if (name.compare(QLatin1String("ValoreCalcolato4"), Qt::CaseInsensitive) == 0)
            for (const QString &e : extra)
                lines << QStringLiteral(", ") + e;
    }
    // Only lines starting with "FROM " are copied from the product list, and the join is appended
    // after them.
    for (const QString &line : product)
        if (line.startsWith(QLatin1String("FROM ")))
            lines << line;
    if (!join.isEmpty())
        lines << join;
    return lines;
}

// The same few texts are asked for on every keystroke of a page.
QStringList selectWith(const QString &languageCode, const QStringList &extra, const QString &join = {})
{
    // Each thread keeps its own cache, so no locking is needed. Entries are never removed, so the
    // cache holds one entry per distinct language, extras and join.
    thread_local QHash<QString, QStringList> made;
    // The control-character separators keep different inputs apart. Extras {"a,b"} and {"a","b"}
    // join to different keys, and the join text cannot run into the extras.
    const QString key = languageCode + QChar(0x1f) + extra.join(QChar(0x1e)) + QChar(0x1f) + join;
    auto known = made.constFind(key);
    if (known == made.cend())
        known = made.insert(key, buildSelectWith(languageCode, extra, join));
    return known.value();
}

// The value is truncated toward zero, not rounded: 437.8 gives 437 and -0.5 gives 0.
int truncated(double v)
{
    return int(std::trunc(v));
}

// The smaller limit, capped, with the working that says which one governs.
SpanResult governed(double peak, double own, double bars, const OwnText &ownGoverns, const OwnText &barsGovern, const OwnText &capped)
{
    // Both limits are kept in the result, and the support or insulator limit is the starting
    // choice.
    SpanResult r;
    r.peak = peak;
    r.supportLimit = own;
    r.barLimit = bars;
    r.span = own;
    const OwnText *text = &ownGoverns;
    // Only a strictly smaller bar limit takes over, so on a tie the support or insulator governs.
    // With own 600 and bars 450, the span is 450 and the message says the bars govern.
    if (bars < r.span) {
        r.span = bars;
        text = &barsGovern;
    }
    // The cap is tested after the choice, so it applies only when both limits exceed 900. With
    // 1200 and 1000, the span is 900 and capped is set.
    if (r.span > MaximumSpan) {
        r.span = MaximumSpan;
        r.capped = true;
        text = &capped;
    }
    r.spacing = truncated(r.span);
    // Ip and both limits are shown with one decimal. The spacing is an integer figure and is
    // written without decimals.
    r.working = {*text,
                 {MessageArg::figure(peak, 1), MessageArg::figure(own, 1), MessageArg::figure(bars, 1), MessageArg::figure(r.spacing)}};
    return r;
}

} // namespace

// ---- Busbar supports ----

bool supportComplete(const SupportSelection &s)
{
    // The arrangement code must match "T" or "F" exactly. A block type is needed only when the
    // arrangement is "F".
    const bool arrangement = s.arrangement == QLatin1String("T") || s.arrangement == QLatin1String("F");
    return arrangement && !s.phases.isEmpty() && s.barsPerPhase && s.thickness
           && (s.arrangement != QLatin1String("F") || !s.blocks.isEmpty());
}

BlockOptions supportBlockOptions(const QString &arrangement, const QString &phases)
{
    BlockOptions o;
    // For anything other than flat bars the list stays disabled, with no entries.
    if (arrangement != QLatin1String("F"))
        return o;
    if (phases.isEmpty())
        return o;
    o.enabled = true;
    // A phase code other than "3P" or "3P+N" enables the list but leaves replace false, so its
    // current entries stay.
    if (phases == QLatin1String("3P")) {
        o.replace = true;
        o.entries = supportBlockCodes();
        o.pictures = {0, 1};
    } else if (phases == QLatin1String("3P+N")) {
        o.replace = true;
        o.entries = supportBlockCodes();
        o.pictures = {2, 3};
    }
    return o;
}

// Grouping by the filtered columns and filtering in HAVING yields each bars-per-phase value once.
// The two bound values fill the ? marks in order.
SqlText supportBarsPerPhase(const QString &arrangement, const QString &phases)
{
    return {{QStringLiteral("SELECT Fasi_NumBarreFase"), QStringLiteral("FROM Portabarre"),
             QStringLiteral("GROUP BY Barre_Disposizione, Fasi_Numero, Fasi_NumBarreFase"),
             QStringLiteral("HAVING (Barre_Disposizione=?) AND (Fasi_Numero=?)"), QStringLiteral("ORDER BY Fasi_NumBarreFase")},
            {arrangement, phases}};
}

// The four values are bound in the order of the HAVING conditions: arrangement, phases, bars per
// phase, material.
SqlText supportBarThicknesses(const QString &arrangement, const QString &phases, double barsPerPhase, const QString &material)
{
    return {{QStringLiteral("SELECT Barra_Spessore"), QStringLiteral("FROM Portabarre"),
             QStringLiteral("GROUP BY Barre_Disposizione, Fasi_Numero, Fasi_NumBarreFase, Barra_Materiale, Barra_Spessore"),
             QStringLiteral("HAVING (Barre_Disposizione=?) AND (Fasi_Numero=?) AND (Fasi_NumBarreFase=?) AND (Barra_Materiale=?)"),
             QStringLiteral("ORDER BY Barra_Spessore")},
            {arrangement, phases, barsPerPhase, material}};
}

SqlText supportSizing(const QString &languageCode, const QString &family, const SupportSelection &s)
{
    SqlText sql;
    // The two extra entries each hold several Portabarre columns. They are placed after
    // ValoreCalcolato4, and the inner join on Codice keeps only products that have a support row.
    sql.lines = selectWith(languageCode,
                           {QStringLiteral("Portabarre.CodiceKit, Portabarre.Barre_Disposizione, Portabarre.Fasi_Numero, "
                                           "Portabarre.Fasi_NumBarreFase, Portabarre.Barra_Materiale, Portabarre.Barra_Spessore, "
                                           "Portabarre.Barra_Larghezza_min, Portabarre.Barra_Larghezza_Max, Portabarre.Supporto_R"),
                            QStringLiteral("Portabarre.Fasi_Distanza_Range, Portabarre.Fasi_Distanza_min, "
                                           "Portabarre.Fasi_Distanza_Max, Portabarre.Barra_K")},
                           QStringLiteral("INNER JOIN Portabarre ON Prodotti.Codice = Portabarre.Codice"));
    // Each condition line is paired with the value appended next to it, so lines and values must
    // be added in the same order.
    sql.lines << QStringLiteral("WHERE (Prodotti.Famiglia=?)") << QStringLiteral("AND (Portabarre.Barre_Disposizione=?)");
    sql.values << family << s.arrangement;
    // The block filter is added only for flat bars, so a block value left over from "F" has no
    // effect under "T".
    if (s.arrangement == QLatin1String("F")) {
        sql.lines << QStringLiteral("AND (Portabarre.Blocchetti=?)");
        sql.values << s.blocks;
    }
    // Each filter below is added only once it is chosen, so a partial selection returns a wider
    // set of supports.
    if (!s.phases.isEmpty()) {
        sql.lines << QStringLiteral("AND (Portabarre.Fasi_Numero=?)");
        sql.values << s.phases;
    }
    if (s.barsPerPhase) {
        sql.lines << QStringLiteral("AND (Portabarre.Fasi_NumBarreFase=?)");
        sql.values << *s.barsPerPhase;
    }
    if (!s.material.isEmpty()) {
        sql.lines << QStringLiteral("AND (Portabarre.Barra_Materiale=?)");
        sql.values << s.material;
    }
    if (s.thickness) {
        sql.lines << QStringLiteral("AND (Portabarre.Barra_Spessore=?)");
        sql.values << *s.thickness;
    }
    return sql;
}

// The range starts as the caller's current bounds.
FlatDistanceRange ApplyFlatPhaseDistanceLimits(double b, const QString &minRule, const QString &maxRule, int currentMinimum,
                                               int currentMaximum)
{
    FlatDistanceRange r{currentMinimum, currentMaximum, 0, true};
    // With b = 40.7, b is first truncated to 40. The rules "b+20"/"b+20" give 60..60 and the field
    // is disabled; "b+40"/"160" give 80..160 and the field is enabled.
    if (minRule == QLatin1String("b+20") && maxRule == QLatin1String("b+20")) {
        r.minimum = r.maximum = int(std::trunc(b)) + 20;
    } else if (minRule == QLatin1String("b+40") && maxRule == QLatin1String("160")) {
        r.minimum = int(std::trunc(b)) + 40;
        r.maximum = 160;
    }
    // The value is reset to the minimum even when neither rule pair matches.
    r.value = r.minimum;
    r.enabled = r.maximum != r.minimum;
    return r;
}

QStringList supportPhaseCodes()
{
    return {QStringLiteral("3P"), QStringLiteral("3P+N")};
}

QStringList barMaterialCodes()
{
    return {QStringLiteral("Cu"), QStringLiteral("Al")};
}

QStringList supportBlockCodes()
{
    return {QStringLiteral("LL"), QStringLiteral("LT")};
}

QStringList distributionPoleCodes()
{
    return {QStringLiteral("1P"), QStringLiteral("2P"), QStringLiteral("3P"), QStringLiteral("3P+N")};
}

SupportSpanInputs supportSpanInputs(const DataSet &rows, int row, const SupportSelection &s)
{
    SupportSpanInputs in;
    // Supporto_R and Barra_K are kept as raw variants, so the check can report an unreadable
    // Supporto_R with its text.
    in.code = rows.value(row, QStringLiteral("Codice")).toString();
    in.supportR = rows.value(row, QStringLiteral("Supporto_R"));
    in.barK = rows.value(row, QStringLiteral("Barra_K"));
    in.transverse = s.arrangement == QLatin1String("T");
    // A thickness or bars-per-phase that is not chosen becomes 0, which makes the bar limit in
    // CheckSupportSpan 0.
    in.thickness = s.thickness.value_or(0);
    in.barsPerPhase = s.barsPerPhase.value_or(0);
    return in;
}

double rowNumber(const DataSet &rows, int row, const QString &column)
{
    // An inactive data set, a row out of range or a missing column gives 0, the same as a
    // non-numeric value.
    if (!rows.isActive() || row < 0 || row >= rows.recordCount() || !rows.hasField(column))
        return 0;
    return numberOf(rows.value(row, column)).value_or(0);
}

InsulatorSpanInputs insulatorSpanInputs(const DataSet &rows, int row)
{
    InsulatorSpanInputs in;
    // The height is cut to a whole number toward zero: 59.9 gives 59.
    in.height = int(rowNumber(rows, row, QStringLiteral("Height")));
    in.rt = rowNumber(rows, row, QStringLiteral("RT"));
    in.rf = rowNumber(rows, row, QStringLiteral("RF"));
    return in;
}

SpanResult CheckSupportSpan(const SupportSpanInputs &in)
{
    const std::optional<double> R = numberOf(in.supportR);
    // Only an unreadable Supporto_R is an error. The message names the support code and the raw
    // text.
    if (!R) {
        SpanResult r;
        r.error = {Texts::SupportRNotNumber, {in.code, in.supportR.toString()}};
        return r;
    }
    const double ip = Calculators::CalcIcc3p(in.icc);
    // A zero Ip returns a working message with no error, so ok() is true while the span and limits
    // stay 0.
    if (ip == 0) {
        SpanResult r;
        r.working = {Texts::SpanNoCurrent, {}};
        return r;
    }
    const double d = in.distance;
    // The support limit grows with R and the phase distance and falls with the square of the value
    // CalcIcc3p returns.
    const double l1 = *R * d / (0.174 * ip * ip);
    const double b = in.width, s = in.thickness;
    // An unreadable Barra_K counts as 0, so the bar limit becomes 0 and the bars govern with a
    // span of 0.
    const double k = numberOf(in.barK).value_or(0);
    // Transverse bars bend about their thin side. With b = 100 and s = 10, w is 10·10·100/6 ≈
    // 166.7 transverse and 100·100·10/6 ≈ 16,666.7 flat.
    const double w = in.transverse ? s * s * b / 6 : b * b * s / 6;
    const double l2 = 1000 * std::sqrt(k * in.barsPerPhase * w * d / (87000 * ip * ip));
    SpanResult r = governed(ip, l1, l2, Texts::SpanSupportGoverns, Texts::SpanBarsGovern, Texts::SpanCapped);
    // The end distance is a quarter of the span, truncated: a span of 437.8 gives 109.
    r.end = truncated(r.span / 4);
    return r;
}

// ---- Product-to-size selector ----

QStringList insulatorBarGroups()
{
    return {QStringLiteral("BRF"), QStringLiteral("BRP"), QStringLiteral("PR1"),
            QStringLiteral("PRP"), QStringLiteral("BA2"), QStringLiteral("BAP")};
}

SqlText supportWidths(double thickness)
{
    // The six group placeholders are filled from insulatorBarGroups, in its order, between "BARRE"
    // and the depth. The thickness is matched against Depth.
    SqlText sql{{QStringLiteral("SELECT DISTINCT Width"), QStringLiteral("FROM Prodotti"),
                 QStringLiteral("GROUP BY Famiglia, Gruppo, Width, Depth"),
                 QStringLiteral("HAVING (Famiglia=?) And (Gruppo=? Or Gruppo=? Or Gruppo=? Or Gruppo=? Or Gruppo=? Or Gruppo=?) "
                                "And (Depth=?)"),
                 QStringLiteral("ORDER BY Width")},
                {QStringLiteral("BARRE")}};
    for (const QString &g : insulatorBarGroups())
        sql.values << g;
    // The thickness is truncated before binding: 10.6 matches Depth 10.
    sql.values << std::trunc(thickness);
    return sql;
}

QList<double> widthsWithin(const QList<double> &widths, const QVariant &minimum, const QVariant &maximum)
{
    const std::optional<double> lo = numberOf(minimum), hi = numberOf(maximum);
    QList<double> out;
    // Both bounds must be readable. If either is missing, no width is offered.
    if (!lo || !hi)
        return out;
    // The bounds are inclusive and the input order is kept. A repeated width is listed only once.
    for (const double w : widths)
        if (w >= *lo && w <= *hi && !out.contains(w))
            out << w;
    return out;
}

QList<double> transverseDistanceTable()
{
    QList<double> table;
    // Eleven steps from 50 to 175: 50, 62.5, 75, and so on.
    for (int i = 0; i <= 10; ++i)
        table << 50 + 12.5 * i;
    return table;
}

QList<double> transverseDistances(const QString &group, const QVariant &minimum, const QVariant &maximum)
{
    // "JUN", in any letter case, gets 70 whatever the bounds.
    if (group.compare(QLatin1String("JUN"), Qt::CaseInsensitive) == 0)
        return {70};
    const std::optional<double> lo = numberOf(minimum), hi = numberOf(maximum);
    QList<double> out;
    if (!lo || !hi)
        return out;
    for (const double v : transverseDistanceTable())
        if (v >= *lo && v <= *hi)
            out << v;
    return out;
}

SqlText insulatorBarTypeWidths(const QString &group, double insulatorDepth)
{
    // Any row means the group has a bar at least as wide as the insulator's truncated depth.
    // insulatorFittingBarGroups relies on this.
    return {{QStringLiteral("SELECT Width"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Famiglia, Gruppo, Width"),
             QStringLiteral("HAVING (Famiglia=?) And (Gruppo=?) And (Width>=?)")},
            {QStringLiteral("BARRE"), group, std::trunc(insulatorDepth)}};
}

// ---- Insulators ----

QStringList insulatorSeries()
{
    return {QStringLiteral("ISO"), QStringLiteral("CLB"), QStringLiteral("TMX"), QStringLiteral("CLR")};
}

SqlText insulatorHeights(const QString &family, const QString &group)
{
    return {{QStringLiteral("SELECT Height"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Famiglia, Gruppo, Height"),
             QStringLiteral("HAVING (Famiglia=?) AND (Gruppo=?)")},
            {family, group}};
}

SqlText insulatorThreads(const QString &family, const QString &group, double height)
{
    // Height is truncated before binding, and the threads come back in ascending order.
    return {{QStringLiteral("SELECT M0"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Famiglia, Gruppo, Height, M0"),
             QStringLiteral("HAVING (Famiglia=?) AND (Gruppo=?) AND (Height=?)"), QStringLiteral("ORDER BY M0")},
            {family, group, std::trunc(height)}};
}

QString threadText(double m0)
{
    return QStringLiteral("M") + realText(m0);
}

std::optional<double> threadNumber(const QString &entry)
{
    // The first character is skipped without being checked, so both "M8" and "X8" give 8. "M"
    // alone gives nothing.
    if (entry.size() < 2)
        return std::nullopt;
    bool ok = false;
    const double v = entry.mid(1).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool insulatorComplete(bool seriesChosen, bool heightChosen, bool threadChosen)
{
    return seriesChosen && heightChosen && threadChosen;
}

SqlText insulatorSizing(const QString &languageCode, const QString &family, const InsulatorSelection &s)
{
    SqlText sql;
    sql.lines = selectWith(languageCode, {});
    sql.lines << QStringLiteral("WHERE (Prodotti.Famiglia=?)") << QStringLiteral("AND Prodotti.Gruppo=?");
    sql.values << family << s.group;
    if (s.height) {
        sql.lines << QStringLiteral("AND Prodotti.Height=?");
        sql.values << *s.height;
    }
    if (!s.thread.isEmpty()) {
        sql.lines << QStringLiteral("AND Prodotti.M0=?");
        const std::optional<double> m = threadNumber(s.thread);
        // An entry whose number does not parse is bound as the text after its first character.
        sql.values << (m ? QVariant(*m) : QVariant(s.thread.mid(1)));
    }
    return sql;
}

QList<double> insulatorBarsPerPhase(const QString &barGroup)
{
    // Only an exact, case-sensitive "BRF" is limited to one bar.
    if (barGroup == QLatin1String("BRF"))
        return {1};
    return {1, 2, 3};
}

SqlText insulatorBarThicknesses(const QString &barGroup, double insulatorDepth)
{
    // Unlike the width query, no Famiglia condition is applied here. Any group row at least as
    // wide as the truncated depth supplies a thickness.
    return {{QStringLiteral("SELECT DISTINCT Depth"), QStringLiteral("FROM Prodotti"), QStringLiteral("GROUP BY Gruppo, Width, Depth"),
             QStringLiteral("HAVING (Gruppo=?) AND (Width>=?)"), QStringLiteral("ORDER BY Depth")},
            {barGroup, std::trunc(insulatorDepth)}};
}

SqlText insulatorBarWidthRows(const QString &barGroup)
{
    return {{QStringLiteral("SELECT Gruppo, Width, Depth"), QStringLiteral("FROM Prodotti"),
             QStringLiteral("GROUP BY Gruppo, Width, Depth"), QStringLiteral("HAVING Gruppo=?"), QStringLiteral("ORDER BY Width")},
            {barGroup}};
}

bool insulatorWidthFits(double width, double rowThickness, double chosenThickness, double ch, double insulatorDepth)
{
    // With CH 30 and depth 40, a width of 100 fits (100 < 150 and 100 ≥ 40) and 160 does not. The
    // thickness must be equal exactly, as a double.
    return width < 5 * ch && rowThickness == chosenThickness && width >= insulatorDepth;
}

QStringList insulatorFittingBarGroups(TModuloDati &dm, double insulatorDepth)
{
    QStringList groups;
    // Each group runs its own query on qryGenerica1. A result the caller had open there is closed
    // by the first run.
    for (const QString &g : insulatorBarGroups())
        if (!listColumn(dm, insulatorBarTypeWidths(g, insulatorDepth)).isEmpty())
            groups << g;
    return groups;
}

QList<double> insulatorBarWidths(TModuloDati &dm, const QString &barGroup, double ch, double insulatorDepth, double thickness)
{
    const SqlText sql = insulatorBarWidthRows(barGroup);
    // The same SQL is run twice, once per column. A depth missing at index i reads as an invalid
    // variant, so that row is skipped.
    const QVariantList widths = listColumn(dm, sql, QStringLiteral("Width"));
    const QVariantList depths = listColumn(dm, sql, QStringLiteral("Depth"));
    QList<double> fit;
    for (int i = 0; i < widths.size(); ++i) {
        const std::optional<double> w = numberOf(widths[i]), d = numberOf(depths.value(i));
        if (w && d && insulatorWidthFits(*w, *d, thickness, ch, insulatorDepth))
            fit << *w;
    }
    return fit;
}

double insulatorBarSigma(const QString &barGroup)
{
    static const QStringList copper = {QStringLiteral("BRF"), QStringLiteral("BRP"), QStringLiteral("PR1"), QStringLiteral("PRP")};
    static const QStringList aluminium = {QStringLiteral("BA2"), QStringLiteral("BAP")};
    // Group names must match exactly. Any other group gives 0, and a sigma of 0 makes the
    // insulator check's bar limit 0.
    if (copper.contains(barGroup))
        return 2050;
    if (aluminium.contains(barGroup))
        return 600;
    return 0;
}

const QList<ArrangementOption> &arrangementOptions()
{
    static const QList<ArrangementOption> options{{Arrangement::Transverse, QStringLiteral("T"), "Trasversale"},
                                                  {Arrangement::Flat, QStringLiteral("F"), "Piatto"}};
    return options;
}

QStringList arrangementCodes()
{
    QStringList codes;
    for (const ArrangementOption &o : arrangementOptions())
        codes << o.code;
    return codes;
}

std::optional<Arrangement> arrangementFromCode(const QString &code)
{
    // Codes are trimmed and compared ignoring case, so " t" gives Transverse. supportComplete, by
    // contrast, needs the exact "T" or "F".
    for (const ArrangementOption &o : arrangementOptions())
        if (o.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return o.value;
    return std::nullopt;
}

const QList<PhaseOption> &insulatorPhaseOptions()
{
    static const QList<PhaseOption> options{{QStringLiteral("2P"), 2}, {QStringLiteral("3P"), 3}, {QStringLiteral("3P+N"), 4}};
    return options;
}

QStringList insulatorPhaseCodes()
{
    QStringList codes;
    for (const PhaseOption &o : insulatorPhaseOptions())
        codes << o.code;
    return codes;
}

int insulatorPhasesFromCode(const QString &code)
{
    for (const PhaseOption &o : insulatorPhaseOptions())
        if (o.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return o.phases;
    return 0;
}

PhaseDistance UpdateInsulatorPhaseDistance(std::optional<Arrangement> arrangement, int height, int bars, int width, int thickness,
                                           double ch)
{
    PhaseDistance p;
    // The guard returns value 0 and no minimum. With no arrangement after the guard, the result is
    // also value 0 and no minimum.
    if (bars == 0 || width == 0 || thickness == 0)
        return p;
    if (arrangement == Arrangement::Transverse) {
        // For example, 2 bars of thickness 10 on a height of 60 give 80. The minimum is set to 0
        // and so still counts as set.
        p.value = bars * thickness + height;
        p.minimum = 0;
    } else if (arrangement == Arrangement::Flat) {
        // Width 100 with CH 120 gives 120, since 114 is smaller. Width 120 gives 134, which
        // becomes the minimum too.
        p.value = width + 14 > ch ? width + 14 : ch;
        p.minimum = p.value;
    }
    return p;
}

int PhaseDistance::fieldValue() const
{
    // This tests whether a minimum is present, not its size, so the transverse minimum of 0 still
    // shows ceil(value): 80.2 shows 81.
    return minimum ? int(std::ceil(value)) : 0;
}

int PhaseDistance::fieldMinimum() const
{
    return minimum ? int(std::ceil(*minimum)) : 0;
}

SpanResult CheckInsulatorSpan(const InsulatorSpanInputs &in)
{
    // Any missing input returns only a working message. The error stays empty, so ok() is true
    // with a span of 0.
    if (in.bars == 0 || in.width == 0 || in.thickness == 0 || in.icc <= 0 || in.phases == 0) {
        SpanResult r;
        r.working = {Texts::InsulatorIncomplete, {}};
        return r;
    }
    const double nb = in.bars, s = in.thickness, w = in.width, h = in.height;
    double f = 0, z = 0;
    if (in.arrangement == Arrangement::Transverse) {
        f = 10 * in.rt;
        z = s * s * w / 6;
    } else if (in.arrangement == Arrangement::Flat) {
        // The insulator force is spread over the bar stack. With nb 2, s 10, h 60 and RF 5, the
        // divisor is 10 + 60 + 5 = 75 and f = 10·5·60/75 = 40.
        f = 10 * in.rf * h / ((nb - 1) * s + h + s / 2);
        z = w * w * s / 6;
    }
    const double ip = Calculators::CalcIcc3p(in.icc);
    const double d = in.distance;
    // The bar limit follows the same form as the support check, with the group's sigma in place of
    // Barra_K.
    const double lb = 1000 * std::sqrt(nb * in.sigma * z * d / (87000 * ip * ip));
    // Two phases use 0.2 and three or four use 0.174. With no arrangement, f and z are 0, so both
    // limits are 0 and the insulator governs.
    const double li = f * d / ((in.phases == 2 ? 0.2 : 0.174) * ip * ip);
    return governed(ip, li, lb, Texts::InsulatorGoverns, Texts::InsulatorBarsGovern, Texts::InsulatorCapped);
}

// ---- Distribution blocks ----

QStringList distributionBlockGroups()
{
    return {QStringLiteral("PSK"), QStringLiteral("RPB"), QStringLiteral("RPQ"),
            QStringLiteral("RPU"), QStringLiteral("RPT"), QStringLiteral("IT1")};
}

namespace {
// The six placeholders take distributionBlockGroups in its order. Callers bind them right after
// the family.
const QString blockGroupsCondition = QStringLiteral("((Gruppo=?) OR (Gruppo=?) OR (Gruppo=?) OR (Gruppo=?) OR (Gruppo=?) OR (Gruppo=?))");
}

SqlText distributionBlockCurrents(const QString &family, const QString &poles)
{
    // Values are bound as family, the six groups, then the poles, matching the ? marks from left
    // to right.
    SqlText sql{{QStringLiteral("SELECT DISTINCT Inom"), QStringLiteral("FROM Prodotti"),
                 QStringLiteral("GROUP BY Famiglia, Gruppo, NumPoli, Inom"),
                 QStringLiteral("HAVING (Famiglia=?) AND ") + blockGroupsCondition + QStringLiteral(" AND (NumPoli=?)"),
                 QStringLiteral("ORDER BY Inom")},
                {family}};
    for (const QString &g : distributionBlockGroups())
        sql.values << g;
    sql.values << poles;
    return sql;
}

SqlText distributionBlockOutlets(const QString &family, const QString &poles, double current)
{
    // The order is the same as for currents, with the chosen current bound last for Inom.
    SqlText sql{{QStringLiteral("SELECT NumUsciteFase"), QStringLiteral("FROM Prodotti"),
                 QStringLiteral("GROUP BY Famiglia, Gruppo, NumPoli, Inom, NumUsciteFase"),
                 QStringLiteral("HAVING (Famiglia=?) AND ") + blockGroupsCondition + QStringLiteral(" AND (NumPoli=?) AND (Inom=?)"),
                 QStringLiteral("ORDER BY NumUsciteFase")},
                {family}};
    for (const QString &g : distributionBlockGroups())
        sql.values << g;
    sql.values << poles << current;
    return sql;
}

bool distributionComplete(const DistributionSelection &s)
{
    return !s.poles.isEmpty() && s.current && s.outlets;
}

SqlText distributionBlockSizing(const QString &languageCode, const QString &family, const DistributionSelection &s)
{
    SqlText sql;
    // No extra columns and no join, so the product columns are used as they are.
    sql.lines = selectWith(languageCode, {});
    sql.lines << QStringLiteral("WHERE (Prodotti.Famiglia=?)");
    sql.values << family;
    if (!s.poles.isEmpty()) {
        sql.lines << QStringLiteral("AND (Prodotti.NumPoli=?)");
        sql.values << s.poles;
    }
    // Current and outlets filter only once chosen, so with only poles set, every current of those
    // poles is listed.
    if (s.current) {
        sql.lines << QStringLiteral("AND (Prodotti.Inom=?)");
        sql.values << *s.current;
    }
    if (s.outlets) {
        sql.lines << QStringLiteral("AND (Prodotti.NumUsciteFase=?)");
        sql.values << *s.outlets;
    }
    return sql;
}

QVariantList listColumn(TModuloDati &dm, const SqlText &sql, const QString &column)
{
    // qryGenerica1 is shared, so it is closed and reloaded on every call. The values are copied
    // out so the next caller can reuse it.
    Query &q = *dm.qryGenerica1;
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
    QVariantList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << (column.isEmpty() ? q.value(r, 0) : q.value(r, column));
    return out;
}

} // namespace Sizing
