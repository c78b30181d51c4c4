#pragma once

#include <QString>

class QWidget;

// Where a file is written to or read from: the user picks it. Tests install their own chooser.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // An export's file, replaced without asking; empty when the user cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &proposed, const QString &filter) = 0;
    // A document's file: replacing one that exists is asked first. Empty when the user cancelled.
    virtual QString chooseDocumentFile(QWidget *parent, const QString &proposed, const QString &filter) = 0;
    // A file to open, starting in `folder`; empty when the user cancelled.
    virtual QString chooseOpenFile(QWidget *parent, const QString &folder, const QString &filter) = 0;
};

namespace Services {
SaveFileChooser &saveFiles();
void setSaveFiles(SaveFileChooser *chooser); // nullptr restores the file dialog
} // namespace Services
