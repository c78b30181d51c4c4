// The commands of the command line and their options. Each calls the core functions the
// matching window calls; the checks mirror what the window's lists and fields offer.
#include "cli/cli.h"

#include "basket/basketcolumns.h"
#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "basket/environment.h"
#include "basket/estimatefile.h"
#include "calc/calculators.h"
#include "calc/numberinput.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "i18n/messages.h"
#include "sizing/rules.h"
#include "sizing/sizingsql.h"
#include "sizing/spans.h"

#include <QFileInfo>
#include <QJsonValue>

#include <climits>
#include <cmath>

namespace Cli {

namespace {

using namespace Sizing;

QJsonValue number(std::optional<double> v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// ---- Catalog ----

void families(Context &c)
{
    // The catalog is checked before the shared query is touched, so a missing catalog fails before
    // any query runs.
    c.requireCatalog();
    // qryGenerica1 is a query shared through the data module; this command borrows it only for the
    // family list.
    Query &q = *c.dm.qryGenerica1;
    const SqlText sql = ProductList::familyList(c.language);
    // The query is closed first so the new text and bound values replace whatever it held, and
    // only then is it opened again.
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
    // Only the code and description columns are printed, under the key "rows"; the empty arguments
    // leave the rest of printDataSet's choices unset.
    c.printDataSet(q, QStringLiteral("rows"), {QStringLiteral("Famiglia"), QStringLiteral("DesFamiglia")}, {}, QString(), {}, {});
}

// Collects the codes of the core's family list; the leading :: on families() picks the global
// function rather than the families command above, which would otherwise hide it.
QStringList familyCodes()
{
    QStringList codes;
    for (const FamilyInfo &f : ::families())
        codes << f.code;
    return codes;
}

// Lists one family's products, the same list the family button opens.
void products(Context &c)
{
    c.requireCatalog();
    // --family is optional to the parser but required here: needs reports the command name and the
    // missing option when it is absent.
    const std::optional<QString> family = c.option(QStringLiteral("family"));
    c.needs(c.commandName(), family.has_value(), QStringLiteral("--family"));
    // The code that choice returns, not the raw text, is passed on, and it must be one of
    // familyCodes().
    const QString code = c.choice(QStringLiteral("--family"), *family, familyCodes());
    c.printProducts(ProductList::forFamily(c.language, code), {}, {});
}

void search(Context &c)
{
    // The length is checked before the catalog, so over-long text is refused as bad usage even
    // when no catalog is present. arguments.first() is safe because the search command takes
    // exactly one argument.
    if (c.arguments.first().size() > ProductList::MaxSearchLength)
        throw Failure{BadUsage, c.own(Texts::SearchTooLong).arg(ProductList::MaxSearchLength)};
    c.requireCatalog();
    // Finding nothing is only a warning: the empty list is still printed and the command does not
    // fail.
    if (c.printProducts(ProductList::byCode(c.language, c.arguments.first()), {}, {}) == 0)
        c.warn(MessageKeys::RicercaCodice);
}

// ---- Thermal sizing ----

// Ta, Te and the rated current as the page's fields take them; --ip sets Ta as the page does.
TemperatureInputs temperatures(Context &c, Page page)
{
    // The allowed ranges depend on the page, so the same option can take different bounds under
    // busbars, flexible bars and joints.
    const ThermalRanges ranges = thermalRanges(page);
    TemperatureInputs t;
    // --ip is read before --ta, so when both are given --ta wins: "--ip X --ta 40" ends with Ta =
    // 40 whatever X would set.
    if (const auto ip = c.option(QStringLiteral("ip"))) {
        t.ta = ambientFor(protectionFromCode(c.choice(QStringLiteral("--ip"), *ip, protectionCodes())));
    }
    if (const auto ta = c.option(QStringLiteral("ta")))
        t.ta = c.wholeNumber(QStringLiteral("--ta"), *ta, ranges.ta.minimum, ranges.ta.maximum);
    if (const auto te = c.option(QStringLiteral("te")))
        t.te = c.wholeNumber(QStringLiteral("--te"), *te, ranges.te.minimum, ranges.te.maximum);
    if (const auto in = c.option(QStringLiteral("in")))
        t.ratedCurrent = c.wholeNumber(QStringLiteral("--in"), *in, ranges.ratedCurrent.minimum, ranges.ratedCurrent.maximum);
    // ΔT is worked out only after every option is read, so it always matches the final Ta and Te.
    t.deltaT = CalcDeltaT(t.te, t.ta);
    // Thermal conditions the page would flag are reported as warnings; they never stop the
    // command.
    for (const QString &key : thermalWarnings(page, t.ta, t.te, t.deltaT))
        c.warn(key);
    return t;
}

// Makes the list 1, 2, …, n as doubles, for options whose choices are simple counts; counts(3)
// gives {1, 2, 3}, and n of 0 or less gives an empty list.
QList<double> counts(int n)
{
    QList<double> v;
    for (int i = 1; i <= n; ++i)
        v << i;
    return v;
}

// A sizing the inputs reach but the catalog rates nothing for is a value outside the page's range.
void requireRule(Context &c, const SizingQuery &q)
{
    // The missing-rule message comes from the sizing query itself and is turned into text in the
    // user's language.
    if (!q.ok())
        throw Failure{BadUsage, ownMessageText(c.lookup, q.missing, c.language)};
}

QString workingText(Context &c, const SizingQuery &q)
{
    // The working text explains how the sizing reached its figures; it is printed alongside the
    // product list.
    return ownMessageText(c.lookup, q.working, c.language);
}

// Sizes rigid busbars. The options form a chain: --thickness needs --type, and --width and --bars
// need --thickness, because each list of allowed values is read from the catalog for the choices
// before it.
void sizeBusbars(Context &c)
{
    c.requireCatalog();
    BusbarInputs in;
    in.family = QStringLiteral("BARRE");
    in.temperatures = temperatures(c, BusbarPage);
    // These flags record options that were given, since the group and bar count have no empty
    // state to test later.
    bool typeSelected = false, barsSelected = false;
    if (const auto type = c.option(QStringLiteral("type"))) {
        in.group = c.choice(QStringLiteral("--type"), *type, busbarTypeGroups());
        typeSelected = true;
    }
    if (const auto v = c.option(QStringLiteral("thickness"))) {
        c.needs(QStringLiteral("--thickness"), typeSelected, QStringLiteral("--type"));
        // The allowed thicknesses are the catalog's values for the family and the chosen type
        // group.
        in.thickness = c.listNumber(QStringLiteral("--thickness"), *v, listValues(c.dm, busbarThicknesses(in.family, in.group)));
    }
    if (const auto v = c.option(QStringLiteral("width"))) {
        c.needs(QStringLiteral("--width"), in.thickness.has_value(), QStringLiteral("--thickness"));
        in.width = c.listNumber(QStringLiteral("--width"), *v, listValues(c.dm, busbarWidths(in.family, in.group, *in.thickness)));
    }
    if (const auto v = c.option(QStringLiteral("bars"))) {
        c.needs(QStringLiteral("--bars"), in.thickness.has_value(), QStringLiteral("--thickness"));
        // The catalog gives the largest bar count for the group and thickness; counts() turns it
        // into the choices, so a stored 3 allows --bars 1, 2 or 3.
        in.barsPerPhase = int(c.listNumber(QStringLiteral("--bars"), *v, counts(readBarsPerPhase(c.dm, in.group, *in.thickness))));
        barsSelected = true;
    }
    // Until the type, a usable ΔT and the bar count are all set, the command falls back to the
    // whole family's list, as the page does before its inputs are complete.
    if (!busbarComplete(typeSelected, in.temperatures.deltaT, barsSelected)) {
        c.printProducts(ProductList::forFamily(c.language, in.family), {}, {});
        return;
    }
    const SizingQuery q = busbarSizing(c.language, in);
    requireRule(c, q);
    const TemperatureInputs &t = in.temperatures;
    // The extra values k, reference and f go out with the rows, so the figures the rating used are
    // shown next to the products.
    c.printProducts(q.sql,
                    {{QStringLiteral("k"), busbarK(t.ta, t.deltaT)},
                     {QStringLiteral("reference"), busbarReference(t.deltaT)},
                     {QStringLiteral("f"), q.factor}},
                    workingText(c, q));
}

// Sizes flexible busbars. --height needs --width because the height list depends on the width
// chosen.
void sizeFlexible(Context &c)
{
    c.requireCatalog();
    FlexibleInputs in;
    in.family = QStringLiteral("BARREFLEX");
    in.temperatures = temperatures(c, FlexiblePage);
    if (const auto v = c.option(QStringLiteral("width")))
        in.width = c.listNumber(QStringLiteral("--width"), *v, listValues(c.dm, flexibleWidths(in.family)));
    if (const auto v = c.option(QStringLiteral("height"))) {
        c.needs(QStringLiteral("--height"), in.width.has_value(), QStringLiteral("--width"));
        in.height = c.listNumber(QStringLiteral("--height"), *v, listValues(c.dm, flexibleHeights(in.family, in.width)));
    }
    // The bar count is fixed at 1 to 4 rather than read from the catalog.
    if (const auto v = c.option(QStringLiteral("bars")))
        in.barsPerPhase = int(c.listNumber(QStringLiteral("--bars"), *v, counts(4)));
    // The full family list is printed until ΔT and a width are known.
    if (!flexibleComplete(in.temperatures.deltaT, in.width.has_value())) {
        c.printProducts(ProductList::forFamily(c.language, in.family), {}, {});
        return;
    }
    const SizingQuery q = flexibleSizing(c.language, in);
    requireRule(c, q);
    // m is the multiplier for the chosen number of bars per phase; f is the sizing query's own
    // factor.
    c.printProducts(q.sql, {{QStringLiteral("f"), q.factor}, {QStringLiteral("m"), flexibleMultiplier(in.barsPerPhase)}},
                    workingText(c, q));
}

// Sizes flexible connectors. The chain is --length, then --width, then --section, each list
// depending on the earlier values.
void sizeJoints(Context &c)
{
    c.requireCatalog();
    JointInputs in;
    in.family = QStringLiteral("GIUNTI");
    // The first two entries of jointListGroups() fill both groups, so that list must hold at least
    // two codes.
    const QStringList groups = jointListGroups();
    in.group1 = groups[0];
    in.group2 = groups[1];
    in.temperatures = temperatures(c, JointPage);
    if (const auto v = c.option(QStringLiteral("length"))) {
        QList<double> lengths;
        // The lengths are kept as text in the core and converted to numbers here so listNumber can
        // compare them; text that is not numeric becomes 0.
        for (const QString &l : jointLengths())
            lengths << l.toDouble();
        in.length = c.listNumber(QStringLiteral("--length"), *v, lengths);
    }
    if (const auto v = c.option(QStringLiteral("width"))) {
        c.needs(QStringLiteral("--width"), in.length.has_value(), QStringLiteral("--length"));
        in.width = c.listNumber(QStringLiteral("--width"), *v, listValues(c.dm, jointHeights(in.family, in.group1, in.group2, in.length)));
    }
    if (const auto v = c.option(QStringLiteral("section"))) {
        c.needs(QStringLiteral("--section"), in.width.has_value(), QStringLiteral("--width"));
        in.section = c.listNumber(QStringLiteral("--section"), *v,
                                  listValues(c.dm, jointSections(in.family, in.group1, in.group2, in.length, in.width)));
    }
    if (const auto v = c.option(QStringLiteral("joints")))
        in.jointsPerPhase = int(c.listNumber(QStringLiteral("--joints"), *v, counts(3)));
    const int deltaT = in.temperatures.deltaT;
    // The third completeness flag is passed as true because this command has no input for it. The
    // section is checked last, so *in.section below is only reached when it is set.
    if (!jointComplete(deltaT, in.length.has_value(), true, in.width.has_value(), in.section.has_value())) {
        c.printProducts(ProductList::forFamily(c.language, in.family), {}, {});
        return;
    }
    // Kappa is read for the chosen section and ΔT; with no stored value the sizing cannot go on.
    const std::optional<double> kappa = readJointKappa(c.dm, *in.section, deltaT);
    if (!kappa)
        throw Failure{DataFailure, ownMessageText(c.lookup, jointSizing(c.language, in, kappa).missing, c.language)};
    const SizingQuery q = jointSizing(c.language, in, kappa);
    requireRule(c, q);
    c.printProducts(q.sql,
                    {{QStringLiteral("kappa"), *kappa}, {QStringLiteral("m"), jointFactorText(in.jointsPerPhase, *in.section).toDouble()}},
                    workingText(c, q));
}

// ---- Supports, insulators and distribution blocks ----

const QString SupportFamily = QStringLiteral("PORTABARRE");
// The catalog family codes that the supports, insulators and distribution block commands size
// within.
const QString InsulatorFamily = QStringLiteral("ISOLATORI");
const QString DistributionFamily = QStringLiteral("RIPARTITORI");

// The support page's inputs, each checked against the list the inputs before it give.
SupportSelection supportInputs(Context &c)
{
    // Every field starts empty, and the sizing code decides from these empty values whether the
    // selection is complete.
    SupportSelection s;
    if (const auto v = c.option(QStringLiteral("arrangement")))
        s.arrangement = c.choice(QStringLiteral("--arrangement"), *v, arrangementCodes());
    if (const auto v = c.option(QStringLiteral("phases"))) {
        c.needs(QStringLiteral("--phases"), !s.arrangement.isEmpty(), QStringLiteral("--arrangement"));
        s.phases = c.choice(QStringLiteral("--phases"), *v, supportPhaseCodes());
    }
    if (const auto v = c.option(QStringLiteral("blocks"))) {
        c.needs(QStringLiteral("--blocks"), !s.phases.isEmpty(), QStringLiteral("--phases"));
        const BlockOptions o = supportBlockOptions(s.arrangement, s.phases);
        // When the arrangement and phases allow no block choice, the list offered is empty, so no
        // value of --blocks can match it.
        s.blocks = c.choice(QStringLiteral("--blocks"), *v, o.enabled ? o.entries : QStringList());
    }
    if (const auto v = c.option(QStringLiteral("bars"))) {
        c.needs(QStringLiteral("--bars"), !s.phases.isEmpty(), QStringLiteral("--phases"));
        s.barsPerPhase = c.listNumber(QStringLiteral("--bars"), *v, listValues(c.dm, supportBarsPerPhase(s.arrangement, s.phases)));
    }
    // The material starts as the first code of the list, which is the default the help text names,
    // and --material only replaces it.
    s.material = barMaterialCodes().constFirst();
    if (const auto v = c.option(QStringLiteral("material")))
        s.material = c.choice(QStringLiteral("--material"), *v, barMaterialCodes());
    // The material is settled before the thickness because the thickness list depends on the
    // arrangement, phases, bar count and material.
    if (const auto v = c.option(QStringLiteral("thickness"))) {
        c.needs(QStringLiteral("--thickness"), s.barsPerPhase.has_value(), QStringLiteral("--bars"));
        s.thickness = c.listNumber(QStringLiteral("--thickness"), *v,
                                   listValues(c.dm, supportBarThicknesses(s.arrangement, s.phases, *s.barsPerPhase, s.material)));
    }
    return s;
}

void sizeSupports(Context &c)
{
    c.requireCatalog();
    const SupportSelection s = supportInputs(c);
    // A complete selection prints the sized supports; otherwise the whole support family is
    // listed.
    c.printProducts(supportComplete(s) ? supportSizing(c.language, SupportFamily, s) : ProductList::forFamily(c.language, SupportFamily),
                    {}, {});
}

// Opens the sized list and finds the row of --code in it; a code the list does not hold is refused.
int sizedRow(Context &c, const SqlText &sizing)
{
    // --code is required here even though the option table lists it like the others.
    const auto code = c.option(QStringLiteral("code"));
    c.needs(c.commandName(), code.has_value(), QStringLiteral("--code"));
    // The list is opened into qryProdotti; callers then read that same data set at the returned
    // row index.
    ProductList::open(c.dm, sizing);
    const DataSet &rows = *c.dm.qryProdotti;
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString rowCode = rows.value(r, QStringLiteral("Codice")).toString();
        // Codes are compared case-insensitively after trimming the option, so " abc12 " finds a
        // row coded "ABC12". The first matching row wins.
        if (rowCode.compare(code->trimmed(), Qt::CaseInsensitive) == 0)
            return r;
        codes << rowCode;
    }
    // This line is reached only when no row matched, and the refusal lists every code the sized
    // list holds.
    c.refuse(QStringLiteral("--code"), *code, codes.join(QStringLiteral(", ")));
}

int iccOption(Context &c)
{
    const auto v = c.option(QStringLiteral("icc"));
    // --icc is a whole number from 0 to 9999; without it the current is 0.
    return v ? c.wholeNumber(QStringLiteral("--icc"), *v, 0, 9999) : 0; // left empty, the field counts as 0
}

void spanSupport(Context &c)
{
    // Works out the support spacing and end distance for one support of the sized list, chosen
    // with --code.
    c.requireCatalog();
    const SupportSelection s = supportInputs(c);
    // The spacing needs a full selection, so this check comes before the list is opened.
    c.needs(c.commandName(), supportComplete(s), QStringLiteral("--arrangement, --phases, --bars, --thickness"));
    const int row = sizedRow(c, supportSizing(c.language, SupportFamily, s));
    const DataSet &rows = *c.dm.qryProdotti;
    // The lambda reads columns of the chosen support's row, as the limits below need.
    const auto field = [&](const char *name) { return rows.value(row, QString::fromLatin1(name)); };

    // The row and the selection fill the defaults; the options below only replace the fields they
    // name.
    SupportSpanInputs in = supportSpanInputs(rows, row, s);
    if (const auto v = c.option(QStringLiteral("width")))
        in.width = c.listNumber(
            QStringLiteral("--width"), *v,
            widthsWithin(listValues(c.dm, supportWidths(*s.thickness)), field("Barra_Larghezza_min"), field("Barra_Larghezza_Max")));
    const auto distance = c.option(QStringLiteral("distance"));
    // Transverse bars take a phase distance from a list built from the support's group and its
    // range. Without --distance the value from supportSpanInputs stays.
    if (in.transverse) {
        if (distance)
            in.distance =
                c.listNumber(QStringLiteral("--distance"), *distance,
                             transverseDistances(field("Gruppo").toString(), field("Fasi_Distanza_min"), field("Fasi_Distanza_Max")));
    } else {
        // The width sets the range; before one is chosen the field is empty and takes any value.
        FlatDistanceRange range;
        // The range is computed only for a positive width. Its starting minimum and maximum go in
        // as the values to adjust.
        if (in.width > 0)
            range = ApplyFlatPhaseDistanceLimits(in.width, field("Fasi_Distanza_min").toString(), field("Fasi_Distanza_Max").toString(),
                                                 range.minimum, range.maximum);
        // Without --distance the field's own value from the range is used.
        in.distance = distance ? c.wholeNumber(QStringLiteral("--distance"), *distance, range.minimum, range.maximum) : range.value;
    }
    in.icc = iccOption(c);
    const SpanResult r = CheckSupportSpan(in);
    // A span check that fails is reported as a data failure in the user's language.
    if (!r.ok())
        throw Failure{DataFailure, ownMessageText(c.lookup, r.error, c.language)};
    // The end distance is the first figure the drawing shows.
    const QJsonObject working{{QStringLiteral("Ip"), r.peak},
                              {QStringLiteral("L1"), r.supportLimit},
                              {QStringLiteral("L2"), r.barLimit},
                              {QStringLiteral("capped"), r.capped}};
    // JSON output also carries the working figures. Text output prints only the two distances,
    // then a blank line and the working text.
    if (c.json) {
        c.printObject({{QStringLiteral("Quota1"), r.end}, {QStringLiteral("Quota2"), r.spacing}, {QStringLiteral("working"), working}}, {});
        return;
    }
    c.printObject({{QStringLiteral("Quota1"), r.end}, {QStringLiteral("Quota2"), r.spacing}},
                  {QStringLiteral("Quota1"), QStringLiteral("Quota2")});
    c.printLine(QString());
    c.printLine(ownMessageText(c.lookup, r.working, c.language));
}

InsulatorSelection insulatorInputs(Context &c, bool &complete)
{
    InsulatorSelection s;
    if (const auto v = c.option(QStringLiteral("series")))
        s.group = c.choice(QStringLiteral("--series"), *v, insulatorSeries());
    if (const auto v = c.option(QStringLiteral("height"))) {
        c.needs(QStringLiteral("--height"), !s.group.isEmpty(), QStringLiteral("--series"));
        // The height lists come from the catalog for the insulator family and the chosen series.
        s.height = c.listNumber(QStringLiteral("--height"), *v, listValues(c.dm, insulatorHeights(InsulatorFamily, s.group)));
    }
    if (const auto v = c.option(QStringLiteral("thread"))) {
        c.needs(QStringLiteral("--thread"), s.height.has_value(), QStringLiteral("--height"));
        QStringList threads;
        // The height is truncated to an integer for the thread query. Each numeric thread is
        // turned into its display text so that --thread is matched as text.
        for (const double m : listValues(c.dm, insulatorThreads(InsulatorFamily, s.group, int(*s.height))))
            threads << threadText(m);
        s.thread = c.choice(QStringLiteral("--thread"), *v, threads);
    }
    complete = insulatorComplete(!s.group.isEmpty(), s.height.has_value(), !s.thread.isEmpty());
    return s;
}

void sizeInsulators(Context &c)
{
    c.requireCatalog();
    bool complete = false;
    const InsulatorSelection s = insulatorInputs(c, complete);
    // A complete selection prints the sized insulators; otherwise the whole insulator family is
    // listed.
    c.printProducts(complete ? insulatorSizing(c.language, InsulatorFamily, s) : ProductList::forFamily(c.language, InsulatorFamily), {},
                    {});
}

void spanInsulator(Context &c)
{
    c.requireCatalog();
    bool complete = false;
    const InsulatorSelection s = insulatorInputs(c, complete);
    c.needs(c.commandName(), complete, QStringLiteral("--series, --height, --thread"));
    const int row = sizedRow(c, insulatorSizing(c.language, InsulatorFamily, s));
    const DataSet &rows = *c.dm.qryProdotti;
    // The insulator's depth and CH decide which bar groups fit it and which widths are offered
    // below.
    const double depth = rowNumber(rows, row, QStringLiteral("Depth")), ch = rowNumber(rows, row, QStringLiteral("CH"));

    InsulatorSpanInputs in = insulatorSpanInputs(rows, row);
    in.icc = iccOption(c);
    // Without these options the arrangement and phases keep the values insulatorSpanInputs gave
    // them.
    if (const auto v = c.option(QStringLiteral("arrangement")))
        in.arrangement = arrangementFromCode(c.choice(QStringLiteral("--arrangement"), *v, arrangementCodes()));
    if (const auto v = c.option(QStringLiteral("phases")))
        in.phases = insulatorPhasesFromCode(c.choice(QStringLiteral("--phases"), *v, insulatorPhaseCodes()));
    QString group;
    if (const auto v = c.option(QStringLiteral("bar-type"))) {
        // The bar groups offered are those that fit the insulator's depth. Choosing one sets sigma
        // and, by default, the first bar count offered for that group.
        group = c.choice(QStringLiteral("--bar-type"), *v, insulatorFittingBarGroups(c.dm, depth));
        in.sigma = insulatorBarSigma(group);
        // value(0) gives 0 when the group offers no count.
        in.bars = int(insulatorBarsPerPhase(group).value(0)); // the list starts on its first entry
    }
    if (const auto v = c.option(QStringLiteral("bars"))) {
        c.needs(QStringLiteral("--bars"), !group.isEmpty(), QStringLiteral("--bar-type"));
        // --bars replaces that default bar count, and only with a count the same group offers.
        in.bars = int(c.listNumber(QStringLiteral("--bars"), *v, insulatorBarsPerPhase(group)));
    }
    if (const auto v = c.option(QStringLiteral("thickness"))) {
        c.needs(QStringLiteral("--thickness"), !group.isEmpty(), QStringLiteral("--bar-type"));
        in.thickness = int(c.listNumber(QStringLiteral("--thickness"), *v, listValues(c.dm, insulatorBarThicknesses(group, depth))));
    }
    if (const auto v = c.option(QStringLiteral("width"))) {
        // A thickness of 0 means none was chosen, so a width needs a thickness first.
        c.needs(QStringLiteral("--width"), in.thickness != 0, QStringLiteral("--thickness"));
        in.width = int(c.listNumber(QStringLiteral("--width"), *v, insulatorBarWidths(c.dm, group, ch, depth, in.thickness)));
    }
    // The phase distance follows the bars; with flat bars it may be raised, never below its minimum.
    const PhaseDistance p = UpdateInsulatorPhaseDistance(in.arrangement, in.height, in.bars, in.width, in.thickness, ch);
    // The computed value is the default. --distance may only replace it as the branch below
    // allows.
    in.distance = p.fieldValue();
    if (const auto v = c.option(QStringLiteral("distance"))) {
        // Flat bars with a minimum accept any whole number from that minimum up. Otherwise the
        // only accepted value is the computed one, or none at all when no minimum exists.
        if (in.arrangement == Arrangement::Flat && p.minimum)
            in.distance = c.wholeNumber(QStringLiteral("--distance"), *v, p.fieldMinimum(), INT_MAX);
        else
            in.distance = c.listNumber(QStringLiteral("--distance"), *v, p.minimum ? QList<double>{in.distance} : QList<double>{});
    }
    // The spacing check runs on the final inputs; its figures are printed below.
    const SpanResult r = CheckInsulatorSpan(in);
    const QJsonObject working{{QStringLiteral("Ip"), r.peak},
                              {QStringLiteral("Lb"), r.barLimit},
                              {QStringLiteral("Li"), r.supportLimit},
                              {QStringLiteral("capped"), r.capped}};
    // As with supports, JSON output also carries the working figures, while text output prints the
    // two values, a blank line and the working text.
    if (c.json) {
        c.printObject({{QStringLiteral("InterasseFasi"), in.distance},
                       {QStringLiteral("InterasseIsolatori"), r.spacing},
                       {QStringLiteral("working"), working}},
                      {});
        return;
    }
    c.printObject({{QStringLiteral("InterasseFasi"), in.distance}, {QStringLiteral("InterasseIsolatori"), r.spacing}},
                  {QStringLiteral("InterasseFasi"), QStringLiteral("InterasseIsolatori")});
    c.printLine(QString());
    c.printLine(ownMessageText(c.lookup, r.working, c.language));
}

void sizeBlocks(Context &c)
{
    // Sizes distribution blocks: --in needs --poles and --outlets needs --in, each list read from
    // the catalog for the earlier choices.
    c.requireCatalog();
    DistributionSelection s;
    if (const auto v = c.option(QStringLiteral("poles")))
        s.poles = c.choice(QStringLiteral("--poles"), *v, distributionPoleCodes());
    if (const auto v = c.option(QStringLiteral("in"))) {
        c.needs(QStringLiteral("--in"), !s.poles.isEmpty(), QStringLiteral("--poles"));
        s.current = c.listNumber(QStringLiteral("--in"), *v, listValues(c.dm, distributionBlockCurrents(DistributionFamily, s.poles)));
    }
    if (const auto v = c.option(QStringLiteral("outlets"))) {
        c.needs(QStringLiteral("--outlets"), s.current.has_value(), QStringLiteral("--in"));
        s.outlets = c.listNumber(QStringLiteral("--outlets"), *v,
                                 listValues(c.dm, distributionBlockOutlets(DistributionFamily, s.poles, *s.current)));
    }
    // A complete selection prints the sized blocks; otherwise the whole distribution family is
    // listed.
    c.printProducts(distributionComplete(s) ? distributionBlockSizing(c.language, DistributionFamily, s)
                                            : ProductList::forFamily(c.language, DistributionFamily),
                    {}, {});
}

// ---- Calculators ----

using namespace Calculators;
using CalcInputRules::Count;
using CalcInputRules::Magnitude;
using CalcInputRules::Reactance;

void calcPeak(Context &c)
{
    // checkedNumber applies the Magnitude rule to --icc. An absent result prints as JSON null
    // through number().
    c.printObject({{QStringLiteral("Icc3p"), number(peakOutput(c.checkedNumber(QStringLiteral("--icc"), Magnitude)))}},
                  {QStringLiteral("Icc3p")});
}

void calcCurrent(Context &c)
{
    // Both inputs are checked with the Magnitude rule before the outputs are worked out.
    const RatedCurrentOutputs o =
        ratedCurrentOutputs(c.checkedNumber(QStringLiteral("--s"), Magnitude), c.checkedNumber(QStringLiteral("--u"), Magnitude));
    c.printObject({{QStringLiteral("In"), number(o.in)}, {QStringLiteral("In3"), number(o.in3)}},
                  {QStringLiteral("In"), QStringLiteral("In3")});
}

void calcTransformer(Context &c)
{
    std::optional<TransformerType> type;
    if (const auto v = c.option(QStringLiteral("type"))) {
        // The index in this list becomes the enum value: "oil" gives TransformerType(0) and
        // "resin" gives TransformerType(1).
        const QStringList types{QStringLiteral("oil"), QStringLiteral("resin")};
        type = TransformerType(types.indexOf(c.choice(QStringLiteral("--type"), *v, types)));
    }
    std::optional<int> row;
    if (const auto v = c.option(QStringLiteral("sn"))) {
        QList<double> powers;
        // The accepted powers are the sn column of the table, in table order.
        for (const TransformerRow &r : TransformerTable)
            powers << r.sn;
        // The chosen power's position in the list is the row passed on, so picking the third power
        // gives row 2.
        row = int(powers.indexOf(c.listNumber(QStringLiteral("--sn"), *v, powers)));
    }
    // The number is checked even when the option is absent; only then does the default of 1 take
    // its place.
    std::optional<double> parallel = c.checkedNumber(QStringLiteral("--parallel"), Count);
    if (!c.option(QStringLiteral("parallel")))
        parallel = 1;
    // type and row may still be empty, and transformerOutputs decides what that gives.
    const TransformerOutputs o = transformerOutputs(type, row, parallel);
    c.printObject(
        {{QStringLiteral("Ucc"), number(o.ucc)}, {QStringLiteral("In3"), number(o.in3)}, {QStringLiteral("Icc3"), number(o.icc3)}},
        {QStringLiteral("Ucc"), QStringLiteral("In3"), QStringLiteral("Icc3")});
}

void calcSection(Context &c)
{
    const SectionOutputs o =
        sectionOutputs(c.checkedNumber(QStringLiteral("--icw"), Magnitude), c.checkedNumber(QStringLiteral("--t"), Magnitude));
    // The flexible and rigid bar sections are printed side by side, and each absent one prints as
    // null.
    c.printObject({{QStringLiteral("SezioneBarraFlessibile"), number(o.flexible)}, {QStringLiteral("SezioneBarra"), number(o.rigid)}},
                  {QStringLiteral("SezioneBarraFlessibile"), QStringLiteral("SezioneBarra")});
}

void calcGenerator(Context &c)
{
    // As with --parallel, a missing --count falls back to 1 after the check.
    std::optional<double> count = c.checkedNumber(QStringLiteral("--count"), Count);
    if (!c.option(QStringLiteral("count")))
        count = 1;
    // The reactance uses its own Reactance rule; the help gives its range as 10 to 20 %.
    const GeneratorOutputs o =
        generatorOutputs(c.checkedNumber(QStringLiteral("--u"), Magnitude), count, c.checkedNumber(QStringLiteral("--s"), Magnitude),
                         c.checkedNumber(QStringLiteral("--x"), Reactance));
    c.printObject({{QStringLiteral("In3"), number(o.in3)}, {QStringLiteral("Icc3"), number(o.icc3)}},
                  {QStringLiteral("In3"), QStringLiteral("Icc3")});
}

// ---- Basket ----

void basketList(Context &c)
{
    // Lists the basket lines as stored; only the estimate is required, not the catalog or a closed
    // window.
    c.requireEstimate();
    c.printDataSet(*c.dm.tblDettaglio, QStringLiteral("lines"),
                   {QStringLiteral("NumeroRiga"), QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Qta"),
                    QStringLiteral("Listino")},
                   {}, QString(), {}, {});
}

void basketWriteChecks(Context &c)
{
    c.requireCatalog();
    c.requireEstimate();
    c.requireWindowClosed();
}

void basketAdd(Context &c)
{
    basketWriteChecks(c);
    // Units default to 1; --qty takes a whole number from 1 to 99999.
    int quantity = 1;
    if (const auto v = c.option(QStringLiteral("qty")))
        quantity = c.wholeNumber(QStringLiteral("--qty"), *v, 1, 99999);
    const QString code = c.arguments.first();
    // addCode returns the new line's number, and 0 when the code matches no product.
    const int line = Basket::addCode(c.dm, c.language, c.variant(), code, quantity);
    if (line == 0)
        throw Failure{BadUsage, c.own(Texts::NoProduct).arg(code)};
    c.printObject({{QStringLiteral("line"), line}}, {QStringLiteral("line")});
}

void basketDelete(Context &c)
{
    basketWriteChecks(c);
    const QString text = c.arguments.first();
    bool ok = false;
    // The line must be an integer. Text such as "abc" sets ok to false, and a negative result from
    // deleteLine is refused the same way.
    const int line = text.toInt(&ok);
    if (!ok || Basket::deleteLine(c.dm, line) < 0)
        throw Failure{BadUsage, c.own(Texts::NoLine).arg(text)};
}

void basketEmpty(Context &c)
{
    basketWriteChecks(c);
    // Empties the basket without asking, after the write checks.
    Basket::empty(c.dm);
}

void basketNew(Context &c)
{
    basketWriteChecks(c);
    // The template named in the message is the file the new estimate is built from. Any result
    // other than Done is a data failure.
    if (Basket::startNew(c.dm, c.folders.estimateTemplateFile(), c.folders.estimateFile()) != Basket::NewEstimate::Done)
        throw Failure{DataFailure, c.own(Basket::NewEstimateFailed).arg(c.folders.estimateTemplateFile())};
    // A new estimate belongs to no file yet, in the window too.
    Estimate::writeRecord(c.folders.settingsFile(), {QString(), Estimate::fingerprint(c.dm)});
}

// The estimate file named on the line, as an absolute path.
QString estimatePath(const Context &c)
{
    // A relative name is resolved against the current working directory.
    return QFileInfo(c.arguments.first()).absoluteFilePath();
}

// Always throws. A failed write reports its error text; every other problem reports the path.
void estimateFailure(const Context &c, Estimate::Problem problem, const QString &path, const QString &error)
{
    const QString text = c.own(Estimate::problemText(problem)).arg(problem == Estimate::Problem::WriteFailed ? error : path);
    throw Failure{DataFailure, text};
}

// The basket is now that estimate's: a window started later shows its name.
void recordEstimate(Context &c, const QString &path)
{
    // The record links the path to the basket's fingerprint, and the path is also added to the
    // recent files.
    const QString settings = c.folders.settingsFile();
    Estimate::writeRecord(settings, {path, Estimate::fingerprint(c.dm)});
    Estimate::rememberRecent(settings, path);
}

void basketSave(Context &c)
{
    c.requireEstimate();
    c.requireWindowClosed();
    const QString path = estimatePath(c);
    QString error;
    const Estimate::Problem p = Estimate::save(c.dm, path, &error);
    // estimateFailure throws, so the record below is written only after a successful save.
    if (p != Estimate::Problem::None)
        estimateFailure(c, p, path, error);
    recordEstimate(c, path);
    c.printObject({{QStringLiteral("file"), path}, {QStringLiteral("lines"), Basket::lineCount(c.dm)}},
                  {QStringLiteral("file"), QStringLiteral("lines")});
}

void basketOpen(Context &c)
{
    c.requireEstimate();
    c.requireWindowClosed();
    const QString path = estimatePath(c);
    QString error;
    const Estimate::Problem p = Estimate::open(c.dm, path, c.folders.estimateFile(), &error);
    // As in basketSave, the record is only written once the file has opened without a problem.
    if (p != Estimate::Problem::None)
        estimateFailure(c, p, path, error);
    recordEstimate(c, path);
    c.printObject({{QStringLiteral("file"), path}, {QStringLiteral("lines"), Basket::lineCount(c.dm)}},
                  {QStringLiteral("file"), QStringLiteral("lines")});
}

void basketDetails(Context &c)
{
    c.requireEstimate();
    Estimate::Details d = Estimate::readDetails(c.dm);
    bool changed = false;
    // Each text option given replaces its field, trimmed, and marks the details as changed; an
    // empty value clears the field.
    const auto text = [&](const char *name, QString &field) {
        if (const auto v = c.option(QString::fromLatin1(name))) {
            field = v->trimmed();
            changed = true;
        }
    };
    text("customer", d.customer);
    text("project", d.project);
    text("reference", d.reference);
    text("notes", d.notes);
    if (const auto v = c.option(QStringLiteral("date"))) {
        // An empty --date clears the date: the invalid QDate is stored and printed as empty text.
        // Any other text must be an ISO date.
        const QDate date = QDate::fromString(v->trimmed(), Qt::ISODate);
        if (!v->trimmed().isEmpty() && !date.isValid())
            c.refuse(QStringLiteral("--date"), *v, QStringLiteral("YYYY-MM-DD"));
        d.date = date;
        changed = true;
    }
    if (const auto v = c.option(QStringLiteral("validity"))) {
        // 0 stands for validity not stated, and 3650 days is the largest value accepted.
        d.validityDays = c.wholeNumber(QStringLiteral("--validity"), *v, 0, 3650);
        changed = true;
    }
    // Only a change needs the window closed, so reading the details works while it is open.
    if (changed) {
        c.requireWindowClosed();
        Estimate::writeDetails(c.dm, d);
        // The reference is also remembered in the settings file.
        Estimate::rememberReference(c.folders.settingsFile(), d.reference);
    }
    c.printObject({{QStringLiteral("customer"), d.customer},
                   {QStringLiteral("project"), d.project},
                   {QStringLiteral("reference"), d.reference},
                   {QStringLiteral("date"), d.date.isValid() ? d.date.toString(Qt::ISODate) : QString()},
                   {QStringLiteral("validity"), d.validityDays},
                   {QStringLiteral("notes"), d.notes}},
                  {QStringLiteral("customer"), QStringLiteral("project"), QStringLiteral("reference"), QStringLiteral("date"),
                   QStringLiteral("validity"), QStringLiteral("notes")});
}

void variant(Context &c)
{
    c.requireCatalog();
    if (c.arguments.isEmpty()) {
        c.printObject({{QStringLiteral("variant"), c.storedVariant()}}, {QStringLiteral("variant")});
        return;
    }
    const QString code = c.choice(QStringLiteral("variant"), c.arguments.first(), CopperVariants::codes());
    // Only a different code goes on to the write checks and the warning below.
    if (code == c.storedVariant()) { // choosing the variant in force changes nothing, as in the window
        c.printObject({{QStringLiteral("variant"), code}}, {QStringLiteral("variant")});
        return;
    }
    basketWriteChecks(c);
    // The warning is given only when the basket has lines that the re-pricing will touch.
    if (Basket::lineCount(c.dm) > 0)
        c.warn(MessageKeys::VarianteRameWarning);
    // Database errors pass through unchanged. Any other standard exception becomes a data failure
    // carrying its message.
    try {
        CopperVariants::choose(c.dm, c.folders, code, c.storedVariant());
    } catch (const DbError &) {
        throw;
    } catch (const std::exception &e) {
        throw Failure{DataFailure, QString::fromStdString(e.what())};
    }
    c.printObject({{QStringLiteral("variant"), code}}, {QStringLiteral("variant")});
}

// ---- Option tables ----

const Option ipOption{QStringLiteral("ip"), protectionCodes().join(QLatin1Char('|')),
                      QStringLiteral("protection degree: sets Ta to 35 or 45")};
// The Ta help is fixed text. The Te and current help below are built from each page's ranges.
const Option taOption{QStringLiteral("ta"), QStringLiteral("°C"), QStringLiteral("ambient temperature (0 to 55; default 35)")};

QList<Option> thermalOptions(Page page)
{
    // The Te bounds and the largest rated current are filled in from the page's ranges, so the
    // help matches what temperatures() accepts for that page.
    const ThermalRanges r = thermalRanges(page);
    return {ipOption,
            taOption,
            {QStringLiteral("te"), QStringLiteral("°C"),
             QStringLiteral("operating temperature (%1 to %2; default 85)").arg(r.te.minimum).arg(r.te.maximum)},
            {QStringLiteral("in"), QStringLiteral("A"),
             QStringLiteral("least rated current (0 to %1; default 0)").arg(r.ratedCurrent.maximum)}};
}

} // namespace

const QList<Command> &commands()
{
    // The table is built once, on the first call, and the same list is returned every time after.
    static const QList<Command> list = [] {
        const auto opt = [](const char *name, const char *value, const char *help) {
            // The name, value and help texts are read as UTF-8 so that texts such as "°C" and
            // "mm²" come through intact.
            return Option{QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(help)};
        };
        // An option that takes one of the core's codes: its help lists them.
        const auto choice = [](const char *name, const QStringList &codes, const char *help) {
            // The value shown in the help is the list of codes joined with '|'.
            return Option{QString::fromUtf8(name), codes.join(QLatin1Char('|')), QString::fromUtf8(help)};
        };
        QList<Command> c;
        // Each entry holds the command words, the argument name, the least and most arguments, the
        // options, the help line and the handler; variant's 0 and 1 with its optional CODE show
        // how the two counts work.
        c.append({{QStringLiteral("families")}, {}, 0, 0, {}, QStringLiteral("Lists the catalog's families."), families});
        c.append({{QStringLiteral("products")},
                  {},
                  0,
                  0,
                  {opt("family", "FAMILY", "family code, e.g. BARRE")},
                  QStringLiteral("Lists a family's products, as the family button shows them."),
                  products});
        c.append({{QStringLiteral("search")},
                  QStringLiteral("TEXT"),
                  1,
                  1,
                  {},
                  QStringLiteral("Lists the products whose code contains TEXT (% and _ are wildcards)."),
                  search});
        // The thermal options of each page are appended after its own options, so their help shows
        // that page's ranges.
        c.append({{QStringLiteral("size"), QStringLiteral("busbars")},
                  {},
                  0,
                  0,
                  QList<Option>{opt("type", "GROUP", "bar type: BRF, BRP, PR1, PRP, BA2, BAP"),
                                opt("thickness", "MM", "thickness, one the catalog offers for the type"),
                                opt("width", "MM", "width, one the catalog offers for the thickness"),
                                opt("bars", "N", "bars per phase, as offered for the thickness")}
                      + thermalOptions(BusbarPage),
                  QStringLiteral("Sizes rigid busbars: the busbars whose rating at the temperatures reaches --in."),
                  sizeBusbars});
        c.append({{QStringLiteral("size"), QStringLiteral("flexible")},
                  {},
                  0,
                  0,
                  QList<Option>{opt("width", "MM", "width, one the catalog offers"),
                                opt("height", "MM", "height, one the catalog offers for the width"),
                                opt("bars", "N", "bars per phase, 1 to 4 (default 1)")}
                      + thermalOptions(FlexiblePage),
                  QStringLiteral("Sizes flexible busbars."),
                  sizeFlexible});
        c.append({{QStringLiteral("size"), QStringLiteral("joints")},
                  {},
                  0,
                  0,
                  QList<Option>{opt("length", "MM", "length: 230, 330, ... 1030"),
                                opt("width", "MM", "width, one the catalog offers for the length"),
                                opt("section", "MM2", "section, one the catalog offers for the width"),
                                opt("joints", "N", "connectors per phase, 1 to 3 (default 1)")}
                      + thermalOptions(JointPage),
                  QStringLiteral("Sizes flexible connectors."),
                  sizeJoints});
        // These options are shared by "size supports" and "span support", so both accept the same
        // selection.
        const QList<Option> supportOptions{choice("arrangement", arrangementCodes(), "bar arrangement: transverse or flat"),
                                           choice("phases", supportPhaseCodes(), "phases"),
                                           choice("blocks", supportBlockCodes(), "block type, flat bars only"),
                                           opt("bars", "N", "bars per phase, as offered for the phases"),
                                           choice("material", barMaterialCodes(), "bar material (default Cu)"),
                                           opt("thickness", "MM", "bar thickness, one the catalog offers for the bars and material")};
        // These options are shared by "size insulators" and "span insulator".
        const QList<Option> insulatorOptions{choice("series", insulatorSeries(), "insulator series"),
                                             opt("height", "MM", "height, one the catalog offers for the series"),
                                             opt("thread", "M8", "thread, one the catalog offers for the height")};
        c.append({{QStringLiteral("size"), QStringLiteral("supports")},
                  {},
                  0,
                  0,
                  supportOptions,
                  QStringLiteral("Sizes busbar supports."),
                  sizeSupports});
        c.append({{QStringLiteral("size"), QStringLiteral("insulators")},
                  {},
                  0,
                  0,
                  insulatorOptions,
                  QStringLiteral("Sizes insulators."),
                  sizeInsulators});
        c.append({{QStringLiteral("size"), QStringLiteral("blocks")},
                  {},
                  0,
                  0,
                  {choice("poles", distributionPoleCodes(), "poles"), opt("in", "A", "rated current, one the catalog offers for the poles"),
                   opt("outlets", "N", "outlets per phase, as offered for the current")},
                  QStringLiteral("Sizes distribution blocks."),
                  sizeBlocks});
        // The span takes the full support selection, plus the code of one sized support and the
        // span inputs.
        c.append(
            {{QStringLiteral("span"), QStringLiteral("support")},
             {},
             0,
             0,
             supportOptions
                 + QList<Option>{opt("code", "CODE", "a support of the sized list"), opt("width", "MM", "bar width, one the support takes"),
                                 opt("distance", "MM", "phase distance: a listed one (T) or within the support's range (F)"),
                                 opt("icc", "KA", "r.m.s. short-circuit current (default 0)")},
             QStringLiteral("Support spacing and end distance for a short-circuit current."),
             spanSupport});
        // The insulator span adds its own --arrangement and --phases to the insulator selection;
        // they go into the span inputs, not the sizing.
        c.append({{QStringLiteral("span"), QStringLiteral("insulator")},
                  {},
                  0,
                  0,
                  insulatorOptions
                      + QList<Option>{opt("code", "CODE", "an insulator of the sized list"),
                                      choice("arrangement", arrangementCodes(), "bar arrangement: transverse or flat"),
                                      choice("phases", insulatorPhaseCodes(), "phases"),
                                      opt("bar-type", "GROUP", "bar group that fits the insulator, e.g. BRP"),
                                      opt("bars", "N", "bars per phase (default the first offered)"),
                                      opt("thickness", "MM", "bar thickness, one offered for the bar type"),
                                      opt("width", "MM", "bar width, one that fits the insulator"),
                                      opt("icc", "KA", "r.m.s. short-circuit current (default 0)"),
                                      opt("distance", "MM", "phase distance, flat bars only: at least the computed one")},
                  QStringLiteral("Insulator spacing and phase distance for a short-circuit current."),
                  spanInsulator});
        // The calc commands take no arguments, only options that checkedNumber checks.
        c.append({{QStringLiteral("calc"), QStringLiteral("peak")},
                  {},
                  0,
                  0,
                  {opt("icc", "KA", "r.m.s. short-circuit current")},
                  QStringLiteral("Peak short-circuit current Icc3p (kA)."),
                  calcPeak});
        c.append({{QStringLiteral("calc"), QStringLiteral("current")},
                  {},
                  0,
                  0,
                  {opt("s", "KVA", "apparent power"), opt("u", "V", "voltage")},
                  QStringLiteral("Rated currents In (single-phase) and In3 (three-phase), in A."),
                  calcCurrent});
        // The type help lists the two codes calcTransformer accepts.
        c.append({{QStringLiteral("calc"), QStringLiteral("transformer")},
                  {},
                  0,
                  0,
                  {opt("type", "oil|resin", "transformer type"), opt("sn", "KVA", "rated power, a row of the table: 100 ... 3000"),
                   opt("parallel", "N", "transformers in parallel (default 1)")},
                  QStringLiteral("Ucc (%), In3 (A) and Icc3 (kA) of transformers from the table."),
                  calcTransformer});
        c.append({{QStringLiteral("calc"), QStringLiteral("section")},
                  {},
                  0,
                  0,
                  {opt("icw", "KA", "short-time withstand current"), opt("t", "S", "duration")},
                  QStringLiteral("Minimum sections (mm²) of flexible and rigid bars."),
                  calcSection});
        c.append({{QStringLiteral("calc"), QStringLiteral("generator")},
                  {},
                  0,
                  0,
                  {opt("u", "V", "voltage"), opt("count", "N", "generators (default 1)"), opt("s", "KVA", "rated power"),
                   opt("x", "%", "subtransient reactance X\"d, 10 to 20")},
                  QStringLiteral("In3 (A) and Icc3 (kA) of generators."),
                  calcGenerator});
        // The basket commands that take an argument use exactly one: a product code, a line number
        // or a file name.
        c.append({{QStringLiteral("basket"), QStringLiteral("list")},
                  {},
                  0,
                  0,
                  {},
                  QStringLiteral("Prints the basket's lines as stored."),
                  basketList});
        c.append({{QStringLiteral("basket"), QStringLiteral("add")},
                  QStringLiteral("CODE"),
                  1,
                  1,
                  {opt("qty", "N", "units (default 1)")},
                  QStringLiteral("Adds units of a product, as the add button does."),
                  basketAdd});
        c.append({{QStringLiteral("basket"), QStringLiteral("delete")},
                  QStringLiteral("LINE"),
                  1,
                  1,
                  {},
                  QStringLiteral("Deletes a line and renumbers the others."),
                  basketDelete});
        c.append({{QStringLiteral("basket"), QStringLiteral("empty")},
                  {},
                  0,
                  0,
                  {},
                  QStringLiteral("Deletes every line, without asking."),
                  basketEmpty});
        c.append({{QStringLiteral("basket"), QStringLiteral("new")},
                  {},
                  0,
                  0,
                  {},
                  QStringLiteral("Starts a new estimate from the empty template."),
                  basketNew});
        c.append({{QStringLiteral("basket"), QStringLiteral("save")},
                  QStringLiteral("FILE"),
                  1,
                  1,
                  {},
                  QStringLiteral("Saves the basket and its details as an estimate file (.qest)."),
                  basketSave});
        c.append({{QStringLiteral("basket"), QStringLiteral("open")},
                  QStringLiteral("FILE"),
                  1,
                  1,
                  {},
                  QStringLiteral("Replaces the basket by a saved estimate, once the file is checked."),
                  basketOpen});
        c.append({{QStringLiteral("basket"), QStringLiteral("details")},
                  {},
                  0,
                  0,
                  {opt("customer", "TEXT", "customer"), opt("project", "TEXT", "project"), opt("reference", "TEXT", "reference number"),
                   opt("date", "YYYY-MM-DD", "date of the estimate"), opt("validity", "DAYS", "validity in days (0: not stated)"),
                   opt("notes", "TEXT", "notes")},
                  QStringLiteral("Prints the estimate's details; with options, sets them first."),
                  basketDetails});
        // Run by the import tool beside this one (see Cli::run); listed here for the overview.
        c.append({{QStringLiteral("import")},
                  QStringLiteral("SOURCE"),
                  1,
                  1,
                  {opt("out", "TARGET", "the Data folder to make"), opt("force", "", "replace TARGET when it exists"),
                   opt("quiet", "", "only errors")},
                  QStringLiteral("Turns the maker's Access data folder into a Data folder the program opens."),
                  [](Context &) {}});
        // variant is the one command whose argument is optional: it takes zero or one.
        c.append({{QStringLiteral("variant")},
                  QStringLiteral("[CODE]"),
                  0,
                  1,
                  {},
                  QStringLiteral("Prints the stored copper variant; with CODE stores it and re-prices the basket."),
                  variant});
        // export writes the basket through exportReport, with the report, format and output file
        // chosen by options.
        c.append({{QStringLiteral("export")},
                  {},
                  0,
                  0,
                  {opt("report", "quotation|materials", "the priced quotation or the material list"),
                   opt("format", "pdf|rtf|xlsx|csv", "file format"), opt("output", "FILE", "the file to write (also -o FILE)")},
                  QStringLiteral("Writes the basket as a report file."),
                  exportReport});
        // The list is returned in the order the commands were appended.
        return c;
    }();
    return list;
}

} // namespace Cli
