/*
 * Runs the insulator page and its contextual span page. On the main page series, height and thread
 * form a chain; choosing a thread completes the filter, opens the contextual panel for the
 * insulator family, runs the sizing query and refills the panel's selector with the product codes
 * from qryProdotti. Once a code is chosen, InsulatorSpanPage lists the bar types that fit the
 * product's depth; the bar type fills bars per phase and thicknesses, the thickness fills widths,
 * and each change works out the phase distance and checks the span, writing the spacing and the
 * working text on the drawing. The span check runs only while contextual sizing is active in the
 * host state and reads the product's figures from qryProdotti's current record.
 */
#include "ui/sizing/insulatorsizingpage.h"

#include "data/modulodati.h"
#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/common/spinfield.h"
#include "ui/sizing/sizinghost.h"
#include "ui/sizing/spandrawings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

using namespace Sizing;

namespace {
// This one key registers the span page with the panel, fills the series and looks up the heights;
// the thread lookup uses the family from the host state instead.
const QString Family = QStringLiteral("ISOLATORI");

// Appends without clearing first, so callers that need a fresh list clear it themselves; each
// entry shows realText of the value and keeps the number as item data, and the blocker keeps both
// the adds and the final unselect from running handlers.
void setWholeNumbers(QComboBox *list, const QList<double> &values)
{
    const QSignalBlocker block(list);
    for (const double v : values)
        list->addItem(realText(v), v);
    list->setCurrentIndex(-1);
}
} // namespace

InsulatorSizingPage::InsulatorSizingPage(SizingHost &main, ContextualPanel &panel, QWidget *parent)
    : SizingPage(main, InsulatorPage, QStringLiteral("TabSheet03Isolatori"), parent), m_panel(panel)
{
    cbIsolatori_Serie = makeList(QStringLiteral("cbIsolatori_Serie"));
    cbIsolatori_H = makeList(QStringLiteral("cbIsolatori_H"));
    cbIsolatori_Filetto = makeList(QStringLiteral("cbIsolatori_Filetto"));
    addInput(QStringLiteral("lblIsolatori_Serie"), cbIsolatori_Serie);
    addInput(QStringLiteral("lblIsolatori_H"), cbIsolatori_H, QStringLiteral("mm"));
    addInput(QStringLiteral("lblIsolatori_Filetto"), cbIsolatori_Filetto);
    addWorkingLine(QStringLiteral("lblIsolatori_Selezione")); // keeps the inputs at the top

    // The span page is built without a parent and handed to the panel as the family's inputs page,
    // with its drawing panel, and as the ContextualSizing that runs on a code choice.
    m_span = new InsulatorSpanPage(main);
    panel.addFamily(Family, m_span, m_span->drawingPanel(), m_span);
    // Whenever the panel's stack switches to the span page, both drawings are hidden until an
    // arrangement is chosen.
    connect(panel.pages(), &QStackedWidget::currentChanged, this, guard([this] {
                if (m_panel.pages()->currentWidget() == m_span)
                    m_span->TabSheet01IsolatoriShow();
            }));
    ResetInsulatorInputs();

    connect(cbIsolatori_Serie, &QComboBox::currentIndexChanged, this, guard([this] { cbIsolatori_SeriePropertiesChange(); }));
    connect(cbIsolatori_H, &QComboBox::currentIndexChanged, this, guard([this] { cbIsolatori_HPropertiesChange(); }));
    connect(cbIsolatori_Filetto, &QComboBox::currentIndexChanged, this, guard([this] { cbIsolatori_FilettoPropertiesChange(); }));
}

void InsulatorSizingPage::applyTextStep(TextStep step, const TextOf &text)
{
    // Only these two steps concern this page; any other step is ignored here.
    if (step == TextStep::FillInsulatorSeries)
        fillGroupList(cbIsolatori_Serie, Family, insulatorSeries());
    else if (step == TextStep::FillArrangements)
        m_span->fillArrangements(text);
}

void InsulatorSizingPage::ResetInsulatorInputs()
{
    const QSignalBlocker b1(cbIsolatori_Serie), b2(cbIsolatori_H), b3(cbIsolatori_Filetto);
    cbIsolatori_Serie->setCurrentIndex(-1);
    cbIsolatori_H->clear();
    cbIsolatori_Filetto->clear();
    // The span page's inputs are reset together with the main page's.
    m_span->resetInputs();
}

