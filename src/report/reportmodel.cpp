/*
 * Turns basket lines into a paginated Document for print and export. basketLines reads the DataSet
 * into Line values and basketInput adds headings, captions, contact lines and the locale; layout
 * hands that Input to Builder. Builder defines the columns, opens a page with header, first-page
 * details and column headings, adds one detail band per line, starting a new page whenever a row
 * would reach the footer, adds a quotation's summary, and appends footers last once the page count
 * is known. Texts are fitted by measuring them with cached font metrics.
 */
#include "report/reportmodel.h"

#include "data/dataset.h"
#include "report/reporttexts.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <map>

namespace Report {

namespace {

// Sizes are in millimetres, as all layout positions are; the footer's height is reserved at the
// bottom of every page.
constexpr double PageHeaderHeight = 21.3;
constexpr double ColumnHeaderHeight = 5;
constexpr double DetailHeight = 5;
constexpr double SummaryHeight = 6.9;
constexpr double PageFooterHeight = 18.3;
constexpr double ContactBlockHeight = 13.3;
constexpr double LogoWidth = 62.4;
constexpr double LogoHeight = 19.3;
constexpr double PackIconSize = 4.2;
constexpr double TextGap = 0.5; // mm kept free at each side of a text
const QColor RuleBlue(41, 91, 167);
constexpr double MinimumShrink = 0.6; // smaller than this a text is no longer readable

// How text() treats a text wider than its slot: Shrink prints it smaller first, anything else ends
// it in an ellipsis.
enum class Fit { Elide, Shrink, Wrap };

// One column of a template: position from the left margin, width, alignment.
struct Slot {
    double left;
    double width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Right = Qt::AlignRight;

// Whole numbers print without decimals; anything else as the locale writes it.
QString plainNumber(const QVariant &v, const QLocale &locale)
{
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return l.toString(qint64(d));
    return l.toString(d, 'g', 15);
}

// False for invalid, null or blank values, leaving *out untouched; otherwise *out gets the
// conversion's result even when it fails, which QVariant gives as 0.
bool hasNumber(const QVariant &v, double *out)
{
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return false;
    bool ok = false;
    *out = v.toDouble(&ok);
    return ok;
}

// A figure as printed: rounded to the cent, so that a spreadsheet adds up what the page shows.
double cents(double v)
{
    // Example: 12.344 becomes 12.34.
    return std::round(v * 100) / 100;
}

// Numbers become double variants, which addDetail treats as figures; anything else becomes a
// string, null as an empty one.
QVariant numberOrText(const QVariant &v)
{
    double d = 0;
    if (hasNumber(v, &d))
        return d;
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

// Lays out one Input; it only references the input, which must outlive it, and build moves the
// document out, so each Builder builds once.
class Builder {
public:
    explicit Builder(const Input &input) : m_in(input)
    {
        m_doc.title = QStringLiteral("QUADRELO");
        // An index of -1 means no picture; newPage then draws no logo or pack icon.
        m_logo = input.logo.isNull() ? -1 : addPicture(input.logo);
        m_packIcon = input.packIcon.isNull() ? -1 : addPicture(input.packIcon);
        m_doc.footerLines = input.contactLines;
    }

    Document build()
    {
        defineColumns();
        newPage();
        for (const Line &line : m_in.lines)
            addDetail(line);
        if (m_in.kind == Kind::Quotation) {
            // The tolerance keeps a summary that exactly reaches the footer on the page despite
            // rounding in the summed heights.
            if (m_y + SummaryHeight > footerTop() + 1e-9)
                newPage();
            addSummary();
        }
        // The footers know the number of pages only now.
        const int pages = int(m_doc.pages.size());
        for (int i = 0; i < pages; ++i)
            m_doc.pages[i].bands.append(footer(i + 1, pages));
        return std::move(m_doc);
    }

private:
    double left() const { return m_doc.margins.left(); }
    double width() const { return m_doc.pageSize.width() - m_doc.margins.left() - m_doc.margins.right(); }
    // Where the page footer starts; every row must end above it.
    double footerTop() const { return m_doc.pageSize.height() - m_doc.margins.bottom() - PageFooterHeight; }

    int addPicture(const QImage &image)
    {
        m_doc.pictures.append(image);
        return int(m_doc.pictures.size()) - 1;
    }

    QList<Slot> templateSlots() const
    {
        // Indices are shared by both kinds: 0 row number, 1 code, 2 description, 3 quantity; a
        // quotation adds 4 pack, 5 unit price, 6 total. Both sets span 190 mm.
        if (m_in.kind == Kind::Quotation)
            return {{0, 10, Left}, {10, 35, Left}, {45, 85, Left}, {130, 10, Right}, {140, 10, Right}, {150, 19, Right}, {169, 21, Right}};
        return {{0, 10, Left}, {10, 35, Left}, {45, 135, Left}, {180, 10, Right}};
    }

    void defineColumns()
    {
        const QList<Slot> s = templateSlots();
        for (int i = 0; i < s.size(); ++i) {
            Column c;
            c.left = s[i].left;
            c.width = s[i].width;
            m_doc.columns.append(c);
        }
        const auto number = [this](int i, const QString &format) {
            m_doc.columns[i].numeric = true;
            m_doc.columns[i].numberFormat = format;
        };
        // Row numbers are formatted as integers and prices with two decimals; the pack column gets
        // a text heading for sheets, since on the page its heading is an icon.
        number(0, QStringLiteral("0"));
        if (m_in.kind == Kind::Quotation) {
            number(3, QStringLiteral("General"));
            number(4, QStringLiteral("General"));
            m_doc.columns[4].sheetHeading = m_in.packHeading;
            number(5, QStringLiteral("#,##0.00"));
            number(6, QStringLiteral("#,##0.00"));
        } else {
            number(3, QStringLiteral("General"));
        }
    }

    // A text never runs into the next column. Figures and headings that do not fit are printed
    // smaller, never cut; a figure is never shortened. Other texts end in an ellipsis.
    Field text(const QRectF &rect, const QString &t, double points, bool bold, Qt::Alignment alignment, int column = -1,
               Fit fit = Fit::Elide)
    {
        Field f;
        f.rect = rect;
        f.pointSize = points;
        f.bold = bold;
        f.alignment = alignment;
        f.column = column;
        f.value = t;
        f.text = t;
        // Widths are measured in hundredths of a millimetre, the unit fieldFont sizes its pixels
        // in, hence the factor 100.
        const double room = (rect.width() - 2 * TextGap) * 100;
        const double needed = metrics(points, bold).horizontalAdvance(t);
        if (needed <= room)
            return f;
        if (fit == Fit::Shrink) {
            // Example: 9 points, room 1800 and needed 2400 give floor(67.5)/10 = 6.7 points, above
            // the 5.4 floor, so the whole text stays. Below 0.6 of the size it stops at that floor
            // and is elided after all.
            f.pointSize = std::floor(points * room / needed * 10) / 10;
            if (f.pointSize >= points * MinimumShrink)
                return f;
            f.pointSize = points * MinimumShrink;
        }
        f.text = metrics(f.pointSize, bold).elidedText(t, Qt::ElideRight, room);
        return f;
    }

    // A text on as many lines as its width needs, at most maxLines: words stay whole where they
    // fit a line, a longer one breaks anywhere; the last line allowed ends in an ellipsis only
    // when even a page's height would not hold the text.
    QStringList wrapped(const QString &t, double points, bool bold, double room, int maxLines)
    {
        QStringList lines;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QStringList paragraphs = t.split(QLatin1Char('\n'));
        // The limit lets one line beyond maxLines be collected, which is how an overflow is told
        // apart from a text that fills exactly maxLines.
        for (int p = 0; p < paragraphs.size() && lines.size() <= maxLines; ++p) {
            const QString &paragraph = paragraphs[p];
            // A blank paragraph keeps its place as an empty line.
            if (paragraph.trimmed().isEmpty()) {
                lines << QString();
                continue;
            }
            QTextLayout layout(paragraph, fieldFont(points, bold));
            layout.setTextOption(option);
            layout.setCacheEnabled(false);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid() && lines.size() <= maxLines; line = layout.createLine()) {
                line.setLineWidth(room);
                lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        }
        // Trailing empty lines are dropped, but one line remains, even for an empty text.
        while (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        if (lines.size() > maxLines) {
            lines = lines.mid(0, maxLines);
            // The ellipsis is appended before eliding, so it shows even when the line had room to
            // spare.
            lines.last() = metrics(points, bold).elidedText(lines.last() + QStringLiteral(" …"), Qt::ElideRight, room);
        }
        return lines;
    }

    // Measuring is most of the layout's work: one set of metrics per size and weight.
    const QFontMetricsF &metrics(double points, bool bold)
    {
        // Key in tenths of a point, doubled, plus one for bold: 9 points bold is 181. std::map
        // keeps references valid across later inserts, so the returned reference stays usable.
        const int key = int(std::lround(points * 10)) * 2 + (bold ? 1 : 0);
        auto it = m_metrics.find(key);
        if (it == m_metrics.end())
            it = m_metrics.emplace(key, QFontMetricsF(fieldFont(points, bold))).first;
        return it->second;
    }

    Field rule(double y, const QColor &color, double lineWidth)
    {
        Field f;
        f.type = FieldType::Rule;
        // A zero-height field across the whole printable width at y.
        f.rect = QRectF(left(), y, width(), 0);
        f.color = color;
        f.lineWidth = lineWidth;
        return f;
    }

    Field picture(const QRectF &rect, int index)
    {
        Field f;
        f.type = FieldType::Picture;
        f.rect = rect;
        f.picture = index;
        return f;
    }

    QRectF slotRect(const Slot &s, double y, double h) const { return QRectF(left() + s.left, y, s.width, h); }

    QString heading(const char *key, const char *italian) const
    {
        // A material list always prints the Italian headings; only a quotation takes translations,
        // falling back to Italian where none is given.
        if (m_in.kind == Kind::MaterialList)
            return QString::fromUtf8(italian);
        return m_in.headings.value(QString::fromLatin1(key), QString::fromUtf8(italian));
    }

    void newPage()
    {
        m_doc.pages.append(Page{});
        double y = m_doc.margins.top();
        Band header{BandType::PageHeader, QRectF(left(), y, width(), PageHeaderHeight), {}};
        // Centred: left plus half the width left beside the 62.4 mm logo.
        if (m_logo >= 0)
            header.fields.append(picture(QRectF(left() + (width() - LogoWidth) / 2, y, LogoWidth, LogoHeight), m_logo));
        page().bands.append(header);
        y += PageHeaderHeight;
        // The estimate's details print only on the first page, between header and column headings.
        if (m_doc.pages.size() == 1 && !m_in.details.isEmpty())
            y = addDetails(y);

        Band headings{BandType::ColumnHeader, QRectF(left(), y, width(), ColumnHeaderHeight), {}};
        const QList<Slot> s = templateSlots();
        const auto add = [&](int i, const QString &t) {
            headings.fields.append(text(slotRect(s[i], y, ColumnHeaderHeight), t, 9, true, s[i].alignment, i, Fit::Shrink));
        };
        add(0, heading("mRiga", "Riga"));
        add(1, heading("mArticolo", "Articolo"));
        add(2, heading("mDescrizione", "Descrizione"));
        add(3, heading("mQuantita", "Q.tà"));
        if (m_in.kind == Kind::Quotation) {
            // The pack icon stands in for a text heading; its right edge at 149.95 mm sits just
            // inside the column's end at 150, matching the column's right alignment, and it is
            // centred vertically in the heading row.
            if (m_packIcon >= 0)
                headings.fields.append(
                    picture(QRectF(left() + 145.75, y + (ColumnHeaderHeight - PackIconSize) / 2, PackIconSize, PackIconSize), m_packIcon));
            add(5, heading("mValoreUnitario", "Unitario"));
            add(6, heading("mValoreTotale", "Totale"));
        }
        page().bands.append(headings);
        m_y = y + ColumnHeaderHeight;
    }

    // The estimate's details, one band per caption and value; a value of several lines gets a
    // band for each. Gives where the table starts.
    double addDetails(double y)
    {
        constexpr double CaptionWidth = 35;
        constexpr double RowHeight = 4.6;
        for (const auto &[caption, value] : m_in.details) {
            const QStringList lines = value.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                Band band{BandType::Details, QRectF(left(), y, width(), RowHeight), {}};
                if (i == 0)
                    band.fields.append(text(QRectF(left(), y, CaptionWidth, RowHeight), caption, 9, true, Qt::AlignLeft, 1));
                Field v = text(QRectF(left() + CaptionWidth, y, width() - CaptionWidth, RowHeight), lines[i], 9, false, Qt::AlignLeft, 2);
                // The value spans every column after the caption's: five in a quotation, two in a
                // material list.
                v.columnSpan = std::max(1, int(m_doc.columns.size()) - 2);
                band.fields.append(v);
                page().bands.append(band);
                y += RowHeight;
            }
        }
        // A gap before the table's headings, kept by the last band so that every writer keeps it.
        page().bands.last().rect.setHeight(page().bands.last().rect.height() + 3);
        return y + 3;
    }

    void addDetail(const Line &line)
    {
        const QList<Slot> s = templateSlots();
        // The description on as many lines as it needs; the row grows with it and moves whole
        // onto the next page when it does not fit below the last one.
        const double spacing = metrics(10, false).lineSpacing() / 100;
        const double room = (s[2].width - 2 * TextGap) * 100;
        // The height a page offers to rows: between header and footer, less the column headings
        // and, for a quotation, the summary.
        const double body =
            footerTop() - m_doc.margins.top() - PageHeaderHeight - ColumnHeaderHeight - (m_in.kind == Kind::Quotation ? SummaryHeight : 0);
        // The first line takes a whole row, each further one a line spacing: with body 200 mm and
        // spacing 4 mm, floor(195/4)+1 = 49 lines; never fewer than one.
        const int maxLines = std::max(1, int(std::floor((body - DetailHeight) / spacing)) + 1);
        // A single line that fits skips the costlier wrapping.
        const bool fits = metrics(10, false).horizontalAdvance(line.descrizione) <= room && !line.descrizione.contains(QLatin1Char('\n'));
        const QStringList description = fits ? QStringList{line.descrizione} : wrapped(line.descrizione, 10, false, room, maxLines);
        const int lines = int(description.size());
        // Example: three lines make a row of 5 mm plus two line spacings.
        const double height = DetailHeight + (lines - 1) * spacing;
        if (m_y + height > footerTop() + 1e-9)
            newPage();
        // Moves the first line down so it sits where a single line would in a 5 mm row.
        const double inset = (DetailHeight - spacing) / 2;

        Band band{BandType::Detail, QRectF(left(), m_y, width(), height), {}};
        const auto place = [&](Field &f) {
            // Only a row of several lines changes: its fields align to the top and take the inset
            // and spacing, so they line up with the description's first line.
            if (lines > 1) {
                f.alignment = (f.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                f.topInset = inset;
                f.lineSpacing = spacing;
            }
        };
        const auto add = [&](int i, const QString &t, const QVariant &value) {
            const bool figure = value.typeId() == QMetaType::Double;
            // Figures (double values) and codes shrink instead of being cut.
            Field f = text(slotRect(s[i], m_y, height), t, 10, false, s[i].alignment, i, figure || i == 1 ? Fit::Shrink : Fit::Elide);
            f.value = value;
            place(f);
            band.fields.append(f);
        };
        const QLocale &loc = m_in.locale;
        add(0, plainNumber(line.numeroRiga, loc), numberOrText(line.numeroRiga));
        add(1, line.codice, line.codice);
        {
            Field f = text(slotRect(s[2], m_y, height), QString(), 10, false, s[2].alignment, 2);
            f.text = description.join(QLatin1Char('\n'));
            // The value keeps the whole description, while the text holds the wrapped lines.
            f.value = line.descrizione;
            place(f);
            band.fields.append(f);
        }
        add(3, plainNumber(line.qta, loc), numberOrText(line.qta));
        if (m_in.kind == Kind::Quotation) {
            add(4, plainNumber(line.package, loc), numberOrText(line.package));
            double price = 0;
            const bool priced = hasNumber(line.listino, &price);
            // Without a usable price the cell is empty, both on the page and as a value.
            add(5, priced ? formatPrice(price, loc) : QString(), priced ? QVariant(price) : QVariant(QString()));
            double qty = 0;
            hasNumber(line.qta, &qty);
            // A missing or zero price prints the on-request text; otherwise the page shows price
            // times quantity and the value is that product rounded to cents.
            if (const std::optional<double> total = lineTotal(line))
                add(6, formatPrice(price * qty, loc), *total);
            else
                add(6, OnRequest, OnRequest);
        }
        page().bands.append(band);
        m_y += height;
    }

    void addSummary()
    {
        Band band{BandType::Summary, QRectF(left(), m_y, width(), SummaryHeight), {}};
        band.fields.append(rule(m_y, Qt::black, 0.2));
        const double y = m_y + 2;
        const double h = 4.5;
        // The caption spans columns 0 to 4, 150 mm; the euro sign and the total sit in columns 5
        // and 6.
        Field caption = text(QRectF(left(), y, 150, h), m_in.grandTotalCaption, 9, true, Left, 0);
        caption.columnSpan = 5;
        band.fields.append(caption);
        band.fields.append(text(QRectF(left() + 150, y, 19, h), QStringLiteral("€"), 9, false, Right, 5));
        const double total = grandTotal(m_in.lines);
        Field sum = text(QRectF(left() + 169, y, 21, h), formatPrice(total, m_in.locale), 9, true, Right, 6, Fit::Shrink);
        // The value is the total rounded to cents.
        sum.value = cents(total);
        band.fields.append(sum);
        band.fields.append(rule(m_y + SummaryHeight, Qt::black, 0.2));
        page().bands.append(band);
        m_y += SummaryHeight;
    }

    Band footer(int number, int pages)
    {
        const double top = footerTop();
        Band band{BandType::PageFooter, QRectF(left(), top, width(), PageFooterHeight), {}};
        // "2 (5)" on page two of five, at the footer's top right.
        band.fields.append(text(QRectF(left(), top, width(), 4), QStringLiteral("%1 (%2)").arg(number).arg(pages), 8, false, Right));
        // The contact block fills the footer's bottom 13.3 mm under a blue rule: at most four
        // lines, a quarter of the block each.
        const double block = top + PageFooterHeight - ContactBlockHeight;
        band.fields.append(rule(block, RuleBlue, 0.5));
        const QStringList lines = m_in.contactLines.mid(0, 4);
        const double lineHeight = ContactBlockHeight / 4;
        for (int i = 0; i < lines.size(); ++i)
            band.fields.append(text(QRectF(left(), block + 0.4 + i * (lineHeight - 0.1), width(), lineHeight - 0.1), lines[i], 8, false,
                                    Qt::AlignHCenter));
        return band;
    }

    Page &page() { return m_doc.pages.last(); }

    const Input &m_in;
    Document m_doc;
    int m_logo = -1;
    int m_packIcon = -1;
    // Where the next band starts on the current page.
    double m_y = 0;
    std::map<int, QFontMetricsF> m_metrics;
};

} // namespace

// The contact lines printed in every page footer, four of them for the footer's four slots.
QStringList makerContactLines()
{
    return {QStringLiteral("Zentrova S.p.A. · Busbar systems for low-voltage switchboards"),
            QStringLiteral("Via dell'Industria 12 · 20090 Segrate (MI) · Italia"),
            QStringLiteral("Tel. +39 02 0000 0000 · Fax +39 02 0000 0001"), QStringLiteral("info@zentrova.example · www.zentrova.example")};
}

QList<Line> basketLines(const DataSet &lines)
{
    QList<Line> out;
    if (!lines.isActive())
        return out;
    const int n = lines.recordCount();
    out.reserve(n);
    const int riga = lines.fieldIndex(QStringLiteral("NumeroRiga"));
    const int codice = lines.fieldIndex(QStringLiteral("Codice"));
    const int descrizione = lines.fieldIndex(QStringLiteral("Descrizione"));
    const int qta = lines.fieldIndex(QStringLiteral("Qta"));
    const int package = lines.fieldIndex(QStringLiteral("Package"));
    const int listino = lines.fieldIndex(QStringLiteral("Listino"));
    // A field the data set lacks has index -1 and reads as an invalid value, so that part of the
    // line is empty.
    const auto at = [&](int row, int column) { return column >= 0 ? lines.value(row, column) : QVariant(); };
    for (int r = 0; r < n; ++r)
        out.append(Line{at(r, riga), at(r, codice).toString(), at(r, descrizione).toString(), at(r, qta), at(r, package), at(r, listino)});
    return out;
}

std::optional<double> lineTotal(const Line &line)
{
    double price = 0;
    // A missing, non-numeric or zero price means no total, printed as on request; a missing
    // quantity counts as 0.
    if (!hasNumber(line.listino, &price) || price == 0)
        return std::nullopt;
    double qty = 0;
    hasNumber(line.qta, &qty);
    return cents(price * qty);
}

double grandTotal(const QList<Line> &lines)
{
    double total = 0;
    for (const Line &l : lines) {
        double price = 0;
        double qty = 0;
        // Lines lacking a price or quantity add nothing; each product is added unrounded.
        if (hasNumber(l.listino, &price) && hasNumber(l.qta, &qty))
            total += price * qty;
    }
    return total;
}

QString formatPrice(double value, const QLocale &locale)
{
    QLocale l = locale;
    // Unlike plainNumber, prices keep group separators: 1234.5 prints as "1,234.50" in an English
    // locale.
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(value, 'f', 2);
}

Input basketInput(Kind kind, const DataSet &lines, const ReportTexts &texts, const QHash<QString, QString> &descriptions)
{
    Input in;
    in.kind = kind;
    in.lines = basketLines(lines);
    // Descriptions given by code replace the data set's; a code not in the table keeps its own.
    if (!descriptions.isEmpty())
        for (Line &l : in.lines)
            l.descrizione = descriptions.value(l.codice, l.descrizione);
    for (const char *key : {"mRiga", "mArticolo", "mDescrizione", "mQuantita", "mValoreUnitario", "mValoreTotale"}) {
        const QString k = QString::fromLatin1(key);
        const QString t = texts.text(k);
        // Empty texts are left out, so heading() falls back to Italian for them.
        if (!t.isEmpty())
            in.headings.insert(k, t);
    }
    in.packHeading = texts.text(QStringLiteral("mConfezione"));
    in.grandTotalCaption = texts.text(QStringLiteral("mGranTotale"));
    if (in.grandTotalCaption.isEmpty())
        in.grandTotalCaption = QStringLiteral("TOTALE LISTA MATERIALI");
    in.contactLines = makerContactLines();
    in.locale = QLocale();
    return in;
}

Document layout(const Input &input)
{
    return Builder(input).build();
}

QFont fieldFont(double pointSize, bool bold)
{
    QFont f;
    f.setFamilies({FontFamily, QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    // Pixel size in hundredths of a millimetre: a point is 25.4/72 mm, so 10 points is
    // lround(352.8) = 353; metrics() and text() measure in the same unit.
    f.setPixelSize(int(std::lround(pointSize * 2540.0 / 72.0)));
    f.setBold(bold);
    // Hinting and kerning are off, so measured widths do not vary with them.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

} // namespace Report
