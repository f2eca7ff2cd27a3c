// Renders a chart window in night vision, with the key shown and the pointer over a chart colour, into the
// PNG named on the command line: the README's picture. It drives the real window against the local chart
// service, offscreen.

#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/ChartPointer.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace {

// Runs the event loop until `done` holds or ten seconds have passed.
template<typename Condition> bool waitFor(Condition done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: night_vision_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    NightcastTest::ChartWindowFixture fixture;
    QString problem;
    if (!fixture.start(problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    fixture.reset();
    QSettings store;
    SplashRecord::markShown(SplashRecord::currentVersion(), store);
    NightcastKit::setSharedSiteKey(*NightcastKit::AppGroup::defaults(), u"Duluth"_s);

    OwlcrestUI::Appearance::setNightVisionImageFilter(&NightcastKit::NightVision::toRed);
    const auto window = fixture.open({.windowSiteKey = QString(), .showsKey = true});
    if (!waitFor([&] { return !window->model().image().isNull(); })) {
        std::fputs("no chart arrived\n", stderr);
        return 1;
    }
    // At the chart's own size, so the key's labels can be read.
    window->resize(1000, window->heightForWidth(1000) > 0 ? window->heightForWidth(1000) : 560);
    QTest::qWait(200);
    OwlcrestUI::Appearance::apply(OwlcrestUI::AppearanceSetting::night);

    // The pointer on the first colour of the key, a third of the way into the chart.
    auto* view = window->findChild<QWidget*>(u"chartImageView"_s);
    const ChartPointer* pointer = window->template findChild<ChartPointer*>();
    for (int x = view->width() / 3; x < view->width(); x += 2) {
        const QPoint at(x, view->height() / 2);
        if (!pointer->matchesAt(at).isEmpty()) {
            QTest::mouseMove(view, at);
            break;
        }
    }
    if (!waitFor([&] { return NightcastKit::NightVision::isRedOnly(window->grab().toImage()); })) {
        std::fputs("the window did not turn red\n", stderr);
        return 1;
    }
    if (!window->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
