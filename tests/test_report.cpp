/*
 * Tests the report layout and its PDF, RTF and spreadsheet exports, then the program's print
 * commands that build reports from the basket and show them in a preview. The first group builds
 * an Input with quotation(), lays it out into a Document with layout(), exports it, and reads the
 * result back through the command-line tools pdftotext, pdfinfo, pdffonts, pdfimages and unzip,
 * called by run(), or through rtfPlainText for RTF. Each Reports test writes into its own
 * temporary directory. The ReportCommands tests start a whole program over a fixture folder with a
 * two-line basket and swap in FixedSaveFile as the save-file chooser. They drive the modal preview
 * dialogs from callbacks that whenModalShown runs while each dialog is open.
 */
#include "uisupport.h"

#include "basket/basketstore.h"
#include "data/modulodati.h"
#include "report/exports.h"
#include "ui/mainwindow/formmain.h"
#include "ui/report/reportpreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace Report;

namespace {

// Runs a tool and returns only its standard output, decoded as UTF-8. Standard error is dropped.
// If the tool does not finish within 60 seconds, or cannot be started, the result is an empty
// string, so the text checks that follow then fail instead of hanging.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With -layout, pdftotext keeps the columns of a row on one text line, which lets the tests match
// whole rows by regular expression. Page 0 extracts every page; a page above 0 is passed as both
// first and last page. The trailing "-" sends the text to standard output.
QString pdfText(const QString &file, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return run(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
}

int pdfPages(const QString &file)
{
    // Reads the "Pages:" line that pdfinfo prints; -1 means the line was not found, for example
    // when the tool produced no output.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString unzipped(const QString &file, const QString &member)
{
    // An .xlsx file is a zip archive; unzip -p prints a single member, such as a worksheet's XML,
    // to standard output.
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
}

// The text an RTF reader shows: control words, pictures and destinations dropped.
QString rtfPlainText(const QByteArray &rtf)
{
    QString out;
    // One flag per open group, starting with the outermost level. A new group inherits its
    // parent's flag, so anything nested inside a picture or a font or colour table stays hidden,
    // and the closing brace pops the flag again.
    QList<bool> skip{false};
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            skip.append(skip.last());
        } else if (c == '}') {
            skip.removeLast();
        } else if (c == '\\') {
            // Backslash, brace and closing brace after a backslash are escaped literal characters,
            // not control words, so they count as text.
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            if (n == '\\' || n == '{' || n == '}') {
                if (!skip.last())
                    out += QLatin1Char(n);
                ++i;
                continue;
            }
            // A control word is a run of letters, then an optional signed number, then at most one
            // space, which only ends the word and is not text.
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) {
                ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
            }
            const QByteArray number = rtf.mid(j, k - j);
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            // Marking the current group's own flag hides everything up to that group's closing
            // brace and nothing beyond it. Cell, paragraph and tab breaks become spaces, so text
            // from neighbouring cells does not run together.
            if (word == "pict" || word == "fonttbl" || word == "colortbl")
                skip.last() = true;
            else if (!skip.last() && (word == "cell" || word == "par" || word == "tab"))
                out += QLatin1Char(' ');
            else if (!skip.last() && word == "row")
                out += QLatin1Char('\n');
            else if (!skip.last() && word == "u") {
                out += QChar(ushort(number.toShort()));
                if (k < rtf.size() && rtf[k] == '?')
                    ++k;
            }
            // The loop's ++i then resumes at k, the first character after the control word.
            i = k - 1;
        } else if (!skip.last() && c != '\n' && c != '\r') {
            out += QLatin1Char(c);
        }
    }
    return out;
}

// Argument order differs from Line's: the price comes before the pack, which defaults to 10. That
// is why every row in the PDF checks shows "10" after the quantity. A null QVariant price stands
// for a line with no price.
Line line(int n, const QString &code, const QString &description, QVariant qta, QVariant listino, QVariant package = 10)
{
    return Line{n, code, description, qta, package, listino};
}