bool InsulatorSizingPage::UpdateInsulatorFilterState()
{
    // Completeness depends only on whether each of the three lists has a choice.
    m_main.state().setSizingFilterActive(insulatorComplete(cbIsolatori_Serie->currentIndex() >= 0, cbIsolatori_H->currentIndex() >= 0,
                                                           cbIsolatori_Filetto->currentIndex() >= 0));
    return m_main.state().sizingFilterActive();
}

void InsulatorSizingPage::FillInsulatorHeights(const QString &group)
{
    setWholeNumbers(cbIsolatori_H, listValues(m_main.dataModule(), insulatorHeights(Family, group)));
}

void InsulatorSizingPage::FillInsulatorThreads(const QString &group, int height)
{
    // Threads are shown as threadText with no item data; the shown text itself is later passed to
    // the query.
    const QSignalBlocker block(cbIsolatori_Filetto);
    for (const double m : listValues(m_main.dataModule(), insulatorThreads(m_main.state().family(), group, height)))
        cbIsolatori_Filetto->addItem(threadText(m));
    cbIsolatori_Filetto->setCurrentIndex(-1);
}

void InsulatorSizingPage::OpenInsulatorSizing()
{
    // The panel is opened and the span inputs cleared before the query, and the clearing is quiet,
    // so no span check runs on the previous product's figures.
    m_panel.open(Family);
    m_span->clearForSizing();
    InsulatorSelection s;
    s.group = m_main.state().group();
    s.height = selectedNumber(cbIsolatori_H);
    if (cbIsolatori_Filetto->currentIndex() >= 0)
        s.thread = cbIsolatori_Filetto->currentText();
    m_main.openSizingQuery(insulatorSizing(languageCode(), m_main.state().family(), s));
    const DataSet &products = *m_main.dataModule().qryProdotti;
    // Every row of the result gives one code in row order, so three products put three codes in
    // the selector, none of them chosen.
    QStringList codes;
    const int code = products.fieldIndex(QStringLiteral("Codice"));
    for (int r = 0; r < products.recordCount(); ++r)
        codes << products.value(r, code).toString();
    m_panel.refill(codes);
    m_main.focusProductGrid();
}

void InsulatorSizingPage::cbIsolatori_SeriePropertiesChange()
{
    emptyList(cbIsolatori_H);
    const int item = cbIsolatori_Serie->currentIndex();
    // A list index maps to the same position in insulatorSeries(), the source the list is filled
    // from; with no choice the stored group is empty.
    m_main.state().setGroup(item >= 0 ? insulatorSeries().value(item) : QString());
    FillInsulatorHeights(m_main.state().group());
    UpdateInsulatorFilterState();
}

void InsulatorSizingPage::cbIsolatori_HPropertiesChange()
{
    emptyList(cbIsolatori_Filetto);
    const std::optional<double> height = selectedNumber(cbIsolatori_H);
    // Threads are looked up only for a chosen height, which is truncated to a whole number first.
    if (height)
        FillInsulatorThreads(m_main.state().group(), int(*height));
    UpdateInsulatorFilterState();
}

void InsulatorSizingPage::cbIsolatori_FilettoPropertiesChange()
{
    // The thread list is the last of the chain and the only one that opens the sizing; otherwise
    // this page's filter is cleared in the host.
    if (UpdateInsulatorFilterState())
        OpenInsulatorSizing();
    else
        m_main.clearSizingFilter(pageIndex());
}

// ---- Contextual inputs and the span check ----

