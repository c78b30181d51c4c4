#pragma once

#include <QString>

// Where the program's files are, each folder ending with a separator. The catalog, texts,
// pictures, documents and the empty estimate are the program's and may be read-only; the
// settings file and the basket are the user's. Run from a build folder or from QUADRELO_HOME one
// folder holds both; installed, the user's files live in the user's own data folder.
struct ProgramFolders {
    QString programFiles;
    QString pictures;
    QString drawings;
    QString dataSheets;
    QString instructions;
    QString database;
    QString userFiles; // the settings file and, when apart from the program's, the basket

    // Everything below one program folder, as in a build folder.
    static ProgramFolders under(const QString &programFolder);
    // An installed program: its data folder (holding Data/) and the user's own folder.
    static ProgramFolders installed(const QString &dataFolder, const QString &userFolder);
    // The folders of this run: QUADRELO_HOME, else the executable's folder when it holds a Data/
    // folder, else the installed data beside the executable's prefix with the user's data folder.
    static ProgramFolders forThisRun();
    // The executable's folder, or the folder named by QUADRELO_HOME.
    static QString programFolder();

    bool userFilesApart() const { return userFiles != programFiles; }
    QString settingsFile() const { return userFiles + QStringLiteral("Quadrelo.ini"); }
    QString estimateFile() const;
    QString estimateTemplateFile() const;
};
