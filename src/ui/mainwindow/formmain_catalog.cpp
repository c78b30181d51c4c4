// The main window's catalog browsing: families, product list, search, pictures, documents, help.
#include "ui/mainwindow/formmain.h"

#include "basket/basketstore.h"
#include "catalog/files.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "help/documents.h"
#include "i18n/messages.h"
#include "ui/catalog/dlgzoom.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/gridview.h"
#include "ui/common/messageservice.h"
#include "ui/common/picturelabel.h"
#include "ui/help/dlgabout.h"
#include "ui/mainwindow/familybuttons.h"
#include "ui/mainwindow/ribbon.h"
#include "ui/mainwindow/searchbox.h"
#include "ui/sizing/contextualpanel.h"
#include "ui/sizing/sizingpage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

// Switches the window to one family. It resets that family's sizing inputs and contextual panels,
// opens its products, sets the column layout and banner, and calls the page's familyTail last,
// after the list is open.
void TFormMain::FamilyCommand(const QString &family)
{
    const FamilyInfo *info = familyByCode(family);
    // An unknown family code leaves the window exactly as it was.
    if (!info)
        return;
    beRicercaArticolo->dropPendingEdit(); // the family, not a half-typed code, is what the user chose
    m_state.setFamily(info->code);
    // BARREFLEX is the only family that clears the current group.
    if (info->code == QLatin1String("BARREFLEX"))
        m_state.setGroup(QString());
    PanelPicture->hide();
    PanelDrawing->hide();
    PanelGroup->show();
    PageControlProductsBasket->setCurrentWidget(cxTabSheetArticoli);
    PageControlProductsFilters->setEnabled(true);
    // sizingPage may build the page at this point. It returns null for page 0 and for pages that
    // have no maker.
    SizingPage *page = sizingPage(info->filterPage);
    if (page)
        page->resetInputs();
    PanelProdottiDimensionamento->hide();
    PanelFiltriContestuali_Image->hide();
    m_state.setContextualSizingActive(false);
    // The filter page is switched only after its inputs have been reset, and before the product
    // list is reopened.
    PageControlProductsFilters->setCurrentIndex(info->filterPage);
    OpenFamilyProducts(m_state.family());
    FocusFirstProductRow();
    ApplyColumnLayout(info->layout);
    ShowFamilyImage(m_state.family());
    if (page)
        page->familyTail();
}

// Returns the sizing page at a stack index. The first time, it replaces the placeholder widget at
// that index with a page from m_pageMakers.
SizingPage *TFormMain::sizingPage(int index)
{
    // Index 0 is never a sizing page. Indices outside the stack also give null.
    if (index <= 0 || index >= PageControlProductsFilters->count())
        return nullptr;
    QWidget *held = PageControlProductsFilters->widget(index);
    // A page that is already built is returned as it is, so each maker runs at most once.
    if (auto *page = qobject_cast<SizingPage *>(held))
        return page;
    if (size_t(index) >= m_pageMakers.size() || !m_pageMakers[size_t(index)])
        return nullptr;
    SizingPage *page = m_pageMakers[size_t(index)]();
    // The maker is cleared, so a later call finds the built page in the stack instead.
    m_pageMakers[size_t(index)] = nullptr;
    {
        // The page takes its place in the stack; what is shown does not change.
        const QSignalBlocker quiet(PageControlProductsFilters);
        QWidget *shown = PageControlProductsFilters->currentWidget();
        // Inserting at index moves the placeholder to index+1. Removing it then leaves the new
        // page at index, and the count is unchanged.
        PageControlProductsFilters->insertWidget(index, page);
        PageControlProductsFilters->removeWidget(held);
        PageControlProductsFilters->setCurrentWidget(shown == held ? page : shown);
    }
    // removeWidget does not delete the widget, so the placeholder is freed here, after it has left
    // the stack.
    delete held;
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // until it is the page shown
    applyTextsWithin(page);
    // Translated texts are applied to the new page's widgets, because the page did not exist when
    // the window's texts were last applied.
    applyTextsWithin(m_contextual); // the support and insulator pages put their inputs there
    return page;
}