InsulatorSpanPage::InsulatorSpanPage(SizingHost &main) : QWidget(nullptr), m_main(main)
{
    setObjectName(QStringLiteral("TabSheet01Isolatori"));
    // Each contextual list gets its fixed items, if any, and starts with nothing chosen.
    const auto list = [this](const QString &name, const QStringList &items = {}) {
        auto *l = new QComboBox(this);
        l->setObjectName(name);
        l->addItems(items);
        l->setCurrentIndex(-1);
        return l;
    };
    cbIsolatori_DisposizioneBarre = list(QStringLiteral("cbIsolatori_DisposizioneBarre"));
    cbIsolatori_NumFasi = list(QStringLiteral("cbIsolatori_NumFasi"), insulatorPhaseCodes());
    cbIsolatori_TipoBarra = list(QStringLiteral("cbIsolatori_TipoBarra"));
    cbIsolatori_NumBarreFase = list(QStringLiteral("cbIsolatori_NumBarreFase"));
    cbIsolatori_SpessoreBarra = list(QStringLiteral("cbIsolatori_SpessoreBarra"));
    cbIsolatori_LarghezzaBarra = list(QStringLiteral("cbIsolatori_LarghezzaBarra"));
    seIsolatori_Icc = new SpinField(this);
    seIsolatori_Icc->setObjectName(QStringLiteral("seIsolatori_Icc"));
    seIsolatori_Icc->setRange(0, 9999);

    QGridLayout *form = contextualForm(this);
    addContextualInput(form, QStringLiteral("lblIsolatori_DisposizioneBarre"), cbIsolatori_DisposizioneBarre);
    addContextualInput(form, QStringLiteral("lblIsolatori_NumFasi"), cbIsolatori_NumFasi);
    addContextualInput(form, QStringLiteral("lblIsolatori_TipoBarra"), cbIsolatori_TipoBarra);
    addContextualInput(form, QStringLiteral("lblIsolatori_NumBarreFase"), cbIsolatori_NumBarreFase);
    addContextualInput(form, QStringLiteral("lblIsolatori_Spessore"), cbIsolatori_SpessoreBarra, QStringLiteral("mm"));
    addContextualInput(form, QStringLiteral("lblIsolatori_Larghezza"), cbIsolatori_LarghezzaBarra, QStringLiteral("mm"));
    addContextualInput(form, QStringLiteral("lblIsolatori_Icc"), seIsolatori_Icc, QStringLiteral("kA"));
    // A stretch row under the last input keeps the form at the top of the page.
    form->setRowStretch(form->rowCount(), 1);

    const DrawingPanel drawing = makeDrawingPanel(QStringLiteral("PanelImageIsolatori"), QStringLiteral("lblIsolatori_Calcolo"));
    PanelImageIsolatori = drawing.panel;
    lblIsolatori_Calcolo = drawing.working;
    QWidget *canvas = drawing.canvas;
    canvas->setStyleSheet(QStringLiteral("background: white;"));
    // Both drawings share one canvas; the arrangement handler shows one of them at a time.
    imgIsolatori_BarreTrasversali = new InsulatorDrawing(InsulatorDrawing::Transverse, canvas);
    imgIsolatori_BarrePiatte = new InsulatorDrawing(InsulatorDrawing::Flat, canvas);
    seIsolatori_InterasseFasi = new QSpinBox(canvas);
    seIsolatori_InterasseFasi->setObjectName(QStringLiteral("seIsolatori_InterasseFasi"));
    seIsolatori_InterasseFasi->setRange(0, INT_MAX);
    seIsolatori_InterasseFasi->setGroupSeparatorShown(true);
    seIsolatori_InterasseFasi->findChild<QLineEdit *>()->setReadOnly(true); // the arrows still change it
    seIsolatori_InterasseFasi->setFont(drawingFigureFont());
    seIsolatori_InterasseFasi->setFixedSize(64, 22); // fits below the end view in both drawings
    // While the field is disabled for the transverse arrangement its figure still shows in black.
    QPalette black = seIsolatori_InterasseFasi->palette();
    black.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    black.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    seIsolatori_InterasseFasi->setPalette(black);
    // The spacing figure starts at 0 and is rewritten by every span check.
    lblIsolatori_InterasseIsolatori = new QLabel(QStringLiteral("0"), canvas);
    lblIsolatori_InterasseIsolatori->setObjectName(QStringLiteral("lblIsolatori_InterasseIsolatori"));
    lblIsolatori_InterasseIsolatori->setFont(drawingFigureFont());
    lblIsolatori_InterasseIsolatori->setAlignment(Qt::AlignCenter);
    lblIsolatori_InterasseIsolatori->resize(56, 18);

    connect(cbIsolatori_DisposizioneBarre, &QComboBox::currentIndexChanged, this,
            guard([this] { cbIsolatori_DisposizioneBarrePropertiesChange(); }));
    // Phases, bars per phase and width recompute the phase distance, which ends with a span check;
    // the bar type and thickness have their own handlers that refill the lists depending on them
    // first.
    for (QComboBox *l : {cbIsolatori_NumFasi, cbIsolatori_NumBarreFase, cbIsolatori_LarghezzaBarra})
        connect(l, &QComboBox::currentIndexChanged, this, guard([this] { UpdateInsulatorPhaseDistance(); }));
    connect(cbIsolatori_TipoBarra, &QComboBox::currentIndexChanged, this, guard([this] { cbIsolatori_TipoBarraPropertiesChange(); }));
    connect(cbIsolatori_SpessoreBarra, &QComboBox::currentIndexChanged, this,
            guard([this] { cbIsolatori_SpessoreBarraPropertiesChange(); }));
    // Icc and the phase distance change only the check, not the distance, so they check the span
    // directly.
    connect(seIsolatori_Icc, &SpinField::changed, this, guard([this] { CheckInsulatorSpan(); }));
    connect(seIsolatori_InterasseFasi, &QSpinBox::valueChanged, this, guard([this] { CheckInsulatorSpan(); }));
}

