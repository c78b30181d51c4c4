/*
 * Paints the data generator's images and PDFs with QPainter: product and group pictures,
 * dimensioned drawings, banners, the language dialog's background, text documents and the catalog.
 * drawFamily and writeDrawing pick a routine from the Shape's family string, and unknown families
 * get a generic picture. Support pictures also read the Shape's poles, blocks, rods, arrangement,
 * kit, blockType, neutralOptional and fixedSpacing fields. Pictures also take a variant number,
 * mostly seedOf a string, which varies sizes, counts and colours. The raster writers throw DbError
 * when an image cannot be saved.
 */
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

// Shared palette: the three copper tones shade bars, and steel colours the dimension lines and
// headings.
const QColor copperLight(0xe6, 0xa2, 0x5c);
const QColor copper(0xc4, 0x7a, 0x2c);
const QColor copperDark(0x8e, 0x4f, 0x17);
const QColor steel(0x1f, 0x5f, 0x99);
const QColor dark(0x3a, 0x3f, 0x44);
const QColor insulator(0x8b, 0x2e, 0x1e);
const QColor plastic(0x5d, 0x6b, 0x78);
const QColor sleeve(0xd9, 0x48, 0x26);

// Sizes are in device pixels, so the same number looks alike on the images and on the 96-dpi PDF
// pages that setUp configures.
QFont font(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// QImage::save picks the format from the path's suffix and returns false on failure, which is
// turned into an exception here.
void save(const QImage &img, const QString &path)
{
    if (!img.save(path))
        throw DbError(QStringLiteral("Cannot write %1").arg(path));
}

// Runs top to bottom: light at the top edge, base at 45%, shade at the bottom, which gives a flat
// face a rounded-metal look.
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
    // The depth vector points right and up: depth 10 gives an offset of (8, -5). The top and side
    // faces are painted before the front, so the front covers their shared edges.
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

// A box that also reaches `forward` towards the viewer from the face `front`, as a bar passing
// through a support does.
void slab(QPainter &p, const QRectF &front, double depth, double forward, const QColor &base)
{
    // The front face moves towards the viewer by forward and the depth grows by the same amount,
    // so the back face stays where box3d(front, depth) would put it. For example, with depth 20
    // and forward 10 the front shifts by (-8, 5) and the back lies at (16, -10) from the original
    // front, as it would without the slab.
    box3d(p, front.translated(-forward * 0.8, forward * 0.5), depth + forward, base);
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
    // The perspective offset scales with the bar's height, giving (0.5h, -0.35h).
    const QPointF d(r.height() * 0.5, -r.height() * 0.35);
    p.setPen(QPen(copperDark, 1.2));
    p.setBrush(copperLight);
    p.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), r.topRight() + d, r.topLeft() + d}));
    p.setBrush(metal(r, copperLight, copper, copperDark));
    p.drawRect(r);
    p.setBrush(copperDark);
    p.drawPolygon(QPolygonF({r.topRight(), r.bottomRight(), r.bottomRight() + d, r.topRight() + d}));
    // Holes are spread evenly at (i+1)/(holes+1) of the width: four holes sit at 1/5, 2/5, 3/5 and
    // 4/5, and zero holes draws none.
    for (int i = 0; i < holes; ++i)
        hole(p, QPointF(r.left() + r.width() * (i + 1) / (holes + 1), r.center().y()), r.height() * 0.18);
}

void drawBusbar(QPainter &p, const QRectF &a, int variant, bool drilled)
{
    // The bar thickness is 12%, 15% or 18% of the area's height, by variant % 3. The three bars
    // sit at 22%, 46% and 70% of the height.
    const double h = a.height() * (0.12 + 0.03 * (variant % 3));
    for (int i = 0; i < 3; ++i)
        bar(p, QRectF(a.left() + a.width() * 0.06, a.top() + a.height() * (0.22 + i * 0.24), a.width() * 0.78, h), drilled ? 4 : 0);
}

// A tie rod's end above a support: the rod and its nut.
void rodEnd(QPainter &p, double x, double top)
{
    // The rod is 5 wide and rises 16 above the support. The 14-by-7 nut sits directly on the
    // support's top.
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(0xb0, 0xb6, 0xbc));
    p.drawRect(QRectF(x - 2.5, top - 16, 5, 18));
    p.setBrush(QColor(0x80, 0x88, 0x90));
    p.drawRect(QRectF(x - 7, top - 7, 14, 7));
}

// Bars on edge cross the support in its slots: two halves clamped by tie rods, or one compact
// block whose slots open upwards.
void drawTransverseSupport(QPainter &p, const QRectF &a, const Shape &s)
{
    // A missing or non-positive pole count is drawn as three poles.
    const int poles = s.poles > 0 ? s.poles : 3;
    const double depth = a.height() * 0.12;
    const QRectF body(a.left() + a.width() * 0.16, a.top() + a.height() * 0.5, a.width() * 0.64, a.height() * 0.24);
    box3d(p, body, depth, plastic);
    // Any block count other than 1 draws the split line of two clamped halves. Exactly 1 draws the
    // one compact block.
    if (s.blocks != 1) {
        p.setPen(QPen(plastic.darker(170), 1.2));
        p.drawLine(QPointF(body.left(), body.center().y()), QPointF(body.right(), body.center().y()));
    }
    // The rod ends sit 7 px inside each end of the body.
    if (s.rods > 0)
        for (const double x : {body.left() + 7, body.right() - 7})
            rodEnd(p, x, body.top());
    // Long bars on edge, reaching out in front of the support and behind it.
    for (int i = 0; i < poles; ++i) {
        // Bars are centred in equal shares of the body's width less 14 px at each side. For
        // example, a width of 100 with 3 poles leaves 72, giving centres at 26, 50 and 74 from the
        // left.
        const double x = body.left() + 14 + (body.width() - 28) * (i + 0.5) / poles;
        slab(p, QRectF(x - 3, body.top() - a.height() * 0.09, 6, a.height() * 0.09 + body.height() * 0.4), depth * 2.2, depth * 1.3,
             copper);
    }
}

