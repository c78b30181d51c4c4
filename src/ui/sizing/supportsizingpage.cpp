/*
 * Drives the busbar support selection as a chain of lists. Each choice refills or empties the
 * lists after it, then works out again whether the selection is complete. A complete selection
 * runs the sizing query, fills the contextual panel with the product codes and passes the
 * arrangement to the span page. The span page offers widths and phase distances for the product
 * chosen in the panel. It recomputes the end and spacing figures on its drawing whenever one of
 * its inputs changes. Both pages read the choices live through SupportSizingPage::selection, and
 * many programmatic refills run under QSignalBlocker so that they start no handler.
 */
#include "ui/sizing/supportsizingpage.h"

#include "calc/numberinput.h"
#include "data/modulodati.h"
#include "i18n/messages.h"
#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/common/messageservice.h"
#include "ui/common/spinfield.h"
#include "ui/sizing/sizinghost.h"
#include "ui/sizing/spandrawings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

using namespace Sizing;

namespace {
// The key under which the span page is registered with the contextual panel, and which
// OpenSupportSizing opens; both uses must match.
const QString Family = QStringLiteral("PORTABARRE");

// Gives an empty string when the list has nothing chosen (index -1), so an unchosen list reads the
// same as an empty one.
QString chosenText(const QComboBox *list)
{
    return list->currentIndex() >= 0 ? list->currentText() : QString();
}
} // namespace

// Takes the text that realText gives and replaces every '.' with the locale's decimal point.
// Grouping and the rest of the text stay as they are.
QString userNumberText(double value, const QString &languageCode)
{
    QString text = realText(value);
    return text.replace(QLatin1Char('.'), numberLocale(languageCode).decimalPoint());
}

// The construction order matters here. ResetSupportInputs calls m_span->resetInputs, so the span
// page must exist before it runs. The handlers are connected last, so that filling and resetting
// the lists starts none of them.
SupportSizingPage::SupportSizingPage(SizingHost &main, ContextualPanel &panel, QWidget *parent)
    : SizingPage(main, SupportPage, QStringLiteral("TabSheet02Portabarre"), parent), m_panel(panel)
{
    cbPortabarre_DisposizioneBarre = makeList(QStringLiteral("cbPortabarre_DisposizioneBarre"));
    cbPortabarre_NumFasi = makeList(QStringLiteral("cbPortabarre_NumFasi"), supportPhaseCodes());
    cbPortabarre_Blocchetti = makeList(QStringLiteral("cbPortabarre_Blocchetti"));
    cbPortabarre_Blocchetti->setIconSize(QSize(40, 40));
    {
        // The first block entries are added with signals blocked and left with nothing chosen, so
        // no reevaluation runs during construction.
        const QSignalBlocker block(cbPortabarre_Blocchetti);
        cbPortabarre_Blocchetti->addItem(QIcon(blockTypePicture(1)), QStringLiteral("LT"));
        cbPortabarre_Blocchetti->addItem(QStringLiteral("LL"));
        cbPortabarre_Blocchetti->setCurrentIndex(-1);
    }
    cbPortabarre_NumBarreFase = makeList(QStringLiteral("cbPortabarre_NumBarreFase"));
    cbPortabarre_MaterialeBarra = makeList(QStringLiteral("cbPortabarre_MaterialeBarra"), barMaterialCodes());
    cbPortabarre_SpessoreBarra = makeList(QStringLiteral("cbPortabarre_SpessoreBarra"));

    addInput(QStringLiteral("lblPortabarre_DisposizioneBarre"), cbPortabarre_DisposizioneBarre);
    addInput(QStringLiteral("lblPortabarre_NumFasi"), cbPortabarre_NumFasi);
    addInput(QStringLiteral("lblPortabarre_Blocchetti"), cbPortabarre_Blocchetti);
    addInput(QStringLiteral("lblPortabarre_NumBarreFase"), cbPortabarre_NumBarreFase);
    addInput(QStringLiteral("lblPortabarre_Materiale"), cbPortabarre_MaterialeBarra);
    addInput(QStringLiteral("lblPortabarre_Spessore"), cbPortabarre_SpessoreBarra, QStringLiteral("mm"));
    addWorkingLine(QStringLiteral("lblPortabarre_Selezione")); // keeps the inputs at the top

    // The span page is handed to the panel as its inputs, its drawing and its contextual sizing,
    // all under Family.
    m_span = new SupportSpanPage(main, *this);
    panel.addFamily(Family, m_span, m_span->drawingPanel(), m_span);
    ResetSupportInputs();

    connect(cbPortabarre_DisposizioneBarre, &QComboBox::currentIndexChanged, this,
            guard([this] { cbPortabarreDisposizioneBarrePropertiesChange(); }));
    connect(cbPortabarre_NumFasi, &QComboBox::currentIndexChanged, this, guard([this] { cbPortabarreNumFasiPropertiesChange(); }));
    connect(cbPortabarre_Blocchetti, &QComboBox::currentIndexChanged, this, guard([this] { cbPortabarreBlocchettiPropertiesChange(); }));
    connect(cbPortabarre_NumBarreFase, &QComboBox::currentIndexChanged, this,
            guard([this] { cbPortabarreNumBarreFasePropertiesChange(); }));
    connect(cbPortabarre_MaterialeBarra, &QComboBox::currentIndexChanged, this,
            guard([this] { cbPortabarre_MaterialeBarraPropertiesChange(); }));
    connect(cbPortabarre_SpessoreBarra, &QComboBox::currentIndexChanged, this,
            guard([this] { cbPortabarre_SpessoreBarraPropertiesChange(); }));
}

