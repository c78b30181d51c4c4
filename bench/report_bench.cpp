// The quotation of a 1 000-line basket: laying it out, its PDF and its spreadsheet.
#include "report/exports.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Long descriptions wrap onto two or three lines in every other row.
Report::Input basket(int lines, bool longDescriptions = false)
{
    Report::Input in;
    in.kind = Report::Kind::Quotation;
    for (int i = 1; i <= lines; ++i) {
        QString description = QStringLiteral("Rigid copper busbar %1 x 10 mm, length 4 m, tin-plated").arg(i % 50 + 10);
        // Only odd lines get the extra text, so half of a 1 000-line basket, 500 lines, is long.
        if (longDescriptions && i % 2)
            description += QStringLiteral(", rounded edges, drilled every 25 mm for M8 bolts, packed in bundles of 10 bars");
        in.lines.append(Report::Line{i, QStringLiteral("BRF-%1X10").arg(i), description, i % 7 + 1, 10,
                                     i % 13 == 0 ? QVariant(0) : QVariant(12.5 + i)});
    }
    in.grandTotalCaption = QStringLiteral("MATERIAL LIST TOTAL (List price LP 2026 copper variant A)");
    in.contactLines = Report::makerContactLines();
    // Solid-filled images are enough to give the layout and the writers real bitmaps to place.
    QImage logo(737, 228, QImage::Format_ARGB32_Premultiplied);
    logo.fill(QColor(41, 91, 167));
    in.logo = logo;
    QImage pack(64, 64, QImage::Format_ARGB32_Premultiplied);
    pack.fill(QColor(200, 150, 90));
    in.packIcon = pack;
    return in;
}

void BM_QuotationLayout(benchmark::State &state)
{
    // The input is built once, outside the loop, so only the layout is timed.
    const Report::Input in = basket(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Report::layout(in).pages.size());
}
BENCHMARK(BM_QuotationLayout)->Arg(1000)->Unit(benchmark::kMillisecond);

// Layout and PDF, as the export from the preview does it.
void BM_QuotationPdf(benchmark::State &state)
{
    // A non-zero second argument selects the long descriptions. Layout happens inside the loop, so
    // this time includes it.
    const Report::Input in = basket(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        // A fresh buffer each run makes the bytes counter the size of one PDF.
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        Report::writePdf(Report::layout(in), &out);
        state.counters["bytes"] = double(bytes.size());
    }
}
// Two cases of 1 000 lines each: short descriptions, then wrapped ones.
BENCHMARK(BM_QuotationPdf)->Args({1000, 0})->Args({1000, 1})->ArgNames({"lines", "wrapped"})->Unit(benchmark::kMillisecond);

void BM_QuotationSpreadsheet(benchmark::State &state)
{
    // The document is laid out once before the loop, so only the export is timed; every run writes
    // over the same file.
    const Report::Document doc = Report::layout(basket(int(state.range(0))));
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Quadrelo.xlsx");
    for (auto _ : state)
        if (!Report::exportSpreadsheet(doc, file))
            state.SkipWithError("export failed");
}
BENCHMARK(BM_QuotationSpreadsheet)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_QuotationRtf(benchmark::State &state)
{
    const Report::Document doc = Report::layout(basket(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(Report::rtfDocument(doc).size());
}
BENCHMARK(BM_QuotationRtf)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the application object; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed after the platform variable is set, so the offscreen platform is the one picked.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