// The headings are keyed by the layout's field names. The UK English locale makes figures print
// with comma thousands and a dot decimal, as in "1,234.50". The 200×60 solid logo is the image the
// pdfimages check looks for.
Input quotation(const QList<Line> &lines)
{
    Input in;
    in.kind = Kind::Quotation;
    in.lines = lines;
    in.headings = {{QStringLiteral("mRiga"), QStringLiteral("Item")},
                   {QStringLiteral("mArticolo"), QStringLiteral("Product code")},
                   {QStringLiteral("mDescrizione"), QStringLiteral("Description")},
                   {QStringLiteral("mQuantita"), QStringLiteral("Qty")},
                   {QStringLiteral("mValoreUnitario"), QStringLiteral("Unit price")},
                   {QStringLiteral("mValoreTotale"), QStringLiteral("Total")}};
    in.grandTotalCaption = QStringLiteral("MATERIAL LIST TOTAL (Price LP 2026 copper variant D)");
    in.contactLines = makerContactLines();
    in.packHeading = QStringLiteral("Pack");
    in.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QImage logo(200, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    in.logo = logo;
    return in;
}

QList<Line> manyLines(int n)
{
    QList<Line> lines;
    // Every line has quantity 1 and price 2.5, so 1000 lines total 2,500.00 and 60 lines total
    // 150.00, the figures checked later.
    for (int i = 1; i <= n; ++i)
        lines << line(i, QStringLiteral("CODE-%1").arg(i), QStringLiteral("Product %1").arg(i), 1, 2.5);
    return lines;
}

// Each test gets a fresh temporary directory, which is deleted with the fixture; file() builds
// paths inside it.
class Reports : public ::testing::Test {
protected:
    QString file(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
};

TEST_F(Reports, QuotationPrintsPricesTotalsAndTheGrandTotal)
{
    // Expected totals: 3 × 12.50 = 37.50 and 1000 × 1234.50 = 1,234,500.00. A zero price prints
    // "0.00" but gives the word "richiedere" as its total, and a null price leaves the price
    // column empty. The grand total is therefore 37.50 + 1,234,500.00 = 1,234,537.50.
    const Document doc = layout(quotation({
        line(1, QStringLiteral("BR-12X5"), QStringLiteral("Bar 12x5"), 3, 12.5),
        line(2, QStringLiteral("BR-20X5"), QStringLiteral("Bar 20x5"), 2, 0),
        line(3, QStringLiteral("ISO-M8"), QStringLiteral("Insulator"), 4, QVariant()),
        line(4, QStringLiteral("BIG-1"), QStringLiteral("Cabinet"), 1000, 1234.5),
    }));
    ASSERT_TRUE(exportPdf(doc, file(QStringLiteral("q.pdf"))));
    const QString text = pdfText(file(QStringLiteral("q.pdf")));
    for (const char *heading : {"Item", "Product code", "Description", "Qty", "Unit price", "Total"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(heading))) << heading;
    // Returns the first text line that contains the code, with column padding collapsed to single
    // spaces so it can be compared with a plain string.
    const auto row = [&](const QString &code) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^.*%1.*$").arg(code), QRegularExpression::MultilineOption).match(text);
        return m.captured(0).simplified();
    };
    EXPECT_EQ(row(QStringLiteral("BR-12X5")), QStringLiteral("1 BR-12X5 Bar 12x5 3 10 12.50 37.50"));
    EXPECT_EQ(row(QStringLiteral("BR-20X5")), QStringLiteral("2 BR-20X5 Bar 20x5 2 10 0.00 richiedere"));
    EXPECT_EQ(row(QStringLiteral("ISO-M8")), QStringLiteral("3 ISO-M8 Insulator 4 10 richiedere")) << "no price: empty, adds 0";
    EXPECT_EQ(row(QStringLiteral("BIG-1")), QStringLiteral("4 BIG-1 Cabinet 1000 10 1,234.50 1,234,500.00"));
    EXPECT_EQ(row(QStringLiteral("MATERIAL LIST TOTAL")),
              QStringLiteral("MATERIAL LIST TOTAL (Price LP 2026 copper variant D) € 1,234,537.50"))
        << "the grand total is written as the lines are";
    // The page footer reads as page number then page count in brackets.
    EXPECT_TRUE(text.contains(QStringLiteral("1 (1)")));
    EXPECT_TRUE(text.contains(makerContactLines().constLast()));

    const QString fonts = run(QStringLiteral("pdffonts"), {file(QStringLiteral("q.pdf"))});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    // The first two lines of pdffonts output are the column titles and a dashed rule. Each
    // remaining font row must show the Identity-H encoding with "yes" in the embedded column.
    for (const QString &l : fonts.split(QLatin1Char('\n')).mid(2)) {
        if (!l.isEmpty()) {
            EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s")))) << "embedded: " << l.toStdString();
        }
    }
    const QString info = run(QStringLiteral("pdfinfo"), {file(QStringLiteral("q.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+no")))) << "printing, changing, copying allowed";
    EXPECT_TRUE(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file(QStringLiteral("q.pdf"))})
                    .contains(QRegularExpression(QStringLiteral("\\s200\\s+60\\s"))))
        << "the logo is in the file";
}

TEST_F(Reports, GrandTotalOfPricedAndOnRequestLines)
{
    const QList<Line> lines{line(1, QStringLiteral("A"), {}, 2, 10.0), line(2, QStringLiteral("B"), {}, 1, 0),
                            line(3, QStringLiteral("C"), {}, 5, QVariant())};
    // 2 × 10.0 = 20; line B's zero price and line C's missing price both add nothing.
    EXPECT_DOUBLE_EQ(grandTotal(lines), 20.0);
    // German formatting uses a dot for thousands and a comma for decimals.
    EXPECT_EQ(formatPrice(1234.5, QLocale(QLocale::German)), QStringLiteral("1.234,50")) << "lines follow the locale";
}

