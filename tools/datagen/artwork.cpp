#include "artwork.h"

#include "data/dberror.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>
#include <QtMath>

namespace DataGen {

namespace {

const QColor copperLight(0xe6, 0xa2, 0x5c);
const QColor copper(0xc4, 0x7a, 0x2c);
const QColor copperDark(0x8e, 0x4f, 0x17);
const QColor steel(0x1f, 0x5f, 0x99);
const QColor dark(0x3a, 0x3f, 0x44);
const QColor insulator(0x8b, 0x2e, 0x1e);
const QColor plastic(0x5d, 0x6b, 0x78);
const QColor sleeve(0xd9, 0x48, 0x26);

QFont font(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void save(const QImage &img, const QString &path)
{
    if (!img.save(path))
        throw DbError(QStringLiteral("Cannot write %1").arg(path));
}

QLinearGradient metal(const QRectF &r, const QColor &light, const QColor &base, const QColor &shade)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, light);
    g.setColorAt(0.45, base);
    g.setColorAt(1, shade);
    return g;
}

// A box seen from slightly above: front face, top face and right face.
void box3d(QPainter &p, const QRectF &front, double depth, const QColor &base)
{
    const QPointF d(depth * 0.8, -depth * 0.5);
    QPolygonF top({front.topLeft(), front.topRight(), front.topRight() + d, front.topLeft() + d});
    QPolygonF side({front.topRight(), front.bottomRight(), front.bottomRight() + d, front.topRight() + d});
    p.setPen(QPen(base.darker(160), 1.2));
    p.setBrush(base.lighter(130));
    p.drawPolygon(top);
    p.setBrush(base.darker(125));
    p.drawPolygon(side);
    p.setBrush(base);
    p.drawRect(front);
}

void hole(QPainter &p, const QPointF &c, double r)
{
    p.setPen(QPen(copperDark, 1));
    p.setBrush(QColor(0x40, 0x2a, 0x14));
    p.drawEllipse(c, r, r);
}

// A rigid bar seen in perspective, with holes along it.
void bar(QPainter &p, const QRectF &r, int holes)
{
    const QPointF d(r.height() * 0.5, -r.height() * 0.35);
    p.setPen(QPen(copperDark, 1.2));
    p.setBrush(copperLight);
    p.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), r.topRight() + d, r.topLeft() + d}));
    p.setBrush(metal(r, copperLight, copper, copperDark));
    p.drawRect(r);
    p.setBrush(copperDark);
    p.drawPolygon(QPolygonF({r.topRight(), r.bottomRight(), r.bottomRight() + d, r.topRight() + d}));
    for (int i = 0; i < holes; ++i)
        hole(p, QPointF(r.left() + r.width() * (i + 1) / (holes + 1), r.center().y()), r.height() * 0.18);
}

void drawBusbar(QPainter &p, const QRectF &a, int variant)
{
    const double h = a.height() * (0.12 + 0.03 * (variant % 3));
    for (int i = 0; i < 3; ++i)
        bar(p, QRectF(a.left() + a.width() * 0.06, a.top() + a.height() * (0.22 + i * 0.24), a.width() * 0.78, h),
            variant % 2 ? 0 : 4);
}

void drawSupport(QPainter &p, const QRectF &a, int variant)
{
    const int bars = 3 + variant % 2;
    QRectF base(a.left() + a.width() * 0.1, a.top() + a.height() * 0.45, a.width() * 0.72, a.height() * 0.28);
    box3d(p, base, a.height() * 0.12, plastic);
    for (int i = 0; i < bars; ++i) {
        const double x = base.left() + base.width() * (i + 0.5) / bars;
        QRectF slot(x - 4, base.top() - a.height() * 0.28, 8, a.height() * 0.36);
        p.setBrush(metal(slot, copperLight, copper, copperDark));
        p.setPen(QPen(copperDark, 1));
        p.drawRect(slot);
    }
    hole(p, QPointF(base.left() + 10, base.center().y() + 6), 4);
    hole(p, QPointF(base.right() - 10, base.center().y() + 6), 4);
}