// Only the lists and Icc are reset, quietly; the distance field, drawings and working line stay as
// they are.
void InsulatorSpanPage::resetInputs()
{
    const QSignalBlocker b1(cbIsolatori_DisposizioneBarre), b2(cbIsolatori_NumFasi), b3(cbIsolatori_TipoBarra),
        b4(cbIsolatori_NumBarreFase), b5(cbIsolatori_SpessoreBarra), b6(cbIsolatori_LarghezzaBarra), b7(seIsolatori_Icc);
    cbIsolatori_DisposizioneBarre->setCurrentIndex(-1);
    cbIsolatori_NumFasi->setCurrentIndex(-1);
    cbIsolatori_TipoBarra->setCurrentIndex(-1);
    cbIsolatori_NumBarreFase->clear();
    cbIsolatori_SpessoreBarra->clear();
    cbIsolatori_LarghezzaBarra->clear();
    seIsolatori_Icc->clear();
}

void InsulatorSpanPage::clearForSizing()
{
    // Quietly: each list's handler would check the span again, on inputs about to go.
    for (QComboBox *l : {cbIsolatori_DisposizioneBarre, cbIsolatori_NumFasi, cbIsolatori_TipoBarra}) {
        const QSignalBlocker block(l);
        l->setCurrentIndex(-1);
    }
    for (QComboBox *l : {cbIsolatori_NumBarreFase, cbIsolatori_SpessoreBarra, cbIsolatori_LarghezzaBarra}) {
        const QSignalBlocker block(l);
        l->clear();
    }
    {
        // The distance is zeroed quietly, since its valueChanged handler would otherwise check the
        // span.
        const QSignalBlocker block(seIsolatori_InterasseFasi);
        seIsolatori_InterasseFasi->setValue(0);
    }
    seIsolatori_Icc->clear();
    // The drawings and figures stay hidden until an arrangement is chosen again, whose handler
    // shows them.
    imgIsolatori_BarreTrasversali->hide();
    imgIsolatori_BarrePiatte->hide();
    seIsolatori_InterasseFasi->hide();
    lblIsolatori_InterasseIsolatori->hide();
    lblIsolatori_Calcolo->clear();
}

void InsulatorSpanPage::TabSheet01IsolatoriShow()
{
    // Only the drawings are hidden; the distance field and the spacing figure keep their state.
    imgIsolatori_BarreTrasversali->hide();
    imgIsolatori_BarrePiatte->hide();
}

std::optional<Sizing::Arrangement> InsulatorSpanPage::arrangement() const
{
    const int item = cbIsolatori_DisposizioneBarre->currentIndex();
    // The chosen entry's item data holds the arrangement code; with no choice the result is an
    // empty optional.
    return item >= 0 ? arrangementFromCode(cbIsolatori_DisposizioneBarre->itemData(item).toString()) : std::nullopt;
}

double InsulatorSpanPage::rowNumber(const QString &column) const
{
    const DataSet &products = *m_main.dataModule().qryProdotti;
    // The column is read from qryProdotti's current record, or with row -1 when the query is not
    // active.
    return Sizing::rowNumber(products, products.isActive() ? products.recNo() : -1, column);
}

