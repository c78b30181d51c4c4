#include "artwork.h"

#include "data/dberror.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

namespace DataGen {

void writeLanguageBackground(const QString &path)
{
    QImage img(494, 350, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 494, 350);
    g.setColorAt(0, QColor(0x16, 0x4a, 0x7a));
    g.setColorAt(1, QColor(0x2b, 0x7b, 0xc0));
    p.fillRect(img.rect(), g);
    // Three copper bars with two supports: the program's emblem.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QLinearGradient copper(0, 120 + i * 40, 0, 140 + i * 40);
        copper.setColorAt(0, QColor(0xe0, 0x9a, 0x52));
        copper.setColorAt(1, QColor(0xa8, 0x5f, 0x1e));
        p.setBrush(copper);
        p.drawRoundedRect(QRectF(24, 120 + i * 40, 250, 20), 4, 4);
    }
    p.setBrush(QColor(0x20, 0x20, 0x20, 200));
    p.drawRoundedRect(QRectF(60, 108, 16, 128), 3, 3);
    p.drawRoundedRect(QRectF(222, 108, 16, 128), 3, 3);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(24, 24, 270, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUADRELO"));
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(26, 68, 270, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Busbar components · 4.1"));
    // A light band at the bottom keeps the licence line readable.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(QRectF(0, 302, 494, 48));
    p.end();
    if (!img.save(path))
        throw DbError(QStringLiteral("Cannot write %1").arg(path));
}

void writeTextPdf(const QString &path, const QString &title, const QString &text)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("QUADRELO"));

    QString html = QStringLiteral("<h1 style='color:#1f5f99'>%1</h1>").arg(title.toHtmlEscaped());
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    for (const QString &para : paragraphs) {
        const QString t = para.trimmed();
        if (t.startsWith(QLatin1String("# ")))
            html += QStringLiteral("<h3 style='color:#1f5f99'>%1</h3>").arg(t.mid(2).toHtmlEscaped());
        else if (!t.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(t.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setHtml(html);
    QPainter painter(&pdf);
    const QRect page = painter.viewport();
    doc.setPageSize(page.size());
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            pdf.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    painter.end();
}

} // namespace DataGen
