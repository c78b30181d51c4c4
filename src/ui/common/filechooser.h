#pragma once

#include <QString>

class QWidget;

// Where a file is written to or read from: the user picks it. Tests install their own chooser.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // Empty when the user cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &proposed, const QString &filter) = 0;
    // A file to open, starting in `folder`; empty when the user cancelled.
    virtual QString chooseOpenFile(QWidget *parent, const QString &folder, const QString &filter);
};

namespace Services {
SaveFileChooser &saveFiles();
void setSaveFiles(SaveFileChooser *chooser); // nullptr restores the file dialog
} // namespace Services
