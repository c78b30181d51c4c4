#pragma once

#include <QDialog>

class QLabel;

// The about box: program name and version.
class TdlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit TdlgAbout(QWidget *parent = nullptr);
    QLabel *lblVersion;
};
