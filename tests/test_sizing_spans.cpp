/*
 * Checks the span calculations for busbar supports and insulators (peak current, the limits set by
 * the support and by the bars, the truncated spacing and end distance, the cap, the working texts)
 * and the phase-distance, thread and completeness rules around them. workedSupport and
 * workedInsulator each give one base case that tests copy and change one field at a time.
 * SpanQueries opens databases from the spans fixture and checks the list and sizing queries for
 * supports, insulators and distribution blocks, loading results through ProductList::open or
 * listColumn.
 */
#include "spans_fixture.h"
#include "support.h"

#include "calc/numberinput.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "i18n/translation.h"
#include "sizing/spans.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Sizing;

namespace {

SupportSpanInputs workedSupport()
{
    // Transverse bars, two per phase of 60 × 10, 75 mm apart at 20 kA; supportR and barK also
    // accept text, as later tests show.
    SupportSpanInputs in;
    in.code = QStringLiteral("PBT-60");
    in.supportR = 1000;
    in.barK = 1;
    in.transverse = true;
    in.distance = 75;
    in.icc = 20;
    in.width = 60;
    in.thickness = 10;
    in.barsPerPhase = 2;
    return in;
}

TEST(SupportSpan, WorkedExamplesTruncateAndCap)
{
    // Peak 40 kA. The bars allow 32.8 mm against the support's 269.4, so the bars govern and
    // spacing truncates to 32, with an end distance of a quarter, 32 / 4 = 8.
    SpanResult r = CheckSupportSpan(workedSupport());
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.peak, 40);
    EXPECT_NEAR(r.supportLimit, 269.4, 0.05);
    EXPECT_NEAR(r.barLimit, 32.8, 0.05);
    EXPECT_EQ(r.spacing, 32);
    EXPECT_EQ(r.end, 8);
    EXPECT_EQ(r.working.text.key, Texts::SpanBarsGovern.key);

    SupportSpanInputs in = workedSupport();
    // At 0 kA both the spacing and the end distance are 0.
    in.icc = 0;
    r = CheckSupportSpan(in);
    EXPECT_EQ(r.spacing, 0);
    EXPECT_EQ(r.end, 0);

    in = workedSupport();
    // At 0.1 kA the limits exceed the cap, so spacing stops at 900 and end at 225.
    in.icc = 0.1;
    r = CheckSupportSpan(in);
    EXPECT_EQ(r.spacing, 900);
    EXPECT_EQ(r.end, 225);
    EXPECT_EQ(r.working.text.key, Texts::SpanCapped.key);

    // A support limit of 269.9 mm with strong bars: truncation, never rounding.
    in = workedSupport();
    in.supportR = 269.9 * 0.174 * 1600 / 75;
    in.barK = 1e9;
    r = CheckSupportSpan(in);
    // 269 / 4 = 67.25, which truncates to 67.
    EXPECT_EQ(r.spacing, 269);
    EXPECT_EQ(r.end, 67);
    EXPECT_EQ(r.working.text.key, Texts::SpanSupportGoverns.key);

    // Flat bars take the section modulus across: b²·s/6.
    in = workedSupport();
    in.transverse = false;
    r = CheckSupportSpan(in);
    // Two bars of b²·s/6 = 60²·10/6 = 6000 each; the expected limit is written out from that
    // section modulus.
    EXPECT_NEAR(r.barLimit, 1000 * std::sqrt(2 * 6000.0 * 75 / (87000 * 1600)), 1e-9);
}

