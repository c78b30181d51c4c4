#pragma once

#include "basket/estimatefile.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TranslationLookup;

// Who and what the estimate is for: customer, project, reference, date, validity and notes.
class TdlgEstimateDetails : public QDialog {
    Q_OBJECT
public:
    TdlgEstimateDetails(const TranslationLookup &lookup, const QString &languageCode, const Estimate::Details &details,
                        QWidget *parent = nullptr);
    // What the fields hold; surrounding blanks dropped.
    Estimate::Details details() const;

private:
    QLineEdit *edtCustomer = nullptr;
    QLineEdit *edtProject = nullptr;
    QLineEdit *edtReference = nullptr;
    QDateEdit *edtDate = nullptr;
    QSpinBox *seValidity = nullptr;
    QPlainTextEdit *memNotes = nullptr;
};