// Insulating blocks threaded on tie rods; each phase's bar lies flat between two blocks.
void drawFlatSupport(QPainter &p, const QRectF &a, const Shape &s)
{
    // The block count must exceed the pole count. Otherwise one block is assumed on each side of
    // every bar, which is poles + 1.
    const int poles = s.poles > 0 ? s.poles : 3;
    const int blocks = s.blocks > poles ? s.blocks : poles + 1;
    const double ratio = s.blockType == QLatin1String("LT") ? 0.9 : 0.45; // LT blocks are the wider
    const double total = a.width() * 0.72;
    // The gap is sized so that the blocks and bar gaps exactly fill the total. For example, a
    // total of 100 with 3 poles, 4 blocks and ratio 0.45 gives a gap of 100/4.8 ≈ 20.8 and a block
    // width of 9.4, and 4·9.4 + 3·20.8 = 100.
    const double gap = total / (blocks * ratio + poles);
    const double width = gap * ratio;
    const double depth = a.height() * 0.14;
    const QRectF row(a.left() + a.width() * 0.14, a.top() + a.height() * 0.4, total, a.height() * 0.26);
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(0xb0, 0xb6, 0xbc));
    // The rod runs 22% of the row height above its bottom. It is painted first, 8 px beyond each
    // end, so the blocks cover it.
    const double rodY = row.bottom() - row.height() * 0.22;
    p.drawRect(QRectF(row.left() - 8, rodY - 2.5, row.width() + 16, 5));
    double x = row.left();
    for (int i = 0; i < blocks; ++i) {
        box3d(p, QRectF(x, row.top(), width, row.height()), depth, plastic);
        x += width;
        // A bar follows each of the first poles blocks. Any blocks beyond poles + 1 follow one
        // another after the last bar.
        if (i < poles) {
            slab(p, QRectF(x, row.top() + row.height() * 0.36, gap, row.height() * 0.2), depth * 1.6, depth * 1.4, copper);
            x += gap;
        }
    }
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(0x80, 0x88, 0x90));
    // The nuts sit at the rod's two ends, 6 px wide, one just outside each end of the row.
    for (const double end : {row.left() - 8, row.right() + 2})
        p.drawRect(QRectF(end, rodY - 6, 6, 12));
}

// Tie rods with their nuts and washers.
void drawKit(QPainter &p, const QRectF &a)
{
    for (int i = 0; i < 2; ++i) {
        // There are two rods, at 36% and 64% of the height.
        const double y = a.top() + a.height() * (0.36 + i * 0.28);
        const QRectF rod(a.left() + a.width() * 0.1, y - 4, a.width() * 0.72, 8);
        p.setPen(QPen(dark, 1));
        p.setBrush(metal(rod, QColor(0xe8, 0xec, 0xef), QColor(0xb8, 0xc0, 0xc8), QColor(0x80, 0x88, 0x90)));
        p.drawRect(rod);
        p.setPen(QPen(dark, 0.6));
        // The thread hatching covers only the first and last 24 px of each rod, one stroke every 3
        // px.
        for (int t = 0; t < 24; t += 3) {
            p.drawLine(QPointF(rod.left() + t, rod.top()), QPointF(rod.left() + t + 2, rod.bottom()));
            p.drawLine(QPointF(rod.right() - t, rod.top()), QPointF(rod.right() - t - 2, rod.bottom()));
        }
        p.setPen(QPen(dark, 1));
        // Each end gets a 3-px washer with a 9-px nut just beside it.
        for (const double x : {rod.left() + 12, rod.right() - 16}) {
            p.setBrush(QColor(0xc8, 0xcc, 0xd0));
            p.drawRect(QRectF(x - 2, y - 12, 3, 24));
            p.setBrush(QColor(0x80, 0x88, 0x90));
            p.drawRect(QRectF(x + 2, y - 9, 9, 18));
        }
    }
}

void drawSupport(QPainter &p, const QRectF &a, const Shape &s)
{
    // A kit is drawn as one even when its arrangement is set. An arrangement of 'F' gives the flat
    // support, and any other arrangement, empty included, gives the transverse one.
    if (s.kit)
        drawKit(p, a);
    else if (s.arrangement == QLatin1Char('F'))
        drawFlatSupport(p, a, s);
    else
        drawTransverseSupport(p, a, s);
}

