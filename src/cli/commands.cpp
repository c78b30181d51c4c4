// The commands of the command line and their options. Each calls the core functions the
// matching window calls; the checks mirror what the window's lists and fields offer.
#include "cli/cli.h"

#include "app/environment.h"
#include "basket/basketcolumns.h"
#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "calc/calculators.h"
#include "calc/numberinput.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "i18n/messages.h"
#include "report/basketreport.h"
#include "report/exports.h"
#include "sizing/rules.h"
#include "sizing/sizingsql.h"

#include <QJsonValue>
#include <QSaveFile>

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
    c.requireCatalog();
    Query &q = *c.dm.qryGenerica1;
    const SqlText sql = ProductList::familyList(c.language);
    q.close();
    q.setSql(sql.lines, sql.values);
    q.open();
    c.printDataSet(q, QStringLiteral("rows"), {QStringLiteral("Famiglia"), QStringLiteral("DesFamiglia")}, {}, QString(), {}, {});
}

QStringList familyCodes()
{
    QStringList codes;
    for (const FamilyInfo &f : ::families())
        codes << f.code;
    return codes;
}

void products(Context &c)
{
    c.requireCatalog();
    const std::optional<QString> family = c.option(QStringLiteral("family"));
    c.needs(c.commandName(), family.has_value(), QStringLiteral("--family"));
    const QString code = c.choice(QStringLiteral("--family"), *family, familyCodes());
    c.printProducts(ProductList::forFamily(c.language, code), {}, {});
}

void search(Context &c)
{
    c.requireCatalog();
    c.printProducts(ProductList::byCode(c.language, c.arguments.first()), {}, {});
    if (c.dm.qryProdotti->isEmpty())
        c.warn(MessageKeys::RicercaCodice);
}

// ---- Thermal sizing ----

// Ta, Te and the rated current as the page's fields take them; --ip sets Ta as the page does.
TemperatureInputs temperatures(Context &c, Page page)
{
    const ThermalRanges ranges = thermalRanges(page);
    TemperatureInputs t;
    if (const auto ip = c.option(QStringLiteral("ip"))) {
        const QStringList items{QStringLiteral("IP20"), QStringLiteral("IP54")};
        t.ta = ambientForProtection(int(items.indexOf(c.choice(QStringLiteral("--ip"), *ip, items))));
    }
    if (const auto ta = c.option(QStringLiteral("ta")))
        t.ta = c.wholeNumber(QStringLiteral("--ta"), *ta, ranges.ta.minimum, ranges.ta.maximum);
    if (const auto te = c.option(QStringLiteral("te")))
        t.te = c.wholeNumber(QStringLiteral("--te"), *te, ranges.te.minimum, ranges.te.maximum);
    if (const auto in = c.option(QStringLiteral("in")))
        t.ratedCurrent = c.wholeNumber(QStringLiteral("--in"), *in, ranges.ratedCurrent.minimum, ranges.ratedCurrent.maximum);
    t.deltaT = CalcDeltaT(t.te, t.ta);
    for (const QString &key : thermalWarnings(page, t.ta, t.te, t.deltaT))
        c.warn(key);
    return t;
}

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
    if (!q.ok())
        throw Failure{BadUsage, ownMessageText(c.lookup, q.missing, c.language)};
}

QString workingText(Context &c, const SizingQuery &q)
{
    return ownMessageText(c.lookup, q.working, c.language);
}

