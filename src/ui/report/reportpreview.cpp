/*
 * Shows a report in a print preview that paints its pages straight onto the preview's printer, on
 * full A4. The toolbar gains export commands for PDF, RTF and spreadsheet, plus a quick export to
 * the given spreadsheet file. Each export goes through exportTo, which shows progress, reports
 * failures and opens a written spreadsheet. A second path grabs the main window, leaving out its
 * status bar, and previews it scaled onto landscape A4.
 */
#include "ui/report/reportpreview.h"

#include "help/documents.h"
#include "i18n/messages.h"
#include "i18n/owntexts.h"
#include "report/exports.h"
#include "ui/common/errorhandler.h"
#include "ui/common/messageservice.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

void setFullA4(QPrinter &printer, QPageLayout::Orientation orientation, const QMarginsF &margins)
{
    // With zero margins the printer is set to full page, so painting starts at the sheet's corner
    // rather than inside the printable area.
    printer.setFullPage(margins.isNull());
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter));
}

QPrintPreviewWidget *previewWidget(QPrintPreviewDialog *dialog)
{
    // QPrintPreviewDialog does not expose its preview widget, so it is found among the dialog's
    // children.
    return dialog->findChild<QPrintPreviewWidget *>();
}

// A preview as wide as asked (never wider than the screen), nearly as high as the screen, centred.
void sizeToScreen(QDialog *dialog, int width)
{
    const QWidget *parent = dialog->parentWidget();
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Example: 1920 × 1040 of available room and a width of 1000 give 1000 × 936, centred on
        // that room.
        dialog->resize(std::min(width, room.width()), room.height() * 9 / 10);
        dialog->move(room.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
}

} // namespace

TReportPreview::TReportPreview(Report::Document doc, const TranslationLookup &texts, const QString &language,
                               const QString &spreadsheetFile, QWidget *parent)
    : QPrintPreviewDialog(parent), m_doc(std::move(doc)), m_texts(texts), m_language(language), m_spreadsheetFile(spreadsheetFile)
{
    setObjectName(QStringLiteral("ReportPreview"));
    // Room for a whole page width at 100 %.
    sizeToScreen(this, 1000);
    setFullA4(*printer(), QPageLayout::Portrait, QMarginsF());
    connect(this, &QPrintPreviewDialog::paintRequested, this, guard([this](QPrinter *p) { paintPages(p); }));

    if (auto *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        // Each action's text comes from the program's texts with an English fallback and doubles
        // as its tooltip. The handler is a member pointer, and its bool result is discarded.
        const auto action = [&](const char *name, const char *key, const char *english, auto handler) {
            auto *a = new QAction(text(key, english), this);
            a->setObjectName(QString::fromLatin1(name));
            a->setToolTip(a->text());
            connect(a, &QAction::triggered, this, guard([this, handler] { (this->*handler)(); }));
            return a;
        };
        // The three formats under one button keep the toolbar within the window in every language.
        auto *formats = new QMenu(this);
        formats->setObjectName(QStringLiteral("MenuExport"));
        formats->addAction(action("ActionExportPdf", "ReportExportPdf", "Export to PDF", &TReportPreview::exportPdf));
        formats->addAction(action("ActionExportRtf", "ReportExportRtf", "Export to RTF", &TReportPreview::exportRtf));
        formats->addAction(
            action("ActionExportSpreadsheet", "ReportExportSpreadsheet", "Export to spreadsheet", &TReportPreview::exportSpreadsheet));
        auto *exportButton = new QToolButton(bar);
        exportButton->setObjectName(QStringLiteral("ButtonExport"));
        exportButton->setText(text("ReportExport", "Export"));
        exportButton->setMenu(formats);
        exportButton->setPopupMode(QToolButton::InstantPopup);
        exportButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(exportButton);
        bar->addAction(action("ActionQuickExport", "ReportQuickExport", "Quick export", &TReportPreview::quickExport));
    }
    // At 100 %, through the dialog's own zoom list so that its fit buttons are released too.
    if (auto *zoom = findChild<QComboBox *>(); zoom && zoom->findText(QStringLiteral("100"), Qt::MatchStartsWith) >= 0)
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("100"), Qt::MatchStartsWith));
    if (QPrintPreviewWidget *w = previewWidget(this)) {
        w->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // The zoom factor is also set on the preview widget itself.
        w->setZoomFactor(1.0);
    }
}

QString TReportPreview::text(const char *key, const char *english) const
{
    return ownText(m_texts, OwnText{key, english}, m_language);
}

void TReportPreview::paintPages(QPrinter *p)
{
    QPainter painter;
    // If painting cannot begin, the message is shown and no page is painted.
    if (!painter.begin(p)) {
        Services::messages().show(MessageKind::Error, MessageButtons::Ok, text("msgPrintError", "The report could not be printed."));
        return;
    }
    const QRectF paper = p->pageLayout().fullRectPixels(p->resolution());
    // The page is fitted to the full paper width in device pixels, which matches the full-page
    // setting.
    Report::fitPainterToPage(painter, m_doc, paper.width());
    for (int i = 0; i < m_doc.pages.size(); ++i) {
        // A new page starts before each page except the first.
        if (i > 0)
            p->newPage();
        Report::paintPage(painter, m_doc, i);
    }
    painter.end();
}