// The arrangement comes from the item data, while phases, blocks and material come from the
// visible text. Bars per phase and thickness are read as numbers and stay unset when nothing is
// chosen.
SupportSelection SupportSizingPage::selection() const
{
    SupportSelection s;
    const int item = cbPortabarre_DisposizioneBarre->currentIndex();
    if (item >= 0) {
        s.arrangement = cbPortabarre_DisposizioneBarre->itemData(item).toString();
    }
    s.phases = chosenText(cbPortabarre_NumFasi);
    s.blocks = chosenText(cbPortabarre_Blocchetti);
    s.barsPerPhase = selectedNumber(cbPortabarre_NumBarreFase);
    s.material = chosenText(cbPortabarre_MaterialeBarra);
    s.thickness = selectedNumber(cbPortabarre_SpessoreBarra);
    return s;
}

// ---- Operations ----

void SupportSizingPage::ResetSupportInputs()
{
    // All six lists are blocked, so resetting runs no handler and leaves the filter state as it
    // was.
    const QSignalBlocker b1(cbPortabarre_DisposizioneBarre), b2(cbPortabarre_NumFasi), b3(cbPortabarre_Blocchetti),
        b4(cbPortabarre_NumBarreFase), b5(cbPortabarre_MaterialeBarra), b6(cbPortabarre_SpessoreBarra);
    cbPortabarre_DisposizioneBarre->setCurrentIndex(-1);
    cbPortabarre_NumFasi->setCurrentIndex(-1);
    cbPortabarre_Blocchetti->setCurrentIndex(-1);
    cbPortabarre_NumBarreFase->clear();
    // Material returns to its first entry rather than to no choice, unlike the other lists.
    cbPortabarre_MaterialeBarra->setCurrentIndex(0);
    // Bars per phase and thickness are emptied, not just unselected, because their entries depend
    // on the earlier choices.
    cbPortabarre_SpessoreBarra->clear();
    m_span->resetInputs();
}

void SupportSizingPage::FillSupportBlockOptions(const QString &arrangement, const QString &phases)
{
    // The rules decide whether the block list is usable at all, and whether its entries are
    // replaced for this arrangement and phase count.
    const BlockOptions o = supportBlockOptions(arrangement, phases);
    cbPortabarre_Blocchetti->setEnabled(o.enabled);
    if (o.replace) {
        // New entries leave nothing chosen, and that runs no handler.
        const QSignalBlocker block(cbPortabarre_Blocchetti);
        cbPortabarre_Blocchetti->clear();
        // Each entry's text is also its item data. QList::value gives 0 when pictures is shorter
        // than entries, so such entries get picture 0.
        for (int i = 0; i < o.entries.size(); ++i)
            cbPortabarre_Blocchetti->addItem(QIcon(blockTypePicture(o.pictures.value(i))), o.entries[i], o.entries[i]);
        cbPortabarre_Blocchetti->setCurrentIndex(-1);
    }
    cbPortabarre_Blocchetti->setCurrentIndex(-1); // a chosen block runs its handler here
}

