#pragma once

#include <QByteArrayView>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QVariant>

// The product grid's columns, the column layouts of the families and the family table.

enum class ColumnKind { Value, Status, Button };
enum class ColumnFormat { Plain, Integer, Price, Thread };

struct GridColumn {
    QString name; // ending of the grid column name: "Codice" for GridProductsDBTableView1Codice
    QString field; // result column it shows (matched without regard to case)
    QString caption; // fixed caption; empty when translated or none
    int width;
    ColumnKind kind = ColumnKind::Value;
    ColumnFormat format = ColumnFormat::Plain;
    bool neverVisible = false;
    bool bold = false;
    bool centred = false; // header and cells centred
    bool resizable = false;
    bool editable = false; // the user may change the value in the grid
};

inline const QString ProductColumnPrefix = QStringLiteral("GridProductsDBTableView1");

const QList<GridColumn> &productColumns();
int productColumnIndex(const QString &name); // by ending or full name, -1 when unknown

enum class ColumnLayout { Basic, Busbars, Supports, Insulators, FlexibleBusbars, Joints, DistributionBlocks };

// Columns a layout shows; of the columns a layout governs, every other one is hidden.
QSet<QString> layoutVisibleColumns(ColumnLayout layout);
// Columns no layout touches (the add-to-basket, sort key, status and price columns).
bool isLayoutGoverned(const QString &name);

struct FamilyInfo {
    QString code;
    QString action;
    QString button;
    int filterPage;
    ColumnLayout layout;
};
const QList<FamilyInfo> &families();
const FamilyInfo *familyByCode(const QString &code);

// Cell text of a value in a column's display format.
QString formatCell(const QVariant &value, ColumnFormat format, const QLocale &locale = QLocale());

// Product codes in the order people read them: runs of digits compare as numbers, everything
// else without regard to case ("PBT-3P1-30" before "PBT-3P1-120"). Negative, zero or positive.
int compareCodes(QStringView a, QStringView b);
// The same on UTF-8 text, without converting plain ASCII codes.
int compareCodes(QByteArrayView a, QByteArrayView b);

// A group row reads "caption: value"; it is drawn as what follows the first colon and the
// character after it, so only the description shows.
QString groupCellText(const QString &text);
