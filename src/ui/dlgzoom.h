#pragma once

#include <QDialog>

class QLabel;

// Shows a picture enlarged, fitted to its area with its proportions kept.
class TdlgZoom : public QDialog {
    Q_OBJECT
public:
    explicit TdlgZoom(QWidget *parent = nullptr);
    QLabel *Image;
};
