/*
 * Writes the laid-out Document as a single-sheet xlsx workbook, through libxlsxwriter functions
 * looked up at run time. Each Details band, the first ColumnHeader band, and every Detail and
 * Summary band becomes one sheet row; other bands are not written. The heading row repeats on each
 * printed page, and the page footer carries page numbers and the contact lines. Cells come from
 * each text field's value, column and columnSpan. In a quotation, each line total and the grand
 * total are written as formulas with their computed results. The workbook is written under a
 * temporary name and then committed to the target.
 */
#include "report/exports.h"

#include "app/atomicfile.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <dlfcn.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Report {

namespace {

// The spreadsheet library is loaded the first time a spreadsheet is written: it brings a zip and
// a crypto library with it, which every start of the program and of the command line would load
// for nothing otherwise.
#define QUADRELO_XLSX_FUNCTIONS(F)                                                                                                         \
    F(workbook_new)                                                                                                                        \
    F(workbook_close)                                                                                                                      \
    F(workbook_add_worksheet)                                                                                                              \
    F(workbook_add_format)                                                                                                                 \
    F(worksheet_write_string)                                                                                                              \
    F(worksheet_write_number)                                                                                                              \
    F(worksheet_write_formula_num)                                                                                                         \
    F(worksheet_write_formula_str)                                                                                                         \
    F(worksheet_write_blank)                                                                                                               \
    F(worksheet_set_row)                                                                                                                   \
    F(worksheet_set_paper)                                                                                                                 \
    F(worksheet_set_margins)                                                                                                               \
    F(worksheet_set_h_pagebreaks)                                                                                                          \
    F(worksheet_set_footer)                                                                                                                \
    F(worksheet_set_column_pixels)                                                                                                         \
    F(worksheet_repeat_rows)                                                                                                               \
    F(worksheet_merge_range)                                                                                                               \
    F(worksheet_fit_to_pages)                                                                                                              \
    F(format_set_align)                                                                                                                    \
    F(format_set_bottom)                                                                                                                   \
    F(format_set_top)                                                                                                                      \
    F(format_set_text_wrap)                                                                                                                \
    F(format_set_num_format)                                                                                                               \
    F(format_set_font_size)                                                                                                                \
    F(format_set_font_name)                                                                                                                \
    F(format_set_bold)                                                                                                                     \
    F(lxw_strerror)

struct XlsxLibrary {
// Each pointer takes the type of the function declared in xlsxwriter.h, so every call through it
// is type-checked against that library's signature.
#define QUADRELO_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    QUADRELO_XLSX_FUNCTIONS(QUADRELO_XLSX_MEMBER)
#undef QUADRELO_XLSX_MEMBER
    QString missing; // why it could not be loaded; empty when it was
};

XlsxLibrary loadXlsxLibrary()
{
    XlsxLibrary lib;
    // RTLD_NOW resolves every symbol when the library is opened, and RTLD_LOCAL keeps its symbols
    // out of the global namespace.
    void *handle = ::dlopen(QUADRELO_XLSXWRITER, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        lib.missing = QString::fromLocal8Bit(::dlerror());
        return lib;
    }
// Every name is looked up even after one fails, but only the first missing name is recorded. Any
// entry in missing makes exportSpreadsheet refuse to write.
#define QUADRELO_XLSX_LOAD(name)                                                                                                           \
    lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, #name));                                                               \
    if (!lib.name && lib.missing.isEmpty())                                                                                                \
        lib.missing = QStringLiteral(QUADRELO_XLSXWRITER ": ") + QStringLiteral(#name);
    QUADRELO_XLSX_FUNCTIONS(QUADRELO_XLSX_LOAD)
#undef QUADRELO_XLSX_LOAD
    return lib;
}

const XlsxLibrary &xl()
{
    // The library is loaded on the first call only. A failure is remembered, and loading is not
    // tried again while the program runs.
    static const XlsxLibrary lib = loadXlsxLibrary();
    return lib;
}

// Header and footer codes treat '&' as a command.
QByteArray footerText(const QString &s)
{
    // For example, "R&D" becomes "R&&D".
    QString t = s;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&")).toUtf8();
}

class SheetWriter {
public:
    SheetWriter(const Document &doc, lxw_workbook *book) : m_doc(doc), m_book(book)
    {
        // If no sheet is made, it stays null, and write reports a memory error.
        m_sheet = xl().workbook_add_worksheet(book, "Quadrelo");
    }

    lxw_error write()
    {
        if (!m_sheet)
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        xl().worksheet_set_paper(m_sheet, 9); // A4
        xl().worksheet_fit_to_pages(m_sheet, 1, 0); // one page wide, whatever the reader's fonts make of the widths
        const double inch = 25.4;
        // The values are converted to inches, with 8 mm added above and 15 mm below the report's
        // margins. A 10 mm bottom margin becomes 25/25.4, about 0.98 inch.
        xl().worksheet_set_margins(m_sheet, m_doc.margins.left() / inch, m_doc.margins.right() / inch, (m_doc.margins.top() + 8) / inch,
                                   (m_doc.margins.bottom() + 15) / inch);
        // The page's own widths, to the pixel at 96 dpi, so the columns print within the page
        // width as they do on the report's page.
        for (int c = 0; c < m_doc.columns.size(); ++c)
            xl().worksheet_set_column_pixels(m_sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(std::floor(m_doc.columns[c].width * 96 / 25.4)),
                                             nullptr);

        lxw_row_t row = 0;
        std::vector<lxw_row_t> breaks;
        // Only the first column header becomes the heading row; later pages' headers are dropped,
        // and worksheet_repeat_rows prints it at the top of every page instead.
        bool headings = false;
        bool afterDetails = false;
        for (int p = 0; p < m_doc.pages.size(); ++p) {
            bool firstOnPage = true;
            for (const Band &band : m_doc.pages[p].bands) {
                if (band.type == BandType::Details) {
                    writeBand(band, row, false);
                    ++row;
                    afterDetails = true;
                } else if (band.type == BandType::ColumnHeader && !headings) {
                    if (afterDetails)
                        ++row; // a blank row between the details and the table
                    writeBand(band, row, true);
                    xl().worksheet_repeat_rows(m_sheet, row, row);
                    ++row;
                    headings = true;
                } else if (band.type == BandType::Detail || band.type == BandType::Summary) {
                    // Records the row of the first table line, which the grand total's SUM starts
                    // from.
                    if (m_firstLine == 0)
                        m_firstLine = row;
                    // A printed page break goes before the first table row of every page after the
                    // first, so the sheet pages as the report does. At most 1023 breaks are set,
                    // the limit of libxlsxwriter.
                    if (firstOnPage && p > 0 && breaks.size() < 1023)
                        breaks.push_back(row);
                    firstOnPage = false;
                    writeBand(band, row, false);
                    ++row;
                }
            }
        }
        if (!breaks.empty()) {
            // worksheet_set_h_pagebreaks reads the list up to a terminating 0.
            breaks.push_back(0);
            xl().worksheet_set_h_pagebreaks(m_sheet, breaks.data());
        }
        // In the right-hand section, at 8 points, the current page number is printed with the page
        // count in brackets.
        QString footer = QStringLiteral("&R&8&P (&N)");
        if (!m_doc.footerLines.isEmpty()) {
            QStringList lines;
            for (const QString &l : m_doc.footerLines)
                lines << QString::fromUtf8(footerText(l));
            // The contact lines go in the centre section, each on its own line, with '&' already
            // doubled.
            footer += QStringLiteral("&C&8\n") + lines.join(QLatin1Char('\n'));
        }
        // The footer string is cut at 255 bytes, the longest footer a spreadsheet accepts.
        const QByteArray f = footer.toUtf8().left(255);
        xl().worksheet_set_footer(m_sheet, f.constData());
        return LXW_NO_ERROR;
    }

private:
    lxw_format *format(const Field &f, bool heading, bool ruleAbove)
    {
        // A field with no valid column gets a default Column, which has no number format.
        const Column column = f.column >= 0 && f.column < m_doc.columns.size() ? m_doc.columns[f.column] : Column{};
        const bool number = f.value.typeId() == QMetaType::Double;
        // One format is made for each distinct combination of these settings and reused for later
        // cells. The number format is part of the key only for cells holding a double.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                .arg(int(f.alignment))
                                .arg(f.lineSpacing > 0)
                                .arg(f.bold)
                                .arg(f.pointSize)
                                .arg(number ? column.numberFormat : QString())
                                .arg(heading)
                                .arg(ruleAbove);
        if (lxw_format *found = m_formats.value(key))
            return found;
        lxw_format *fmt = xl().workbook_add_format(m_book);
        xl().format_set_font_name(fmt, "Arial");
        xl().format_set_font_size(fmt, f.pointSize);
        if (f.bold)
            xl().format_set_bold(fmt);
        if (f.alignment & Qt::AlignRight)
            xl().format_set_align(fmt, LXW_ALIGN_RIGHT);
        else if (f.alignment & Qt::AlignHCenter)
            xl().format_set_align(fmt, LXW_ALIGN_CENTER);
        // Wrapped text is aligned to the top and wraps in its cell, matching the top-aligned rows
        // on the page.
        if (f.lineSpacing > 0) {
            xl().format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP);
            xl().format_set_text_wrap(fmt);
        } else {
            xl().format_set_align(fmt, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (number && !column.numberFormat.isEmpty())
            xl().format_set_num_format(fmt, column.numberFormat.toUtf8().constData());
        if (heading)
            xl().format_set_bottom(fmt, LXW_BORDER_THIN);
        // ruleAbove is set for Summary rows, which get a thin border above and below.
        if (ruleAbove) {
            xl().format_set_top(fmt, LXW_BORDER_THIN);
            xl().format_set_bottom(fmt, LXW_BORDER_THIN);
        }
        m_formats.insert(key, fmt);
        return fmt;
    }

    // A cell reference as a formula writes it: column letter and row number.
    static QByteArray cellName(int column, lxw_row_t row)
    {
        // For example, column 3 and row 4 give "D5". Only single letters are produced.
        return QByteArray(1, char('A' + column)) + QByteArray::number(qulonglong(row) + 1);
    }

    void writeBand(const Band &band, lxw_row_t row, bool heading)
    {
        const bool ruled = band.type == BandType::Summary;
        // The row height is converted from mm to points; a 5 mm band gives about 14.17 pt.
        xl().worksheet_set_row(m_sheet, row, band.rect.height() * 72 / 25.4, nullptr);
        QList<bool> written(m_doc.columns.size(), false);
        // A seven-column table is treated as the quotation: quantity is in column 3 (D), unit
        // price in 5 (F) and line total in 6 (G).
        const bool quotation = m_doc.columns.size() == 7;
        for (const Field &f : band.fields) {
            if (f.type != FieldType::Text || f.column < 0)
                continue;
            lxw_format *fmt = format(f, heading, ruled);
            const auto col = lxw_col_t(f.column);
            // Columns covered by a field are marked so the heading pass leaves them alone.
            for (int c = f.column; c < f.column + f.columnSpan && c < written.size(); ++c)
                written[c] = true;
            if (f.columnSpan > 1) {
                const QByteArray text = f.value.toString().toUtf8();
                xl().worksheet_merge_range(m_sheet, row, col, row, lxw_col_t(f.column + f.columnSpan - 1), text.constData(), fmt);
            } else if (quotation && band.type == BandType::Detail && f.column == 6) {
                // The line total follows an edited quantity or price, as the page computes it.
                const QByteArray qty = cellName(3, row), price = cellName(5, row);
                const QByteArray formula =
                    "=IF(OR(" + price + "=\"\"," + price + "=0),\"" + OnRequest.toUtf8() + "\",ROUND(" + qty + "*" + price + ",2))";
                // The layout's value is stored as the cached result, so a reader that does not
                // recalculate still shows it: a number for a priced line, the on-request text
                // otherwise.
                if (f.value.typeId() == QMetaType::Double)
                    xl().worksheet_write_formula_num(m_sheet, row, col, formula.constData(), fmt, f.value.toDouble());
                else
                    xl().worksheet_write_formula_str(m_sheet, row, col, formula.constData(), fmt, f.value.toString().toUtf8().constData());
            } else if (quotation && band.type == BandType::Summary && f.column == 6) {
                const QByteArray formula =
                    "=SUM(G" + QByteArray::number(qulonglong(m_firstLine) + 1) + ":G" + QByteArray::number(qulonglong(row)) + ")";
                xl().worksheet_write_formula_num(m_sheet, row, col, formula.constData(), fmt, f.value.toDouble());
            } else if (f.value.typeId() == QMetaType::Double) {
                xl().worksheet_write_number(m_sheet, row, col, f.value.toDouble(), fmt);
            } else {
                const QByteArray text = f.value.toString().toUtf8();
                if (text.isEmpty())
                    xl().worksheet_write_blank(m_sheet, row, col, fmt);
                else
                    xl().worksheet_write_string(m_sheet, row, col, text.constData(), fmt);
            }
        }
        if (!heading)
            return;
        // Where the page shows a picture (the pack), a word; every heading cell carries the rule.
        for (int c = 0; c < written.size(); ++c) {
            if (written[c])
                continue;
            Field f;
            f.column = c;
            f.bold = true;
            f.pointSize = 9;
            f.alignment = Qt::AlignRight;
            const QByteArray text = m_doc.columns[c].sheetHeading.toUtf8();
            if (text.isEmpty())
                xl().worksheet_write_blank(m_sheet, row, lxw_col_t(c), format(f, true, false));
            else
                xl().worksheet_write_string(m_sheet, row, lxw_col_t(c), text.constData(), format(f, true, false));
        }
    }

    const Document &m_doc;
    lxw_workbook *m_book;
    lxw_worksheet *m_sheet = nullptr;
    lxw_row_t m_firstLine = 0; // the first row below the headings
    QHash<QString, lxw_format *> m_formats;
};

} // namespace

bool exportSpreadsheet(const Document &doc, const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    // A directory as the target fails at once with the system's text for EISDIR.
    if (target.isDir())
        return fail(QString::fromLocal8Bit(std::strerror(EISDIR)));
    // The workbook is written under a temporary name beside the target, then made durable and
    // put in place: complete before it takes the target's name.
    const QString temporary = AtomicFile::temporaryPathFor(target.absoluteFilePath());
    const QByteArray tempName = QFile::encodeName(temporary);
    // The library is loaded here, on the first spreadsheet written, and a load failure is returned
    // as the error text.
    if (!xl().missing.isEmpty())
        return fail(xl().missing);
    lxw_workbook *book = xl().workbook_new(tempName.constData());
    if (!book)
        return fail(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOMEM)));
    SheetWriter sheet(doc, book);
    const lxw_error written = sheet.write();
    // The workbook is closed even after a failed write, and on any failure the temporary file is
    // removed. The write error is reported before the close error.
    const lxw_error closed = xl().workbook_close(book);
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return fail(QString::fromUtf8(xl().lxw_strerror(written != LXW_NO_ERROR ? written : closed)));
    }
    // The file is made readable by all and writable only by its owner before it takes the target's
    // name.
    QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return AtomicFile::commit(temporary, target.absoluteFilePath(), error);
}

} // namespace Report
