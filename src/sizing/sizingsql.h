#pragma once

#include "catalog/productlist.h"
#include "i18n/owntexts.h"

#include <QList>
#include <QStringList>

#include <optional>

class TModuloDati;
class TranslationLookup;

// The SQL of the thermal sizing pages: the fillers of their option lists and their sizing
// queries, each as lines plus bound values. Only the rating factor is written into the text.
namespace Sizing {

// A text of our own with the values for its %1, %2, ...
// One value in a message: text as it is, or a figure written in the language's number format
// ("1,132.4" in English, "1.132,4" in German) with the given decimals (-1: as many as it has).
struct MessageArg {
    MessageArg(const QString &t) : text(t) { }
    MessageArg(const char *t) : text(QString::fromUtf8(t)) { }
    static MessageArg figure(double value, int decimals = -1)
    {
        MessageArg a{QString()};
        a.number = value;
        a.decimals = decimals;
        return a;
    }
    QString text;
    std::optional<double> number;
    int decimals = -1;
};

struct OwnMessage {
    OwnText text{nullptr, nullptr};
    QList<MessageArg> args;
    bool isEmpty() const { return text.key == nullptr; }
};
QString ownMessageText(const TranslationLookup &lookup, const OwnMessage &message, const QString &languageCode);

// A sizing query ready to open, or what the inputs lack for one.
struct SizingQuery {
    SqlText sql;
    double factor = 0;
    QString factorText; // the factor as it stands in the rating expression
    OwnMessage working; // how the rating is computed, for the user to check
    OwnMessage missing; // set when no rating rule applies; sql is then empty
    bool ok() const { return missing.isEmpty(); }
};

// The product list's select list turned into the sizing one: no raw package, stored ratings or
// state, the group description qualified, the rating expression after MaxNumBarreFase; the
// whole wrapped as the derived table Q.
QStringList sizingSelectLines(const QString &languageCode, const QString &ratingExpression);
// Splits a select list at its top-level commas into column expressions (SELECT and FROM left out).
QStringList selectColumns(const QStringList &selectLines);
// The name a column expression has in the result: its alias, or the column name without its table.
QString resultName(const QString &column);

struct TemperatureInputs {
    int ta = 35;
    int te = 85;
    int deltaT = 50;
    int ratedCurrent = 0;
};

struct BusbarInputs {
    TemperatureInputs temperatures;
    QString family;
    QString group;
    std::optional<double> thickness;
    std::optional<double> width;
    int barsPerPhase = 0; // the item's number
};
// The groups of the bar type list, in the list's order.
QStringList busbarTypeGroups();
SqlText busbarThicknesses(const QString &family, const QString &group);
SqlText busbarWidths(const QString &family, const QString &group, double thickness);
SqlText busbarBarsPerPhase(const QString &group, double thickness);
SizingQuery busbarSizing(const QString &languageCode, const BusbarInputs &in);

struct FlexibleInputs {
    TemperatureInputs temperatures;
    QString family;
    std::optional<double> width;
    std::optional<double> height;
    int barsPerPhase = 1;
};
// The groups whose widths and heights the flexible-busbar lists offer.
QStringList flexibleListGroups();
SqlText flexibleWidths(const QString &family);
SqlText flexibleHeights(const QString &family, std::optional<double> width);
SizingQuery flexibleSizing(const QString &languageCode, const FlexibleInputs &in);

struct JointInputs {
    TemperatureInputs temperatures;
    QString family;
    QString group1;
    QString group2;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> section;
    int jointsPerPhase = 1;
};
// The two groups whose products the joint page lists once a length is chosen.
QStringList jointListGroups();
// The fixed lengths of the length list, in mm.
QStringList jointLengths();
SqlText jointHeights(const QString &family, const QString &group1, const QString &group2, std::optional<double> length);
SqlText jointSections(const QString &family, const QString &group1, const QString &group2, std::optional<double> length,
                      std::optional<double> width);
SqlText jointKappa(double section, int deltaT);
// Kappa comes from the catalog's joint table; without it there is no query.
SizingQuery jointSizing(const QString &languageCode, const JointInputs &in, std::optional<double> kappa);

// Runs a filler on qryGenerica1: the first column's values in order, empty ones left out.
QList<double> listValues(TModuloDati &dm, const SqlText &sql);
// The largest number of bars per phase of the first row; 0 when none or empty.
int readBarsPerPhase(TModuloDati &dm, const QString &group, double thickness);
// Kappa of the first row; nothing when the table has no row (or an empty one).
std::optional<double> readJointKappa(TModuloDati &dm, double section, int deltaT);

// Texts of our own used by the sizing pages.
namespace Texts {
inline constexpr OwnText WorkingBusbars{"SizingWorkingBusbars", "k %1 · ΔT %2 → ratings at ΔT %3 · f = (%2/%3)^0.55 × k = %4"};
inline constexpr OwnText WorkingFlexible{"SizingWorkingFlexible", "f = √(%1/50) × %2 = %3"};
inline constexpr OwnText WorkingJoints{"SizingWorkingJoints", "Kappa(%1 mm², ΔT %2) %3 × %4 = %5"};
inline constexpr OwnText NoBarsRating{
    "msgSizingNoBarsRating", "The catalog rates busbars for 1 to 4 bars per phase only: there is no rating for %1 bars per phase."};
inline constexpr OwnText NoJointFactor{
    "msgSizingNoJointFactor", "There is no factor for %1 connectors per phase on %2 mm²: the table covers 25, 35, 50, 120 and 240 mm²."};
inline constexpr OwnText NoJointKappa{"msgSizingNoJointKappa", "The catalog has no connector factor for %1 mm² at ΔT %2."};
} // namespace Texts

} // namespace Sizing
