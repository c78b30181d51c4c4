#pragma once

#include <array>
#include <optional>

// The electrical calculators: peak and rated currents, minimum bar sections, transformer and
// generator short-circuit currents. Currents in kA unless named otherwise, powers in kVA,
// voltages in V, times in seconds.
namespace Calculators {

// Peak factor of one band of r.m.s. short-circuit currents: lower < I <= upper.
struct PeakBand {
    double lower;
    double upper; // infinite for the last band
    double factor;
};

// The band of an r.m.s. current; factor 0 for a current that is not above zero.
PeakBand peakBand(double pIcc);

// Peak short-circuit current from the r.m.s. value; 0 for a current that is not above zero.
double CalcIcc3p(double pIcc);

// Single-phase current in A; 0 when the voltage is 0.
double CalcIn(double pS, double pU);

// Three-phase current in A from the line voltage; 0 when the voltage is 0.
double CalcIn3(double pS, double pU);

// Minimum cross-section in mm² for pIcw kA during pT seconds with material factor pK.
// A negative time has no section: std::domain_error.
double CalcSezioneMinima(double pK, double pT, double pIcw);

inline constexpr double FlexibleBarFactor = 143;
inline constexpr double RigidBarFactor = 176;

// Values of the transformer table, never computed from the network power or the voltage.
inline constexpr double TransformerNetworkPower = 500; // MVA
inline constexpr double TransformerVoltage = 400; // V, low-voltage side
inline constexpr double InitialTemperature = 30; // °C, of the section calculation

enum class TransformerType { Oil = 0, Resin = 1 };

struct TransformerValues {
    double ucc; // %
    double in; // A
    double icc; // kA
};

struct TransformerRow {
    int sn; // kVA
    TransformerValues oil;
    TransformerValues resin;
    const TransformerValues &of(TransformerType type) const { return type == TransformerType::Oil ? oil : resin; }
};

inline constexpr std::array<TransformerRow, 14> TransformerTable = {{
    {100, {4, 145, 3.6}, {6, 145, 2.4}},
    {160, {4, 231, 5.7}, {6, 231, 3.8}},
    {250, {4, 361, 8.9}, {6, 361, 6.0}},
    {315, {4, 455, 11.2}, {6, 455, 7.5}},
    {400, {4, 578, 14.2}, {6, 578, 9.5}},
    {500, {4, 723, 17.6}, {6, 723, 11.9}},
    {630, {4, 910, 22.1}, {6, 910, 14.9}},
    {800, {6, 1156, 18.8}, {6, 1156, 18.8}},
    {1000, {6, 1445, 23.3}, {6, 1445, 23.3}},
    {1250, {6, 1806, 28.9}, {6, 1806, 28.9}},
    {1600, {6, 2312, 36.6}, {6, 2312, 36.6}},
    {2000, {6, 2890, 45.2}, {6, 2890, 45.2}},
    {2500, {6, 3613, 55.7}, {6, 3613, 55.7}},
    {3000, {6, 4335, 65.8}, {7, 4552, 59.8}},
}};

// Each page's outputs from its inputs. An input that holds no number (empty, or being typed)
// leaves empty the outputs that need it.

struct TransformerOutputs {
    std::optional<double> ucc, in3, icc3;
};
// ratedPower is a row of TransformerTable; parallel the number of transformers in parallel.
TransformerOutputs transformerOutputs(std::optional<TransformerType> type, std::optional<int> ratedPower, std::optional<double> parallel);

struct RatedCurrentOutputs {
    std::optional<double> in, in3;
};
RatedCurrentOutputs ratedCurrentOutputs(std::optional<double> s, std::optional<double> u);

std::optional<double> peakOutput(std::optional<double> icc);

struct SectionOutputs {
    std::optional<double> flexible, rigid;
};
SectionOutputs sectionOutputs(std::optional<double> icw, std::optional<double> t);

struct GeneratorOutputs {
    std::optional<double> in3, icc3;
};
// x is the subtransient reactance in percent.
GeneratorOutputs generatorOutputs(std::optional<double> u, std::optional<double> count, std::optional<double> s, std::optional<double> x);

} // namespace Calculators
