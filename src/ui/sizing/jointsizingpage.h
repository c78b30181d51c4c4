#pragma once

#include "ui/sizing/sizingpage.h"

// The joint page: temperatures, rated current, length, width, cross-section and joints per
// phase; sized, it lists the joints whose rating reaches the current and hands the keyboard to
// the grid.
class JointSizingPage : public SizingPage {
    Q_OBJECT
public:
    JointSizingPage(SizingHost &main, QWidget *parent);

    void resetInputs() override { ResetJointInputs(); }
    void familyTail() override { UpdateJointFilterState(); }

    void ResetJointInputs();
    void UpdateJointFilterState();
    void OpenJointSizing();
    void FillJointHeights();
    void FillJointSections();

private:
    void cbGiunti_IPClick();
    void cbGiunti_IPPropertiesChange();
    void seGiunti_TemperaturaAmbientePropertiesChange();
    void seGiunti_TemperaturaEsercizioPropertiesChange();
    void seGiunti_DeltaTPropertiesChange();
    void seGiunti_InPropertiesChange();
    void cbGiunti_LunghezzaPropertiesChange();
    void cbGiunti_LarghezzaPropertiesChange();
    void cbGiunti_SezionePropertiesChange();
    void cbGiunti_NumGiuntiFasePropertiesChange();

    void recomputeDeltaT();
    void reevaluate();

    QComboBox *cbGiunti_IP;
    QSpinBox *seGiunti_TemperaturaAmbiente;
    QSpinBox *seGiunti_TemperaturaEsercizio;
    QSpinBox *seGiunti_DeltaT;
    SpinField *seGiunti_In;
    QComboBox *cbGiunti_Lunghezza;
    QComboBox *cbGiunti_Larghezza;
    QComboBox *cbGiunti_Sezione;
    QComboBox *cbGiunti_NumGiuntiFase;
};
