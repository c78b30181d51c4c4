/*
 * Tests the electrical calculators as pure functions: peak current, rated currents, transformer
 * and generator short-circuit values, and minimum bar sections. It also tests the single number
 * reader and formatter that every calculator field uses. Then it drives the calculator dialog on
 * its own by typing into named fields, one key at a time, and checks the results, tooltips and
 * clipboard. Finally it opens the dialog through the main window's actions and language switch.
 * Most pure tests are tables of cases run in a loop, with the input streamed into each failure
 * message.
 */
#include "uisupport.h"

#include "calc/calculators.h"
#include "calc/numberinput.h"
#include "i18n/translation.h"
#include "ui/calc/dlgcalc.h"
#include "ui/mainwindow/formmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace Calculators;

namespace {

// The tests show the two formats: English "1,820" and "250.0", Italian "1.820" and "1500,25".
const QLocale English = numberLocale(QStringLiteral("EN"));
const QLocale Italian = numberLocale(QStringLiteral("IT"));

// The factor rises by band, each band including its upper bound: 1.5 up to 5, 1.7 to 10, 2.0 to
// 20, 2.1 to 50 and 2.2 above, so 60 gives 132. Zero, negative and NaN inputs give 0.
TEST(Calculators, PeakCurrentByBand)
{
    const struct {
        double icc, peak;
    } cases[] = {{5, 7.5}, {5.01, 1.7 * 5.01}, {10, 17}, {20, 40}, {50, 105}, {60, 132}, {0, 0}, {-3, 0}, {NAN, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CalcIcc3p(c.icc), c.peak) << c.icc;
}

TEST(Calculators, RatedCurrents)
{
    // 100 kVA over 400 V gives 250 A; dividing by √3 gives 144.3 A for three-phase.
    EXPECT_EQ(formatNumber(CalcIn(100, 400), English, 1), QStringLiteral("250.0"));
    EXPECT_EQ(formatNumber(CalcIn3(100, 400), English, 1), QStringLiteral("144.3"));
    EXPECT_EQ(CalcIn(100, 0), 0) << "no voltage: no current, not infinity";
    EXPECT_EQ(CalcIn3(100, 0), 0);
    // With the voltage still missing, neither current is produced, not even a zero.
    const RatedCurrentOutputs typing = ratedCurrentOutputs(100, std::nullopt);
    EXPECT_FALSE(typing.in || typing.in3);
}

TEST(Calculators, TransformerFromTheTable)
{
    // transformerOutputs takes a row index into TransformerTable, not the power, so the lambda
    // maps a power to its row, or -1 when absent.
    const auto row = [](int sn) {
        for (std::size_t i = 0; i < TransformerTable.size(); ++i)
            if (TransformerTable[i].sn == sn)
                return int(i);
        return -1;
    };
    const struct {
        std::optional<TransformerType> type;
        int sn;
        std::optional<double> parallel;
        QString ucc, in3, icc3;
    } cases[] = {
        {TransformerType::Oil, 630, 2, QStringLiteral("4"), QStringLiteral("1,820"), QStringLiteral("44.2")},
        {TransformerType::Resin, 3000, 1, QStringLiteral("7"), QStringLiteral("4,552"), QStringLiteral("59.8")},
        {TransformerType::Oil, 100, 1, QStringLiteral("4"), QStringLiteral("145"), QStringLiteral("3.6")},
        {TransformerType::Resin, 0, 1, {}, {}, {}}, // type chosen, no rated power yet
        {std::nullopt, 630, 1, {}, {}, {}}, // no type
        {TransformerType::Oil, 630, std::nullopt, QStringLiteral("4"), {}, {}}, // number being typed
    };
    for (const auto &c : cases) {
        // A zero power in a case stands for no power chosen yet, so no index is passed.
        const std::optional<int> sn = c.sn ? std::optional(row(c.sn)) : std::nullopt;
        const TransformerOutputs out = transformerOutputs(c.type, sn, c.parallel);
        // Each missing output is compared as an empty string, so a case with {} asserts the output
        // is absent.
        EXPECT_EQ(out.ucc ? formatNumber(*out.ucc, English, -1) : QString(), c.ucc) << c.sn;
        EXPECT_EQ(out.in3 ? formatNumber(*out.in3, English, 0) : QString(), c.in3) << c.sn;
        EXPECT_EQ(out.icc3 ? formatNumber(*out.icc3, English, 1) : QString(), c.icc3) << c.sn;
    }
}

TEST(Calculators, MinimumSections)
{
    // 10 kA for 1 s needs about 69.93 mm² of flexible bar, shown rounded as 70, and 57 mm² of
    // rigid bar.
    const SectionOutputs out = sectionOutputs(10, 1);
    EXPECT_NEAR(*out.flexible, 69.93, 0.01);
    EXPECT_EQ(formatNumber(*out.flexible, English, 0), QStringLiteral("70"));
    EXPECT_EQ(formatNumber(*out.rigid, English, 0), QStringLiteral("57"));
    EXPECT_FALSE(sectionOutputs(10, -1).flexible) << "a negative time has no section";
    // The inner function throws on a negative time, while sectionOutputs returns no section for
    // it.
    EXPECT_THROW(CalcSezioneMinima(FlexibleBarFactor, -1, 10), std::domain_error);
}

TEST(Calculators, Generators)
{
    // 500 kVA at 400 V gives 500 / (√3 × 0.4) ≈ 721.7 A. With 10 % reactance, that is 721.7 / 0.10
    // ≈ 7.2 kA. Two units at 20 % give 2 × 721.7 / 0.20 ≈ 7.2169 kA, the same value.
    const GeneratorOutputs out = generatorOutputs(400, 1, 500, 10);
    EXPECT_EQ(formatNumber(*out.in3, English, 1), QStringLiteral("721.7"));
    EXPECT_EQ(formatNumber(*out.icc3, English, 1), QStringLiteral("7.2"));
    EXPECT_NEAR(*generatorOutputs(400, 2, 500, 20).icc3, 7.2169, 0.0001);
    const GeneratorOutputs noReactance = generatorOutputs(400, 1, 500, std::nullopt);
    EXPECT_TRUE(noReactance.in3);
    EXPECT_FALSE(noReactance.icc3) << "empty, never inf or nan";
    // Zero voltage gives zero for both outputs rather than a division result.
    const GeneratorOutputs noVoltage = generatorOutputs(0, 1, 500, 10);
    EXPECT_EQ(*noVoltage.in3, 0);
    EXPECT_EQ(*noVoltage.icc3, 0);
}

// One reader for every typed number: "." or "," is the decimal separator in every language, and
// nothing is dropped to make a number of what was typed.
TEST(NumberInput, ReadsOneSeparatorEitherWayAndNamesWhatItRefuses)
{
    // The cases show the third value is the number of decimals allowed: 0,0005 breaks the 3
    // allowed by magnitude, and count, with 0, refuses 2.5 as not whole.
    const NumberRule magnitude{0, 999999999, 3};
    const NumberRule reactance{10, 20, 2};
    const NumberRule count{1, 999, 0};
    using S = CheckedNumber;
    using P = NumberProblem;
    // Acceptable text carries a value. Intermediate text could still become valid by more typing,
    // such as "1" on the way to 15. Invalid text can never become valid, such as a sign or a
    // letter.
    const struct {
        QString text;
        NumberRule rule;
        CheckedNumber::State state;
        std::optional<double> value;
        NumberProblem problem;
    } cases[] = {
        {QStringLiteral("1,5"), magnitude, S::Acceptable, 1.5, P::None},
        {QStringLiteral("12.5"), magnitude, S::Acceptable, 12.5, P::None}, // was 125 under Italian
        {QStringLiteral(" 007 "), magnitude, S::Acceptable, 7, P::None},
        {QStringLiteral("1,500"), magnitude, S::Acceptable, 1.5, P::None}, // one separator is the decimal one
        {QStringLiteral("1.234,5"), magnitude, S::Intermediate, {}, P::Separators},
        {QStringLiteral("1,234,567"), magnitude, S::Intermediate, {}, P::Separators},
        {QStringLiteral("1 234"), magnitude, S::Intermediate, {}, P::Separators},
        {QString(), magnitude, S::Intermediate, {}, P::Empty},
        {QStringLiteral("1,"), magnitude, S::Intermediate, {}, P::Unfinished},
        {QStringLiteral("-5"), magnitude, S::Invalid, {}, P::NotANumber},
        {QStringLiteral("12a"), magnitude, S::Invalid, {}, P::NotANumber},
        {QStringLiteral("0,0005"), magnitude, S::Intermediate, {}, P::Decimals},
        {QStringLiteral("1234567890"), magnitude, S::Intermediate, {}, P::AboveMaximum},
        {QStringLiteral("1"), reactance, S::Intermediate, {}, P::BelowMinimum}, // on the way to 15
        {QStringLiteral("25"), reactance, S::Intermediate, {}, P::AboveMaximum},
        {QStringLiteral("12.5"), reactance, S::Acceptable, 12.5, P::None},
        {QStringLiteral("2.5"), count, S::Intermediate, {}, P::NotWhole},
        {QStringLiteral("2,"), count, S::Intermediate, {}, P::NotWhole},
        {QStringLiteral("0"), count, S::Intermediate, {}, P::BelowMinimum},
    };
    for (const auto &c : cases) {
        const CheckedNumber checked = checkNumber(c.text, c.rule);
        EXPECT_EQ(checked.state, c.state) << qPrintable(c.text);
        EXPECT_EQ(checked.value, c.value) << qPrintable(c.text);
        EXPECT_EQ(checked.problem, c.problem) << qPrintable(c.text);
    }
    // Leaving a field only drops a trailing separator; a refused value is never altered.
    EXPECT_EQ(settledNumberText(QStringLiteral("1,")), QStringLiteral("1"));
    EXPECT_EQ(settledNumberText(QStringLiteral("25")), QStringLiteral("25"));

    // An empty lookup still yields the built-in English text, even for IT. An unfinished number
    // has no problem text at all.
    const TranslationLookup none;
    EXPECT_EQ(numberProblemText(none, QStringLiteral("IT"), checkNumber(QStringLiteral("25"), reactance), reactance),
              QStringLiteral("The greatest value is 20."))
        << "built-in English without a translations file";
    EXPECT_TRUE(numberProblemText(none, QStringLiteral("EN"), checkNumber(QStringLiteral("1,"), magnitude), magnitude).isEmpty());

    // Input text uses the locale's decimal separator without grouping. Displayed results are
    // grouped, and NaN or infinity display as nothing.
    EXPECT_EQ(numberInputText(1500.25, Italian, 3), QStringLiteral("1500,25"));
    EXPECT_EQ(formatNumber(1820, Italian, 0), QStringLiteral("1.820"));
    EXPECT_EQ(formatNumber(NAN, English, 1), QString());
    EXPECT_EQ(formatNumber(INFINITY, English, 1), QString());
}

// A result copied from one calculator page and pasted into another's field.
TEST(NumberInput, PastedResultsLoseTheirUnitAndGrouping)
{
    // A unit is dropped and grouping is removed in the given locale's format. "1,5" is not a
    // grouped English form, so it is left for the reader, which takes it as 1.5. Text that is no
    // number comes back unchanged.
    const struct {
        QString pasted;
        QLocale locale;
        QString text;
    } cases[] = {
        {QStringLiteral("1,443.4 A"), English, QStringLiteral("1443.4")}, {QStringLiteral("1.443,4 A"), Italian, QStringLiteral("1443,4")},
        {QStringLiteral("52,5 kA"), Italian, QStringLiteral("52,5")},     {QStringLiteral("  630 "), English, QStringLiteral("630")},
        {QStringLiteral("1,5"), English, QStringLiteral("1,5")}, // not grouped: the reader takes it as 1.5
        {QStringLiteral("abc"), English, QStringLiteral("abc")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pastedNumberText(c.pasted, c.locale), c.text) << qPrintable(c.pasted);
}

// The dialog on its own, as the main window's refresh leaves it.
class CalcDialog : public ::testing::Test {
protected:
    // The type list is filled first, because the transformer page chooses from it, and the
    // language is English, so the expected results use English grouping.
    void SetUp() override
    {
        dlg.FillTransformerTypes(QStringLiteral("Oil"), QStringLiteral("Resin"));
        dlg.setLanguage(nullptr, QStringLiteral("EN"));
    }
    void TearDown() override
    {
        dlg.hide();
        // Runs after every test in this fixture, so none of them may show a message.
        EXPECT_TRUE(messages.shown.empty()) << "nothing is reported while typing";
    }
    template<typename T = QLineEdit>
    T *field(const char *name)
    {
        auto *f = dlg.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(f) << name;
        return f;
    }
    QString text(const char *name) { return field(name)->text(); }
    // Clears the field and types key by key, so the dialog reacts to each intermediate text as it
    // would to a user.
    void type(const char *name, const QString &keys)
    {
        QLineEdit *f = field(name);
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, keys);
    }
    RecordingMessages messages;
    TdlgCalc dlg;
};

TEST_F(CalcDialog, EachPageComputesFromItsFields)
{
    dlg.ShowPage(0);
    QApplication::setActiveWindow(&dlg);
    auto *types = field<QComboBox>("cbCalcIccTrasformatore_Tipo");
    auto *powers = field<QComboBox>("cbCalcIccTrasformatore_Sn");
    types->setCurrentIndex(0);
    EXPECT_EQ(text("edtCalcIccTrasformatore_Ucc"), QString()) << "no rated power yet";
    powers->setCurrentText(QStringLiteral("630"));
    type("edtCalcIccTrasformatore_N", QStringLiteral("2"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_Ucc"), QStringLiteral("4"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_In3"), QStringLiteral("1,820"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_Icc3"), QStringLiteral("44.2"));
    // 44.2 kA is the two transformers' 22.1 kA each, as the tooltip spells out.
    EXPECT_TRUE(field("edtCalcIccTrasformatore_Icc3")->toolTip().contains(QStringLiteral("2 × 22.1 kA")));
    QTest::keyClick(field("edtCalcIccTrasformatore_N"), Qt::Key_Backspace);
    // Backspace empties the count field, so the results clear instead of showing a stale number.
    EXPECT_EQ(text("edtCalcIccTrasformatore_In3"), QString()) << "no number while typing";
    QTest::keyClick(field("edtCalcIccTrasformatore_N"), Qt::Key_Up);
    types->setCurrentIndex(1);
    powers->setCurrentText(QStringLiteral("3000"));
    // The expectations that follow match one transformer of 3000 kVA, as in the table case for
    // that power.
    EXPECT_EQ(text("edtCalcIccTrasformatore_Ucc"), QStringLiteral("7"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_In3"), QStringLiteral("4,552"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_Icc3"), QStringLiteral("59.8"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_Scc"), QStringLiteral("500"));
    EXPECT_TRUE(field("edtCalcIccTrasformatore_Scc")->isReadOnly());

    dlg.ShowPage(1);
    // The minus sign is refused as it is typed, so the field ends as 400.
    type("edtCalcIn_U", QStringLiteral("-400")); // no sign is accepted
    type("edtCalcIn_S", QStringLiteral("100"));
    EXPECT_EQ(text("edtCalcIn_U"), QStringLiteral("400"));
    EXPECT_EQ(text("edtCalcIn_In"), QStringLiteral("250.0"));
    EXPECT_EQ(text("edtCalcIn_In3"), QStringLiteral("144.3"));
    EXPECT_TRUE(field("edtCalcIn_In3")->font().bold());
    type("edtCalcIn_U", QStringLiteral("0"));
    // Zero voltage shows 0.0 rather than an infinite current.
    EXPECT_EQ(text("edtCalcIn_In"), QStringLiteral("0.0"));
    EXPECT_EQ(text("edtCalcIn_In3"), QStringLiteral("0.0"));

    dlg.ShowPage(2);
    type("edtCalcIccp_Icc3", QStringLiteral("25"));
    EXPECT_EQ(text("edtCalcIccp_Icc3p"), QStringLiteral("52.5"));
    // Band 20 < Icc ≤ 50 uses 2.1, so 25 kA gives 52.5 kA.
    EXPECT_EQ(field("edtCalcIccp_Icc3p")->toolTip(), QStringLiteral("Ip = 2.1 × 25 kA (20 < Icc ≤ 50 kA)"));

    dlg.ShowPage(3);
    type("edtCalcIccTermica_Icw", QStringLiteral("10"));
    type("edtCalcIccTermica_t", QStringLiteral("1"));
    EXPECT_EQ(text("edtCalcIccTermica_SezioneBarraFlessibile"), QStringLiteral("70"));
    EXPECT_EQ(text("edtCalcIccTermica_SezioneBarra"), QStringLiteral("57"));
    EXPECT_TRUE(field("edtCalcIccTermica_SezioneBarra")->toolTip().contains(QStringLiteral("/ 176")));

    dlg.ShowPage(4);
    type("edtCalcIccGeneratore_U", QStringLiteral("400"));
    type("edtCalcIccGeneratore_S", QStringLiteral("500"));
    // The generator page arrives with one unit and 10 % reactance filled in, so voltage and power
    // alone give both results.
    EXPECT_EQ(text("edtCalcIccGeneratore_Numero"), QStringLiteral("1"));
    EXPECT_EQ(text("edtCalcIccGeneratore_X"), QStringLiteral("10"));
    EXPECT_EQ(text("edtCalcIccGeneratore_In3"), QStringLiteral("721.7"));
    EXPECT_EQ(text("edtCalcIccGeneratore_Icc3"), QStringLiteral("7.2"));
    type("edtCalcIccGeneratore_X", QString());
    EXPECT_EQ(text("edtCalcIccGeneratore_In3"), QStringLiteral("721.7"));
    EXPECT_EQ(text("edtCalcIccGeneratore_Icc3"), QString()) << "no reactance: empty, never inf";
    // 25 is above the reactance rule's maximum of 20, so no result is shown. Leaving the field
    // keeps the text and puts the reason in the tooltip.
    type("edtCalcIccGeneratore_X", QStringLiteral("25"));
    EXPECT_EQ(text("edtCalcIccGeneratore_Icc3"), QString()) << "out of range: no result";
    field("edtCalcIccGeneratore_U")->setFocus();
    EXPECT_EQ(text("edtCalcIccGeneratore_X"), QStringLiteral("25")) << "refused, not changed behind the user's back";
    EXPECT_EQ(field("edtCalcIccGeneratore_X")->toolTip(), QStringLiteral("The greatest value is 20."));
    type("edtCalcIccGeneratore_X", QStringLiteral("20"));
    // 721.7 A over 20 % gives 3.6 kA.
    EXPECT_EQ(text("edtCalcIccGeneratore_Icc3"), QStringLiteral("3.6"));

    auto *in3 = field("edtCalcIccGeneratore_In3");
    in3->setFocus();
    QTest::keyClick(in3, Qt::Key_C, Qt::ControlModifier);
    // The result is copied with its grouping and its unit appended.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("721.7 A"));
}

// A result copied with its unit and thousands separators pastes into another page's field.
TEST_F(CalcDialog, CopiedResultsPasteIntoOtherPagesAndLongResultsShowWhole)
{
    dlg.ShowPage(1);
    type("edtCalcIn_U", QStringLiteral("400"));
    type("edtCalcIn_S", QStringLiteral("1000"));
    auto *in3 = field("edtCalcIn_In3");
    QTest::keyClick(in3, Qt::Key_C, Qt::ControlModifier);
    // 1000 kVA at 400 V gives 1443.4 A, copied in English form as "1,443.4 A". Pasting strips the
    // unit and the grouping.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,443.4 A"));
    dlg.ShowPage(2);
    auto *icc = field("edtCalcIccp_Icc3");
    icc->clear();
    QTest::keyClick(icc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("edtCalcIccp_Icc3"), QStringLiteral("1443.4"));

    dlg.ShowPage(1);
    type("edtCalcIn_U", QStringLiteral("1"));
    type("edtCalcIn_S", QStringLiteral("999999999"));
    auto *in = field("edtCalcIn_In");
    EXPECT_EQ(text("edtCalcIn_In"), QStringLiteral("999,999,999,000.0"));
    // 999999999 kVA at 1 V gives 999,999,999,000.0 A, which must fit the field's contents width.
    EXPECT_LE(in->fontMetrics().horizontalAdvance(in->text()), in->contentsRect().width()) << "every digit in view";
}

TEST_F(CalcDialog, DecimalsFollowTheLanguage)
{
    dlg.ShowPage(1);
    type("edtCalcIn_U", QStringLiteral("400"));
    type("edtCalcIn_S", QStringLiteral("1,5"));
    // 1.5 kVA at 400 V is 3.75 A, shown with one decimal as 3.8.
    EXPECT_EQ(text("edtCalcIn_In"), QStringLiteral("3.8")) << "\",\" is a decimal separator in English too";
    type("edtCalcIn_S", QStringLiteral("1,000.5"));
    EXPECT_EQ(text("edtCalcIn_In"), QString()) << "thousands separators are refused, not read";
    dlg.setLanguage(nullptr, QStringLiteral("IT"));
    type("edtCalcIn_S", QStringLiteral("1000,"));
    EXPECT_EQ(text("edtCalcIn_In"), QString()) << "\"1000,\" holds no number yet";
    QTest::keyClicks(field("edtCalcIn_S"), QStringLiteral("4"));
    // In Italian, 1000.4 kVA at 400 V gives 2501 A, grouped as 2.501,0.
    EXPECT_EQ(text("edtCalcIn_In"), QStringLiteral("2.501,0"));
    dlg.setLanguage(nullptr, QStringLiteral("EN"));
    EXPECT_EQ(text("edtCalcIn_S"), QStringLiteral("1000.4")) << "inputs keep their value in the new format";
    EXPECT_EQ(text("edtCalcIn_In"), QStringLiteral("2,501.0"));
}

// Showing a page while the dialog is open keeps every input. Showing it after a hide resets only
// that page's fields to their defaults and focuses its first field.
TEST_F(CalcDialog, ShowingResetsOnlyTheActivePageAndFocusesItsField)
{
    dlg.ShowPage(1);
    type("edtCalcIn_U", QStringLiteral("400"));
    dlg.ShowPage(3); // already open: nothing is reset
    EXPECT_EQ(text("edtCalcIn_U"), QStringLiteral("400"));
    type("edtCalcIccTermica_Icw", QStringLiteral("10"));
    type("edtCalcIccTermica_t", QStringLiteral("1"));
    dlg.hide();

    dlg.ShowPage(3);
    QApplication::setActiveWindow(&dlg);
    EXPECT_EQ(text("edtCalcIccTermica_Icw"), QStringLiteral("0"));
    EXPECT_EQ(text("edtCalcIccTermica_t"), QStringLiteral("2000"));
    EXPECT_EQ(text("edtCalcIccTermica_SezioneBarra"), QStringLiteral("0"));
    EXPECT_EQ(dlg.focusWidget(), field("edtCalcIccTermica_Icw"));
    EXPECT_EQ(text("edtCalcIn_U"), QStringLiteral("400")) << "the other pages keep their inputs";
    dlg.hide();

    auto *types = field<QComboBox>("cbCalcIccTrasformatore_Tipo");
    types->setCurrentIndex(0);
    field<QComboBox>("cbCalcIccTrasformatore_Sn")->setCurrentIndex(0);
    dlg.ShowPage(0);
    // Resetting the transformer page clears the type choice to -1, puts the count back to 1 and
    // empties the result.
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(text("edtCalcIccTrasformatore_N"), QStringLiteral("1"));
    EXPECT_EQ(text("edtCalcIccTrasformatore_Icc3"), QString());
}

// The dialog as the main window opens it and refreshes its texts.
class CalcFromMainWindow : public ::testing::Test {
protected:
    // The dialog is made a child dialog of the main window before start-up, as the program itself
    // does.
    void SetUp() override
    {
        folder.createDatabases(catalogFixtureSql(), sampleTranslationsSql());
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=IT\n");
        p = std::make_unique<Program>(folder.path());
        p->calc()->setParent(p->main, Qt::Dialog); // as start-up creates it
        ASSERT_TRUE(p->main->startUp());
    }
    ProgramFolderFixture folder;
    RecordingMessages messages;
    std::unique_ptr<Program> p;
};

// The action shows the peak page as a modeless dialog with its tabs at the bottom. Choosing 1000
// kVA in Italian shows 1.445 A. Switching to German re-adds the two types, clears the choice and
// empties the result, with no message.
TEST_F(CalcFromMainWindow, ActionsOpenTheirPageWithoutBlocking)
{
    TdlgCalc &dlg = *p->calc();
    named<QAction>(*p->main, "btnCalcoloIccPeack")->trigger();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dlg.PageControl->currentIndex(), 2);
    EXPECT_EQ(dlg.PageControl->tabPosition(), QTabWidget::South);
    EXPECT_EQ(dlg.findChild<QLabel *>(QStringLiteral("lblCalcIccTrasformatore_Tipo"))->text(),
              QStringLiteral("[cbCalcIccTrasformatore_Tipo]"))
        << "the type list's caption goes to its label";

    named<QAction>(*p->main, "btnCalcoloIccTrasformatore")->trigger();
    EXPECT_EQ(dlg.PageControl->currentIndex(), 0);
    auto *types = dlg.findChild<QComboBox *>(QStringLiteral("cbCalcIccTrasformatore_Tipo"));
    ASSERT_EQ(types->count(), 2);
    types->setCurrentIndex(0);
    dlg.findChild<QComboBox *>(QStringLiteral("cbCalcIccTrasformatore_Sn"))->setCurrentText(QStringLiteral("1000"));
    EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("edtCalcIccTrasformatore_In3"))->text(), QStringLiteral("1.445"))
        << "Italian grouping";
    EXPECT_EQ(dlg.CalcIcc3p(50), 105);

    named<QAction>(*p->main, "btnLinguaDE")->trigger();
    EXPECT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentIndex(), -1) << "the types are re-added in the new language";
    EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("edtCalcIccTrasformatore_In3"))->text(), QString());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