void drawInsulator(QPainter &p, const QRectF &a, int variant)
{
    const bool column = variant % 2;
    const QColor body = variant % 3 == 0 ? insulator : QColor(0x2e, 0x6b, 0x3a);
    const double w = a.width() * (column ? 0.26 : 0.34);
    QRectF r(a.center().x() - w / 2, a.top() + a.height() * 0.22, w, a.height() * 0.56);
    p.setPen(QPen(body.darker(150), 1.2));
    if (!column) {
        for (int i = 0; i < 4; ++i) {
            const double y = r.top() + r.height() * (0.15 + i * 0.22);
            p.setBrush(body.lighter(110));
            p.drawEllipse(QRectF(r.left() - 8, y - 5, r.width() + 16, 10));
        }
    }
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, body.darker(120));
    g.setColorAt(0.4, body.lighter(140));
    g.setColorAt(1, body.darker(150));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setBrush(QColor(0xb0, 0xb6, 0xbc));
    p.setPen(QPen(dark, 1));
    p.drawRect(QRectF(r.center().x() - 5, r.top() - 16, 10, 16));
    p.drawRect(QRectF(r.center().x() - 5, r.bottom(), 10, 16));
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(r.center().x() - 5, r.top() - 14 + i * 4), QPointF(r.center().x() + 5, r.top() - 12 + i * 4));
        p.drawLine(QPointF(r.center().x() - 5, r.bottom() + 2 + i * 4), QPointF(r.center().x() + 5, r.bottom() + 4 + i * 4));
    }
}

