/*
 * Declares the flexible busbar page, a SizingPage whose resetInputs forwards to
 * ResetFlexibleBusbarInputs and whose familyTail refills the widths after a family change. Each
 * private handler answers one input's signal, and they share recomputeDeltaT, which derives ΔT
 * from the two temperatures, and reevaluate, which recomputes the filter flag and then opens or
 * clears the sizing.
 */
#pragma once

#include "ui/sizing/sizingpage.h"

// The flexible busbar page: temperatures, rated current, width, the second dimension and bars
// per phase; sized, it lists the flexible busbars whose rating reaches the current.
class FlexibleSizingPage : public SizingPage {
    Q_OBJECT
public:
    FlexibleSizingPage(SizingHost &main, QWidget *parent);

    void resetInputs() override { ResetFlexibleBusbarInputs(); }
    // Defined in the source: it refills widths, resets bars per phase and updates the filter flag.
    void familyTail() override;

    void ResetFlexibleBusbarInputs();
    void UpdateFlexibleBusbarFilterState();
    void OpenFlexibleBusbarSizing();
    void FillFlexibleBusbarWidths();
    void FillFlexibleBusbarHeights();

private:
    void cbBarreFlessibili_IPClick();
    void cbBarreFlessibili_IPPropertiesChange();
    void seBarreFlessibili_TemperaturaAmbientePropertiesChange();
    void seBarreFlessibili_TemperaturaEsercizioPropertiesChange();
    void seBarreFlessibili_DeltaTPropertiesChange();
    void seBarreFlessibili_InPropertiesChange();
    void cbBarreFlessibili_LarghezzaPropertiesChange();
    void cbBarreFlessibili_LunghezzaPropertiesChange();
    void cbBarreFlessibili_NumBarreFasePropertiesChange();

    void recomputeDeltaT();
    void reevaluate();

    QComboBox *cbBarreFlessibili_IP;
    QSpinBox *seBarreFlessibili_TemperaturaAmbiente;
    QSpinBox *seBarreFlessibili_TemperaturaEsercizio;
    QSpinBox *seBarreFlessibili_DeltaT;
    // The rated current is a SpinField, whose changed signal drives its handler.
    SpinField *seBarreFlessibili_In;
    QComboBox *cbBarreFlessibili_Larghezza;
    QComboBox *cbBarreFlessibili_Lunghezza;
    QComboBox *cbBarreFlessibili_NumBarreFase;
};
