#pragma once

#include "catalog/gridcolumns.h"

inline const QString BasketColumnPrefix = QStringLiteral("GridBasketDBTableView1");

// The basket grid's columns in display order.
const QList<GridColumn> &basketColumns();
