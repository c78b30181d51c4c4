#pragma once

#include <QDialog>

#include <functional>

class PictureLabel;

// Shows the focused product's picture (Source 0) or drawing (Source 1) in a larger window: at its
// own size, or reduced to fit with its proportions kept.
class TdlgZoom : public QDialog {
    Q_OBJECT
public:
    // fileOf gives the file to show for a source; empty when there is none.
    explicit TdlgZoom(std::function<QString(int)> fileOf, QWidget *parent = nullptr);
    int Source = 0;
    PictureLabel *ImagePicture;
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QString(int)> m_fileOf;
};