TEST_F(Reports, LongBasketRepeatsHeadingsOnEveryPageAndSumsOnce)
{
    const Document doc = layout(quotation(manyLines(1000)));
    ASSERT_TRUE(exportPdf(doc, file(QStringLiteral("long.pdf"))));
    const int pages = pdfPages(file(QStringLiteral("long.pdf")));
    // The PDF must have exactly as many pages as the layout produced.
    ASSERT_EQ(pages, int(doc.pages.size()));
    ASSERT_GT(pages, 20);
    int lines = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(file(QStringLiteral("long.pdf")), page);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Item\\s+Product code\\s+Description\\s+Qty\\s+Unit price\\s+Total"))))
            << "page " << page;
        EXPECT_TRUE(text.contains(QStringLiteral("%1 (%2)").arg(page).arg(pages))) << "page " << page;
        // Counting codes across all pages reaches 1000 only if no row is dropped or printed twice
        // at a page break.
        lines += int(text.count(QRegularExpression(QStringLiteral("CODE-\\d+"))));
        // The total appears on the last page only.
        EXPECT_EQ(text.contains(QStringLiteral("MATERIAL LIST TOTAL")), page == pages) << "page " << page;
    }
    EXPECT_EQ(lines, 1000);
    const QString last = pdfText(file(QStringLiteral("long.pdf")), pages);
    // On the last page, the last row must come before the total.
    EXPECT_LT(last.indexOf(QStringLiteral("CODE-1000")), last.indexOf(QStringLiteral("MATERIAL LIST TOTAL")));
    EXPECT_TRUE(last.contains(QStringLiteral("2,500.00")));

    // A page that is full to the last line carries the summary over to a page of its own.
    const int perPage =
        int(std::count_if(doc.pages[0].bands.begin(), doc.pages[0].bands.end(), [](const Band &b) { return b.type == BandType::Detail; }));
    const Document full = layout(quotation(manyLines(perPage)));
    ASSERT_EQ(full.pages.size(), 2);
    EXPECT_EQ(full.pages[1].bands[2].type, BandType::Summary);
}

