/*
 * Builds the joint page's inputs and turns their changes into a joint sizing query on the product
 * grid. The constructor creates the fields, lays them out and writes their start values before any
 * handler is connected, each handler wrapped by guard. Temperature and protection changes
 * recompute ΔT, whose own handler then reevaluates. Length and width changes refill the dependent
 * width and section lists before reevaluating. reevaluate lets UpdateJointFilterState decide,
 * through the state shared with the host, whether OpenJointSizing builds the query or the host
 * clears the page's filter.
 */
#include "ui/sizing/jointsizingpage.h"

#include "i18n/messages.h"
#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/common/spinfield.h"
#include "ui/sizing/sizinghost.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Sizing;

JointSizingPage::JointSizingPage(SizingHost &main, QWidget *parent)
    : SizingPage(main, JointPage, QStringLiteral("TabSheet05Giunti"), parent)
{
    // makeList leaves nothing chosen; ResetJointInputs below then selects the first code.
    cbGiunti_IP = makeList(QStringLiteral("cbGiunti_IP"), protectionCodes());
    const ThermalRanges ranges = thermalRanges(JointPage);
    seGiunti_TemperaturaAmbiente = makeTemperature(QStringLiteral("seGiunti_TemperaturaAmbiente"), ranges.ta);
    seGiunti_TemperaturaEsercizio = makeTemperature(QStringLiteral("seGiunti_TemperaturaEsercizio"), ranges.te);
    seGiunti_DeltaT = makeDeltaT(QStringLiteral("seGiunti_DeltaT"));
    seGiunti_In = makeCurrent(QStringLiteral("seGiunti_In"), ranges.ratedCurrent.maximum);
    cbGiunti_Lunghezza = makeList(QStringLiteral("cbGiunti_Lunghezza"));
    {
        // The lengths arrive as texts and are stored as numbers, so selectedNumber reads them from
        // the item data.
        QList<double> lengths;
        for (const QString &l : jointLengths())
            lengths << l.toDouble();
        setNumbers(cbGiunti_Lunghezza, lengths);
    }
    cbGiunti_Larghezza = makeList(QStringLiteral("cbGiunti_Larghezza"));
    cbGiunti_Sezione = makeList(QStringLiteral("cbGiunti_Sezione"));
    // These items carry no data; selectedNumber falls back to parsing their text, so "2" reads as
    // 2.
    cbGiunti_NumGiuntiFase =
        makeList(QStringLiteral("cbGiunti_NumGiuntiFase"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    addInput(QStringLiteral("lblGiunti_IP"), cbGiunti_IP);
    addInput(QStringLiteral("lblGiunti_TemperaturaAmbiente"), seGiunti_TemperaturaAmbiente, QStringLiteral("°C"));
    addInput(QStringLiteral("lblGiunti_TemperaturaEsercizio"), seGiunti_TemperaturaEsercizio, QStringLiteral("°C"));
    // An empty label name gives the fixed "ΔT" caption in addInput.
    addInput(QString(), seGiunti_DeltaT, QStringLiteral("°C"));
    addInput(QStringLiteral("lblGiunti_In"), seGiunti_In, QStringLiteral("A"));
    addInput(QStringLiteral("lblGiunti_Lunghezza"), cbGiunti_Lunghezza, QStringLiteral("mm"));
    addInput(QStringLiteral("lblGiunti_Larghezza"), cbGiunti_Larghezza, QStringLiteral("mm"));
    addInput(QStringLiteral("lblGiunti_Sezione"), cbGiunti_Sezione, QStringLiteral("mm²"));
    addInput(QStringLiteral("lblGiunti_NumGiuntiFase"), cbGiunti_NumGiuntiFase);
    addWorkingLine(QStringLiteral("lblGiunti_Calcolo"));
    // The reset blocks every field's signals, so writing the start values runs no handler, here or
    // when the family action calls it later.
    ResetJointInputs();

    connect(cbGiunti_IP, &QComboBox::activated, this, guard([this] { cbGiunti_IPClick(); }));
    connect(cbGiunti_IP, &QComboBox::currentIndexChanged, this, guard([this] { cbGiunti_IPPropertiesChange(); }));
    connect(seGiunti_TemperaturaAmbiente, &QSpinBox::valueChanged, this, guard([this] { seGiunti_TemperaturaAmbientePropertiesChange(); }));
    connect(seGiunti_TemperaturaEsercizio, &QSpinBox::valueChanged, this,
            guard([this] { seGiunti_TemperaturaEsercizioPropertiesChange(); }));
    connect(seGiunti_DeltaT, &QSpinBox::valueChanged, this, guard([this] { seGiunti_DeltaTPropertiesChange(); }));
    connect(seGiunti_In, &SpinField::changed, this, guard([this] { seGiunti_InPropertiesChange(); }));
    connect(cbGiunti_Lunghezza, &QComboBox::currentIndexChanged, this, guard([this] { cbGiunti_LunghezzaPropertiesChange(); }));
    connect(cbGiunti_Larghezza, &QComboBox::currentIndexChanged, this, guard([this] { cbGiunti_LarghezzaPropertiesChange(); }));
    connect(cbGiunti_Sezione, &QComboBox::currentIndexChanged, this, guard([this] { cbGiunti_SezionePropertiesChange(); }));
    connect(cbGiunti_NumGiuntiFase, &QComboBox::currentIndexChanged, this, guard([this] { cbGiunti_NumGiuntiFasePropertiesChange(); }));
}

// ---- Operations ----

void JointSizingPage::ResetJointInputs()
{
    // Each blocker lasts to the end of the method, so none of the setters below reaches a handler.
    const QSignalBlocker b1(cbGiunti_IP), b2(seGiunti_TemperaturaAmbiente), b3(seGiunti_TemperaturaEsercizio), b4(seGiunti_DeltaT),
        b5(seGiunti_In), b6(cbGiunti_Lunghezza), b7(cbGiunti_Larghezza), b8(cbGiunti_Sezione), b9(cbGiunti_NumGiuntiFase);
    cbGiunti_IP->setCurrentIndex(0);
    seGiunti_TemperaturaAmbiente->setValue(35);
    seGiunti_TemperaturaEsercizio->setValue(85);
    // Computed directly from the same 85 and 35, since the blocked signals keep recomputeDeltaT
    // from running.
    seGiunti_DeltaT->setValue(CalcDeltaT(85, 35));
    seGiunti_In->setValue(0);
    // Index -1 clears the choice without emptying the list; with no length the page can't be
    // complete.
    cbGiunti_Lunghezza->setCurrentIndex(-1);
    cbGiunti_Larghezza->setCurrentIndex(-1);
    cbGiunti_Sezione->setCurrentIndex(-1);
    cbGiunti_NumGiuntiFase->setCurrentIndex(0);
    clearWorking();
}

void JointSizingPage::UpdateJointFilterState()
{
    // Note the argument order: length, joints per phase, width, section. The result goes into the
    // shared state, where reevaluate reads it.
    m_main.state().setSizingFilterActive(jointComplete(seGiunti_DeltaT->value(), cbGiunti_Lunghezza->currentIndex() >= 0,
                                                       cbGiunti_NumGiuntiFase->currentIndex() >= 0, cbGiunti_Larghezza->currentIndex() >= 0,
                                                       cbGiunti_Sezione->currentIndex() >= 0));
    // An incomplete page keeps no working line from an earlier query.
    if (!m_main.state().sizingFilterActive())
        clearWorking();
}

void JointSizingPage::OpenJointSizing()
{
    JointInputs in;
    in.temperatures = {seGiunti_TemperaturaAmbiente->value(), seGiunti_TemperaturaEsercizio->value(), seGiunti_DeltaT->value(),
                       seGiunti_In->value()};
    in.family = m_main.state().family();
    in.group1 = m_main.state().group1();
    in.group2 = m_main.state().group2();
    in.length = selectedNumber(cbGiunti_Lunghezza);
    in.width = selectedNumber(cbGiunti_Larghezza);
    in.section = selectedNumber(cbGiunti_Sezione);
    // No choice gives 0 joints per phase.
    in.jointsPerPhase = int(selectedNumber(cbGiunti_NumGiuntiFase).value_or(0));
    // The factor is read before the product list is touched: without it the list stays.
    const std::optional<double> kappa = readJointKappa(m_main.dataModule(), in.section.value_or(0), in.temperatures.deltaT);
    // The grid takes the keyboard after a choice, never from under a number being typed.
    if (openSizing(jointSizing(languageCode(), in, kappa), kappa.has_value()) && !typing())
        m_main.focusProductGrid();
}

void JointSizingPage::FillJointHeights()
{
    // Fills the width list from the catalog query over the family, both groups and the chosen
    // length; setNumbers leaves nothing chosen.
    setNumbers(cbGiunti_Larghezza,
               listValues(m_main.dataModule(), jointHeights(m_main.state().family(), m_main.state().group1(), m_main.state().group2(),
                                                            selectedNumber(cbGiunti_Lunghezza))));
}

void JointSizingPage::FillJointSections()
{
    // Filtered on both length and width, which is why its caller checks both choices first.
    setNumbers(cbGiunti_Sezione,
               listValues(m_main.dataModule(), jointSections(m_main.state().family(), m_main.state().group1(), m_main.state().group2(),
                                                             selectedNumber(cbGiunti_Lunghezza), selectedNumber(cbGiunti_Larghezza))));
}

// ---- Handlers ----

void JointSizingPage::cbGiunti_IPClick()
{
    // With no protection chosen ambientFor gets nullopt. A changed ambient value fires its own
    // handler, which recomputes ΔT.
    seGiunti_TemperaturaAmbiente->setValue(
        ambientFor(cbGiunti_IP->currentIndex() >= 0 ? protectionFromCode(cbGiunti_IP->currentText()) : std::nullopt));
}

void JointSizingPage::cbGiunti_IPPropertiesChange()
{
    // If ΔT comes out unchanged no valueChanged follows, so the filter state is refreshed here
    // too; if it changes, the ΔT handler has already reevaluated.
    recomputeDeltaT();
    UpdateJointFilterState();
}

void JointSizingPage::seGiunti_TemperaturaAmbientePropertiesChange()
{
    recomputeDeltaT();
    UpdateJointFilterState();
}

void JointSizingPage::seGiunti_TemperaturaEsercizioPropertiesChange()
{
    recomputeDeltaT();
    UpdateJointFilterState();
}

void JointSizingPage::seGiunti_DeltaTPropertiesChange()
{
    reevaluate();
    // Checked against the new ΔT; while a number is being typed the warning waits for the commit.
    warnIf(MessageKeys::DeltaTWarning, [this] { return jointDeltaTWarning(seGiunti_DeltaT->value()); });
}

void JointSizingPage::seGiunti_InPropertiesChange()
{
    reevaluate();
}

void JointSizingPage::cbGiunti_LunghezzaPropertiesChange()
{
    // Indexes 0 and 1 need at least two groups from jointListGroups.
    const QStringList groups = jointListGroups();
    m_main.state().setJointGroups(groups[0], groups[1]);
    // The emptied width list emits nothing, so the section handler doesn't run here.
    emptyList(cbGiunti_Larghezza);
    if (cbGiunti_Lunghezza->currentIndex() >= 0)
        FillJointHeights();
    reevaluate();
}

void JointSizingPage::cbGiunti_LarghezzaPropertiesChange()
{
    emptyList(cbGiunti_Sezione);
    if (cbGiunti_Lunghezza->currentIndex() >= 0 && cbGiunti_Larghezza->currentIndex() >= 0)
        FillJointSections();
    reevaluate();
}

void JointSizingPage::cbGiunti_SezionePropertiesChange()
{
    reevaluate();
}

void JointSizingPage::cbGiunti_NumGiuntiFasePropertiesChange()
{
    reevaluate();
}

void JointSizingPage::recomputeDeltaT()
{
    // CalcDeltaT takes the operating temperature first, the ambient second.
    seGiunti_DeltaT->setValue(CalcDeltaT(seGiunti_TemperaturaEsercizio->value(), seGiunti_TemperaturaAmbiente->value()));
}

void JointSizingPage::reevaluate()
{
    // The filter state must be current before it is read on the next line.
    UpdateJointFilterState();
    if (m_main.state().sizingFilterActive())
        OpenJointSizing();
    else
        m_main.clearSizingFilter(pageIndex());
}
