/*
 * Builds the main window and runs its start-up. The constructor first builds the ribbon and the
 * three-column central area with empty captions, then FormCreate opens the databases and reads the
 * language and price settings. startUp runs FormShow, which may ask for the language or close the
 * window, before showing it. Every caption and hint comes later from the translations table, keyed
 * by the object names given while building, so a renamed widget gets no text. Each signal handler,
 * and each step called from the window's events, runs under the general error handler.
 */
#include "ui/formmain.h"

#include "app/environment.h"
#include "app/inifile.h"
#include "basket/basketstore.h"
#include "data/modulodati.h"
#include "i18n/mainformtexts.h"
#include "i18n/messages.h"
#include "i18n/systemlanguage.h"
#include "ui/dlgcalc.h"
#include "ui/dlglanguage.h"
#include "ui/errorhandler.h"
#include "ui/messageservice.h"
#include "ui/ribbon.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

// Registers the compiled-in ui resource that holds the :/ui/ files. Q_INIT_RESOURCE cannot be used
// inside a namespace, so this function sits at file scope. The static local runs the macro once
// however many windows are built.
static void initUiResources()
{
    static const bool done = [] { Q_INIT_RESOURCE(ui); return true; }();
    Q_UNUSED(done);
}

namespace {

// The copper variant codes offered in the ribbon combo, in this order. The combo is not editable,
// so FormCreate selecting a stored code that is not listed leaves the current item unchanged.
const QStringList copperVariants = {
    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
    QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("L"),
    QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("Q"),
    QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("V"),
    QStringLiteral("Z"), QStringLiteral("ZA"), QStringLiteral("ZB"), QStringLiteral("ZC"), QStringLiteral("ZD"),
    QStringLiteral("ZE")};

// A fixed 30-pixel coloured strip for a panel title; its text is filled in later by
// ApplyMainFormTexts through the given object name.
QLabel *titleBar(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedHeight(30);
    l->setIndent(8);
    l->setStyleSheet(QStringLiteral("background: #1f5f99; color: white; font-weight: bold;"));
    return l;
}

} // namespace

