#pragma once

#include <QString>

class QSqlDatabase;

namespace DataGen {

// What a picture or drawing shows beyond its family, read from the catalog rows of the products
// that use it: one picture must not tell a drilled bar from a bare one, or a flat support from a
// transverse one, by chance.
struct Shape {
    QString family;
    bool drilled = false; // bars with holes at a pitch
    bool kit = false; // a support's tie-rod kit, not a support
    QChar arrangement; // supports: 'T' bars on edge across the support, 'F' bars lying flat
    QString blockType; // flat supports: LL or LT blocks
    int poles = 0; // supports: bar positions, 4 with the neutral
    bool neutralOptional = false; // a drawing shared by supports with and without the neutral
    int blocks = 0; // supports: insulating blocks
    int rods = 0; // supports: tie rods that clamp them
    QString fixedSpacing; // supports whose phase centres are fixed: the distance in mm
};

// The shape shared by the products whose `column` (Picture, Drawing or Codice) is `name`.
Shape shapeOf(QSqlDatabase &db, const QString &column, const QString &name);

} // namespace DataGen
