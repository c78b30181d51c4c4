#pragma once

#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class QStackedWidget;
class SizingHost;

// What a family's contextual inputs do once a product code is chosen in the selector.
class ContextualSizing {
public:
    virtual ~ContextualSizing() = default;
    // The product list holds only the chosen product and it is the current row.
    virtual void productChosen() = 0;
};

// The contextual sizing panel beside the selection pages: the product-to-size selector in its
// title bar, one page of inputs per family and, at its bottom, that family's drawing.
class ContextualPanel : public QWidget {
    Q_OBJECT
public:
    ContextualPanel(SizingHost &main, QWidget *parent);

    QLabel *title() const { return lblCodiceProdottoDaDimensionare; }
    QComboBox *selector() const { return cbCodiceArticoloDaDimensionare; }
    QStackedWidget *pages() const { return PageControlFiltriContestuali; }
    QWidget *imagePanel() const { return PanelFiltriContestuali_Image; }

    // A family's inputs page and drawing panel, and who sizes on a code choice.
    void addFamily(const QString &family, QWidget *inputs, QWidget *drawing, ContextualSizing *sizing);
    // Shows the panel with the family's inputs and drawing; the flag follows the panel.
    void open(const QString &family);
    // Hides the panel and its drawings; the flag follows the panel.
    void close();
    // The codes of a new sizing result, none chosen; the previous choice's filter is already gone.
    void refill(const QStringList &codes);

    void cbCodiceArticoloDaDimensionarePropertiesChange();

private:
    SizingHost &m_main;
    QLabel *lblCodiceProdottoDaDimensionare;
    QComboBox *cbCodiceArticoloDaDimensionare;
    QStackedWidget *PageControlFiltriContestuali;
    QWidget *PanelFiltriContestuali_Image;
    struct Family {
        QWidget *inputs;
        QWidget *drawing;
        ContextualSizing *sizing;
    };
    QHash<QString, Family> m_families;
};

class QGridLayout;
class QLabel;
// The contextual pages' form: a caption on its own line, the field with its unit beside it.
QGridLayout *contextualForm(QWidget *page);
QLabel *addContextualInput(QGridLayout *form, const QString &labelName, QWidget *field, const QString &unit = QString());
// The bold 13-pixel figures written on the drawings.
QFont drawingFigureFont();
// The read-only line under a drawing that shows how its figure was found.
QLabel *makeWorkingLine(const QString &name, QWidget *parent);
// The picture panel of a contextual page: a drawing canvas (figures are placed on it) above the
// working line.
struct DrawingPanel {
    QWidget *panel;
    QWidget *canvas;
    QLabel *working;
};
DrawingPanel makeDrawingPanel(const QString &panelName, const QString &workingName);