void SupportSizingPage::FillSupportBarsPerPhase(const QString &arrangement, const QString &phases)
{
    // The numbers are read from the data module list that the rules name for this arrangement and
    // phase count.
    QList<double> values = listValues(m_main.dataModule(), supportBarsPerPhase(arrangement, phases));
    QList<double> all;
    // The current entries are read out before emptyList, so that they can be set again ahead of
    // the new values.
    for (int i = 0; i < cbPortabarre_NumBarreFase->count(); ++i)
        all << cbPortabarre_NumBarreFase->itemData(i).toDouble();
    emptyList(cbPortabarre_NumBarreFase);
    setNumbers(cbPortabarre_NumBarreFase, all + values); // appended, as the list is not emptied first
}

void SupportSizingPage::FillSupportBarThicknesses(const QString &arrangement, const QString &phases, std::optional<double> barsPerPhase,
                                                  const QString &material)
{
    // When bars per phase is unset, 0 is passed to the rules in its place.
    const QList<double> values =
        listValues(m_main.dataModule(), supportBarThicknesses(arrangement, phases, barsPerPhase.value_or(0), material));
    emptyList(cbPortabarre_SpessoreBarra);
    setNumbers(cbPortabarre_SpessoreBarra, values);
}

void SupportSizingPage::UpdateSupportFilterState()
{
    // Shared host state: reevaluate and the host read this flag to decide whether the product list
    // is filtered.
    m_main.state().setSizingFilterActive(supportComplete(selection()));
}

void SupportSizingPage::OpenSupportSizing()
{
    // The choices are read before the query runs, and the same snapshot later gives the
    // arrangement to the span page.
    const SupportSelection s = selection();
    m_panel.open(Family);
    m_main.openSizingQuery(supportSizing(languageCode(), m_main.state().family(), s));
    // The product codes are read only after the query, so the panel lists the products that the
    // new query returned.
    const DataSet &products = *m_main.dataModule().qryProdotti;
    QStringList codes;
    for (int r = 0; r < products.recordCount(); ++r)
        codes << products.value(r, QStringLiteral("Codice")).toString();
    m_panel.refill(codes);
    m_main.focusProductGrid();
    m_main.applyColumnLayout(ColumnLayout::Supports);
    // Runs last, so that the span page shows the distance control for this arrangement and clears
    // its figures after the panel is refilled.
    m_span->afterSizing(s.arrangement);
}

// ---- Handlers ----

void SupportSizingPage::cbPortabarreDisposizioneBarrePropertiesChange()
{
    const SupportSelection s = selection();
    // Nothing chosen means there is nothing to derive from, so the later lists are left as they
    // are.
    if (s.arrangement.isEmpty())
        return;
    // The block options use the phases read before they are cleared just below.
    FillSupportBlockOptions(s.arrangement, s.phases);
    // This is not blocked. If phases had a choice, the change emits currentIndexChanged and runs
    // the phases handler at this point.
    cbPortabarre_NumFasi->setCurrentIndex(-1);
    // The phases were just cleared, so an empty phase code is passed here.
    FillSupportBarsPerPhase(s.arrangement, chosenText(cbPortabarre_NumFasi));
    UpdateSupportFilterState();
}

void SupportSizingPage::cbPortabarreNumFasiPropertiesChange()
{
    const SupportSelection s = selection();
    // Phases determine the block options and the bars per phase. Thickness is emptied because it
    // depends on bars per phase, which now has no choice.
    FillSupportBlockOptions(s.arrangement, s.phases);
    emptyList(cbPortabarre_NumBarreFase);
    FillSupportBarsPerPhase(s.arrangement, s.phases);
    emptyList(cbPortabarre_SpessoreBarra);
    UpdateSupportFilterState();
}

void SupportSizingPage::cbPortabarreBlocchettiPropertiesChange()
{
    // A block choice can complete the selection, so the filter is rechecked and the sizing opened
    // or cleared.
    reevaluate();
}

void SupportSizingPage::cbPortabarreNumBarreFasePropertiesChange()
{
    // Emptied first, so that no thickness from the previous bar count stays chosen while the list
    // is refilled.
    emptyList(cbPortabarre_SpessoreBarra);
    const SupportSelection s = selection();
    FillSupportBarThicknesses(s.arrangement, s.phases, s.barsPerPhase, s.material);
    UpdateSupportFilterState();
}

void SupportSizingPage::cbPortabarre_MaterialeBarraPropertiesChange()
{
    // Material changes only the thickness list. It updates the filter state but does not open the
    // sizing itself.
    const SupportSelection s = selection();
    FillSupportBarThicknesses(s.arrangement, s.phases, s.barsPerPhase, s.material);
    UpdateSupportFilterState();
}

