// The shell library's own costs: reading a version file at its size limit, looking up a text, turning
// acknowledgements into styled text, and building the About window's content.
#include "OwlcrestLib/OwlcrestCore/UpdateCheck.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/about/AcknowledgementsText.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Each `%1` is filled in by one arg() call, which replaces both places: i = 3 gives "Section 3"
// and a link ending in /3.
QString acknowledgements()
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += u"**Section %1**\nA line about the people and data behind this part, with a "
                "[link](https://example.invalid/%1) and some *emphasis*.\n\n"_s.arg(i);
    return text;
}

void parseFullVersionFile(benchmark::State& state)
{
    QByteArray file = "# release notes follow\nversion: 2.4.1\nbuild: 310\n"
                      "download: https://product-site.invalid/larkspur/owlcrest/nightcast_monitor/x.tar.gz\n";
    while (file.size() < OwlcrestCore::UpdateCheck::maximumFileSize - 40)
        file += "note: a line of release notes in the file\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(OwlcrestCore::UpdateCheck::parse(file));
    // One iteration parses the whole file, so iterations times its size gives the bytes behind the
    // reported throughput.
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(parseFullVersionFile);

void lookUpText(benchmark::State& state)
{
    // A fixed locale keeps the lookup independent of the language set on the machine.
    const QLocale spanish(u"es"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(OwlcrestUI::uiString(u"update.available.message"_s, spanish));
}
BENCHMARK(lookUpText);

void styleAcknowledgements(benchmark::State& state)
{
    const QString text = acknowledgements();
    for (auto _ : state)
        benchmark::DoNotOptimize(OwlcrestUI::AcknowledgementsText::styled(text, Qt::black));
    // A QString holds UTF-16 units of two bytes each, so the size is doubled to give bytes.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(styleAcknowledgements);

void buildAboutContent(benchmark::State& state)
{
    // The text and the lines are made before the loop, so the timing covers building the view,
    // asking its size and destroying it at the end of each pass.
    const QString text = acknowledgements();
    const auto lines = OwlcrestUI::AboutPanel::lines(u"Nightcast Monitor"_s);
    for (auto _ : state) {
        OwlcrestUI::AboutPanelView view(lines, text, u"For the night sky"_s);
        benchmark::DoNotOptimize(view.sizeHint());
    }
}
BENCHMARK(buildAboutContent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // This must come before QApplication, which loads the platform plugin when it is constructed.
    // A platform already named in the environment is kept; unset or empty falls back to offscreen.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
