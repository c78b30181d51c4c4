/*
 * Drives the distribution-block page as a chain of three lists: choosing poles refills the rated
 * currents, choosing a current refills the outlets per phase, and choosing outlets decides the
 * sizing. Every handler recomputes the sizing-filter flag kept in the host state, but only the
 * outlets handler acts on it, opening the sizing query when the selection is complete and clearing
 * this page's filter otherwise. The current and outlet lists are read from data-module queries
 * keyed by the family held in the host state.
 */
#include "ui/sizing/distributionsizingpage.h"

#include "data/modulodati.h"
#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/sizing/sizinghost.h"

#include <QComboBox>

using namespace Sizing;

// The poles list starts with its fixed codes; the current and outlet lists start empty and only
// get entries as the earlier lists are chosen.
DistributionBlockSizingPage::DistributionBlockSizingPage(SizingHost &main, QWidget *parent)
    : SizingPage(main, DistributionPage, QStringLiteral("TabSheet06Ripartitori"), parent)
{
    cbRipartitori_NumPoli = makeList(QStringLiteral("cbRipartitori_NumPoli"), distributionPoleCodes());
    cbRipartitori_In = makeList(QStringLiteral("cbRipartitori_In"));
    cbRipartitori_NumUsciteFase = makeList(QStringLiteral("cbRipartitori_NumUsciteFase"));
    addInput(QStringLiteral("lblRipartitori_NumPoli"), cbRipartitori_NumPoli);
    addInput(QStringLiteral("lblRipartitori_In"), cbRipartitori_In, QStringLiteral("A"));
    addInput(QStringLiteral("lblRipartitori_NumUsciteFase"), cbRipartitori_NumUsciteFase);
    addWorkingLine(QStringLiteral("lblRipartitori_Selezione")); // keeps the inputs at the top
    // The reset runs under signal blockers and before the handlers are connected, so building the
    // page never fills a list or opens a query.
    ResetDistributionBlockInputs();

    connect(cbRipartitori_NumPoli, &QComboBox::currentIndexChanged, this, guard([this] { cbRipartitori_NumPoliPropertiesChange(); }));
    connect(cbRipartitori_In, &QComboBox::currentIndexChanged, this, guard([this] { cbRipartitori_InPropertiesChange(); }));
    connect(cbRipartitori_NumUsciteFase, &QComboBox::currentIndexChanged, this,
            guard([this] { cbRipartitori_NumUsciteFasePropertiesChange(); }));
}

// The poles keep their entries but lose the choice, while currents and outlets are emptied because
// their entries depend on the poles; no handler runs, so the filter flag is not recomputed here.
void DistributionBlockSizingPage::ResetDistributionBlockInputs()
{
    const QSignalBlocker b1(cbRipartitori_NumPoli), b2(cbRipartitori_In), b3(cbRipartitori_NumUsciteFase);
    cbRipartitori_NumPoli->setCurrentIndex(-1);
    cbRipartitori_In->clear();
    cbRipartitori_NumUsciteFase->clear();
}

// A missing pole choice leaves the poles empty and an unchosen number leaves its optional empty;
// the flag stored in the host state is returned so the outlets handler can branch on it.
bool DistributionBlockSizingPage::UpdateDistributionBlockFilterState()
{
    DistributionSelection s;
    if (cbRipartitori_NumPoli->currentIndex() >= 0)
        s.poles = cbRipartitori_NumPoli->currentText();
    s.current = selectedNumber(cbRipartitori_In);
    s.outlets = selectedNumber(cbRipartitori_NumUsciteFase);
    m_main.state().setSizingFilterActive(distributionComplete(s));
    return m_main.state().sizingFilterActive();
}

void DistributionBlockSizingPage::FillDistributionBlockCurrents(const QString &poles)
{
    // With no poles chosen an empty string is passed to the currents query.
    setNumbers(cbRipartitori_In, listValues(m_main.dataModule(), distributionBlockCurrents(m_main.state().family(), poles)));
}

void DistributionBlockSizingPage::FillDistributionBlockOutlets(const QString &poles, double current)
{
    // One entry per group that has the count: the list is not made distinct.
    setNumbers(cbRipartitori_NumUsciteFase,
               listValues(m_main.dataModule(), distributionBlockOutlets(m_main.state().family(), poles, current)));
}

void DistributionBlockSizingPage::OpenDistributionBlockSizing()
{
    // The contextual panels are hidden and contextual sizing is marked off, so no contextual page
    // of another family stays shown over this page's result.
    m_main.hideContextualPanels();
    m_main.state().setContextualSizingActive(false);
    DistributionSelection s;
    if (cbRipartitori_NumPoli->currentIndex() >= 0)
        s.poles = cbRipartitori_NumPoli->currentText();
    s.current = selectedNumber(cbRipartitori_In);
    s.outlets = selectedNumber(cbRipartitori_NumUsciteFase);
    m_main.openSizingQuery(distributionBlockSizing(languageCode(), m_main.state().family(), s));
    m_main.focusProductGrid();
}

// Only the current list is emptied and refilled here; the outlets list is not touched and no query
// is opened from this handler.
void DistributionBlockSizingPage::cbRipartitori_NumPoliPropertiesChange()
{
    emptyList(cbRipartitori_In);
    FillDistributionBlockCurrents(cbRipartitori_NumPoli->currentIndex() >= 0 ? cbRipartitori_NumPoli->currentText() : QString());
    UpdateDistributionBlockFilterState();
}

void DistributionBlockSizingPage::cbRipartitori_InPropertiesChange()
{
    emptyList(cbRipartitori_NumUsciteFase);
    const std::optional<double> current = selectedNumber(cbRipartitori_In);
    // Outlets are looked up only for a chosen current, together with the pole text still selected.
    if (current)
        FillDistributionBlockOutlets(cbRipartitori_NumPoli->currentText(), *current);
    UpdateDistributionBlockFilterState();
}

// The last list in the chain is the only one that opens the sizing; an incomplete selection clears
// this page's filter in the host.
void DistributionBlockSizingPage::cbRipartitori_NumUsciteFasePropertiesChange()
{
    if (UpdateDistributionBlockFilterState())
        OpenDistributionBlockSizing();
    else
        m_main.clearSizingFilter(pageIndex());
}
