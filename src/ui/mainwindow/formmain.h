#pragma once

#include "app/folders.h"
#include "basket/estimatefile.h"
#include "catalog/gridcolumns.h"
#include "i18n/translation.h"
#include "report/reportmodel.h"
#include "report/reporttexts.h"
#include "ui/common/programicon.h"
#include "ui/sizing/sizinghost.h"

#include <QMainWindow>

#include <functional>

class BasketPage;
class ContextualPanel;
class DataGridModel;
class FamilyButtonGroup;
class GridView;
class PictureLabel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class Ribbon;
class RibbonGroup;
class SearchBox;
class SizingPage;
struct SqlText;
class TModuloDati;
class TdlgAbout;
class TdlgCalc;
class TdlgLanguage;
class TdlgZoom;

// The main window: ribbon, selection panels, product and basket pages, status bar. It composes the
// parts and owns the state they share; its controls and handlers are its own.
class TFormMain : public QMainWindow, public SizingHost {
    Q_OBJECT
public:
    TFormMain(TModuloDati &dm, const ProgramFolders &folders, QWidget *parent = nullptr);
    // Everything in one program folder, as in a build folder.
    TFormMain(TModuloDati &dm, const QString &programFolder = ProgramFolders::programFolder(), QWidget *parent = nullptr);
    ~TFormMain() override;

    // The dialogs are made the first time one is needed, as children of this window, and get its
    // texts then: most runs never open them, and the start does not wait for them.
    struct DialogMakers {
        std::function<TdlgLanguage *()> language;
        std::function<TdlgCalc *()> calc;
        std::function<TdlgAbout *()> about;
        std::function<TdlgZoom *()> zoom;
    };
    void attachDialogs(DialogMakers makers);
    TdlgLanguage *languageDialog();
    TdlgCalc *calcDialog();
    TdlgAbout *aboutDialog();
    TdlgZoom *zoomDialog();

    // Show step then, unless the language dialog was cancelled, the window itself.
    // False when the program is to end without showing the window.
    bool startUp();

    TModuloDati &dataModule() const override { return m_dm; }
    const TranslationLookup &translations() const override { return m_translations; }
    WindowState &state() override { return m_state; }
    const WindowState &state() const { return m_state; }
    const ProgramFolders &folders() const { return m_folders; }
    QString spreadsheetFileName() const { return m_spreadsheetFileName; }
    DataGridModel *productsModel() const { return m_productsModel; }
    DataGridModel *basketModel() const { return m_basketModel; }
    const ReportTexts &reportTexts() const { return m_reportTexts; }
    // The basket laid out anew as the priced quotation or the material list.
    Report::Document basketReport(Report::Kind kind);
    // The file of the current product row's picture (0) or drawing (1); empty when it has none.
    QString currentProductImageFile(int source) const;
    // Opens a saved estimate in place of the basket, asking first about unsaved changes; a file
    // handed over by the desktop or a second start comes here.
    void openEstimateFile(const QString &path);
    // Whether the basket differs from the estimate it was last saved to or opened from.
    bool estimateModified();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Life cycle.
    void FormCreate();
    bool FormShow();
    void FormActivate();
    void FormClose();
    void TimerTimer();

    // Texts and languages.
    void ApplyMainFormTexts();
    void SwitchLanguage(const QString &code);
    void RefreshBasketDescriptions(const QString &pISOLanguageCode);

    // Catalog browsing.
    void FamilyCommand(const QString &family);
    void OpenFamilyProducts(const QString &pFamiglia);
    void OpenProductsByCode(const QString &pText);
    void ResetHomeView();
    void beRicercaArticoloChange();
    void beRicercaArticoloEnter();
    void FocusFirstProductRow();
    void GridProductsDBTableView1FocusedRecordChanged(const QModelIndex &current);
    void ImagePictureClick();
    void ImageDrawingClick();
    void GridProductsDBTableView1DataSheetPropertiesButtonClick();
    void GridProductsDBTableView1InstructionsPropertiesButtonClick();
    void PageControlProductsBasketChange();

    // Basket and copper variant.
    void AddCodeToBasket(const QString &pCodice);
    void GridProductsDBTableView1AddToBasketPropertiesButtonClick();
    void GridProductsDBTableView1DblClick();
    void ActionNewExecute();
    void dxBarComboVarianteRameChange();
    void ApplyVariantPrices();

    // Reports.
    void SetGrandTotalCaption();
    void ActionPrint1Execute();
    void ActionPrint2Execute();
    void dxBarLargeButtonPrintScreenClick();

    // Estimates.
    void ActionOpenExecute();
    void ActionSaveExecute();
    void ActionSaveAsExecute();
    void ActionEstimateDetailsExecute();

    // Help.
    void ActionHelpExecute();
    void ActionEULAExecute();
    void ActionAboutExecute();

private:
    QString Traduzione(const QString &pFormName, const QString &pObjectName, const QString &pISOLanguageCode) const;
    // Looks a message key up in the current language and shows it with the key's box and buttons.
    int ShowMessage(const QString &key, const QString &suffix = QString());
    QString GetGroupDescription(const QString &pFamiglia, const QString &pGruppo);
    QString GetGroupCode(const QString &pFamiglia, const QString &pDesGruppo);
    void ApplyColumnLayout(ColumnLayout layout);
    void ShowFamilyImage(const QString &name);
    QString bannerFile(const QString &name, const QString &language) const;
    // The banner of the home view, by the name the catalog gives its pictures.
    static constexpr QLatin1String HomeBanner{"eCATALOGO"};
    void ClearSizingFilter(int page);
    // A sizing query in place of the product list: every group expanded, the first record focused.
    void OpenSizingQuery(const SqlText &sql);
    // Every group of the product grid expanded and its first record focused.
    void FocusFirstRecord();
    void FocusProductGrid();

