/*
 * Watches every object through one filter installed on the application. On Polish it lowers the
 * wheel-focus policy of combo boxes and spin boxes, and it keeps wheel events from them while they
 * lack focus.
 */
#include "ui/mainwindow/wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace {

class FocusedWheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // All other events pass straight through; a filter that returns false leaves the event to
        // its normal delivery.
        if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !(qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)))
            return false;
        if (event->type() == QEvent::Polish) {
            // A wheel would otherwise hand them the focus first, then change them.
            if (widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (widget->hasFocus())
            return false;
        event->ignore(); // the parent (a scrolling page) gets the step
        return true;
    }
};

} // namespace

void installFocusedWheelGuard()
{
    // The static pointer allows only one install. The filter is a child of qApp, so it is deleted
    // along with the application; with no application nothing is done.
    static FocusedWheelGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new FocusedWheelGuard(qApp);
    qApp->installEventFilter(guard);
}