TFormMain::TFormMain(TModuloDati &dm, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_folders(ProgramFolders::under(programFolder)),
      m_translations(dm.tblTranslations)
{
    // Before buildPanels, whose logo is read from :/ui/logo.svg.
    initUiResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    resize(1280, 800);
    // The widgets must exist before FormCreate, which sets the variant combo, and before any text
    // is applied.
    buildRibbon();
    buildPanels();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setFixedHeight(20);

    // Every three seconds any tooltip on screen is hidden, so none stays up longer than that.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(3000);
    connect(Timer, &QTimer::timeout, this, guard([this] { TimerTimer(); }));
    Timer->start();

    // A failure here, such as a database that will not open, is shown in an error box and
    // construction still completes.
    guarded([this] { FormCreate(); });
}

TFormMain::~TFormMain() = default;

// Only the pointers are stored. FormShow checks the language dialog for null, so it must be
// attached before startUp for the first-run language question to appear.
void TFormMain::attachDialogs(TdlgLanguage *language, TdlgCalc *calc, TdlgAbout *about, TdlgZoom *zoom)
{
    m_dlgLanguage = language;
    m_dlgCalc = calc;
    m_dlgAbout = about;
    m_dlgZoom = zoom;
}

// Each action is parented to the window. An empty handler makes no connection, so that action does
// nothing when triggered. guard drops the triggered flag because the wrapping lambda takes no
// argument.
QAction *TFormMain::makeAction(const QString &name, const std::function<void()> &handler)
{
    auto *a = new QAction(this);
    a->setObjectName(name);
    if (handler)
        connect(a, &QAction::triggered, this, guard([handler] { handler(); }));
    return a;
}

void TFormMain::buildRibbon()
{
    ribbon = new Ribbon(this);
    setMenuWidget(ribbon);

    // Application menu.
    ActionNew = makeAction(QStringLiteral("ActionNew"));
    ActionPrint1 = makeAction(QStringLiteral("ActionPrint1"));
    ActionPrint2 = makeAction(QStringLiteral("ActionPrint2"));
    // The window's closeEvent closes the databases.
    ActionClose = makeAction(QStringLiteral("ActionClose"), [this] { close(); });
    QMenu *appMenu = ribbon->applicationMenu();
    appMenu->addAction(ActionNew);
    // The print submenu's title comes later from ApplyMainFormTexts, by its object name.
    SubItemPrint = appMenu->addMenu(QString());
    SubItemPrint->setObjectName(QStringLiteral("SubItemPrint"));
    SubItemPrint->addAction(ActionPrint1);
    SubItemPrint->addAction(ActionPrint2);
    appMenu->addSeparator();
    appMenu->addAction(ActionClose);

    // The group calls address tabs by position, which follows the order of the two addTab calls
    // below.
    const int home = 0;
    ribbon->addTab(QStringLiteral("RibbonTabHome"), QStringLiteral("Home"));
    const int help = 1;
    ribbon->addTab(QStringLiteral("RibbonTabHelp"), QStringLiteral("Help"));

    BarInserisci = ribbon->addGroup(home, QStringLiteral("BarInserisci"));
    ActionAddBarre = makeAction(QStringLiteral("ActionAddBarre"));
    ActionAddPortabarre = makeAction(QStringLiteral("ActionAddPortabarre"));
    ActionAddIsolatori = makeAction(QStringLiteral("ActionAddIsolatori"));
    ActionAddBarreFlessibili = makeAction(QStringLiteral("ActionAddBarreFlessibili"));
    ActionAddGiunti = makeAction(QStringLiteral("ActionAddGiunti"));
    ActionAddRipartitori = makeAction(QStringLiteral("ActionAddRipartitori"));
    ActionAddMorsettiere = makeAction(QStringLiteral("ActionAddMorsettiere"));
    ActionAddTrecce = makeAction(QStringLiteral("ActionAddTrecce"));
    ActionAddGuaine = makeAction(QStringLiteral("ActionAddGuaine"));
    ActionAddGuide = makeAction(QStringLiteral("ActionAddGuide"));
    ActionAddAccessori = makeAction(QStringLiteral("ActionAddAccessori"));
    dxBarLargeButtonBarre = BarInserisci->addLargeButton(ActionAddBarre, QStringLiteral("dxBarLargeButtonBarre"));
    dxBarLargeButtonPortaBarre = BarInserisci->addLargeButton(ActionAddPortabarre, QStringLiteral("dxBarLargeButtonPortaBarre"));
    dxBarLargeButtonIsolatori = BarInserisci->addLargeButton(ActionAddIsolatori, QStringLiteral("dxBarLargeButtonIsolatori"));
    dxBarLargeButtonBarreFlessibili = BarInserisci->addLargeButton(ActionAddBarreFlessibili, QStringLiteral("dxBarLargeButtonBarreFlessibili"));
    dxBarLargeButtonGiunti = BarInserisci->addLargeButton(ActionAddGiunti, QStringLiteral("dxBarLargeButtonGiunti"));
    dxBarLargeButtonRipartitori = BarInserisci->addLargeButton(ActionAddRipartitori, QStringLiteral("dxBarLargeButtonRipartitori"));
    // The remaining product actions sit in a menu behind one large button. The button's text is
    // copied from the menu title at the end of ApplyMainFormTexts.
    BarSubItemAltriProdotti = new QMenu(this);
    BarSubItemAltriProdotti->setObjectName(QStringLiteral("BarSubItemAltriProdotti"));
    BarSubItemAltriProdotti->addActions({ActionAddMorsettiere, ActionAddTrecce, ActionAddGuaine, ActionAddGuide, ActionAddAccessori});
    BarInserisci->addLargeMenuButton(BarSubItemAltriProdotti, QStringLiteral("BarSubItemAltriProdottiButton"));

    BarSearch = ribbon->addGroup(home, QStringLiteral("BarSearch"));
    // The line edit has no caption of its own, so ApplyMainFormTexts sends its caption to the
    // buddy label and the placeholder, and its hint to the line edit.
    auto *searchBox = new QWidget(BarSearch);
    auto *searchLayout = new QHBoxLayout(searchBox);
    searchLayout->setContentsMargins(4, 0, 4, 0);
    lblRicercaArticolo = new QLabel(searchBox);
    lblRicercaArticolo->setObjectName(QStringLiteral("lblRicercaArticolo"));
    beRicercaArticolo = new QLineEdit(searchBox);
    beRicercaArticolo->setObjectName(QStringLiteral("beRicercaArticolo"));
    beRicercaArticolo->setClearButtonEnabled(true);
    beRicercaArticolo->setMinimumWidth(160);
    lblRicercaArticolo->setBuddy(beRicercaArticolo);
    searchLayout->addWidget(lblRicercaArticolo);
    searchLayout->addWidget(beRicercaArticolo);
    BarSearch->addWidget(searchBox);

    BarTools = ribbon->addGroup(home, QStringLiteral("BarTools"));
    BarSubItemCalcolo = new QMenu(this);
    BarSubItemCalcolo->setObjectName(QStringLiteral("BarSubItemCalcolo"));
    btnCalcoloIccTrasformatore = makeAction(QStringLiteral("btnCalcoloIccTrasformatore"));
    btnCalcoloIn = makeAction(QStringLiteral("btnCalcoloIn"));
    btnCalcoloIccPeack = makeAction(QStringLiteral("btnCalcoloIccPeack"));
    btnCalcoloIccTherm = makeAction(QStringLiteral("btnCalcoloIccTherm"));
    btnCalcoloIccGenerator = makeAction(QStringLiteral("btnCalcoloIccGenerator"));
    BarSubItemCalcolo->addActions({btnCalcoloIccTrasformatore, btnCalcoloIn, btnCalcoloIccPeack, btnCalcoloIccTherm, btnCalcoloIccGenerator});
    BarTools->addLargeMenuButton(BarSubItemCalcolo, QStringLiteral("BarSubItemCalcoloButton"));
    dxBarLargeButtonPrintScreen = makeAction(QStringLiteral("dxBarLargeButtonPrintScreen"));
    BarTools->addLargeButton(dxBarLargeButtonPrintScreen, QStringLiteral("dxBarLargeButtonPrintScreenButton"));
    BarSubItemLingue = new QMenu(this);
    BarSubItemLingue->setObjectName(QStringLiteral("BarSubItemLingue"));
    btnLinguaIT = makeAction(QStringLiteral("btnLinguaIT"), [this] { SwitchLanguage(QStringLiteral("IT")); });
    btnLinguaEN = makeAction(QStringLiteral("btnLinguaEN"), [this] { SwitchLanguage(QStringLiteral("EN")); });
    btnLinguaFR = makeAction(QStringLiteral("btnLinguaFR"), [this] { SwitchLanguage(QStringLiteral("FR")); });
    btnLinguaDE = makeAction(QStringLiteral("btnLinguaDE"), [this] { SwitchLanguage(QStringLiteral("DE")); });
    btnLinguaES = makeAction(QStringLiteral("btnLinguaES"), [this] { SwitchLanguage(QStringLiteral("ES")); });
    BarSubItemLingue->addActions({btnLinguaIT, btnLinguaEN, btnLinguaFR, btnLinguaDE, btnLinguaES});
    BarTools->addLargeMenuButton(BarSubItemLingue, QStringLiteral("BarSubItemLingueButton"));
    // The stretches centre the label and combo vertically. This box is the combo's parent, so
    // ApplyMainFormTexts hides it whole when prices are not shown.
    auto *variantBox = new QWidget(BarTools);
    auto *variantLayout = new QVBoxLayout(variantBox);
    variantLayout->setContentsMargins(4, 0, 4, 0);
    lblVarianteRame = new QLabel(variantBox);
    lblVarianteRame->setObjectName(QStringLiteral("lblVarianteRame"));
    dxBarComboVarianteRame = new QComboBox(variantBox);
    dxBarComboVarianteRame->setObjectName(QStringLiteral("dxBarComboVarianteRame"));
    dxBarComboVarianteRame->addItems(copperVariants);
    dxBarComboVarianteRame->setMinimumWidth(56);
    lblVarianteRame->setBuddy(dxBarComboVarianteRame);
    variantLayout->addStretch(1);
    variantLayout->addWidget(lblVarianteRame);
    variantLayout->addWidget(dxBarComboVarianteRame);
    variantLayout->addStretch(1);
    BarTools->addWidget(variantBox);
    // FormCreate blocks this signal while it shows the stored variant, so only a choice made by
    // the user reaches the handler.
    connect(dxBarComboVarianteRame, &QComboBox::currentTextChanged, this, guard([this] { dxBarComboVarianteRameChange(); }));

    BarHelp = ribbon->addGroup(help, QStringLiteral("BarHelp"));
    ActionHelp = makeAction(QStringLiteral("ActionHelp"));
    ActionEULA = makeAction(QStringLiteral("ActionEULA"));
    ActionAbout = makeAction(QStringLiteral("ActionAbout"));
    BarHelp->addLargeButton(ActionHelp, QStringLiteral("ActionHelpButton"));
    BarHelp->addLargeButton(ActionEULA, QStringLiteral("ActionEULAButton"));
    BarHelp->addLargeButton(ActionAbout, QStringLiteral("ActionAboutButton"));
}

// Three columns: a 233-pixel selection panel, a 233-pixel sizing panel hidden at start, and the
// products and basket tabs, which take the remaining width.
void TFormMain::buildPanels()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(2);

    PanelProdottiSelezione = new QWidget(central);
    PanelProdottiSelezione->setObjectName(QStringLiteral("PanelProdottiSelezione"));
    PanelProdottiSelezione->setFixedWidth(233);
    auto *selection = new QVBoxLayout(PanelProdottiSelezione);
    selection->setContentsMargins(0, 0, 0, 0);
    selection->setSpacing(0);
    PanelProdottiSelezioneTitolo = titleBar(QStringLiteral("PanelProdottiSelezioneTitolo"), PanelProdottiSelezione);
    selection->addWidget(PanelProdottiSelezioneTitolo);
    // Page 0 is the start page with the logo; the other six pages are told apart by object name.
    PageControlProductsFilters = new QStackedWidget(PanelProdottiSelezione);
    PageControlProductsFilters->setObjectName(QStringLiteral("PageControlProductsFilters"));
    for (const char *name : {"TabSheet00Start", "TabSheet01Barre", "TabSheet02Portabarre", "TabSheet03Isolatori",
                             "TabSheet04BarreFlessibili", "TabSheet05Giunti", "TabSheet06Ripartitori"}) {
        auto *page = new QWidget(PageControlProductsFilters);
        page->setObjectName(QString::fromLatin1(name));
        PageControlProductsFilters->addWidget(page);
    }
    auto *logo = new QLabel(PageControlProductsFilters->widget(0));
    logo->setObjectName(QStringLiteral("ImageLogo"));
    // Scaled to 200 pixels wide with smooth filtering; the height follows the drawing's
    // proportions.
    logo->setPixmap(QPixmap(QStringLiteral(":/ui/logo.svg")).scaledToWidth(200, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *startLayout = new QVBoxLayout(PageControlProductsFilters->widget(0));
    startLayout->addWidget(logo);
    startLayout->addStretch(1);
    selection->addWidget(PageControlProductsFilters, 1);
    // The title strip shows on every page but the start page. Moving to the page already current
    // emits nothing, so ResetHomeView also hides the strip itself.
    connect(PageControlProductsFilters, &QStackedWidget::currentChanged, this, guard([this](int page) {
                PanelProdottiSelezioneTitolo->setVisible(page != 0);
            }));
    columns->addWidget(PanelProdottiSelezione);

    PanelProdottiDimensionamento = new QWidget(central);
    PanelProdottiDimensionamento->setObjectName(QStringLiteral("PanelProdottiDimensionamento"));
    PanelProdottiDimensionamento->setFixedWidth(233);
    auto *sizing = new QVBoxLayout(PanelProdottiDimensionamento);
    sizing->setContentsMargins(0, 0, 0, 0);
    sizing->setSpacing(0);
    lblCodiceProdottoDaDimensionare = titleBar(QStringLiteral("lblCodiceProdottoDaDimensionare"), PanelProdottiDimensionamento);
    sizing->addWidget(lblCodiceProdottoDaDimensionare);
    cbCodiceArticoloDaDimensionare = new QComboBox(PanelProdottiDimensionamento);
    cbCodiceArticoloDaDimensionare->setObjectName(QStringLiteral("cbCodiceArticoloDaDimensionare"));
    sizing->addWidget(cbCodiceArticoloDaDimensionare);
    PageControlFiltriContestuali = new QStackedWidget(PanelProdottiDimensionamento);
    PageControlFiltriContestuali->setObjectName(QStringLiteral("PageControlFiltriContestuali"));
    for (const char *name : {"TabSheet00Portabarre", "TabSheet01Isolatori"}) {
        auto *page = new QWidget(PageControlFiltriContestuali);
        page->setObjectName(QString::fromLatin1(name));
        PageControlFiltriContestuali->addWidget(page);
    }
    sizing->addWidget(PageControlFiltriContestuali, 1);
    // A fixed 233-pixel area under the contextual filter pages, hidden by ResetHomeView.
    PanelFiltriContestuali_Image = new QWidget(PanelProdottiDimensionamento);
    PanelFiltriContestuali_Image->setObjectName(QStringLiteral("PanelFiltriContestuali_Image"));
    PanelFiltriContestuali_Image->setFixedHeight(233);
    sizing->addWidget(PanelFiltriContestuali_Image);
    PanelProdottiDimensionamento->hide();
    columns->addWidget(PanelProdottiDimensionamento);

    PageControlProductsBasket = new QTabWidget(central);
    PageControlProductsBasket->setObjectName(QStringLiteral("PageControlProductsBasket"));
    PageControlProductsBasket->setTabPosition(QTabWidget::South);
    PageControlProductsBasket->setDocumentMode(true);

    cxTabSheetArticoli = new QWidget(PageControlProductsBasket);
    cxTabSheetArticoli->setObjectName(QStringLiteral("cxTabSheetArticoli"));
    auto *products = new QVBoxLayout(cxTabSheetArticoli);
    products->setContentsMargins(0, 0, 0, 0);
    SplitterImages = new QSplitter(Qt::Vertical, cxTabSheetArticoli);
    SplitterImages->setObjectName(QStringLiteral("SplitterImages"));
    PanelImages = new QWidget(SplitterImages);
    PanelImages->setObjectName(QStringLiteral("PanelImages"));
    auto *images = new QHBoxLayout(PanelImages);
    images->setContentsMargins(0, 0, 0, 0);
    images->setSpacing(0);
    // The new label is written through the pointer so that the member is set. Its 1-by-1 minimum
    // lets the layout shrink it below the size of a pixmap it shows.
    const auto imagePanel = [this](const QString &panel, const QString &image, QLabel **label) {
        auto *w = new QWidget(PanelImages);
        w->setObjectName(panel);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        *label = new QLabel(w);
        (*label)->setObjectName(image);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setMinimumSize(1, 1);
        l->addWidget(*label);
        return w;
    };
    PanelPicture = imagePanel(QStringLiteral("PanelPicture"), QStringLiteral("ImagePicture"), &ImagePicture);
    // The photo panel keeps 198 pixels, and the drawing and group panels share the rest equally.
    // ResetHomeView shows only the group panel.
    PanelPicture->setFixedWidth(198);
    PanelDrawing = imagePanel(QStringLiteral("PanelDrawing"), QStringLiteral("ImageDrawing"), &ImageDrawing);
    PanelGroup = imagePanel(QStringLiteral("PanelGroup"), QStringLiteral("ImageGroup"), &ImageGroup);
    images->addWidget(PanelPicture);
    images->addWidget(PanelDrawing, 1);
    images->addWidget(PanelGroup, 1);
    PanelGroup->hide();
    SplitterImages->addWidget(PanelImages);
    GridProducts = new QTreeView(SplitterImages);
    GridProducts->setObjectName(QStringLiteral("GridProducts"));
    // The products grid is read-only.
    GridProducts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SplitterImages->addWidget(GridProducts);
    // Index 1 is the grid, so it takes any extra height when the window grows; the first split is
    // 200 pixels of pictures to 600 of grid.
    SplitterImages->setStretchFactor(1, 1);
    SplitterImages->setSizes({200, 600});
    products->addWidget(SplitterImages);
    PageControlProductsBasket->addTab(cxTabSheetArticoli, QString());

    cxTabSheetBasket = new QWidget(PageControlProductsBasket);
    cxTabSheetBasket->setObjectName(QStringLiteral("cxTabSheetBasket"));
    auto *basket = new QVBoxLayout(cxTabSheetBasket);
    basket->setContentsMargins(0, 0, 0, 0);
    GridBasket = new QTreeView(cxTabSheetBasket);
    GridBasket->setObjectName(QStringLiteral("GridBasket"));
    GridBasket->setRootIsDecorated(false);
    basket->addWidget(GridBasket);
    PageControlProductsBasket->addTab(cxTabSheetBasket, QString());
    columns->addWidget(PageControlProductsBasket, 1);

    setCentralWidget(central);
}

QString TFormMain::Traduzione(const QString &pFormName, const QString &pObjectName, const QString &pISOLanguageCode) const
{
    // Passes the lookup on to the translations table loaded with the data module.
    return m_translations.translate(pFormName, pObjectName, pISOLanguageCode);
}

int TFormMain::ShowMessage(const QString &key, const QString &suffix)
{
    // The message is shown in the window's current language, and the chosen button is returned as
    // an int.
    return int(showTranslatedMessage(m_translations, ISOLanguageCode, key, suffix));
}

void TFormMain::FormCreate()
{
    // Counts activations, so that FormActivate's first-time work runs once after creation.
    counterAct = 0;
    Folder_ProgramFiles = m_folders.programFiles;
    Folder_ProgramFiles_Pictures = m_folders.pictures;
    Folder_ProgramFiles_Drawings = m_folders.drawings;
    Folder_ProgramFiles_DataSheets = m_folders.dataSheets;
    Folder_ProgramFiles_Instructions = m_folders.instructions;
    Folder_ProgramFiles_Database = m_folders.database;

    // The databases must be open before their tables are activated, and both must come before the
    // environment table is read below.
    m_dm.openDatabases(Folder_ProgramFiles_Database);
    m_dm.activateTables();

    // Language, first pass: without a settings file the show step asks.
    ISOLanguageCode = QStringLiteral("EN");
    const QString ini = m_folders.settingsFile();
    if (QFileInfo::exists(ini)) {
        ISOLanguageCode = IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
        // The file exists but holds no code: the system locale's language is stored, so FormShow
        // finds a code and does not ask.
        if (ISOLanguageCode.isEmpty()) {
            ISOLanguageCode = languageFromLocale(systemLocale());
            IniFile::write(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), ISOLanguageCode);
        }
    }

    // Price list, copper variant and country come from the environment table. The country later
    // decides whether prices and the variant combo are shown.
    const EnvironmentValues env = EnvironmentValues::read(*m_dm.tblAmbiente);
    GListino = env.listino;
    GVarianteRame = env.varianteRame;
    GCountryCode = env.countryCode;
    {
        // Showing the stored variant is not a change of variant.
        const QSignalBlocker block(dxBarComboVarianteRame);
        dxBarComboVarianteRame->setCurrentText(GVarianteRame);
    }
    // The spreadsheet name is Quadrelo.xls in the program folder.
    m_spreadsheetFileName = Folder_ProgramFiles + QStringLiteral("Quadrelo.xls");
}

bool TFormMain::FormShow()
{
    const QString ini = m_folders.settingsFile();
    // The code is read again from the file, replacing the first pass, because FormShow is the step
    // that can still ask for it.
    ISOLanguageCode = IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
    if (ISOLanguageCode.isEmpty() && m_dlgLanguage) {
        // Declining the language dialog marks the window closed, closes it and returns false, so
        // startUp never shows it.
        if (m_dlgLanguage->exec() != QDialog::Accepted) {
            m_closed = true;
            close();
            return false;
        }
        // The accepted dialog leaves its choice in the settings file, so it is read from there.
        // The basket's descriptions are then rewritten in that language.
        ISOLanguageCode = IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
        RefreshBasketDescriptions(ISOLanguageCode);
    }
    installToolkitTranslations(ISOLanguageCode);
    // ResetHomeView applies the texts in the language now chosen.
    ResetHomeView();
    return true;
}

bool TFormMain::startUp()
{
    bool go = true;
    // If FormShow throws, the error is shown and go stays true, so the window still appears.
    guarded([&] { go = FormShow(); });
    if (!go)
        return false;
    show();
    return true;
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Runs each time the window becomes active, not only the first time.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { FormActivate(); });
}