void TFormMain::OpenFamilyProducts(const QString &pFamiglia)
{
    ProductList::open(m_dm, ProductList::forFamily(m_state.language(), pFamiglia));
    // Every reopen binds the price column to the current copper variant's column again. This keeps
    // prices matching the combo box.
    m_productsModel->setColumnField(QStringLiteral("Listino"), ProductList::priceColumn(m_state.copperVariant()));
}

void TFormMain::OpenProductsByCode(const QString &pText)
{
    ProductList::open(m_dm, ProductList::byCode(m_state.language(), pText));
    m_productsModel->setColumnField(QStringLiteral("Listino"), ProductList::priceColumn(m_state.copperVariant()));
}

QString TFormMain::GetGroupDescription(const QString &pFamiglia, const QString &pGruppo)
{
    return ProductList::groupDescription(m_dm, m_state.language(), pFamiglia, pGruppo);
}

QString TFormMain::GetGroupCode(const QString &pFamiglia, const QString &pDesGruppo)
{
    return ProductList::groupCodeOf(m_dm, m_state.language(), pFamiglia, pDesGruppo);
}

void TFormMain::FocusFirstProductRow()
{
    // The top row can be a group row. An empty list gives an invalid index, and then the grid's
    // current index is not changed.
    const QModelIndex first = m_productsModel->index(0, 0);
    if (first.isValid())
        GridProducts->setCurrentIndex(first);
}

void TFormMain::ApplyColumnLayout(ColumnLayout layout)
{
    // Only columns the layout governs are touched. A neverVisible column stays hidden even if the
    // layout lists it.
    const QSet<QString> visible = layoutVisibleColumns(layout);
    const QList<GridColumn> &cols = m_productsModel->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (isLayoutGoverned(cols[c].name))
            GridProducts->setColumnHidden(c, cols[c].neverVisible || !visible.contains(cols[c].name));
    // Widths are fitted after hiding, so the visible columns share the space.
    GridProducts->fitColumns();
}

QString TFormMain::bannerFile(const QString &name, const QString &language) const
{
    return CatalogFiles::firstExisting(CatalogFiles::bannerCandidates(m_folders.pictures, name, language));
}

void TFormMain::ShowFamilyImage(const QString &name)
{
    const QString file = bannerFile(name, m_state.language());
    // When none of the banner candidates exists, the picture is cleared instead of keeping the
    // previous family's banner.
    if (file.isEmpty())
        ImageGroup->clearPicture();
    else
        ImageGroup->loadFile(file);
}

// Undoes a sizing filter. It reopens the plain family list on the given filter page. The basket
// tab is left for the products tab only when it is the tab shown.
void TFormMain::ClearSizingFilter(int page)
{
    m_state.setSizingFilterActive(false);
    PanelProdottiDimensionamento->hide();
    PanelFiltriContestuali_Image->hide();
    m_state.setContextualSizingActive(false);
    if (PageControlProductsBasket->currentWidget() == cxTabSheetBasket)
        PageControlProductsBasket->setCurrentWidget(cxTabSheetArticoli);
    PageControlProductsFilters->setEnabled(true);
    PageControlProductsFilters->setCurrentIndex(page);
    OpenFamilyProducts(m_state.family());
    FocusFirstProductRow();
    ShowFamilyImage(m_state.family());
}

void TFormMain::OpenSizingQuery(const SqlText &sql)
{
    ProductList::open(m_dm, sql); // the price column keeps the binding of the plain list
    FocusFirstRecord();
}

// Unlike FocusFirstProductRow, this expands every group first and focuses the row of the first
// record rather than the top row. On a grouped list that is the first product, not the first group
// header.
void TFormMain::FocusFirstRecord()
{
    GridProducts->expandAll();
    const QModelIndex first = m_productsModel->indexOfRecord(0);
    if (first.isValid())
        GridProducts->setCurrentIndex(first);
}

