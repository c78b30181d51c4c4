/*
 * Declares the first-start language dialog. It keeps a reference to the data module, a copy of the
 * program folders, a callback for the main window's language and a translations lookup over the
 * module's tblTranslations; the widget pointers are public and filled in by the constructor.
 */
#pragma once

#include "app/folders.h"
#include "i18n/translation.h"

#include "ui/common/picturelabel.h"
#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QToolButton;
class TModuloDati;

// First-start dialog: accept the licence agreement, then choose the interface language.
class TdlgLanguage : public QDialog {
    Q_OBJECT
public:
    // currentLanguage gives the main window's language, used for this dialog's messages.
    TdlgLanguage(TModuloDati &dm, const ProgramFolders &folders, std::function<QString()> currentLanguage, QWidget *parent = nullptr);
    // Builds the folders from one program folder and delegates to the constructor above.
    TdlgLanguage(TModuloDati &dm, const QString &programFolder, std::function<QString()> currentLanguage, QWidget *parent = nullptr);

    QString Traduzione(const QString &pFormName, const QString &pObjectName, const QString &pISOLanguageCode) const;
    void SetupLanguage(const QString &pISOLanguageCode);

    void FormShow();
    void EvalEnabling();
    void lblShowEULAClick();

    QToolButton *btnClose;
    QPushButton *btnLinguaIT;
    QPushButton *btnLinguaEN;
    QPushButton *btnLinguaFR;
    QPushButton *btnLinguaDE;
    QPushButton *btnLinguaES;
    QCheckBox *cbEULAConfirmation;
    ClickableLabel *lblShowEULA;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Writes the code to the settings file, accepts, and throws when the write failed.
    void chooseLanguage(const QString &code);
    TModuloDati &m_dm;
    ProgramFolders m_folders;
    std::function<QString()> m_currentLanguage;
    TranslationLookup m_translations;
    // Drawn by paintEvent when not null; otherwise a gradient is drawn.
    QPixmap m_background;
};
