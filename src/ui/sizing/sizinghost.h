#pragma once

#include "catalog/gridcolumns.h"
#include "ui/common/windowstate.h"

#include <QString>

class TModuloDati;
class TranslationLookup;
struct SqlText;

// What the sizing pages and the contextual panel need of the window that holds them, and no
// more: the data, the language, the state they share with the window and the product grid.
class SizingHost {
public:
    virtual ~SizingHost() = default;

    virtual TModuloDati &dataModule() const = 0;
    virtual const TranslationLookup &translations() const = 0;
    // Whether the catalog is open: lists of its texts stay empty without it.
    virtual bool catalogAvailable() const = 0;

    // The state the pages share with the window: the family shown, the groups a page filters on,
    // whether the page's sizing query and the contextual panel are in force.
    virtual WindowState &state() = 0;

    // The product grid: a sizing query in it, or the family's plain list back.
    virtual void openSizingQuery(const SqlText &sql) = 0;
    virtual void clearSizingFilter(int page) = 0;
    virtual void applyColumnLayout(ColumnLayout layout) = 0;
    virtual void focusProductGrid() = 0;
    virtual void focusFirstRecord() = 0;
    virtual void hideContextualPanels() = 0;

    virtual void showMessageByKey(const QString &key) = 0;
    virtual QString groupCode(const QString &family, const QString &description) = 0;
    virtual QString groupDescription(const QString &family, const QString &group) = 0;
};