void drawInsulator(QPainter &p, const QRectF &a, int variant)
{
    // An odd variant draws a plain column, and an even one adds four sheds. A variant divisible by
    // 3 takes the insulator colour, and any other takes green.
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
    // A horizontal gradient with its light band at 40% shades the body like a cylinder.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, body.darker(120));
    g.setColorAt(0.4, body.lighter(140));
    g.setColorAt(1, body.darker(150));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setBrush(QColor(0xb0, 0xb6, 0xbc));
    p.setPen(QPen(dark, 1));
    // Threaded studs, 16 px long, stand above and below the body, each with four slanted thread
    // strokes.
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
    // An S-curve runs from the lower left up to the upper right of the area.
    path.moveTo(a.left() + a.width() * 0.12, y + a.height() * 0.15);
    path.cubicTo(a.left() + a.width() * 0.45, y + a.height() * 0.15, a.left() + a.width() * 0.5, y - a.height() * 0.2,
                 a.right() - a.width() * 0.12, y - a.height() * 0.2);
    // The band is 10%, 12% or 14% of the area's height thick, by variant % 3.
    const double thick = a.height() * (0.10 + 0.02 * (variant % 3));
    // Flat caps end the stroke exactly at the path's ends, under the copper terminals drawn next.
    // An odd variant takes the sleeve colour, and an even one near-black.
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
    // The braid fills the space between the two palms.
    QRectF braid(left.right(), y - a.height() * 0.07, right.left() - left.right(), a.height() * 0.14);
    p.setPen(QPen(copperDark, 1));
    p.setBrush(QColor(0xd8, 0xb0, 0x80));
    p.drawRect(braid);
    p.setPen(QPen(copperDark, 0.8));
    // The braid gets a cross-hatch of X shapes, one every 6 px along it.
    for (int i = 0; braid.left() + 6 * i < braid.right(); ++i) {
        const double x = braid.left() + 6 * i;
        p.drawLine(QPointF(x, braid.top()), QPointF(x + 6, braid.bottom()));
        p.drawLine(QPointF(x + 6, braid.top()), QPointF(x, braid.bottom()));
    }
    // The palms are painted after the braid so they cover its ends.
    for (const QRectF &palm : {left, right}) {
        p.setPen(QPen(copperDark, 1.2));
        p.setBrush(metal(palm, copperLight, copper, copperDark));
        p.drawRoundedRect(palm, 4, 4);
        hole(p, palm.center(), palm.height() * 0.2);
    }
}

void drawBlock(QPainter &p, const QRectF &a, int variant)
{
    // The outlet count runs from 4 to 7, by variant % 4. Odd and even variants also differ in body
    // colour.
    const int outlets = 4 + variant % 4;
    QRectF body(a.left() + a.width() * 0.1, a.top() + a.height() * 0.3, a.width() * 0.72, a.height() * 0.38);
    box3d(p, body, a.height() * 0.14, variant % 2 ? QColor(0x7a, 0x86, 0x90) : QColor(0x3f, 0x7a, 0x4c));
    // The inlet takes a fifth of the body's width at its left.
    QRectF in(body.left() + 6, body.top() + 8, body.width() * 0.2, body.height() - 16);
    p.setBrush(QColor(0xb0, 0xb6, 0xbc));
    p.setPen(QPen(dark, 1));
    p.drawRect(in);
    p.drawEllipse(in.center(), in.width() * 0.25, in.width() * 0.25);
    for (int i = 0; i < outlets; ++i) {
        // Outlets are centred in equal shares of the width right of the inlet, leaving 8 px at
        // each side.
        const double x = in.right() + 8 + (body.right() - in.right() - 16) * (i + 0.5) / outlets;
        p.drawEllipse(QPointF(x, body.center().y()), 4.5, 4.5);
        p.drawLine(QPointF(x - 3, body.center().y()), QPointF(x + 3, body.center().y()));
    }
}

void drawGeneric(QPainter &p, const QRectF &a, const QString &family, int variant)
{
    // The MORSETTIERE family is drawn as four blocks of alternating colour, 14% apart, standing on
    // a rail.
    if (family == QLatin1String("MORSETTIERE")) {
        for (int i = 0; i < 4; ++i)
            box3d(p, QRectF(a.left() + a.width() * (0.16 + i * 0.14), a.top() + a.height() * 0.3, a.width() * 0.11, a.height() * 0.42), 8,
                  i % 2 ? QColor(0x9a, 0xa4, 0xae) : QColor(0x26, 0x6c, 0xb5));
        p.setBrush(QColor(0xc0, 0xc6, 0xcc));
        p.drawRect(QRectF(a.left() + a.width() * 0.08, a.top() + a.height() * 0.72, a.width() * 0.76, 8));
    } else if (family == QLatin1String("TRECCE")) {
        drawJoint(p, a, variant);
    } else if (family == QLatin1String("GUAINE")) {
        QRectF tube(a.left() + a.width() * 0.12, a.center().y() - a.height() * 0.12, a.width() * 0.7, a.height() * 0.24);
        // The sleeve's colour is one of four, by variant % 4. The darker ellipse at its right is
        // the open end.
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
        // Plugs are spaced 26 px apart and start no closer than 12 px to the rail's right end.
        for (int i = 0; rail.left() + 12 + 26 * i < rail.right() - 12; ++i)
            p.drawRoundedRect(QRectF(rail.left() + 12 + 26 * i, rail.center().y() - 3, 16, 6), 3, 3);
    } else {
        // bolt, nut and washer
        p.setPen(QPen(dark, 1.2));
        p.setBrush(QColor(0xc8, 0xcc, 0xd0));
        p.drawRect(QRectF(a.left() + a.width() * 0.2, a.center().y() - 8, a.width() * 0.36, 16));
        // Thread strokes cover the bolt from 28% to 56% of the width, one every 6 px.
        for (int i = 0; a.width() * 0.28 + 6 * i < a.width() * 0.56; ++i) {
            const double x = a.left() + a.width() * 0.28 + 6 * i;
            p.drawLine(QPointF(x, a.center().y() - 8), QPointF(x + 3, a.center().y() + 8));
        }
        QPolygonF hex;
        // A hexagon of radius 16 centred at 16% of the width is the nut. The circles at 72% are
        // the washer and its hole.
        for (int i = 0; i < 6; ++i)
            hex << QPointF(a.left() + a.width() * 0.16 + 16 * qCos(i * M_PI / 3), a.center().y() + 16 * qSin(i * M_PI / 3));
        p.drawPolygon(hex);
        p.drawEllipse(QPointF(a.left() + a.width() * 0.72, a.center().y()), 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(a.left() + a.width() * 0.72, a.center().y()), 8, 8);
    }
}

