/*
 * Drives the main window's product-filter pages for busbars, flexible busbars and joints through
 * their widgets, and checks the product list, its computed rating column, the working line under
 * each page and the warning boxes. SizingPages builds a program folder with the sizing fixture and
 * sample translations, starts the window in English and hooks StateMessages to it, so each box is
 * recorded with whether the sized list was open when it appeared. choose, type and spin feed input
 * as a user would, while sized, shown and working read the results back. Each test opens its page
 * through the page's add action.
 */
#include "sizing_fixture.h"
#include "uisupport.h"

#include "data/modulodati.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/gridview.h"
#include "ui/common/spinfield.h"
#include "ui/mainwindow/formmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Messages with the state of the page at the moment each is shown.
class StateMessages : public RecordingMessages {
public:
    // Records whether the product query carries the computed InomDeltaT column before the box is
    // passed on; until SetUp sets main, false is recorded.
    MessageResult show(MessageKind kind, MessageButtons buttons, const QString &text) override
    {
        sizedWhenShown.push_back(main && main->dataModule().qryProdotti->hasField(QStringLiteral("InomDeltaT")));
        return RecordingMessages::show(kind, buttons, text);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : shown)
            out << s.text;
        return out;
    }
    // Empties both lists together so texts() and sizedWhenShown stay index-aligned for the next
    // step.
    void clear()
    {
        shown.clear();
        sizedWhenShown.clear();
    }
    TFormMain *main = nullptr;
    std::vector<bool> sizedWhenShown;
};

// Message texts the recorded boxes carry for the three temperature warnings; the third belongs to
// the flexible-busbar Te check.
const QString DeltaT = QStringLiteral("[msgDeltaTWarning]");
const QString TaWarning = QStringLiteral("[msgTaWarning]");
const QString TeWarning = QStringLiteral("[msgBarreFlessibiliWarning]");

class SizingPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Translations are loaded here so pages show their labels and messages, and the ini fixes
        // the language to English.
        folder.createDatabases(sizingFixtureSql(), sampleTranslationsSql());
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
        p = std::make_unique<Program>(folder.path());
        // ASSERT ends SetUp if start-up fails, so no test runs on a half-built window; boxes shown
        // during start-up are cleared afterwards.
        ASSERT_TRUE(p->main->startUp());
        messages.main = p->main;
        messages.clear();
    }
    TFormMain &w() { return *p->main; }
    template<typename T>
    T *control(const char *name)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in void functions; a
        // missing control is reported by name and null still reaches the caller.
        T *c = w().findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QComboBox *list(const char *name) { return control<QComboBox>(name); }
    QSpinBox *spin(const char *name) { return control<QSpinBox>(name); }
    QStringList items(const char *name)
    {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->itemText(i);
        return out;
    }
    // A user's choice in a list: the change, then the click.
    void choose(const char *name, int item)
    {
        QComboBox *l = list(name);
        // setCurrentIndex emits currentIndexChanged but not activated, which Qt sends only for
        // user interaction, so both are produced to run every handler a real click would.
        l->setCurrentIndex(item);
        emit l->activated(item);
    }
    void type(const char *name, const QString &text)
    {
        SpinField *f = control<SpinField>(name);
        // Focus plus selectAll make the typed keys replace the old content; an empty text becomes
        // one Backspace over the selection, erasing it.
        f->setFocus();
        f->selectAll();
        if (text.isEmpty())
            QTest::keyClick(f, Qt::Key_Backspace);
        else
            QTest::keyClicks(f, text);
    }
    // The computed rating column exists only in the sized query, so its presence tells the sized
    // list from the plain one.
    bool sized() { return w().dataModule().qryProdotti->hasField(QStringLiteral("InomDeltaT")); }
    // A column of the product list; numbers to one decimal.
    QStringList shown(const QString &field = QStringLiteral("Codice"))
    {
        QStringList out;
        const Query &q = *w().dataModule().qryProdotti;
        for (int r = 0; r < q.recordCount(); ++r) {
            const QVariant v = q.value(r, field);
            // Rounds to one decimal so floating results compare as text: 360.0 prints as 360 and
            // 1369.64 as 1369.6.
            out << (field == QLatin1String("Codice") ? v.toString() : QString::number(std::round(v.toDouble() * 10) / 10));
        }
        return out;
    }
    QString working(const char *name)
    {
        // Turns non-breaking spaces into plain ones so expected strings can use ordinary spaces.
        return control<QLabel>(name)->text().replace(QChar(0xa0), QLatin1Char(' ')); // kept together on screen
    }

    ProgramFolderFixture folder;
    StateMessages messages;
    std::unique_ptr<Program> p;
};

