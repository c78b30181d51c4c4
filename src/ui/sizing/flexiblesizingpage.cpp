/*
 * Runs the flexible busbar page, where protection, temperatures, rated current, width, the second
 * dimension and bars per phase feed the sizing-filter flag in the host state and, when it is set,
 * a sizing query. ΔT is always derived from the operating and ambient temperatures; setting it
 * from code fires the ΔT spin box's own handler whenever the value actually moves, and that
 * handler warns and reevaluates. reevaluate is the shared tail of most handlers: it recomputes the
 * flag, then opens the sizing or clears this page's filter. Widths come from the family in the
 * host state and the second dimension from that family plus the chosen width.
 */
#include "ui/sizing/flexiblesizingpage.h"

#include "i18n/messages.h"
#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/common/spinfield.h"
#include "ui/sizing/sizinghost.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Sizing;

FlexibleSizingPage::FlexibleSizingPage(SizingHost &main, QWidget *parent)
    : SizingPage(main, FlexiblePage, QStringLiteral("TabSheet04BarreFlessibili"), parent)
{
    cbBarreFlessibili_IP = makeList(QStringLiteral("cbBarreFlessibili_IP"), protectionCodes());
    // The temperature ranges and the current's maximum are read once for this page at
    // construction.
    const ThermalRanges ranges = thermalRanges(FlexiblePage);
    seBarreFlessibili_TemperaturaAmbiente = makeTemperature(QStringLiteral("seBarreFlessibili_TemperaturaAmbiente"), ranges.ta);
    seBarreFlessibili_TemperaturaEsercizio = makeTemperature(QStringLiteral("seBarreFlessibili_TemperaturaEsercizio"), ranges.te);
    seBarreFlessibili_DeltaT = makeDeltaT(QStringLiteral("seBarreFlessibili_DeltaT"));
    seBarreFlessibili_In = makeCurrent(QStringLiteral("seBarreFlessibili_In"), ranges.ratedCurrent.maximum);
    cbBarreFlessibili_Larghezza = makeList(QStringLiteral("cbBarreFlessibili_Larghezza"));
    // Until a width is first chosen the list offers these; the page is incomplete meanwhile.
    cbBarreFlessibili_Lunghezza = makeList(QStringLiteral("cbBarreFlessibili_Lunghezza"), {QStringLiteral("2"), QStringLiteral("3")});
    cbBarreFlessibili_NumBarreFase = makeList(QStringLiteral("cbBarreFlessibili_NumBarreFase"),
                                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});

    addInput(QStringLiteral("lblBarreFlessibili_IP"), cbBarreFlessibili_IP);
    addInput(QStringLiteral("lblBarreFlessibili_TemperaturaAmbiente"), seBarreFlessibili_TemperaturaAmbiente, QStringLiteral("°C"));
    addInput(QStringLiteral("lblBarreFlessibili_TemperaturaEsercizio"), seBarreFlessibili_TemperaturaEsercizio, QStringLiteral("°C"));
    // ΔT has no caption of its own, only its unit.
    addInput(QString(), seBarreFlessibili_DeltaT, QStringLiteral("°C"));
    addInput(QStringLiteral("lblBarreFlessibili_In"), seBarreFlessibili_In, QStringLiteral("A"));
    addInput(QStringLiteral("lblBarreFlessibili_Larghezza"), cbBarreFlessibili_Larghezza, QStringLiteral("mm"));
    addInput(QStringLiteral("lblBarreFlessibili_Lunghezza"), cbBarreFlessibili_Lunghezza, QStringLiteral("mm"));
    addInput(QStringLiteral("lblBarreFlessibili_NumBarreFase"), cbBarreFlessibili_NumBarreFase);
    addWorkingLine(QStringLiteral("lblBarreFlessibili_Calcolo"));
    // The reset runs under signal blockers and before any handler is connected, so construction
    // raises no warning and opens no query.
    ResetFlexibleBusbarInputs();

    // activated fires only on a user's pick, so only a pick by the user overwrites the ambient
    // temperature; currentIndexChanged also covers index changes made in code outside a blocker.
    connect(cbBarreFlessibili_IP, &QComboBox::activated, this, guard([this] { cbBarreFlessibili_IPClick(); }));
    connect(cbBarreFlessibili_IP, &QComboBox::currentIndexChanged, this, guard([this] { cbBarreFlessibili_IPPropertiesChange(); }));
    connect(seBarreFlessibili_TemperaturaAmbiente, &QSpinBox::valueChanged, this,
            guard([this] { seBarreFlessibili_TemperaturaAmbientePropertiesChange(); }));
    connect(seBarreFlessibili_TemperaturaEsercizio, &QSpinBox::valueChanged, this,
            guard([this] { seBarreFlessibili_TemperaturaEsercizioPropertiesChange(); }));
    connect(seBarreFlessibili_DeltaT, &QSpinBox::valueChanged, this, guard([this] { seBarreFlessibili_DeltaTPropertiesChange(); }));
    // The rated current is driven by SpinField's changed signal rather than a spin box's
    // valueChanged.
    connect(seBarreFlessibili_In, &SpinField::changed, this, guard([this] { seBarreFlessibili_InPropertiesChange(); }));
    connect(cbBarreFlessibili_Larghezza, &QComboBox::currentIndexChanged, this,
            guard([this] { cbBarreFlessibili_LarghezzaPropertiesChange(); }));
    connect(cbBarreFlessibili_Lunghezza, &QComboBox::currentIndexChanged, this,
            guard([this] { cbBarreFlessibili_LunghezzaPropertiesChange(); }));
    connect(cbBarreFlessibili_NumBarreFase, &QComboBox::currentIndexChanged, this,
            guard([this] { cbBarreFlessibili_NumBarreFasePropertiesChange(); }));
}

