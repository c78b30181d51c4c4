/*
 * Builds the side panel for contextual sizing: a product-code selector on top, a scrolling stack
 * with one input page per family, and a drawing area with one drawing per family. addFamily
 * registers each family's inputs, drawing and sizing object under the family name. open shows the
 * matching pair and sets the shared contextual-sizing flag; close clears it. Picking a code
 * filters the host's product dataset to that code and, when contextual sizing is active, tells the
 * family's sizing object. The free helpers build the 233-wide drawing panels and the
 * label-over-field forms that the family pages use.
 */
#include "ui/sizing/contextualpanel.h"

#include "data/modulodati.h"
#include "ui/common/errorhandler.h"
#include "ui/sizing/sizinghost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ContextualPanel::ContextualPanel(SizingHost &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("PanelProdottiDimensionamento"));
    // The fixed 233 matches the width of the drawing panels and canvases made by makeDrawingPanel.
    setFixedWidth(233);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("PanelProdottiDimensionamentoTitolo"));
    titleBar->setMinimumHeight(30);
    titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // the selector keeps its height
    auto *titleRow = new QVBoxLayout(titleBar);
    titleRow->setContentsMargins(6, 4, 6, 4);
    titleRow->setSpacing(2);
    lblCodiceProdottoDaDimensionare = new QLabel(titleBar);
    lblCodiceProdottoDaDimensionare->setObjectName(QStringLiteral("lblCodiceProdottoDaDimensionare"));
    QFont bold = lblCodiceProdottoDaDimensionare->font();
    bold.setBold(true);
    lblCodiceProdottoDaDimensionare->setFont(bold);
    cbCodiceArticoloDaDimensionare = new QComboBox(titleBar);
    cbCodiceArticoloDaDimensionare->setObjectName(QStringLiteral("cbCodiceArticoloDaDimensionare"));
    lblCodiceProdottoDaDimensionare->setBuddy(cbCodiceArticoloDaDimensionare);
    titleRow->addWidget(lblCodiceProdottoDaDimensionare);
    titleRow->addWidget(cbCodiceArticoloDaDimensionare);
    column->addWidget(titleBar);

    // On a low screen the inputs scroll; the selector and the drawing stay whole.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The width is fixed, so only vertical scrolling is allowed; the pages resize to the viewport
    // width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageControlFiltriContestuali = new QStackedWidget(scroll);
    PageControlFiltriContestuali->setObjectName(QStringLiteral("PageControlFiltriContestuali"));
    scroll->setWidget(PageControlFiltriContestuali);
    column->addWidget(scroll, 1);

    PanelFiltriContestuali_Image = new QWidget(this);
    PanelFiltriContestuali_Image->setObjectName(QStringLiteral("PanelFiltriContestuali_Image"));
    // At least 233 high: the drawing and, below it, up to three lines of working.
    auto *images = new QVBoxLayout(PanelFiltriContestuali_Image);
    images->setContentsMargins(0, 0, 0, 0);
    images->setSpacing(0);
    column->addWidget(PanelFiltriContestuali_Image);

    connect(cbCodiceArticoloDaDimensionare, &QComboBox::currentIndexChanged, this,
            guard([this] { cbCodiceArticoloDaDimensionarePropertiesChange(); }));
    // Stays hidden until open is called for a family.
    hide();
}

void ContextualPanel::addFamily(const QString &family, QWidget *inputs, QWidget *drawing, ContextualSizing *sizing)
{
    PageControlFiltriContestuali->addWidget(inputs);
    // Ownership moves to the image panel; each drawing starts hidden until open picks its family.
    drawing->setParent(PanelFiltriContestuali_Image);
    PanelFiltriContestuali_Image->layout()->addWidget(drawing);
    drawing->hide();
    // A second call with the same family replaces the registry entry, but the earlier widgets stay
    // in the stack and the panel.
    m_families.insert(family, {inputs, drawing, sizing});
}

void ContextualPanel::open(const QString &family)
{
    show();
    PanelFiltriContestuali_Image->show();
    for (auto it = m_families.cbegin(); it != m_families.cend(); ++it)
        it->drawing->setVisible(it.key() == family);
    // The flag is true only if the panel would really show within its parent, so a hidden parent
    // leaves contextual sizing off.
    m_main.state().setContextualSizingActive(isVisibleTo(parentWidget()));
    if (m_families.contains(family))
        PageControlFiltriContestuali->setCurrentWidget(m_families.value(family).inputs);
}

void ContextualPanel::close()
{
    hide();
    PanelFiltriContestuali_Image->hide();
    m_main.state().setContextualSizingActive(false);
}

