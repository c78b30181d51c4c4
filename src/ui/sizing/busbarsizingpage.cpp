/*
 * Runs the rigid-busbar sizing page: protection class, ambient and working temperatures with the
 * ΔT derived from them, rated current, and a cascade of bar type, thickness, bars per phase and
 * width. Each edit flows through its handler into recomputeDeltaT or reevaluate. reevaluate sets
 * the host's shared filter flag through UpdateBusbarFilterState and then either sizes with
 * OpenBusbarSizing or clears the host's filter for this page. Choosing a type stores its group in
 * the host state and refills the thicknesses; choosing a thickness refills the widths and the bar
 * counts. The chain is IP, then ambient, then ΔT, then sizing.
 */
#include "ui/sizing/busbarsizingpage.h"

#include "i18n/messages.h"
#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/common/spinfield.h"
#include "ui/sizing/sizinghost.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Sizing;

BusbarSizingPage::BusbarSizingPage(SizingHost &main, QWidget *parent)
    : SizingPage(main, BusbarPage, QStringLiteral("TabSheet01Barre"), parent)
{
    cbBarre_IP = makeList(QStringLiteral("cbBarre_IP"), protectionCodes());
    const ThermalRanges ranges = thermalRanges(BusbarPage);
    seBarre_TemperaturaAmbiente = makeTemperature(QStringLiteral("seBarre_TemperaturaAmbiente"), ranges.ta);
    seBarre_TemperaturaEsercizio = makeTemperature(QStringLiteral("seBarre_TemperaturaEsercizio"), ranges.te);
    seBarre_DeltaT = makeDeltaT(QStringLiteral("seBarre_DeltaT"));
    edtBarre_In = makeCurrent(QStringLiteral("edtBarre_In"), ranges.ratedCurrent.maximum);
    cbBarre_TipoBarra = makeList(QStringLiteral("cbBarre_TipoBarra"));
    cbBarre_Spessore = makeList(QStringLiteral("cbBarre_Spessore"));
    cbBarre_NumBarreFase = makeList(QStringLiteral("cbBarre_NumBarreFase"));
    cbBarre_Larghezza = makeList(QStringLiteral("cbBarre_Larghezza"));

    addInput(QStringLiteral("lblBarre_IP"), cbBarre_IP);
    addInput(QStringLiteral("lblBarre_TemperaturaAmbiente"), seBarre_TemperaturaAmbiente, QStringLiteral("°C"));
    addInput(QStringLiteral("lblBarre_TemperaturaEsercizio"), seBarre_TemperaturaEsercizio, QStringLiteral("°C"));
    addInput(QString(), seBarre_DeltaT, QStringLiteral("°C"));
    addInput(QStringLiteral("lblBarre_In"), edtBarre_In, QStringLiteral("A"));
    addInput(QStringLiteral("lblBarre_TipoBarra"), cbBarre_TipoBarra);
    addInput(QStringLiteral("lblBarre_Spessore"), cbBarre_Spessore, QStringLiteral("mm"));
    addInput(QStringLiteral("lblBarre_NumBarreFase"), cbBarre_NumBarreFase);
    addInput(QStringLiteral("lblBarre_Larghezza"), cbBarre_Larghezza, QStringLiteral("mm"));
    addWorkingLine(QStringLiteral("lblBarre_Calcolo"));
    // The inputs get their start values before any connection exists, so this first reset starts
    // no handler.
    ResetBusbarInputs();

    // activated fires only on a user choice, so only picking a protection class rewrites the
    // ambient temperature; a change of index by code goes only to the handler on the next line.
    connect(cbBarre_IP, &QComboBox::activated, this, guard([this] { cbBarre_IPClick(); }));
    connect(cbBarre_IP, &QComboBox::currentIndexChanged, this, guard([this] { cbBarre_IPPropertiesChange(); }));
    connect(seBarre_TemperaturaAmbiente, &QSpinBox::valueChanged, this, guard([this] { edtTaPropertiesChange(); }));
    connect(seBarre_TemperaturaEsercizio, &QSpinBox::valueChanged, this, guard([this] { seBarre_TemperaturaEsercizioPropertiesChange(); }));
    connect(seBarre_DeltaT, &QSpinBox::valueChanged, this, guard([this] { seBarre_DeltaTPropertiesChange(); }));
    connect(edtBarre_In, &SpinField::changed, this, guard([this] { edtBarre_InPropertiesChange(); }));
    connect(cbBarre_TipoBarra, &QComboBox::currentIndexChanged, this, guard([this] { cbBarreTipoPropertiesChange(); }));
    connect(cbBarre_Spessore, &QComboBox::currentIndexChanged, this, guard([this] { cbBarre_SpessorePropertiesChange(); }));
    connect(cbBarre_NumBarreFase, &QComboBox::currentIndexChanged, this, guard([this] { cbBarreNumBarreFasePropertiesChange(); }));
    connect(cbBarre_Larghezza, &QComboBox::currentIndexChanged, this, guard([this] { cbBarre_LarghezzaPropertiesChange(); }));
}

