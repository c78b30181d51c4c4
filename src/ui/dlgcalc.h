#pragma once

#include <QDialog>

class QTabWidget;

// The electrical calculators: one page per calculation.
class TdlgCalc : public QDialog {
    Q_OBJECT
public:
    explicit TdlgCalc(QWidget *parent = nullptr);
    QTabWidget *PageControl;
};
