#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewPainter.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QColorSpace>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;

namespace {

// Downloads over TLS on a loaded machine can take a while; each wait still ends as soon as it holds.
constexpr int downloadTimeout = 30000;

bool allShowCharts(const OverviewWindow& window)
{
    const QList<OverviewCell*> cells = window.cells();
    return std::all_of(cells.cbegin(), cells.cend(),
                       [](const OverviewCell* cell) { return !cell->model().image().isNull(); });
}

// Pixels alone, in the copy's format and colour space, so images from different sources compare.
QImage flat(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setColorSpace(QColorSpace::SRgb);
    return pixels;
}

} // namespace

// The overview window against the local chart server: its requests, its cells, editing, the key and Copy.
class TestOverviewWindow : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<OverviewWindow> open(const QStringList& sites, bool show = true);
    QStringList m_opened;

private slots:
    void sixSitesMakeSixRequestsAndReloadAllOneEach();
    void anOverviewAndAChartWindowOnOneSiteShareItsDownload();
    void anOverviewAndAChartWindowOpenedTogetherShareOneDownload();
    void storedChartsShowAtOnceWithoutTheService();
    void aFailingSiteShowsItsErrorAndBlocksNoOther();
    void aSiteOutsideTheCatalogIsNamedByItsKey();
    void columnsFollowTheWidthAndCellsKeepProportions();
    void emptySetOffersAddSiteAndThePickerAddsOne();
    void cellsReorderByKeysAndDropAndAreRemoved();
    void clickingACellOpensItsSite();
    void oneKeyForAllSaysWhichUnitsItShows();
    void copyIsTheGridWithItsKey();
};

std::unique_ptr<OverviewWindow> TestOverviewWindow::open(const QStringList& sites, bool show)
{
    m_opened.clear();
    auto window = std::make_unique<OverviewWindow>(
        OverviewWindowState{.siteKeys = sites, .showsKey = true},
        OverviewWindowHost{.app = m_fixture.commands().chartWindowHost(),
                           .openSite = [this](const QString& key) { m_opened.append(key); }});
    if (show)
        window->show();
    return window;
}

void TestOverviewWindow::sixSitesMakeSixRequestsAndReloadAllOneEach()
{
    const QStringList sites{u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s,
                            u"Toronto"_s,     u"Denver"_s, u"Seattle"_s};
    const auto window = open(sites);
    QCOMPARE(window->windowTitle(), u"Overview"_s);
    QCOMPARE(window->siteKeys(), sites);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    for (const QString& key : sites)
        QCOMPARE(m_fixture.chartRequests(key), 1);

    // Reload All: each site once more, however the cells were loaded.
    QList<QDateTime> before;
    for (const OverviewCell* cell : window->cells())
        before.append(*cell->model().fetchedAt());
    FIND_ACTION(reloadAll, window.get(), u"reloadAllAction"_s);
    QCOMPARE(reloadAll->shortcut(), QKeySequence(u"Ctrl+Shift+R"_s));
    reloadAll->trigger();
    // While the downloads run, the charts stay with a word that they are being updated.
    const OverviewPainter::CellContent updating =
        window->cells().first()->content(QDateTime::currentDateTimeUtc());
    QVERIFY(!updating.image.isNull());
    QVERIFY(window->cells().first()->model().isLoading());
    QCOMPARE(updating.age, u"Updating…"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (qsizetype i = 0; i < sites.size(); ++i)
                if (window->cells().at(i)->model().fetchedAt() == before.at(i))
                    return false;
            return true;
        }(),
        downloadTimeout);
    for (const QString& key : sites)
        QCOMPARE(m_fixture.chartRequests(key), 2);

    // A new refresh setting restarts every cell's loop on it, as it does a chart window's; the charts are
    // fresh, so nothing is downloaded for it.
    QCOMPARE(window->cell(u"Duluth"_s)->loadIdentity(), u"Duluth|24|1"_s);
    SharedSetting(SharedSettingsTable::refreshHours).setValue(12);
    for (const OverviewCell* cell : window->cells())
        QCOMPARE(cell->loadIdentity(), cell->siteKey() + u"|12|1"_s);
    QCoreApplication::processEvents();
    for (const QString& key : sites)
        QCOMPARE(m_fixture.chartRequests(key), 2);

    // A second overview on the held charts shows them all as it appears, each no wider than its cell,
    // and asks for none of them.
    const auto second = open(sites);
    QVERIFY(allShowCharts(*second));
    for (const OverviewCell* cell : second->cells()) {
        QCOMPARE(cell->model().fetchedAt(), window->cell(cell->siteKey())->model().fetchedAt());
        QVERIFY(cell->model().image().width() <= cell->width());
        QCOMPARE(cell->naturalSize(), QSizeF(1242, 292));
    }
    QCoreApplication::processEvents();
    for (const QString& key : sites)
        QCOMPARE(m_fixture.chartRequests(key), 2);
}