void TFormMain::FormActivate()
{
    // Only on the first activation: the window is maximised and the copper variant notice is shown
    // once.
    if (counterAct == 0) {
        setWindowState(windowState() | Qt::WindowMaximized);
        ShowCopperVariantNotice();
    }
    ++counterAct;
}

void TFormMain::ShowCopperVariantNotice()
{
    // The notice appears only for a country whose prices are shown.
    if (showsPrices(GCountryCode))
        ShowMessage(MessageKeys::CheckVrianteRameWarning);
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The event is accepted even when closing the databases fails, so the window closes after the
    // error box.
    guarded([this] { FormClose(); });
    event->accept();
}

void TFormMain::FormClose()
{
    m_dm.closeAll();
}

void TFormMain::TimerTimer()
{
    QToolTip::hideText();
}

void TFormMain::dxBarComboVarianteRameChange()
{
}

void TFormMain::RefreshBasketDescriptions(const QString &pISOLanguageCode)
{
    Basket::refreshDescriptions(m_dm, pISOLanguageCode);
}

void TFormMain::SwitchLanguage(const QString &code)
{
    // Choosing the current language again writes nothing and redraws nothing.
    if (ISOLanguageCode == code)
        return;
    ISOLanguageCode = code;
    // Storing the code first makes the next start open in this language. The toolkit's own texts
    // are switched before ResetHomeView reapplies the window's texts; the basket's descriptions
    // follow.
    IniFile::write(m_folders.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), code);
    installToolkitTranslations(code);
    ResetHomeView();
    RefreshBasketDescriptions(code);
}

