/*
 * Drives the main window's sizing pages for bar supports, insulators and distribution blocks
 * through their named widgets, as a user would. Each choice in a list fills the next list, narrows
 * the product query or recomputes the span labels. The fixture builds a program folder from the
 * spans fixture data with English stored as the language, so start-up does not ask for one. Its
 * helpers find controls by object name, pick entries by exact text and read back the product query
 * and the basket table. Two further tests check that the mouse wheel only changes a focused input
 * and that the window fits a low screen.
 */
#include "spans_fixture.h"
#include "uisupport.h"

#include "data/modulodati.h"
#include "ui/common/gridview.h"
#include "ui/common/spinfield.h"
#include "ui/mainwindow/formmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Fixture shared by every span test: each test gets a fresh folder, a fresh program and an empty
// message record.
class SpanPages : public ::testing::Test {
protected:
    // A stored language code makes start-up use it without asking, so startUp can succeed without
    // a dialog. Clearing the recorded messages afterwards means a test counts only the messages
    // that its own steps raise.
    void SetUp() override
    {
        folder.createDatabases(spansFixtureSql(), sampleTranslationsSql());
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
        p = std::make_unique<Program>(folder.path());
        ASSERT_TRUE(p->main->startUp());
        messages.shown.clear();
    }
    TFormMain &w() { return *p->main; }
    // Looks a child widget up by object name anywhere under the main window, and reports the name
    // when it is absent. Every helper below goes through this lookup.
    template<typename T>
    T *control(const char *name)
    {
        T *c = w().findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QComboBox *list(const char *name) { return control<QComboBox>(name); }
    // Entry texts in list order, so a comparison also checks the order the window fills them in.
    QStringList items(const char *name)
    {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->itemText(i);
        return out;
    }
    // Selects by exact text. A missing entry fails the test and ends this helper before the
    // selection changes.
    void choose(const char *name, const QString &text)
    {
        const int i = list(name)->findText(text);
        ASSERT_GE(i, 0) << name << " has no " << text.toStdString();
        list(name)->setCurrentIndex(i);
    }
    // Focus and select-all make the typed keys replace the whole value. The keys then go through
    // the field's own key handling, so each keystroke counts as a user change.
    void type(const char *name, const QString &text)
    {
        SpinField *f = control<SpinField>(name);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    QString label(const char *name) { return control<QLabel>(name)->text(); }
    // Codes in the window's product query, sorted so that expectations don't depend on query
    // order.
    QStringList shown()
    {
        QStringList out;
        const Query &q = *w().dataModule().qryProdotti;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, QStringLiteral("Codice")).toString();
        out.sort();
        return out;
    }
    // Refreshing first makes rows written by the window visible. Each row reads as code, 'x' and
    // quantity, for example "PBT-60x2".
    QStringList basket()
    {
        QStringList out;
        Table &t = *w().dataModule().tblDettaglio;
        t.refresh();
        for (int r = 0; r < t.recordCount(); ++r)
            out << t.value(r, QStringLiteral("Codice")).toString() + QLatin1Char('x')
                       + QString::number(t.value(r, QStringLiteral("Qta")).toInt());
        return out;
    }
    // Transverse bars, 3 phases, 2 bars of 10 mm copper: three supports.
    void sizeTransverse()
    {
        named<QAction>(w(), "ActionAddPortabarre")->trigger();
        list("cbPortabarre_DisposizioneBarre")->setCurrentIndex(0);
        choose("cbPortabarre_NumFasi", QStringLiteral("3P"));
        EXPECT_EQ(items("cbPortabarre_NumBarreFase"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        choose("cbPortabarre_NumBarreFase", QStringLiteral("2"));
        EXPECT_EQ(items("cbPortabarre_SpessoreBarra"), QStringList{QStringLiteral("10")});
        EXPECT_FALSE(w().state().sizingFilterActive());
        choose("cbPortabarre_SpessoreBarra", QStringLiteral("10"));
    }

    // Members are destroyed in reverse order, so the program goes before the message record and
    // the folder it uses.
    ProgramFolderFixture folder;
    RecordingMessages messages;
    std::unique_ptr<Program> p;
};

TEST_F(SpanPages, SupportFromTheFamilyCommandToTheSpanAndItsKit)
{
    // Distances with a fraction are shown in the interface language's format, whatever the
    // system's, and read back exactly.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The guard restores the previous default even when an ASSERT leaves the test early, so later
    // tests keep the system's format.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    sizeTransverse();
    EXPECT_EQ(label("lblPortabarre_Quota2"), QString()) << "empty until a width, distance or current changes";
    EXPECT_TRUE(w().state().sizingFilterActive());
    EXPECT_TRUE(w().state().contextualSizingActive());
    EXPECT_TRUE(named<QWidget>(w(), "PanelProdottiDimensionamento")->isVisible());
    // Sizing leaves three candidate codes, and the selector below offers the same three with none
    // chosen.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("JUN-30"), QStringLiteral("PBT-60"), QStringLiteral("PBT-BAD")}));
    QComboBox *selector = list("cbCodiceArticoloDaDimensionare");
    EXPECT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->currentIndex(), -1) << "no code chosen after the query";
    EXPECT_TRUE(list("cbPortabarre_DistanzaFasiTrasversale")->isVisible());
    EXPECT_FALSE(control<SpinField>("sePortabarre_DistanzaFasiFlat")->isVisible());
    EXPECT_FALSE(list("cbPortabarre_Blocchetti")->isEnabled());

    // Choosing a code narrows the query in place to that one product and fills the width and
    // distance lists from it.
    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("PBT-60"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("PBT-60")}) << "filtered in place";
    EXPECT_EQ(items("cbPortabarre_LarghezzaBarra"), (QStringList{QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("80")}));
    // Kept as a variable because the same text is chosen again further down.
    const QString d625 = QStringLiteral("62.5");
    EXPECT_EQ(items("cbPortabarre_DistanzaFasiTrasversale"),
              (QStringList{d625, QStringLiteral("75"), QStringLiteral("87.5"), QStringLiteral("100"), QStringLiteral("112.5"),
                           QStringLiteral("125")}));

    choose("cbPortabarre_LarghezzaBarra", QStringLiteral("60"));
    choose("cbPortabarre_DistanzaFasiTrasversale", QStringLiteral("75"));
    // A width and a distance alone give "0" rather than an empty label. Typing a current then
    // yields 32 and 8.
    EXPECT_EQ(label("lblPortabarre_Quota2"), QStringLiteral("0")) << "no current yet";
    type("sePortabarre_Icc", QStringLiteral("20"));
    EXPECT_EQ(label("lblPortabarre_Quota2"), QStringLiteral("32"));
    EXPECT_EQ(label("lblPortabarre_Quota1"), QStringLiteral("8"));
    EXPECT_TRUE(label("lblPortabarre_Calcolo").contains(QStringLiteral("bars govern")));

    // 62.5 reaches the check as 62.5: the support limit is 1000·62.5/(0.174·40²).
    choose("cbPortabarre_DistanzaFasiTrasversale", d625);
    // Worked number: 0.174·40² = 278.4, and 1000·62.5/278.4 ≈ 224.497, which the calculation text
    // shows as 224.5. A distance read as 62 or 63 would not give this value.
    EXPECT_TRUE(label("lblPortabarre_Calcolo").contains(QStringLiteral("224.5"))) << label("lblPortabarre_Calcolo").toStdString();

    // Calls the window's slot by name, as the grid's button would.
    invoke(w(), "GridProductsDBTableView1AddToBasketPropertiesButtonClick");
    EXPECT_EQ(basket(), (QStringList{QStringLiteral("PBT-60x1"), QStringLiteral("KIT-1x1")})) << "the sized support brings its kit";

    // Triggering the family command again returns to the plain list. locate moves the current row
    // onto PBT-60, so the button adds that row alone. The existing basket row goes to quantity 2
    // rather than a second row appearing, and the kit stays at 1.
    named<QAction>(w(), "ActionAddPortabarre")->trigger();
    ASSERT_TRUE(w().dataModule().qryProdotti->locate({QStringLiteral("Codice")}, {QStringLiteral("PBT-60")}));
    invoke(w(), "GridProductsDBTableView1AddToBasketPropertiesButtonClick");
    EXPECT_EQ(basket(), (QStringList{QStringLiteral("PBT-60x2"), QStringLiteral("KIT-1x1")})) << "the plain list adds the support alone";
}

// PBT-BAD carries a Supporto_R figure that is not a number.
TEST_F(SpanPages, SupportFigureThatIsNotANumberIsSaidOnceAndLeavesTheFigures)
{
    sizeTransverse();
    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("PBT-BAD"));
    EXPECT_EQ(items("cbPortabarre_DistanzaFasiTrasversale"), QStringList{QStringLiteral("75")});
    choose("cbPortabarre_LarghezzaBarra", QStringLiteral("40"));
    type("sePortabarre_Icc", QStringLiteral("25"));
    // Typing "25" is two keystrokes, each a change, yet exactly one error is recorded. The span
    // label stays empty instead of showing a figure.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("PBT-BAD")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Supporto_R")));
    EXPECT_EQ(label("lblPortabarre_Quota2"), QString());