void SupportSizingPage::cbPortabarre_SpessoreBarraPropertiesChange()
{
    // Like the block choice, a thickness can complete the selection and so goes through
    // reevaluate.
    reevaluate();
}

void SupportSizingPage::reevaluate()
{
    // A complete selection runs the support sizing; an incomplete one removes this page's filter
    // from the host.
    UpdateSupportFilterState();
    if (m_main.state().sizingFilterActive())
        OpenSupportSizing();
    else
        m_main.clearSizingFilter(pageIndex());
}

// ---- Contextual inputs and the span check ----

SupportSpanPage::SupportSpanPage(SizingHost &main, const SupportSizingPage &selection)
    : QWidget(nullptr), m_main(main), m_selection(selection)
{
    // The parent is null here. The page is placed by the contextual panel, through addFamily in
    // SupportSizingPage's constructor.
    setObjectName(QStringLiteral("TabSheet00Portabarre"));
    cbPortabarre_LarghezzaBarra = new QComboBox(this);
    cbPortabarre_LarghezzaBarra->setObjectName(QStringLiteral("cbPortabarre_LarghezzaBarra"));
    cbPortabarre_DistanzaFasiTrasversale = new QComboBox(this);
    cbPortabarre_DistanzaFasiTrasversale->setObjectName(QStringLiteral("cbPortabarre_DistanzaFasiTrasversale"));
    sePortabarre_DistanzaFasiFlat = new SpinField(this);
    sePortabarre_DistanzaFasiFlat->setObjectName(QStringLiteral("sePortabarre_DistanzaFasiFlat"));
    // 0 to 9999 is the field's open range. resetInputs restores it after
    // ApplyFlatPhaseDistanceLimits narrows it.
    sePortabarre_DistanzaFasiFlat->setRange(0, 9999);
    sePortabarre_Icc = new SpinField(this);
    sePortabarre_Icc->setObjectName(QStringLiteral("sePortabarre_Icc"));
    sePortabarre_Icc->setRange(0, 9999);

    // The two distance controls share one place: the list for transverse bars, the field for flat ones.
    auto *distance = new QWidget(this);
    auto *distanceRow = new QHBoxLayout(distance);
    distanceRow->setContentsMargins(0, 0, 0, 0);
    distanceRow->setSpacing(0);
    distanceRow->addWidget(cbPortabarre_DistanzaFasiTrasversale);
    distanceRow->addWidget(sePortabarre_DistanzaFasiFlat);

    QGridLayout *form = contextualForm(this);
    addContextualInput(form, QStringLiteral("lblPortabarre_Larghezza"), cbPortabarre_LarghezzaBarra, QStringLiteral("mm"));
    addContextualInput(form, QStringLiteral("lblPortabarre_DistanzaFasi"), distance, QStringLiteral("mm"));
    addContextualInput(form, QStringLiteral("lblPortabarre_Icc"), sePortabarre_Icc, QStringLiteral("kA"));
    // An empty stretching row below the inputs keeps them at the top of the form.
    form->setRowStretch(form->rowCount(), 1);

    const DrawingPanel drawing = makeDrawingPanel(QStringLiteral("PanelImagePortabarre"), QStringLiteral("lblPortabarre_Calcolo"));
    PanelImagePortabarre = drawing.panel;
    lblPortabarre_Calcolo = drawing.working;
    QWidget *canvas = drawing.canvas;
    imgPortabarre = new SupportDrawing(canvas);
    // Each figure label is centred on the middle of its dimension line. For example, a line from x
    // 20 to x 120 with width 52 gives x = 70 − 26 = 44. The label starts at y 0 and afterSizing
    // moves it down.
    const auto figure = [canvas](const QString &name, QLine under, int width) {
        auto *label = new QLabel(canvas);
        label->setObjectName(name);
        label->setFont(drawingFigureFont());
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry((under.x1() + under.x2()) / 2 - width / 2, 0, width, 18);
        return label;
    };
    lblPortabarre_Quota1 = figure(QStringLiteral("lblPortabarre_Quota1"), SupportDrawing::endLine(), 52);
    lblPortabarre_Quota2 = figure(QStringLiteral("lblPortabarre_Quota2"), SupportDrawing::spacingLine(), 100);

    // A width change goes through its own handler, because flat distances depend on the width.
    // Distance and Icc changes go straight to the check.
    connect(cbPortabarre_LarghezzaBarra, &QComboBox::currentIndexChanged, this,
            guard([this] { cbPortabarreLarghezzaBarraPropertiesChange(); }));
    connect(cbPortabarre_DistanzaFasiTrasversale, &QComboBox::currentIndexChanged, this, guard([this] { CheckSupportSpan(); }));
    connect(sePortabarre_DistanzaFasiFlat, &SpinField::changed, this, guard([this] { CheckSupportSpan(); }));
    connect(sePortabarre_Icc, &SpinField::changed, this, guard([this] { CheckSupportSpan(); }));
}

