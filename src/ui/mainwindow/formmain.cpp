/*
 * Builds and runs the main window: the constructor builds the ribbon, the panels and the grids,
 * then FormCreate opens each database and settles the estimate record, the language and the copper
 * variant. startUp calls FormShow, which asks for a language through the language dialog when the
 * settings file has none, and only then shows the window. Ribbon family buttons share one
 * FamilyButtonGroup, sizing pages are made on demand from m_pageMakers, and the dialogs come from
 * makers handed to attachDialogs. The language lives in m_state and is written to the settings
 * file's Setup section whenever it changes.
 */
#include "ui/mainwindow/formmain.h"

#include "app/inifile.h"
#include "basket/basketcolumns.h"
#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "basket/environment.h"
#include "basket/estimatefile.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "i18n/dberrortexts.h"
#include "i18n/messages.h"
#include "i18n/owntexts.h"
#include "i18n/systemlanguage.h"
#include "ui/basket/basketpage.h"
#include "ui/calc/dlgcalc.h"
#include "ui/catalog/dlgzoom.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/errorhandler.h"
#include "ui/common/gridview.h"
#include "ui/common/messageservice.h"
#include "ui/common/picturelabel.h"
#include "ui/common/programicon.h"
#include "ui/help/dlgabout.h"
#include "ui/i18n/dlglanguage.h"
#include "ui/mainwindow/familybuttons.h"
#include "ui/mainwindow/ribbon.h"
#include "ui/mainwindow/searchbox.h"
#include "ui/mainwindow/wheelguard.h"
#include "ui/sizing/busbarsizingpage.h"
#include "ui/sizing/contextualpanel.h"
#include "ui/sizing/distributionsizingpage.h"
#include "ui/sizing/flexiblesizingpage.h"
#include "ui/sizing/insulatorsizingpage.h"
#include "ui/sizing/jointsizingpage.h"
#include "ui/sizing/supportsizingpage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

// The static initialiser runs once per process, so the ui resources are registered on the first
// call only, however many windows are built.
static void initUiResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(ui);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// A 30-pixel bold white caption bar on blue with its text indented 8 pixels, used as a panel
// title.
QLabel *titleBar(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedHeight(30);
    l->setIndent(8);
    // A palette rather than a style sheet, which would have the slower style-sheet style polish it.
    l->setAutoFillBackground(true);
    QPalette colours = l->palette();
    colours.setColor(QPalette::Window, QColor(0x1f, 0x5f, 0x99));
    colours.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(colours);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

// A ribbon button that shows an action's caption, hint and icon and runs it when clicked,
// while its own down state belongs to the family button group.
QToolButton *familyButton(RibbonGroup *group, QAction *action, const QString &name)
{
    // Made with no action, so checking the button does not check the command action; only the
    // family group owns its down state.
    auto *button = group->addLargeButton(nullptr, name);
    // Run now and again on each QAction::changed, so a retranslated caption or hint reaches the
    // button; twoLineCaption fits the text to the large button.
    const auto sync = [button, action] {
        button->setText(RibbonGroup::twoLineCaption(action->text()));
        button->setToolTip(action->toolTip());
        button->setIcon(action->icon());
    };
    sync();
    QObject::connect(action, &QAction::changed, button, sync);
    // A click triggers the action, whose handler runs the family command.
    QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
    return button;
}

// The menu counterpart of familyButton: a separate item action, so the group can make it checkable
// while the command action stays as it is.
QAction *familyMenuItem(QMenu *menu, QAction *action, const QString &name)
{
    auto *item = new QAction(menu);
    item->setObjectName(name);
    const auto sync = [item, action] {
        item->setText(action->text());
        item->setToolTip(action->toolTip());
        item->setIcon(action->icon());
    };
    sync();
    QObject::connect(action, &QAction::changed, item, sync);
    // Triggering the item triggers the command action.
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    menu->addAction(item);
    return item;
}

// Names the activity for errors raised while SwitchLanguage runs, with its English text.
const OwnText SwitchingLanguage{"msgWhileSwitchingLanguage", "While switching the language:"};

// Side of the home-page logo in logical pixels; readAheadFirstScreen reads the picture at this
// size times the device pixel ratio, 300 at a ratio of 1.5.
constexpr int HomeLogoSize = 200;

} // namespace

// Builds the folder set from the one program folder and delegates to the constructor below.
TFormMain::TFormMain(TModuloDati &dm, const QString &programFolder, QWidget *parent)
    : TFormMain(dm, ProgramFolders::under(programFolder), parent)
{
}

