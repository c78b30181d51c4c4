#pragma once

#include <QString>

// The program folder and the data folders below it, each ending with a separator.
struct ProgramFolders {
    QString programFiles;
    QString pictures;
    QString drawings;
    QString dataSheets;
    QString instructions;
    QString database;

    static ProgramFolders under(const QString &programFolder);
    // The executable's folder, or the folder named by QUADRELO_HOME.
    static QString programFolder();

    QString settingsFile() const { return programFiles + QStringLiteral("Quadrelo.ini"); }
};