int InsulatorSpanPage::chosenWhole(const QComboBox *list) const
{
    // No choice gives 0; otherwise the item data is used when present, else the shown text, and a
    // value that is not a number also gives 0; a stored 12.5 would become 12.
    const int item = list->currentIndex();
    if (item < 0)
        return 0;
    const QVariant entry = list->itemData(item);
    return int(numberOf(entry.isValid() ? entry : QVariant(list->itemText(item))).value_or(0));
}

QString InsulatorSpanPage::barGroup()
{
    const QString text = cbIsolatori_TipoBarra->currentText();
    // The group is found from the shown description through the host, not from the item data;
    // empty text gives an empty group.
    return text.isEmpty() ? QString() : m_main.groupCode(QStringLiteral("BARRE"), text);
}

void InsulatorSpanPage::productChosen()
{
    {
        const QSignalBlocker block(cbIsolatori_TipoBarra);
        // The old bar types are removed quietly, so their handler does not refill the dependent
        // lists for a type about to go.
        cbIsolatori_TipoBarra->clear();
    }
    // The groups are found first: the description lookup reuses the same query.
    const QStringList groups = insulatorFittingBarGroups(m_main.dataModule(), rowNumber(QStringLiteral("Depth")));
    for (const QString &g : groups) {
        const QSignalBlocker block(cbIsolatori_TipoBarra);
        cbIsolatori_TipoBarra->addItem(m_main.groupDescription(QStringLiteral("BARRE"), g), g);
        // The first item added to an empty list becomes current, so the choice is reset to none
        // after each add.
        cbIsolatori_TipoBarra->setCurrentIndex(-1);
    }
    // The distance and span are recomputed for the newly chosen product's height and CH.
    UpdateInsulatorPhaseDistance();
}

void InsulatorSpanPage::FillInsulatorBarsPerPhase(const QString &group)
{
    // Selecting the first entry is not blocked, so it fires the list's handler and recomputes the
    // phase distance.
    setWholeNumbers(cbIsolatori_NumBarreFase, insulatorBarsPerPhase(group));
    cbIsolatori_NumBarreFase->setCurrentIndex(0);
}

void InsulatorSpanPage::FillInsulatorBarThicknesses(const QString &group, double insulatorDepth)
{
    // The thicknesses are narrowed by the bar group and the insulator's depth, and the list is
    // left with none chosen.
    setWholeNumbers(cbIsolatori_SpessoreBarra, listValues(m_main.dataModule(), insulatorBarThicknesses(group, insulatorDepth)));
}

void InsulatorSpanPage::FillInsulatorBarWidths(const QString &group, double ch, double insulatorDepth, double thickness)
{
    // The fitting widths are computed before the list is emptied, then appended with none chosen.
    const QList<double> fit = insulatorBarWidths(m_main.dataModule(), group, ch, insulatorDepth, thickness);
    {
        const QSignalBlocker block(cbIsolatori_LarghezzaBarra);
        cbIsolatori_LarghezzaBarra->clear();
    }
    setWholeNumbers(cbIsolatori_LarghezzaBarra, fit);
}

void InsulatorSpanPage::UpdateInsulatorPhaseDistance()
{
    // The Height column is truncated to a whole number before it is used.
    const int h = int(rowNumber(QStringLiteral("Height")));
    const PhaseDistance p = Sizing::UpdateInsulatorPhaseDistance(arrangement(), h, chosenWhole(cbIsolatori_NumBarreFase),
                                                                 chosenWhole(cbIsolatori_LarghezzaBarra),
                                                                 chosenWhole(cbIsolatori_SpessoreBarra), rowNumber(QStringLiteral("CH")));
    {
        // The check below runs once whatever the field ends at: phases or bars change the span
        // even where the distance between phases stays the same.
        const QSignalBlocker block(seIsolatori_InterasseFasi);
        // The field is zeroed first, so without a minimum distance it stays at 0; when there is
        // one, its minimum and value come from the result, all without signals.
        seIsolatori_InterasseFasi->setValue(0);
        if (p.minimum) {
            seIsolatori_InterasseFasi->setMinimum(p.fieldMinimum());
            seIsolatori_InterasseFasi->setValue(p.fieldValue());
        }
    }
    CheckInsulatorSpan();
}

