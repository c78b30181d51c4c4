#include "ui/common/picturelabel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <future>
#include <mutex>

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

namespace {

// The cache key of a file as it is now: a file changed since it was read is read again.
QString pictureKey(const QFileInfo &info)
{
    return QStringLiteral("picture:") + info.absoluteFilePath() + QLatin1Char(':')
           + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') + QString::number(info.size());
}

// Left to guess, the reader asks every image plugin whether it reads the file, which loads them
// all (and the JPEG library) even for a PNG: the formats the toolkit reads itself are read as
// their name says. Null for any other format, or when the name misleads.
QImage readOwnFormat(const QFileInfo &info)
{
    static constexpr std::array<QByteArrayView, 7> ownFormats{"png", "bmp", "ppm", "pgm", "pbm", "xpm", "xbm"};
    const QByteArray suffix = info.suffix().toLower().toLatin1();
    if (std::find(ownFormats.begin(), ownFormats.end(), QByteArrayView(suffix)) == ownFormats.end())
        return {};
    QImageReader reader(info.filePath(), suffix);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// For a picture in either 32-bit form with alpha.
bool isOpaque(const QImage &argb32)
{
    for (int y = 0; y < argb32.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb32.constScanLine(y));
        if (!std::all_of(line, line + argb32.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

struct PictureAhead {
    QString key;
    QImage image;
};

// Pictures being read on another core for a readFile to come.
struct ReadAhead {
    std::mutex mutex;
    QHash<QString, std::shared_future<PictureAhead>> pending;

    void put(const QStringList &paths, std::vector<std::promise<PictureAhead>> &promises)
    {
        const std::lock_guard lock(mutex);
        for (qsizetype i = 0; i < paths.size(); ++i)
            pending.insert(paths.at(i), promises.at(i).get_future().share());
    }
    std::shared_future<PictureAhead> take(const QString &path)
    {
        const std::lock_guard lock(mutex);
        return pending.take(path);
    }
};

ReadAhead &picturesAhead()
{
    static ReadAhead ahead;
    return ahead;
}

} // namespace

void PictureLabel::readAhead(const QStringList &paths)
{
    auto promises = std::make_shared<std::vector<std::promise<PictureAhead>>>(paths.size());
    picturesAhead().put(paths, *promises);
    QThreadPool::globalInstance()->start([paths, promises] {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            PictureAhead ahead;
            try {
                const QFileInfo info(paths.at(i));
                if (info.exists())
                    ahead = {pictureKey(info), readOwnFormat(info)};
                // The conversions a pixmap on screen makes anyway, done here rather than on the
                // window's thread: premultiplied, or without alpha when no pixel uses it.
                if (ahead.image.hasAlphaChannel()) {
                    if (ahead.image.format() != QImage::Format_ARGB32)
                        ahead.image.convertTo(QImage::Format_ARGB32_Premultiplied);
                    ahead.image.convertTo(isOpaque(ahead.image) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
                }
            } catch (...) {
                ahead = {}; // out of memory here: readFile reads it itself, where errors are shown
            }
            promises->at(i).set_value(std::move(ahead));
        }
    });
}

QPixmap PictureLabel::readFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const std::shared_future<PictureAhead> ahead = picturesAhead().take(path);
    if (!info.exists())
        return {};
    const QString key = pictureKey(info);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    if (ahead.valid() && ahead.get().key == key)
        pm = QPixmap::fromImage(ahead.get().image);
    else
        pm = QPixmap::fromImage(readOwnFormat(info));
    // Another format, or a file whose name misleads: the format is guessed.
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
