// Drawing the colour key and composing the copy image, at the sizes the application uses.
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/key/LegendPainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace NightcastKit;

namespace {

// A stand-in chart of the chart service's size with some detail to scale.
QImage sampleChart()
{
    QImage chart(1242, 292, QImage::Format_RGB32);
    for (int y = 0; y < chart.height(); ++y) {
        for (int x = 0; x < chart.width(); ++x)
            chart.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
    }
    return chart;
}

void keyAtDesignWidthScale2(benchmark::State& state)
{
    for (auto _ : state) {
        QImage key = LegendPainter::render(Units::imperial, 1242, 2);
        benchmark::DoNotOptimize(key.constBits());
    }
}
BENCHMARK(keyAtDesignWidthScale2)->Unit(benchmark::kMillisecond);

void copyImageWithKey(benchmark::State& state)
{
    const QImage chart = sampleChart();
    for (auto _ : state) {
        auto copy = ChartCopy::image(chart, Units::metric, true);
        benchmark::DoNotOptimize(copy->constBits());
    }
}
BENCHMARK(copyImageWithKey)->Unit(benchmark::kMillisecond);

void widgetComposeWithKey(benchmark::State& state)
{
    const QImage chart = sampleChart();
    for (auto _ : state) {
        auto composed = ChartComposer::compose(chart, Units::metric, true, QSizeF(715, 338), 2,
                                               ChartComposer::Interpolation::high);
        benchmark::DoNotOptimize(composed->constBits());
    }
}
BENCHMARK(widgetComposeWithKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Text needs a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