void TestOverviewWindow::anOverviewAndAChartWindowOnOneSiteShareItsDownload()
{
    const auto chart = m_fixture.open({.windowSiteKey = u"Minneapolis"_s});
    QTRY_VERIFY_WITH_TIMEOUT(!chart->model().image().isNull(), downloadTimeout);
    const auto window = open({u"Minneapolis"_s, u"Duluth"_s});
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);
    QCOMPARE(m_fixture.chartRequests(u"Duluth"_s), 1);
    QCOMPARE(window->cell(u"Minneapolis"_s)->model().fetchedAt(), chart->model().fetchedAt());
}

void TestOverviewWindow::anOverviewAndAChartWindowOpenedTogetherShareOneDownload()
{
    // As at a start that restores both: the overview asks while the chart window's download runs.
    m_fixture.delayCharts(u"Calgary"_s, 300);
    const auto chart = m_fixture.open({.windowSiteKey = u"Calgary"_s});
    const auto window = open({u"Calgary"_s});
    OverviewCell* cell = window->cell(u"Calgary"_s);
    QVERIFY(chart->model().isLoading() && cell->model().isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!chart->model().image().isNull() && allShowCharts(*window), downloadTimeout);
    QCOMPARE(cell->model().fetchedAt(), chart->model().fetchedAt());
    QCOMPARE(m_fixture.chartRequests(u"Calgary"_s), 1);
}

