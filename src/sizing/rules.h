#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the three thermal sizing pages (busbars, flexible busbars, joints): temperature
// rise, rating factors, completeness and the text form of numbers written into SQL.
namespace Sizing {

// Page indices of the selection page stack.
enum Page { StartPage = 0, BusbarPage = 1, SupportPage = 2, InsulatorPage = 3, FlexiblePage = 4, JointPage = 5, DistributionPage = 6 };

// What a whole-number input of a thermal page accepts.
struct IntRange {
    int minimum;
    int maximum;
    bool contains(int v) const { return v >= minimum && v <= maximum; }
};
struct ThermalRanges {
    IntRange ta;
    IntRange te;
    IntRange ratedCurrent;
};
// The ranges of the ambient, operating temperature and rated current fields of a thermal page
// (BusbarPage, FlexiblePage, JointPage).
ThermalRanges thermalRanges(Page page);

// The message keys a thermal page warns with for these temperatures, in the order it shows them.
QStringList thermalWarnings(Page page, int ta, int te, int deltaT);

// Temperature rise: operating minus ambient temperature, never clamped.
int CalcDeltaT(int minuend, int subtrahend);

// The protection degrees a thermal page offers, in the order its list shows them, with the
// ambient temperature each sets: the pages and the command line both build their lists here.
enum class Protection { IP20, IP54 };
struct ProtectionOption {
    Protection value;
    QString code; // as the list and the command line show it
    int ambient; // Ta it sets, °C
};
const QList<ProtectionOption> &protectionOptions();
QStringList protectionCodes();
// The degree a code names, without regard to case; none for any other text.
std::optional<Protection> protectionFromCode(const QString &code);
// Ta for a protection degree: 35 for IP20, 45 for IP54, 0 with none chosen.
int ambientFor(std::optional<Protection> protection);

// A real number as SQL text: at most 15 significant digits, trailing zeros dropped, a point only
// when a fraction remains, never an exponent, "." whatever the locale.
QString realText(double value);

// Busbars. k corrects the stored ratings (given at 35 °C ambient) for the ambient temperature.
double busbarK(int ta, int deltaT);
int busbarReference(int deltaT); // the stored ratings' temperature rise: 50 above 45, else 30
double busbarFactor(int ta, int deltaT);
// The stored rating column for 1 to 4 bars per phase at the reference, e.g. "In_2BP_DT30";
// empty for any other number of bars.
QString busbarRatingColumn(int barsPerPhase, int reference);

// Flexible busbars: multiplier by bars per phase (1..4 -> 1, 1.8, 2.5, 3.2), 0 for others.
double flexibleMultiplier(int barsPerPhase);
double flexibleFactor(int deltaT, int barsPerPhase);

// Joints: the fixed factor text ("1.65") by joints per phase (1..3) and whole section in mm²;
// empty when the table has none.
QString jointFactorText(int jointsPerPhase, double section);

// The warning bounds of the ΔT message.
bool busbarDeltaTWarning(int deltaT);
bool flexibleDeltaTWarning(int deltaT);
bool jointDeltaTWarning(int deltaT);
bool flexibleTeWarning(int te);

// Completeness: whether the page's sizing query is the one in force.
bool busbarComplete(bool typeSelected, int deltaT, bool barsSelected);
bool flexibleComplete(int deltaT, bool widthSelected);
bool jointComplete(int deltaT, bool lengthSelected, bool jointsSelected, bool widthSelected, bool sectionSelected);

} // namespace Sizing
