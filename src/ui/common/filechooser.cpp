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
};

SaveFileChooser *g_saveFiles = nullptr;

} // namespace

QString SaveFileChooser::chooseOpenFile(QWidget *parent, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

namespace Services {
SaveFileChooser &saveFiles()
{
    static DialogSaveFileChooser real;
    return g_saveFiles ? *g_saveFiles : real;
}
void setSaveFiles(SaveFileChooser *chooser)
{
    g_saveFiles = chooser;
}
} // namespace Services