// Builds everything in a fixed order: resources, window frame, ribbon, panels, grids, status bar,
// error hooks, timer, then FormCreate.
TFormMain::TFormMain(TModuloDati &dm, const ProgramFolders &folders, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_folders(folders), m_translations(dm.tblTranslations)
{
    // Resources are registered before any programIcon call below reads from them.
    initUiResources();
    installFocusedWheelGuard();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    // Started before any widget is built so the reading overlaps the construction.
    readAheadFirstScreen();
    setWindowIcon(programIcon(QStringLiteral("logo")));
    const QSize preferred(1280, 800);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The preferred 1280×800 is clipped to the free area of the primary screen, for example to
    // 1280×728 on a 1366×728 area; with no screen it is used as it is.
    resize(screen ? preferred.boundedTo(screen->availableGeometry().size()) : preferred);
    buildRibbon();
    buildPanels();
    // The grids come last: buildGrids uses GridProducts and the basket page that buildPanels made.
    buildGrids();
    // A page that needs more room scrolls or gives way inside; it never makes the window grow
    // past the screen, which would also end the maximised state.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // At least 800×520, unless the screen's free area is smaller in either direction.
    setMinimumSize(QSize(800, 520).boundedTo(screen ? screen->availableGeometry().size() : QSize(800, 520)));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setFixedHeight(20);
    m_databaseState = new QLabel(statusBar());
    m_databaseState->setObjectName(QStringLiteral("lblDatabaseState"));
    // Starts hidden in the status bar, where it takes all the stretch.
    m_databaseState->hide();
    statusBar()->addWidget(m_databaseState, 1);
    // Error texts are looked up in the language m_state holds at the time of each error, since the
    // lambda reads it on every call.
    setErrorTexts([this](const OwnText &text) { return ownText(m_translations, text, m_state.language()); });
    // A damaged database file is taken out of use and the window's database state is applied
    // again.
    setDamagedFileHandler([this](const QString &file) {
        m_dm.putOutOfUse(file);
        applyDatabaseState();
    });
    connectReports();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Every 3 seconds TimerTimer hides any tooltip, so none stays on screen longer than that.
    Timer->setInterval(3000);
    connect(Timer, &QTimer::timeout, this, guard([this] { TimerTimer(); }));
    Timer->start();

    // Runs after every widget exists, since FormCreate sets the copper combo and the database
    // state label.
    guarded([this] { FormCreate(); });
}

TFormMain::~TFormMain()
{
    // Destroying the widgets moves the focus; this window must no longer answer it.
    disconnect(m_focusWatch);
    // The error texts and the damaged-file handler capture this window, so they are cleared before
    // it goes.
    setErrorTexts({});
    setDamagedFileHandler({});
}

void TFormMain::attachDialogs(DialogMakers makers)
{
    // The makers are taken whole; each dialog is made from its maker when first asked for.
    m_dialogMakers = std::move(makers);
}

TdlgLanguage *TFormMain::languageDialog()
{
    // Handed to madeOnce with its maker; callers treat a null result as no dialog to show.
    return madeOnce(m_dlgLanguage, m_dialogMakers.language);
}

TdlgCalc *TFormMain::calcDialog()
{
    return madeOnce(m_dlgCalc, m_dialogMakers.calc);
}

TdlgAbout *TFormMain::aboutDialog()
{
    return madeOnce(m_dlgAbout, m_dialogMakers.about);
}

TdlgZoom *TFormMain::zoomDialog()
{
    return madeOnce(m_dlgZoom, m_dialogMakers.zoom);
}

QAction *TFormMain::makeAction(const QString &name, const QString &iconName, const std::function<void()> &handler)
{
    // Owned by the window. An empty icon name leaves the action without an icon, and a null
    // handler leaves it unconnected, as for the two print actions.
    auto *a = new QAction(this);
    a->setObjectName(name);
    if (!iconName.isEmpty())
        a->setIcon(programIcon(iconName));
    if (handler)
        connect(a, &QAction::triggered, this, guard([handler] { handler(); }));
    return a;
}

void TFormMain::buildRibbon()
{
    ribbon = new Ribbon(this);
    setMenuWidget(ribbon);

    // Application menu.
    ActionNew = makeAction(QStringLiteral("ActionNew"), QStringLiteral("new_basket"), [this] { ActionNewExecute(); });
    ActionPrint1 = makeAction(QStringLiteral("ActionPrint1"), QStringLiteral("print_quote"));
    ActionPrint2 = makeAction(QStringLiteral("ActionPrint2"), QStringLiteral("print_list"));
    ActionClose = makeAction(QStringLiteral("ActionClose"), QStringLiteral("close"), [this] { close(); });
    // Alt+F4 on the close action; it is also added to the window below so the shortcut works while
    // the menu is closed.
    ActionClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    QMenu *appMenu = ribbon->applicationMenu();
    appMenu->addAction(ActionNew);
    buildEstimateMenu(appMenu);
    SubItemPrint = appMenu->addMenu(QString());
    SubItemPrint->setObjectName(QStringLiteral("SubItemPrint"));
    SubItemPrint->setIcon(programIcon(QStringLiteral("print")));
    SubItemPrint->addAction(ActionPrint1);
    SubItemPrint->addAction(ActionPrint2);
    appMenu->addSeparator();
    appMenu->addAction(ActionClose);
    addAction(ActionClose);

    // Tab indices follow the order of addTab: home is 0 and help is 1, and focusSearch relies on 0
    // being home.
    const int home = 0;
    ribbon->addTab(QStringLiteral("RibbonTabHome"), QStringLiteral("Home"));
    const int help = 1;
    ribbon->addTab(QStringLiteral("RibbonTabHelp"), QStringLiteral("Help"));

    BarInserisci = ribbon->addGroup(home, QStringLiteral("BarInserisci"));
    // Returns a handler bound to one family code, for example BARRE, that runs FamilyCommand.
    const auto family = [this](const QString &code) { return [this, code] { FamilyCommand(code); }; };
    ActionAddBarre = makeAction(QStringLiteral("ActionAddBarre"), QStringLiteral("family_barre"), family(QStringLiteral("BARRE")));
    ActionAddPortabarre =
        makeAction(QStringLiteral("ActionAddPortabarre"), QStringLiteral("family_portabarre"), family(QStringLiteral("PORTABARRE")));
    ActionAddIsolatori =
        makeAction(QStringLiteral("ActionAddIsolatori"), QStringLiteral("family_isolatori"), family(QStringLiteral("ISOLATORI")));
    ActionAddBarreFlessibili =
        makeAction(QStringLiteral("ActionAddBarreFlessibili"), QStringLiteral("family_barreflex"), family(QStringLiteral("BARREFLEX")));
    ActionAddGiunti = makeAction(QStringLiteral("ActionAddGiunti"), QStringLiteral("family_giunti"), family(QStringLiteral("GIUNTI")));
    ActionAddRipartitori =
        makeAction(QStringLiteral("ActionAddRipartitori"), QStringLiteral("family_ripartitori"), family(QStringLiteral("RIPARTITORI")));
    ActionAddMorsettiere =
        makeAction(QStringLiteral("ActionAddMorsettiere"), QStringLiteral("family_morsettiere"), family(QStringLiteral("MORSETTIERE")));
    ActionAddTrecce = makeAction(QStringLiteral("ActionAddTrecce"), QStringLiteral("family_trecce"), family(QStringLiteral("TRECCE")));
    ActionAddGuaine = makeAction(QStringLiteral("ActionAddGuaine"), QStringLiteral("family_guaine"), family(QStringLiteral("GUAINE")));
    ActionAddGuide = makeAction(QStringLiteral("ActionAddGuide"), QStringLiteral("family_guide"), family(QStringLiteral("GUIDE")));
    ActionAddAccessori =
        makeAction(QStringLiteral("ActionAddAccessori"), QStringLiteral("family_accessori"), family(QStringLiteral("ACCESSORI")));
    dxBarLargeButtonBarre = familyButton(BarInserisci, ActionAddBarre, QStringLiteral("dxBarLargeButtonBarre"));
    dxBarLargeButtonPortaBarre = familyButton(BarInserisci, ActionAddPortabarre, QStringLiteral("dxBarLargeButtonPortaBarre"));
    dxBarLargeButtonIsolatori = familyButton(BarInserisci, ActionAddIsolatori, QStringLiteral("dxBarLargeButtonIsolatori"));
    dxBarLargeButtonBarreFlessibili =
        familyButton(BarInserisci, ActionAddBarreFlessibili, QStringLiteral("dxBarLargeButtonBarreFlessibili"));
    dxBarLargeButtonGiunti = familyButton(BarInserisci, ActionAddGiunti, QStringLiteral("dxBarLargeButtonGiunti"));
    dxBarLargeButtonRipartitori = familyButton(BarInserisci, ActionAddRipartitori, QStringLiteral("dxBarLargeButtonRipartitori"));
    // The five less common families sit in this drop-down menu instead of large buttons.
    BarSubItemAltriProdotti = new QMenu(this);
    BarSubItemAltriProdotti->setObjectName(QStringLiteral("BarSubItemAltriProdotti"));
    BarSubItemAltriProdotti->setIcon(programIcon(QStringLiteral("other_products")));
    dxBarButtonMorsettiere = familyMenuItem(BarSubItemAltriProdotti, ActionAddMorsettiere, QStringLiteral("dxBarButtonMorsettiere"));
    dxBarButtonTrecce = familyMenuItem(BarSubItemAltriProdotti, ActionAddTrecce, QStringLiteral("dxBarButtonTrecce"));
    dxBarButtonGuaine = familyMenuItem(BarSubItemAltriProdotti, ActionAddGuaine, QStringLiteral("dxBarButtonGuaine"));
    dxBarButtonGuide = familyMenuItem(BarSubItemAltriProdotti, ActionAddGuide, QStringLiteral("dxBarButtonGuide"));
    dxBarButtonAccessori = familyMenuItem(BarSubItemAltriProdotti, ActionAddAccessori, QStringLiteral("dxBarButtonAccessori"));
    BarInserisci->addLargeMenuButton(BarSubItemAltriProdotti, QStringLiteral("BarSubItemAltriProdottiButton"));
    // One group spans the six large buttons and the five menu items, so at most one of the eleven
    // is down whether it lives on the ribbon or in the menu.
    m_familyButtons = new FamilyButtonGroup(this);
    m_familyButtons->setObjectName(QStringLiteral("FamilyButtons"));
    for (QObject *b : std::initializer_list<QObject *>{dxBarLargeButtonBarre, dxBarLargeButtonPortaBarre, dxBarLargeButtonIsolatori,
                                                       dxBarLargeButtonBarreFlessibili, dxBarLargeButtonGiunti, dxBarLargeButtonRipartitori,
                                                       dxBarButtonMorsettiere, dxBarButtonTrecce, dxBarButtonGuaine, dxBarButtonGuide,
                                                       dxBarButtonAccessori})
        m_familyButtons->add(b);

    BarSearch = ribbon->addGroup(home, QStringLiteral("BarSearch"));
    beRicercaArticolo = new SearchBox(BarSearch);
    beRicercaArticolo->setObjectName(QStringLiteral("beRicercaArticolo"));
    beRicercaArticolo->setClearButtonEnabled(true);
    beRicercaArticolo->setMinimumWidth(180);
    // Search text is capped at the product list's maximum search length.
    beRicercaArticolo->setMaxLength(ProductList::MaxSearchLength);
    beRicercaArticolo->addAction(programIcon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    // The window filters the box's events to react to focus entering it and to the Down key.
    beRicercaArticolo->installEventFilter(this);
    lblRicercaArticolo = BarSearch->addCaptionedWidget(beRicercaArticolo, QStringLiteral("lblRicercaArticolo"));
    connect(beRicercaArticolo, &SearchBox::committed, this, guard([this] { beRicercaArticoloChange(); }));
    // Brings the home tab forward first, since the search box lives on it, then selects the whole
    // text so typing replaces it.
    auto *focusSearch = makeAction(QStringLiteral("ActionFocusSearch"), {}, [this] {
        ribbon->setCurrentTab(0);
        beRicercaArticolo->setFocus(Qt::ShortcutFocusReason);
        beRicercaArticolo->selectAll();
    });
    // The platform's Find key, usually Ctrl+F, and Ctrl+L both reach it.
    focusSearch->setShortcuts({QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_L)});
    addAction(focusSearch);

    BarTools = ribbon->addGroup(home, QStringLiteral("BarTools"));
    BarSubItemCalcolo = new QMenu(this);
    BarSubItemCalcolo->setObjectName(QStringLiteral("BarSubItemCalcolo"));
    BarSubItemCalcolo->setIcon(programIcon(QStringLiteral("calculator")));
    // Each calculator entry opens the calculation dialog at one page, 0 to 4 in the order of the
    // menu.
    const auto calculator = [this](int page) {
        return [this, page] {
            // With no dialog made, the command does nothing.
            if (TdlgCalc *calc = calcDialog())
                calc->ShowPage(page);
        };
    };
    btnCalcoloIccTrasformatore =
        makeAction(QStringLiteral("btnCalcoloIccTrasformatore"), QStringLiteral("calc_transformer"), calculator(0));
    btnCalcoloIn = makeAction(QStringLiteral("btnCalcoloIn"), QStringLiteral("calc_current"), calculator(1));
    btnCalcoloIccPeack = makeAction(QStringLiteral("btnCalcoloIccPeack"), QStringLiteral("calc_peak"), calculator(2));
    btnCalcoloIccTherm = makeAction(QStringLiteral("btnCalcoloIccTherm"), QStringLiteral("calc_thermal"), calculator(3));
    btnCalcoloIccGenerator = makeAction(QStringLiteral("btnCalcoloIccGenerator"), QStringLiteral("calc_generator"), calculator(4));
    BarSubItemCalcolo->addActions(
        {btnCalcoloIccTrasformatore, btnCalcoloIn, btnCalcoloIccPeack, btnCalcoloIccTherm, btnCalcoloIccGenerator});
    BarTools->addLargeMenuButton(BarSubItemCalcolo, QStringLiteral("BarSubItemCalcoloButton"));
    dxBarLargeButtonPrintScreen = makeAction(QStringLiteral("dxBarLargeButtonPrintScreen"), QStringLiteral("print_screen"));
    BarTools->addLargeButton(dxBarLargeButtonPrintScreen, QStringLiteral("dxBarLargeButtonPrintScreenButton"));
    BarSubItemLingue = new QMenu(this);
    BarSubItemLingue->setObjectName(QStringLiteral("BarSubItemLingue"));
    BarSubItemLingue->setIcon(programIcon(QStringLiteral("languages")));
    // Returns a handler that switches to one ISO code.
    const auto language = [this](const QString &code) { return [this, code] { SwitchLanguage(code); }; };
    btnLinguaIT = makeAction(QStringLiteral("btnLinguaIT"), QStringLiteral("flag_it"), language(QStringLiteral("IT")));
    btnLinguaEN = makeAction(QStringLiteral("btnLinguaEN"), QStringLiteral("flag_en"), language(QStringLiteral("EN")));
    btnLinguaFR = makeAction(QStringLiteral("btnLinguaFR"), QStringLiteral("flag_fr"), language(QStringLiteral("FR")));
    btnLinguaDE = makeAction(QStringLiteral("btnLinguaDE"), QStringLiteral("flag_de"), language(QStringLiteral("DE")));
    btnLinguaES = makeAction(QStringLiteral("btnLinguaES"), QStringLiteral("flag_es"), language(QStringLiteral("ES")));
    BarSubItemLingue->addActions({btnLinguaIT, btnLinguaEN, btnLinguaFR, btnLinguaDE, btnLinguaES});
    // The menu marks the language in force, read when it opens so it is right whatever happened.
    // A checked item's icon would hide its mark, so the flags stay out of the menu.
    auto *languages = new QActionGroup(BarSubItemLingue);
    // The action group makes the five items exclusive, so checking one unchecks the rest.
    for (QAction *a : BarSubItemLingue->actions()) {
        a->setCheckable(true);
        a->setIconVisibleInMenu(false);
        languages->addAction(a);
    }
    connect(BarSubItemLingue, &QMenu::aboutToShow, this, [this] {
        for (QAction *a : BarSubItemLingue->actions())
            a->setChecked(a->objectName().endsWith(m_state.language()) && !m_state.language().isEmpty());
    });
    BarSubItemLingue->setToolTipsVisible(true);
    BarTools->addLargeMenuButton(BarSubItemLingue, QStringLiteral("BarSubItemLingueButton"));
    dxBarComboVarianteRame = new QComboBox(BarTools);
    dxBarComboVarianteRame->setObjectName(QStringLiteral("dxBarComboVarianteRame"));
    dxBarComboVarianteRame->addItems(CopperVariants::codes());
    dxBarComboVarianteRame->setFixedWidth(60);
    lblVarianteRame = BarTools->addCaptionedWidget(dxBarComboVarianteRame, QStringLiteral("lblVarianteRame"));
    // Only user changes reach the handler; FormCreate blocks the signal while showing the stored
    // variant.
    connect(dxBarComboVarianteRame, &QComboBox::currentTextChanged, this, guard([this] { dxBarComboVarianteRameChange(); }));

    BarHelp = ribbon->addGroup(help, QStringLiteral("BarHelp"));
    ActionHelp = makeAction(QStringLiteral("ActionHelp"), QStringLiteral("help"), [this] { ActionHelpExecute(); });
    ActionHelp->setShortcut(QKeySequence::HelpContents);
    addAction(ActionHelp);
    ActionEULA = makeAction(QStringLiteral("ActionEULA"), QStringLiteral("eula"), [this] { ActionEULAExecute(); });
    ActionAbout = makeAction(QStringLiteral("ActionAbout"), QStringLiteral("about"), [this] { ActionAboutExecute(); });
    // The three help buttons show their icon only.
    for (QAction *a : {ActionHelp, ActionEULA, ActionAbout})
        BarHelp->addLargeButton(a, a->objectName() + QStringLiteral("Button"))->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TFormMain::buildPanels()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(2);

    // The contextual panel comes first: the support and insulator pages put their inputs on it.
    m_contextual = new ContextualPanel(*this, central);
    // These members alias the contextual panel and its parts.
    PanelProdottiDimensionamento = m_contextual;
    lblCodiceProdottoDaDimensionare = m_contextual->title();
    cbCodiceArticoloDaDimensionare = m_contextual->selector();
    PageControlFiltriContestuali = m_contextual->pages();
    PanelFiltriContestuali_Image = m_contextual->imagePanel();

    PanelProdottiSelezione = new QWidget(central);
    PanelProdottiSelezione->setObjectName(QStringLiteral("PanelProdottiSelezione"));
    // The selection column keeps a fixed width of 233 pixels.
    PanelProdottiSelezione->setFixedWidth(233);
    auto *selection = new QVBoxLayout(PanelProdottiSelezione);
    selection->setContentsMargins(0, 0, 0, 0);
    selection->setSpacing(0);
    PanelProdottiSelezioneTitolo = titleBar(QStringLiteral("PanelProdottiSelezioneTitolo"), PanelProdottiSelezione);
    selection->addWidget(PanelProdottiSelezioneTitolo);
    PageControlProductsFilters = new QStackedWidget(PanelProdottiSelezione);
    PageControlProductsFilters->setObjectName(QStringLiteral("PageControlProductsFilters"));
    // The pages in the order of their index; the start page holds only the logo.
    QWidget *const stack = PageControlProductsFilters;
    auto *start = new QWidget(stack);
    start->setObjectName(QStringLiteral("TabSheet00Start"));
    PageControlProductsFilters->addWidget(start);
    // Makers indexed like the stack: index 0 is the start page, built already, so it has no maker;
    // indices 1 to 6 each make one sizing page.
    m_pageMakers = {
        nullptr,
        [this, stack] { return new BusbarSizingPage(*this, stack); },
        [this, stack] { return new SupportSizingPage(*this, *m_contextual, stack); },
        [this, stack] { return new InsulatorSizingPage(*this, *m_contextual, stack); },
        [this, stack] { return new FlexibleSizingPage(*this, stack); },
        [this, stack] { return new JointSizingPage(*this, stack); },
        [this, stack] { return new DistributionBlockSizingPage(*this, stack); },
    };
    // Each family's page holds its place until it is made.
    for (size_t i = 1; i < m_pageMakers.size(); ++i)
        PageControlProductsFilters->addWidget(new QWidget(stack));
    // The logo goes on the start page, widget 0.
    auto *logo = new QLabel(PageControlProductsFilters->widget(0));
    logo->setObjectName(QStringLiteral("ImageLogo"));
    logo->setPixmap(programIcon(QStringLiteral("logo")).pixmap(HomeLogoSize, HomeLogoSize));
    logo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *startLayout = new QVBoxLayout(PageControlProductsFilters->widget(0));
    startLayout->addWidget(logo);
    startLayout->addStretch(1);
    // On a low screen the inputs scroll: the window never grows past the screen for a page.
    auto *selectionScroll = new QScrollArea(PanelProdottiSelezione);
    selectionScroll->setObjectName(QStringLiteral("PanelProdottiSelezioneScroll"));
    selectionScroll->setFrameShape(QFrame::NoFrame);
    selectionScroll->setWidgetResizable(true);
    selectionScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    selectionScroll->setWidget(PageControlProductsFilters);
    selection->addWidget(selectionScroll, 1);
    // For page 2 of seven, pages 0, 1 and 3 to 6 get Ignored and take no room in the layout, and
    // adjustSize then sizes the stack to page 2 alone.
    const auto fitShownPage = [this](int page) {
        // Only the shown page asks for room, so a short page never scrolls for a long one.
        for (int i = 0; i < PageControlProductsFilters->count(); ++i)
            PageControlProductsFilters->widget(i)->setSizePolicy(i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                                                 i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        PageControlProductsFilters->adjustSize();
    };
    // Applied once for the start page before any change signal.
    fitShownPage(0);
    connect(PageControlProductsFilters, &QStackedWidget::currentChanged, this, guard([this, fitShownPage](int page) {
                // The panel title is hidden on the start page, which shows only the logo.
                PanelProdottiSelezioneTitolo->setVisible(page != 0);
                fitShownPage(page);
            }));
    columns->addWidget(PanelProdottiSelezione);

    columns->addWidget(m_contextual);

    // Focus entering a control of a sizing page brings the products page to the front.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, guard([this](QWidget *, QWidget *now) {
                               // The switch goes only from the basket tab to the products tab, and
                               // only when the newly focused widget lies inside a sizing page,
                               // index 1 and up.
                               for (int page = 1; page < PageControlProductsFilters->count(); ++page)
                                   if (now && PageControlProductsFilters->widget(page)->isAncestorOf(now)
                                       && PageControlProductsBasket->currentWidget() == cxTabSheetBasket)
                                       PageControlProductsBasket->setCurrentWidget(cxTabSheetArticoli);
                           }));

    PageControlProductsBasket = new QTabWidget(central);
    PageControlProductsBasket->setObjectName(QStringLiteral("PageControlProductsBasket"));
    // Tabs at the bottom; the first tab holds the products, the second the basket.
    PageControlProductsBasket->setTabPosition(QTabWidget::South);
    PageControlProductsBasket->setDocumentMode(true);
    connect(PageControlProductsBasket, &QTabWidget::currentChanged, this, guard([this] { PageControlProductsBasketChange(); }));

    cxTabSheetArticoli = new QWidget(PageControlProductsBasket);
    cxTabSheetArticoli->setObjectName(QStringLiteral("cxTabSheetArticoli"));
    auto *products = new QVBoxLayout(cxTabSheetArticoli);
    products->setContentsMargins(0, 0, 0, 0);
    SplitterImages = new QSplitter(Qt::Vertical, cxTabSheetArticoli);
    SplitterImages->setObjectName(QStringLiteral("SplitterImages"));
    PanelImages = new QWidget(SplitterImages);
    PanelImages->setObjectName(QStringLiteral("PanelImages"));
    PanelImages->setAutoFillBackground(true);
    QPalette white = PanelImages->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelImages->setPalette(white);
    auto *images = new QHBoxLayout(PanelImages);
    images->setContentsMargins(0, 0, 0, 0);
    images->setSpacing(0);
    // Makes a holder with 2-pixel margins and one picture label, writes the label through the
    // pointer given and returns the holder.
    const auto imagePanel = [this](const QString &panel, const QString &image, PictureLabel **label) {
        auto *w = new QWidget(PanelImages);
        w->setObjectName(panel);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        *label = new PictureLabel(w);
        (*label)->setObjectName(image);
        l->addWidget(*label);
        return w;
    };
    PanelPicture = imagePanel(QStringLiteral("PanelPicture"), QStringLiteral("ImagePicture"), &ImagePicture);
    // The photo keeps 198 pixels; the drawing and group panels split the rest equally, and the
    // group panel starts hidden so the drawing has it all.
    PanelPicture->setFixedWidth(198);
    PanelDrawing = imagePanel(QStringLiteral("PanelDrawing"), QStringLiteral("ImageDrawing"), &ImageDrawing);
    PanelGroup = imagePanel(QStringLiteral("PanelGroup"), QStringLiteral("ImageGroup"), &ImageGroup);
    images->addWidget(PanelPicture);
    images->addWidget(PanelDrawing, 1);
    images->addWidget(PanelGroup, 1);
    PanelGroup->hide();
    ImagePicture->setCursor(Qt::PointingHandCursor);
    ImageDrawing->setCursor(Qt::PointingHandCursor);
    connect(ImagePicture, &PictureLabel::clicked, this, guard([this] { ImagePictureClick(); }));
    connect(ImageDrawing, &PictureLabel::clicked, this, guard([this] { ImageDrawingClick(); }));
    // The pictures keep at least 60 pixels when the splitter is dragged.
    PanelImages->setMinimumHeight(60);
    SplitterImages->addWidget(PanelImages);
    GridProducts = new GridView(SplitterImages);
    GridProducts->setObjectName(QStringLiteral("GridProducts"));
    SplitterImages->addWidget(GridProducts);
    // The grid takes any extra height; the start is 200 pixels of pictures over 600 of grid.
    SplitterImages->setStretchFactor(1, 1);
    SplitterImages->setSizes({200, 600});
    products->addWidget(SplitterImages);
    PageControlProductsBasket->addTab(cxTabSheetArticoli, QString());

    cxTabSheetBasket = new QWidget(PageControlProductsBasket);
    cxTabSheetBasket->setObjectName(QStringLiteral("cxTabSheetBasket"));
    auto *basket = new QVBoxLayout(cxTabSheetBasket);
    basket->setContentsMargins(0, 0, 0, 0);
    // The basket page asks for confirmation through ShowMessage and treats only a Yes as consent.
    m_basketPage = new BasketPage(
        m_dm, [this](const QString &key) { return ShowMessage(key) == int(MessageResult::Yes); }, cxTabSheetBasket);
    basket->addWidget(m_basketPage);
    GridBasket = m_basketPage->grid();
    GridBasketNavigatorEmpty = m_basketPage->emptyButton();
    PageControlProductsBasket->addTab(cxTabSheetBasket, QString());
    columns->addWidget(PageControlProductsBasket, 1);

    setCentralWidget(central);
}

