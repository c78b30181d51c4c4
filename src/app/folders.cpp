/*
 * Builds the program's folder paths from one base folder, each made absolute, cleaned and ended
 * with '/'. under() derives every data folder from the program folder and puts the user's files
 * there too. installed() keeps those data folders but moves the user's files to a folder of their
 * own. forThisRun() chooses between the two from QUADRELO_HOME and from what lies beside the
 * executable, and estimateFile() follows that choice.
 */
#include "app/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// cleanPath drops a trailing slash, so the separator is added back afterwards; a root "/" keeps it
// and gets no second one.
QString withSeparator(const QString &folder)
{
    QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}
} // namespace

ProgramFolders ProgramFolders::under(const QString &programFolder)
{
    ProgramFolders f;
    f.programFiles = withSeparator(programFolder);
    f.pictures = f.programFiles + QStringLiteral("Data/Pictures/");
    f.drawings = f.programFiles + QStringLiteral("Data/Drawings/");
    f.dataSheets = f.programFiles + QStringLiteral("Data/DataSheets/");
    f.instructions = f.programFiles + QStringLiteral("Data/Instructions/");
    f.database = f.programFiles + QStringLiteral("Data/Database/");
    f.userFiles = f.programFiles;
    return f;
}

ProgramFolders ProgramFolders::installed(const QString &dataFolder, const QString &userFolder)
{
    ProgramFolders f = under(dataFolder);
    f.userFiles = withSeparator(userFolder);
    return f;
}

ProgramFolders ProgramFolders::forThisRun()
{
    // programFolder() reads the variable again and uses it, so both agree on the folder.
    if (!qEnvironmentVariableIsEmpty("QUADRELO_HOME"))
        return under(programFolder());
    const QString exe = withSeparator(QCoreApplication::applicationDirPath());
    // cleanPath resolves the "..", so an executable in "/usr/bin/" gives "/usr/share/quadrelo/".
    const QString shared = withSeparator(exe + QStringLiteral("../share/quadrelo"));
    // A Data folder beside the executable means a build-folder run. With no installed Data folder
    // either, the executable's folder is still used.
    if (QFileInfo(exe + QStringLiteral("Data")).isDir() || !QFileInfo(shared + QStringLiteral("Data")).isDir())
        return under(exe);
    return installed(shared, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString ProgramFolders::programFolder()
{
    const QString home = qEnvironmentVariable("QUADRELO_HOME");
    if (!home.isEmpty())
        return withSeparator(home);
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString ProgramFolders::estimateFile() const
{
    // When the user's files are apart, the basket lives with them; otherwise it lives under
    // Data/Database/ beside its template.
    return (userFilesApart() ? userFiles : database) + QStringLiteral("ZEstimate.mdb");
}

QString ProgramFolders::estimateTemplateFile() const
{
    return database + QStringLiteral("ZEstimate.mod");
}