void TFormMain::ResetHomeView()
{
    // Reapplies every text and then returns to the home view: no family or group, the first ribbon
    // tab, the start filter page and the products tab.
    ApplyMainFormTexts();
    GFamiglia.clear();
    GGruppo.clear();
    ribbon->setCurrentTab(0);
    PageControlProductsFilters->setCurrentIndex(0);
    PageControlProductsBasket->setCurrentIndex(0);
    PanelPicture->hide();
    PanelDrawing->hide();
    PanelProdottiDimensionamento->hide();
    PanelFiltriContestuali_Image->hide();
    // Hidden here as well, because the filter page may already be 0 and then emits no change.
    PanelProdottiSelezioneTitolo->hide();
    PanelGroup->show();
}

void TFormMain::ApplyMainFormTexts()
{
    // A target whose property is Caption sets only the text, Hint sets only the tooltip, and any
    // other value sets both. The casts are tried in order, so actions, ribbon groups, menus and
    // labels are matched before the named line edit, combo and tab pages, and any other widget
    // gets only its tooltip. A name with no object matches nothing, and its text is dropped.
    const auto apply = [this](const TextTarget &target, const QString &text) {
        QObject *object = findChild<QObject *>(target.object);
        const bool caption = target.property != TextProperty::Hint;
        const bool hint = target.property != TextProperty::Caption;
        if (auto *action = qobject_cast<QAction *>(object)) {
            if (caption)
                action->setText(text);
            if (hint)
                action->setToolTip(text);
        } else if (auto *group = qobject_cast<RibbonGroup *>(object)) {
            if (caption)
                group->setTitle(text);
        } else if (auto *menu = qobject_cast<QMenu *>(object)) {
            if (caption)
                menu->setTitle(text);
            if (hint)
                menu->menuAction()->setToolTip(text);
        } else if (auto *label = qobject_cast<QLabel *>(object)) {
            if (caption)
                label->setText(text);
            if (hint)
                label->setToolTip(text);
        } else if (object == beRicercaArticolo) {
            if (caption) {
                lblRicercaArticolo->setText(text);
                beRicercaArticolo->setPlaceholderText(text);
            }
            if (hint)
                beRicercaArticolo->setToolTip(text);
        } else if (object == dxBarComboVarianteRame) {
            if (caption)
                lblVarianteRame->setText(text);
            if (hint)
                dxBarComboVarianteRame->setToolTip(text);
        } else if (object == cxTabSheetArticoli || object == cxTabSheetBasket) {
            // A tab page takes the text as its tab title, whatever property the target names.
            PageControlProductsBasket->setTabText(PageControlProductsBasket->indexOf(static_cast<QWidget *>(object)), text);
        } else if (auto *widget = qobject_cast<QWidget *>(object)) {
            if (hint)
                widget->setToolTip(text);
        }
    };

    // Only rows at the Lookup step are applied here. Each row's text is looked up once and written
    // to every target it lists.
    for (const TextRow &row : mainFormTextRows()) {
        if (row.step != TextStep::Lookup)
            continue;
        const QString text = Traduzione(row.form, row.key, ISOLanguageCode);
        for (const TextTarget &target : row.targets)
            apply(target, text);
    }
    // Menus open from buttons that show the menu's caption.
    for (auto *button : ribbon->findChildren<QToolButton *>())
        if (button->menu() && !button->defaultAction())
            button->setText(button->menu()->title());

    // The variant box and the first print action are shown only for a country whose prices are
    // shown.
    const bool prices = showsPrices(GCountryCode);
    dxBarComboVarianteRame->parentWidget()->setVisible(prices);
    ActionPrint1->setVisible(prices);
}
