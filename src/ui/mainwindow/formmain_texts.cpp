// The main window's texts in the current language, from the table of text rows.
#include "ui/mainwindow/formmain.h"
#include "ui/sizing/sizingpage.h"

#include "basket/basketcolumns.h"
#include "basket/environment.h"
#include "i18n/mainformtexts.h"
#include "i18n/ribbontexts.h"
#include "sizing/sizingsql.h"
#include "ui/basket/basketpage.h"
#include "ui/calc/dlgcalc.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/gridview.h"
#include "ui/mainwindow/ribbon.h"
#include "ui/mainwindow/searchbox.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Caption and hint of widgets and actions by kind; false when the object is of no known kind.
bool applyToObject(QObject *object, TextProperty property, const QString &text)
{
    // Any property other than Hint sets the caption and any other than Caption sets the hint, so a
    // value that is neither sets both.
    const bool caption = property != TextProperty::Hint;
    const bool hint = property != TextProperty::Caption;
    // The specific kinds come before the plain QWidget branch because RibbonGroup, QMenu and
    // QLabel are widgets too; that branch would only set a tab title or a tooltip for them.
    if (auto *action = qobject_cast<QAction *>(object)) {
        if (caption)
            action->setText(text);
        if (hint)
            action->setToolTip(text);
    } else if (auto *group = qobject_cast<RibbonGroup *>(object)) {
        // A group has no hint, so a hint-only text for it changes nothing but still counts as
        // placed.
        if (caption)
            group->setTitle(text);
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        if (caption)
            menu->setTitle(text);
        // The hint goes on the menu's own action; ApplyMainFormTexts later copies it onto the
        // drop-down button that opens the menu.
        if (hint)
            menu->menuAction()->setToolTip(text);
    } else if (auto *label = qobject_cast<QLabel *>(object)) {
        if (caption)
            label->setText(text);
        if (hint)
            label->setToolTip(text);
    } else if (auto *widget = qobject_cast<QWidget *>(object)) {
        // A page of a tab control takes the caption as its tab's title.
        QWidget *stack = widget->parentWidget();
        // A QTabWidget keeps its pages inside an internal stacked widget, so a page's grandparent
        // is the tab widget.
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        // indexOf keeps the tab text to widgets that really are pages of that tab widget.
        if (caption && tabs && tabs->indexOf(widget) >= 0)
            tabs->setTabText(tabs->indexOf(widget), text);
        if (hint)
            widget->setToolTip(text);
    } else {
        // The object is of no known kind, so nothing on it is set.
        return false;
    }
    return true;
}

// Each object name with the object findChild gives for it (children before their own children,
// in order), so that a pass over every text walks the window's objects once, not once per text.
void indexNames(const QObject *parent, QHash<QString, QObject *> &index)
{
    // All direct children are indexed before the recursion goes down, which is the same search
    // order findChild uses.
    const QObjectList &children = parent->children();
    for (QObject *child : children)
        if (const QString name = child->objectName(); !name.isEmpty() && !index.contains(name))
            index.insert(name, child);
    for (QObject *child : children)
        indexNames(child, index);
}

} // namespace

