#pragma once

#include <QIcon>
#include <QString>

// An icon of the program's set, by name ("family_barre"); empty when there is none.
QIcon programIcon(const QString &name);