// Working lines write their figures as the language writes numbers, and a capped span, whose text
// has no place for the spacing, asks for no missing argument.
TEST(SupportSpan, WorkingLinesFollowTheLanguageAndNameOnlyTheirFigures)
{
    SupportSpanInputs in = workedSupport();
    in.icc = 1;
    in.distance = 300;
    const SpanResult capped = CheckSupportSpan(in);
    ASSERT_TRUE(capped.capped);
    // Static, because only a captureless lambda converts to QtMessageHandler; any Qt warning
    // raised while formatting, such as a missing argument, is collected here.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { warnings << m; });
    const QString de = ownMessageText(TranslationLookup(), capped.working, QStringLiteral("DE"));
    const QString en = ownMessageText(TranslationLookup(), capped.working, QStringLiteral("EN"));
    // The previous handler is restored before any EXPECT, so failures log normally.
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    const QLocale german = numberLocale(QStringLiteral("DE"));
    EXPECT_TRUE(de.contains(german.toString(capped.supportLimit, 'f', 1))) << de.toStdString();
    EXPECT_TRUE(de.startsWith(QStringLiteral("Ip ") + german.toString(capped.peak, 'f', 1) + QStringLiteral(" kA"))) << de.toStdString();
    EXPECT_TRUE(en.contains(numberLocale(QStringLiteral("EN")).toString(capped.supportLimit, 'f', 1))) << en.toStdString();
    EXPECT_NE(de, en);
    // The German locale groups thousands with a dot and uses a comma for decimals.
    EXPECT_EQ(formatNumber(1132.4, german, 1), QStringLiteral("1.132,4"));
}

TEST(SupportSpan, SupportFigureThatIsNotANumberIsNamed)
{
    SupportSpanInputs in = workedSupport();
    // A non-numeric support figure makes the result fail with a message naming both the product
    // code and the value.
    in.supportR = QStringLiteral("n/a");
    const SpanResult r = CheckSupportSpan(in);
    ASSERT_FALSE(r.ok());
    const QString said = ownMessageText(TranslationLookup(), r.error, QStringLiteral("EN"));
    EXPECT_TRUE(said.contains(QStringLiteral("PBT-60")) && said.contains(QStringLiteral("n/a"))) << said.toStdString();
    in.supportR = QVariant();
    EXPECT_FALSE(CheckSupportSpan(in).ok()) << "an empty figure is not a number either";
    in.supportR = QStringLiteral("1000");
    in.barK = QStringLiteral("x");
    EXPECT_EQ(CheckSupportSpan(in).spacing, 0) << "an unreadable K counts as 0";
}

TEST(SupportSpan, FlatDistanceRules)
{
    const struct {
        double width;
        const char *minRule, *maxRule;
        int minimum, maximum;
        bool enabled;
    } cases[] = {{60, "b+20", "b+20", 80, 80, false},
                 {60, "b+40", "160", 100, 160, true},
                 {120, "b+40", "160", 160, 160, false},
                 {60, "b+40", "b+40", 5, 500, true}};
    for (const auto &c : cases) {
        // A rule is a number or b plus a number, b being the width: at width 60, b+20 gives 80 and
        // b+40 gives 100, up to 160. Equal bounds disable the field, the fourth case falls back to
        // 5 and 500, and the value starts at the minimum.
        const FlatDistanceRange r = ApplyFlatPhaseDistanceLimits(c.width, QLatin1String(c.minRule), QLatin1String(c.maxRule), 5, 500);
        EXPECT_EQ(r.minimum, c.minimum) << c.width << c.minRule;
        EXPECT_EQ(r.maximum, c.maximum) << c.width << c.minRule;
        EXPECT_EQ(r.value, c.minimum);
        EXPECT_EQ(r.enabled, c.enabled);
    }
}

TEST(SupportSpan, TransverseDistancesByBoundsAndJun)
{
    // PBT takes the table distances between its two bounds, so 180 to 200 gives none, while JUN
    // gives 70 whatever the bounds.
    EXPECT_EQ(transverseDistances(QStringLiteral("PBT"), QStringLiteral("60"), QStringLiteral("130")),
              (QList<double>{62.5, 75, 87.5, 100, 112.5, 125}));
    EXPECT_EQ(transverseDistances(QStringLiteral("PBT"), QStringLiteral("75"), QStringLiteral("75")), QList<double>{75});
    EXPECT_TRUE(transverseDistances(QStringLiteral("PBT"), QStringLiteral("180"), QStringLiteral("200")).isEmpty());
    EXPECT_EQ(transverseDistances(QStringLiteral("JUN"), QStringLiteral("180"), QStringLiteral("200")), QList<double>{70});
    EXPECT_EQ(transverseDistanceTable().size(), 11);
    // Keeps the widths between the bounds, both bounds included.
    EXPECT_EQ(widthsWithin({20, 40, 60, 80, 100}, 40, 80), (QList<double>{40, 60, 80}));
}