// Sends one text to where the target name says and returns true once it is placed. Product
// columns, basket columns, the two grids and a few widgets are matched by name first; the
// calculators dialog comes next; any other name is looked up among the window's objects. When
// named is given it is the index built by indexNames, so the lookup is a hash hit rather than a
// walk of the tree.
bool TFormMain::applyText(const QString &target, int propertyValue, const QString &text, const QHash<QString, QObject *> *named)
{
    const auto property = TextProperty(propertyValue);
    const bool caption = property != TextProperty::Hint;
    const bool hint = property != TextProperty::Caption;
    // A product column counts only when productColumnIndex knows the name. The column name is what
    // follows the prefix, and any other name falls through to the lookup by object name below.
    if (target.startsWith(ProductColumnPrefix) && productColumnIndex(target) >= 0) {
        const QString column = target.mid(ProductColumnPrefix.size());
        if (caption)
            m_productsModel->setCaption(column, text);
        if (hint)
            m_productsModel->setButtonHint(column, text);
        return true;
    }
    // The text is passed as the caption whatever the property is. The result says whether the
    // basket model has that column.
    if (target.startsWith(BasketColumnPrefix)) {
        const QString column = target.mid(BasketColumnPrefix.size());
        m_basketModel->setCaption(column, text);
        return m_basketModel->column(column) >= 0;
    }
    // For the grids the text is the one shown while a grid has no rows.
    if (target == QLatin1String("GridProducts") || target == QLatin1String("GridBasket")) {
        (target == QLatin1String("GridProducts") ? GridProducts : GridBasket)->setEmptyText(text);
        return true;
    }
    // The caption of the search box serves both as the label beside it and as the placeholder
    // inside it.
    if (target == QLatin1String("beRicercaArticolo")) {
        if (caption) {
            lblRicercaArticolo->setText(text);
            beRicercaArticolo->setPlaceholderText(text);
        }
        if (hint)
            beRicercaArticolo->setToolTip(text);
        return true;
    }
    // The combo box's caption goes on its separate label, and its hint goes on the combo box
    // itself.
    if (target == QLatin1String("dxBarComboVarianteRame")) {
        if (caption)
            lblVarianteRame->setText(text);
        if (hint)
            dxBarComboVarianteRame->setToolTip(text);
        return true;
    }
    if (target == QLatin1String("dxBarLargeButtonPrintScreen")) {
        dxBarLargeButtonPrintScreen->setToolTip(text); // an icon button: the text is its hint
        return true;
    }
    // The calculators dialog is a child of this window: it places its own texts.
    if (m_dlgCalc && m_dlgCalc->applyText(target, property, text))
        return true;
    // A missing name gives nullptr from both lookups. An object found by name counts as placed
    // whatever its kind.
    if (QObject *object = named ? named->value(target) : findChild<QObject *>(target)) {
        applyToObject(object, property, text);
        return true;
    }
    return false;
}

// Places the table's texts inside one dialog made after the window, using the same rows as
// ApplyMainFormTexts. Fill steps go only to a SizingPage or to the calculators dialog, and lookup
// rows target objects within the dialog alone.
void TFormMain::applyTextsWithin(QWidget *dialog)
{
    if (m_state.language().isEmpty())
        return; // the window's texts are not applied yet either
    // Texts are collected in table order, so a fill step reads the texts of the rows above it. A
    // key not yet looked up gives an empty string.
    QHash<QString, QString> looked;
    const auto text = [&](const QString &form, const QString &key) { return looked.value(form + QLatin1Char('/') + key); };
    auto *page = qobject_cast<SizingPage *>(dialog);
    for (const TextRow &row : mainFormTextRows()) {
        if (page
            && (row.step == TextStep::FillBarTypes || row.step == TextStep::FillInsulatorSeries
                || row.step == TextStep::FillArrangements)) {
            page->applyTextStep(row.step, text);
            continue;
        }
        // The two item texts come from looked, so their lookup rows must come earlier in the table
        // than this step.
        if (row.step == TextStep::FillTransformerTypes && dialog == m_dlgCalc) {
            m_dlgCalc->FillTransformerTypes(looked.value(TextForms::Calc + QStringLiteral("/cbCalcIccTrasformatore_Tipo_Item1")),
                                            looked.value(TextForms::Calc + QStringLiteral("/cbCalcIccTrasformatore_Tipo_Item2")));
            continue;
        }
        // Any other step, such as GrandTotal, belongs to the main window only. Report texts are
        // kept by ApplyMainFormTexts and are not needed here.
        if (row.step != TextStep::Lookup || row.form == TextForms::Report)
            continue;
        const QString t = Traduzione(row.form, row.key, m_state.language());
        looked.insert(row.form + QLatin1Char('/') + row.key, t);
        for (const TextTarget &target : row.targets) {
            if (dialog == m_dlgCalc && m_dlgCalc->applyText(target.object, target.property, t))
                continue;
            // A target that carries the dialog's own object name is the dialog itself; any other
            // is searched for among its children.
            if (QObject *object = dialog->objectName() == target.object ? dialog : dialog->findChild<QObject *>(target.object))
                applyToObject(object, target.property, t);
        }
    }
    // The calculators dialog gets its language only after its texts are placed.
    if (dialog == m_dlgCalc)
        m_dlgCalc->setLanguage(&m_translations, m_state.language());
}