void sizeBusbars(Context &c)
{
    c.requireCatalog();
    BusbarInputs in;
    in.family = QStringLiteral("BARRE");
    in.temperatures = temperatures(c, BusbarPage);
    bool typeSelected = false, barsSelected = false;
    if (const auto type = c.option(QStringLiteral("type"))) {
        in.group = c.choice(QStringLiteral("--type"), *type, busbarTypeGroups());
        typeSelected = true;
    }
    if (const auto v = c.option(QStringLiteral("thickness"))) {
        c.needs(QStringLiteral("--thickness"), typeSelected, QStringLiteral("--type"));
        in.thickness = c.listNumber(QStringLiteral("--thickness"), *v, listValues(c.dm, busbarThicknesses(in.family, in.group)));
    }
    if (const auto v = c.option(QStringLiteral("width"))) {
        c.needs(QStringLiteral("--width"), in.thickness.has_value(), QStringLiteral("--thickness"));
        in.width = c.listNumber(QStringLiteral("--width"), *v, listValues(c.dm, busbarWidths(in.family, in.group, *in.thickness)));
    }
    if (const auto v = c.option(QStringLiteral("bars"))) {
        c.needs(QStringLiteral("--bars"), in.thickness.has_value(), QStringLiteral("--thickness"));
        in.barsPerPhase = int(c.listNumber(QStringLiteral("--bars"), *v, counts(readBarsPerPhase(c.dm, in.group, *in.thickness))));
        barsSelected = true;
    }
    if (!busbarComplete(typeSelected, in.temperatures.deltaT, barsSelected)) {
        c.printProducts(ProductList::forFamily(c.language, in.family), {}, {});
        return;
    }
    const SizingQuery q = busbarSizing(c.language, in);
    requireRule(c, q);
    const TemperatureInputs &t = in.temperatures;
    c.printProducts(q.sql,
                    {{QStringLiteral("k"), busbarK(t.ta, t.deltaT)},
                     {QStringLiteral("reference"), busbarReference(t.deltaT)},
                     {QStringLiteral("f"), q.factor}},
                    workingText(c, q));
}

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
    if (const auto v = c.option(QStringLiteral("bars")))
        in.barsItem = int(c.listNumber(QStringLiteral("--bars"), *v, counts(4))) - 1;
    if (!flexibleComplete(in.temperatures.deltaT, in.width.has_value())) {
        c.printProducts(ProductList::forFamily(c.language, in.family), {}, {});
        return;
    }
    const SizingQuery q = flexibleSizing(c.language, in);
    requireRule(c, q);
    c.printProducts(q.sql, {{QStringLiteral("f"), q.factor}, {QStringLiteral("m"), flexibleMultiplier(in.barsItem)}},
                    workingText(c, q));
}

