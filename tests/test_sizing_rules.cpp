/*
 * Checks the sizing rules on their own (number text, ΔT and protection, the SQL built for busbars,
 * flexible busbars and joints, their factors, completeness limits and working lines) and then runs
 * the built queries on a database made from the sizing fixture. Rule tests call the builders
 * directly and read either the computed InomDeltaT line or the bound values. SizingQueries opens
 * the databases, activates tables and loads results into the product query through
 * ProductList::open, reading columns back by name. The missing and working members of a
 * SizingQuery are message texts rendered with ownMessageText and a TranslationLookup.
 */
#include "sizing_fixture.h"
#include "support.h"

#include "data/modulodati.h"
#include "i18n/translation.h"
#include "sizing/rules.h"
#include "sizing/sizingsql.h"

#include <gtest/gtest.h>

using namespace Sizing;

namespace {

// The line of the computed column in a sizing query.
QString ratingLine(const SqlText &sql)
{
    // Returns the select line that ends in the computed rating's alias, or an empty string when
    // the query has none, as after a failed build.
    for (const QString &line : sql.lines)
        if (line.endsWith(QLatin1String(" AS InomDeltaT")))
            return line;
    return {};
}

TEST(SizingRules, RealNumbersAreWrittenWithoutExponentOrLocale)
{
    // Fixed notation with 15 significant digits: 1/3 keeps fifteen threes, 123456789012345678
    // rounds to 123456789012346000, and 0.1 + 0.2 prints as 0.3 because its binary error lies
    // beyond the fifteenth digit.
    const struct {
        double value;
        const char *text;
    } cases[] = {{40, "40"},
                 {0.5, "0.5"},
                 {1.8, "1.8"},
                 {-2.5, "-2.5"},
                 {0, "0"},
                 {12.5, "12.5"},
                 {1.0 / 3, "0.333333333333333"},
                 {1e20, "100000000000000000000"},
                 {1.5e-7, "0.00000015"},
                 {123456789012345678.0, "123456789012346000"},
                 {0.1 + 0.2, "0.3"}};
    for (const auto &c : cases)
        EXPECT_EQ(realText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// CalcDeltaT subtracts Ta from Te, so 85 − 35 = 50 and 50 − 55 = −5 stays negative. Protection
// codes match without regard to case, and an unknown code gives Ta 0.
TEST(SizingRules, DeltaTIsNeverClampedAndProtectionWritesTa)
{
    EXPECT_EQ(CalcDeltaT(85, 35), 50);
    EXPECT_EQ(CalcDeltaT(50, 55), -5);
    EXPECT_EQ(protectionCodes(), texts({"IP20", "IP54"})) << "the lists' order";
    EXPECT_EQ(ambientFor(protectionFromCode(QStringLiteral("IP20"))), 35);
    EXPECT_EQ(ambientFor(protectionFromCode(QStringLiteral("ip54"))), 45);
    EXPECT_EQ(ambientFor(protectionFromCode(QStringLiteral("IP65"))), 0) << "none chosen";
}

TEST(SizingRules, BusbarRatingLinesOfTheWorkedExamples)
{
    // ΔT picks the rated column. ΔT 45 still uses the 30 K ratings, giving (45/30)^0.55 = 1.2498,
    // while ΔT 46 uses the 50 K ones, giving (46/50)^0.55 = 0.9552. ΔT 40 at Ta 45 gives
    // (40/30)^0.55 × k = 1.1714.
    const struct {
        int ta, te, bars;
        const char *line;
    } cases[] = {{35, 85, 1, ", Prodotti.In_1BP_DT50 * 1 AS InomDeltaT"},
                 {45, 85, 2, ", Prodotti.In_2BP_DT30 * 1.17142739225032 AS InomDeltaT"},
                 {35, 80, 1, ", Prodotti.In_1BP_DT30 * 1.24982783453907 AS InomDeltaT"},
                 {35, 81, 4, ", Prodotti.In_4BP_DT50 * 0.955175787350257 AS InomDeltaT"}};
    for (const auto &c : cases) {
        BusbarInputs in;
        // The fourth member is the required current, which binds to the rating condition.
        in.temperatures = {c.ta, c.te, CalcDeltaT(c.te, c.ta), 0};
        in.family = QStringLiteral("BARRE");
        in.group = QStringLiteral("BRF");
        in.barsPerPhase = c.bars;
        const SizingQuery q = busbarSizing(QStringLiteral("EN"), in);
        ASSERT_TRUE(q.ok());
        EXPECT_EQ(ratingLine(q.sql), QString::fromUtf8(c.line));
    }
    // busbarK is exactly 1 for (35, 50) and only a hair below 1 for (45, 40), which is why the
    // 1.1714 factor differs from the bare power.
    EXPECT_DOUBLE_EQ(busbarK(35, 50), 1.0);
    EXPECT_NEAR(busbarK(45, 40), 0.99999785875, 1e-11);
    EXPECT_EQ(busbarReference(45), 30);
    EXPECT_EQ(busbarReference(46), 50);
}

TEST(SizingRules, BusbarQueryConditionsAndOrder)
{
    BusbarInputs in;
    in.temperatures = {35, 85, 50, 250};
    in.family = QStringLiteral("BARRE");
    in.group = QStringLiteral("BRP");
    in.thickness = 12.5;
    in.width = 40;
    in.barsPerPhase = 2;
    const SqlText sql = busbarSizing(QStringLiteral("IT"), in).sql;
    // The conditions after WHERE, in order. The width binds to Q.Width, the thickness to Q.Depth,
    // and the required current 250 is the last value.
    const QStringList tail = sql.lines.mid(sql.lines.indexOf(QStringLiteral("WHERE Q.Famiglia=?")));
    EXPECT_EQ(tail, (QStringList{QStringLiteral("WHERE Q.Famiglia=?"), QStringLiteral("AND Q.Gruppo=?"), QStringLiteral("AND Q.Width=?"),
                                 QStringLiteral("AND Q.Depth=?"), QStringLiteral("AND Q.InomDeltaT >= ?"),
                                 QStringLiteral("ORDER BY Q.InomDeltaT")}));
    EXPECT_EQ(sql.values, (QVariantList{QStringLiteral("BARRE"), QStringLiteral("BRP"), 40.0, 12.5, 250}));

    // With no width and 5 bars per phase there is no rated column, so the result has no SQL and a
    // missing text that names the count.
    in.width.reset();
    in.barsPerPhase = 5;
    const SizingQuery five = busbarSizing(QStringLiteral("IT"), in);
    EXPECT_FALSE(five.ok());
    EXPECT_TRUE(five.sql.lines.isEmpty());
    EXPECT_TRUE(ownMessageText(TranslationLookup(), five.missing, QStringLiteral("IT")).endsWith(QStringLiteral("for 5 bars per phase.")));
}

// f = √(ΔT/50) × a per-count factor of 1, 1.8, 2.5 or 3.2. At ΔT 40, √0.8 = 0.8944 and × 1.8 =
// 1.60997; at ΔT 80, √1.6 = 1.2649.
TEST(SizingRules, FlexibleFactorsOfTheWorkedTable)
{
    const struct {
        int deltaT;
        const char *factors[4];
    } cases[] = {{50, {"1", "1.8", "2.5", "3.2"}},
                 {40, {"0.894427190999916", "1.60996894379985", "2.23606797749979", "2.86216701119973"}},
                 {80, {"1.26491106406735", "2.27683991532123", "3.16227766016838", "4.04771540501553"}}};
    for (const auto &c : cases)
        for (int item = 0; item < 4; ++item) {
            FlexibleInputs in;
            in.temperatures = {35, 35 + c.deltaT, c.deltaT, 0};
            in.family = QStringLiteral("BARREFLEX");
            in.width = 20;
            in.barsPerPhase = item + 1;
            EXPECT_EQ(ratingLine(flexibleSizing(QStringLiteral("EN"), in).sql),
                      QStringLiteral(", Prodotti.Inom*%1 AS InomDeltaT").arg(QLatin1String(c.factors[item])));
        }
}

TEST(SizingRules, JointFactorsAndWhatIsMissing)
{
    const struct {
        int item;
        double section;
        const char *text;
    } cases[] = {{1, 25, "1.00"},  {1, 240, "1.00"}, {2, 120, "1.65"}, {3, 50, "1.95"}, {3, 35, "2.00"}, {2, 240, "1.55"},
                 {3, 120, "1.85"}, {3, 240, "1.75"}, {2, 95, ""},      {4, 25, ""},     {2, 120.5, ""},  {0, 25, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(jointFactorText(c.item, c.section), QLatin1String(c.text)) << c.item << " " << c.section;

    JointInputs in;
    in.temperatures = {35, 85, 50, 0};
    in.family = QStringLiteral("GIUNTI");
    in.group1 = QStringLiteral("JL1");
    in.group2 = QStringLiteral("JL2");
    in.length = 330;
    in.width = 32;
    in.section = 120;
    in.jointsPerPhase = 2;
    // The Kappa is passed in and the rating is Inom × Kappa × fixed factor. Either of the two
    // groups matches, followed by length, width, section and current.
    const SizingQuery q = jointSizing(QStringLiteral("EN"), in, 0.93);
    EXPECT_EQ(ratingLine(q.sql), QStringLiteral(", Prodotti.Inom*0.93*1.65 AS InomDeltaT"));
    EXPECT_TRUE(q.sql.lines.contains(QStringLiteral("AND (Q.Gruppo=? OR Q.Gruppo=?)")));
    EXPECT_EQ(q.sql.values, (QVariantList{QStringLiteral("GIUNTI"), QStringLiteral("JL1"), QStringLiteral("JL2"), 330.0, 32.0, 120.0, 0}));

    in.section = 95;
    in.temperatures = {48, 85, 37, 0};
    // A missing Kappa and a missing fixed factor each give their own message, and the latter
    // builds no SQL.
    const SizingQuery noKappa = jointSizing(QStringLiteral("EN"), in, std::nullopt);
    EXPECT_EQ(ownMessageText(TranslationLookup(), noKappa.missing, QStringLiteral("EN")),
              QStringLiteral("The catalog has no connector factor for 95 mm² at ΔT 37."));
    const SizingQuery noFactor = jointSizing(QStringLiteral("EN"), in, 0.9);
    EXPECT_TRUE(ownMessageText(TranslationLookup(), noFactor.missing, QStringLiteral("EN"))
                    .startsWith(QStringLiteral("There is no factor for 2 connectors per phase on 95 mm²")));
    EXPECT_TRUE(noFactor.sql.lines.isEmpty());
}

TEST(SizingRules, CompletenessAndWarningBounds)
{
    // Busbars size from ΔT 5 up with no upper limit, flexible busbars up to 105 and joints up to
    // 80. ΔT 4 warns for busbars and joints, and flexible busbars warn at ΔT 81 yet still size.
    EXPECT_TRUE(busbarComplete(true, 5, true));
    EXPECT_FALSE(busbarComplete(true, 4, true));
    EXPECT_FALSE(busbarComplete(false, 50, true));
    EXPECT_FALSE(busbarComplete(true, 50, false));
    EXPECT_TRUE(busbarComplete(true, 200, true)) << "busbars have no upper bound";

    EXPECT_TRUE(flexibleComplete(105, true));
    EXPECT_FALSE(flexibleComplete(106, true));
    EXPECT_FALSE(flexibleComplete(50, false));
    EXPECT_TRUE(flexibleDeltaTWarning(81) && flexibleComplete(81, true)) << "warned and still sized";

    EXPECT_TRUE(jointComplete(80, true, true, true, true));
    EXPECT_FALSE(jointComplete(81, true, true, true, true));
    EXPECT_FALSE(jointComplete(50, true, true, true, false));
    EXPECT_FALSE(jointComplete(50, false, true, true, true));
    EXPECT_FALSE(jointDeltaTWarning(80));
    EXPECT_TRUE(jointDeltaTWarning(4) && busbarDeltaTWarning(4) && !busbarDeltaTWarning(5));
    // Flexible busbars warn on a Te above 105, so 110 warns and 105 does not.
    EXPECT_TRUE(flexibleTeWarning(110) && !flexibleTeWarning(105));
}

TEST(SizingRules, WorkingLinesWithTheFactor)
{
    TranslationLookup none; // a translations file without our keys: the built-in English
    BusbarInputs b;
    // Ta 45 and ΔT 40 use the 30 K ratings with f 1.1714; the flexible line works out to √0.8 ×
    // 1.8 = 1.6100 and the joint line to 0.93 × 1.65 = 1.5345.
    b.temperatures = {45, 85, 40, 0};
    b.group = QStringLiteral("BRF");
    b.barsPerPhase = 2;
    EXPECT_EQ(ownMessageText(none, busbarSizing(QStringLiteral("EN"), b).working, QStringLiteral("EN")),
              QStringLiteral("k 1.0000 · ΔT 40 → ratings at ΔT 30 · f = (40/30)^0.55 × k = 1.1714"));
    FlexibleInputs f;
    f.temperatures = {45, 85, 40, 0};
    f.barsPerPhase = 2;
    EXPECT_EQ(ownMessageText(none, flexibleSizing(QStringLiteral("EN"), f).working, QStringLiteral("EN")),
              QStringLiteral("f = √(40/50) × 1.8 = 1.6100"));
    JointInputs j;
    j.temperatures = {35, 85, 50, 0};
    j.section = 120;
    j.jointsPerPhase = 2;
    EXPECT_EQ(ownMessageText(none, jointSizing(QStringLiteral("EN"), j, 0.93).working, QStringLiteral("EN")),
              QStringLiteral("Kappa(120 mm², ΔT 50) 0.93 × 1.65 = 1.5345"));
}

class SizingQueries : public ::testing::Test {
protected:
    // Opens the fixture databases without translations and activates tables, so built queries run
    // on qryProdotti just as the product list would.
    void SetUp() override
    {
        folder.createDatabases(sizingFixtureSql());
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    QStringList column(const QString &name)
    {
        QStringList out;
        for (int r = 0; r < dm.qryProdotti->recordCount(); ++r)
            out << dm.qryProdotti->value(r, name).toString();
        return out;
    }
    ProgramFolderFixture folder;
    TModuloDati dm;
};

TEST_F(SizingQueries, SizingResultHasTheProductListColumnsAndTheRating)
{
    BusbarInputs in;
    in.temperatures = {35, 85, 50, 600};
    in.family = QStringLiteral("BARRE");
    in.group = QStringLiteral("BRP");
    in.barsPerPhase = 1;
    // At ΔT 50 with one bar f is 1, so the ratings are the stored values, and the 600 A minimum
    // leaves 640 and 800 in ascending order.
    ProductList::open(dm, busbarSizing(QStringLiteral("IT"), in).sql);
    EXPECT_EQ(column(QStringLiteral("Codice")), (QStringList{QStringLiteral("BRP-40X5"), QStringLiteral("BRP-30X12.5")}))
        << "rating at least 600, ascending";
    EXPECT_EQ(column(QStringLiteral("InomDeltaT")), (QStringList{QStringLiteral("640"), QStringLiteral("800")}));
    // The IT language selects the Italian group description.
    EXPECT_EQ(column(QStringLiteral("DesGruppo")).value(0), QStringLiteral("BRP it"));
    const QStringList fields = dm.qryProdotti->fieldNames();
    // The rating column sits right after MaxNumBarreFase, and the raw rated columns plus some
    // package and state fields are left out of the select.
    EXPECT_EQ(fields.indexOf(QStringLiteral("InomDeltaT")), fields.indexOf(QStringLiteral("MaxNumBarreFase")) + 1);
    for (const char *gone : {"Package", "Package_um", "In_1BP_DT30", "In_4BP_DT50", "StatoProdotto"})
        EXPECT_FALSE(dm.qryProdotti->hasField(QLatin1String(gone))) << gone;
    for (const char *kept : {"PackageExtended", "GroupPicture", "ListinoZE", "ValoreCalcolato4", "Descrizione"})
        EXPECT_TRUE(dm.qryProdotti->hasField(QLatin1String(kept))) << kept;

    in.barsPerPhase = 2;
    in.temperatures.ratedCurrent = 0;
    // An unknown language still yields a runnable query, and the 2-bar result lacks BRP-30X12.5,
    // which has no 2-bar rating.
    ProductList::open(dm, busbarSizing(QStringLiteral("XX"), in).sql);
    EXPECT_EQ(column(QStringLiteral("Codice")), (QStringList{QStringLiteral("BRP-20X5"), QStringLiteral("BRP-40X5")}))
        << "a product without the rating is left out; an unknown language still runs";
}

TEST_F(SizingQueries, BusbarFillersKeepFractionsAndEmptyCounts)
{
    // Thickness 12.5 is kept as a fraction both in the list and as the width filter.
    EXPECT_EQ(listValues(dm, busbarThicknesses(QStringLiteral("BARRE"), QStringLiteral("BRP"))), (QList<double>{5, 12.5}));
    EXPECT_EQ(listValues(dm, busbarWidths(QStringLiteral("BARRE"), QStringLiteral("BRP"), 12.5)), QList<double>{30});
    EXPECT_EQ(listValues(dm, busbarWidths(QStringLiteral("BARRE"), QStringLiteral("BRP"), 5)), (QList<double>{20, 40}));
    // A null count and a thickness with no row both give 0.
    EXPECT_EQ(readBarsPerPhase(dm, QStringLiteral("BRP"), 5), 4);
    EXPECT_EQ(readBarsPerPhase(dm, QStringLiteral("BRF"), 5), 0) << "an empty count";
    EXPECT_EQ(readBarsPerPhase(dm, QStringLiteral("BRP"), 7), 0) << "no row";
}

TEST_F(SizingQueries, FlexibleListsTakeTheirGroupsTheQueryDoesNot)
{
    // The width and height lists filter on the family, plus the width when one is given.
    EXPECT_EQ(listValues(dm, flexibleWidths(QStringLiteral("BARREFLEX"))), (QList<double>{20, 24}));
    EXPECT_EQ(listValues(dm, flexibleHeights(QStringLiteral("BARREFLEX"), 20)), (QList<double>{5, 10}));
    EXPECT_EQ(listValues(dm, flexibleHeights(QStringLiteral("BARREFLEX"), std::nullopt)), (QList<double>{5, 10}));

    FlexibleInputs in;
    in.temperatures = {35, 85, 50, 0};
    in.family = QStringLiteral("BARREFLEX");
    in.width = 20;
    in.height = 5;
    // The sizing query ignores the group, so the ZZZ row of the same size appears beside CFX.
    ProductList::open(dm, flexibleSizing(QStringLiteral("EN"), in).sql);
    QStringList codes = column(QStringLiteral("Codice"));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("CFX-20X5"), QStringLiteral("ZZZ-20X5")}));
}

TEST_F(SizingQueries, JointListsAndFactor)
{
    const QString f = QStringLiteral("GIUNTI"), g1 = QStringLiteral("JL1"), g2 = QStringLiteral("JL2");
    EXPECT_EQ(listValues(dm, jointHeights(f, g1, g2, 330.0)), (QList<double>{32, 40}));
    EXPECT_EQ(listValues(dm, jointSections(f, g1, g2, 330.0, 32.0)), (QList<double>{50, 95, 120}));
    // The Kappa needs an exact (section, ΔT) pair, so ΔT 37 has none for 120 mm².
    EXPECT_EQ(readJointKappa(dm, 120, 40), std::optional<double>(0.93));
    EXPECT_EQ(readJointKappa(dm, 120, 37), std::nullopt);

    JointInputs in;
    in.temperatures = {45, 85, 40, 500};
    in.family = f;
    in.group1 = g1;
    in.group2 = g2;
    in.length = 330;
    in.width = 32;
    in.section = 120;
    in.jointsPerPhase = 2;
    // At ΔT 40 Kappa is 0.93, and the rating 400 × 0.93 × 1.65 = 613.8 passes the 500 A minimum.
    ProductList::open(dm, jointSizing(QStringLiteral("EN"), in, readJointKappa(dm, 120, 40)).sql);
    EXPECT_EQ(column(QStringLiteral("Codice")), QStringList{QStringLiteral("JL1-120-330")});
    EXPECT_NEAR(dm.qryProdotti->value(0, QStringLiteral("InomDeltaT")).toDouble(), 400 * 0.93 * 1.65, 1e-9);
}

} // namespace
