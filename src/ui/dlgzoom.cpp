/*
 * A dialog whose only content is a centred 600 by 600 label, reached through the public Image
 * member.
 */
#include "ui/dlgzoom.h"

#include <QLabel>
#include <QVBoxLayout>

TdlgZoom::TdlgZoom(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgZoom"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    auto *layout = new QVBoxLayout(this);
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(600, 600);
    Image->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image);
}
