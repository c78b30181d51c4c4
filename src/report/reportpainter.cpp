/*
 * Paints the laid-out Document onto any QPainter and writes it as a PDF. fitPainterToPage scales
 * the painter so that one unit is one millimetre of the page. paintPage then scales by a further
 * 1/100, so all drawing is in hundredths of a millimetre, the unit fieldFont sizes fonts in.
 * writePdf needs these steps in order: begin the painter, fit it once, then paint each page,
 * calling newPage before every page but the first.
 */
#include "report/reportpainter.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Report {

namespace {
constexpr double Units = 100; // painting in hundredths of a millimetre keeps font sizes whole
// Half a millimetre kept clear at both sides of every text field; the RTF cells keep about the
// same gap with \li28\ri28.
constexpr double TextGap = 0.5;

QRectF scaled(const QRectF &r)
{
    return QRectF(r.x() * Units, r.y() * Units, r.width() * Units, r.height() * Units);
}
} // namespace

// Only the width sets the factor, and the height follows at the same scale. For example, an A4 PDF
// at 1200 dpi is about 9921 pixels wide, giving roughly 47.2 pixels per millimetre.
void fitPainterToPage(QPainter &painter, const Document &doc, double deviceWidth)
{
    const double s = deviceWidth / doc.pageSize.width();
    painter.scale(s, s);
}

void paintPage(QPainter &painter, const Document &doc, int page)
{
    // A page number out of range paints nothing.
    if (page < 0 || page >= doc.pages.size())
        return;
    // save and restore keep the 1/Units scale and the render hints from leaking into the caller's
    // painter, while the scale set by fitPainterToPage stays in place.
    painter.save();
    painter.scale(1 / Units, 1 / Units);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Pictures go into a PDF without loss: the logo's lettering stays sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (const Band &band : doc.pages[page].bands) {
        for (const Field &f : band.fields) {
            switch (f.type) {
            case FieldType::Text: {
                if (f.text.isEmpty())
                    break;
                painter.setFont(fieldFont(f.pointSize, f.bold));
                painter.setPen(Qt::black);
                const QRectF r = f.rect.adjusted(TextGap, 0, -TextGap, 0);
                // Only the horizontal part of the field's alignment is kept, because every line is
                // centred vertically on its own line box.
                const int horizontal = int(f.alignment & Qt::AlignHorizontal_Mask);
                if (f.lineSpacing <= 0) {
                    painter.drawText(scaled(r), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, f.text);
                    break;
                }
                // Line by line at the spacing the layout measured, so the page holds what it planned.
                const QStringList lines = f.text.split(QLatin1Char('\n'));
                for (int i = 0; i < lines.size(); ++i) {
                    // Each line gets a box of lineSpacing height, starting topInset below the
                    // field's top. With topInset 1 and lineSpacing 4, the boxes start at 1, 5 and
                    // 9 mm.
                    const QRectF line(r.left(), r.top() + f.topInset + i * f.lineSpacing, r.width(), f.lineSpacing);
                    painter.drawText(scaled(line), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
                }
                break;
            }
            case FieldType::Picture: {
                // An index with no picture behind it draws nothing, so the frame is left empty.
                if (f.picture < 0 || f.picture >= doc.pictures.size())
                    break;
                const QImage &image = doc.pictures[f.picture];
                // Kept in proportion and centred in its frame.
                QSizeF size = QSizeF(image.size()).scaled(f.rect.size(), Qt::KeepAspectRatio);
                const QRectF target(f.rect.center().x() - size.width() / 2, f.rect.center().y() - size.height() / 2, size.width(),
                                    size.height());
                painter.drawImage(scaled(target), image);
                break;
            }
            case FieldType::Rule: {
                // The pen width is given in mm and converted to hundredths. FlatCap makes the line
                // end exactly at the rect's left and right edges, with no extra cap.
                QPen pen(f.color);
                pen.setWidthF(f.lineWidth * Units);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(f.rect.left() * Units, f.rect.top() * Units),
                                 QPointF(f.rect.right() * Units, f.rect.top() * Units));
                break;
            }
            }
        }
    }
    painter.restore();
}

bool writePdf(const Document &doc, QIODevice *out, QString *error, const Progress &progress)
{
    QPdfWriter writer(out);
    writer.setCreator(QStringLiteral("QUADRELO"));
    writer.setTitle(doc.title);
    writer.setResolution(1200);
    // The layout places its own margins in millimetres, so the PDF page has none.
    writer.setPageLayout(
        QPageLayout(QPageSize(doc.pageSize, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        // If the device will not open, its own error string is returned.
        if (error)
            *error = out->errorString();
        return false;
    }
    fitPainterToPage(painter, doc, writer.width());
    const int pages = int(doc.pages.size());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, doc, i);
        // When progress returns false, the painter is still ended, and the error is left empty. An
        // empty error together with false tells the caller the user stopped the export, not that
        // it failed.
        if (progress && !progress(i + 1, pages)) {
            painter.end();
            if (error)
                error->clear();
            return false;
        }
    }
    painter.end();
    return true;
}

} // namespace Report