TEST(SupportSpan, CompletenessAndBlockOptions)
{
    // Fields in order are arrangement, phases, blocks, bars per phase, material and thickness;
    // flat bars (F) also need a block choice.
    SupportSelection s{QStringLiteral("T"), QStringLiteral("3P"), {}, 2.0, QStringLiteral("Cu"), 10.0};
    EXPECT_TRUE(supportComplete(s)) << "transverse bars need no block";
    s.arrangement = QStringLiteral("F");
    EXPECT_FALSE(supportComplete(s));
    s.blocks = QStringLiteral("LL");
    EXPECT_TRUE(supportComplete(s));
    s.thickness.reset();
    EXPECT_FALSE(supportComplete(s));

    // Flat bars pick block pictures 0 and 1 for 3P and 2 and 3 for 3P+N; without phases, or with
    // transverse bars, the choice is disabled.
    EXPECT_EQ(supportBlockOptions(QStringLiteral("F"), QStringLiteral("3P+N")).pictures, (QList<int>{2, 3}));
    EXPECT_EQ(supportBlockOptions(QStringLiteral("F"), QStringLiteral("3P")).pictures, (QList<int>{0, 1}));
    EXPECT_FALSE(supportBlockOptions(QStringLiteral("F"), QString()).enabled);
    EXPECT_FALSE(supportBlockOptions(QStringLiteral("T"), QStringLiteral("3P")).enabled);
}

InsulatorSpanInputs workedInsulator()
{
    // Flat layout with two 60 × 10 bars on a 60 mm insulator, three phases at 25 kA; the distance
    // is the one computed for this layout, 74 mm in the table below.
    InsulatorSpanInputs in;
    in.arrangement = Arrangement::Flat;
    in.height = 60;
    in.bars = 2;
    in.thickness = 10;
    in.width = 60;
    in.rt = 300;
    in.rf = 500;
    in.sigma = 2050;
    in.phases = 3;
    in.icc = 25;
    in.distance = UpdateInsulatorPhaseDistance(Arrangement::Flat, 60, 2, 60, 10, 50).value;
    return in;
}

TEST(InsulatorSpan, PhaseDistances)
{
    // Codes parse without regard to case; 3P+N counts as 4 phases and an unknown code as 0.
    const auto T = arrangementFromCode(QStringLiteral("T")), F = arrangementFromCode(QStringLiteral("f"));
    ASSERT_EQ(T, Arrangement::Transverse);
    ASSERT_EQ(F, Arrangement::Flat);
    EXPECT_EQ(arrangementCodes(), texts({"T", "F"}));
    EXPECT_EQ(insulatorPhaseCodes(), texts({"2P", "3P", "3P+N"}));
    EXPECT_EQ(insulatorPhasesFromCode(QStringLiteral("3P+N")), 4);
    EXPECT_EQ(insulatorPhasesFromCode(QStringLiteral("4P")), 0);
    const struct {
        std::optional<Arrangement> arrangement;
        int h, nb, w, s;
        double ch, value;
        std::optional<double> minimum;
    } cases[] = {{T, 60, 2, 60, 10, 50, 80, 0.0},  {F, 60, 1, 40, 10, 60, 60, 60.0}, {F, 60, 1, 50, 10, 60, 64, 64.0},
                 {F, 60, 2, 60, 10, 50, 74, 74.0}, {F, 60, 0, 60, 10, 50, 0, {}},    {{}, 60, 2, 60, 10, 50, 0, {}}};
    for (const auto &c : cases) {
        // No bars, or no arrangement, give distance 0 and no minimum; a transverse layout gives 80
        // with minimum 0.
        const PhaseDistance p = UpdateInsulatorPhaseDistance(c.arrangement, c.h, c.nb, c.w, c.s, c.ch);
        EXPECT_EQ(p.value, c.value) << c.w;
        EXPECT_EQ(p.minimum, c.minimum) << c.w;
    }
}

