#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class DataSet;
class ReportTexts;

// The basket printed as a priced quotation or a material list. The report is laid out into
// pages once, as bands of positioned fields in millimetres; the painter, the RTF and the
// spreadsheet writers all walk that one layout.
namespace Report {

enum class Kind { Quotation, MaterialList };
// Details: who and what the estimate is for, a caption and a value per band, on the first page.
enum class BandType { PageHeader, Details, ColumnHeader, Detail, Summary, PageFooter };
enum class FieldType { Text, Picture, Rule };

struct Field {
    FieldType type = FieldType::Text;
    QRectF rect; // mm from the page's top-left corner; a rule is its top edge
    QString text; // as printed: shortened or shrunk to fit its width, or wrapped onto lines
                  // parted by '\n' (a description is never cut, its row grows instead)
    QVariant value; // what a spreadsheet cell holds: a number, or the full text
    int column = -1; // spreadsheet column, -1 for none
    int columnSpan = 1;
    double pointSize = 10;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    double lineWidth = 0.2; // rules, mm
    int picture = -1; // index into Document::pictures
    // A row taller than one line keeps its texts on the first line's level: they stand at the
    // top, this far below the row's top edge, each line lineSpacing below the one before.
    double topInset = 0;
    double lineSpacing = 0; // mm; 0 for a text centred on its single line
};

struct Band {
    BandType type;
    QRectF rect;
    QList<Field> fields;
};

struct Page {
    QList<Band> bands;
};

// A column of the table, as a spreadsheet shows it.
struct Column {
    double left = 0;
    double width = 0;
    bool numeric = false;
    QString numberFormat; // spreadsheet format of its numbers, e.g. "#,##0.00"
    QString sheetHeading; // a heading a sheet writes where the page shows a picture (the pack)
};

struct Document {
    QString title;
    QSizeF pageSize{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    QList<QImage> pictures;
    QList<Column> columns;
    QList<Page> pages;
    QStringList footerLines; // the contact lines, for writers with a footer of their own
};

// One basket line, as the reports read it.
struct Line {
    QVariant numeroRiga;
    QString codice;
    QString descrizione;
    QVariant qta;
    QVariant package;
    QVariant listino;
};

struct Input {
    Kind kind = Kind::Quotation;
    QList<Line> lines;
    // Headings of the quotation by text object ("mRiga", "mArticolo", ...); the material list's
    // headings are fixed.
    QHash<QString, QString> headings;
    QString grandTotalCaption;
    QImage logo;
    QImage packIcon;
    QString packHeading; // the word for pack, where no picture can stand (a spreadsheet)
    QStringList contactLines;
    QLocale locale; // numbers of the lines and of the grand total
    // The estimate's details as printed under the logo of the first page: caption and value.
    QList<std::pair<QString, QString>> details;
};

inline const QString FontFamily = QStringLiteral("Liberation Sans");
inline const QString OnRequest = QStringLiteral("richiedere");

// The maker's contact lines printed at the foot of every page.
QStringList makerContactLines();

// Every line of the basket table in its stored order.
QList<Line> basketLines(const DataSet &lines);

// A line's total as the quotation prints it, rounded to the cent; none when the price is given
// on request (no price, or a price of 0).
std::optional<double> lineTotal(const Line &line);

// The sum over the lines of quantity times unit price; lines without a price add 0.
double grandTotal(const QList<Line> &lines);
// Two decimals with thousands grouping in the locale; the grand total is written as the lines are,
// so that one document never shows two decimal separators.
QString formatPrice(double value, const QLocale &locale);

// The basket's lines with the quotation's texts as they were last set in the interface language.
// Descriptions found in `descriptions` by code stand in for the stored ones: a report in another
// language than the basket was filled in.
Input basketInput(Kind kind, const DataSet &lines, const ReportTexts &texts, const QHash<QString, QString> &descriptions = {});

Document layout(const Input &input);

// The font of a text field, sized in hundredths of a millimetre.
QFont fieldFont(double pointSize, bool bold);

} // namespace Report