// ---- Operations ----

void BusbarSizingPage::ResetBusbarInputs()
{
    // The blockers stop the ΔT cascade and the type handler while defaults are set, so the group
    // stored in the host state is left as it is.
    const QSignalBlocker b1(cbBarre_IP), b2(seBarre_TemperaturaAmbiente), b3(seBarre_TemperaturaEsercizio), b4(seBarre_DeltaT),
        b5(edtBarre_In), b6(cbBarre_TipoBarra);
    cbBarre_IP->setCurrentIndex(0);
    seBarre_TemperaturaAmbiente->setValue(35);
    seBarre_TemperaturaEsercizio->setValue(85);
    seBarre_DeltaT->setValue(CalcDeltaT(85, 35));
    edtBarre_In->setValue(0);
    cbBarre_TipoBarra->setCurrentIndex(-1);
    // The dependent lists keep their items: the next type and thickness choices refill them.
    clearWorking();
}

void BusbarSizingPage::UpdateBusbarFilterState()
{
    m_main.state().setSizingFilterActive(
        busbarComplete(cbBarre_TipoBarra->currentIndex() >= 0, seBarre_DeltaT->value(), cbBarre_NumBarreFase->currentIndex() >= 0));
    // An incomplete set of inputs drops the working shown from the last sizing.
    if (!m_main.state().sizingFilterActive())
        clearWorking();
}

void BusbarSizingPage::OpenBusbarSizing()
{
    BusbarInputs in;
    in.temperatures = {seBarre_TemperaturaAmbiente->value(), seBarre_TemperaturaEsercizio->value(), seBarre_DeltaT->value(),
                       edtBarre_In->value()};
    in.family = m_main.state().family();
    in.group = m_main.state().group();
    in.thickness = selectedNumber(cbBarre_Spessore);
    in.width = selectedNumber(cbBarre_Larghezza);
    // No bars-per-phase choice goes through as 0; thickness and width go through as optional,
    // empty when nothing is chosen.
    in.barsPerPhase = int(selectedNumber(cbBarre_NumBarreFase).value_or(0));
    // More bars than the catalog rates: say so and show the plain list.
    openSizing(busbarSizing(languageCode(), in), true);
}

void BusbarSizingPage::FillBusbarThicknesses()
{
    setNumbers(cbBarre_Spessore, listValues(m_main.dataModule(), busbarThicknesses(m_main.state().family(), m_main.state().group())));
}

void BusbarSizingPage::FillBusbarWidths(double thickness)
{
    setNumbers(cbBarre_Larghezza,
               listValues(m_main.dataModule(), busbarWidths(m_main.state().family(), m_main.state().group(), thickness)));
}

void BusbarSizingPage::FillBusbarBarsPerPhase(double thickness)
{
    // Offers 1 to n bars: for n = 3 the list is 1, 2, 3; if n is 0 or less the list stays empty.
    const int n = readBarsPerPhase(m_main.dataModule(), m_main.state().group(), thickness);
    QList<double> counts;
    for (int i = 1; i <= n; ++i)
        counts << i;
    setNumbers(cbBarre_NumBarreFase, counts);
}