// A description wraps onto as many lines as it needs, the row growing with it; figures and
// headings are printed smaller instead, never cut.
TEST_F(Reports, NothingRunsIntoTheNextColumn)
{
    // The text ends in "END" so the PDF check at the end can prove the tail of the wrapped text
    // survives.
    const QString longText = QStringLiteral("Flexible busbar with insulating sleeve, tin-plated copper laminations, "
                                            "for switchboards up to 4000 A, length 2000 mm END");
    Input in = quotation({line(1, QStringLiteral("FLEX-1"), longText, 1, 5.0),
                          line(2, QStringLiteral("BIG-2"), QStringLiteral("Cabinet"), 100000, 98765.43)});
    // A heading longer than "Item" must shrink below 9 pt instead of spilling into the next
    // column.
    in.headings[QStringLiteral("mRiga")] = QStringLiteral("Position");
    const Document doc = layout(in);
    const Band &wrappedRow = doc.pages[0].bands[2];
    const Field &description = wrappedRow.fields[2];
    // Wrapping inserts line breaks; simplified() turns them back into single spaces, so the text
    // must equal the original exactly.
    const int breaks = int(description.text.count(QLatin1Char('\n')));
    EXPECT_GE(breaks, 1);
    EXPECT_EQ(description.text.simplified(), longText) << "nothing lost";
    EXPECT_EQ(description.value.toString(), longText);
    // A row is 5 mm for its first line plus one line spacing for each extra line; two breaks, for
    // example, give 5 + 2 × lineSpacing.
    EXPECT_NEAR(wrappedRow.rect.height(), 5 + breaks * description.lineSpacing, 1e-9);
    EXPECT_NEAR(doc.pages[0].bands[3].rect.top(), wrappedRow.rect.bottom(), 1e-9) << "the next row moves down";
    EXPECT_NEAR(doc.pages[0].bands[3].rect.height(), 5, 1e-9) << "one line keeps 5 mm";
    const Field &total = doc.pages[0].bands[3].fields[6];
    // 100000 × 98765.43 = 9,876,543,000.00, too wide for its column at the normal size, so the
    // field is printed smaller.
    EXPECT_EQ(total.text, QStringLiteral("9,876,543,000.00"));
    EXPECT_LT(total.pointSize, 10);
    const Field &heading = doc.pages[0].bands[1].fields[0];
    EXPECT_EQ(heading.text, QStringLiteral("Position"));
    EXPECT_LT(heading.pointSize, 9);

    ASSERT_TRUE(exportPdf(doc, file(QStringLiteral("e.pdf"))));
    const QString text = pdfText(file(QStringLiteral("e.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("END")));
    EXPECT_TRUE(text.contains(QStringLiteral("9,876,543,000.00")));
}

// Rows of several lines break between pages, never inside; the last page holds the total.
TEST_F(Reports, WrappedRowsMoveWholeToTheNextPage)
{
    const QString words = QStringLiteral("Flachkupferband blank Cu-ETP 12x2 mm, in Stäben zu 4 m, mit Schutzfolie, "
                                         "entgratet und gerichtet, Länge 4000 mm");
    QList<Line> lines;
    for (int i = 1; i <= 150; ++i)
        lines << line(i, QStringLiteral("CODE-%1").arg(i), i % 3 ? words : words + QLatin1Char(' ') + words, 1, 2.5);
    const Document doc = layout(quotation(lines));
    const double footerTop = 297 - 10 - 18.3;
    int rows = 0;
    for (const Page &page : doc.pages) {
        // y starts at the expected top of the first row on each page and then follows each band's
        // bottom. This requires rows and the summary to be stacked with no gap or overlap, and
        // every one of them to end above footerTop.
        double y = 10 + 21.3 + 5;
        for (const Band &band : page.bands) {
            if (band.type != BandType::Detail && band.type != BandType::Summary)
                continue;
            EXPECT_NEAR(band.rect.top(), y, 1e-9);
            EXPECT_LE(band.rect.bottom(), footerTop + 1e-9) << "a row stays on its page";
            y = band.rect.bottom();
            if (band.type == BandType::Detail) {
                ++rows;
                // Rows are counted in print order, so this also checks that lines keep their order
                // across pages.
                EXPECT_EQ(band.fields[2].text.simplified(), lines[rows - 1].descrizione);
            }
        }
    }
    EXPECT_EQ(rows, 150);
    // Wrapped rows take more room, so the same 150 lines need more pages than the single-line
    // version.
    EXPECT_GT(doc.pages.size(), layout(quotation(manyLines(150))).pages.size());

    // A description longer than a page is cut at the page's height, never run past the footer.
    const Document huge = layout(quotation({line(1, QStringLiteral("X"), words.repeated(200), 1, 1.0)}));
    EXPECT_LE(huge.pages[0].bands[2].rect.bottom(), footerTop + 1e-9);
    EXPECT_TRUE(huge.pages[0].bands[2].fields[2].text.endsWith(QChar(0x2026)));
}

TEST_F(Reports, MaterialListHasFixedItalianHeadingsAndNoPrices)
{
    Input in = quotation({line(1, QStringLiteral("BR-12X5"), QStringLiteral("Bar"), 3, 12.5)});
    // The kind is switched after quotation(), so the English headings in the Input are ignored and
    // the fixed Italian ones are printed. The row ends after the quantity, with no pack or price
    // columns.
    in.kind = Kind::MaterialList;
    ASSERT_TRUE(exportPdf(layout(in), file(QStringLiteral("m.pdf"))));
    const QString text = pdfText(file(QStringLiteral("m.pdf")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Riga\\s+Articolo\\s+Descrizione\\s+Q.tà"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1\\s+BR-12X5\\s+Bar\\s+3\\n"))));
    for (const char *absent : {"Item", "Total", "12.50", "37.50", "TOTAL"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
}

TEST_F(Reports, EmptyBasketGivesOnePageWithAZeroTotal)
{
    // Even with no lines, the layout gives one page, and that page carries a total of € 0.00.
    const Document doc = layout(quotation({}));
    ASSERT_EQ(doc.pages.size(), 1);
    ASSERT_TRUE(exportPdf(doc, file(QStringLiteral("0.pdf"))));
    EXPECT_TRUE(pdfText(file(QStringLiteral("0.pdf"))).contains(QRegularExpression(QStringLiteral("€\\s+0.00"))));
}

TEST_F(Reports, SpreadsheetHoldsNumbersAsNumbers)
{
    const Document doc = layout(quotation({line(1, QStringLiteral("BR-12X5"), QStringLiteral("Bar & co"), 3, 12.5),
                                           line(2, QStringLiteral("BR-20X5"), QStringLiteral("Bar"), 2, 0)}));
    const QString path = file(QStringLiteral("Quadrelo.xlsx"));
    ASSERT_TRUE(exportSpreadsheet(doc, path));
    const QString sheet = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = unzipped(path, QStringLiteral("xl/sharedStrings.xml"));
    // Returns a cell's attributes followed by its inner XML, or an empty string when no cell has
    // that reference. The lazy match stops at the first closing tag.
    const auto cell = [&](const QString &ref) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<c r=\"%1\"([^>]*)>(.*?)</c>").arg(ref)).match(sheet);
        return m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
    };
    // A cell with a t= attribute holds text rather than a number, so it yields an empty string
    // here; otherwise the cell's <v> value is returned.
    const auto number = [&](const QString &ref) {
        const QString c = cell(ref);
        return c.contains(QStringLiteral("t=\"")) ? QString() : QRegularExpression(QStringLiteral("<v>(.*)</v>")).match(c).captured(1);
    };
    for (const char *heading : {"Item", "Product code", "Description", "Qty", "Unit price", "Total"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(heading))) << heading;
    EXPECT_TRUE(strings.contains(QStringLiteral("Bar &amp; co")));
    EXPECT_EQ(number(QStringLiteral("A2")), QStringLiteral("1"));
    EXPECT_EQ(number(QStringLiteral("D2")), QStringLiteral("3")) << "quantity";
    EXPECT_EQ(number(QStringLiteral("F2")), QStringLiteral("12.5")) << "unit price";
    // Totals are formulas with their values cached: an edited quantity carries through.
    EXPECT_TRUE(cell(QStringLiteral("G2")).contains(QStringLiteral("<f>IF(OR(F2=\"\",F2=0),\"richiedere\",ROUND(D2*F2,2))</f>")))
        << cell(QStringLiteral("G2")).toStdString();
    EXPECT_TRUE(cell(QStringLiteral("G2")).contains(QStringLiteral("<v>37.5</v>"))) << "line total";
    EXPECT_TRUE(cell(QStringLiteral("G3")).contains(QStringLiteral("t=\"str\""))) << "richiedere is a text";
    EXPECT_TRUE(cell(QStringLiteral("G3")).contains(QStringLiteral("<v>richiedere</v>")));
    // SUM skips the text in G3, so the grand total stays 37.5.
    EXPECT_TRUE(cell(QStringLiteral("G4")).contains(QStringLiteral("<f>SUM(G2:G3)</f>"))) << cell(QStringLiteral("G4")).toStdString();
    EXPECT_TRUE(cell(QStringLiteral("G4")).contains(QStringLiteral("<v>37.5</v>"))) << "grand total";
    EXPECT_TRUE(strings.contains(QStringLiteral(">Pack<"))) << "the pack column's heading in words";
    EXPECT_FALSE(cell(QStringLiteral("E1")).isEmpty()) << "the headings' rule runs without a gap";
    // The page's widths in pixels at 96 dpi, within the 190 mm between the margins, one page wide.
    double width = 0;
    // Column widths are in character units; each is converted at 7 pixels per unit and rounded.
    // The sum must lie between 185 mm (about 699 px) and 190 mm (about 718 px) at 96 dpi.
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("<col [^>]*width=\"([0-9.]+)\"")).globalMatch(sheet))
        width += std::round(m.captured(1).toDouble() * 7); // pixels, the cell padding included
    EXPECT_LE(width, 190 * 96 / 25.4);
    EXPECT_GT(width, 185 * 96 / 25.4);
    // In OOXML, fitToHeight="0" leaves the page count free in height while the sheet is fitted to
    // one page wide.
    EXPECT_TRUE(sheet.contains(QStringLiteral("fitToHeight=\"0\""))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<oddFooter>"))) << "the footer with page numbers";
    // &P and &N are the page-number and page-count codes of a header or footer, escaped as &amp;
    // inside the XML.
    EXPECT_TRUE(sheet.contains(QStringLiteral("&amp;P (&amp;N)")));
    EXPECT_FALSE(unzipped(path, QStringLiteral("[Content_Types].xml")).contains(QStringLiteral("image/png"))) << "no pictures";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Quadrelo.xlsx")})
        << "no temporary file is left";

    // Pages break where the report's pages do, under headings repeated on each printed page.
    ASSERT_TRUE(exportSpreadsheet(layout(quotation(manyLines(60))), path));
    // The break is expected at row 47: the headings' row plus 46 lines, which matches where the
    // layout ends page 1 for 60 lines.
    const int firstOnPage2 = 1 + 46; // the headings' row, then page 1's lines
    EXPECT_TRUE(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<brk id=\"%1\"").arg(firstOnPage2)));
    // The Print_Titles defined name is what repeats the headings row on each printed page.
    EXPECT_TRUE(unzipped(path, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("_xlnm.Print_Titles")));
}