// ---- Operations ----

void FlexibleSizingPage::familyTail()
{
    // After a family change the widths are refilled for the new family; moving bars per phase back
    // to its first entry fires that list's handler, and so reevaluate, only when it was on another
    // entry, and the closing update sets the flag either way.
    FillFlexibleBusbarWidths();
    cbBarreFlessibili_NumBarreFase->setCurrentIndex(0);
    UpdateFlexibleBusbarFilterState();
}

// All eight inputs are blocked, so no handler, warning or query runs; ΔT is set from the same
// defaults, operating 85 and ambient 35, so it matches the temperatures shown, and the
// second-dimension list keeps its entries but loses its choice.
void FlexibleSizingPage::ResetFlexibleBusbarInputs()
{
    const QSignalBlocker b1(cbBarreFlessibili_IP), b2(seBarreFlessibili_TemperaturaAmbiente), b3(seBarreFlessibili_TemperaturaEsercizio),
        b4(seBarreFlessibili_DeltaT), b5(seBarreFlessibili_In), b6(cbBarreFlessibili_Larghezza), b7(cbBarreFlessibili_Lunghezza),
        b8(cbBarreFlessibili_NumBarreFase);
    cbBarreFlessibili_IP->setCurrentIndex(0);
    seBarreFlessibili_TemperaturaAmbiente->setValue(35);
    seBarreFlessibili_TemperaturaEsercizio->setValue(85);
    seBarreFlessibili_DeltaT->setValue(CalcDeltaT(85, 35));
    seBarreFlessibili_In->setValue(0);
    cbBarreFlessibili_Larghezza->setCurrentIndex(-1);
    cbBarreFlessibili_Lunghezza->setCurrentIndex(-1);
    cbBarreFlessibili_NumBarreFase->setCurrentIndex(0);
    clearWorking();
}

// Only ΔT and whether a width is chosen decide completeness here; the second dimension and bars
// per phase do not enter the check, and an incomplete page also loses its working line so no old
// calculation stays visible.
void FlexibleSizingPage::UpdateFlexibleBusbarFilterState()
{
    m_main.state().setSizingFilterActive(
        flexibleComplete(seBarreFlessibili_DeltaT->value(), cbBarreFlessibili_Larghezza->currentIndex() >= 0));
    if (!m_main.state().sizingFilterActive())
        clearWorking();
}

void FlexibleSizingPage::OpenFlexibleBusbarSizing()
{
    FlexibleInputs in;
    in.temperatures = {seBarreFlessibili_TemperaturaAmbiente->value(), seBarreFlessibili_TemperaturaEsercizio->value(),
                       seBarreFlessibili_DeltaT->value(), seBarreFlessibili_In->value()};
    in.family = m_main.state().family();
    in.width = selectedNumber(cbBarreFlessibili_Larghezza);
    in.height = selectedNumber(cbBarreFlessibili_Lunghezza);
    // With no bars-per-phase entry chosen the query gets 0 bars.
    in.barsPerPhase = int(selectedNumber(cbBarreFlessibili_NumBarreFase).value_or(0));
    openSizing(flexibleSizing(languageCode(), in), true);
}