bool TReportPreview::exportPdf()
{
    const QString path =
        Services::saveFiles().chooseSaveFile(this, QFileInfo(m_spreadsheetFile).absolutePath() + QStringLiteral("/Quadrelo.pdf"),
                                             text("ReportFilterPdf", "PDF document (*.pdf)"));
    // An empty path means the choice was cancelled: nothing is written and false is returned.
    return !path.isEmpty() && exportTo(Format::Pdf, path);
}

bool TReportPreview::exportRtf()
{
    const QString path =
        Services::saveFiles().chooseSaveFile(this, QFileInfo(m_spreadsheetFile).absolutePath() + QStringLiteral("/Quadrelo.rtf"),
                                             text("ReportFilterRtf", "Rich text document (*.rtf)"));
    return !path.isEmpty() && exportTo(Format::Rtf, path);
}

bool TReportPreview::exportSpreadsheet()
{
    const QString path =
        Services::saveFiles().chooseSaveFile(this, m_spreadsheetFile, text("ReportFilterSpreadsheet", "Spreadsheet (*.xlsx)"));
    return !path.isEmpty() && exportTo(Format::Spreadsheet, path);
}

bool TReportPreview::quickExport()
{
    // The quick export writes to the given spreadsheet file without asking for a name.
    return exportTo(Format::Spreadsheet, m_spreadsheetFile);
}

bool TReportPreview::exportTo(Format format, const QString &path)
{
    // The progress runs from 0 to the number of pages, with no cancel button. It appears only if
    // the export lasts more than 500 ms, and the step callback always returns true so the export
    // goes on.
    QProgressDialog progress(text("ReportExporting", "Exporting…"), QString(), 0, int(m_doc.pages.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const auto step = [&progress](int done, int) {
        progress.setValue(done);
        return true;
    };
    QString error;
    bool ok = false;
    switch (format) {
    case Format::Pdf:
        ok = Report::exportPdf(m_doc, path, &error, step);
        break;
    case Format::Rtf:
        ok = Report::exportRtf(m_doc, path, &error, step);
        break;
    case Format::Spreadsheet:
        ok = Report::exportSpreadsheet(m_doc, path, &error);
        break;
    }
    // The progress dialog is closed before any message appears.
    progress.reset();
    if (!ok) {
        Services::messages().show(MessageKind::Error, MessageButtons::Ok,
                                  text("msgExportError", "The file could not be written.") + QStringLiteral("\n\n")
                                      + QDir::toNativeSeparators(path) + QStringLiteral("\n") + error);
        return false;
    }
    if (format != Format::Spreadsheet)
        return true;
    // The file is written whatever follows: say where, and why it does not open.
    const int opened = Services::documents().open(path);
    // A result of 31 gets the message that no application is installed; any other non-zero result
    // goes to the translated shell error, with the number. Either way true is returned, because
    // the file was written.
    if (opened == 31)
        Services::messages().show(
            MessageKind::Information, MessageButtons::Ok,
            text("msgSpreadsheetNoApplication", "The spreadsheet was saved as %1, but no installed application opens .xlsx files.")
                .arg(QDir::toNativeSeparators(path)));
    else if (opened != 0)
        showTranslatedMessage(m_texts, m_language, MessageKeys::ShellExecuteError, QString::number(opened));
    return true;
}

QPixmap screenPrintImage(QMainWindow *window)
{
    QRect area = window->rect();
    if (QStatusBar *bar = window->findChild<QStatusBar *>(); bar && bar->isVisible())
        area.setBottom(bar->geometry().top() - 1);
    return window->grab(area);
}

QRectF screenPrintTarget(const QSizeF &image, const QRectF &page)
{
    if (image.isEmpty())
        return QRectF(page.topLeft(), QSizeF());
    // The image is fitted inside the page keeping its proportions, centred across and set against
    // the top. Example: 800 × 1000 onto 1000 × 700 gives 560 × 700 at left (1000 − 560) / 2 = 220.
    const QSizeF size = image.scaled(page.size(), Qt::KeepAspectRatio);
    return QRectF(page.left() + (page.width() - size.width()) / 2, page.top(), size.width(), size.height());
}

void showScreenPrint(QMainWindow *window)
{
    const QPixmap image = screenPrintImage(window);
    QPrintPreviewDialog preview(window);
    preview.setObjectName(QStringLiteral("ScreenPrintPreview"));
    sizeToScreen(&preview, 1200);
    setFullA4(*preview.printer(), QPageLayout::Landscape, QMarginsF(12.7, 12.7, 12.7, 12.7));
    // The image is captured by reference, which holds because exec runs before this function
    // returns.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, guard([&image](QPrinter *p) {
        QPainter painter;
        if (!painter.begin(p))
            return;
        const QRectF page =
            p->pageLayout().paintRectPixels(p->resolution()).translated(-p->pageLayout().paintRectPixels(p->resolution()).topLeft());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(screenPrintTarget(image.size(), page), image, QRectF(image.rect()));
    }));
    if (QPrintPreviewWidget *w = previewWidget(&preview))
        w->setZoomMode(QPrintPreviewWidget::FitInView);
    preview.exec();
}