    // Switching code rebuilds the distance list. JUN-30 gets the single distance 70.
    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("JUN-30"));
    EXPECT_EQ(items("cbPortabarre_DistanzaFasiTrasversale"), QStringList{QStringLiteral("70")}) << "JUN whatever its bounds";
}

// Flat bars use a number field for the phase distance instead of the transverse list, and they
// need a block type before the product filter applies.
TEST_F(SpanPages, FlatSupportTakesItsDistanceFromTheWidthRule)
{
    named<QAction>(w(), "ActionAddPortabarre")->trigger();
    // Index 1 is the flat arrangement. Index 0, used elsewhere, is transverse.
    list("cbPortabarre_DisposizioneBarre")->setCurrentIndex(1);
    choose("cbPortabarre_NumFasi", QStringLiteral("3P"));
    EXPECT_TRUE(list("cbPortabarre_Blocchetti")->isEnabled());
    choose("cbPortabarre_NumBarreFase", QStringLiteral("1"));
    choose("cbPortabarre_SpessoreBarra", QStringLiteral("10"));
    EXPECT_FALSE(w().state().sizingFilterActive()) << "flat bars need a block type";
    choose("cbPortabarre_Blocchetti", QStringLiteral("LT"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("PBF-LT")});
    EXPECT_TRUE(control<SpinField>("sePortabarre_DistanzaFasiFlat")->isVisible());
    EXPECT_FALSE(list("cbPortabarre_DistanzaFasiTrasversale")->isVisible());

    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("PBF-LT"));
    choose("cbPortabarre_LarghezzaBarra", QStringLiteral("60"));
    SpinField *flat = control<SpinField>("sePortabarre_DistanzaFasiFlat");
    // With width 60 the field starts at 100 with 160 as its maximum. These are the bounds of the
    // range the next comment speaks of.
    EXPECT_EQ(flat->value(), 100);
    EXPECT_EQ(flat->maximum(), 160);
    EXPECT_TRUE(flat->isEnabled());
    // A distance outside 100 to 160 is never used, and leaving the field brings back the last one.
    type("sePortabarre_Icc", QStringLiteral("25"));
    const QString spacing = label("lblPortabarre_Quota2");
    EXPECT_FALSE(spacing.isEmpty());
    // 50 is below 100, so the value stays 100 and the span label keeps the figure computed with
    // 100.
    type("sePortabarre_DistanzaFasiFlat", QStringLiteral("50"));
    EXPECT_EQ(flat->value(), 100);
    EXPECT_EQ(label("lblPortabarre_Quota2"), spacing);
    // Return restores the accepted value in the field's text, not the typed 50.
    QTest::keyClick(flat, Qt::Key_Return);
    EXPECT_EQ(flat->text(), QStringLiteral("100"));
    // 150 lies inside 100 to 160, so the span is recomputed.
    type("sePortabarre_DistanzaFasiFlat", QStringLiteral("150"));
    EXPECT_NE(label("lblPortabarre_Quota2"), spacing) << "a distance within the range is checked";

    // Width 120 fixes the distance at 160 and locks the field.
    choose("cbPortabarre_LarghezzaBarra", QStringLiteral("120"));
    EXPECT_EQ(flat->value(), 160);
    EXPECT_FALSE(flat->isEnabled());

    // A new arrangement clears the block on the way (back to the plain list), then the phases.
    list("cbPortabarre_DisposizioneBarre")->setCurrentIndex(0);
    EXPECT_EQ(list("cbPortabarre_NumFasi")->currentIndex(), -1);
    EXPECT_TRUE(items("cbPortabarre_NumBarreFase").isEmpty());
    EXPECT_TRUE(items("cbPortabarre_SpessoreBarra").isEmpty());
    EXPECT_FALSE(list("cbPortabarre_Blocchetti")->isEnabled());
    EXPECT_FALSE(w().state().sizingFilterActive());
    EXPECT_FALSE(w().state().contextualSizingActive());
    // Six codes, against the single PBF-LT while the filter held.
    EXPECT_EQ(shown().size(), 6) << "the plain support list";
}