TEST_F(Reports, RtfCarriesThePagesAsText)
{
    const Document doc = layout(quotation(manyLines(60)));
    // Sixty lines fill two pages, which gives two logos as PNG and a single page-break-before for
    // the second page.
    ASSERT_EQ(doc.pages.size(), 2);
    ASSERT_TRUE(exportRtf(doc, file(QStringLiteral("q.rtf"))));
    QFile f(file(QStringLiteral("q.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(rtf.count('{'), rtf.count('}')) << "groups are closed";
    EXPECT_EQ(rtf.count("\\pngblip"), 2) << "the logo on each page, as PNG";
    EXPECT_EQ(rtf.count("\\pagebb"), 1);
    EXPECT_TRUE(rtf.contains("\\red41\\green91\\blue167")) << "the footer's blue rule";
    const QString text = rtfPlainText(rtf);
    EXPECT_EQ(text.count(QStringLiteral("Unit price")), 2) << "headings on each page";
    EXPECT_TRUE(text.contains(QStringLiteral("1 (2)")));
    EXPECT_TRUE(text.contains(QStringLiteral("2 (2)")));
    EXPECT_TRUE(text.contains(QStringLiteral("CODE-60")));
    EXPECT_TRUE(text.contains(QStringLiteral("€")));
    // 60 × 2.50 = 150.00, the grand total.
    EXPECT_TRUE(text.contains(QStringLiteral("150.00")));
    EXPECT_TRUE(text.contains(makerContactLines().constFirst()));
}

TEST_F(Reports, FailedExportsLeaveNoFileUnderTheChosenName)
{
    const Document doc = layout(quotation(manyLines(100)));
    // A file already there keeps its content when the export stops half-way.
    const QString kept = file(QStringLiteral("kept.pdf"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString error = QStringLiteral("x");
    // The progress callback gets the number of pages already written. It returns false once two
    // are done, and the export must then report failure.
    const auto stopAtPage2 = [](int done, int) { return done < 2; };
    EXPECT_FALSE(exportPdf(doc, kept, &error, stopAtPage2));
    EXPECT_FALSE(exportRtf(doc, kept, &error, stopAtPage2));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither interrupted export may touch an existing file under the chosen name.
    EXPECT_EQ(f.readAll(), QByteArray("old"));

    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    // Failure cases: a parent folder that does not exist, a path that is an existing directory
    // and, for a non-root user, a folder without write permission. The ".x" suffix is replaced by
    // each format's extension; the directory path is used unchanged for all three formats.
    QStringList targets{file(QStringLiteral("missing/Quadrelo.x")), file(QStringLiteral("folder"))};
    if (geteuid() != 0) { // the superuser writes anywhere
        QDir(dir.path()).mkdir(QStringLiteral("readonly"));
        // Owner read and execute only, with no write permission.
        QFile::setPermissions(file(QStringLiteral("readonly")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        targets << file(QStringLiteral("readonly/Quadrelo.x"));
    }
    for (const QString &target : targets) {
        for (const QString &ext : {QStringLiteral("pdf"), QStringLiteral("rtf"), QStringLiteral("xlsx")}) {
            const QString path = target.endsWith(QLatin1String(".x")) ? target.chopped(1) + ext : target;
            QString why;
            const bool ok = ext == QLatin1String("pdf")   ? exportPdf(doc, path, &why)
                            : ext == QLatin1String("rtf") ? exportRtf(doc, path, &why)
                                                          : exportSpreadsheet(doc, path, &why);
            EXPECT_FALSE(ok) << path.toStdString() << " " << ext.toStdString();
            EXPECT_FALSE(why.isEmpty()) << "a reason to show: " << path.toStdString();
        }
    }
    // The directory must still be a directory, and empty: no failed export replaced it or wrote
    // inside it.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("folder"))).isDir());
    EXPECT_TRUE(QDir(file(QStringLiteral("folder"))).isEmpty());
    // Listing only files, the directory must hold nothing but kept.pdf, so no temporary file is
    // left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.pdf")});
}

// The reports from the program's basket, in the preview.
class ReportCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database contains Italian and German translations of the mRiga heading and two
        // basket lines. BR-12X5 is 2 × 10 = 20, and BR-20X5 has price 0, so the basket's total is
        // 20. The ini file selects Italian. Messages from start-up are cleared, so later checks
        // see only those caused by the test.
        folder.createDatabases(catalogFixtureSql(), sampleTranslationsSql() + QStringLiteral(R"(
INSERT INTO Translations VALUES ('frxReportOfferta', 'mRiga', 'IT', 'Riga IT'), ('frxReportOfferta', 'mRiga', 'DE', 'Pos. DE');
)"),
                               QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice, Descrizione, Qta, Package, Listino) VALUES"
                                              " (1, 'BR-12X5', 'Barra 12x5', 2, 10, 10), (2, 'BR-20X5', 'Barra 20x5', 1, 5, 0);"));
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=IT\n");
        p = std::make_unique<Program>(folder.path());
        ASSERT_TRUE(p->main->startUp());
        messages.shown.clear();
    }
    TFormMain &w() { return *p->main; }
    // Collects only error messages; information messages are left out.
    QStringList errors() const
    {
        QStringList out;
        for (const auto &m : messages.shown)
            if (m.kind == MessageKind::Error)
                out << m.text;
        return out;
    }
    // Looks in the column-heading band of the first page for the text field of the given column,
    // returning an empty string if there is none.
    static QString heading(const Document &doc, int column)
    {
        for (const Field &f : doc.pages[0].bands[1].fields)
            if (f.type == FieldType::Text && f.column == column)
                return f.text;
        return {};
    }
    ProgramFolderFixture folder;
    RecordingMessages messages;
    RecordingDocuments documents;
    std::unique_ptr<Program> p;
};

// While an instance exists, it is the program's save-file chooser, and its destructor unregisters
// it. It records each proposed name and always answers with the fixed answer; the other two
// choosers return an empty name.
class FixedSaveFile : public SaveFileChooser {
public:
    FixedSaveFile() { Services::setSaveFiles(this); }
    ~FixedSaveFile() override { Services::setSaveFiles(nullptr); }
    QString chooseSaveFile(QWidget *, const QString &proposed, const QString &) override
    {
        asked << proposed;
        return answer;
    }
    QString chooseDocumentFile(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return {}; }
    QStringList asked;
    QString answer;
};

TEST_F(ReportCommands, PrintCommandsPreviewTheCurrentBasket)
{
    EXPECT_TRUE(named<QAction>(w(), "ActionPrint1")->isEnabled());
    EXPECT_TRUE(named<QAction>(w(), "ActionPrint2")->isEnabled());
    EXPECT_TRUE(named<QAction>(w(), "dxBarLargeButtonPrintScreen")->isEnabled());

    Query add(QStringLiteral("add"), &p->dm->ZEstimate);
    // The new line is added straight to the table, and the refresh makes the basket see it before
    // the report is built.
    add.setSql({QStringLiteral("INSERT INTO Dettaglio (NumeroRiga, Codice, Qta, Listino) VALUES (3, 'ISO-M8-12', 1, 3)")});
    add.execute();
    p->dm->tblDettaglio->refresh();

    FixedSaveFile chooser;
    chooser.answer = folder.path() + QStringLiteral("out.pdf");
    int pages = -1;
    double zoom = 0;
    QString detail;
    // While the preview is modal, the callback reads the page count, zoom and third row's code. It
    // then exports a PDF through the chooser and runs the quick export, which writes an .xlsx file
    // next to the basket and hands it to the recorded document opener. Rejecting the dialog then
    // returns control to the test.
    auto act = whenModalShown([&] {
        auto *preview = qobject_cast<TReportPreview *>(QApplication::activeModalWidget());
        if (!preview) {
            ADD_FAILURE() << "modal: " << QApplication::activeModalWidget()->metaObject()->className();
            return;
        }
        pages = int(preview->document().pages.size());
        zoom = preview->findChild<QPrintPreviewWidget *>()->zoomFactor();
        // Bands 2 to 4 are the three rows, and field 1 is the product code.
        detail = preview->document().pages[0].bands[4].fields[1].text;
        preview->findChild<QAction *>(QStringLiteral("ActionExportPdf"))->trigger();
        preview->findChild<QAction *>(QStringLiteral("ActionQuickExport"))->trigger();
        preview->reject();
    });
    named<QAction>(w(), "ActionPrint1")->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_DOUBLE_EQ(zoom, 1.0) << "opens at 100 %";
    EXPECT_EQ(detail, QStringLiteral("ISO-M8-12")) << "rendered anew from the basket";
    EXPECT_EQ(chooser.asked, QStringList{folder.path() + QStringLiteral("Quadrelo.pdf")});
    EXPECT_TRUE(pdfText(chooser.answer).contains(QStringLiteral("ISO-M8-12")));
    EXPECT_TRUE(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), chooser.answer})
                    .contains(QRegularExpression(QStringLiteral("\\s64\\s+64\\s"))))
        << "the pack icon is drawn";
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("Quadrelo.xlsx")));
    EXPECT_EQ(documents.opened, QStringList{folder.path() + QStringLiteral("Quadrelo.xlsx")}) << "the spreadsheet opens";
    EXPECT_EQ(errors(), QStringList{});

    // Without an application for .xlsx: the file is there, and the message says so and where.
    documents.result = 31;
    messages.shown.clear();
    auto quick = whenModalShown([&] {
        if (auto *preview = qobject_cast<TReportPreview *>(QApplication::activeModalWidget())) {
            preview->findChild<QAction *>(QStringLiteral("ActionQuickExport"))->trigger();
            preview->reject();
        }
    });
    named<QAction>(w(), "ActionPrint2")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
    EXPECT_TRUE(messages.shown[0].text.contains(folder.path() + QStringLiteral("Quadrelo.xlsx")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral(".xlsx files")));
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("PDF")));
    documents.result = 0;

    // An export that fails says so and writes nothing.
    chooser.answer = folder.path() + QStringLiteral("no/such/folder/out.rtf");
    auto fail = whenModalShown([&] {
        if (auto *preview = qobject_cast<TReportPreview *>(QApplication::activeModalWidget())) {
            preview->findChild<QAction *>(QStringLiteral("ActionExportRtf"))->trigger();
            preview->reject();
        }
    });
    named<QAction>(w(), "ActionPrint2")->trigger();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("out.rtf")));
}