void TFormMain::buildGrids()
{
    // The products model groups rows by DesGruppo and orders them by Codice, with icons for its
    // button and header columns.
    m_productsModel = new DataGridModel(productColumns(), this);
    m_productsModel->setGroupField(QStringLiteral("DesGruppo"));
    m_productsModel->setCodeOrderField(QStringLiteral("Codice"));
    m_productsModel->setButtonIcon(QStringLiteral("AddToBasket"), programIcon(QStringLiteral("add_to_basket")));
    m_productsModel->setButtonIcon(QStringLiteral("DataSheet"), programIcon(QStringLiteral("datasheet")));
    m_productsModel->setButtonIcon(QStringLiteral("Instructions"), programIcon(QStringLiteral("instructions")));
    m_productsModel->setHeaderIcon(QStringLiteral("Package"), programIcon(QStringLiteral("package")));
    m_productsModel->setHeaderIcon(QStringLiteral("DataSheet"), programIcon(QStringLiteral("datasheet")));
    m_productsModel->setHeaderIcon(QStringLiteral("Instructions"), programIcon(QStringLiteral("instructions")));
    // The grid shows the data module's products data set.
    m_productsModel->setDataSet(m_dm.dsProdotti.dataSet);
    GridProducts->setModel(m_productsModel);
    // Applied after the model is set, so the columns it sizes are there.
    GridProducts->applyColumnGeometry();
    GridProducts->setRowIndicator(true);
    // A change of the current row goes to the focused-record handler with the new index.
    connect(GridProducts->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guard([this](const QModelIndex &current, const QModelIndex &) { GridProductsDBTableView1FocusedRecordChanged(current); }));
    connect(GridProducts, &GridView::buttonClicked, this, guard([this](const QString &column, const QModelIndex &index) {
                // The button's row is the product the command is for.
                m_dm.qryProdotti->setRecNo(m_productsModel->firstRecordOf(index));
                if (column == QLatin1String("AddToBasket"))
                    GridProductsDBTableView1AddToBasketPropertiesButtonClick();
                else if (column == QLatin1String("DataSheet"))
                    GridProductsDBTableView1DataSheetPropertiesButtonClick();
                else if (column == QLatin1String("Instructions"))
                    GridProductsDBTableView1InstructionsPropertiesButtonClick();
            }));

    // A double click on a product adds it; on a group row it only opens or closes the group.
    connect(GridProducts, &QAbstractItemView::doubleClicked, this, guard([this](const QModelIndex &index) {
                if (!m_productsModel->isGroupRow(index))
                    GridProductsDBTableView1DblClick();
            }));

    // The basket model comes from the basket page and is set before watchBasketForEstimate runs.
    m_basketModel = m_basketPage->model();
    watchBasketForEstimate();
    // The basket page's request for details runs the estimate details command.
    connect(m_basketPage, &BasketPage::detailsRequested, this, guard([this] { ActionEstimateDetailsExecute(); }));
}

