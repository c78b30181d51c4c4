#pragma once

#include "sizing/sizingsql.h"

class DataSet;

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

// Busbar supports, insulators, distribution blocks and the product-to-size selector: the option
// lists' SQL, the sizing queries, the phase distances and the short-circuit span checks.
// Everything here runs without a window; the pages and a command line call the same functions.
namespace Sizing {

// A catalog or list value read as a number; nothing for an empty or unreadable one.
std::optional<double> numberOf(const QVariant &value);

// ---- Busbar supports ----

// The phases a support carries and the bar materials, as stored, shown and typed.
QStringList supportPhaseCodes(); // "3P", "3P+N"
QStringList barMaterialCodes(); // "Cu", "Al"
// The block types of flat bars, in the order the sizing offers them.
QStringList supportBlockCodes(); // "LL", "LT"

struct SupportSelection {
    QString arrangement; // "T", "F", empty when none is chosen
    QString phases; // "3P", "3P+N", empty when none
    QString blocks; // "LL", "LT", empty when none
    std::optional<double> barsPerPhase; // the chosen entry
    QString material; // "Cu", "Al"
    std::optional<double> thickness;
};

// Completeness: arrangement, phases, bars per phase and thickness, and a block type for flat bars.
bool supportComplete(const SupportSelection &s);

// The block-type list for an arrangement and phase count: whether it is enabled and, when its
// entries are to be replaced, the entries with their picture numbers (0 LL/3P, 1 LT/3P, 2 LL/3P+N,
// 3 LT/3P+N). The selection is always cleared.
struct BlockOptions {
    bool enabled = false;
    bool replace = false;
    QStringList entries;
    QList<int> pictures;
};
BlockOptions supportBlockOptions(const QString &arrangement, const QString &phases);

SqlText supportBarsPerPhase(const QString &arrangement, const QString &phases);
SqlText supportBarThicknesses(const QString &arrangement, const QString &phases, double barsPerPhase, const QString &material);
// The support sizing query; its rows carry the Portabarre columns (CodiceKit, Supporto_R, ...).
SqlText supportSizing(const QString &languageCode, const QString &family, const SupportSelection &s);

// Flat bars: the phase-distance range the support's rule gives for bar width b. Any other pair of
// rules keeps the current range. The value is always the minimum; the field is enabled only when
// the range is not a single value.
struct FlatDistanceRange {
    int minimum = 0;
    int maximum = 9999;
    int value = 0;
    bool enabled = true;
};
FlatDistanceRange ApplyFlatPhaseDistanceLimits(double b, const QString &minRule, const QString &maxRule, int currentMinimum,
                                               int currentMaximum);

struct SpanResult {
    double peak = 0; // Ip, kA
    double supportLimit = 0; // set by the support or insulator
    double barLimit = 0; // set by the bars
    double span = 0; // the smaller limit, at most 900 mm
    int spacing = 0; // span truncated toward zero
    int end = 0; // span / 4 truncated (supports only)
    bool capped = false; // both limits above MaximumSpan
    OwnMessage working; // which limit governs and the figures behind it
    OwnMessage error; // set when the row cannot be checked; nothing else is then valid
    bool ok() const { return error.isEmpty(); }
};

inline constexpr double MaximumSpan = 900;

struct SupportSpanInputs {
    QString code; // the support, named in the error
    QVariant supportR; // Supporto_R of the row: must be a number
    QVariant barK; // Barra_K: unreadable counts as 0
    bool transverse = true; // arrangement "T"
    double distance = 0; // between phases, mm
    double icc = 0; // r.m.s., kA
    double width = 0;
    double thickness = 0;
    double barsPerPhase = 0;
};
// What a sized support row and the selection give the check; the distance, Icc and width the
// user chooses are set after.
SupportSpanInputs supportSpanInputs(const DataSet &rows, int row, const SupportSelection &s);
SpanResult CheckSupportSpan(const SupportSpanInputs &in);

// ---- Product-to-size selector ----

// The widths of the bar groups with a thickness, for the support's width list.
SqlText supportWidths(double thickness);
// The widths within the support's bounds, both inclusive.
QList<double> widthsWithin(const QList<double> &widths, const QVariant &minimum, const QVariant &maximum);
// The eleven transverse distances 50 to 175 mm in steps of 12.5.
QList<double> transverseDistanceTable();
// The distances a support allows: 70 only for group "JUN", else the table within its bounds.
QList<double> transverseDistances(const QString &group, const QVariant &minimum, const QVariant &maximum);
// The bar groups offered on the insulator page, in order.
QStringList insulatorBarGroups();
// The widths of one bar group at least as wide as the insulator's depth; a row means the group fits.
SqlText insulatorBarTypeWidths(const QString &group, double insulatorDepth);

// ---- Insulators ----

// The insulator series by list position: ISO, CLB, TMX, CLR.
QStringList insulatorSeries();
SqlText insulatorHeights(const QString &family, const QString &group);
SqlText insulatorThreads(const QString &family, const QString &group, double height);
// "M" and the thread as a number with a point: 8 gives "M8", 6.5 gives "M6.5".
QString threadText(double m0);
// The thread's number back from its entry ("M6.5" gives 6.5).
std::optional<double> threadNumber(const QString &entry);
struct InsulatorSelection {
    QString group;
    std::optional<double> height;
    QString thread; // the entry, "M8"
};
bool insulatorComplete(bool seriesChosen, bool heightChosen, bool threadChosen);
SqlText insulatorSizing(const QString &languageCode, const QString &family, const InsulatorSelection &s);
// "BRF" takes one bar per phase, every other group one to three.
QList<double> insulatorBarsPerPhase(const QString &barGroup);
SqlText insulatorBarThicknesses(const QString &barGroup, double insulatorDepth);
SqlText insulatorBarWidthRows(const QString &barGroup);
// A bar row fits when narrower than 5 x CH, of the chosen thickness and at least the insulator's depth.
bool insulatorWidthFits(double width, double rowThickness, double chosenThickness, double ch, double insulatorDepth);
// The bar groups a bar of which fits the insulator's depth, in the page's order.
QStringList insulatorFittingBarGroups(TModuloDati &dm, double insulatorDepth);
// The widths of a bar group that fit the insulator for the chosen thickness, in the table's order.
QList<double> insulatorBarWidths(TModuloDati &dm, const QString &barGroup, double ch, double insulatorDepth, double thickness);
// Bar factor: 2050 for BRF, BRP, PR1, PRP; 600 for BA2, BAP; 0 otherwise.
double insulatorBarSigma(const QString &barGroup);

// Distance between phase centres. Arrangement item 0 ("T"): NB·S + H, minimum 0; item 1 ("F"):
// W + 14 or CH when that is larger, also as minimum. Nothing (value 0) when NB, W or S is 0.
struct PhaseDistance {
    double value = 0;
    std::optional<double> minimum; // set when the minimum changes
    // As the whole-number field shows them: 0 without a minimum, a fraction rounded up so the
    // value is never below the minimum.
    int fieldValue() const;
    int fieldMinimum() const;
};
// How the bars stand on supports and insulators, in the order the lists show them.
enum class Arrangement { Transverse, Flat };
struct ArrangementOption {
    Arrangement value;
    QString code; // stored and typed: "T", "F"
    const char *textKey; // the list's text in the translations
};
const QList<ArrangementOption> &arrangementOptions();
QStringList arrangementCodes();
std::optional<Arrangement> arrangementFromCode(const QString &code);

// The number of phases the insulator check counts, by the codes the lists show.
struct PhaseOption {
    QString code; // "2P", "3P", "3P+N"
    int phases; // 2, 3, 4
};
const QList<PhaseOption> &insulatorPhaseOptions();
QStringList insulatorPhaseCodes();
// 2, 3 or 4 for a code; 0 for none.
int insulatorPhasesFromCode(const QString &code);

PhaseDistance UpdateInsulatorPhaseDistance(std::optional<Arrangement> arrangement, int height, int bars, int width, int thickness,
                                           double ch);

struct InsulatorSpanInputs {
    std::optional<Arrangement> arrangement; // none chosen yet
    int height = 0;
    int bars = 0;
    int width = 0;
    int thickness = 0;
    double rt = 0;
    double rf = 0;
    double icc = 0;
    int phases = 0; // 2, 3, 4; 0 with none
    double sigma = 0;
    double distance = 0; // between phase centres
};
// What a sized insulator row gives the check (height, RT, RF; 0 where the row has none); the
// arrangement, bars, phases and Icc the user chooses are set after.
InsulatorSpanInputs insulatorSpanInputs(const DataSet &rows, int row);
// A number column of a sized row; 0 where the row has none or it is not a number.
double rowNumber(const DataSet &rows, int row, const QString &column);
SpanResult CheckInsulatorSpan(const InsulatorSpanInputs &in);

// ---- Distribution blocks ----

QStringList distributionBlockGroups();
// The poles of the distribution blocks, as stored, shown and typed.
QStringList distributionPoleCodes(); // "1P", "2P", "3P", "3P+N"
SqlText distributionBlockCurrents(const QString &family, const QString &poles);
SqlText distributionBlockOutlets(const QString &family, const QString &poles, double current);
struct DistributionSelection {
    QString poles;
    std::optional<double> current;
    std::optional<double> outlets;
};
bool distributionComplete(const DistributionSelection &s);
SqlText distributionBlockSizing(const QString &languageCode, const QString &family, const DistributionSelection &s);

// Runs a query on qryGenerica1 and returns its rows' first column, empty values kept as null.
QVariantList listColumn(TModuloDati &dm, const SqlText &sql, const QString &column = {});

namespace Texts {
inline constexpr OwnText SpanSupportGoverns{"SizingSpanSupportGoverns",
                                            "Ip %1 kA · support limit %2 mm · bar limit %3 mm → %4 mm (support governs)"};
inline constexpr OwnText SpanBarsGovern{"SizingSpanBarsGovern", "Ip %1 kA · support limit %2 mm · bar limit %3 mm → %4 mm (bars govern)"};
inline constexpr OwnText SpanCapped{"SizingSpanCapped", "Ip %1 kA · support limit %2 mm · bar limit %3 mm → capped at 900 mm"};
inline constexpr OwnText SpanNoCurrent{"SizingSpanNoCurrent", "No short-circuit current: no span to check."};
inline constexpr OwnText InsulatorGoverns{"SizingSpanInsulatorGoverns",
                                          "Ip %1 kA · insulator limit %2 mm · bar limit %3 mm → %4 mm (insulator governs)"};
inline constexpr OwnText InsulatorBarsGovern{"SizingSpanInsulatorBarsGovern",
                                             "Ip %1 kA · insulator limit %2 mm · bar limit %3 mm → %4 mm (bars govern)"};
inline constexpr OwnText InsulatorCapped{"SizingSpanInsulatorCapped",
                                         "Ip %1 kA · insulator limit %2 mm · bar limit %3 mm → capped at 900 mm"};
inline constexpr OwnText InsulatorIncomplete{"SizingSpanInsulatorIncomplete",
                                             "Bars per phase, width, thickness, phases and current are needed for the check."};
inline constexpr OwnText SupportRNotNumber{
    "msgSizingSupportRNotNumber", "The catalog value Supporto_R of support %1 is not a number (\"%2\"): its span cannot be checked."};
} // namespace Texts

} // namespace Sizing