// One pass over the text table in its order: lookup rows are translated and placed, and the fill
// and total steps run where they stand. After the pass come the ribbon's own texts, the drop-down
// buttons, the basket and estimate texts, and the columns that depend on the country.
void TFormMain::ApplyMainFormTexts()
{
    QHash<QString, QString> looked; // form/key -> text, for the steps that reuse texts
    const auto text = [&](const QString &form, const QString &key) { return looked.value(form + QLatin1Char('/') + key); };
    QHash<QString, QObject *> named;
    // The index is built once, before the pass, so each lookup in applyText is a hash hit.
    indexNames(this, named);
    for (const TextRow &row : mainFormTextRows()) {
        switch (row.step) {
        case TextStep::Lookup: {
            const QString t = Traduzione(row.form, row.key, m_state.language());
            looked.insert(row.form + QLatin1Char('/') + row.key, t);
            // Report texts are kept for the reports and are not placed on widgets, though later
            // steps can still read them from looked.
            if (row.form == TextForms::Report) {
                m_reportTexts.setText(row.key, t);
                continue;
            }
            // The result of applyText is not checked, so a target that is not found is passed over
            // without notice.
            for (const TextTarget &target : row.targets)
                applyText(target.object, int(target.property), t, &named);
            break;
        }
        case TextStep::FillBarTypes:
        case TextStep::FillInsulatorSeries:
        case TextStep::FillArrangements:
            // Each page fills its own lists, in the order of the pages.
            for (SizingPage *page : findChildren<SizingPage *>())
                page->applyTextStep(row.step, text);
            break;
        case TextStep::FillTransformerTypes:
            // If the calculators dialog has not been made yet, its lists are left unfilled here;
            // applyTextsWithin fills them when it is given that dialog.
            if (m_dlgCalc)
                m_dlgCalc->FillTransformerTypes(text(TextForms::Calc, QStringLiteral("cbCalcIccTrasformatore_Tipo_Item1")),
                                                text(TextForms::Calc, QStringLiteral("cbCalcIccTrasformatore_Tipo_Item2")));
            break;
        case TextStep::GrandTotal:
            SetGrandTotalCaption();
            break;
        }
    }
    if (m_dlgCalc)
        m_dlgCalc->setLanguage(&m_translations, m_state.language());
    // These ribbon texts are not in the table; they come from the program's own texts, each with
    // its English fallback.
    const auto own = [this](const OwnText &t) { return ownText(m_translations, t, m_state.language()); };
    // Tab 0 is taken to be the home tab and tab 1 the help tab, which is the order the tabs must
    // have been added in.
    ribbon->tabBar()->setTabText(0, own(RibbonTexts::TabHome));
    ribbon->tabBar()->setTabText(1, own(RibbonTexts::TabHelp));
    BarSubItemCalcolo->setTitle(own(RibbonTexts::Calculators));
    BarSubItemLingue->setTitle(own(RibbonTexts::Languages));
    dxBarLargeButtonPrintScreen->setText(own(RibbonTexts::PrintScreen));

    // Drop-down buttons show their menu's caption.
    for (auto *group : ribbon->findChildren<RibbonGroup *>())
        for (auto *button : group->findChildren<QToolButton *>())
            if (button->menu() && !button->defaultAction()) {
                // Buttons made by addLargeMenuButton have no action of their own, so they copy the
                // caption, hint and icon of their menu. This has to run after the menu titles are
                // set above. A long caption is wrapped the same way RibbonButton measures it.
                button->setText(RibbonGroup::twoLineCaption(button->menu()->title()));
                button->setToolTip(button->menu()->menuAction()->toolTip());
                button->setIcon(button->menu()->icon());
            }

    m_basketPage->applyTexts(m_translations, m_state.language());
    applyEstimateTexts();

    // Whether prices are shown depends on the country. fitColumns runs after the hiding, so the
    // widths count only the columns that are shown.
    const bool prices = showsPrices(m_state.countryCode());
    GridProducts->setColumnHidden(m_productsModel->column(QStringLiteral("Listino")), !prices);
    GridBasket->setColumnHidden(m_basketModel->column(QStringLiteral("Listino")), !prices);
    GridProducts->fitColumns();
    GridBasket->fitColumns();
    // The combo box's parent is the box made by addCaptionedWidget, so its label is hidden along
    // with it.
    dxBarComboVarianteRame->parentWidget()->setVisible(prices);
    ActionPrint1->setVisible(prices);
}
