#include "ui/common/programicon.h"

#include "ui/common/picturelabel.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

QString programIconFile(const QString &name)
{
    return QStringLiteral(":/ui/icons/") + name + QStringLiteral(".svg");
}

// "logo.svg" drawn at 200 x 200 when the program was built is "logo-200.png" beside it.
QString builtPicture(const QString &svgPath, int size)
{
    return svgPath.chopped(4) + QLatin1Char('-') + QString::number(size) + QStringLiteral(".png");
}

// An SVG icon read when it is first drawn, and drawn by the SVG renderer itself: reading one
// parses the whole file, most of the program's icons sit in menus, hidden tabs and pages the
// start does not show, and the toolkit's own SVG icons load a plugin to do the same.
class DeferredSvgIcon : public QIconEngine {
public:
    explicit DeferredSvgIcon(QString path) : m_path(std::move(path)) { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override { return scaledPixmap(size, mode, state, 1.0); }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const QSize device = (QSizeF(size) * scale).toSize();
        if (device.isEmpty())
            return {};
        const QString key = QString::number(device.width()) + QLatin1Char('x') + QString::number(device.height()) + QLatin1Char(':')
                            + QString::number(int(mode)) + QLatin1Char(':') + QString::number(scale);
        if (const auto found = m_pixmaps.constFind(key); found != m_pixmaps.cend())
            return *found;
        QPixmap pm = drawnAtBuild(device);
        if (pm.isNull())
            pm = QPixmap::fromImage(drawn(device));
        // Disabled, active and selected icons look as the style draws them from the normal one.
        if (mode != QIcon::Normal && QApplication::style()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        pm.setDevicePixelRatio(scale);
        m_pixmaps.insert(key, pm);
        return pm;
    }
    // The set's icons are drawings that scale to any size, so no size is worth a parse.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new DeferredSvgIcon(m_path); }
    QString key() const override { return QStringLiteral("DeferredSvgIcon"); }
    bool isNull() override { return false; }

private:
    // The picture drawn from the SVG when the program was built, if there is one of this size.
    QPixmap drawnAtBuild(const QSize &device) const
    {
        if (device.width() != device.height())
            return {};
        return PictureLabel::readFile(builtPicture(m_path, device.width()));
    }
    QImage drawn(const QSize &device)
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_path);
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (m_renderer->isValid()) {
            QSizeF size = m_renderer->defaultSize();
            size.scale(QSizeF(device), Qt::KeepAspectRatio);
            QPainter p(&image);
            m_renderer->render(&p, QRectF(QPointF((device.width() - size.width()) / 2, (device.height() - size.height()) / 2), size));
        }
        return image;
    }
    QString m_path;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<QString, QPixmap> m_pixmaps;
};

} // namespace

QIcon svgIcon(const QString &path)
{
    return QFileInfo::exists(path) ? QIcon(new DeferredSvgIcon(path)) : QIcon();
}

QIcon programIcon(const QString &name)
{
    return svgIcon(programIconFile(name));
}

QString programIconPicture(const QString &name, int size)
{
    return builtPicture(programIconFile(name), size);
}
