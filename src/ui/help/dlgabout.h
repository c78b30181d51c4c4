#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

// The about box: logo, program version and the maker's details.
class TdlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit TdlgAbout(QWidget *parent = nullptr);
    QString GetFileVersionText(const QString &pFileName) const;
    void FormShow();

    QToolButton *btnClose;
    QLabel *Image1;
    QLabel *labelVersione;
    QLabel *Label1;
    QLabel *cxHyperLinkEdit1;
    QLabel *Label4;

protected:
    void showEvent(QShowEvent *event) override;
};
