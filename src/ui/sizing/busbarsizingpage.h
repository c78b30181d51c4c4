/*
 * Declares the busbar sizing page on top of SizingPage. Through overrides, the host resets its
 * inputs, refreshes its filter flag after a family change and fills its bar-type list during text
 * steps. The Fill and Update operations are public so the host can drive the cascade directly. The
 * private handlers react to single widget signals and funnel into recomputeDeltaT and reevaluate.
 */
#pragma once

#include "ui/sizing/sizingpage.h"

// The rigid busbar page: temperatures, rated current, bar type, thickness, bars per phase and
// width; sized, it lists the bars of that type whose rating reaches the current.
class BusbarSizingPage : public SizingPage {
    Q_OBJECT
public:
    BusbarSizingPage(SizingHost &main, QWidget *parent);

    void resetInputs() override { ResetBusbarInputs(); }
    // After a family change, only the flag is recomputed; no list is refilled.
    void familyTail() override { UpdateBusbarFilterState(); }
    void applyTextStep(TextStep step, const TextOf &) override
    {
        // Every other text step is ignored. The type list is filled in busbarTypeGroups order, the
        // same order cbBarreTipoPropertiesChange uses to turn an index back into a group.
        if (step == TextStep::FillBarTypes)
            fillGroupList(cbBarre_TipoBarra, QStringLiteral("BARRE"), Sizing::busbarTypeGroups());
    }

    void ResetBusbarInputs();
    void UpdateBusbarFilterState();
    void OpenBusbarSizing();
    void FillBusbarThicknesses();
    void FillBusbarWidths(double thickness);
    void FillBusbarBarsPerPhase(double thickness);

private:
    void cbBarre_IPClick();
    void cbBarre_IPPropertiesChange();
    void edtTaPropertiesChange();
    void seBarre_TemperaturaEsercizioPropertiesChange();
    void seBarre_DeltaTPropertiesChange();
    void edtBarre_InPropertiesChange();
    void cbBarreTipoPropertiesChange();
    void cbBarre_SpessorePropertiesChange();
    void cbBarreNumBarreFasePropertiesChange();
    void cbBarre_LarghezzaPropertiesChange();

    void recomputeDeltaT();
    void reevaluate();

    QComboBox *cbBarre_IP;
    QSpinBox *seBarre_TemperaturaAmbiente;
    QSpinBox *seBarre_TemperaturaEsercizio;
    // Derived from the two temperatures by recomputeDeltaT, but still editable; its changes drive
    // reevaluation.
    QSpinBox *seBarre_DeltaT;
    SpinField *edtBarre_In;
    QComboBox *cbBarre_TipoBarra;
    // Thickness, bars per phase and width are refilled from the data module whenever the choice
    // above them changes.
    QComboBox *cbBarre_Spessore;
    QComboBox *cbBarre_NumBarreFase;
    QComboBox *cbBarre_Larghezza;
};
