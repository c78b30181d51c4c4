#include "ui/mainwindow/application.h"

#include "ui/common/errorhandler.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QProxyStyle>

namespace {

// The style as it is, but for the clear button of text fields: asking the desktop's icon theme
// for it reads the theme's folders and was a tenth of the start.
class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon != SP_LineEditClearButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        if (m_clear.isNull())
            m_clear = clearIcon();
        return m_clear;
    }

private:
    // A grey disc with a white cross, drawn for each size.
    static QIcon clearIcon()
    {
        QIcon icon;
        for (const int size : {16, 32}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size / 16.0, size / 16.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x8a, 0x8a, 0x8a));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            p.end();
            icon.addPixmap(pixmap);
        }
        return icon;
    }
    mutable QIcon m_clear;
};

} // namespace

QuadreloApplication::QuadreloApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The name gives the user's data folder (~/.local/share/quadrelo); the desktop entry's name
    // ties the window to its menu entry and icon.
    setApplicationName(QStringLiteral("quadrelo"));
    setApplicationDisplayName(QStringLiteral("QUADRELO"));
    setDesktopFileName(QStringLiteral("org.quadrelo.Quadrelo"));
    setStyle(new ProgramStyle);
}

bool QuadreloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}