void drawFamily(QPainter &p, const QRectF &a, const Shape &shape, int variant)
{
    // Antialiasing is set here because the catalog draws each thumbnail with a painter of its own.
    p.setRenderHint(QPainter::Antialiasing);
    const QString &family = shape.family;
    // Only the PORTABARRE family gets the whole Shape, and only BARRE reads its drilled flag.
    // Every other family is drawn from the variant alone.
    if (family == QLatin1String("BARRE"))
        drawBusbar(p, a, variant, shape.drilled);
    else if (family == QLatin1String("PORTABARRE"))
        drawSupport(p, a, shape);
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

// Only the family is set, and every other field keeps its default. Banners use this.
Shape familyShape(const QString &family)
{
    Shape s;
    s.family = family;
    return s;
}

int seedOf(const QString &s)
{
    // A given string always maps to one number in 0..999, so a variant stays small and
    // non-negative.
    return int(qHash(s) % 1000u);
}

// Dimension line with arrows and a letter, horizontal or vertical.
void dimension(QPainter &p, QPointF a, QPointF b, double offset, const QString &letter)
{
    // The dimension line runs along x only when the two points share a y. Any other pair is offset
    // along x, as a vertical dimension.
    const bool horizontal = qFuzzyCompare(a.y(), b.y());
    const QPointF shift = horizontal ? QPointF(0, offset) : QPointF(offset, 0);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.8, Qt::DashLine));
    // The extension lines run 10% past the dimension line.
    p.drawLine(a, a + shift * 1.1);
    p.drawLine(b, b + shift * 1.1);
    const QPointF s = a + shift, e = b + shift;
    p.setPen(QPen(steel, 1.2));
    p.drawLine(s, e);
    // Dividing by at least 1 keeps two coincident points from dividing by zero.
    const QPointF dir = (e - s) / std::max(1.0, std::hypot(e.x() - s.x(), e.y() - s.y()));
    const QPointF n(-dir.y(), dir.x());
    p.setBrush(steel);
    // Each arrowhead is 8 long and 6 wide, with its tip on the end point.
    p.drawPolygon(QPolygonF({s, s + dir * 8 + n * 3, s + dir * 8 - n * 3}));
    p.drawPolygon(QPolygonF({e, e - dir * 8 + n * 3, e - dir * 8 - n * 3}));
    // The letter sits 12 px on the offset's side of the line's middle when the offset is positive,
    // and 10 or 12 px the other way otherwise.
    const QPointF mid = (s + e) / 2 + (horizontal ? QPointF(0, offset > 0 ? 12 : -10) : QPointF(offset > 0 ? 12 : -12, 0));
    p.setFont(font(15, true));
    p.setPen(steel);
    p.drawText(QRectF(mid.x() - 20, mid.y() - 10, 40, 20), Qt::AlignCenter, letter);
}

// Restores the outline pen and pale fill. The drawings call it again after dimension, leader or
// barSection change the pen or brush, because dimension leaves the brush steel-filled.
void outline(QPainter &p)
{
    p.setPen(QPen(dark, 1.6));
    p.setBrush(QColor(0xf3, 0xf5, 0xf7));
}

const QColor copperSection(0xf2, 0xcc, 0xa0);

// A letter pointing at a detail, such as a thread or an edge radius.
void leader(QPainter &p, const QPointF &at, const QPointF &text, const QString &letter)
{
    p.setPen(QPen(steel, 1));
    p.drawLine(at, text);
    p.setFont(font(15, true));
    p.setPen(steel);
    // The letter sits beyond the end of the line, on the side the line points to.
    if (text.x() < at.x())
        p.drawText(QRectF(text.x() - 42, text.y() - 10, 40, 20), Qt::AlignRight | Qt::AlignVCenter, letter);
    else
        p.drawText(QRectF(text.x() + 2, text.y() - 18, 40, 20), Qt::AlignLeft | Qt::AlignBottom, letter);
}