// Walks the busbar page from the add command through type, thickness and bars per phase to a sized
// list, changes current and protection, then returns to the plain list and reopens the page with
// its defaults.
TEST_F(SizingPages, BusbarsFromTheFamilyCommandToASizedListAndBack)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    // Busbars use page 1 of the filter stack, and the page opens unsized with ΔT 50.
    EXPECT_EQ(named<QStackedWidget>(w(), "PageControlProductsFilters")->currentIndex(), 1);
    EXPECT_FALSE(w().state().sizingFilterActive());
    EXPECT_EQ(spin("seBarre_DeltaT")->value(), 50);

    choose("cbBarre_TipoBarra", 1);
    EXPECT_EQ(w().state().group(), QStringLiteral("BRP"));
    EXPECT_EQ(items("cbBarre_Spessore"), (QStringList{QStringLiteral("5"), QStringLiteral("12.5")}));
    // The thickness stays unselected so the user must pick one before widths appear.
    EXPECT_EQ(list("cbBarre_Spessore")->currentIndex(), -1);
    choose("cbBarre_Spessore", 0);
    EXPECT_EQ(items("cbBarre_Larghezza"), (QStringList{QStringLiteral("20"), QStringLiteral("40")}));
    EXPECT_EQ(items("cbBarre_NumBarreFase"), (texts({"1", "2", "3", "4"})));
    EXPECT_FALSE(sized()) << "no bars per phase yet";
    EXPECT_TRUE(working("lblBarre_Calcolo").isEmpty());

    // The bar count completes the input and opens the sized list, ordered by rating ascending.
    choose("cbBarre_NumBarreFase", 0);
    ASSERT_TRUE(sized());
    EXPECT_TRUE(w().state().sizingFilterActive());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("BRP-20X5"), QStringLiteral("BRP-40X5")}));
    EXPECT_EQ(shown(QStringLiteral("InomDeltaT")), (QStringList{QStringLiteral("360"), QStringLiteral("640")}));
    EXPECT_EQ(named<GridView>(w(), "GridProducts")->currentIndex(), w().productsModel()->indexOfRecord(0))
        << "the first record has the focus";
    EXPECT_TRUE(named<GridView>(w(), "GridProducts")->isExpanded(w().productsModel()->index(0, 0)));
    // At Ta 35 and ΔT 50 the 50 K ratings apply and f = (50/50)^0.55 × 1 = 1, so the ratings equal
    // the stored values 360 and 640.
    EXPECT_EQ(working("lblBarre_Calcolo"), QStringLiteral("k 1.0000 · ΔT 50 → ratings at ΔT 50 · f = (50/50)^0.55 × k = 1.0000"));

    // Typing 500 filters at once so only the 640 A bar stays; leaving the field must not reset or
    // reformat it.
    type("edtBarre_In", QStringLiteral("500"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("BRP-40X5")});
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control<SpinField>("edtBarre_In"), &leave);
    EXPECT_EQ(control<SpinField>("edtBarre_In")->text(), QStringLiteral("500")) << "leaving the field keeps what was typed";
    choose("cbBarre_IP", 1); // IP54: Ta 45, ΔT 40, the 30 K ratings
    EXPECT_EQ(spin("seBarre_TemperaturaAmbiente")->value(), 45);
    EXPECT_EQ(spin("seBarre_DeltaT")->value(), 40);
    // (40/30)^0.55 × k = 1.1714 applied to the 30 K rating of the one bar that passes the 500 A
    // filter.
    EXPECT_EQ(shown(QStringLiteral("InomDeltaT")), QStringList{QStringLiteral("568.1")});
    EXPECT_TRUE(working("lblBarre_Calcolo").contains(QStringLiteral("1.1714")));
    // Erasing the current drops the filter to 0, so both bars return.
    type("edtBarre_In", QString());
    EXPECT_EQ(shown().size(), 2) << "an erased current counts as 0";
    EXPECT_TRUE(messages.shown.empty());

    // Changing the type empties the bar-count list and drops the flag, while the sized query stays
    // open until the thickness is chosen again.
    choose("cbBarre_TipoBarra", 0);
    EXPECT_FALSE(w().state().sizingFilterActive());
    EXPECT_TRUE(sized()) << "a type change only updates the flag";
    EXPECT_TRUE(items("cbBarre_NumBarreFase").isEmpty());
    // Type 0's first thickness has an empty bar count, so the list gets no items, no box appears
    // and the plain list comes back.
    choose("cbBarre_Spessore", 0);
    EXPECT_TRUE(items("cbBarre_NumBarreFase").isEmpty()) << "an empty count gives no items and no message";
    EXPECT_FALSE(sized());
    EXPECT_TRUE(messages.shown.empty());

    // Triggering the add action again resets Ta to 35, the type to none and the list to plain.
    named<QAction>(w(), "ActionAddBarre")->trigger();
    EXPECT_EQ(spin("seBarre_TemperaturaAmbiente")->value(), 35);
    EXPECT_EQ(list("cbBarre_TipoBarra")->currentIndex(), -1);
    EXPECT_FALSE(sized());
}