    // What the sizing pages and the contextual panel reach of the window.
    bool catalogAvailable() const override;
    void openSizingQuery(const SqlText &sql) override { OpenSizingQuery(sql); }
    void clearSizingFilter(int page) override { ClearSizingFilter(page); }
    void applyColumnLayout(ColumnLayout layout) override { ApplyColumnLayout(layout); }
    void focusProductGrid() override { FocusProductGrid(); }
    void focusFirstRecord() override { FocusFirstRecord(); }
    void hideContextualPanels() override;
    void showMessageByKey(const QString &key) override { ShowMessage(key); }
    QString groupCode(const QString &family, const QString &description) override { return GetGroupCode(family, description); }
    QString groupDescription(const QString &family, const QString &group) override { return GetGroupDescription(family, group); }

    void readAheadFirstScreen() const;
    void buildRibbon();
    void buildPanels();
    void buildGrids();
    QAction *makeAction(const QString &name, const QString &iconName = QString(), const std::function<void()> &handler = {});
    // Puts a text where its table row points; false when no control of the window has that name.
    // named: the window's objects by name, when the caller has indexed them.
    bool applyText(const QString &target, int property, const QString &text, const QHash<QString, QObject *> *named = nullptr);
    // The window's texts for the controls of a dialog made after them.
    void applyTextsWithin(QWidget *dialog);
    // A dialog is made the first time it is asked for, and takes the window's texts then.
    template<class Dialog>
    Dialog *madeOnce(Dialog *&made, const std::function<Dialog *()> &make)
    {
        if (!made && make)
            applyTextsWithin(made = make());
        return made;
    }
    void openDocument(const QString &path);
    // The catalog commands and the basket follow which databases are in use; the status bar says why.
    void applyDatabaseState();
    void ShowCopperVariantNotice();
    void updateEmptyBasketButton();
    // The page of the selection stack with that index when it is a sizing page of its own. A
    // page is made the first time its family is opened, and takes the window's texts then: the
    // six pages were most of what the start built and did not show.
    SizingPage *sizingPage(int index);
    void connectReports();
    void buildEstimateMenu(QMenu *appMenu);
    void watchBasketForEstimate();
    void applyEstimateTexts();
    void refreshRecentMenu();
    void updateEstimateTitle();
    // The basket now matches that estimate (none after a new one): title, record and recent list.
    void rememberEstimate(const QString &file);
    void estimateStarted();
    // Save, discard or cancel; true when the caller may go on.
    bool confirmUnsavedEstimate();
    bool saveEstimateTo(const QString &file);
    bool saveEstimateAs();

    TModuloDati &m_dm;
    ProgramFolders m_folders;
    TranslationLookup m_translations;
    WindowState m_state;
    QString m_spreadsheetFileName;
    ReportTexts m_reportTexts;
    DataGridModel *m_productsModel = nullptr;
    DataGridModel *m_basketModel = nullptr;
    BasketPage *m_basketPage = nullptr;
    ContextualPanel *m_contextual = nullptr;
    std::vector<std::function<SizingPage *()>> m_pageMakers; // by index in the selection stack; empty once made
    FamilyButtonGroup *m_familyButtons = nullptr;
    DialogMakers m_dialogMakers;
    TdlgLanguage *m_dlgLanguage = nullptr;
    TdlgCalc *m_dlgCalc = nullptr;
    TdlgAbout *m_dlgAbout = nullptr;
    TdlgZoom *m_dlgZoom = nullptr;
    QLabel *m_databaseState = nullptr;
    Estimate::Record m_estimate;
    QTimer *m_estimateWatch = nullptr;
    QMetaObject::Connection m_focusWatch; // application-wide: dropped before the widgets go

    // The first activation maximises the window and shows the copper variant notice.
    int counterAct = 0;
    // The program's folders as the start set them.
    QString Folder_ProgramFiles;
    QString Folder_ProgramFiles_Pictures;
    QString Folder_ProgramFiles_Drawings;
    QString Folder_ProgramFiles_DataSheets;
    QString Folder_ProgramFiles_Instructions;
    QString Folder_ProgramFiles_Database;

    // Controls and commands, named as the rest of the program refers to them.
    Ribbon *ribbon = nullptr;
    QAction *ActionNew = nullptr;
    QAction *ActionOpen = nullptr;
    QAction *ActionSave = nullptr;
    QAction *ActionSaveAs = nullptr;
    QMenu *SubItemRecent = nullptr;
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
    QAction *dxBarButtonMorsettiere = nullptr;
    QAction *dxBarButtonTrecce = nullptr;
    QAction *dxBarButtonGuaine = nullptr;
    QAction *dxBarButtonGuide = nullptr;
    QAction *dxBarButtonAccessori = nullptr;
    QMenu *BarSubItemAltriProdotti = nullptr;
    SearchBox *beRicercaArticolo = nullptr;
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
    PictureLabel *ImagePicture = nullptr;
    PictureLabel *ImageDrawing = nullptr;
    PictureLabel *ImageGroup = nullptr;
    QSplitter *SplitterImages = nullptr;
    GridView *GridProducts = nullptr;
    GridView *GridBasket = nullptr;
    QToolButton *GridBasketNavigatorEmpty = nullptr;
    QTimer *Timer = nullptr;
};