void TFormMain::hideContextualPanels()
{
    PanelProdottiDimensionamento->hide();
    PanelFiltriContestuali_Image->hide();
}

void TFormMain::FocusProductGrid()
{
    GridProducts->setFocus(Qt::OtherFocusReason);
}

void TFormMain::ResetHomeView()
{
    // The pending search edit is dropped first, so the view reset below does not bring back a
    // half-typed code.
    beRicercaArticolo->dropPendingEdit();
    ApplyMainFormTexts();
    m_state.clearFamily();
    ribbon->setCurrentTab(0);
    PageControlProductsFilters->setCurrentIndex(0);
    PageControlProductsBasket->setCurrentIndex(0);
    PanelPicture->hide();
    PanelDrawing->hide();
    PanelProdottiDimensionamento->hide();
    PanelFiltriContestuali_Image->hide();
    PanelProdottiSelezioneTitolo->hide();
    PanelGroup->show();
    ApplyColumnLayout(ColumnLayout::Basic);
    // The product list is opened with an empty family only while the catalog database is open.
    if (catalogAvailable())
        OpenFamilyProducts(QString());
    ShowFamilyImage(HomeBanner);
    m_familyButtons->releaseAll();
    updateEmptyBasketButton();
    // Database state is applied last, so parts switched off for a closed database stay off after
    // the shows above.
    applyDatabaseState();
}

void TFormMain::beRicercaArticoloChange()
{
    // The search text is read before ResetHomeView, which drops the search box's pending edit.
    const QString text = beRicercaArticolo->text();
    if (text.isEmpty())
        return;
    ResetHomeView();
    OpenProductsByCode(text);
    // On no match the view stays as ResetHomeView left it and the user is told the code was not
    // found.
    if (m_dm.qryProdotti->isEmpty()) {
        ShowMessage(MessageKeys::RicercaCodice);
        return;
    }
    GridProducts->expandAll();
    ApplyColumnLayout(ColumnLayout::Basic);
    FocusFirstProductRow();
}

void TFormMain::beRicercaArticoloEnter()
{
    // Typing in the search box brings the products tab forward, because the results are shown
    // there.
    if (PageControlProductsBasket->currentWidget() == cxTabSheetBasket)
        PageControlProductsBasket->setCurrentWidget(cxTabSheetArticoli);
}

void TFormMain::PageControlProductsBasketChange()
{
    if (PageControlProductsBasket->currentWidget() != cxTabSheetBasket)
        return;
    GridBasket->setFocus();
    // Entering the basket tab focuses its first row, if the basket has any rows.
    const QModelIndex first = m_basketModel->index(0, 0);
    if (first.isValid())
        GridBasket->setCurrentIndex(first);
}

void TFormMain::GridProductsDBTableView1FocusedRecordChanged(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    DataSet &products = *m_dm.qryProdotti;
    // The data set's current row follows the grid, so every part reads the focused product.
    products.setRecNo(m_productsModel->firstRecordOf(current));
    const auto load = [](PictureLabel *image, const QString &file) {
        if (file.isEmpty())
            image->clearPicture();
        else
            image->loadFile(file); // a missing or unreadable file clears the picture
    };
    // Group rows show the group picture alone. Product rows show the product picture and drawing
    // and hide the group panel.
    if (m_productsModel->isGroupRow(current)) {
        PanelPicture->hide();
        PanelDrawing->hide();
        PanelGroup->show();
        load(ImageGroup, CatalogFiles::fileOf(Folder_ProgramFiles_Pictures, products.fieldValue(QStringLiteral("GroupPicture")),
                                              QStringLiteral(".png")));
        return;
    }
    PanelPicture->show();
    PanelDrawing->show();
    PanelGroup->hide();
    // Source 0 is the picture and 1 the drawing, the same numbers the zoom dialog's Source uses.
    load(ImagePicture, currentProductImageFile(0));
    load(ImageDrawing, currentProductImageFile(1));
}