// The text is centred in a 40-by-16 box about the given point.
void phaseLabel(QPainter &p, const QPointF &centre, const QString &text)
{
    p.setFont(font(11));
    p.setPen(QColor(0x55, 0x5d, 0x66));
    p.drawText(QRectF(centre.x() - 20, centre.y() - 8, 40, 16), Qt::AlignCenter, text);
}

QString phaseName(int i, int poles)
{
    // With four poles the fourth is "N". Otherwise every pole is numbered: 3 poles give L1, L2 and
    // L3, and 5 poles give L1 to L5.
    return poles == 4 && i == 3 ? QStringLiteral("N") : QStringLiteral("L%1").arg(i + 1);
}

// A bar's section in a support; the neutral that only some of the supports carry is dashed.
void barSection(QPainter &p, const QRectF &r, bool optional)
{
    p.setPen(QPen(copperDark, 1.4, optional ? Qt::DashLine : Qt::SolidLine));
    p.setBrush(optional ? QBrush(Qt::NoBrush) : QBrush(copperSection));
    p.drawRect(r);
}

// Side view with the bar's length across and its width upright, and its section with the rounded
// edges; a drilled bar adds its holes at pitch P and the slotted end.
void barDrawing(QPainter &p, bool drilled)
{
    // Coordinates are fixed for the 520-by-196 drawing image.
    const QRectF side(60, 62, 290, 44);
    outline(p);
    p.drawRect(side);
    dimension(p, side.topLeft(), side.bottomLeft(), -22, QStringLiteral("W"));
    if (drilled) {
        const double y = side.center().y();
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.8, Qt::DashDotLine));
        p.drawLine(QPointF(side.left() - 6, y), QPointF(side.right() + 6, y));
        outline(p);
        // Four holes of radius 7 sit 70 apart from 40 px in, at x = 100, 170, 240 and 310. P spans
        // the first pitch and E spans from the end to the first hole.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(side.left() + 40 + i * 70, y), 7, 7);
        dimension(p, QPointF(side.left() + 40, y), QPointF(side.left() + 110, y), -44, QStringLiteral("P"));
        dimension(p, QPointF(side.left(), y), QPointF(side.left() + 40, y), 40, QStringLiteral("E"));
        // This span of 14 px is centred on the second hole at x = 170, so d measures its diameter.
        dimension(p, QPointF(side.left() + 103, side.bottom() - 15), QPointF(side.left() + 117, side.bottom() - 15), 38,
                  QStringLiteral("d"));
        dimension(p, side.bottomRight(), QPointF(side.right(), y), 22, QStringLiteral("B"));
        // The leader starts near the fourth hole at x = 310.
        leader(p, QPointF(side.left() + 255, y - 5), QPointF(side.left() + 275, y - 40), QStringLiteral("M"));
        // slotted end seen from above: slot width d1, slot length d2
        outline(p);
        const QRectF slot(400, 150, 40, 14);
        p.drawRoundedRect(slot, 7, 7);
        dimension(p, slot.topLeft(), slot.topRight(), -10, QStringLiteral("d2"));
        dimension(p, slot.topRight(), slot.bottomRight(), 22, QStringLiteral("d1"));
    }
    // When drilled, H moves from 30 to 62 below the bar so it clears the E and d dimensions
    // beneath it, at about 124 and 129.
    dimension(p, side.bottomLeft(), side.bottomRight(), drilled ? 62 : 30, QStringLiteral("H"));
    const QRectF section(430, 40, 16, 66);
    outline(p);
    p.drawRoundedRect(section, 3, 3);
    dimension(p, section.topLeft(), section.topRight(), -14, QStringLiteral("D"));
    dimension(p, section.topRight(), section.bottomRight(), 30, QStringLiteral("W"));
    // The leader points at the section's rounded corner.
    leader(p, section.bottomLeft() + QPointF(1, -1), section.bottomLeft() + QPointF(-26, 14), QStringLiteral("C"));
}

