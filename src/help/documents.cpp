#include "help/documents.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
// No application is associated with the document, in the numbering users know from the desktop.
constexpr int NoAssociation = 31;
} // namespace

int DesktopDocumentOpener::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : NoAssociation;
}

QString eulaDocumentPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("Data/Quadrelo_EULA.PDF");
}
