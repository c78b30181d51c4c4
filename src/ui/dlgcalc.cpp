/*
 * A dialog holding a tab widget of five pages, one per calculation; the pages are empty here and
 * are reached through the public PageControl.
 */
#include "ui/dlgcalc.h"

#include <QTabWidget>
#include <QVBoxLayout>

TdlgCalc::TdlgCalc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgCalc"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The pages are told apart by object name; their tab captions are left empty.
    for (const char *name : {"TabSheet00IccTrasformatore", "TabSheet01In", "TabSheet02Iccp", "TabSheet03SezioneBarre",
                             "TabSheet04IccGeneratore"}) {
        auto *page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(page, QString());
    }
    layout->addWidget(PageControl);
}