void InsulatorSpanPage::CheckInsulatorSpan()
{
    // Outside contextual sizing nothing is computed and the figures keep their last text.
    if (!m_main.state().contextualSizingActive())
        return;
    const DataSet &products = *m_main.dataModule().qryProdotti;
    // The product's own figures come from its row; the page's choices then override the fields
    // they set.
    InsulatorSpanInputs in = insulatorSpanInputs(products, products.isActive() ? products.recNo() : -1);
    in.arrangement = arrangement();
    in.bars = chosenWhole(cbIsolatori_NumBarreFase);
    in.width = chosenWhole(cbIsolatori_LarghezzaBarra);
    in.thickness = chosenWhole(cbIsolatori_SpessoreBarra);
    // An empty Icc, no phase choice or no bar type each counts as 0 in the check.
    in.icc = seIsolatori_Icc->isEmpty() ? 0 : seIsolatori_Icc->value();
    in.phases = cbIsolatori_NumFasi->currentIndex() >= 0 ? insulatorPhasesFromCode(cbIsolatori_NumFasi->currentText()) : 0;
    in.sigma = cbIsolatori_TipoBarra->currentIndex() >= 0 ? insulatorBarSigma(barGroup()) : 0;
    in.distance = seIsolatori_InterasseFasi->value();
    const SpanResult r = Sizing::CheckInsulatorSpan(in);
    lblIsolatori_InterasseIsolatori->setText(QString::number(r.spacing));
    lblIsolatori_Calcolo->setText(ownMessageText(m_main.translations(), r.working, m_main.state().language()));
}

void InsulatorSpanPage::cbIsolatori_DisposizioneBarrePropertiesChange()
{
    seIsolatori_InterasseFasi->show();
    lblIsolatori_InterasseIsolatori->show();
    const int item = cbIsolatori_DisposizioneBarre->currentIndex();
    // Entry 0 shows the transverse drawing with the distance field disabled, and entry 1 the flat
    // drawing with the field editable; any other index shows the figures but leaves both drawings
    // as they were.
    if (item == 0) {
        seIsolatori_InterasseFasi->setEnabled(false);
        // The figures are placed relative to the shown drawing's top, so they follow it if it
        // moves.
        seIsolatori_InterasseFasi->move(165, imgIsolatori_BarreTrasversali->y() + 182);
        lblIsolatori_InterasseIsolatori->move(140, imgIsolatori_BarreTrasversali->y() + 121);
        imgIsolatori_BarreTrasversali->show();
        imgIsolatori_BarrePiatte->hide();
    } else if (item == 1) {
        seIsolatori_InterasseFasi->setEnabled(true);
        seIsolatori_InterasseFasi->move(10, imgIsolatori_BarrePiatte->y() + 162);
        lblIsolatori_InterasseIsolatori->move(145, imgIsolatori_BarrePiatte->y() + 147);
        imgIsolatori_BarreTrasversali->hide();
        imgIsolatori_BarrePiatte->show();
    }
    // Raising keeps the figures above the drawing just shown.
    seIsolatori_InterasseFasi->raise();
    lblIsolatori_InterasseIsolatori->raise();
    UpdateInsulatorPhaseDistance();
}

void InsulatorSpanPage::cbIsolatori_TipoBarraPropertiesChange()
{
    const QString group = barGroup();
    {
        const QSignalBlocker block(cbIsolatori_NumBarreFase);
        cbIsolatori_NumBarreFase->clear();
    }
    // Filling selects the first bars-per-phase entry, and that selection already recomputes the
    // phase distance through the list's handler.
    FillInsulatorBarsPerPhase(group);
    {
        const QSignalBlocker block(cbIsolatori_SpessoreBarra);
        cbIsolatori_SpessoreBarra->clear();
    }
    // The thicknesses are refilled with none chosen; the width list is not cleared here.
    FillInsulatorBarThicknesses(group, rowNumber(QStringLiteral("Depth")));
}

void InsulatorSpanPage::cbIsolatori_SpessoreBarraPropertiesChange()
{
    const QString group = barGroup();
    {
        const QSignalBlocker block(cbIsolatori_LarghezzaBarra);
        cbIsolatori_LarghezzaBarra->clear();
    }
    // With no thickness chosen 0 is passed to the width lookup.
    const int thickness = chosenWhole(cbIsolatori_SpessoreBarra);
    FillInsulatorBarWidths(group, rowNumber(QStringLiteral("CH")), rowNumber(QStringLiteral("Depth")), thickness);
    UpdateInsulatorPhaseDistance();
}
