#pragma once

#include "shapes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace DataGen {

// The language dialog's background: room on the right for the buttons, at the bottom for the
// licence line.
void writeLanguageBackground(const QString &path);

// A paginated PDF from a text source: the first line is the title, paragraphs are separated by
// a blank line, "# " starts a heading and lines starting with "- " make a bullet list.
void writeTextPdf(const QString &path, const QString &source);

// Product picture, group picture and dimensioned drawing of a product type. The seed varies the
// look of products that the shape does not tell apart; a group picture shows up to three of the
// group's product shapes side by side.
void writeProductPicture(const QString &path, const Shape &shape, const QString &seed);
void writeGroupPicture(const QString &path, const QList<Shape> &shapes, const QString &seed);
void writeDrawing(const QString &path, const Shape &shape);
// The family banner shown above the product list, with the family's name.
void writeBanner(const QString &path, const QString &family, const QString &title, const QString &subtitle);

// One catalog page: its number and the products it lists.
struct CatalogEntry {
    QString code;
    QString description;
    Shape shape;
    QString details;
};
struct CatalogPage {
    QString heading;
    QList<CatalogEntry> entries;
};
// pages[0] is the page listed as 1; cover and contents come before and are pages 1 and 2 of the
// file, so catalog page n prints as page n + 2.
void writeCatalogPdf(const QString &path, const QString &title, const QString &contentsTitle, const QList<CatalogPage> &pages);

} // namespace DataGen
