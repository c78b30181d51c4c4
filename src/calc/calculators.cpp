/*
 * Turns the calculator pages' inputs into their outputs. Each *Outputs function first checks that
 * every input it needs holds a value, then calls the scalar formulas or reads TransformerTable. A
 * missing input leaves its dependent outputs empty rather than zero.
 */
#include "calc/calculators.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Calculators {

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

// Upper bounds belong to their band.
constexpr std::array<PeakBand, 5> PeakBands = {{
    {0, 5, 1.5},
    {5, 10, 1.7},
    {10, 20, 2.0},
    {20, 50, 2.1},
    {50, Infinite, 2.2},
}};

const double Sqrt3 = std::sqrt(3.0);

} // namespace

// Bands are tried in order and the first whose upper bound is at least the current is chosen, so
// 10 kA falls in {5, 10, 1.7} and peaks at 17 kA; NaN fails the first test and gets factor 0.
PeakBand peakBand(double pIcc)
{
    if (!(pIcc > 0)) // also a current that is not a number
        return {-Infinite, 0, 0};
    for (const PeakBand &band : PeakBands)
        if (pIcc <= band.upper)
            return band;
    return PeakBands.back();
}

double CalcIcc3p(double pIcc)
{
    const PeakBand band = peakBand(pIcc);
    return band.factor == 0 ? 0 : band.factor * pIcc;
}

double CalcIn(double pS, double pU)
{
    return pU == 0 ? 0 : pS * 1000 / pU;
}

double CalcIn3(double pS, double pU)
{
    return pU == 0 ? 0 : pS * 1000 / (Sqrt3 * pU);
}

double CalcSezioneMinima(double pK, double pT, double pIcw)
{
    if (pT < 0)
        throw std::domain_error("the time of a short-circuit cannot be negative");
    // pIcw is in kA and is turned into amperes first: 25 kA for 1 s with K 143 gives 25000 / 143 ≈
    // 174.8 mm².
    const double i = pIcw * 1000;
    return std::sqrt(i * i * pT) / pK;
}

TransformerOutputs transformerOutputs(std::optional<TransformerType> type, std::optional<int> ratedPower, std::optional<double> parallel)
{
    // ratedPower is a row index, not kVA: 6 picks the 630 kVA row. Without a type or a valid index
    // even ucc stays empty.
    if (!type || !ratedPower || *ratedPower < 0 || *ratedPower >= int(TransformerTable.size()))
        return {};
    const TransformerValues &row = TransformerTable[std::size_t(*ratedPower)].of(*type);
    TransformerOutputs out;
    out.ucc = row.ucc;
    if (parallel) {
        out.in3 = *parallel * row.in;
        out.icc3 = *parallel * row.icc;
    }
    return out;
}

RatedCurrentOutputs ratedCurrentOutputs(std::optional<double> s, std::optional<double> u)
{
    if (!s || !u)
        return {};
    return {CalcIn(*s, *u), CalcIn3(*s, *u)};
}

std::optional<double> peakOutput(std::optional<double> icc)
{
    if (!icc)
        return {};
    return CalcIcc3p(*icc);
}

SectionOutputs sectionOutputs(std::optional<double> icw, std::optional<double> t)
{
    if (!icw || !t || *t < 0)
        return {};
    return {CalcSezioneMinima(FlexibleBarFactor, *t, *icw), CalcSezioneMinima(RigidBarFactor, *t, *icw)};
}

GeneratorOutputs generatorOutputs(std::optional<double> u, std::optional<double> count, std::optional<double> s, std::optional<double> x)
{
    GeneratorOutputs out;
    if (!u || !count || !s)
        return out;
    out.in3 = *count * CalcIn3(*s, *u);
    // x is a percentage, so dividing amperes by x and then by 10 gives kA: 1000 A at x 10 gives 10
    // kA. A reactance of zero or below leaves icc3 empty.
    if (x && *x > 0)
        out.icc3 = *out.in3 / *x / 10;
    return out;
}

} // namespace Calculators