void drawFlexible(QPainter &p, const QRectF &a, int variant)
{
    QPainterPath path;
    const double y = a.center().y();
    path.moveTo(a.left() + a.width() * 0.12, y + a.height() * 0.15);
    path.cubicTo(a.left() + a.width() * 0.45, y + a.height() * 0.15, a.left() + a.width() * 0.5, y - a.height() * 0.2,
                 a.right() - a.width() * 0.12, y - a.height() * 0.2);
    const double thick = a.height() * (0.10 + 0.02 * (variant % 3));
    p.setPen(QPen(variant % 2 ? sleeve : QColor(0x2b, 0x2b, 0x2b), thick, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // bare copper ends with a hole
    const QPointF ends[2] = {path.pointAtPercent(0), path.pointAtPercent(1)};
    for (const QPointF &e : ends) {
        QRectF end(e.x() - thick * 1.2, e.y() - thick / 2, thick * 2.4, thick);
        p.setPen(QPen(copperDark, 1));
        p.setBrush(metal(end, copperLight, copper, copperDark));
        p.drawRect(end);
        hole(p, end.center(), thick * 0.22);
    }
}

void drawJoint(QPainter &p, const QRectF &a, int)
{
    const double y = a.center().y();
    QRectF left(a.left() + a.width() * 0.08, y - a.height() * 0.1, a.width() * 0.2, a.height() * 0.2);
    QRectF right(a.right() - a.width() * 0.28, y - a.height() * 0.1, a.width() * 0.2, a.height() * 0.2);
    QRectF braid(left.right(), y - a.height() * 0.07, right.left() - left.right(), a.height() * 0.14);
    p.setPen(QPen(copperDark, 1));
    p.setBrush(QColor(0xd8, 0xb0, 0x80));
    p.drawRect(braid);
    p.setPen(QPen(copperDark, 0.8));
    for (double x = braid.left(); x < braid.right(); x += 6) {
        p.drawLine(QPointF(x, braid.top()), QPointF(x + 6, braid.bottom()));
        p.drawLine(QPointF(x + 6, braid.top()), QPointF(x, braid.bottom()));
    }
    for (const QRectF &palm : {left, right}) {
        p.setPen(QPen(copperDark, 1.2));
        p.setBrush(metal(palm, copperLight, copper, copperDark));
        p.drawRoundedRect(palm, 4, 4);
        hole(p, palm.center(), palm.height() * 0.2);
    }
}

void drawBlock(QPainter &p, const QRectF &a, int variant)
{
    const int outlets = 4 + variant % 4;
    QRectF body(a.left() + a.width() * 0.1, a.top() + a.height() * 0.3, a.width() * 0.72, a.height() * 0.38);
    box3d(p, body, a.height() * 0.14, variant % 2 ? QColor(0x7a, 0x86, 0x90) : QColor(0x3f, 0x7a, 0x4c));
    QRectF in(body.left() + 6, body.top() + 8, body.width() * 0.2, body.height() - 16);
    p.setBrush(QColor(0xb0, 0xb6, 0xbc));
    p.setPen(QPen(dark, 1));
    p.drawRect(in);
    p.drawEllipse(in.center(), in.width() * 0.25, in.width() * 0.25);
    for (int i = 0; i < outlets; ++i) {
        const double x = in.right() + 8 + (body.right() - in.right() - 16) * (i + 0.5) / outlets;
        p.drawEllipse(QPointF(x, body.center().y()), 4.5, 4.5);
        p.drawLine(QPointF(x - 3, body.center().y()), QPointF(x + 3, body.center().y()));
    }
}

void drawGeneric(QPainter &p, const QRectF &a, const QString &family, int variant)
{
    if (family == QLatin1String("MORSETTIERE")) {
        for (int i = 0; i < 4; ++i)
            box3d(p, QRectF(a.left() + a.width() * (0.16 + i * 0.14), a.top() + a.height() * 0.3, a.width() * 0.11, a.height() * 0.42),
                  8, i % 2 ? QColor(0x9a, 0xa4, 0xae) : QColor(0x26, 0x6c, 0xb5));
        p.setBrush(QColor(0xc0, 0xc6, 0xcc));
        p.drawRect(QRectF(a.left() + a.width() * 0.08, a.top() + a.height() * 0.72, a.width() * 0.76, 8));
    } else if (family == QLatin1String("TRECCE")) {
        drawJoint(p, a, variant);
    } else if (family == QLatin1String("GUAINE")) {
        QRectF tube(a.left() + a.width() * 0.12, a.center().y() - a.height() * 0.12, a.width() * 0.7, a.height() * 0.24);
        const QColor c = QList<QColor>{sleeve, QColor(0x22, 0x22, 0x22), QColor(0x1f, 0x6f, 0xc5), QColor(0xe0, 0xc0, 0x20)}[variant % 4];
        p.setPen(QPen(c.darker(150), 1.2));
        p.setBrush(metal(tube, c.lighter(150), c, c.darker(140)));
        p.drawRoundedRect(tube, tube.height() / 2, tube.height() / 2);
        p.setBrush(c.darker(200));
        p.drawEllipse(QRectF(tube.right() - tube.height() * 0.3, tube.top(), tube.height() * 0.6, tube.height()));
    } else if (family == QLatin1String("GUIDE")) {
        QRectF rail(a.left() + a.width() * 0.06, a.center().y() - a.height() * 0.1, a.width() * 0.8, a.height() * 0.2);
        p.setPen(QPen(dark, 1));
        p.setBrush(metal(rail, QColor(0xe8, 0xec, 0xef), QColor(0xb8, 0xc0, 0xc8), QColor(0x80, 0x88, 0x90)));
        p.drawRect(rail);
        p.setBrush(QColor(0x50, 0x58, 0x60));
        for (double x = rail.left() + 12; x < rail.right() - 12; x += 26)
            p.drawRoundedRect(QRectF(x, rail.center().y() - 3, 16, 6), 3, 3);
    } else {
        // bolt, nut and washer
        p.setPen(QPen(dark, 1.2));
        p.setBrush(QColor(0xc8, 0xcc, 0xd0));
        p.drawRect(QRectF(a.left() + a.width() * 0.2, a.center().y() - 8, a.width() * 0.36, 16));
        for (double x = a.left() + a.width() * 0.28; x < a.left() + a.width() * 0.56; x += 6)
            p.drawLine(QPointF(x, a.center().y() - 8), QPointF(x + 3, a.center().y() + 8));
        QPolygonF hex;
        for (int i = 0; i < 6; ++i)
            hex << QPointF(a.left() + a.width() * 0.16 + 16 * qCos(i * M_PI / 3), a.center().y() + 16 * qSin(i * M_PI / 3));
        p.drawPolygon(hex);
        p.drawEllipse(QPointF(a.left() + a.width() * 0.72, a.center().y()), 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(a.left() + a.width() * 0.72, a.center().y()), 8, 8);
    }
}

void drawFamily(QPainter &p, const QRectF &a, const QString &family, int variant)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (family == QLatin1String("BARRE"))
        drawBusbar(p, a, variant);
    else if (family == QLatin1String("PORTABARRE"))
        drawSupport(p, a, variant);
    else if (family == QLatin1String("ISOLATORI"))
        drawInsulator(p, a, variant);
    else if (family == QLatin1String("BARREFLEX"))
        drawFlexible(p, a, variant);
    else if (family == QLatin1String("GIUNTI"))
        drawJoint(p, a, variant);
    else if (family == QLatin1String("RIPARTITORI"))
        drawBlock(p, a, variant);
    else
        drawGeneric(p, a, family, variant);
}

int seedOf(const QString &s)
{
    return int(qHash(s) % 1000u);
}

// Dimension line with arrows and a letter, horizontal or vertical.
void dimension(QPainter &p, QPointF a, QPointF b, double offset, const QString &letter)
{
    const bool horizontal = qFuzzyCompare(a.y(), b.y());
    const QPointF shift = horizontal ? QPointF(0, offset) : QPointF(offset, 0);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.8, Qt::DashLine));
    p.drawLine(a, a + shift * 1.1);
    p.drawLine(b, b + shift * 1.1);
    const QPointF s = a + shift, e = b + shift;
    p.setPen(QPen(steel, 1.2));
    p.drawLine(s, e);
    const QPointF dir = (e - s) / std::max(1.0, std::hypot(e.x() - s.x(), e.y() - s.y()));
    const QPointF n(-dir.y(), dir.x());
    p.setBrush(steel);
    p.drawPolygon(QPolygonF({s, s + dir * 8 + n * 3, s + dir * 8 - n * 3}));
    p.drawPolygon(QPolygonF({e, e - dir * 8 + n * 3, e - dir * 8 - n * 3}));
    const QPointF mid = (s + e) / 2 + (horizontal ? QPointF(0, offset > 0 ? 12 : -10) : QPointF(offset > 0 ? 12 : -12, 0));
    p.setFont(font(15, true));
    p.setPen(steel);
    p.drawText(QRectF(mid.x() - 20, mid.y() - 10, 40, 20), Qt::AlignCenter, letter);
}