TEST_F(ReportCommands, HeadingsFollowTheLanguageOnlyOnTheQuotation)
{
    // The quotation's headings come from the translations for the chosen language, so they change
    // when German is selected. The material list keeps its fixed Italian headings whatever the
    // language.
    EXPECT_EQ(heading(w().basketReport(Kind::Quotation), 0), QStringLiteral("Riga IT"));
    named<QAction>(w(), "btnLinguaDE")->trigger();
    EXPECT_EQ(heading(w().basketReport(Kind::Quotation), 0), QStringLiteral("Pos. DE"));
    EXPECT_EQ(heading(w().basketReport(Kind::MaterialList), 0), QStringLiteral("Riga"));
    EXPECT_EQ(heading(w().basketReport(Kind::MaterialList), 3), QStringLiteral("Q.tà"));
}

TEST_F(ReportCommands, GrandTotalCaptionNamesTheVariant)
{
    // The variant only takes effect in the caption once SetGrandTotalCaption is called.
    w().state().setCopperVariant(QStringLiteral("D"));
    invoke(w(), "SetGrandTotalCaption");
    const Document doc = w().basketReport(Kind::Quotation);
    const Band &summary = doc.pages[0].bands[4];
    ASSERT_EQ(summary.type, BandType::Summary);
    // With the sample translations, each caption appears as its key followed by the language. The
    // expected string shows how the caption is built: the grand-total caption, then, in brackets,
    // the price-list caption, the list's name, the variant caption and the variant "D". Rows
    // occupy bands 2 and 3, so the summary is band 4.
    EXPECT_EQ(summary.fields[1].value.toString(),
              QStringLiteral("mGranTotale IT (GridProductsDBTableView1Listino IT LP 2026 VarianteRame IT D)"));
    EXPECT_EQ(summary.fields[3].text, formatPrice(20, QLocale())) << "as the lines are written";
}