void sizeJoints(Context &c)
{
    c.requireCatalog();
    JointInputs in;
    in.family = QStringLiteral("GIUNTI");
    const QStringList groups = jointListGroups();
    in.group1 = groups[0];
    in.group2 = groups[1];
    in.temperatures = temperatures(c, JointPage);
    if (const auto v = c.option(QStringLiteral("length"))) {
        QList<double> lengths;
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
        in.jointsItem = int(c.listNumber(QStringLiteral("--joints"), *v, counts(3))) - 1;
    const int deltaT = in.temperatures.deltaT;
    if (!jointComplete(deltaT, in.length.has_value(), true, in.width.has_value(), in.section.has_value())) {
        c.printProducts(ProductList::forFamily(c.language, in.family), {}, {});
        return;
    }
    const std::optional<double> kappa = readJointKappa(c.dm, *in.section, deltaT);
    if (!kappa)
        throw Failure{DataFailure, ownMessageText(c.lookup, jointSizing(c.language, in, kappa).missing, c.language)};
    const SizingQuery q = jointSizing(c.language, in, kappa);
    requireRule(c, q);
    c.printProducts(q.sql,
                    {{QStringLiteral("kappa"), *kappa},
                     {QStringLiteral("m"), jointFactorText(in.jointsItem, *in.section).toDouble()}},
                    workingText(c, q));
}

// ---- Calculators ----

using namespace Calculators;
using CalcInputRules::Count;
using CalcInputRules::Magnitude;
using CalcInputRules::Reactance;

void calcPeak(Context &c)
{
    c.printObject({{QStringLiteral("Icc3p"), number(peakOutput(c.checkedNumber(QStringLiteral("--icc"), Magnitude)))}},
                  {QStringLiteral("Icc3p")});
}

void calcCurrent(Context &c)
{
    const RatedCurrentOutputs o =
        ratedCurrentOutputs(c.checkedNumber(QStringLiteral("--s"), Magnitude), c.checkedNumber(QStringLiteral("--u"), Magnitude));
    c.printObject({{QStringLiteral("In"), number(o.in)}, {QStringLiteral("In3"), number(o.in3)}},
                  {QStringLiteral("In"), QStringLiteral("In3")});
}

void calcTransformer(Context &c)
{
    std::optional<TransformerType> type;
    if (const auto v = c.option(QStringLiteral("type"))) {
        const QStringList types{QStringLiteral("oil"), QStringLiteral("resin")};
        type = TransformerType(types.indexOf(c.choice(QStringLiteral("--type"), *v, types)));
    }
    std::optional<int> row;
    if (const auto v = c.option(QStringLiteral("sn"))) {
        QList<double> powers;
        for (const TransformerRow &r : TransformerTable)
            powers << r.sn;
        row = int(powers.indexOf(c.listNumber(QStringLiteral("--sn"), *v, powers)));
    }
    std::optional<double> parallel = c.checkedNumber(QStringLiteral("--parallel"), Count);
    if (!c.option(QStringLiteral("parallel")))
        parallel = 1;
    const TransformerOutputs o = transformerOutputs(type, row, parallel);
    c.printObject({{QStringLiteral("Ucc"), number(o.ucc)}, {QStringLiteral("In3"), number(o.in3)}, {QStringLiteral("Icc3"), number(o.icc3)}},
                  {QStringLiteral("Ucc"), QStringLiteral("In3"), QStringLiteral("Icc3")});
}

void calcSection(Context &c)
{
    const SectionOutputs o =
        sectionOutputs(c.checkedNumber(QStringLiteral("--icw"), Magnitude), c.checkedNumber(QStringLiteral("--t"), Magnitude));
    c.printObject({{QStringLiteral("SezioneBarraFlessibile"), number(o.flexible)}, {QStringLiteral("SezioneBarra"), number(o.rigid)}},
                  {QStringLiteral("SezioneBarraFlessibile"), QStringLiteral("SezioneBarra")});
}

void calcGenerator(Context &c)
{
    std::optional<double> count = c.checkedNumber(QStringLiteral("--count"), Count);
    if (!c.option(QStringLiteral("count")))
        count = 1;
    const GeneratorOutputs o = generatorOutputs(c.checkedNumber(QStringLiteral("--u"), Magnitude), count,
                                                c.checkedNumber(QStringLiteral("--s"), Magnitude),
                                                c.checkedNumber(QStringLiteral("--x"), Reactance));
    c.printObject({{QStringLiteral("In3"), number(o.in3)}, {QStringLiteral("Icc3"), number(o.icc3)}},
                  {QStringLiteral("In3"), QStringLiteral("Icc3")});
}

// ---- Basket ----

void basketList(Context &c)
{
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
    int quantity = 1;
    if (const auto v = c.option(QStringLiteral("qty")))
        quantity = c.wholeNumber(QStringLiteral("--qty"), *v, 1, 99999);
    const QString code = c.arguments.first();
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
    const int line = text.toInt(&ok);
    if (!ok || Basket::deleteLine(c.dm, line) < 0)
        throw Failure{BadUsage, c.own(Texts::NoLine).arg(text)};
}

void basketEmpty(Context &c)
{
    basketWriteChecks(c);
    Basket::empty(c.dm);
}

void basketNew(Context &c)
{
    basketWriteChecks(c);
    if (Basket::startNew(c.dm, c.folders.estimateTemplateFile(), c.folders.estimateFile()) != Basket::NewEstimate::Done)
        throw Failure{DataFailure, c.own(Basket::NewEstimateFailed).arg(c.folders.estimateTemplateFile())};
}

void variant(Context &c)
{
    c.requireCatalog();
    if (c.arguments.isEmpty()) {
        c.printObject({{QStringLiteral("variant"), c.storedVariant()}}, {QStringLiteral("variant")});
        return;
    }
    const QString code = c.choice(QStringLiteral("variant"), c.arguments.first(), CopperVariants::codes());
    if (code == c.storedVariant()) { // choosing the variant in force changes nothing, as in the window
        c.printObject({{QStringLiteral("variant"), code}}, {QStringLiteral("variant")});
        return;
    }
    basketWriteChecks(c);
    CopperVariants::storeChoice(c.dm, c.folders, code);
    if (Basket::lineCount(c.dm) > 0) {
        c.warn(MessageKeys::VarianteRameWarning);
        Basket::applyVariantPrices(c.dm, code);
    }
    c.printObject({{QStringLiteral("variant"), code}}, {QStringLiteral("variant")});
}

// ---- Export ----

QString csvField(const QVariant &v)
{
    QString text;
    if (!v.isNull()) {
        const QJsonValue j = QJsonValue::fromVariant(v);
        text = j.isDouble() ? realText(j.toDouble()) : v.toString();
    }
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

void exportReport(Context &c)
{
    const QStringList reports{QStringLiteral("quotation"), QStringLiteral("materials")};
    const QStringList formats{QStringLiteral("pdf"), QStringLiteral("rtf"), QStringLiteral("xlsx"), QStringLiteral("csv")};
    const auto reportOption = c.option(QStringLiteral("report"));
    c.needs(QStringLiteral("export"), reportOption.has_value(), QStringLiteral("--report"));
    const QString report = c.choice(QStringLiteral("--report"), *reportOption, reports);
    const auto formatOption = c.option(QStringLiteral("format"));
    c.needs(QStringLiteral("export"), formatOption.has_value(), QStringLiteral("--format"));
    const QString format = c.choice(QStringLiteral("--format"), *formatOption, formats);
    const auto file = c.option(QStringLiteral("output"));
    if (!file || file->isEmpty())
        throw Failure{BadUsage, c.own(Texts::NeedsOutput)};
    c.requireEstimate();
    const EnvironmentValues env = c.dm.tblAmbiente->isActive() ? EnvironmentValues::read(*c.dm.tblAmbiente) : EnvironmentValues();
    if (report == QLatin1String("quotation") && !showsPrices(env.countryCode))
        throw Failure{BadUsage, c.own(Texts::NoQuotation)};
    if (format != QLatin1String("csv")) {
        const Report::Kind kind = report == QLatin1String("quotation") ? Report::Kind::Quotation : Report::Kind::MaterialList;
        const Report::Document doc = Report::basketReport(
            kind, *c.dm.tblDettaglio, Report::reportTexts(c.lookup, c.language, env.listino, c.storedVariant()));
        QString error;
        const bool written = format == QLatin1String("pdf")   ? Report::exportPdf(doc, *file, &error)
                             : format == QLatin1String("rtf") ? Report::exportRtf(doc, *file, &error)
                                                              : Report::exportSpreadsheet(doc, *file, &error);
        if (!written)
            throw Failure{DataFailure, c.own(Texts::CannotWrite).arg(*file, error)};
        return;
    }

    // The basket grid's visible columns; the material list leaves out the prices.
    QStringList columns;
    for (const GridColumn &col : basketColumns())
        if (!col.neverVisible && (report == QLatin1String("quotation") || col.format != ColumnFormat::Price))
            columns << col.field;
    const Table &lines = *c.dm.tblDettaglio;
    QString text = columns.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int r = 0; r < lines.recordCount(); ++r) {
        QStringList fields;
        for (const QString &col : columns)
            fields << csvField(lines.hasField(col) ? lines.value(r, col) : QVariant());
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    QSaveFile out(*file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        throw Failure{DataFailure, c.own(Texts::CannotWrite).arg(*file, out.errorString())};
}

// ---- Option tables ----

const Option ipOption{QStringLiteral("ip"), QStringLiteral("IP20|IP54"), QStringLiteral("protection degree: sets Ta to 35 or 45")};
const Option taOption{QStringLiteral("ta"), QStringLiteral("°C"), QStringLiteral("ambient temperature (0 to 55; default 35)")};

QList<Option> thermalOptions(Page page)
{
    const ThermalRanges r = thermalRanges(page);
    return {ipOption, taOption,
            {QStringLiteral("te"), QStringLiteral("°C"),
             QStringLiteral("operating temperature (%1 to %2; default 85)").arg(r.te.minimum).arg(r.te.maximum)},
            {QStringLiteral("in"), QStringLiteral("A"),
             QStringLiteral("least rated current (0 to %1; default 0)").arg(r.ratedCurrent.maximum)}};
}

} // namespace

const QList<Command> &commands()
{
    static const QList<Command> list = [] {
        const auto opt = [](const char *name, const char *value, const char *help) {
            return Option{QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(help)};
        };
        QList<Command> c;
        c.append({{QStringLiteral("families")}, {}, 0, 0, {}, QStringLiteral("Lists the catalog's families."), families});
        c.append({{QStringLiteral("products")}, {}, 0, 0, {opt("family", "FAMILY", "family code, e.g. BARRE")},
                  QStringLiteral("Lists a family's products, as the family button shows them."), products});
        c.append({{QStringLiteral("search")}, QStringLiteral("TEXT"), 1, 1, {},
                  QStringLiteral("Lists the products whose code contains TEXT (% and _ are wildcards)."), search});
        c.append({{QStringLiteral("size"), QStringLiteral("busbars")}, {}, 0, 0,
                  QList<Option>{opt("type", "GROUP", "bar type: BRF, BRP, PR1, PRP, BA2, BAP"),
                                opt("thickness", "MM", "thickness, one the catalog offers for the type"),
                                opt("width", "MM", "width, one the catalog offers for the thickness"),
                                opt("bars", "N", "bars per phase, as offered for the thickness")}
                      + thermalOptions(BusbarPage),
                  QStringLiteral("Sizes rigid busbars: the busbars whose rating at the temperatures reaches --in."), sizeBusbars});
        c.append({{QStringLiteral("size"), QStringLiteral("flexible")}, {}, 0, 0,
                  QList<Option>{opt("width", "MM", "width, one the catalog offers"),
                                opt("height", "MM", "height, one the catalog offers for the width"),
                                opt("bars", "N", "bars per phase, 1 to 4 (default 1)")}
                      + thermalOptions(FlexiblePage),
                  QStringLiteral("Sizes flexible busbars."), sizeFlexible});
        c.append({{QStringLiteral("size"), QStringLiteral("joints")}, {}, 0, 0,
                  QList<Option>{opt("length", "MM", "length: 230, 330, ... 1030"),
                                opt("width", "MM", "width, one the catalog offers for the length"),
                                opt("section", "MM2", "section, one the catalog offers for the width"),
                                opt("joints", "N", "connectors per phase, 1 to 3 (default 1)")}
                      + thermalOptions(JointPage),
                  QStringLiteral("Sizes flexible connectors."), sizeJoints});
        c.append({{QStringLiteral("calc"), QStringLiteral("peak")}, {}, 0, 0, {opt("icc", "KA", "r.m.s. short-circuit current")},
                  QStringLiteral("Peak short-circuit current Icc3p (kA)."), calcPeak});
        c.append({{QStringLiteral("calc"), QStringLiteral("current")}, {}, 0, 0,
                  {opt("s", "KVA", "apparent power"), opt("u", "V", "voltage")},
                  QStringLiteral("Rated currents In (single-phase) and In3 (three-phase), in A."), calcCurrent});
        c.append({{QStringLiteral("calc"), QStringLiteral("transformer")}, {}, 0, 0,
                  {opt("type", "oil|resin", "transformer type"), opt("sn", "KVA", "rated power, a row of the table: 100 ... 3000"),
                   opt("parallel", "N", "transformers in parallel (default 1)")},
                  QStringLiteral("Ucc (%), In3 (A) and Icc3 (kA) of transformers from the table."), calcTransformer});
        c.append({{QStringLiteral("calc"), QStringLiteral("section")}, {}, 0, 0,
                  {opt("icw", "KA", "short-time withstand current"), opt("t", "S", "duration")},
                  QStringLiteral("Minimum sections (mm²) of flexible and rigid bars."), calcSection});
        c.append({{QStringLiteral("calc"), QStringLiteral("generator")}, {}, 0, 0,
                  {opt("u", "V", "voltage"), opt("count", "N", "generators (default 1)"), opt("s", "KVA", "rated power"),
                   opt("x", "%", "subtransient reactance X\"d, 10 to 20")},
                  QStringLiteral("In3 (A) and Icc3 (kA) of generators."), calcGenerator});
        c.append({{QStringLiteral("basket"), QStringLiteral("list")}, {}, 0, 0, {},
                  QStringLiteral("Prints the basket's lines as stored."), basketList});
        c.append({{QStringLiteral("basket"), QStringLiteral("add")}, QStringLiteral("CODE"), 1, 1, {opt("qty", "N", "units (default 1)")},
                  QStringLiteral("Adds units of a product, as the add button does."), basketAdd});
        c.append({{QStringLiteral("basket"), QStringLiteral("delete")}, QStringLiteral("LINE"), 1, 1, {},
                  QStringLiteral("Deletes a line and renumbers the others."), basketDelete});
        c.append({{QStringLiteral("basket"), QStringLiteral("empty")}, {}, 0, 0, {},
                  QStringLiteral("Deletes every line, without asking."), basketEmpty});
        c.append({{QStringLiteral("basket"), QStringLiteral("new")}, {}, 0, 0, {},
                  QStringLiteral("Starts a new estimate from the empty template."), basketNew});
        c.append({{QStringLiteral("variant")}, QStringLiteral("[CODE]"), 0, 1, {},
                  QStringLiteral("Prints the stored copper variant; with CODE stores it and re-prices the basket."), variant});
        c.append({{QStringLiteral("export")}, {}, 0, 0,
                  {opt("report", "quotation|materials", "the priced quotation or the material list"),
                   opt("format", "pdf|rtf|xlsx|csv", "file format"), opt("output", "FILE", "the file to write (also -o FILE)")},
                  QStringLiteral("Writes the basket as a report file."), exportReport});
        return c;
    }();
    return list;
}

} // namespace Cli