TEST(InsulatorSpan, WorkedExampleFactorsAndCap)
{
    // Peak 52.5 kA at 25 kA. The support limit of 617.2 mm is below the bars' 2755.3, so spacing
    // truncates to 617.
    const SpanResult r = CheckInsulatorSpan(workedInsulator());
    EXPECT_DOUBLE_EQ(r.peak, 52.5);
    EXPECT_NEAR(r.barLimit, 2755.3, 0.05);
    EXPECT_NEAR(r.supportLimit, 617.2, 0.05);
    EXPECT_EQ(r.spacing, 617);

    InsulatorSpanInputs in = workedInsulator();
    in.phases = 2;
    // Two phases divide by 0.2 instead of 0.174, which scales the limit by 0.174/0.2; four phases
    // count as three.
    EXPECT_NEAR(CheckInsulatorSpan(in).supportLimit, r.supportLimit * 0.174 / 0.2, 1e-9) << "two phases use 0.2";
    in.phases = 4;
    EXPECT_DOUBLE_EQ(CheckInsulatorSpan(in).supportLimit, r.supportLimit);

    in = workedInsulator();
    // The bar limit scales with √σ: BA2 bars use 600 against PRP's 2050, and an empty code gives
    // 0.
    in.sigma = insulatorBarSigma(QStringLiteral("BA2"));
    EXPECT_NEAR(CheckInsulatorSpan(in).barLimit / r.barLimit, std::sqrt(600.0 / 2050), 1e-12);
    EXPECT_EQ(insulatorBarSigma(QStringLiteral("PRP")), 2050);
    EXPECT_EQ(insulatorBarSigma(QString()), 0);

    in = workedInsulator();
    in.icc = 1;
    // At 1 kA the limits exceed the cap, so spacing is 900.
    EXPECT_EQ(CheckInsulatorSpan(in).spacing, 900);

    // Pointers to members zero one input at a time from the worked case; each gives spacing 0, as
    // does 0 kA below.
    for (auto zero :
         {&InsulatorSpanInputs::bars, &InsulatorSpanInputs::width, &InsulatorSpanInputs::thickness, &InsulatorSpanInputs::phases}) {
        in = workedInsulator();
        in.*zero = 0;
        EXPECT_EQ(CheckInsulatorSpan(in).spacing, 0);
    }
    in = workedInsulator();
    in.icc = 0;
    EXPECT_EQ(CheckInsulatorSpan(in).spacing, 0);
}

TEST(InsulatorSpan, ThreadsAndBars)
{
    // Threads print as M plus the number and parse back, keeping a decimal such as 6.5.
    EXPECT_EQ(threadText(8), QStringLiteral("M8"));
    EXPECT_EQ(threadText(6.5), QStringLiteral("M6.5"));
    EXPECT_EQ(threadNumber(QStringLiteral("M6.5")), std::optional<double>(6.5));
    // BRF bars allow one per phase, and no group gives 1 to 3.
    EXPECT_EQ(insulatorBarsPerPhase(QStringLiteral("BRF")), QList<double>{1});
    EXPECT_EQ(insulatorBarsPerPhase(QString()), (QList<double>{1, 2, 3}));
    EXPECT_TRUE(insulatorWidthFits(60, 10, 10, 50, 20));
    EXPECT_FALSE(insulatorWidthFits(250, 10, 10, 50, 20)) << "5 x CH or wider";
    EXPECT_FALSE(insulatorWidthFits(12, 10, 10, 50, 20)) << "narrower than the insulator's depth";
    EXPECT_FALSE(insulatorWidthFits(60, 5, 10, 50, 20));
}

class SpanQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Like SizingQueries but on the spans fixture. codes() sorts so row order does not matter,
        // and numbers() reads a list query's values as doubles.
        folder.createDatabases(spansFixtureSql());
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
    }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < dm.qryProdotti->recordCount(); ++r)
            out << dm.qryProdotti->value(r, QStringLiteral("Codice")).toString();
        out.sort();
        return out;
    }
    QList<double> numbers(const SqlText &sql)
    {
        QList<double> out;
        for (const QVariant &v : listColumn(dm, sql))
            out << v.toDouble();
        return out;
    }
    ProgramFolderFixture folder;
    TModuloDati dm;
};

