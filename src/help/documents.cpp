#include "help/documents.h"

#include "catalog/files.h"
#include "version.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
// Error numbers in the numbering users know from the desktop's "open" requests.
constexpr int FileNotFound = 2;
constexpr int NoAssociation = 31;

QString defaultPdfViewer()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(500);
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}
} // namespace

int DesktopDocumentOpener::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : NoAssociation;
}

int DesktopDocumentOpener::openAtPage(const QString &path, int page)
{
    const CatalogFiles::Launch launch = CatalogFiles::viewerLaunch(defaultPdfViewer(), path, page);
    if (!launch.isValid())
        return open(path); // a viewer we cannot tell the page: at least open the document
    return QProcess::startDetached(launch.program, launch.arguments) ? 0 : FileNotFound;
}

QString eulaDocumentPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("Data/Quadrelo_EULA.PDF");
}

QString versionText(int major, int minor, int release, int build)
{
    return QStringLiteral("%1.%2.%3 Build: %4").arg(major).arg(minor).arg(release).arg(build);
}

QString programVersionText()
{
    return versionText(QUADRELO_VERSION_MAJOR, QUADRELO_VERSION_MINOR, QUADRELO_VERSION_PATCH, QUADRELO_VERSION_BUILD);
}
