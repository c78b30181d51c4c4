/*
 * Paints the span pictures with QPainter: a bar on two supports with its end and spacing
 * dimensions, the two insulator arrangements in plan and end view, and small block-type pixmaps.
 * The colours and the helpers in the anonymous namespace for arrow heads, dimension lines, bars
 * and insulator posts are shared by all three. Coordinates are fixed pixels inside the 233 by 206
 * widgets and the 128-pixel square pixmap.
 */
#include "ui/sizing/spandrawings.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor copper(0xc8, 0x75, 0x33);
const QColor copperEdge(0x8a, 0x4b, 0x1c);
const QColor insulator(0xb0, 0x2a, 0x2a);
const QColor support(0x44, 0x44, 0x44);
const QColor dimension(0x1f, 0x5f, 0x99);

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    // The arrow points at tip: a 6-pixel line from tip toward from, turned 20 degrees each way,
    // gives the two back corners of the filled triangle.
    const QLineF l(tip, from);
    QLineF a = l;
    a.setLength(6);
    QLineF b = a;
    a.setAngle(l.angle() + 20);
    b.setAngle(l.angle() - 20);
    QPainterPath path(tip);
    path.lineTo(a.p2());
    path.lineTo(b.p2());
    path.closeSubpath();
    p.fillPath(path, dimension);
}

// A dimension line with arrows at both ends and extension lines up to the object.
void dimensionLine(QPainter &p, QLine line, int extendFrom)
{
    p.setPen(QPen(dimension, 1));
    p.drawLine(line);
    arrowHead(p, line.p1(), line.p2());
    arrowHead(p, line.p2(), line.p1());
    QPen dash(dimension, 1, Qt::DashLine);
    p.setPen(dash);
    // A horizontal line gets vertical extension lines from extendFrom to 4 pixels past it; a
    // vertical one gets horizontal extension lines.
    if (line.y1() == line.y2()) {
        p.drawLine(line.x1(), extendFrom, line.x1(), line.y1() + 4);
        p.drawLine(line.x2(), extendFrom, line.x2(), line.y2() + 4);
    } else {
        p.drawLine(extendFrom, line.y1(), line.x1() + 4, line.y1());
        p.drawLine(extendFrom, line.y2(), line.x2() + 4, line.y2());
    }
}

void bar(QPainter &p, const QRect &r)
{
    p.setPen(QPen(copperEdge, 1));
    p.setBrush(copper);
    p.drawRect(r);
}

void post(QPainter &p, const QRect &r)
{
    p.setPen(QPen(insulator.darker(140), 1));
    p.setBrush(insulator);
    p.drawRoundedRect(r, 2, 2);
}

} // namespace

SupportDrawing::SupportDrawing(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgPortabarre"));
    setFixedSize(233, 206);
}

QLine SupportDrawing::endLine()
{
    // From the bar's left end at x 12 to the first support's centre at 56.
    return {12, 130, 56, 130};
}

QLine SupportDrawing::spacingLine()
{
    // Between the support centres at 56 and 190, 134 pixels apart.
    return {56, 130, 190, 130};
}

void SupportDrawing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // Mounting plate, the supports on it, the bar resting on them and running past the last one.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawRect(4, 104, 225, 6);
    // These centres match the ends of spacingLine.
    for (const int x : {56, 190}) {
        p.setPen(QPen(support.darker(120), 1));
        p.setBrush(support);
        p.drawRect(x - 10, 62, 20, 42);
        p.setBrush(QColor(0x66, 0x66, 0x66));
        p.drawRect(x - 14, 58, 28, 6);
    }
    bar(p, QRect(12, 46, 214, 12));
    p.setPen(QPen(dimension.lighter(150), 1, Qt::DashDotLine));
    for (const int x : {56, 190})
        p.drawLine(x, 38, x, 112);
    // The end dimension's extension lines start at 60, the spacing's at 112, just below the plate.
    dimensionLine(p, endLine(), 60);
    dimensionLine(p, spacingLine(), 112);
}

InsulatorDrawing::InsulatorDrawing(Arrangement arrangement, QWidget *parent) : QWidget(parent), m_arrangement(arrangement)
{
    setObjectName(arrangement == Transverse ? QStringLiteral("imgIsolatori_BarreTrasversali") : QStringLiteral("imgIsolatori_BarrePiatte"));
    setFixedSize(233, 206);
}

void InsulatorDrawing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    if (m_arrangement == Transverse) {
        // Above: three phases seen from above, bars on edge, insulators at 120 and 216.
        for (int i = 0; i < 3; ++i) {
            // Bars at y 22, 48 and 74, each 6 pixels high.
            const int y = 22 + i * 26;
            bar(p, QRect(8, y, 218, 6));
            for (const int x : {120, 216}) {
                p.setPen(QPen(insulator.darker(140), 1));
                p.setBrush(insulator);
                p.drawEllipse(QPoint(x, y + 3), 5, 5);
            }
        }
        // Spans the two insulator centres, 120 to 216, 96 pixels apart.
        dimensionLine(p, QLine(120, 112, 216, 112), 82);
        // Below: the end view, bars on edge standing on the insulators; phase centres 110 and 160.
        for (const int x : {60, 110, 160}) {
            post(p, QRect(x - 7, 150, 14, 22));
            bar(p, QRect(x - 3, 128, 6, 22));
        }
        p.setPen(QPen(Qt::gray, 1));
        p.drawLine(40, 172, 190, 172);
        // 110 to 160 are the centres of the second and third phase in the end view.
        dimensionLine(p, QLine(110, 190, 160, 190), 172);
    } else {
        // Above: three phases seen from above, bars lying flat, insulators at 125 and 221.
        for (int i = 0; i < 3; ++i) {
            // Bars at y 16, 46 and 76, each 16 pixels high.
            const int y = 16 + i * 30;
            bar(p, QRect(8, y, 220, 16));
            for (const int x : {125, 221}) {
                p.setPen(QPen(insulator.darker(140), 1));
                p.setBrush(insulator);
                p.drawEllipse(QPoint(x, y + 8), 5, 5);
            }
        }
        // Spans the two insulator centres, 125 to 221, 96 pixels apart.
        dimensionLine(p, QLine(125, 138, 221, 138), 82);
        // Left, below: the end view, bars flat on the insulators, phase centres 26 and 76.
        for (const int x : {26, 76}) {
            post(p, QRect(x - 7, 122, 14, 24));
            bar(p, QRect(x - 16, 116, 32, 6));
        }
        p.setPen(QPen(Qt::gray, 1));
        p.drawLine(4, 146, 100, 146);
        dimensionLine(p, QLine(26, 156, 76, 156), 146);
    }
}

QPixmap blockTypePicture(int index)
{
    QPixmap pm(128, 128);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Indexes 0 and 1 draw three bars, 2 and up four; odd indexes stagger the supports.
    const int bars = index >= 2 ? 4 : 3;
    const bool staggered = index % 2 == 1;
    // Integer division: three bars give a 34-pixel step, so x is 12, 46, 80 with 20-pixel bars;
    // four give 26, with 12-pixel bars.
    const int step = 104 / bars;
    for (int i = 0; i < bars; ++i) {
        const int x = 12 + i * step;
        bar(p, QRect(x, 20, step - 14, 14));
        // With staggering, every second support drops from y 44 to 70.
        const int y = staggered && i % 2 ? 70 : 44;
        p.setPen(QPen(support.darker(120), 1));
        p.setBrush(support);
        p.drawRect(x - 4, y, step - 6, 18);
    }
    return pm;
}
