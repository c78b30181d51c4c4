// The main window's basket commands: adding from the catalog, a new estimate, the copper variant.
#include "ui/mainwindow/formmain.h"

#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "catalog/productlist.h"
#include "data/modulodati.h"
#include "i18n/messages.h"
#include "i18n/owntexts.h"
#include "ui/basket/basketpage.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/messageservice.h"

#include <QComboBox>

// Adds one code with the language and copper variant in force, then refreshes the empty-basket
// button so its state follows the basket after every single addition.
void TFormMain::AddCodeToBasket(const QString &pCodice)
{
    Basket::addCode(m_dm, m_state.language(), m_state.copperVariant(), pCodice);
    updateEmptyBasketButton();
}

void TFormMain::GridProductsDBTableView1AddToBasketPropertiesButtonClick()
{
    const DataSet &products = *m_dm.qryProdotti;
    // With no open product list, or with the cursor past the last row, there is no focused product
    // and nothing is added.
    if (!products.isActive() || products.eof())
        return;
    // Lists without a CodiceKit column pass an empty kit, so codesToAdd works from the product
    // code alone.
    const QString kit = products.hasField(QStringLiteral("CodiceKit")) ? products.fieldText(QStringLiteral("CodiceKit")) : QString();
    // codesToAdd can return several codes for one product row, depending on whether contextual
    // sizing is active and on the family. Each code goes through AddCodeToBasket on its own.
    for (const QString &code :
         Basket::codesToAdd(products.fieldText(QStringLiteral("Codice")), kit, m_state.contextualSizingActive(), m_state.family()))
        AddCodeToBasket(code);
}

void TFormMain::GridProductsDBTableView1DblClick()
{
    GridProductsDBTableView1AddToBasketPropertiesButtonClick();
}

void TFormMain::ActionNewExecute()
{
    if (!confirmUnsavedEstimate())
        return;
    // The result is kept outside the busy block so the error box opens only after the busy cursor
    // has been restored.
    Basket::NewEstimate result = Basket::NewEstimate::Done;
    {
        const BusyCursor busy;
        result = Basket::startNew(m_dm, m_folders.estimateTemplateFile(), m_folders.estimateFile());
        updateEmptyBasketButton();
        // estimateStarted runs only on success. It records an untitled estimate whose fingerprint
        // is the fresh basket, so that basket counts as unmodified.
        if (result == Basket::NewEstimate::Done)
            estimateStarted();
    }
    if (result != Basket::NewEstimate::Done)
        Services::messages().show(
            MessageKind::Error, MessageButtons::Ok,
            ownText(m_translations, Basket::NewEstimateFailed, m_state.language()).arg(m_folders.estimateTemplateFile()));
}

void TFormMain::dxBarComboVarianteRameChange()
{
    // match gives an empty code for text that names no variant. Choosing the variant already in
    // force changes nothing.
    const QString code = CopperVariants::match(dxBarComboVarianteRame->currentText());
    if (code.isEmpty() || code == m_state.copperVariant())
        return;
    // The old variant is kept before choose runs, because it is needed both to undo the combo text
    // and as choose's own argument.
    const QString previous = m_state.copperVariant();
    // The warning appears only when the basket already has lines. It does not stop the change.
    if (Basket::lineCount(m_dm) > 0)
        ShowMessage(MessageKeys::VarianteRameWarning);
    try {
        CopperVariants::choose(m_dm, m_folders, code, previous);
    } catch (...) {
        // Neither stored nor priced: the box shows the variant still in force.
        const QSignalBlocker block(dxBarComboVarianteRame);
        dxBarComboVarianteRame->setCurrentText(previous);
        // The exception goes on to the caller, and m_state still holds the previous variant.
        throw;
    }
    // The state changes only after choose has returned without throwing.
    m_state.setCopperVariant(code);
    // Only the price column's binding changes: the list, its focus and open groups stay.
    m_productsModel->setColumnField(QStringLiteral("Listino"), ProductList::priceColumn(code));
    // The grand-total caption names the copper variant, so it is rebuilt with the new one.
    SetGrandTotalCaption();
}

void TFormMain::ApplyVariantPrices()
{
    Basket::applyVariantPrices(m_dm, m_state.copperVariant());
}
