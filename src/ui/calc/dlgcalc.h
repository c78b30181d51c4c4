#pragma once

#include "i18n/mainformtexts.h"

#include <QDialog>
#include <QLocale>

class NumberEdit;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class ResultEdit;
class TranslationLookup;
struct OwnText;

// The electrical calculators: one page per calculation, recomputed on every change of an input.
// Shown without blocking the main window.
class TdlgCalc : public QDialog {
    Q_OBJECT
public:
    explicit TdlgCalc(QWidget *parent = nullptr);

    // Peak short-circuit current in kA from the r.m.s. value in kA.
    double CalcIcc3p(double pIcc) const;

    // Selects a page, then shows the dialog, or brings it to the front when it is open.
    void ShowPage(int index);

    // Texts from the main window's refresh. setLanguage also sets the number format of the
    // inputs and results and recomputes every page.
    void setLanguage(const TranslationLookup *lookup, const QString &languageCode);
    bool applyText(const QString &target, TextProperty property, const QString &text);
    void FillTransformerTypes(const QString &item1, const QString &item2);

    void FormShow();
    void cbCalcIccTrasformatore_TipoPropertiesChange();
    void edtCalcIn_UPropertiesChange();
    void edtCalcIccp_Icc3PropertiesChange();
    void edtCalcIccTermica_IcwPropertiesChange();
    void edtCalcIccGenerator_UPropertiesChange();

    QTabWidget *PageControl;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTransformerPage();
    QWidget *buildRatedCurrentPage();
    QWidget *buildPeakPage();
    QWidget *buildSectionPage();
    QWidget *buildGeneratorPage();
    QLabel *addLabel(QGridLayout *grid, int row, const QString &name);
    void addUnit(QGridLayout *grid, int row, const QString &unit);
    QString own(const OwnText &text) const;
    QString num(double value) const; // a value inside a hint
    QString emptyHint() const;
    void resetPage(int index);
    void focusPage(int index);
    void recomputeAll();
    void alignFields();
    QList<NumberEdit *> inputs() const;
    QList<ResultEdit *> results() const;

    const TranslationLookup *m_lookup = nullptr;
    QString m_language;
    QLocale m_locale;
    QList<QGridLayout *> m_grids;
    QList<QLabel *> m_fieldLabels;

    QLineEdit *edtCalcIccTrasformatore_Scc;
    QComboBox *cbCalcIccTrasformatore_Tipo;
    QLabel *lblCalcIccTrasformatore_Tipo;
    QLineEdit *edtCalcIccTrasformatore_U;
    NumberEdit *edtCalcIccTrasformatore_N;
    QComboBox *cbCalcIccTrasformatore_Sn;
    ResultEdit *edtCalcIccTrasformatore_Ucc;
    ResultEdit *edtCalcIccTrasformatore_In3;
    ResultEdit *edtCalcIccTrasformatore_Icc3;

    NumberEdit *edtCalcIn_U;
    NumberEdit *edtCalcIn_S;
    ResultEdit *edtCalcIn_In;
    ResultEdit *edtCalcIn_In3;

    NumberEdit *edtCalcIccp_Icc3;
    ResultEdit *edtCalcIccp_Icc3p;

    NumberEdit *edtCalcIccTermica_Icw;
    NumberEdit *edtCalcIccTermica_t;
    QLineEdit *edtCalcIccTermica_TemperaturaIniziale;
    ResultEdit *edtCalcIccTermica_SezioneBarraFlessibile;
    ResultEdit *edtCalcIccTermica_SezioneBarra;

    NumberEdit *edtCalcIccGeneratore_U;
    NumberEdit *edtCalcIccGeneratore_Numero;
    NumberEdit *edtCalcIccGeneratore_S;
    NumberEdit *edtCalcIccGeneratore_X;
    ResultEdit *edtCalcIccGeneratore_In3;
    ResultEdit *edtCalcIccGeneratore_Icc3;
};