void TestOverviewWindow::storedChartsShowAtOnceWithoutTheService()
{
    const QStringList sites{u"Minneapolis"_s, u"Duluth"_s};
    auto window = open(sites);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    window.reset();

    // A new start: nothing in memory, the service away.
    chartCache().clear();
    const QJsonObject away{{u"status"_s, 503}, {u"delayMs"_s, 300}};
    m_fixture.setFaults({{u"Minneapolis"_s, away}, {u"Duluth"_s, away}});
    const int decodes = NightcastKit::Testing::chartDecodes();
    window = open(sites);
    // At once, the stored charts, while their downloads run; each decoded once, by the store's check.
    QVERIFY(allShowCharts(*window));
    QCOMPARE(NightcastKit::Testing::chartDecodes() - decodes, int(sites.size()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const OverviewCell* cell : window->cells()) {
        QVERIFY(cell->model().showsStoredChart());
        QCOMPARE(cell->content(now).age, u"Updating…"_s);
    }
    // Cells grown past their width read the stored chart again, still as a stored chart.
    window->resize(500, 900);
    window->resize(2100, 900);
    for (const OverviewCell* cell : window->cells()) {
        QVERIFY(cell->width() > 500);
        QCOMPARE(cell->model().image().width(), cell->width());
        QVERIFY(cell->model().showsStoredChart());
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(window->cells().cbegin(), window->cells().cend(),
                    [](const OverviewCell* cell) { return cell->model().errorMessage().has_value(); }),
        downloadTimeout);
    for (const OverviewCell* cell : window->cells()) {
        const OverviewPainter::CellContent shown = cell->content(QDateTime::currentDateTimeUtc());
        QVERIFY(!shown.image.isNull());
        QCOMPARE(shown.age, u"Stored chart, just now"_s);
        QVERIFY2(shown.error.contains(u"503"_s), qPrintable(shown.error));
    }
    QVERIFY(chartCache().isEmpty());
}

void TestOverviewWindow::aFailingSiteShowsItsErrorAndBlocksNoOther()
{
    // The failing site answers late as well, so the others are on screen while it still waits.
    m_fixture.setFaults({{u"Duluth"_s, QJsonObject{{u"status"_s, 500}, {u"delayMs"_s, 4000}}}});
    const auto window = open({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s});
    OverviewCell* failing = window->cell(u"Duluth"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!window->cell(u"Minneapolis"_s)->model().image().isNull() &&
                                 !window->cell(u"Calgary"_s)->model().image().isNull(),
                             downloadTimeout);
    QVERIFY(failing->model().isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(failing->model().errorMessage().has_value(), downloadTimeout);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    const OverviewPainter::CellContent shown = failing->content(now);
    QVERIFY(shown.image.isNull());
    QVERIFY2(shown.error.contains(u"500"_s), qPrintable(shown.error));
    QCOMPARE(shown.name, u"Duluth, Minnesota"_s);
    for (const QString& key : {u"Minneapolis"_s, u"Calgary"_s}) {
        const OverviewPainter::CellContent working = window->cell(key)->content(now);
        QCOMPARE(working.error, QString());
        QCOMPARE(working.age, u"Updated just now"_s);
    }
    // The grid is drawn again for the first age to change, a minute after the earlier chart; not while
    // the window is minimised.
    const QDateTime first = std::min(*window->cell(u"Minneapolis"_s)->model().fetchedAt(),
                                     *window->cell(u"Calgary"_s)->model().fetchedAt());
    QCOMPARE(window->ageTimerArmedFor(), std::optional(first.addSecs(60)));
    window->showMinimized();
    QVERIFY(!window->ageTimerArmedFor());
    window->showNormal();
    QCOMPARE(window->ageTimerArmedFor(), std::optional(first.addSecs(60)));
}

void TestOverviewWindow::aSiteOutsideTheCatalogIsNamedByItsKey()
{
    const auto window = open({u"LeftTheCatalog"_s, u"Minneapolis"_s});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QCOMPARE(window->cell(u"LeftTheCatalog"_s)->content(now).name, u"LeftTheCatalog"_s);
    QCOMPARE(window->cell(u"Minneapolis"_s)->content(now).name, u"Minneapolis, Minnesota"_s);
    QCOMPARE(window->cell(u"LeftTheCatalog"_s)->accessibleName(), u"LeftTheCatalog"_s);
}

void TestOverviewWindow::columnsFollowTheWidthAndCellsKeepProportions()
{
    const QStringList sites{u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s, u"Toronto"_s};
    const auto window = open(sites);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    auto* grid = window->findChild<QWidget*>(u"overviewGrid"_s);
    QVERIFY(grid);
    for (const int width : {500, 900, 1300}) {
        window->resize(width, 900);
        const int expected = OverviewValues::columns(grid->width());
        QCOMPARE(window->columns(), expected);
        QCOMPARE(expected, width == 500 ? 1 : width == 900 ? 2 : 3);
        const QList<OverviewCell*> cells = window->cells();
        const qreal cellWidth = OverviewValues::cellWidth(grid->width(), expected);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QRect geometry = cells.at(i)->geometry();
            QVERIFY2(
                std::abs(geometry.width() - cellWidth) <= 1,
                qPrintable(u"cell %1 x %2 in %3"_s.arg(geometry.width()).arg(cellWidth).arg(grid->width())));
            QCOMPARE(geometry.top() > 0, i >= expected);
            // The chart's drawn height keeps the downloaded chart's proportions.
            const QSizeF natural = cells.at(i)->naturalSize();
            QCOMPARE(natural, QSizeF(1242, 292));
            const QSizeF chart = OverviewValues::chartSize(natural, geometry.width());
            QVERIFY(std::abs(chart.height() - geometry.width() * natural.height() / natural.width()) <= 0.5);
            QVERIFY(geometry.height() >= OverviewValues::cellHeight(natural, geometry.width()) - 1);
            // Each cell holds its chart no wider than it has been shown.
            QVERIFY(cells.at(i)->model().image().width() <= 500);
        }
    }
    // Cells grown past that are decoded again from the held chart, never enlarged from the shrunk copy.
    window->resize(2100, 900);
    for (const OverviewCell* cell : window->cells()) {
        QVERIFY(cell->width() > 500);
        QCOMPARE(cell->model().image().width(), cell->width());
        QCOMPARE(cell->naturalSize(), QSizeF(1242, 292));
    }
}

void TestOverviewWindow::emptySetOffersAddSiteAndThePickerAddsOne()
{
    const auto window = open({});
    auto* pages = window->findChild<QStackedWidget*>();
    QVERIFY(pages);
    QCOMPARE(pages->currentWidget()->objectName(), u"overviewEmptyPage"_s);
    auto* add = window->findChild<QPushButton*>(u"emptyAddSiteButton"_s);
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->text(), u"Add Site…"_s);
    // Nothing to copy or key to show yet.
    FIND_ACTION(copy, window.get(), u"copyOverviewAction"_s);
    QVERIFY(!copy->isEnabled());
    QVERIFY(!window->findChild<QWidget*>(u"overviewLegend"_s)->isVisible());
    QVERIFY(!window->findChild<QLabel*>(u"overviewEmptyLabel"_s)->text().isEmpty());

    // The picker opens on the default site and adds nothing by opening; Done adds the site it shows.
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(window->sitePicker());
    auto* country = window->sitePicker()->findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QVERIFY(country);
    QCOMPARE(country->currentText(), u"United States"_s);
    QCOMPARE(window->siteKeys(), QStringList());
    window->sitePicker()->accept();
    QTRY_VERIFY(!window->sitePicker());
    QCOMPARE(window->siteKeys(), QStringList{u"Minneapolis"_s});
    QCOMPARE(pages->currentWidget()->objectName(), QString());
    QVERIFY(copy->isEnabled());

    // The next sheet opens on the last site, adds by choosing, and a second choice swaps what it added.
    FIND_ACTION(addSite, window.get(), u"addSiteAction"_s);
    addSite->trigger();
    QVERIFY(window->sitePicker());
    country = window->sitePicker()->findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    auto* site = window->sitePicker()->findChild<QComboBox*>(u"sitePickerSiteCombo"_s);
    QCOMPARE(site->currentData().toString(), u"Minneapolis"_s);
    country->setCurrentIndex(country->findText(u"Canada"_s));
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Calgary"_s}));
    site->setCurrentIndex(site->findData(u"Edmonton"_s));
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Edmonton"_s}));
    window->sitePicker()->accept();
    QTRY_VERIFY(!window->sitePicker());
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Edmonton"_s}));

    // Done on a site the overview has already adds nothing.
    addSite->trigger();
    QCOMPARE(window->sitePicker()->findChild<QComboBox*>(u"sitePickerSiteCombo"_s)->currentData().toString(),
             u"Edmonton"_s);
    window->sitePicker()->accept();
    QTRY_VERIFY(!window->sitePicker());
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Edmonton"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
}

