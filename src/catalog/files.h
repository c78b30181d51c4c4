#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// How the catalog's pictures and documents are found, and how a PDF viewer is told the page.
namespace CatalogFiles {

// The first of the candidate paths that exists, or an empty string.
QString firstExisting(const QStringList &candidates);

// Family banner: N_L.png, else N_EN.png, in the pictures folder.
QStringList bannerCandidates(const QString &picturesFolder, const QString &name, const QString &languageCode);
// Catalog: CATALOGO_L.PDF, else CATALOGO_EN.PDF.
QStringList catalogCandidates(const QString &dataSheetsFolder, const QString &languageCode);
// User guide: Data/Quadrelo_L.PDF, else Data/Quadrelo_EN.PDF.
QStringList guideCandidates(const QString &programFolder, const QString &languageCode);

// Folder + base name + extension, or empty when the name has no value.
QString fileOf(const QString &folder, const QVariant &baseName, const QString &extension);

// Page to open: the stored page reference plus 2; empty counts as 0, unreadable gives page 1.
int catalogPage(const QVariant &dataSheet);

// How to start a known PDF viewer at a page, from its desktop entry id
// (as "xdg-mime query default application/pdf" prints it).
struct Launch {
    QString program;
    QStringList arguments;
    bool isValid() const { return !program.isEmpty(); }
};
Launch viewerLaunch(const QString &desktopEntry, const QString &file, int page);

} // namespace CatalogFiles