// A variant chosen while the basket is empty re-prices nothing; the next report still names it.
TEST_F(ReportCommands, GrandTotalCaptionNamesTheVariantInForceWhenShown)
{
    // Emptying first means the variant is chosen with no lines to re-price. With the one line
    // added afterwards, the summary is band 3.
    Basket::empty(*p->dm);
    named<QComboBox>(w(), "dxBarComboVarianteRame")->setCurrentText(QStringLiteral("ZB"));
    invoke(w(), "AddCodeToBasket", QStringLiteral("BR-12X5"));
    const Document doc = w().basketReport(Kind::Quotation);
    const Band &summary = doc.pages[0].bands.at(3);
    ASSERT_EQ(summary.type, BandType::Summary);
    EXPECT_TRUE(summary.fields[1].value.toString().endsWith(QStringLiteral(" ZB)"))) << summary.fields[1].value.toString().toStdString();
}

TEST_F(ReportCommands, PricedQuotationOnlyUnderTheMarketThatShowsPrices)
{
    EXPECT_TRUE(named<QAction>(w(), "ActionPrint1")->isVisible());
    // After the price settings change and the home view resets, the priced-quotation action is
    // hidden while the other print action stays visible.
    w().state().setPriceSettings(w().state().priceList(), QStringLiteral("Rtx8"));
    invoke(w(), "ResetHomeView");
    EXPECT_FALSE(named<QAction>(w(), "ActionPrint1")->isVisible());
    EXPECT_TRUE(named<QAction>(w(), "ActionPrint2")->isVisible());
}

