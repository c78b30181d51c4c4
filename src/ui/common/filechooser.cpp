/*
 * Supplies the file-picking service: the Qt file dialogs by default, or whatever chooser
 * setSaveFiles installs, which saveFiles returns until it is set back to null.
 */
#include "ui/common/filechooser.h"

#include <QFileDialog>

namespace {

class DialogSaveFileChooser : public SaveFileChooser {
public:
    QString chooseSaveFile(QWidget *parent, const QString &proposed, const QString &filter) override
    {
        // The program writes a new file whole; it replaces an existing one without asking.
        return QFileDialog::getSaveFileName(parent, QString(), proposed, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    }
    QString chooseDocumentFile(QWidget *parent, const QString &proposed, const QString &filter) override
    {
        // Without DontConfirmOverwrite, the dialog asks before it replaces an existing file.
        return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
    }
    QString chooseOpenFile(QWidget *parent, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    }
};

SaveFileChooser *g_saveFiles = nullptr;

} // namespace

namespace Services {
SaveFileChooser &saveFiles()
{
    static DialogSaveFileChooser real;
    // An installed chooser is never owned or deleted here, so it must outlive its installation.
    return g_saveFiles ? *g_saveFiles : real;
}
void setSaveFiles(SaveFileChooser *chooser)
{
    g_saveFiles = chooser;
}
} // namespace Services