void ContextualPanel::refill(const QStringList &codes)
{
    // Appending must not choose a code: the whole list stays as the query returned it.
    const QSignalBlocker block(cbCodiceArticoloDaDimensionare);
    // The blocker keeps clear and addItems from running the product filter handler with a partial
    // list.
    cbCodiceArticoloDaDimensionare->clear();
    cbCodiceArticoloDaDimensionare->addItems(codes);
    cbCodiceArticoloDaDimensionare->setCurrentIndex(-1);
}

void ContextualPanel::cbCodiceArticoloDaDimensionarePropertiesChange()
{
    DataSet &products = *m_main.dataModule().qryProdotti;
    const QString code = cbCodiceArticoloDaDimensionare->currentText();
    // The old filter is dropped first, so each code filters the full result rather than the last
    // filtered one.
    products.setFiltered(false);
    if (code.isEmpty()) {
        m_main.focusFirstRecord();
        return; // no code: the whole result again
    }
    products.setRecordFilter([code](const DataSet &set, int rawRow) {
        // The column is looked up on each row; without a Codice column no row passes. Codes match
        // without regard to case.
        const int column = set.fieldIndex(QStringLiteral("Codice"));
        return column >= 0 && set.rawValue(rawRow, column).toString().compare(code, Qt::CaseInsensitive) == 0;
    });
    products.setFiltered(true);
    if (!products.isEmpty())
        products.setRecNo(0);
    m_main.focusFirstRecord();
    if (!m_main.state().contextualSizingActive())
        return;
    const auto it = m_families.constFind(m_main.state().family());
    // productChosen runs only if the current family was registered with a sizing object and the
    // code matched at least one product.
    if (it != m_families.cend() && it->sizing && !products.isEmpty())
        it->sizing->productChosen();
}

DrawingPanel makeDrawingPanel(const QString &panelName, const QString &workingName)
{
    DrawingPanel d;
    // The panel has no parent; addFamily reparents it when it is registered as a drawing.
    d.panel = new QWidget;
    d.panel->setObjectName(panelName);
    d.panel->setFixedWidth(233);
    auto *column = new QVBoxLayout(d.panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    d.canvas = new QWidget(d.panel);
    d.canvas->setFixedSize(233, 206);
    column->addWidget(d.canvas);
    // The working line under the 206-high canvas is what makes the panel at least 233 high.
    d.working = makeWorkingLine(workingName, d.panel);
    column->addWidget(d.working);
    return d;
}

QGridLayout *contextualForm(QWidget *page)
{
    auto *form = new QGridLayout(page);
    form->setContentsMargins(8, 8, 8, 8);
    form->setHorizontalSpacing(4);
    form->setVerticalSpacing(2);
    // Column 0 takes all spare width for the fields; column 1 holds the narrow unit labels.
    form->setColumnStretch(0, 1);
    return form;
}

QLabel *addContextualInput(QGridLayout *form, const QString &labelName, QWidget *field, const QString &unit)
{
    QWidget *page = form->parentWidget();
    int row = form->rowCount();
    // From the second input on, a 4-pixel spacer row goes first. Example: if rows 0 and 1 hold an
    // input, the next input gets a spacer at 2, its label at 3 and its field at 4.
    if (row > 0)
        form->setRowMinimumHeight(row++, 4);
    auto *label = new QLabel(page);
    label->setObjectName(labelName);
    label->setWordWrap(true);
    label->setBuddy(field);
    // The label spans both columns, so a long wrapped caption may use the unit column's width.
    form->addWidget(label, row, 0, 1, 2);
    form->addWidget(field, row + 1, 0);
    if (!unit.isEmpty()) {
        auto *u = new QLabel(unit, page);
        u->setMinimumWidth(24);
        form->addWidget(u, row + 1, 1);
    }
    return label;
}

QFont drawingFigureFont()
{
    // A pixel size, not a point size, keeps the figure text the same size on the fixed 233 × 206
    // canvas.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QLabel *makeWorkingLine(const QString &name, QWidget *parent)
{
    auto *working = new QLabel(parent);
    working->setObjectName(name);
    working->setWordWrap(true);
    working->setTextInteractionFlags(Qt::TextSelectableByMouse);
    working->setStyleSheet(QStringLiteral("color: #1f5f99; background: white; padding: 2px 4px;"));
    // Room for three text lines plus padding: with a line spacing of 16 the minimum is 54.
    working->setMinimumHeight(working->fontMetrics().lineSpacing() * 3 + 6);
    working->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return working;
}