// Front and side view of a support for bars on edge across it: the bars stand in its slots, held
// between two halves clamped by tie rods, or in the open slots of one compact block.
void transverseSupportDrawing(QPainter &p, const Shape &s)
{
    const int poles = s.poles > 0 ? s.poles : 3;
    const QRectF front(70, 58, 250, 84), side(390, 58, 56, 84);
    const bool halves = s.blocks != 1;
    outline(p);
    p.drawRect(front);
    p.drawRect(side);
    if (halves) {
        p.drawLine(QPointF(front.left(), front.center().y()), QPointF(front.right(), front.center().y()));
        p.drawLine(QPointF(side.left(), side.center().y()), QPointF(side.right(), side.center().y()));
    }
    // The outer bars sit 45 px inside the front's ends. For example, a width of 250 with 3 poles
    // gives a pitch of 80 and centres at 115, 195 and 275. With one pole the max avoids dividing
    // by zero and the single bar sits 45 px in.
    const double pitch = (front.width() - 90) / std::max(1, poles - 1);
    QList<double> centres;
    for (int i = 0; i < poles; ++i) {
        const double x = front.left() + 45 + i * pitch;
        centres << x;
        // Across two halves, the bar is centred on the split line. In a compact block, the bar
        // rises 12 px above the top into an open slot 12 wide and 46 deep.
        const QRectF bar = halves ? QRectF(x - 4, front.center().y() - 26, 8, 52) : QRectF(x - 4, front.top() - 12, 8, 56);
        if (!halves) {
            outline(p);
            p.drawRect(QRectF(x - 6, front.top(), 12, 46));
        }
        // When neutralOptional is set, only the last pole is dashed.
        barSection(p, bar, s.neutralOptional && i == poles - 1);
        phaseLabel(p, QPointF(x, front.bottom() - 12), phaseName(i, poles));
    }
    if (s.rods > 0) {
        // Each rod is drawn dashed through the whole height, 16 px inside each end, with a nut
        // above and below.
        for (const double x : {front.left() + 16, front.right() - 16}) {
            p.setPen(QPen(dark, 1, Qt::DashLine));
            p.drawLine(QPointF(x, front.top() - 12), QPointF(x, front.bottom() + 12));
            outline(p);
            p.drawRect(QRectF(x - 7, front.top() - 8, 14, 8));
            p.drawRect(QRectF(x - 7, front.bottom(), 14, 8));
        }
    }
    // The fixedSpacing text becomes the label of a dimension between the first two bar centres, so
    // it needs at least two poles.
    if (!s.fixedSpacing.isEmpty() && centres.size() > 1)
        dimension(p, QPointF(centres[0], front.top() - 12), QPointF(centres[1], front.top() - 12), -18, s.fixedSpacing);
    dimension(p, front.bottomLeft(), front.bottomRight(), 30, QStringLiteral("W"));
    dimension(p, front.topLeft(), front.bottomLeft(), -28, QStringLiteral("H"));
    dimension(p, side.bottomLeft(), side.bottomRight(), 30, QStringLiteral("D"));
}

// Front and side view of a support for bars lying flat: insulating blocks threaded on tie rods,
// each phase's bar lying flat in the slot between two blocks.
void flatSupportDrawing(QPainter &p, const Shape &s)
{
    const int poles = s.poles > 0 ? s.poles : 3;
    const int blocks = s.blocks > poles ? s.blocks : poles + 1;
    const double ratio = s.blockType == QLatin1String("LT") ? 0.9 : 0.45;
    const QRectF front(56, 58, 290, 84), side(400, 58, 48, 84);
    // The front is split as in drawFlatSupport, but over the drawing's 290-px front.
    const double gap = front.width() / (blocks * ratio + poles);
    const double width = gap * ratio;
    const double rodY = front.bottom() - 16;
    outline(p);
    double x = front.left();
    for (int i = 0; i < blocks; ++i) {
        outline(p);
        p.drawRect(QRectF(x, front.top(), width, front.height()));
        x += width;
        if (i < poles) {
            // Each bar is inset 1 px from the blocks on either side of its gap.
            barSection(p, QRectF(x + 1, front.top() + 22, gap - 2, 12), s.neutralOptional && i == poles - 1);
            phaseLabel(p, QPointF(x + gap / 2, front.top() + 48), phaseName(i, poles));
            x += gap;
        }
    }
    p.setPen(QPen(dark, 1, Qt::DashLine));
    p.drawLine(QPointF(front.left() - 14, rodY), QPointF(front.right() + 14, rodY));
    outline(p);
    // The nuts sit just outside each end of the front, on the rod's line.
    p.drawRect(QRectF(front.left() - 10, rodY - 7, 10, 14));
    p.drawRect(QRectF(front.right(), rodY - 7, 10, 14));
    p.drawRect(side);
    p.drawEllipse(QPointF(side.center().x(), rodY), 4, 4);
    dimension(p, front.bottomLeft(), front.bottomRight(), 30, QStringLiteral("W"));
    dimension(p, front.topLeft() - QPointF(10, 0), front.bottomLeft() - QPointF(10, 0), -20, QStringLiteral("H"));
    dimension(p, side.bottomLeft(), side.bottomRight(), 30, QStringLiteral("D"));
}

// A tie rod with washers and nuts at both ends, and the nut seen end on.
void kitDrawing(QPainter &p)
{
    const QRectF rod(60, 90, 320, 14);
    outline(p);
    p.drawRect(rod);
    p.setPen(QPen(dark, 0.7));
    // The thread hatching covers 40 px at each end of the rod, one stroke every 4 px.
    for (int t = 0; t < 40; t += 4) {
        p.drawLine(QPointF(rod.left() + t, rod.top()), QPointF(rod.left() + t + 3, rod.bottom()));
        p.drawLine(QPointF(rod.right() - t, rod.top()), QPointF(rod.right() - t - 3, rod.bottom()));
    }
    outline(p);
    // The washers face inward at both ends. At the left end the nut is at x and the washer follows
    // at x+18. At the right end the washer is at x and the nut follows at x+8.
    for (const double x : {rod.left() + 12, rod.right() - 34}) {
        const bool left = x < rod.center().x();
        p.drawRect(QRectF(left ? x + 18 : x, rod.center().y() - 19, 4, 38));
        p.drawRect(QRectF(left ? x : x + 8, rod.center().y() - 15, 18, 30));
    }
    dimension(p, rod.bottomLeft(), rod.bottomRight(), 44, QStringLiteral("W"));
    dimension(p, QPointF(rod.right() - 8, rod.center().y() - 15), QPointF(rod.right() - 8, rod.center().y() + 15), 26, QStringLiteral("H"));
    QPolygonF hex;
    // The nut is seen end on, with radius 22 around (455, 97).
    for (int i = 0; i < 6; ++i)
        hex << QPointF(455 + 22 * qCos(i * M_PI / 3), 97 + 22 * qSin(i * M_PI / 3));
    outline(p);
    p.drawPolygon(hex);
    p.drawEllipse(QPointF(455, 97), 7, 7);
    // The hexagon's top flat lies 22·sin 60° ≈ 19 above the centre and runs from 11 px left to 11
    // px right, so D spans that flat.
    dimension(p, QPointF(455 - 11, 97 - 19), QPointF(455 + 11, 97 - 19), -22, QStringLiteral("D"));
}

} // namespace

