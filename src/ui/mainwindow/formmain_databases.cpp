// The main window's answer to databases that cannot be used: what is switched off, and why.
#include "ui/mainwindow/formmain.h"

#include "data/modulodati.h"
#include "i18n/owntexts.h"
#include "ui/mainwindow/ribbon.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

namespace {

// Why parts of the window are switched off, for the status bar.
const OwnText CatalogNotInUse{"StatusCatalogNotInUse", "Catalog not in use: %1 could not be read. The catalog commands are switched off."};
const OwnText TranslationsNotInUse{"StatusTranslationsNotInUse", "Translations not in use: %1 could not be read."};
const OwnText BasketNotInUse{"StatusBasketNotInUse", "Basket not in use: %1 could not be read."};

} // namespace

bool TFormMain::catalogAvailable() const
{
    // The catalog counts as available exactly while the Zentrova connection is open.
    return m_dm.Zentrova.isOpen();
}

void TFormMain::applyDatabaseState()
{
    const bool catalog = catalogAvailable();
    // Every family command is enabled or disabled together with the catalog.
    for (QAction *family :
         {ActionAddBarre, ActionAddPortabarre, ActionAddIsolatori, ActionAddBarreFlessibili, ActionAddGiunti, ActionAddRipartitori,
          ActionAddMorsettiere, ActionAddTrecce, ActionAddGuaine, ActionAddGuide, ActionAddAccessori})
        family->setEnabled(catalog);
    for (QWidget *part : {static_cast<QWidget *>(BarInserisci), static_cast<QWidget *>(BarSearch),
                          static_cast<QWidget *>(dxBarComboVarianteRame), PanelProdottiSelezione})
        part->setEnabled(catalog);
    // The basket tab follows the estimate database alone, so it can stay usable while the catalog
    // is closed.
    PageControlProductsBasket->setTabEnabled(PageControlProductsBasket->indexOf(cxTabSheetBasket), m_dm.ZEstimate.isOpen());

    QStringList reasons;
    // One reason is added for each closed connection. Each names only the file's name, not its
    // folder.
    for (const auto &[connection, text] :
         {std::pair{&m_dm.Zentrova, &CatalogNotInUse}, std::pair{&m_dm.Translations, &TranslationsNotInUse},
          std::pair{&m_dm.ZEstimate, &BasketNotInUse}})
        if (!connection->isOpen())
            reasons << ownText(m_translations, *text, m_state.language()).arg(QFileInfo(connection->fileName()).fileName());
    // The label shows the reasons on one line, and the tooltip shows one reason per line. With
    // every connection open the list is empty and the label is hidden.
    m_databaseState->setText(reasons.join(QStringLiteral("  ·  ")));
    m_databaseState->setToolTip(reasons.join(QLatin1Char('\n')));
    m_databaseState->setVisible(!reasons.isEmpty());
}