TEST_F(SizingPages, BusbarWarningsComeAfterThePlainListAndTaOnEveryCurrentChange)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    choose("cbBarre_TipoBarra", 1);
    choose("cbBarre_Spessore", 1); // 12.5 mm stays exact
    choose("cbBarre_NumBarreFase", 0);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("BRP-30X12.5")});

    spin("seBarre_TemperaturaEsercizio")->setValue(50);
    // Te 50 and Ta 46 give ΔT 4, below the accepted 5, so the ΔT warning appears only after the
    // plain list has replaced the sized one.
    spin("seBarre_TemperaturaAmbiente")->setValue(46); // ΔT 4
    EXPECT_EQ(messages.texts(), QStringList{DeltaT});
    EXPECT_FALSE(messages.sizedWhenShown.back()) << "the plain list is back before the warning";
    spin("seBarre_TemperaturaAmbiente")->setValue(45); // ΔT 5 is accepted
    EXPECT_TRUE(sized());

    messages.clear();
    // ΔT −5 passes through unclamped.
    spin("seBarre_TemperaturaAmbiente")->setValue(55); // ΔT −5
    EXPECT_EQ(spin("seBarre_DeltaT")->value(), -5);
    messages.clear();
    // While the current is typed no box may appear and the list stays plain; Return commits the
    // value and the Ta warning comes once.
    type("edtBarre_In", QStringLiteral("10"));
    EXPECT_TRUE(messages.shown.empty()) << "no box while the number is being typed";
    EXPECT_FALSE(sized());
    QTest::keyClick(control<SpinField>("edtBarre_In"), Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{TaWarning}) << "once for the committed value, no ΔT warning again";
}

// A modal box after the first digit would take the next key: typed numbers warn when committed,
// for the value then in force, while the list follows every key.
TEST_F(SizingPages, TypedTemperaturesWarnOnceCommittedForTheValueThenInForce)
{
    // The window is shown and activated so setFocus and Tab move real keyboard focus, and
    // focus-out is what commits a typed value.
    w().show();
    QApplication::setActiveWindow(&w());
    named<QAction>(w(), "ActionAddBarreFlessibili")->trigger();
    choose("cbBarreFlessibili_Larghezza", 0);
    // With Te fixed at 125, Ta 30 gives ΔT 95 and a warning, while Ta 50 or 55 give 75 or 70 and
    // none.
    spin("seBarreFlessibili_TemperaturaEsercizio")->setValue(125);
    messages.clear();

    QSpinBox *ta = spin("seBarreFlessibili_TemperaturaAmbiente");
    const struct {
        const char *typed;
        int deltaT;
        QStringList warnings;
    } cases[] = {
        {"30", 95, {DeltaT}}, // "3" gave ΔT 122 on the way
        {"50", 75, {}}, // "5" gave ΔT 120; 75 needs no warning
        {"55", 70, {}},
    };
    for (const auto &c : cases) {
        messages.clear();
        ta->setFocus();
        ta->selectAll();
        // Each key updates ΔT and the list at once, but any box waits for the commit.
        QTest::keyClicks(ta, QString::fromLatin1(c.typed));
        EXPECT_EQ(spin("seBarreFlessibili_DeltaT")->value(), c.deltaT) << c.typed;
        EXPECT_TRUE(messages.shown.empty()) << c.typed;
        EXPECT_TRUE(sized()) << c.typed << ": the list follows the keys";
        // Tab commits the value and moves focus, so only the final value can warn.
        QTest::keyClick(ta, Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), c.warnings) << c.typed;
    }
}

