#pragma once

#include "sizing/spans.h"
#include "ui/sizing/sizingpage.h"

// The distribution-block page: poles, then rated current, then outlets per phase; complete, it
// lists every block of the family with those three values. It computes nothing.
class DistributionBlockSizingPage : public SizingPage {
    Q_OBJECT
public:
    DistributionBlockSizingPage(SizingHost &main, QWidget *parent);

    void resetInputs() override { ResetDistributionBlockInputs(); }
    void familyTail() override { UpdateDistributionBlockFilterState(); }

    void ResetDistributionBlockInputs();
    bool UpdateDistributionBlockFilterState();
    void FillDistributionBlockCurrents(const QString &poles);
    void FillDistributionBlockOutlets(const QString &poles, double current);
    void OpenDistributionBlockSizing();

private:
    void cbRipartitori_NumPoliPropertiesChange();
    void cbRipartitori_InPropertiesChange();
    void cbRipartitori_NumUsciteFasePropertiesChange();

    QComboBox *cbRipartitori_NumPoli;
    QComboBox *cbRipartitori_In;
    QComboBox *cbRipartitori_NumUsciteFase;
};