QString TFormMain::Traduzione(const QString &pFormName, const QString &pObjectName, const QString &pISOLanguageCode) const
{
    return m_translations.translate(pFormName, pObjectName, pISOLanguageCode);
}

// The answer is returned as an int; the BasketPage callback compares it with MessageResult::Yes.
int TFormMain::ShowMessage(const QString &key, const QString &suffix)
{
    return int(showTranslatedMessage(m_translations, m_state.language(), key, suffix));
}

// Runs at the end of the constructor: opens the data first, then settles language, copper variant
// and price settings in that order.
void TFormMain::FormCreate()
{
    // Reset so the first activation maximises the window and shows the copper notice.
    counterAct = 0;
    Folder_ProgramFiles = m_folders.programFiles;
    Folder_ProgramFiles_Pictures = m_folders.pictures;
    Folder_ProgramFiles_Drawings = m_folders.drawings;
    Folder_ProgramFiles_DataSheets = m_folders.dataSheets;
    Folder_ProgramFiles_Instructions = m_folders.instructions;
    Folder_ProgramFiles_Database = m_folders.database;

    // Each database on its own: a damaged file must not take the others down with it.
    // An installed program gives each user a basket of their own, made from the template.
    if (m_folders.userFilesApart())
        Basket::provideEstimate(m_folders.estimateTemplateFile(), m_folders.estimateFile());
    // Failures are gathered rather than reported here; the report waits until the language is
    // known at the end of this method.
    const std::vector<DbError> failures = m_dm.openEachDatabase(Folder_ProgramFiles_Database, m_folders.estimateFile());

    m_estimate = Estimate::readRecord(m_folders.settingsFile());

    // Language, first pass: without a settings file the show step asks.
    m_state.setLanguage(QStringLiteral("EN"));
    const QString ini = m_folders.settingsFile();
    // With a settings file but no stored code, the code comes from the system locale and is
    // written back, so FormShow finds it and asks nothing; with no settings file the EN above
    // stands only until FormShow reads an empty code and opens the dialog.
    if (QFileInfo::exists(ini)) {
        m_state.setLanguage(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")));
        if (m_state.language().isEmpty()) {
            m_state.setLanguage(languageFromLocale(systemLocale()));
            IniFile::write(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), m_state.language());
        }
    }

    // An inactive environment table gives the default values.
    const EnvironmentValues env = m_dm.tblAmbiente->isActive() ? EnvironmentValues::read(*m_dm.tblAmbiente) : EnvironmentValues();
    // The variant in force is chosen from the folders and the stored variant.
    m_state.setCopperVariant(CopperVariants::choiceInForce(m_folders, env.varianteRame));
    m_state.setPriceSettings(env.listino, env.countryCode);
    {
        // Showing the stored variant is not a change of variant.
        const QSignalBlocker block(dxBarComboVarianteRame);
        dxBarComboVarianteRame->setCurrentText(m_state.copperVariant());
    }
    // The user's folder: an installed program folder is not theirs to write in.
    m_spreadsheetFileName = m_folders.userFiles + QStringLiteral("Quadrelo.xlsx");

    applyDatabaseState();
    // Unopened databases are reported in the language settled above.
    if (!failures.empty())
        reportError(
            describeUnopenedDatabases(failures, [this](const OwnText &text) { return ownText(m_translations, text, m_state.language()); }));
}

