// The basket's reports: the priced quotation, the material list and the screen print.
#include "ui/mainwindow/formmain.h"

#include "basket/environment.h"
#include "data/modulodati.h"
#include "i18n/mainformtexts.h"
#include "report/basketreport.h"
#include "ui/common/errorhandler.h"
#include "ui/report/reportpreview.h"

#include <QAction>

void TFormMain::connectReports()
{
    // Each command is wrapped in guard before being connected.
    connect(ActionPrint1, &QAction::triggered, this, guard([this] { ActionPrint1Execute(); }));
    connect(ActionPrint2, &QAction::triggered, this, guard([this] { ActionPrint2Execute(); }));
    connect(dxBarLargeButtonPrintScreen, &QAction::triggered, this, guard([this] { dxBarLargeButtonPrintScreenClick(); }));
    // The report commands are enabled once their handlers are connected.
    for (QAction *a : {ActionPrint1, ActionPrint2, dxBarLargeButtonPrintScreen})
        a->setEnabled(true);
}

void TFormMain::SetGrandTotalCaption()
{
    // The grand-total caption depends on the price list and the copper variant. The pack heading
    // depends only on the language.
    m_reportTexts.setText(QStringLiteral("mGranTotale"),
                          Report::grandTotalCaption(m_translations, m_state.language(), m_state.priceList(), m_state.copperVariant()));
    m_reportTexts.setText(QStringLiteral("mConfezione"), Report::packHeading(m_translations, m_state.language()));
}

Report::Document TFormMain::basketReport(Report::Kind kind)
{
    SetGrandTotalCaption(); // the variant in force now, whatever changed it since
    // The report reads the basket's detail table and adds rows built from the estimate's details
    // in the current language.
    return Report::basketReport(kind, *m_dm.tblDettaglio, m_reportTexts, {},
                                Report::detailRows(Estimate::readDetails(m_dm), m_translations, m_state.language()));
}

void TFormMain::ActionPrint1Execute()
{
    // When the country shows no prices, the quotation command does nothing and shows no message.
    if (!showsPrices(m_state.countryCode()))
        return;
    TReportPreview preview(basketReport(Report::Kind::Quotation), m_translations, m_state.language(), m_spreadsheetFileName, this);
    preview.exec();
}

void TFormMain::ActionPrint2Execute()
{
    // The material list has no price check, so it can be printed for every country.
    TReportPreview preview(basketReport(Report::Kind::MaterialList), m_translations, m_state.language(), m_spreadsheetFileName, this);
    preview.exec();
}

void TFormMain::dxBarLargeButtonPrintScreenClick()
{
    showScreenPrint(this);
}
