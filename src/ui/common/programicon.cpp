#include "ui/common/programicon.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

#include <memory>

namespace {

// An SVG icon read when it is first drawn: reading one parses the whole file, and most of the
// program's icons sit in menus, hidden tabs and pages the start does not show.
class DeferredSvgIcon : public QIconEngine {
public:
    explicit DeferredSvgIcon(QString path) : m_path(std::move(path)) { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override { return icon().pixmap(size, mode, state); }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    // The set's icons are square drawings that scale to any size, so no size is worth a parse.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new DeferredSvgIcon(m_path); }
    QString key() const override { return QStringLiteral("DeferredSvgIcon"); }
    bool isNull() override { return false; }

private:
    QIcon &icon()
    {
        if (!m_icon)
            m_icon = std::make_unique<QIcon>(m_path);
        return *m_icon;
    }
    QString m_path;
    std::unique_ptr<QIcon> m_icon;
};

} // namespace

QIcon programIcon(const QString &name)
{
    const QString path = QStringLiteral(":/ui/icons/") + name + QStringLiteral(".svg");
    return QFileInfo::exists(path) ? QIcon(new DeferredSvgIcon(path)) : QIcon();
}