// The first screen's pictures are read on another core while the window is built: the logo at
// the sizes the window manager and the home page ask for, and the banner in the language the
// window will open in.
void TFormMain::readAheadFirstScreen() const
{
    QStringList files;
    // Four fixed icon sizes plus the home logo in device pixels, for example 400 at a ratio of 2.
    for (const int size : {16, 32, 64, 128, qRound(HomeLogoSize * qApp->devicePixelRatio())})
        files << programIconPicture(QStringLiteral("logo"), size);
    const QString language = IniFile::read(m_folders.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
    // With no stored language the banner is not known, so it is not read ahead.
    if (!language.isEmpty())
        files << bannerFile(HomeBanner, language);
    // Empty names are dropped before the list is handed on.
    files.removeAll(QString());
    PictureLabel::readAhead(files);
}

bool TFormMain::FormShow()
{
    const QString ini = m_folders.settingsFile();
    // Read again here: with no settings file this gives an empty code, which is what opens the
    // dialog.
    m_state.setLanguage(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")));
    if (m_state.language().isEmpty() && languageDialog()) {
        // A dialog closed without a choice closes the window and tells startUp not to show it.
        if (m_dlgLanguage->exec() != QDialog::Accepted) {
            close();
            return false;
        }
        // The dialog wrote the choice to the settings file, so it is read back from there.
        m_state.setLanguage(IniFile::read(ini, QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")));
        RefreshBasketDescriptions(m_state.language());
    }
    // Toolkit texts follow the chosen language before the home view is set up.
    installToolkitTranslations(m_state.language());
    ResetHomeView();
    return true;
}

bool TFormMain::startUp()
{
    bool go = true;
    guarded([&] { go = FormShow(); });
    // A false from FormShow means the user left the language dialog, and the window is never
    // shown.
    if (!go)
        return false;
    show();
    return true;
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only activations of this window count; losing activation changes nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { FormActivate(); });
}

void TFormMain::FormActivate()
{
    // Only the first activation maximises the window and shows the notice; later ones are only
    // counted.
    if (counterAct == 0) {
        setWindowState(windowState() | Qt::WindowMaximized);
        ShowCopperVariantNotice();
    }
    ++counterAct;
}

void TFormMain::ShowCopperVariantNotice()
{
    // The copper variant warning appears only for a country code whose prices are shown.
    if (showsPrices(m_state.countryCode()))
        ShowMessage(MessageKeys::CheckVrianteRameWarning);
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    guarded([this] { FormClose(); });
    // The event is accepted unconditionally; nothing here keeps the window open.
    event->accept();
}

void TFormMain::FormClose()
{
    // Closes every database of the data module.
    m_dm.closeAll();
}

void TFormMain::TimerTimer()
{
    QToolTip::hideText();
}

void TFormMain::RefreshBasketDescriptions(const QString &pISOLanguageCode)
{
    if (!catalogAvailable())
        return; // the descriptions come from the catalog
    Basket::refreshDescriptions(m_dm, pISOLanguageCode);
}

void TFormMain::SwitchLanguage(const QString &code)
{
    // Choosing the language already in force does nothing, not even a write.
    if (m_state.language() == code)
        return;
    // Held for the rest of the method; the activity is named by SwitchingLanguage.
    const ErrorActivity activity(SwitchingLanguage);
    m_state.setLanguage(code);
    QString error;
    const bool saved = IniFile::write(m_folders.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), code, &error);
    // The state, toolkit texts, home view and basket descriptions all switch before a failed write
    // is thrown.
    installToolkitTranslations(code);
    beRicercaArticolo->clear(); // the home view shows no search result
    ResetHomeView();
    RefreshBasketDescriptions(code);
    // The switch holds for this run; the user learns that the next start will not keep it.
    if (!saved)
        throw std::runtime_error((QDir::toNativeSeparators(m_folders.settingsFile()) + QStringLiteral(": ") + error).toStdString());
}

void TFormMain::updateEmptyBasketButton()
{
    m_basketPage->updateEmptyButton();
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering the search box runs beRicercaArticoloEnter, and the event still goes on to
    // the box.
    if (event->type() == QEvent::FocusIn && watched == beRicercaArticolo)
        guarded([this] { beRicercaArticoloEnter(); });
    // Down from the search box walks on into the results.
    if (event->type() == QEvent::KeyPress && watched == beRicercaArticolo && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down
        && m_productsModel->rowCount() > 0) {
        GridProducts->setFocus(Qt::TabFocusReason);
        // Consumed, so the box does not also handle the key.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