TEST_F(SpanQueries, SupportListsAndSizingRows)
{
    EXPECT_EQ(numbers(supportBarsPerPhase(QStringLiteral("T"), QStringLiteral("3P"))), (QList<double>{1, 2}));
    EXPECT_EQ(numbers(supportBarThicknesses(QStringLiteral("T"), QStringLiteral("3P"), 2, QStringLiteral("Cu"))), QList<double>{10});
    // The material is a bound value, so a quote in it only fails to match.
    EXPECT_TRUE(numbers(supportBarThicknesses(QStringLiteral("T"), QStringLiteral("3P"), 2, QStringLiteral("\"Cu"))).isEmpty())
        << "a quote is a value, not SQL";

    SupportSelection s{QStringLiteral("T"), QStringLiteral("3P"), {}, 2.0, QStringLiteral("Cu"), 10.0};
    // Transverse 3P with two 10 mm bars returns all three matching supports from both groups.
    ProductList::open(dm, supportSizing(QStringLiteral("EN"), QStringLiteral("PORTABARRE"), s));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("JUN-30"), QStringLiteral("PBT-60"), QStringLiteral("PBT-BAD")}));
    for (const char *field :
         {"CodiceKit", "Supporto_R", "Barra_K", "Fasi_Distanza_min", "Barra_Larghezza_Max", "PackageExtended", "ListinoA", "Descrizione"})
        EXPECT_TRUE(dm.qryProdotti->hasField(QLatin1String(field))) << field;
    for (const char *gone : {"Package", "Package_um", "StatoProdotto"})
        EXPECT_FALSE(dm.qryProdotti->hasField(QLatin1String(gone))) << gone;

    // Flat bars also filter on the block type, here LT.
    s = {QStringLiteral("F"), QStringLiteral("3P"), QStringLiteral("LT"), 1.0, QStringLiteral("Cu"), 10.0};
    ProductList::open(dm, supportSizing(QStringLiteral("EN"), QStringLiteral("PORTABARRE"), s));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("PBF-LT")}) << "flat bars filter on the block type";

    EXPECT_EQ(widthsWithin(numbers(supportWidths(10)), 40, 80), (QList<double>{40, 60, 80}))
        << "every bar group's width once, within the bounds";
}

TEST_F(SpanQueries, InsulatorListsAndSizing)
{
    const QString f = QStringLiteral("ISOLATORI");
    QList<double> heights = numbers(insulatorHeights(f, QStringLiteral("ISO")));
    // Heights are sorted before comparing, since the test does not rely on the query's order.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (QList<double>{40, 60}));
    EXPECT_EQ(numbers(insulatorThreads(f, QStringLiteral("ISO"), 60)), (QList<double>{6.5, 8}));

    // Sizing takes the group, the height and the thread text, and M6.5 selects the one row.
    ProductList::open(dm, insulatorSizing(QStringLiteral("EN"), f, {QStringLiteral("ISO"), 60.0, QStringLiteral("M6.5")}));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("ISO-60-M65")});

    EXPECT_EQ(numbers(insulatorBarThicknesses(QStringLiteral("BRP"), 20)), QList<double>{10});
    EXPECT_EQ(numbers(insulatorBarThicknesses(QStringLiteral("BRF"), 20)), QList<double>{10}) << "12 x 5 is narrower than 20";
    // BRF has no width row for 50, while BRP has four rows both with the 50 bound and through its
    // Width column.
    EXPECT_TRUE(listColumn(dm, insulatorBarTypeWidths(QStringLiteral("BRF"), 50)).isEmpty());
    EXPECT_EQ(listColumn(dm, insulatorBarTypeWidths(QStringLiteral("BRP"), 50)).size(), 4);
    EXPECT_EQ(listColumn(dm, insulatorBarWidthRows(QStringLiteral("BRP")), QStringLiteral("Width")).size(), 4);
}

TEST_F(SpanQueries, DistributionBlocks)
{
    const QString f = QStringLiteral("RIPARTITORI");
    EXPECT_EQ(numbers(distributionBlockCurrents(f, QStringLiteral("3P"))), (QList<double>{100, 125}))
        << "each current once, only the six groups";
    EXPECT_EQ(numbers(distributionBlockOutlets(f, QStringLiteral("3P"), 125)), (QList<double>{7, 7, 9}))
        << "a count that two groups offer is listed twice";
    // The sizing query takes every group, so XXX appears beside the two block groups.
    ProductList::open(dm, distributionBlockSizing(QStringLiteral("EN"), f, {QStringLiteral("3P"), 125.0, 7.0}));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("RPB-125-7"), QStringLiteral("RPU-125-7"), QStringLiteral("XXX-125-7")}))
        << "the sizing query takes every group";
}

} // namespace