// Series, height and thread narrow the insulators to one code. That code then opens the span
// inputs: bar type, arrangement, phases, bars per phase, thickness and width.
TEST_F(SpanPages, InsulatorFromSeriesToTheSpan)
{
    named<QAction>(w(), "ActionAddIsolatori")->trigger();
    list("cbIsolatori_Serie")->setCurrentIndex(0);
    choose("cbIsolatori_H", QStringLiteral("60"));
    EXPECT_EQ(items("cbIsolatori_Filetto"), (QStringList{QStringLiteral("M6.5"), QStringLiteral("M8")}));
    choose("cbIsolatori_Filetto", QStringLiteral("M6.5"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ISO-60-M65")});
    EXPECT_TRUE(w().state().contextualSizingActive());

    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("ISO-60-M65"));
    EXPECT_EQ(items("cbIsolatori_TipoBarra"),
              (QStringList{QStringLiteral("Flat bars"), QStringLiteral("Drilled bars"), QStringLiteral("Aluminium bars")}));
    // Index 1 shows the flat-bar picture.
    list("cbIsolatori_DisposizioneBarre")->setCurrentIndex(1);
    EXPECT_TRUE(control<QWidget>("imgIsolatori_BarrePiatte")->isVisible());
    choose("cbIsolatori_NumFasi", QStringLiteral("3P"));
    choose("cbIsolatori_TipoBarra", QStringLiteral("Drilled bars"));
    EXPECT_EQ(items("cbIsolatori_NumBarreFase"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Choosing a bar type fills bars per phase and selects its first entry.
    EXPECT_EQ(list("cbIsolatori_NumBarreFase")->currentIndex(), 0);
    choose("cbIsolatori_SpessoreBarra", QStringLiteral("10"));
    EXPECT_EQ(items("cbIsolatori_LarghezzaBarra"),
              (QStringList{QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("120")}));
    choose("cbIsolatori_LarghezzaBarra", QStringLiteral("60"));
    choose("cbIsolatori_NumBarreFase", QStringLiteral("2"));
    // Two bars of width 60 give a phase distance of 74. The span stays "0" until a current is
    // typed, then reads 617.
    EXPECT_EQ(control<QSpinBox>("seIsolatori_InterasseFasi")->value(), 74);
    EXPECT_EQ(label("lblIsolatori_InterasseIsolatori"), QStringLiteral("0"));
    type("seIsolatori_Icc", QStringLiteral("25"));
    EXPECT_EQ(label("lblIsolatori_InterasseIsolatori"), QStringLiteral("617"));
    // Inputs that leave the distance between phases at 74 still change the span.
    choose("cbIsolatori_NumBarreFase", QStringLiteral("3"));
    EXPECT_EQ(control<QSpinBox>("seIsolatori_InterasseFasi")->value(), 74);
    EXPECT_EQ(label("lblIsolatori_InterasseIsolatori"), QStringLiteral("544"));
    choose("cbIsolatori_NumFasi", QStringLiteral("2P"));
    EXPECT_EQ(label("lblIsolatori_InterasseIsolatori"), QStringLiteral("473"));
    choose("cbIsolatori_NumBarreFase", QStringLiteral("2"));
    choose("cbIsolatori_NumFasi", QStringLiteral("3P"));
    // Going back to 2 bars and 3 phases gives 617 again, so the span follows the current inputs
    // only, not the order they were changed in.
    EXPECT_EQ(label("lblIsolatori_InterasseIsolatori"), QStringLiteral("617"));

    // Transverse bars fix the phase distance at 80 and lock its field.
    list("cbIsolatori_DisposizioneBarre")->setCurrentIndex(0);
    EXPECT_EQ(control<QSpinBox>("seIsolatori_InterasseFasi")->value(), 80);
    EXPECT_FALSE(control<QSpinBox>("seIsolatori_InterasseFasi")->isEnabled());
    EXPECT_TRUE(control<QWidget>("imgIsolatori_BarreTrasversali")->isVisible());
}

// Distribution blocks narrow the product list but never open the contextual sizing panel.
TEST_F(SpanPages, DistributionBlocksNarrowAndNeverOpenThePanel)
{
    named<QAction>(w(), "ActionAddRipartitori")->trigger();
    choose("cbRipartitori_NumPoli", QStringLiteral("3P"));
    EXPECT_EQ(items("cbRipartitori_In"), (QStringList{QStringLiteral("100"), QStringLiteral("125")}));
    choose("cbRipartitori_In", QStringLiteral("125"));
    // Two entries read "7", so the next line selects by index rather than by text.
    EXPECT_EQ(items("cbRipartitori_NumUsciteFase"), (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("9")}));
    list("cbRipartitori_NumUsciteFase")->setCurrentIndex(0);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("RPB-125-7"), QStringLiteral("RPU-125-7"), QStringLiteral("XXX-125-7")}));
    EXPECT_TRUE(w().state().sizingFilterActive());
    EXPECT_FALSE(w().state().contextualSizingActive());
    EXPECT_FALSE(named<QWidget>(w(), "PanelProdottiDimensionamento")->isVisible());

    // A new current turns the filter off, while the three products stay listed.
    choose("cbRipartitori_In", QStringLiteral("100"));
    EXPECT_FALSE(w().state().sizingFilterActive());
    EXPECT_EQ(shown().size(), 3) << "the sized list stays until outlets are chosen again";
}