// Type 2's thickness offers five bar counts, but busbarSizing builds no query for 5 bars per
// phase. Choosing 5 shows one warning, returns the plain list of five bars and leaves the working
// line empty.
TEST_F(SizingPages, MoreBarsPerPhaseThanRatedSaysSoAndShowsThePlainList)
{
    named<QAction>(w(), "ActionAddBarre")->trigger();
    choose("cbBarre_TipoBarra", 2);
    choose("cbBarre_Spessore", 0);
    EXPECT_EQ(items("cbBarre_NumBarreFase").size(), 5);
    choose("cbBarre_NumBarreFase", 1);
    EXPECT_TRUE(sized());
    choose("cbBarre_NumBarreFase", 4);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("5 bars per phase"))) << messages.shown[0].text.toStdString();
    EXPECT_FALSE(sized());
    EXPECT_EQ(shown().size(), 5) << "the plain busbar list";
    EXPECT_TRUE(working("lblBarre_Calcolo").isEmpty());
}

TEST_F(SizingPages, FlexibleBusbarsSizeByWidthAndBarsPerPhase)
{
    named<QAction>(w(), "ActionAddBarreFlessibili")->trigger();
    // Flexible busbars use page 4, and bars per phase starts on its first item, so a width alone
    // completes the input.
    EXPECT_EQ(named<QStackedWidget>(w(), "PageControlProductsFilters")->currentIndex(), 4);
    EXPECT_EQ(items("cbBarreFlessibili_Larghezza"), (QStringList{QStringLiteral("20"), QStringLiteral("24")}));
    EXPECT_EQ(list("cbBarreFlessibili_NumBarreFase")->currentIndex(), 0);
    EXPECT_FALSE(sized());

    choose("cbBarreFlessibili_Larghezza", 0);
    EXPECT_EQ(items("cbBarreFlessibili_Lunghezza"), (QStringList{QStringLiteral("5"), QStringLiteral("10")}));
    ASSERT_TRUE(sized());
    QStringList codes = shown();
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("CFX-20X10"), QStringLiteral("CFX-20X5"), QStringLiteral("ZZZ-20X5")}))
        << "every group of the family, every height of the width";
    choose("cbBarreFlessibili_Lunghezza", 0);
    // With height 5 chosen, the 400 A minimum leaves only CFX-20X5.
    type("seBarreFlessibili_In", QStringLiteral("400"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("CFX-20X5")});
    choose("cbBarreFlessibili_NumBarreFase", 3);
    // Four bars at ΔT 50 give f = √1 × 3.2 = 3.2, so 1369.6 is 3.2 times the stored rating; the
    // grid shows it as 1370, in bold.
    EXPECT_EQ(shown(QStringLiteral("InomDeltaT")).value(0), QStringLiteral("1369.6"));
    DataGridModel &grid = *w().productsModel();
    const QModelIndex rating = grid.indexOfRecord(0, grid.column(QStringLiteral("InomDeltaT")));
    EXPECT_EQ(grid.data(rating).toString(), QStringLiteral("1370")) << "whole amperes, no grouping";
    EXPECT_TRUE(grid.data(rating, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(working("lblBarreFlessibili_Calcolo"), QStringLiteral("f = √(50/50) × 3.2 = 3.2000"));

    named<QAction>(w(), "ActionAddBarreFlessibili")->trigger();
    EXPECT_FALSE(sized());
    EXPECT_EQ(list("cbBarreFlessibili_Larghezza")->currentIndex(), -1);
}

TEST_F(SizingPages, FlexibleTeChangeWarnsAboutDeltaTFirst)
{
    named<QAction>(w(), "ActionAddBarreFlessibili")->trigger();
    choose("cbBarreFlessibili_Larghezza", 0);
    spin("seBarreFlessibili_TemperaturaEsercizio")->setValue(125); // ΔT 90
    // Te 125 at Ta 35 gives ΔT 90, which raises the ΔT warning and then the Te warning while the
    // list stays sized.
    EXPECT_EQ(messages.texts(), (QStringList{DeltaT, TeWarning}));
    EXPECT_TRUE(sized()) << "up to ΔT 105 the page stays sized";
    EXPECT_TRUE(working("lblBarreFlessibili_Calcolo").startsWith(QStringLiteral("f = √(90/50)")));

    messages.clear();
    spin("seBarreFlessibili_TemperaturaEsercizio")->setValue(110);
    // Ta 0 after Te 110 gives ΔT 110, above the 105 limit, so the plain list comes back.
    spin("seBarreFlessibili_TemperaturaAmbiente")->setValue(0); // ΔT 110
    EXPECT_FALSE(sized());
    messages.clear();
    // Te 115 raises ΔT to 115 and repeats both warnings in the same order.
    spin("seBarreFlessibili_TemperaturaEsercizio")->setValue(115);
    EXPECT_EQ(messages.texts(), (QStringList{DeltaT, TeWarning}));
}

TEST_F(SizingPages, JointsSizeWithTheCatalogFactorAndHandTheKeyboardToTheGrid)
{
    // Joints use page 5, and each choice of length, width and section fills the next list.
    named<QAction>(w(), "ActionAddGiunti")->trigger();
    EXPECT_EQ(named<QStackedWidget>(w(), "PageControlProductsFilters")->currentIndex(), 5);
    choose("cbGiunti_Lunghezza", 1); // 330
    EXPECT_EQ(w().state().group1(), QStringLiteral("JL1"));
    EXPECT_EQ(items("cbGiunti_Larghezza"), (QStringList{QStringLiteral("32"), QStringLiteral("40")}));
    choose("cbGiunti_Larghezza", 0);
    EXPECT_EQ(items("cbGiunti_Sezione"), (QStringList{QStringLiteral("50"), QStringLiteral("95"), QStringLiteral("120")}));
    EXPECT_FALSE(sized());
    // The section completes the input, and keyboard focus moves to the grid so a row can be picked
    // at once.
    choose("cbGiunti_Sezione", 2);
    ASSERT_TRUE(sized());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("JL1-120-330")});
    EXPECT_EQ(w().focusWidget(), named<GridView>(w(), "GridProducts")) << "the keyboard goes to the grid";

    // Typing a current keeps the keyboard in the field: "300" stays 300, the list follows.
    type("seGiunti_In", QStringLiteral("300"));
    SpinField *in = control<SpinField>("seGiunti_In");
    EXPECT_EQ(in->value(), 300);
    EXPECT_TRUE(w().focusWidget() == in || in->isAncestorOf(w().focusWidget()));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("JL1-120-330")});
    // The current goes back to 0 so the rating check below keeps the single row.
    type("seGiunti_In", QStringLiteral("0"));

    // Two joints per phase on 120 mm² have the fixed factor 1.65, and IP54 gives ΔT 40 with Kappa
    // 0.93: 400 × 0.93 × 1.65 = 613.8.
    choose("cbGiunti_NumGiuntiFase", 1);
    choose("cbGiunti_IP", 1); // ΔT 40: Kappa 0.93
    EXPECT_EQ(shown(QStringLiteral("InomDeltaT")), QStringList{QStringLiteral("613.8")});
    EXPECT_EQ(working("lblGiunti_Calcolo"), QStringLiteral("Kappa(120 mm², ΔT 40) 0.93 × 1.65 = 1.5345"));
    EXPECT_TRUE(messages.shown.empty());

    spin("seGiunti_TemperaturaAmbiente")->setValue(48); // ΔT 37: no Kappa for 120 mm²
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("The catalog has no connector factor for 120 mm² at ΔT 37."));
    // A missing Kappa leaves the sized list as it was instead of reopening the plain one.
    EXPECT_EQ(shown(QStringLiteral("InomDeltaT")), QStringList{QStringLiteral("613.8")}) << "the list stays as it was";

    messages.clear();
    spin("seGiunti_TemperaturaAmbiente")->setValue(35);
    choose("cbGiunti_Sezione", 1); // 95 mm²: Kappa but no fixed factor
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("95 mm²")));
    EXPECT_FALSE(sized());

    messages.clear();
    spin("seGiunti_TemperaturaAmbiente")->setValue(0); // ΔT 85
    // ΔT 85 is above 80, where joints stop sizing, so the plain list returns before the ΔT
    // warning.
    EXPECT_EQ(messages.texts(), QStringList{DeltaT});
    EXPECT_FALSE(messages.sizedWhenShown.back());

    // Another length clears the width choice and its list and drops the filter flag.
    choose("cbGiunti_Lunghezza", 2);
    EXPECT_EQ(list("cbGiunti_Larghezza")->currentIndex(), -1);
    EXPECT_EQ(items("cbGiunti_Larghezza"), QStringList{QStringLiteral("50")});
    EXPECT_FALSE(w().state().sizingFilterActive());
}

} // namespace