void SupportSpanPage::resetInputs()
{
    // Blocked so that the reset runs no span check.
    const QSignalBlocker b1(cbPortabarre_LarghezzaBarra), b2(cbPortabarre_DistanzaFasiTrasversale), b3(sePortabarre_DistanzaFasiFlat),
        b4(sePortabarre_Icc);
    cbPortabarre_LarghezzaBarra->setCurrentIndex(-1);
    cbPortabarre_DistanzaFasiTrasversale->clear();
    sePortabarre_DistanzaFasiFlat->clear();
    // The range and enabled state are restored, because ApplyFlatPhaseDistanceLimits may have
    // narrowed the range or disabled the field.
    sePortabarre_DistanzaFasiFlat->setRange(0, 9999);
    sePortabarre_DistanzaFasiFlat->setEnabled(true);
    sePortabarre_Icc->clear();
}

void SupportSpanPage::afterSizing(const QString &arrangement)
{
    // Both figures are placed 143 px below the top of the drawing, at their existing x.
    for (QLabel *figure : {lblPortabarre_Quota1, lblPortabarre_Quota2})
        figure->move(figure->x(), imgPortabarre->y() + 143);
    // Cleared so that an unreadable figure on the next products is reported again, even for a
    // support already reported.
    m_reported.clear();
    // Only "T" shows the list and only "F" shows the field. Any other arrangement hides both.
    cbPortabarre_DistanzaFasiTrasversale->setVisible(arrangement == QLatin1String("T"));
    sePortabarre_DistanzaFasiFlat->setVisible(arrangement == QLatin1String("F"));
    sePortabarre_Icc->clear();
    lblPortabarre_Quota1->clear();
    lblPortabarre_Quota2->clear();
    lblPortabarre_Calcolo->clear();
}

QString SupportSpanPage::arrangement() const
{
    // Read from the selection page on each call rather than stored, so it follows the current
    // choice.
    return m_selection.selection().arrangement;
}

void SupportSpanPage::productChosen()
{
    DataSet &products = *m_main.dataModule().qryProdotti;
    // The limits come from the product record that is current in qryProdotti, that is, the one
    // chosen in the panel.
    const QVariant minimum = products.fieldValue(QStringLiteral("Barra_Larghezza_min"));
    const QVariant maximum = products.fieldValue(QStringLiteral("Barra_Larghezza_Max"));
    const QVariant distanceMin = products.fieldValue(QStringLiteral("Fasi_Distanza_min"));
    const QVariant distanceMax = products.fieldValue(QStringLiteral("Fasi_Distanza_Max"));
    const QString group = products.fieldText(QStringLiteral("Gruppo"));

    {
        const QSignalBlocker block(cbPortabarre_LarghezzaBarra);
        cbPortabarre_LarghezzaBarra->clear();
    }
    // Without a thickness there is no bar to offer.
    const std::optional<double> thickness = m_selection.selection().thickness;
    // The widths are those listed for the thickness, kept only within the product's minimum and
    // maximum.
    const QList<double> widths =
        thickness ? widthsWithin(listValues(m_main.dataModule(), supportWidths(*thickness)), minimum, maximum) : QList<double>{};
    {
        const QSignalBlocker block(cbPortabarre_LarghezzaBarra);
        for (const double w : widths)
            cbPortabarre_LarghezzaBarra->addItem(QString::number(qint64(w)), w);
        // Nothing is chosen after refilling, so the user must pick a width before any check uses
        // one.
        cbPortabarre_LarghezzaBarra->setCurrentIndex(-1);
    }
    if (arrangement() == QLatin1String("T")) {
        const QSignalBlocker block(cbPortabarre_DistanzaFasiTrasversale);
        cbPortabarre_DistanzaFasiTrasversale->clear();
        // The transverse distances come from the product's group and distance limits. They are
        // shown in the interface language's decimal form, with the number kept as item data.
        for (const double d : transverseDistances(group, distanceMin, distanceMax))
            cbPortabarre_DistanzaFasiTrasversale->addItem(userNumberText(d, m_main.state().language()), d);
        cbPortabarre_DistanzaFasiTrasversale->setCurrentIndex(-1);
    } else {
        // For flat bars the field is only emptied here. Its limits are set once a width is chosen.
        sePortabarre_DistanzaFasiFlat->clear();
    }
}

