#include "help/documents.h"

#include "catalog/files.h"
#include "version.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace {

// The desktop's tools answer in a fraction of a second; one that hangs must not freeze the window.
constexpr int ToolTimeoutMs = 2000;

// The desktop entry id of the default application for a type ("" when there is none), or
// nothing when the desktop cannot be asked.
std::optional<QString> defaultApplication(const QString &mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(ToolTimeoutMs))
        return std::nullopt;
    if (!query.waitForFinished(ToolTimeoutMs)) {
        query.kill();
        query.waitForFinished(500);
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// Where the desktop keeps the entry, looked up the way the launcher does: "vendor-app.desktop"
// also as "vendor/app.desktop", and in sub-folders.
QString desktopEntryFile(const QString &id)
{
    QString nested = id;
    if (const int dash = id.indexOf(QLatin1Char('-')); dash > 0)
        nested[dash] = QLatin1Char('/');
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        for (const QString &candidate : {folder + QLatin1Char('/') + id, folder + QLatin1Char('/') + nested})
            if (QFileInfo(candidate).isFile())
                return candidate;
        QDirIterator it(folder, {id}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

// The program an entry starts (the first word of its Exec line); empty when it has none.
QString entryProgram(const QString &entryFile)
{
    QFile f(entryFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec=")))
            continue;
        const QString exec = line.mid(5).trimmed();
        if (exec.startsWith(QLatin1Char('"')))
            return exec.mid(1, exec.indexOf(QLatin1Char('"'), 1) - 1);
        return exec.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    }
    return {};
}

bool programExists(const QString &program)
{
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Whether the application of a desktop entry id is installed and can be started.
bool applicationAvailable(const QString &id)
{
    if (id.isEmpty())
        return false;
    const QString entry = desktopEntryFile(id);
    if (entry.isEmpty())
        return false;
    const QString program = entryProgram(entry);
    return program.isEmpty() || programExists(program); // no Exec line: the desktop starts it its own way
}

// 0, or NoAssociation when the desktop named an application for the type that is not installed
// or named none at all. A desktop that cannot be asked is left to try.
int checkApplication(const std::optional<QString> &application)
{
    return application && !applicationAvailable(*application) ? OpenError::NoAssociation : 0;
}

int launchDefault(const QString &path)
{
    if (QProcess::startDetached(QStringLiteral("xdg-open"), {path}))
        return 0;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : OpenError::NoAssociation;
}

} // namespace

int documentReadability(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return OpenError::FileNotFound;
    QFile f(path);
    char first = 0;
    if (!f.open(QIODevice::ReadOnly) || f.read(&first, 1) < 0)
        return OpenError::AccessDenied;
    return 0;
}

int DesktopDocumentOpener::open(const QString &path)
{
    if (const int error = documentReadability(path))
        return error;
    if (const int error = checkApplication(defaultApplication(QMimeDatabase().mimeTypeForFile(path).name())))
        return error;
    return launchDefault(path);
}

int DesktopDocumentOpener::openAtPage(const QString &path, int page)
{
    if (const int error = documentReadability(path))
        return error;
    const std::optional<QString> viewer = defaultApplication(QStringLiteral("application/pdf"));
    if (const int error = checkApplication(viewer))
        return error;
    const CatalogFiles::Launch launch = CatalogFiles::viewerLaunch(viewer.value_or(QString()), path, page);
    if (launch.isValid() && QProcess::startDetached(launch.program, launch.arguments))
        return 0;
    // A viewer we cannot tell the page, or one installed under another name: at least open the document.
    return launchDefault(path);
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
