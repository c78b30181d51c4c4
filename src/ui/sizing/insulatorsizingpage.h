#pragma once

#include "sizing/spans.h"
#include "ui/sizing/contextualpanel.h"
#include "ui/sizing/sizingpage.h"

class InsulatorSpanPage;

// The insulator page: series, height and thread. Complete, it lists those insulators and opens
// the contextual panel, where the insulator span page describes the bars and checks the span.
class InsulatorSizingPage : public SizingPage {
    Q_OBJECT
public:
    InsulatorSizingPage(SizingHost &main, ContextualPanel &panel, QWidget *parent);

    void resetInputs() override { ResetInsulatorInputs(); }
    void familyTail() override { UpdateInsulatorFilterState(); }
    void applyTextStep(TextStep step, const TextOf &text) override;

    void ResetInsulatorInputs();
    bool UpdateInsulatorFilterState();
    void FillInsulatorHeights(const QString &group);
    void FillInsulatorThreads(const QString &group, int height);
    void OpenInsulatorSizing();

private:
    void cbIsolatori_SeriePropertiesChange();
    void cbIsolatori_HPropertiesChange();
    void cbIsolatori_FilettoPropertiesChange();

    ContextualPanel &m_panel;
    InsulatorSpanPage *m_span;
    QComboBox *cbIsolatori_Serie;
    QComboBox *cbIsolatori_H;
    QComboBox *cbIsolatori_Filetto;
};

class QSpinBox;

// The insulator's contextual inputs: the bars it holds and the short-circuit current; the drawing
// shows the distance between phase centres and the admissible distance between insulators.
class InsulatorSpanPage : public QWidget, public ContextualSizing {
    Q_OBJECT
public:
    explicit InsulatorSpanPage(SizingHost &main);

    QWidget *drawingPanel() const { return PanelImageIsolatori; }

    void resetInputs();
    // The sizing query's steps on these inputs: every choice cleared, the drawing hidden.
    void clearForSizing();
    void productChosen() override;

    void FillInsulatorBarsPerPhase(const QString &barGroup);
    void FillInsulatorBarThicknesses(const QString &barGroup, double insulatorDepth);
    void FillInsulatorBarWidths(const QString &barGroup, double ch, double insulatorDepth, double thickness);
    void UpdateInsulatorPhaseDistance();
    void CheckInsulatorSpan();
    void TabSheet01IsolatoriShow();
    void fillArrangements(const SizingPage::TextOf &text) { SizingPage::fillArrangementList(cbIsolatori_DisposizioneBarre, text); }

private:
    void cbIsolatori_DisposizioneBarrePropertiesChange();
    void cbIsolatori_TipoBarraPropertiesChange();
    void cbIsolatori_SpessoreBarraPropertiesChange();
    QString barGroup();
    std::optional<Sizing::Arrangement> arrangement() const;
    // A column of the current product row as a number; 0 when there is none.
    double rowNumber(const QString &column) const;
    int chosenWhole(const QComboBox *list) const;

    SizingHost &m_main;
    QComboBox *cbIsolatori_DisposizioneBarre;
    QComboBox *cbIsolatori_NumFasi;
    QComboBox *cbIsolatori_TipoBarra;
    QComboBox *cbIsolatori_NumBarreFase;
    QComboBox *cbIsolatori_SpessoreBarra;
    QComboBox *cbIsolatori_LarghezzaBarra;
    SpinField *seIsolatori_Icc;
    QWidget *PanelImageIsolatori;
    QWidget *imgIsolatori_BarreTrasversali;
    QWidget *imgIsolatori_BarrePiatte;
    QSpinBox *seIsolatori_InterasseFasi;
    QLabel *lblIsolatori_InterasseIsolatori;
    QLabel *lblIsolatori_Calcolo;
};