// A wheel step over a list or a number nobody focused scrolls the page and changes nothing.
TEST_F(SpanPages, TheWheelChangesOnlyTheFocusedInput)
{
    // Showing and activating the window lets setFocus actually give focus, which this test depends
    // on.
    w().show();
    QApplication::setActiveWindow(&w());
    named<QAction>(w(), "ActionAddIsolatori")->trigger();
    list("cbIsolatori_Serie")->setCurrentIndex(0);
    named<GridView>(w(), "GridProducts")->setFocus();
    // One downward notch of 120 at the widget's centre. sendEvent delivers it synchronously, so
    // the index can be checked on the next line. Downward moves to the next entry, from 0 to 1.
    const auto wheel = [](QWidget *target) {
        const QPoint at = target->rect().center();
        QWheelEvent step(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &step);
    };
    // A list on the insulator page and the copper variant list elsewhere in the window.
    for (const char *name : {"cbIsolatori_Serie", "dxBarComboVarianteRame"}) {
        QComboBox *l = list(name);
        // At least two entries are needed, or a step could not change the index.
        ASSERT_GT(l->count(), 1) << name;
        l->setCurrentIndex(0);
        wheel(l);
        EXPECT_EQ(l->currentIndex(), 0) << name << " changed without the focus";
        l->setFocus();
        wheel(l);
        EXPECT_EQ(l->currentIndex(), 1) << name << " with the focus";
        // Index and focus are reset so the next list starts the same way, unfocused at entry 0.
        l->setCurrentIndex(0);
        named<GridView>(w(), "GridProducts")->setFocus();
    }
}

