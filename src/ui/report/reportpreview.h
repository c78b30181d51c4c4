#pragma once

#include "report/reportmodel.h"
#include "ui/common/filechooser.h"

#include <QPrintPreviewDialog>

class QMainWindow;
class QPixmap;
class TranslationLookup;

// The report preview: opens at 100 %, pages through the report, prints it and exports it to
// PDF, RTF or a spreadsheet; quick export writes the spreadsheet under its default name.
class TReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    TReportPreview(Report::Document doc, const TranslationLookup &texts, const QString &language, const QString &spreadsheetFile,
                   QWidget *parent = nullptr);

    const Report::Document &document() const { return m_doc; }
    // Each export: the file to write is asked for; false when nothing was written.
    bool exportPdf();
    bool exportRtf();
    bool exportSpreadsheet();
    bool quickExport();

private:
    enum class Format { Pdf, Rtf, Spreadsheet };
    bool exportTo(Format format, const QString &path);
    QString text(const char *key, const char *english) const;
    void paintPages(QPrinter *printer);

    Report::Document m_doc;
    const TranslationLookup &m_texts;
    QString m_language;
    QString m_spreadsheetFile;
};

// The main window as the screen shows it, without its status bar.
QPixmap screenPrintImage(QMainWindow *window);
// Where the screen print lands on a page: fitted to the width (and the height), centred.
QRectF screenPrintTarget(const QSizeF &image, const QRectF &page);
// The print preview of the screen print on one A4 landscape page.
void showScreenPrint(QMainWindow *window);