void TestOverviewWindow::cellsReorderByKeysAndDropAndAreRemoved()
{
    const auto window = open({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s});
    QSignalSpy changes(window.get(), &OverviewWindow::siteKeysChanged);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // Ctrl+Down and Ctrl+Up move the focused cell, which keeps the focus.
    OverviewCell* minneapolis = window->cell(u"Minneapolis"_s);
    minneapolis->setFocus();
    QTest::keyClick(minneapolis, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Minneapolis"_s, u"Calgary"_s}));
    QTest::keyClick(minneapolis, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(minneapolis, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Calgary"_s, u"Minneapolis"_s}));
    QVERIFY(minneapolis->hasFocus());
    QTest::keyClick(minneapolis, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Minneapolis"_s, u"Calgary"_s}));
    // Ctrl+Down on the last cell moved nothing.
    QCOMPARE(changes.count(), 3);
    // The cells stand in that order on screen.
    QVERIFY(window->cell(u"Duluth"_s)->x() < minneapolis->x());

    // A cell dropped on another takes its place.
    QMimeData data;
    data.setData(OverviewCell::mimeType(), "Calgary");
    OverviewCell* duluth = window->cell(u"Duluth"_s);
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(duluth, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(duluth, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(window->siteKeys(), (QStringList{u"Calgary"_s, u"Duluth"_s, u"Minneapolis"_s}));

    // Remove, from the cell's context menu, takes the cell that has the focus.
    QCOMPARE(duluth->contextMenuPolicy(), Qt::ActionsContextMenu);
    FIND_ACTION(remove, window.get(), u"removeSiteAction"_s);
    QVERIFY(duluth->actions().contains(remove));
    duluth->setFocus();
    remove->trigger();
    QCOMPARE(window->siteKeys(), (QStringList{u"Calgary"_s, u"Minneapolis"_s}));
    QVERIFY(window->cell(u"Minneapolis"_s)->hasFocus());
}

void TestOverviewWindow::clickingACellOpensItsSite()
{
    const auto window = open({u"Minneapolis"_s, u"Calgary"_s});
    QTest::mouseClick(window->cell(u"Calgary"_s), Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{u"Calgary"_s});
    // So does Return on the focused cell.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->cell(u"Minneapolis"_s)->setFocus();
    QTest::keyClick(window->cell(u"Minneapolis"_s), Qt::Key_Return);
    QCOMPARE(m_opened, (QStringList{u"Calgary"_s, u"Minneapolis"_s}));
}

void TestOverviewWindow::oneKeyForAllSaysWhichUnitsItShows()
{
    const auto window = open({u"Calgary"_s, u"Minneapolis"_s});
    auto* title = window->findChild<QLabel*>(u"keyTitleLabel"_s);
    auto* legend = window->findChild<QWidget*>(u"overviewLegend"_s);
    QVERIFY(title && legend);
    QCOMPARE(window->keyUnits(), (OverviewValues::KeyUnits{.units = Units::metric, .mixed = true}));
    QVERIFY(legend->isVisible());
    QCOMPARE(title->text(), u"Key in metric units, as for Calgary, Alberta"_s);
    QVERIFY(title->isVisible());

    // A units preference is one system for all: nothing to say.
    SharedSetting(SharedSettingsTable::unitsPreference).setValue(UnitsPreference::imperial);
    QCOMPARE(window->keyUnits().units, Units::imperial);
    QVERIFY(!title->isVisible());

    FIND_ACTION(toggleKey, window.get(), u"toggleKeyAction"_s);
    QCOMPARE(toggleKey->shortcut(), QKeySequence(u"Ctrl+L"_s));
    QCOMPARE(toggleKey->text(), u"Hide Chart &Key"_s);
    QSignalSpy shows(window.get(), &OverviewWindow::showsKeyChanged);
    toggleKey->trigger();
    QVERIFY(!window->showsKey());
    QVERIFY(!legend->isVisible());
    QCOMPARE(toggleKey->text(), u"Show Chart &Key"_s);
    QCOMPARE(shows.count(), 1);
}

void TestOverviewWindow::copyIsTheGridWithItsKey()
{
    const auto window = open({u"Calgary"_s, u"Minneapolis"_s, u"Duluth"_s});
    window->resize(1200, 900);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    const auto* grid = window->findChild<QWidget*>(u"overviewGrid"_s);
    const int width = grid->width();

    FIND_ACTION(copy, window.get(), u"copyOverviewAction"_s);
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(window->overviewImage()->colorSpace(), QColorSpace(QColorSpace::SRgb));
    const QImage image = flat(QGuiApplication::clipboard()->image());
    QVERIFY(!image.isNull());

    QList<QSizeF> naturals;
    for (const OverviewCell* cell : window->cells())
        naturals.append(cell->naturalSize());
    const int gridHeight = int(std::ceil(OverviewValues::gridHeight(naturals, width)));
    QCOMPARE(image.size(), QSize(width, gridHeight + int(LegendLayout::height)));

    // Each chart where its cell is, scaled as the cell scales it.
    const QList<QRectF> rects = OverviewValues::cellRects(naturals, width);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const OverviewCell* cell = window->cells().at(i);
        const QSize size = OverviewValues::chartSize(cell->naturalSize(), rects.at(i).width()).toSize();
        const QPoint at = rects.at(i).topLeft().toPoint() + QPoint(0, int(OverviewValues::nameHeight));
        QCOMPARE(image.copy(QRect(at, size)),
                 flat(OverviewPainter::scaledChart(cell->model().image(), size)));
    }
    // The key across the whole width under the grid, in the first site's units.
    const QImage key = image.copy(0, gridHeight, width, int(LegendLayout::height));
    QCOMPARE(key, flat(LegendPainter::render(Units::metric, width, 1)));
    QVERIFY(key != flat(LegendPainter::render(Units::imperial, width, 1)));
}

QTEST_MAIN(TestOverviewWindow)
#include "tst_overviewwindow.moc"
