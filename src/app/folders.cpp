#include "app/folders.h"

#include <QCoreApplication>
#include <QDir>

namespace {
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
    return f;
}

QString ProgramFolders::programFolder()
{
    const QString home = qEnvironmentVariable("QUADRELO_HOME");
    if (!home.isEmpty())
        return withSeparator(home);
    return withSeparator(QCoreApplication::applicationDirPath());
}