// The list is emptied first so no width of the previous family remains among the new ones.
void FlexibleSizingPage::FillFlexibleBusbarWidths()
{
    const QList<double> widths = listValues(m_main.dataModule(), flexibleWidths(m_main.state().family()));
    emptyList(cbBarreFlessibili_Larghezza);
    setNumbers(cbBarreFlessibili_Larghezza, widths);
}

void FlexibleSizingPage::FillFlexibleBusbarHeights()
{
    // With no width chosen the empty optional is passed on to the heights query.
    const QList<double> heights =
        listValues(m_main.dataModule(), flexibleHeights(m_main.state().family(), selectedNumber(cbBarreFlessibili_Larghezza)));
    emptyList(cbBarreFlessibili_Lunghezza);
    setNumbers(cbBarreFlessibili_Lunghezza, heights);
}

// ---- Handlers ----

void FlexibleSizingPage::cbBarreFlessibili_IPClick()
{
    // The ambient temperature comes from the chosen protection code, or from an empty optional
    // when none is chosen; setting it runs the ambient handler and through it the ΔT chain.
    seBarreFlessibili_TemperaturaAmbiente->setValue(
        ambientFor(cbBarreFlessibili_IP->currentIndex() >= 0 ? protectionFromCode(cbBarreFlessibili_IP->currentText()) : std::nullopt));
}

// ΔT depends only on the two temperatures, and a spin box emits valueChanged only on a real
// change, so an IP change on its own reaches reevaluate only through the ΔT handler when the value
// moves.
void FlexibleSizingPage::cbBarreFlessibili_IPPropertiesChange()
{
    recomputeDeltaT();
    UpdateFlexibleBusbarFilterState();
}

void FlexibleSizingPage::seBarreFlessibili_TemperaturaAmbientePropertiesChange()
{
    // When ΔT moves, its handler warns and reevaluates before the flag is updated below.
    recomputeDeltaT();
    UpdateFlexibleBusbarFilterState();
}

void FlexibleSizingPage::seBarreFlessibili_TemperaturaEsercizioPropertiesChange()
{
    recomputeDeltaT(); // runs the ΔT processing, warning included, before the Te warning
    warnIf(MessageKeys::BarreFlessibiliWarning, [this] { return flexibleTeWarning(seBarreFlessibili_TemperaturaEsercizio->value()); });
    // Unlike the ambient handler, this one always reevaluates, even when ΔT stays the same.
    reevaluate();
}

void FlexibleSizingPage::seBarreFlessibili_DeltaTPropertiesChange()
{
    warnIf(MessageKeys::DeltaTWarning, [this] { return flexibleDeltaTWarning(seBarreFlessibili_DeltaT->value()); });
    reevaluate();
}

void FlexibleSizingPage::seBarreFlessibili_InPropertiesChange()
{
    // The current's handler warns when the ambient temperature is above the operating one, before
    // ΔT is recomputed.
    warnIf(MessageKeys::TaWarning,
           [this] { return seBarreFlessibili_TemperaturaAmbiente->value() > seBarreFlessibili_TemperaturaEsercizio->value(); });
    recomputeDeltaT();
    reevaluate();
}

void FlexibleSizingPage::cbBarreFlessibili_LarghezzaPropertiesChange()
{
    // The second-dimension list is refilled for the new width before the page is reevaluated.
    FillFlexibleBusbarHeights();
    reevaluate();
}

void FlexibleSizingPage::cbBarreFlessibili_LunghezzaPropertiesChange()
{
    reevaluate();
}

void FlexibleSizingPage::cbBarreFlessibili_NumBarreFasePropertiesChange()
{
    reevaluate();
}

void FlexibleSizingPage::recomputeDeltaT()
{
    // The operating temperature is passed first and the ambient second, the same order as the
    // reset's CalcDeltaT(85, 35).
    seBarreFlessibili_DeltaT->setValue(
        CalcDeltaT(seBarreFlessibili_TemperaturaEsercizio->value(), seBarreFlessibili_TemperaturaAmbiente->value()));
}

void FlexibleSizingPage::reevaluate()
{
    UpdateFlexibleBusbarFilterState();
    // A complete page opens the sizing; otherwise only this page's filter is cleared in the host.
    if (m_main.state().sizingFilterActive())
        OpenFlexibleBusbarSizing();
    else
        m_main.clearSizingFilter(pageIndex());
}
