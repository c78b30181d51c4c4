#include "ui/common/picturelabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit clicked();
    else
        QLabel::keyPressEvent(event);
}

PictureLabel::PictureLabel(QWidget *parent) : ClickableLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool PictureLabel::loadFile(const QString &path)
{
    QPixmap pm;
    if (path.isEmpty() || !pm.load(path)) {
        clearPicture();
        return false;
    }
    m_original = pm;
    m_file = path;
    refit();
    return true;
}

void PictureLabel::clearPicture()
{
    m_original = QPixmap();
    m_file.clear();
    clear();
}

QPixmap PictureLabel::fitted(const QPixmap &picture, const QSize &box)
{
    if (picture.isNull() || box.isEmpty())
        return {};
    // Enlarging would only blur the picture: one that fits keeps its own size.
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PictureLabel::resizeEvent(QResizeEvent *event)
{
    ClickableLabel::resizeEvent(event);
    refit();
}

void PictureLabel::refit()
{
    if (!m_original.isNull())
        setPixmap(fitted(m_original, contentsRect().size()));
}