QString TFormMain::currentProductImageFile(int source) const
{
    const DataSet &products = *m_dm.qryProdotti;
    // No focused product gives an empty name, which the image loader turns into a cleared picture.
    if (!products.isActive() || products.eof())
        return {};
    // Any source other than 0 selects the drawing.
    if (source == 0)
        return CatalogFiles::fileOf(Folder_ProgramFiles_Pictures, products.fieldValue(QStringLiteral("Picture")), QStringLiteral(".png"));
    return CatalogFiles::fileOf(Folder_ProgramFiles_Drawings, products.fieldValue(QStringLiteral("Drawing")), QStringLiteral(".png"));
}

void TFormMain::ImagePictureClick()
{
    TdlgZoom *zoom = zoomDialog();
    // zoomDialog can return null, and then the click does nothing.
    if (!zoom)
        return;
    zoom->Source = 0;
    zoom->exec();
}

void TFormMain::ImageDrawingClick()
{
    TdlgZoom *zoom = zoomDialog();
    if (!zoom)
        return;
    zoom->Source = 1;
    zoom->exec();
}

void TFormMain::GridProductsDBTableView1DataSheetPropertiesButtonClick()
{
    // The data sheet catalog is chosen per language. If no candidate file exists, nothing is
    // opened.
    const QString catalog =
        CatalogFiles::firstExisting(CatalogFiles::catalogCandidates(Folder_ProgramFiles_DataSheets, m_state.language()));
    if (catalog.isEmpty()) {
        ShowMessage(MessageKeys::FileNotFound);
        return;
    }
    const DataSet &products = *m_dm.qryProdotti;
    const QString column = QStringLiteral("DataSheet_") + m_state.language();
    // The page column is named per language, for example DataSheet_EN for language EN. A missing
    // column or no focused product passes a null value to catalogPage.
    const QVariant page = products.hasField(column) && !products.eof() ? products.fieldValue(column) : QVariant();
    const int result = Services::documents().openAtPage(catalog, CatalogFiles::catalogPage(page));
    // A non-zero result from the document service is shown with its number.
    if (result != 0)
        ShowMessage(MessageKeys::ShellExecuteError, QString::number(result));
}

void TFormMain::GridProductsDBTableView1InstructionsPropertiesButtonClick()
{
    const DataSet &products = *m_dm.qryProdotti;
    // With no focused product the file name is empty, which gives the file-not-found message
    // below.
    const QString file = products.eof() ? QString()
                                        : CatalogFiles::fileOf(Folder_ProgramFiles_Instructions,
                                                               products.fieldValue(QStringLiteral("Instructions")), QStringLiteral(".PDF"));
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        ShowMessage(MessageKeys::FileNotFound);
        return;
    }
    // A click that opens nothing must say so, as every other document does.
    const int result = Services::documents().open(file);
    if (result != 0)
        ShowMessage(MessageKeys::ShellExecuteError, QString::number(result));
}

// Shared by help and the licence: an empty path or one that is not a regular file gives
// file-not-found, and a failed open shows the service's error number.
void TFormMain::openDocument(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowMessage(MessageKeys::FileNotFound);
        return;
    }
    const int result = Services::documents().open(path);
    if (result != 0)
        ShowMessage(MessageKeys::ShellExecuteError, QString::number(result));
}

void TFormMain::ActionHelpExecute()
{
    // firstExisting gives an empty path when no guide candidate exists, and openDocument then
    // reports file-not-found.
    openDocument(CatalogFiles::firstExisting(CatalogFiles::guideCandidates(Folder_ProgramFiles, m_state.language())));
}

void TFormMain::ActionEULAExecute()
{
    openDocument(eulaDocumentPath(Folder_ProgramFiles));
}

void TFormMain::ActionAboutExecute()
{
    if (TdlgAbout *about = aboutDialog())
        about->exec();
}