void SupportSpanPage::ApplyFlatPhaseDistanceLimits()
{
    const DataSet &products = *m_main.dataModule().qryProdotti;
    // There are no limits to apply without a product record.
    if (!products.isActive() || products.isEmpty())
        return;
    const int item = cbPortabarre_LarghezzaBarra->currentIndex();
    // With no width chosen, or one that cannot be read, 0 is passed as the width.
    const double b = item >= 0 ? numberOf(cbPortabarre_LarghezzaBarra->itemData(item)).value_or(0) : 0;
    // The field's current minimum and maximum are passed in with the product's limits, so the
    // rules can work from the range already in force.
    const FlatDistanceRange r = Sizing::ApplyFlatPhaseDistanceLimits(
        b, products.fieldText(QStringLiteral("Fasi_Distanza_min")), products.fieldText(QStringLiteral("Fasi_Distanza_Max")),
        sePortabarre_DistanzaFasiFlat->minimum(), sePortabarre_DistanzaFasiFlat->maximum());
    sePortabarre_DistanzaFasiFlat->setRange(r.minimum, r.maximum);
    sePortabarre_DistanzaFasiFlat->setValue(r.value);
    sePortabarre_DistanzaFasiFlat->setEnabled(r.enabled);
}

double SupportSpanPage::phaseDistance() const
{
    if (arrangement() == QLatin1String("T")) {
        const int item = cbPortabarre_DistanzaFasiTrasversale->currentIndex();
        if (item < 0)
            return 0;
        const QVariant entry = cbPortabarre_DistanzaFasiTrasversale->itemData(item);
        // The item data is preferred. If it is invalid, the visible text is parsed instead, and a
        // failed parse gives 0.
        return numberOf(entry.isValid() ? entry : QVariant(cbPortabarre_DistanzaFasiTrasversale->itemText(item))).value_or(0);
    }
    return sePortabarre_DistanzaFasiFlat->isEmpty() ? 0 : sePortabarre_DistanzaFasiFlat->value();
}

void SupportSpanPage::CheckSupportSpan()
{
    // The check runs only while contextual sizing is active, and only for a product record that
    // has the Supporto_R field.
    if (!m_main.state().contextualSizingActive())
        return;
    const DataSet &products = *m_main.dataModule().qryProdotti;
    if (!products.isActive() || products.isEmpty() || !products.hasField(QStringLiteral("Supporto_R")))
        return;
    const SupportSelection s = m_selection.selection();
    // The inputs start from the current product record and the choices, then the page's own
    // distance, Icc and width replace theirs.
    SupportSpanInputs in = supportSpanInputs(products, products.recNo(), s);
    in.distance = phaseDistance();
    in.icc = sePortabarre_Icc->isEmpty() ? 0 : sePortabarre_Icc->value();
    const int width = cbPortabarre_LarghezzaBarra->currentIndex();
    in.width = width >= 0 ? numberOf(cbPortabarre_LarghezzaBarra->itemData(width)).value_or(0) : 0;
    const SpanResult r = Sizing::CheckSupportSpan(in);
    const QString language = m_main.state().language();
    if (!r.ok()) {
        // Said once per support, not at every keystroke; the figures stay as they were.
        if (m_reported != in.code) {
            m_reported = in.code;
            showMessage(MessageKeys::SizingSupportRNotNumber, ownMessageText(m_main.translations(), r.error, language));
        }
        return;
    }
    // Success clears the record, so a later failure on the same support is reported again.
    m_reported.clear();
    // Spacing goes to Quota2 and end distance to Quota1, matching the lines they were centred
    // under in the constructor.
    lblPortabarre_Quota2->setText(QString::number(r.spacing));
    lblPortabarre_Quota1->setText(QString::number(r.end));
    lblPortabarre_Calcolo->setText(ownMessageText(m_main.translations(), r.working, language));
}

void SupportSpanPage::cbPortabarreLarghezzaBarraPropertiesChange()
{
    // For flat bars the distance limits depend on the width. They are applied before the check, so
    // it reads the adjusted distance.
    if (arrangement() == QLatin1String("F"))
        ApplyFlatPhaseDistanceLimits();
    CheckSupportSpan();
}