TEST_F(ReportCommands, ScreenPrintLeavesOutTheStatusBarAndFitsTheWidth)
{
    w().resize(1000, 700);
    QString shown;
    QPageLayout layout;
    auto look = whenModalShown([&] {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            shown = preview->objectName();
            layout = preview->printer()->pageLayout();
            preview->reject();
        }
    });
    named<QAction>(w(), "dxBarLargeButtonPrintScreen")->trigger();
    EXPECT_EQ(shown, QStringLiteral("ScreenPrintPreview"));
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    // 12.7 mm on every side of a landscape A4 page leaves 297 − 25.4 = 271.6 by 210 − 25.4 = 184.6
    // mm, the page rectangle used below.
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(12.7, 12.7, 12.7, 12.7));

    const QPixmap shot = screenPrintImage(&w());
    // The capture is the window minus the height of its status bar, at full width.
    EXPECT_EQ(shot.height(), w().height() - w().statusBar()->height());
    EXPECT_EQ(shot.width(), w().width());
    const QRectF page(0, 0, 271.6, 184.6); // A4 landscape within 12.7 mm margins
    // A 1000×300 image is scaled to the page width, 271.6 mm wide by 81.48 mm tall, and placed at
    // the top. A 300×1000 image is limited by the page height instead: 55.38 mm wide by 184.6 mm
    // tall, starting 108.11 mm from the left so that it is centred.
    const QRectF wide = screenPrintTarget(QSizeF(1000, 300), page);
    EXPECT_DOUBLE_EQ(wide.width(), page.width());
    EXPECT_DOUBLE_EQ(wide.top(), 0);
    const QRectF tall = screenPrintTarget(QSizeF(300, 1000), page);
    EXPECT_DOUBLE_EQ(tall.height(), page.height()) << "never beyond the page";
    EXPECT_NEAR(tall.center().x(), page.center().x(), 1e-9) << "centred";
}

} // namespace
