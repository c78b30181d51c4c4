#include "ui/common/picturelabel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmapCache>

#include <algorithm>
#include <array>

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

QPixmap PictureLabel::readFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString key = QStringLiteral("picture:") + info.absoluteFilePath() + QLatin1Char(':')
                        + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') + QString::number(info.size());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    // Left to guess, the reader asks every image plugin whether it reads the file, which loads
    // them all (and the JPEG library) even for a PNG: the formats the toolkit reads itself are
    // read as their name says, and anything else, or a file whose name misleads, is guessed.
    static constexpr std::array<QByteArrayView, 7> ownFormats{"png", "bmp", "ppm", "pgm", "pbm", "xpm", "xbm"};
    const QByteArray suffix = info.suffix().toLower().toLatin1();
    if (std::find(ownFormats.begin(), ownFormats.end(), QByteArrayView(suffix)) != ownFormats.end()) {
        QImageReader reader(path, suffix);
        reader.setAutoDetectImageFormat(false);
        pm = QPixmap::fromImage(reader.read());
    }
    if (pm.isNull() && !pm.load(path))
        return {};
    QPixmapCache::insert(key, pm);
    return pm;
}

bool PictureLabel::loadFile(const QString &path)
{
    const QPixmap pm = readFile(path);
    if (pm.isNull()) {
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
