#include "ui/common/programicon.h"

#include <QFileInfo>

QIcon programIcon(const QString &name)
{
    const QString path = QStringLiteral(":/ui/icons/") + name + QStringLiteral(".svg");
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}
