/*
 * Turns the laid-out Document into RTF that a word processor reflows as little as possible. Each
 * band becomes a run of table rows with exact heights: fields that overlap vertically share a row,
 * rules become row borders, and the gaps between them become empty rows. A band with no text
 * becomes one paragraph with an exact line height that holds its pictures. The builder writes the
 * body first, collecting the colours its borders use, and only then the header with its colour
 * table. An empty result means the progress callback stopped the export.
 */
#include "report/exports.h"

#include "app/atomicfile.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// 1440 twips make an inch of 25.4 mm, so 10 mm gives 566.9, which rounds to 567.
int twips(double mm)
{
    return int(std::lround(mm * 1440.0 / 25.4));
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// Right is tested before centre; any other alignment is written as left.
QByteArray alignment(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return "\\qr";
    if (a & Qt::AlignHCenter)
        return "\\qc";
    return "\\ql";
}

class RtfBuilder {
public:
    // Black is entered first, so it always has colour index 1.
    explicit RtfBuilder(const Document &doc) : m_doc(doc) { m_colours.append(QColor(Qt::black)); }

    // The body is built first because the colour table can only be written once every border
    // colour is known.
    QByteArray build(const Progress &progress)
    {
        QByteArray body;
        const int pages = int(m_doc.pages.size());
        for (int i = 0; i < pages; ++i) {
            writePage(body, m_doc.pages[i], i > 0);
            if (progress && !progress(i + 1, pages))
                return {};
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}}\n{\\colortbl;";
        for (const QColor &c : m_colours)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                   + QByteArray::number(c.blue()) + ';';
        out += "}\n";
        out += "\\paperw" + QByteArray::number(twips(m_doc.pageSize.width())) + "\\paperh"
               + QByteArray::number(twips(m_doc.pageSize.height())) + "\\margl" + QByteArray::number(twips(m_doc.margins.left()))
               + "\\margr" + QByteArray::number(twips(m_doc.margins.right())) + "\\margt" + QByteArray::number(twips(m_doc.margins.top()))
               + "\\margb" + QByteArray::number(twips(m_doc.margins.bottom())) + "\\widowctrl0\n\\sectd\\sbknone\n";
        out += body;
        // A word processor ends the text with a paragraph after the last table: a tiny one, in the
        // room left above the last footer, so it never opens a blank page.
        out += "\\pard\\plain\\sl-20\\slmult0\\sb0\\sa0\\f0\\fs2\\par\n}\n";
        return out;
    }

private:
    // Indexes start at 1 because the table's leading ';' defines entry 0 as the automatic colour.
    // Black is 1, and the first new colour gets 2.
    int colour(const QColor &c)
    {
        const int i = int(m_colours.indexOf(c));
        if (i >= 0)
            return i + 1;
        m_colours.append(c);
        return int(m_colours.size());
    }

    QByteArray picture(int index, const QSizeF &frame)
    {
        // An unknown index yields a null image, and the picture is left out.
        const QImage &image = m_doc.pictures.value(index);
        if (image.isNull())
            return {};
        QByteArray &png = m_png[index];
        // Each picture is encoded to PNG once and cached by index, because the same logo can
        // appear on every page.
        if (png.isEmpty()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        const QSizeF size = QSizeF(image.size()).scaled(frame, Qt::KeepAspectRatio);
        // \picw and \pich give the size in pixels. The goal sizes are the frame-fitted size in
        // twips, keeping the image's proportions.
        QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height())
                         + "\\picwgoal" + QByteArray::number(twips(size.width())) + "\\pichgoal" + QByteArray::number(twips(size.height()))
                         + '\n';
        const QByteArray hex = png.toHex();
        // The hex data is split into lines of 128 characters.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += '}';
        return out;
    }

    // A band without texts: a paragraph of the band's height holding its pictures.
    void writePictureBand(QByteArray &out, const Band &band, bool pageBreak)
    {
        out += "\\pard\\plain";
        if (pageBreak)
            out += "\\pagebb";
        QByteArray pictures;
        double centre = band.rect.center().x();
        for (const Field &f : band.fields)
            if (f.type == FieldType::Picture) {
                pictures += picture(f.picture, f.rect.size());
                // When there are several pictures, the centre of the last one decides the
                // paragraph's alignment.
                centre = f.rect.center().x();
            }
        const double offset = centre - band.rect.center().x();
        // A picture within 1 mm of the band's centre is centred; otherwise it goes left or right,
        // on the side it stands.
        out += std::fabs(offset) < 1 ? "\\qc" : (offset < 0 ? "\\ql" : "\\qr");
        // A negative \sl sets an exact line height equal to the band's height. The 1-point font
        // keeps the paragraph from growing past it.
        out += "\\sl-" + QByteArray::number(twips(band.rect.height())) + "\\slmult0\\sb0\\sa0\\f0\\fs2 ";
        out += pictures;
        out += "\\par\n";
    }

    struct Row {
        double top;
        double bottom;
        QList<const Field *> fields;
        QColor topRule, bottomRule;
        bool hasTop = false, hasBottom = false;
    };

    void writeRow(QByteArray &out, const Row &row, double bandLeft, double bandWidth)
    {
        const double height = row.bottom - row.top;
        // Rows thinner than 0.05 mm are skipped, since they would round to no height.
        if (height < 0.05)
            return;
        // Cells cover the width: the fields where they stand, empty cells in between.
        struct Cell {
            double left, right;
            const Field *field;
        };
        QList<Cell> cells;
        QList<const Field *> fields = row.fields;
        // Fields are taken left to right, and uncovered spans get empty cells. With a band from 10
        // to 200 mm and fields at 10–30 and 50–100, the cells are: field 10–30, empty 30–50, field
        // 50–100, empty 100–200.
        std::sort(fields.begin(), fields.end(), [](const Field *a, const Field *b) { return a->rect.left() < b->rect.left(); });
        double x = bandLeft;
        for (const Field *f : fields) {
            if (f->rect.left() > x + 0.05)
                cells.append({x, f->rect.left(), nullptr});
            // A field that overlaps the previous one starts at that one's right edge, so cell
            // edges never go backwards.
            cells.append({std::max(x, f->rect.left()), f->rect.right(), f});
            x = std::max(x, f->rect.right());
        }
        // A row with no fields still gets one empty cell across the band, because RTF needs at
        // least one cell per row.
        if (x < bandLeft + bandWidth - 0.05 || cells.isEmpty())
            cells.append({x, bandLeft + bandWidth, nullptr});

        // A row of wrapped lines keeps its texts on the first line's level, at the top.
        const bool lines = std::any_of(fields.begin(), fields.end(), [](const Field *f) { return f->lineSpacing > 0; });
        // \trgaph0 removes cell padding, the negative \trrh fixes the row height, and \cellx
        // positions are measured from the band's left edge.
        out += "\\trowd\\trgaph0\\trleft0\\trrh-" + QByteArray::number(twips(height)) + '\n';
        for (const Cell &c : cells) {
            out += lines ? "\\clvertalt" : "\\clvertalc";
            if (row.hasTop)
                out += "\\clbrdrt\\brdrs\\brdrw10\\brdrcf" + QByteArray::number(colour(row.topRule));
            if (row.hasBottom)
                out += "\\clbrdrb\\brdrs\\brdrw10\\brdrcf" + QByteArray::number(colour(row.bottomRule));
            out += "\\cellx" + QByteArray::number(twips(c.right - bandLeft)) + '\n';
        }
        for (const Cell &c : cells) {
            const Field *f = c.field;
            // A picture fills its cell; a text keeps the gap the page gives it.
            out += f && f->type == FieldType::Picture ? "\\pard\\plain\\intbl\\sb0\\sa0\\li0\\ri0\\qc"
                                                      : "\\pard\\plain\\intbl\\sb0\\sa0\\li28\\ri28";
            if (!f) {
                // An empty cell holds a 1-point paragraph, so it cannot make the row taller.
                out += "\\f0\\fs2\\cell\n";
                continue;
            }
            if (f->type == FieldType::Text)
                out += alignment(f->alignment);
            if (f->lineSpacing > 0)
                out += "\\sb" + QByteArray::number(twips(f->topInset)) + "\\sl-" + QByteArray::number(twips(f->lineSpacing)) + "\\slmult0";
            // Half points rounded down: a figure shrunk to fit its cell must not grow on the way.
            out += "\\f0\\fs" + QByteArray::number(int(std::floor(f->pointSize * 2 + 1e-6)));
            if (f->bold)
                out += "\\b";
            out += ' ';
            if (f->type == FieldType::Picture)
                out += picture(f->picture, f->rect.size());
            else
                out += escaped(f->text);
            out += "\\cell\n";
        }
        out += "\\row\n";
    }

    // The band's fields in rows of the fields that stand side by side, rules as the borders of
    // the rows they touch, empty rows for the gaps: the band keeps its height and its fields
    // their places.
    void writeBand(QByteArray &out, const Band &band)
    {
        QList<const Field *> items;
        QList<const Field *> rules;
        for (const Field &f : band.fields)
            (f.type == FieldType::Rule ? rules : items).append(&f);
        // A stable sort keeps fields that share a top in the order the layout gave them.
        std::stable_sort(items.begin(), items.end(), [](const Field *a, const Field *b) { return a->rect.top() < b->rect.top(); });
        QList<Row> rows;
        // Fills from–to with empty rows, cutting the span at every rule that lies strictly inside
        // it. This puts each rule on a row edge, so it can become a border. Pieces under 0.05 mm
        // are dropped.
        const auto gap = [&](double from, double to) {
            QList<double> cuts{from};
            for (const Field *r : rules)
                if (r->rect.top() > from + 0.05 && r->rect.top() < to - 0.05)
                    cuts.append(r->rect.top());
            std::sort(cuts.begin(), cuts.end());
            cuts.append(to);
            for (int i = 0; i + 1 < cuts.size(); ++i)
                if (cuts[i + 1] > cuts[i] + 0.05)
                    rows.append(Row{cuts[i], cuts[i + 1], {}, {}, {}});
        };
        double y = band.rect.top();
        for (const Field *f : items) {
            // A field that starts above the current row's bottom joins that row, and the row grows
            // to the deepest bottom. Fields at 0–5 and 2–8 mm make one row from 0 to 8. Gap rows
            // never take fields.
            if (!rows.isEmpty() && !rows.last().fields.isEmpty() && f->rect.top() < rows.last().bottom - 0.05) {
                rows.last().fields.append(f);
                rows.last().bottom = std::max(rows.last().bottom, f->rect.bottom());
                y = rows.last().bottom;
                continue;
            }
            gap(y, f->rect.top());
            rows.append(Row{std::max(y, f->rect.top()), f->rect.bottom(), {f}, {}, {}});
            y = rows.last().bottom;
        }
        gap(y, band.rect.bottom());
        for (const Field *rule : rules) {
            for (Row &r : rows) {
                // Each rule goes to the first row whose top, or else whose bottom, lies on its
                // line within 0.05 mm. A rule that matches no row edge is not written.
                if (std::fabs(r.top - rule->rect.top()) < 0.05) {
                    r.hasTop = true;
                    r.topRule = rule->color;
                    break;
                }
                if (std::fabs(r.bottom - rule->rect.top()) < 0.05) {
                    r.hasBottom = true;
                    r.bottomRule = rule->color;
                    break;
                }
            }
        }
        for (const Row &r : rows)
            writeRow(out, r, band.rect.left(), band.rect.width());
    }

    void writePage(QByteArray &out, const Page &page, bool pageBreak)
    {
        // y follows the bottom of the last band written, starting at the top margin.
        double y = m_doc.margins.top();
        bool first = true;
        for (const Band &band : page.bands) {
            const bool texts =
                std::any_of(band.fields.begin(), band.fields.end(), [](const Field &f) { return f.type == FieldType::Text; });
            if (first && (!texts || pageBreak)) {
                // A page that begins with text first gets a tiny paragraph, because the page break
                // must be carried by a paragraph and not by a table row.
                if (texts) // a page must start with a paragraph that can carry the break
                    out += "\\pard\\plain\\pagebb\\sl-20\\slmult0\\fs2\\par\n";
                else {
                    // A first band without text carries the page break in its own picture
                    // paragraph.
                    writePictureBand(out, band, pageBreak);
                    y = band.rect.bottom();
                    first = false;
                    continue;
                }
            }
            first = false;
            // The space above the footer, a little short so that a word processor's rounding
            // cannot push the footer onto a page of its own.
            if (band.rect.top() > y + 3) {
                const Row gap{y, band.rect.top() - 2.5, {}, {}, {}};
                writeRow(out, gap, band.rect.left(), band.rect.width());
            }
            if (texts)
                writeBand(out, band);
            else
                writePictureBand(out, band, false);
            y = band.rect.bottom();
        }
    }

    const Document &m_doc;
    QList<QColor> m_colours;
    QHash<int, QByteArray> m_png;
};

} // namespace

QByteArray rtfDocument(const Document &doc, const Progress &progress)
{
    return RtfBuilder(doc).build(progress);
}

bool exportRtf(const Document &doc, const QString &path, QString *error, const Progress &progress)
{
    const QByteArray text = rtfDocument(doc, progress);
    // An empty RTF only comes from a stop, so false is returned with the error cleared.
    if (text.isEmpty()) {
        if (error)
            error->clear();
        return false;
    }
    return AtomicFile::write(path, text, error);
}

bool exportPdf(const Document &doc, const QString &path, QString *error, const Progress &progress)
{
    // Made whole in memory, then written as one file: a stop or a full disk leaves the old one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer fills this in-memory buffer; nothing reaches the target until AtomicFile::write
    // is called.
    buffer.open(QIODevice::WriteOnly);
    if (!writePdf(doc, &buffer, error, progress))
        return false;
    buffer.close();
    return AtomicFile::write(path, bytes, error);
}

} // namespace Report
