/*
 * A fixed 600×600 dialog that shows one picture. The file name comes from the fileOf callback for
 * the current Source, and it is loaded again on every show, so changing Source before showing is
 * enough. A click on the picture accepts the dialog and closes it.
 */
#include "ui/catalog/dlgzoom.h"

#include "ui/common/errorhandler.h"
#include "ui/common/picturelabel.h"

#include <QVBoxLayout>

TdlgZoom::TdlgZoom(std::function<QString(int)> fileOf, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint), m_fileOf(std::move(fileOf))
{
    setObjectName(QStringLiteral("dlgZoom"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ImagePicture = new PictureLabel(this);
    ImagePicture->setObjectName(QStringLiteral("ImagePicture"));
    ImagePicture->setFixedSize(600, 600);
    ImagePicture->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(ImagePicture);
    setFixedSize(600, 600);
    connect(ImagePicture, &PictureLabel::clicked, this, &QDialog::accept);
}

void TdlgZoom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred over the parent's top-level window on each show, not only the first.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    guarded([this] { FormShow(); });
}

void TdlgZoom::FormShow()
{
    // No callback gives an empty name, which loads as an empty window.
    const QString file = m_fileOf ? m_fileOf(Source) : QString();
    // At most its own size, centred: enlarging a small picture only blurs it. No name, a missing or
    // unreadable file: an empty window.
    ImagePicture->loadFile(file);
}