void outline(QPainter &p)
{
    p.setPen(QPen(dark, 1.6));
    p.setBrush(QColor(0xf3, 0xf5, 0xf7));
}

} // namespace

void writeLanguageBackground(const QString &path)
{
    QImage img(494, 350, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 494, 350);
    g.setColorAt(0, QColor(0x16, 0x4a, 0x7a));
    g.setColorAt(1, QColor(0x2b, 0x7b, 0xc0));
    p.fillRect(img.rect(), g);
    drawBusbar(p, QRectF(10, 70, 300, 220), 1);
    p.setPen(Qt::white);
    p.setFont(font(34, true));
    p.drawText(QRectF(24, 18, 270, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUADRELO"));
    p.setFont(font(12));
    p.drawText(QRectF(26, 62, 270, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zentrova · 4.1"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(QRectF(0, 302, 494, 48));
    p.end();
    save(img, path);
}

void writeProductPicture(const QString &path, const QString &family, const QString &seed)
{
    QImage img(196, 196, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawFamily(p, QRectF(8, 8, 180, 180), family, seedOf(seed));
    p.end();
    save(img, path);
}

void writeGroupPicture(const QString &path, const QString &family, const QString &seed)
{
    // No words: one picture serves every language.
    QImage img(620, 196, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i)
        drawFamily(p, QRectF(10 + i * 200, 8, 180, 180), family, seedOf(seed) + i);
    p.end();
    save(img, path);
}

void writeDrawing(const QString &path, const QString &family)
{
    QImage img(520, 196, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    outline(p);
    if (family == QLatin1String("BARRE")) {
        // side view with holes and the cross-section
        const QRectF side(40, 70, 300, 40);
        p.drawRect(side);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(side.left() + 40 + i * 70, side.center().y()), 7, 7);
        dimension(p, QPointF(side.left() + 40, side.center().y()), QPointF(side.left() + 110, side.center().y()), -45, QStringLiteral("P"));
        dimension(p, side.topLeft(), side.bottomLeft(), -22, QStringLiteral("B"));
        dimension(p, QPointF(side.left(), side.center().y()), QPointF(side.left() + 40, side.center().y()), 40, QStringLiteral("E"));
        dimension(p, QPointF(side.left() + 103, side.bottom() - 13), QPointF(side.left() + 117, side.bottom() - 13), 38, QStringLiteral("d"));
        const QRectF section(420, 60, 16, 60);
        outline(p);
        p.drawRect(section);
        dimension(p, section.topLeft(), section.topRight(), -18, QStringLiteral("C"));
        dimension(p, QPointF(section.right(), section.top()), QPointF(section.right(), section.bottom()), 30, QStringLiteral("M"));
        // slotted end seen from above: slot width d1, slot length d2
        outline(p);
        const QRectF slot(400, 150, 40, 14);
        p.drawRoundedRect(slot, 7, 7);
        dimension(p, slot.topLeft(), slot.topRight(), -10, QStringLiteral("d2"));
        dimension(p, slot.topRight(), slot.bottomRight(), 22, QStringLiteral("d1"));
    } else if (family == QLatin1String("ISOLATORI")) {
        const QRectF body(220, 50, 80, 100);
        p.drawRect(body);
        p.drawRect(QRectF(252, 30, 16, 20));
        p.drawRect(QRectF(252, 150, 16, 20));
        dimension(p, body.topRight(), body.bottomRight(), 40, QStringLiteral("L"));
        dimension(p, QPointF(body.left(), body.bottom() + 20), QPointF(body.right(), body.bottom() + 20), 6, QStringLiteral("d"));
        dimension(p, QPointF(252, 30), QPointF(268, 30), -14, QStringLiteral("M"));
        dimension(p, QPointF(220, 50), QPointF(220, 150), -40, QStringLiteral("A"));
        dimension(p, QPointF(252, 150), QPointF(252, 170), -70, QStringLiteral("E"));
        // top view: the hexagon across flats
        QPolygonF hex;
        for (int i = 0; i < 6; ++i)
            hex << QPointF(90 + 42 * qCos(i * M_PI / 3), 98 + 42 * qSin(i * M_PI / 3));
        outline(p);
        p.drawPolygon(hex);
        p.drawEllipse(QPointF(90, 98), 9, 9);
        dimension(p, QPointF(90 - 21, 98 - 36.4), QPointF(90 + 21, 98 - 36.4), -16, QStringLiteral("Ch"));
        dimension(p, QPointF(252, 50), QPointF(252, 62), -100, QStringLiteral("C"));
    } else if (family == QLatin1String("GIUNTI") || family == QLatin1String("TRECCE")) {
        const QRectF palmL(40, 70, 70, 50), palmR(380, 70, 70, 50);
        p.drawRect(palmL);
        p.drawRect(palmR);
        p.drawRect(QRectF(110, 80, 270, 30));
        p.drawEllipse(palmL.center(), 9, 9);
        p.drawEllipse(palmR.center(), 9, 9);
        dimension(p, palmL.topLeft(), palmR.topRight(), -50, QStringLiteral("L"));
        dimension(p, palmL.center(), palmR.center(), -45, QStringLiteral("L1"));
        dimension(p, palmL.bottomLeft(), palmL.bottomRight(), 14, QStringLiteral("L2"));
        dimension(p, palmR.topRight(), palmR.bottomRight(), 24, QStringLiteral("B"));
        dimension(p, QPointF(palmL.center().x() - 9, palmL.bottom()), QPointF(palmL.center().x() + 9, palmL.bottom()), 40, QStringLiteral("d1"));
        dimension(p, QPointF(palmR.center().x() - 9, palmR.bottom()), QPointF(palmR.center().x() + 9, palmR.bottom()), 40, QStringLiteral("d2"));
        dimension(p, QPointF(245, 80), QPointF(245, 110), -30, QStringLiteral("H"));
        // the band's section: thickness S
        outline(p);
        const QRectF band(230, 150, 70, 10);
        p.drawRect(band);
        dimension(p, band.topRight(), band.bottomRight(), 24, QStringLiteral("S"));
    } else if (family == QLatin1String("BARREFLEX")) {
        const QRectF band(60, 80, 380, 30);
        p.drawRect(band);
        p.drawRect(QRectF(60, 80, 40, 30));
        p.drawRect(QRectF(400, 80, 40, 30));
        dimension(p, band.topLeft(), band.topRight(), -30, QStringLiteral("L"));
        dimension(p, band.topRight(), band.bottomRight(), 30, QStringLiteral("W"));
        const QRectF section(230, 140, 60, 14);
        p.drawRect(section);
        dimension(p, section.topLeft(), section.bottomLeft(), -20, QStringLiteral("S"));
    } else {
        // front and side views with the main dimensions
        const QRectF front(80, 50, 200, 100), side(350, 50, 80, 100);
        p.drawRect(front);
        p.drawRect(side);
        if (family == QLatin1String("RIPARTITORI") || family == QLatin1String("MORSETTIERE"))
            for (int i = 0; i < 6; ++i)
                p.drawEllipse(QPointF(front.left() + 25 + i * 30, front.center().y()), 7, 7);
        if (family == QLatin1String("PORTABARRE"))
            for (int i = 0; i < 3; ++i)
                p.drawRect(QRectF(front.left() + 40 + i * 55, front.top(), 10, 40));
        dimension(p, front.bottomLeft(), front.bottomRight(), 28, QStringLiteral("W"));
        dimension(p, front.topLeft(), front.bottomLeft(), -28, QStringLiteral("H"));
        dimension(p, side.bottomLeft(), side.bottomRight(), 28, QStringLiteral("D"));
    }
    p.end();
    save(img, path);
}

void writeBanner(const QString &path, const QString &family, const QString &title, const QString &subtitle)
{
    QImage img(900, 196, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 900, 0);
    g.setColorAt(0, QColor(0x13, 0x43, 0x6e));
    g.setColorAt(1, QColor(0x2b, 0x7b, 0xc0));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(255, 255, 255, 235));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(640, 12, 244, 172), 12, 12);
    if (family.isEmpty()) {
        for (int i = 0; i < 3; ++i)
            drawFamily(p, QRectF(632 + i * 78, 30, 110, 130), QStringList{QStringLiteral("BARRE"), QStringLiteral("ISOLATORI"),
                                                                            QStringLiteral("RIPARTITORI")}[i], i);
    } else {
        drawFamily(p, QRectF(660, 14, 200, 168), family, 1);
    }
    p.setPen(Qt::white);
    p.setFont(font(40, true));
    p.drawText(QRectF(36, 40, 590, 60), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(font(17));
    p.setPen(QColor(0xdc, 0xe8, 0xf4));
    p.drawText(QRectF(38, 104, 590, 40), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.end();
    save(img, path);
}

namespace {

QString htmlOf(const QString &source, QString *title)
{
    QStringList lines = source.split(QLatin1Char('\n'));
    *title = lines.isEmpty() ? QString() : lines.takeFirst().trimmed();
    const QStringList paragraphs = lines.join(QLatin1Char('\n')).split(QStringLiteral("\n\n"));
    QString html = QStringLiteral("<h1 style='color:#1f5f99'>%1</h1>").arg(title->toHtmlEscaped());
    for (const QString &para : paragraphs) {
        const QString t = para.trimmed();
        if (t.isEmpty())
            continue;
        if (t.startsWith(QLatin1String("# "))) {
            html += QStringLiteral("<h3 style='color:#1f5f99'>%1</h3>").arg(t.mid(2).toHtmlEscaped());
            continue;
        }
        const QStringList rows = t.split(QLatin1Char('\n'));
        const bool list = std::all_of(rows.begin(), rows.end(), [](const QString &r) { return r.trimmed().startsWith(QLatin1String("- ")); });
        if (list) {
            html += QStringLiteral("<ul>");
            for (const QString &r : rows)
                html += QStringLiteral("<li>%1</li>").arg(r.trimmed().mid(2).toHtmlEscaped());
            html += QStringLiteral("</ul>");
        } else {
            html += QStringLiteral("<p>%1</p>").arg(t.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
    }
    return html;
}

void paginate(QPdfWriter &pdf, QPainter &painter, QTextDocument &doc, bool newPageFirst)
{
    const QRect page = painter.viewport();
    doc.setPageSize(page.size());
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 || newPageFirst)
            pdf.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
}

void setUp(QPdfWriter &pdf, const QString &title)
{
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("QUADRELO"));
}

} // namespace

void writeTextPdf(const QString &path, const QString &source)
{
    QString title;
    const QString html = htmlOf(source, &title);
    QPdfWriter pdf(path);
    setUp(pdf, title);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setHtml(html);
    QPainter painter(&pdf);
    paginate(pdf, painter, doc, false);
}

void writeCatalogPdf(const QString &path, const QString &title, const QString &contentsTitle, const QList<CatalogPage> &pages)
{
    QPdfWriter pdf(path);
    setUp(pdf, title);
    QPainter p(&pdf);
    const QRectF area = p.viewport();
    // Page 1: cover.
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, QColor(0x13, 0x43, 0x6e));
    g.setColorAt(1, QColor(0x2b, 0x7b, 0xc0));
    p.fillRect(area, g);
    drawBusbar(p, QRectF(area.left() + 60, area.top() + 260, area.width() - 120, 380), 1);
    p.setPen(Qt::white);
    p.setFont(font(44, true));
    p.drawText(QRectF(area.left() + 40, area.top() + 80, area.width() - 80, 80), Qt::AlignLeft, QStringLiteral("Zentrova"));
    p.setFont(font(26));
    p.drawText(QRectF(area.left() + 40, area.top() + 150, area.width() - 80, 80), Qt::AlignLeft | Qt::TextWordWrap, title);
    // Page 2: contents.
    pdf.newPage();
    p.setPen(steel);
    p.setFont(font(26, true));
    p.drawText(QRectF(area.left(), area.top(), area.width(), 50), Qt::AlignLeft, contentsTitle);
    p.setFont(font(13));
    p.setPen(dark);
    double y = area.top() + 70;
    QString last;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].heading == last)
            continue;
        last = pages[i].heading;
        p.drawText(QRectF(area.left(), y, area.width() - 60, 22), Qt::AlignLeft, pages[i].heading);
        p.drawText(QRectF(area.right() - 60, y, 60, 22), Qt::AlignRight, QString::number(i + 3));
        y += 26;
    }
    // Catalog pages, numbered as printed at their foot.
    for (int i = 0; i < pages.size(); ++i) {
        pdf.newPage();
        const CatalogPage &page = pages[i];
        p.fillRect(QRectF(area.left(), area.top(), area.width(), 44), steel);
        p.setPen(Qt::white);
        p.setFont(font(20, true));
        p.drawText(QRectF(area.left() + 12, area.top(), area.width() - 24, 44), Qt::AlignVCenter | Qt::AlignLeft, page.heading);
        double top = area.top() + 60;
        for (const CatalogEntry &e : page.entries) {
            if (top > area.bottom() - 80)
                break;
            QImage thumb(90, 90, QImage::Format_ARGB32);
            thumb.fill(Qt::white);
            {
                QPainter tp(&thumb);
                drawFamily(tp, QRectF(0, 0, 90, 90), e.family, seedOf(e.code));
            }
            p.drawImage(QRectF(area.left(), top, 70, 70), thumb);
            p.setPen(steel);
            p.setFont(font(14, true));
            p.drawText(QRectF(area.left() + 84, top, area.width() - 84, 20), Qt::AlignLeft, e.code);
            p.setPen(dark);
            p.setFont(font(12));
            p.drawText(QRectF(area.left() + 84, top + 20, area.width() - 84, 20), Qt::AlignLeft, e.description);
            p.setFont(font(11));
            p.setPen(QColor(0x55, 0x5d, 0x66));
            p.drawText(QRectF(area.left() + 84, top + 40, area.width() - 84, 30), Qt::AlignLeft | Qt::TextWordWrap, e.details);
            top += 82;
        }
        p.setPen(QColor(0x80, 0x88, 0x90));
        p.setFont(font(11));
        p.drawText(QRectF(area.left(), area.bottom() - 20, area.width(), 20), Qt::AlignRight, QString::number(i + 3));
    }
}

} // namespace DataGen