void writeLanguageBackground(const QString &path)
{
    // The image format has no alpha, so the gradient is filled over the whole image first.
    QImage img(494, 350, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 494, 350);
    g.setColorAt(0, QColor(0x16, 0x4a, 0x7a));
    g.setColorAt(1, QColor(0x2b, 0x7b, 0xc0));
    p.fillRect(img.rect(), g);
    drawBusbar(p, QRectF(10, 70, 300, 220), 1, false);
    p.setPen(Qt::white);
    p.setFont(font(34, true));
    p.drawText(QRectF(24, 18, 270, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUADRELO"));
    p.setFont(font(12));
    p.drawText(QRectF(26, 62, 270, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zentrova · 4.1"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    // A translucent white band covers the bottom 48 px, from y = 302 to 350.
    p.drawRect(QRectF(0, 302, 494, 48));
    // Painting is ended before the image is written.
    p.end();
    save(img, path);
}

void writeProductPicture(const QString &path, const Shape &shape, const QString &seed)
{
    QImage img(196, 196, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // An 8-px margin surrounds a 180-px square drawing. The variant comes from the seed string.
    drawFamily(p, QRectF(8, 8, 180, 180), shape, seedOf(seed));
    p.end();
    save(img, path);
}

void writeGroupPicture(const QString &path, const QList<Shape> &shapes, const QString &seed)
{
    // No words: one picture serves every language.
    QImage img(620, 196, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i)
        drawFamily(p, QRectF(10 + i * 200, 8, 180, 180), shapes.value(i % std::max<qsizetype>(1, shapes.size())), seedOf(seed) + i);
    p.end();
    save(img, path);
}

void writeDrawing(const QString &path, const Shape &shape)
{
    QImage img(520, 196, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is set once here for the drawings drawn directly below. The helper drawings
    // reset it themselves.
    outline(p);
    const QString &family = shape.family;
    if (family == QLatin1String("BARRE")) {
        barDrawing(p, shape.drilled);
    } else if (family == QLatin1String("PORTABARRE")) {
        if (shape.kit)
            kitDrawing(p);
        else if (shape.arrangement == QLatin1Char('F'))
            flatSupportDrawing(p, shape);
        else
            transverseSupportDrawing(p, shape);
    } else if (family == QLatin1String("ISOLATORI")) {
        const QRectF body(220, 50, 80, 100);
        p.drawRect(body);
        p.drawRect(QRectF(252, 30, 16, 20));
        p.drawRect(QRectF(252, 150, 16, 20));
        dimension(p, body.topRight(), body.bottomRight(), 40, QStringLiteral("L"));
        dimension(p, QPointF(body.left(), body.bottom() + 20), QPointF(body.right(), body.bottom() + 20), 6, QStringLiteral("d"));
        dimension(p, QPointF(252, 30), QPointF(268, 30), -14, QStringLiteral("M"));
        // A and E are vertical dimensions because their points share an x.
        dimension(p, QPointF(220, 50), QPointF(220, 150), -40, QStringLiteral("A"));
        dimension(p, QPointF(252, 150), QPointF(252, 170), -70, QStringLiteral("E"));
        // top view: the hexagon across flats
        QPolygonF hex;
        // Top view of the hexagon, with radius 42 around (90, 98).
        for (int i = 0; i < 6; ++i)
            hex << QPointF(90 + 42 * qCos(i * M_PI / 3), 98 + 42 * qSin(i * M_PI / 3));
        outline(p);
        p.drawPolygon(hex);
        p.drawEllipse(QPointF(90, 98), 9, 9);
        // The top flat lies 42·sin 60° ≈ 36.4 above the centre and is 42 long, so Ch spans it from
        // 21 px left to 21 px right.
        dimension(p, QPointF(90 - 21, 98 - 36.4), QPointF(90 + 21, 98 - 36.4), -16, QStringLiteral("Ch"));
        dimension(p, QPointF(252, 50), QPointF(252, 62), -100, QStringLiteral("C"));
    } else if (family == QLatin1String("GIUNTI") || family == QLatin1String("TRECCE")) {
        // Two palms joined by a band. The same drawing serves both GIUNTI and TRECCE.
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
        dimension(p, QPointF(palmL.center().x() - 9, palmL.bottom()), QPointF(palmL.center().x() + 9, palmL.bottom()), 40,
                  QStringLiteral("d1"));
        dimension(p, QPointF(palmR.center().x() - 9, palmR.bottom()), QPointF(palmR.center().x() + 9, palmR.bottom()), 40,
                  QStringLiteral("d2"));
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
        // Only these two families get six holes, 30 apart, across the front view.
        if (family == QLatin1String("RIPARTITORI") || family == QLatin1String("MORSETTIERE"))
            for (int i = 0; i < 6; ++i)
                p.drawEllipse(QPointF(front.left() + 25 + i * 30, front.center().y()), 7, 7);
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
    // A white panel at the right holds the picture, and the text stays to its left within 590 px.
    p.drawRoundedRect(QRectF(640, 12, 244, 172), 12, 12);
    // With no family, three family pictures overlap across the panel, 78 apart, with variants 0, 1
    // and 2. Otherwise one picture fills it, with variant 1.
    if (family.isEmpty()) {
        for (int i = 0; i < 3; ++i)
            drawFamily(p, QRectF(632 + i * 78, 30, 110, 130),
                       familyShape(QStringList{QStringLiteral("BARRE"), QStringLiteral("ISOLATORI"), QStringLiteral("RIPARTITORI")}[i]), i);
    } else {
        drawFamily(p, QRectF(660, 14, 200, 168), familyShape(family), 1);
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

// The first line, trimmed, is the title. The rest is split at blank lines into blocks. A block
// starting with "# " becomes a heading. A block whose every row starts with "- " becomes a list.
// Any other block becomes a paragraph with its line breaks turned into spaces. For example, a
// block "- a\n- b\nText" is one paragraph, not a list. All text is HTML-escaped.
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
        const bool list =
            std::all_of(rows.begin(), rows.end(), [](const QString &r) { return r.trimmed().startsWith(QLatin1String("- ")); });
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
    // The document is laid out to the painter's viewport, so each layout page is exactly one PDF
    // page.
    doc.setPageSize(page.size());
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        // newPageFirst lets a caller that has already drawn on the current page start the text on
        // a fresh one.
        if (i > 0 || newPageFirst)
            pdf.newPage();
        painter.save();
        // Page i of the layout is shifted up by i page heights and clipped to its own band. For
        // example, with a page height of 1000, the second page is translated by -1000 and clipped
        // to y 1000 to 2000.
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
    // At 96 dpi, the pixel-sized fonts and coordinates match those used on the images.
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
    // The painter is declared after the writer, so it is destroyed first and ends the document
    // before the writer is closed.
    QPainter painter(&pdf);
    paginate(pdf, painter, doc, false);
}

void writeCatalogPdf(const QString &path, const QString &title, const QString &contentsTitle, const QList<CatalogPage> &pages)
{
    QPdfWriter pdf(path);
    setUp(pdf, title);
    QPainter p(&pdf);
    // All coordinates below are relative to the page area inside the margins.
    const QRectF area = p.viewport();
    // Page 1: cover.
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, QColor(0x13, 0x43, 0x6e));
    g.setColorAt(1, QColor(0x2b, 0x7b, 0xc0));
    p.fillRect(area, g);
    drawBusbar(p, QRectF(area.left() + 60, area.top() + 260, area.width() - 120, 380), 1, false);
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
        // A heading is listed only when it differs from the previous page's heading, so a run of
        // pages shares one line pointing at its first page. For example, headings A, A, B give A 3
        // and B 5.
        if (pages[i].heading == last)
            continue;
        last = pages[i].heading;
        p.drawText(QRectF(area.left(), y, area.width() - 60, 22), Qt::AlignLeft, pages[i].heading);
        // Catalog page i is printed as page i + 3, because the cover and the contents come first.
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
            // Entries stop once less than 80 px remain above the bottom, and that page's remaining
            // entries are not drawn.
            if (top > area.bottom() - 80)
                break;
            QImage thumb(90, 90, QImage::Format_ARGB32);
            thumb.fill(Qt::white);
            {
                QPainter tp(&thumb);
                // The entry's code seeds the variant, so a product looks the same here as in other
                // pictures made from its code.
                drawFamily(tp, QRectF(0, 0, 90, 90), e.shape, seedOf(e.code));
            }
            p.drawImage(QRectF(area.left(), top, 70, 70), thumb);
            p.setPen(steel);
            p.setFont(font(14, true));
            p.drawText(QRectF(area.left() + 84, top, area.width() - 84, 20), Qt::AlignLeft, e.code);
            p.setPen(dark);
            // A long description shrinks to its one line rather than losing its end.
            QFont description = font(12);
            // The size drops 1 px at a time and stops at 8 px, even if the text is still too wide.
            while (description.pixelSize() > 8
                   && QFontMetricsF(description, p.device()).horizontalAdvance(e.description) > area.width() - 84)
                description.setPixelSize(description.pixelSize() - 1);
            p.setFont(description);
            p.drawText(QRectF(area.left() + 84, top + 20, area.width() - 84, 20), Qt::AlignLeft | Qt::AlignVCenter, e.description);
            p.setFont(font(11));
            p.setPen(QColor(0x55, 0x5d, 0x66));
            p.drawText(QRectF(area.left() + 84, top + 40, area.width() - 84, 30), Qt::AlignLeft | Qt::TextWordWrap, e.details);
            // Each entry takes 82 px: the 70-px thumbnail plus a gap.
            top += 82;
        }
        p.setPen(QColor(0x80, 0x88, 0x90));
        p.setFont(font(11));
        p.drawText(QRectF(area.left(), area.bottom() - 20, area.width(), 20), Qt::AlignRight, QString::number(i + 3));
    }
}

} // namespace DataGen