// ---- Handlers ----

void BusbarSizingPage::cbBarre_IPClick()
{
    // With no class chosen, ambientFor gets nullopt instead of a code parsed from empty text.
    seBarre_TemperaturaAmbiente->setValue(
        ambientFor(cbBarre_IP->currentIndex() >= 0 ? protectionFromCode(cbBarre_IP->currentText()) : std::nullopt));
}

void BusbarSizingPage::cbBarre_IPPropertiesChange()
{
    // The ΔT is recomputed first so the flag that follows sees the current ΔT.
    recomputeDeltaT();
    UpdateBusbarFilterState();
}

void BusbarSizingPage::edtTaPropertiesChange()
{
    // Ambient and working temperature only feed ΔT; the sizing runs from the ΔT handler and only
    // when the ΔT value really changes.
    recomputeDeltaT();
}

void BusbarSizingPage::seBarre_TemperaturaEsercizioPropertiesChange()
{
    recomputeDeltaT();
}

void BusbarSizingPage::seBarre_DeltaTPropertiesChange()
{
    // Every ΔT change re-sizes first, then raises a warning when busbarDeltaTWarning flags the
    // value.
    reevaluate();
    warnIf(MessageKeys::DeltaTWarning, [this] { return busbarDeltaTWarning(seBarre_DeltaT->value()); });
}

void BusbarSizingPage::edtBarre_InPropertiesChange()
{
    // A current change always re-sizes, even when the ΔT stays the same. If the ΔT does change,
    // the sizing runs once through the ΔT handler and again here.
    warnIf(MessageKeys::TaWarning, [this] { return seBarre_TemperaturaAmbiente->value() > seBarre_TemperaturaEsercizio->value(); });
    recomputeDeltaT();
    reevaluate();
}

void BusbarSizingPage::cbBarreTipoPropertiesChange()
{
    // Bar type items by position, as the type list is filled with their descriptions.
    const QStringList barTypeGroups = busbarTypeGroups();
    const int item = cbBarre_TipoBarra->currentIndex();
    // The list index selects the group from the same busbarTypeGroups order that fills the list;
    // no selection, or an index past the end, stores an empty group.
    m_main.state().setGroup(item >= 0 && item < barTypeGroups.size() ? barTypeGroups[item] : QString());
    emptyList(cbBarre_Spessore);
    FillBusbarThicknesses();
    emptyList(cbBarre_NumBarreFase);
    // Only the flag follows: the list on screen stays until the next re-evaluation.
    UpdateBusbarFilterState();
}

void BusbarSizingPage::cbBarre_SpessorePropertiesChange()
{
    const std::optional<double> thickness = selectedNumber(cbBarre_Spessore);
    // The dependent lists are cleared before any refill, so a width or a count that belongs to the
    // old thickness never survives; with no thickness they stay empty.
    emptyList(cbBarre_Larghezza);
    emptyList(cbBarre_NumBarreFase);
    if (thickness) {
        FillBusbarWidths(*thickness);
        FillBusbarBarsPerPhase(*thickness);
    }
    reevaluate();
}

void BusbarSizingPage::cbBarreNumBarreFasePropertiesChange()
{
    reevaluate();
}

void BusbarSizingPage::cbBarre_LarghezzaPropertiesChange()
{
    reevaluate();
}

void BusbarSizingPage::recomputeDeltaT()
{
    // setValue emits valueChanged only when the value differs, so an unchanged ΔT does not start
    // the ΔT handler.
    seBarre_DeltaT->setValue(CalcDeltaT(seBarre_TemperaturaEsercizio->value(), seBarre_TemperaturaAmbiente->value()));
}

void BusbarSizingPage::reevaluate()
{
    UpdateBusbarFilterState();
    // With incomplete inputs the host drops this page's filter rather than showing a stale result.
    if (m_main.state().sizingFilterActive())
        OpenBusbarSizing();
    else
        m_main.clearSizingFilter(pageIndex());
}