// A low screen (1366×768 less a panel and a title bar) holds the window whatever was sized: the
// inputs scroll inside instead of the window growing past the screen.
TEST_F(SpanPages, TheWindowFitsALowScreenAfterSupportsAndInsulators)
{
    // The least size is taken before any page is filled, to compare afterwards.
    w().show();
    const QSize minimum = w().minimumSize();
    sizeTransverse();
    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("PBT-60"));
    choose("cbPortabarre_LarghezzaBarra", QStringLiteral("60"));
    type("sePortabarre_Icc", QStringLiteral("20"));
    named<QAction>(w(), "ActionAddIsolatori")->trigger();
    list("cbIsolatori_Serie")->setCurrentIndex(0);
    choose("cbIsolatori_H", QStringLiteral("60"));
    choose("cbIsolatori_Filetto", QStringLiteral("M8"));
    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("ISO-60-M8"));
    list("cbIsolatori_DisposizioneBarre")->setCurrentIndex(1);
    // Lets pending layout work finish before reading size hints.
    QApplication::processEvents();
    EXPECT_LE(w().minimumSizeHint().height(), 600);
    EXPECT_EQ(w().minimumSize(), minimum) << "no page sets the window's least size";
    QWidget *pages = control<QWidget>("PageControlProductsFilters");
    // A widget placed in a QScrollArea has the area's viewport as parent, so the scroll area is
    // the grandparent.
    EXPECT_TRUE(pages->parentWidget() && qobject_cast<QScrollArea *>(pages->parentWidget()->parentWidget()));
}

} // namespace
