/*
 * Builds candidate paths for banners, the catalog and the guide, with the chosen language first
 * and English second, and picks the first file that exists. It also turns a product's data-sheet
 * value into a PDF page, and that page into a command line for a recognised viewer.
 */
#include "catalog/files.h"

#include <QFileInfo>

namespace CatalogFiles {

QString firstExisting(const QStringList &candidates)
{
    for (const QString &c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    return {};
}

QStringList bannerCandidates(const QString &picturesFolder, const QString &name, const QString &languageCode)
{
    return {picturesFolder + name + QLatin1Char('_') + languageCode + QStringLiteral(".png"),
            picturesFolder + name + QStringLiteral("_EN.png")};
}

QStringList catalogCandidates(const QString &dataSheetsFolder, const QString &languageCode)
{
    return {dataSheetsFolder + QStringLiteral("CATALOGO_") + languageCode + QStringLiteral(".PDF"),
            dataSheetsFolder + QStringLiteral("CATALOGO_EN.PDF")};
}

QStringList guideCandidates(const QString &programFolder, const QString &languageCode)
{
    return {programFolder + QStringLiteral("Data/Quadrelo_") + languageCode + QStringLiteral(".PDF"),
            programFolder + QStringLiteral("Data/Quadrelo_EN.PDF")};
}

QString fileOf(const QString &folder, const QVariant &baseName, const QString &extension)
{
    const QString name = baseName.toString();
    if (baseName.isNull() || name.isEmpty())
        return {};
    return folder + name + extension;
}

int catalogPage(const QVariant &dataSheet)
{
    // Empty, null or invalid gives page 2; "5" gives 7; "5.5" or text that is not a number gives
    // 1.
    if (dataSheet.isNull() || !dataSheet.isValid() || dataSheet.toString().trimmed().isEmpty())
        return 2;
    bool ok = false;
    const double value = dataSheet.toString().trimmed().toDouble(&ok);
    if (!ok || value != double(qint64(value)))
        return 1;
    return int(value) + 2;
}

Launch viewerLaunch(const QString &desktopEntry, const QString &file, int page)
{
    const QString id = desktopEntry.trimmed().toLower();
    const QString n = QString::number(page);
    // Matched as a substring of the lower-cased id, in this order: "org.kde.okular.desktop" picks
    // okular. qpdfview gets the page after "#" in its file argument, mupdf as a second argument,
    // and an unknown viewer gives an invalid Launch.
    if (id.contains(QLatin1String("evince")))
        return {QStringLiteral("evince"), {QStringLiteral("-i"), n, file}};
    if (id.contains(QLatin1String("okular")))
        return {QStringLiteral("okular"), {QStringLiteral("-p"), n, file}};
    if (id.contains(QLatin1String("zathura")))
        return {QStringLiteral("zathura"), {QStringLiteral("-P"), n, file}};
    if (id.contains(QLatin1String("qpdfview")))
        return {QStringLiteral("qpdfview"), {file + QLatin1Char('#') + n}};
    if (id.contains(QLatin1String("mupdf")))
        return {QStringLiteral("mupdf"), {file, n}};
    return {};
}

} // namespace CatalogFiles
