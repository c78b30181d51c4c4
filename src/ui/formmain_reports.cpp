// The basket's reports: the priced quotation, the material list and the screen print.
#include "ui/formmain.h"

#include "app/environment.h"
#include "data/modulodati.h"
#include "i18n/mainformtexts.h"
#include "ui/errorhandler.h"
#include "ui/reportpreview.h"

#include <QAction>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The maker's logo and the pack icon, drawn at print resolution.
QImage renderSvg(const QString &path, const QSize &size)
{
    QSvgRenderer svg(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Filling it with transparency keeps the areas the
    // SVG leaves unpainted clear.
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

} // namespace

void TFormMain::connectReports()
{
    connect(ActionPrint1, &QAction::triggered, this, guard([this] { ActionPrint1Execute(); }));
    connect(ActionPrint2, &QAction::triggered, this, guard([this] { ActionPrint2Execute(); }));
    connect(dxBarLargeButtonPrintScreen, &QAction::triggered, this, guard([this] { dxBarLargeButtonPrintScreenClick(); }));
    // The three print commands become enabled only here, after their handlers are connected.
    for (QAction *a : {ActionPrint1, ActionPrint2, dxBarLargeButtonPrintScreen})
        a->setEnabled(true);
}

void TFormMain::SetGrandTotalCaption()
{
    // The caption combines, in the current language, the report's grand-total label, the
    // price-list column title and GListino, then the copper-variant label and GVarianteRame. Call
    // it again after any of these change.
    m_reportTexts.setText(QStringLiteral("mGranTotale"),
                          ReportTexts::grandTotalCaption(
                              Traduzione(TextForms::Report, QStringLiteral("mGranTotale"), ISOLanguageCode),
                              Traduzione(TextForms::Main, QStringLiteral("GridProductsDBTableView1Listino"), ISOLanguageCode),
                              GListino, Traduzione(TextForms::Report, QStringLiteral("VarianteRame"), ISOLanguageCode),
                              GVarianteRame));
}

Report::Document TFormMain::basketReport(Report::Kind kind) const
{
    Report::Input input = Report::basketInput(kind, *m_dm.tblDettaglio, m_reportTexts);
    // The static images are rendered once, on the first report, and reused for every report after
    // it.
    static const QImage logo = renderSvg(QStringLiteral(":/ui/report_logo.svg"), QSize(737, 228));
    static const QImage pack = renderSvg(QStringLiteral(":/ui/icons/package.svg"), QSize(64, 64));
    input.logo = logo;
    input.packIcon = pack;
    return Report::layout(input);
}

void TFormMain::ActionPrint1Execute()
{
    // When the country does not show prices, the command silently does nothing.
    if (!showsPrices(GCountryCode))
        return;
    // The preview is modal and lives on the stack, so exec blocks until the user closes it.
    TReportPreview preview(basketReport(Report::Kind::Quotation), m_translations, ISOLanguageCode, m_spreadsheetFileName, this);
    preview.exec();
}

void TFormMain::ActionPrint2Execute()
{
    // The material list has no price check and opens for every country.
    TReportPreview preview(basketReport(Report::Kind::MaterialList), m_translations, ISOLanguageCode, m_spreadsheetFileName,
                           this);
    preview.exec();
}

void TFormMain::dxBarLargeButtonPrintScreenClick()
{
    showScreenPrint(this);
}
