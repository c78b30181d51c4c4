#pragma once

#include <QIcon>
#include <QString>

// An SVG drawing as an icon, read when first drawn; empty when the file is missing.
QIcon svgIcon(const QString &path);
// An icon of the program's set, by name ("family_barre"); empty when there is none.
QIcon programIcon(const QString &name);
// The picture of a program icon drawn when the program was built at size x size device pixels,
// for reading it ahead; the file may not exist for that size.
QString programIconPicture(const QString &name, int size);
