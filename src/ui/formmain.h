/*
 * Declares the main window class that holds the program's shared state and its named controls. It
 * is built around a data module, which it keeps by reference, and a program folder. The dialogs
 * come later through attachDialogs. startUp then runs the show step and decides whether the window
 * appears at all. The public folder, language and selection fields are read and written directly
 * by the window's other parts. The private members keep the folders, the translation lookup, the
 * spreadsheet file name and the attached dialogs.
 */
#pragma once

#include "app/folders.h"
#include "i18n/translation.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeView;
class Ribbon;
class RibbonGroup;
class TModuloDati;
class TdlgAbout;
class TdlgCalc;
class TdlgLanguage;
class TdlgZoom;

// The main window: ribbon, selection panels, product and basket pages, status bar.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // The data module is held as a reference, so it must outlive the window. The program folder
    // defaults to the one ProgramFolders reports.
    TFormMain(TModuloDati &dm, const QString &programFolder = ProgramFolders::programFolder(), QWidget *parent = nullptr);
    ~TFormMain() override;

    // The dialogs exist only after the main window; start-up hands them over once created.
    void attachDialogs(TdlgLanguage *language, TdlgCalc *calc, TdlgAbout *about, TdlgZoom *zoom);

    // Show step then, unless the language dialog was cancelled, the window itself.
    // False when the program is to end without showing the window.
    bool startUp();

    // Takes a form name, an object name and an ISO language code, so any part of the program can
    // ask for any form's text in any language.
    QString Traduzione(const QString &pFormName, const QString &pObjectName, const QString &pISOLanguageCode) const;
    // Looks a message key up in the current language and shows it with the key's box and buttons.
    int ShowMessage(const QString &key, const QString &suffix = QString());

    // Life cycle.
    void FormCreate();
    bool FormShow();
    void FormActivate();
    void FormClose();
    void TimerTimer();

    void ResetHomeView();
    void ApplyMainFormTexts();
    void RefreshBasketDescriptions(const QString &pISOLanguageCode);
    // Takes a language code, the same kind of value that ISOLanguageCode holds.
    void SwitchLanguage(const QString &code);

    TModuloDati &dataModule() const { return m_dm; }
    const ProgramFolders &folders() const { return m_folders; }
    QString spreadsheetFileName() const { return m_spreadsheetFileName; }

    // State shared by the window's parts.
    int counterAct = 0;
    // Folder paths read directly by the window's parts, alongside the folders() accessor.
    QString Folder_ProgramFiles;
    QString Folder_ProgramFiles_Pictures;
    QString Folder_ProgramFiles_Drawings;
    QString Folder_ProgramFiles_DataSheets;
    QString Folder_ProgramFiles_Instructions;
    QString Folder_ProgramFiles_Database;
    // Every report and translation call in the window passes this as the language to use.
    QString ISOLanguageCode;
    QString GFamiglia;
    QString GGruppo;
    QString GGruppo1;
    QString GGruppo2;
    // Plain flags with no accessor; any part that holds the window can switch them.
    bool GFiltroTecnicoAttivo = false;
    bool GFiltroTecnicoContestualeAttivo = false;
    // Copied into the grand-total caption of the basket reports.
    QString GVarianteRame;
    // Copied into the grand-total caption, beside the translated price-list column title.
    QString GListino;
    // The quotation print is gated on showsPrices for this code.
    QString GCountryCode;

    // Controls and commands, named as the rest of the program refers to them.
    Ribbon *ribbon = nullptr;
    // Every control pointer starts null and stays null until the window creates that control. Code
    // that runs early must not assume any of them exists.
    QAction *ActionNew = nullptr;
    QMenu *SubItemPrint = nullptr;
    QAction *ActionPrint1 = nullptr;
    QAction *ActionPrint2 = nullptr;
    QAction *ActionClose = nullptr;
    RibbonGroup *BarInserisci = nullptr;
    RibbonGroup *BarSearch = nullptr;
    RibbonGroup *BarTools = nullptr;
    RibbonGroup *BarHelp = nullptr;
    QAction *ActionAddBarre = nullptr;
    QAction *ActionAddPortabarre = nullptr;
    QAction *ActionAddIsolatori = nullptr;
    QAction *ActionAddBarreFlessibili = nullptr;
    QAction *ActionAddGiunti = nullptr;
    QAction *ActionAddRipartitori = nullptr;
    QAction *ActionAddMorsettiere = nullptr;
    QAction *ActionAddTrecce = nullptr;
    QAction *ActionAddGuaine = nullptr;
    QAction *ActionAddGuide = nullptr;
    QAction *ActionAddAccessori = nullptr;
    QToolButton *dxBarLargeButtonBarre = nullptr;
    QToolButton *dxBarLargeButtonPortaBarre = nullptr;
    QToolButton *dxBarLargeButtonIsolatori = nullptr;
    QToolButton *dxBarLargeButtonBarreFlessibili = nullptr;
    QToolButton *dxBarLargeButtonGiunti = nullptr;
    QToolButton *dxBarLargeButtonRipartitori = nullptr;
    QMenu *BarSubItemAltriProdotti = nullptr;
    QLineEdit *beRicercaArticolo = nullptr;
    QLabel *lblRicercaArticolo = nullptr;
    QMenu *BarSubItemCalcolo = nullptr;
    QAction *btnCalcoloIccTrasformatore = nullptr;
    QAction *btnCalcoloIn = nullptr;
    QAction *btnCalcoloIccPeack = nullptr;
    QAction *btnCalcoloIccTherm = nullptr;
    QAction *btnCalcoloIccGenerator = nullptr;
    QAction *dxBarLargeButtonPrintScreen = nullptr;
    QMenu *BarSubItemLingue = nullptr;
    QAction *btnLinguaIT = nullptr;
    QAction *btnLinguaEN = nullptr;
    QAction *btnLinguaFR = nullptr;
    QAction *btnLinguaDE = nullptr;
    QAction *btnLinguaES = nullptr;
    QComboBox *dxBarComboVarianteRame = nullptr;
    QLabel *lblVarianteRame = nullptr;
    QAction *ActionHelp = nullptr;
    QAction *ActionEULA = nullptr;
    QAction *ActionAbout = nullptr;

    QWidget *PanelProdottiSelezione = nullptr;
    QLabel *PanelProdottiSelezioneTitolo = nullptr;
    QStackedWidget *PageControlProductsFilters = nullptr;
    QWidget *PanelProdottiDimensionamento = nullptr;
    QLabel *lblCodiceProdottoDaDimensionare = nullptr;
    QComboBox *cbCodiceArticoloDaDimensionare = nullptr;
    QStackedWidget *PageControlFiltriContestuali = nullptr;
    QWidget *PanelFiltriContestuali_Image = nullptr;
    QTabWidget *PageControlProductsBasket = nullptr;
    QWidget *cxTabSheetArticoli = nullptr;
    QWidget *cxTabSheetBasket = nullptr;
    QWidget *PanelImages = nullptr;
    QWidget *PanelPicture = nullptr;
    QWidget *PanelDrawing = nullptr;
    QWidget *PanelGroup = nullptr;
    QLabel *ImagePicture = nullptr;
    QLabel *ImageDrawing = nullptr;
    QLabel *ImageGroup = nullptr;
    QSplitter *SplitterImages = nullptr;
    QTreeView *GridProducts = nullptr;
    QTreeView *GridBasket = nullptr;
    QTimer *Timer = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildRibbon();
    void buildPanels();
    // The handler defaults to empty, so an action can be made first and connected later.
    QAction *makeAction(const QString &name, const std::function<void()> &handler = {});
    void dxBarComboVarianteRameChange();
    void ShowCopperVariantNotice();

    TModuloDati &m_dm;
    ProgramFolders m_folders;
    TranslationLookup m_translations;
    // Handed to each report preview, together with the translations and the current language.
    QString m_spreadsheetFileName;
    bool m_closed = false;
    // These four stay null until attachDialogs is called, so the window must not use them before
    // start-up hands them over.
    TdlgLanguage *m_dlgLanguage = nullptr;
    TdlgCalc *m_dlgCalc = nullptr;
    TdlgAbout *m_dlgAbout = nullptr;
    TdlgZoom *m_dlgZoom = nullptr;
};
