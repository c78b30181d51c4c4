#pragma once

#include "sizing/spans.h"
#include "ui/sizing/contextualpanel.h"
#include "ui/sizing/sizingpage.h"

class ContextualPanel;
class SupportSpanPage;

// The busbar support page: arrangement, phases, blocks, bars per phase, material, thickness.
// Complete, it lists the supports of that description and opens the contextual panel, where the
// support span page checks the spacing under a short circuit.
class SupportSizingPage : public SizingPage {
    Q_OBJECT
public:
    SupportSizingPage(SizingHost &main, ContextualPanel &panel, QWidget *parent);

    void resetInputs() override { ResetSupportInputs(); }
    void familyTail() override { UpdateSupportFilterState(); }
    void applyTextStep(TextStep step, const TextOf &text) override
    {
        if (step == TextStep::FillArrangements)
            fillArrangementList(cbPortabarre_DisposizioneBarre, text);
    }

    void ResetSupportInputs();
    void FillSupportBlockOptions(const QString &arrangement, const QString &phases);
    void FillSupportBarsPerPhase(const QString &arrangement, const QString &phases);
    void FillSupportBarThicknesses(const QString &arrangement, const QString &phases, std::optional<double> barsPerPhase,
                                   const QString &material);
    void UpdateSupportFilterState();
    void OpenSupportSizing();

    // The current choices, as the sizing query and the check read them.
    Sizing::SupportSelection selection() const;

private:
    void cbPortabarreDisposizioneBarrePropertiesChange();
    void cbPortabarreNumFasiPropertiesChange();
    void cbPortabarreBlocchettiPropertiesChange();
    void cbPortabarreNumBarreFasePropertiesChange();
    void cbPortabarre_MaterialeBarraPropertiesChange();
    void cbPortabarre_SpessoreBarraPropertiesChange();
    void reevaluate();

    ContextualPanel &m_panel;
    SupportSpanPage *m_span;
    QComboBox *cbPortabarre_DisposizioneBarre;
    QComboBox *cbPortabarre_NumFasi;
    QComboBox *cbPortabarre_Blocchetti;
    QComboBox *cbPortabarre_NumBarreFase;
    QComboBox *cbPortabarre_MaterialeBarra;
    QComboBox *cbPortabarre_SpessoreBarra;
};

// The support's contextual inputs (bar width, phase distance, short-circuit current) and the
// drawing whose figures show the admissible end distance and spacing.
class SupportSpanPage : public QWidget, public ContextualSizing {
    Q_OBJECT
public:
    SupportSpanPage(SizingHost &main, const SupportSizingPage &selection);

    QWidget *drawingPanel() const { return PanelImagePortabarre; }

    void resetInputs();
    // After each sizing query: which distance control shows, Icc and the figures emptied.
    void afterSizing(const QString &arrangement);
    void productChosen() override;
    void ApplyFlatPhaseDistanceLimits();
    void CheckSupportSpan();

private:
    void cbPortabarreLarghezzaBarraPropertiesChange();
    QString arrangement() const;
    // The distance chosen or typed, in mm; 0 when none can be read.
    double phaseDistance() const;

    SizingHost &m_main;
    const SupportSizingPage &m_selection;
    QComboBox *cbPortabarre_LarghezzaBarra;
    QComboBox *cbPortabarre_DistanzaFasiTrasversale;
    SpinField *sePortabarre_DistanzaFasiFlat;
    SpinField *sePortabarre_Icc;
    QWidget *PanelImagePortabarre;
    QWidget *imgPortabarre;
    QLabel *lblPortabarre_Quota1;
    QLabel *lblPortabarre_Quota2;
    QLabel *lblPortabarre_Calcolo;
    QString m_reported; // the support whose unreadable figure was last reported
};

// A number in the interface language's decimal form ("62,5" in Italian).
QString userNumberText(double value, const QString &languageCode);
