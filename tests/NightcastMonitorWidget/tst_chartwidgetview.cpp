/*
 * Drives ChartWidgetView through its chart, error and busy appearances and compares what it shows,
 * reports and does with the ChartEntry it was given. Pixel checks mostly use the static render
 * call, which returns an image at a chosen scale, while geometry, visibility and click checks show
 * a real view and wait until it is exposed. The entry builders at the top supply one kind of entry
 * per appearance, and a slot ending in _data feeds its rows to the slot of the same name. The last
 * test changes the shared store and the application's palette, so it sets the store to the system
 * setting and puts the palette back before it ends.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/key/Legend.h"
#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/AppearanceFollower.h"
#include "NightcastMonitorWidget/BusyIndicator.h"
#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using namespace NightcastMonitorWidget;
using namespace Qt::StringLiterals;

namespace {

// Logical pixels; an image rendered at scale 2 is expected to have twice this width and height.
// The value is computed before main() runs, so displaySize() has to work without an application
// object.
const QSize widgetSize = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);

// An image split into four coloured quarters, so stretching and placement can be read off its corners.
QImage quarters(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Odd sizes leave the extra column or row to the right and bottom quarters: a width of 101
    // splits into 50 and 51. Together the four rectangles cover every pixel, which matters because
    // a new QImage starts with undefined contents.
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(220, 40, 40));
    painter.fillRect(w, 0, size.width() - w, h, QColor(40, 200, 40));
    painter.fillRect(0, h, w, size.height() - h, QColor(40, 40, 220));
    painter.fillRect(w, h, size.width() - w, size.height() - h, QColor(230, 230, 40));
    return image;
}

ChartEntry chartEntry(QImage image)
{
    // The last two values are the image and the error message, and only the image is set. Members
    // not listed here, such as keyUnits and fromStore, keep their defaults until a test sets them.
    return ChartEntry{QDateTime::currentDateTimeUtc(), u"Minneapolis"_s, u"Minneapolis, Minnesota"_s,
                      std::move(image), std::nullopt};
}

ChartEntry errorEntry(QString message)
{
    return ChartEntry{QDateTime::currentDateTimeUtc(), u"Minneapolis"_s, u"Minneapolis, Minnesota"_s,
                      std::nullopt, std::move(message)};
}

ChartEntry placeholderEntry()
{
    // Neither image nor message is set, which is what makes the view busy. The title differs from
    // the other builders' and turns up again in the accessible name.
    return ChartEntry{QDateTime::currentDateTimeUtc(), u"Minneapolis"_s, u"Nightcast Chart"_s, std::nullopt,
                      std::nullopt};
}

bool isBlack(QRgb pixel)
{
    // Alpha is not looked at, so a transparent pixel with zero colour counts as black too.
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

int lightness(QRgb pixel)
{
    // The strongest channel counts, so a saturated colour is as light as a grey of the same peak:
    // (220, 40, 40) gives 220.
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
}

// The bounding box of the pixels that are not black, in device pixels; empty when all are black.
QRect inkBounds(const QImage& image)
{
    // A default QRect is null, and uniting it with another rectangle yields that other one. The
    // first pixel with ink therefore sets the box and later ones only widen it.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        // Reads the line as 32-bit pixels, so the image must have been through converted() first.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isBlack(line[x]))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int brightestIn(const QImage& image, const QRect& rect)
{
    int brightest = 0;
    // Clipping keeps pixel() within the image. QRect's bottom() and right() are inclusive, hence
    // the <= in the loops; if nothing overlaps, the loops do not run and the result is 0.
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            brightest = qMax(brightest, lightness(image.pixel(x, y)));
    }
    return brightest;
}

QImage converted(QImage image)
{
    // QImage's equality also compares the format, so both sides of an image comparison are brought
    // to this one. It is 32 bits deep as well, as inkBounds() needs.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test calls the slots in the order declared, with initTestCase() before the others, so the
// English strings asserted below, such as "Try Again" and "12 hours ago", can be relied on. A slot
// with a _data partner runs once per row.
class TestChartWidgetView : public QObject
{
    Q_OBJECT

private slots:
    // As the widget's start does: English, with its plural forms for the ages.
    void initTestCase() { QCOMPARE(NightcastKit::Translations::install({u"en-US"_s}), QStringList{u"en"_s}); }
    void chartFillsTheWholeArea_data();
    void chartFillsTheWholeArea();
    void errorShowsSiteMessageAndButtonLightOnBlack();
    void placeholderShowsOnlyTheBusyIndicator();
    void stateFollowsTheEntry_data();
    void stateFollowsTheEntry();
    void drawnKeyReadsAsRows();
    void clickOpensTheDetailsPage_data();
    void clickOpensTheDetailsPage();
    void tryAgainRetriesWithoutOpeningThePage();
    void storedChartShowsItsAgeAndTryAgain_data();
    void storedChartShowsItsAgeAndTryAgain();
    void nightVisionFollowsTheApplicationsStore();
};

void TestChartWidgetView::chartFillsTheWholeArea_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<qreal>("scale");

    // The one row whose image has exactly the size of the output, so the pixel for pixel
    // comparison at the end of the test applies to it. The other rows are scaled and checked at
    // single points.
    QTest::newRow("composed at the widget's size, scale 2") << widgetSize * 2 << 2.0;
    QTest::newRow("same image on a scale 1 display") << widgetSize * 2 << 1.0;
    // Not fitted: an image of other proportions is stretched over the whole area all the same.
    QTest::newRow("wide image stretched, no bands") << QSize(1242, 100) << 1.0;
    QTest::newRow("tall image stretched, no bands") << QSize(100, 600) << 2.0;
}

void TestChartWidgetView::chartFillsTheWholeArea()
{
    QFETCH(QSize, imageSize);
    QFETCH(qreal, scale);
    const QImage rendered =
        converted(ChartWidgetView::render(chartEntry(quarters(imageSize)), widgetSize, scale));
    QCOMPARE(rendered.size(), widgetSize * scale);

    const int right = rendered.width() - 1;
    const int bottom = rendered.height() - 1;
    // Exact colours at the outermost pixels: a background band even one pixel wide along an edge
    // fails here, and so does an image that was mirrored or turned.
    QCOMPARE(QColor(rendered.pixel(0, 0)), QColor(220, 40, 40));
    QCOMPARE(QColor(rendered.pixel(right, 0)), QColor(40, 200, 40));
    QCOMPARE(QColor(rendered.pixel(0, bottom)), QColor(40, 40, 220));
    QCOMPARE(QColor(rendered.pixel(right, bottom)), QColor(230, 230, 40));
    // The quarters meet in the middle of the area.
    const int midX = rendered.width() / 2;
    const int midY = rendered.height() / 2;
    // The distance of 20 pixels keeps both probes off the seam, where scaling may blend
    // neighbouring quarters.
    QCOMPARE(QColor(rendered.pixel(midX - 20, midY - 20)), QColor(220, 40, 40));
    QCOMPARE(QColor(rendered.pixel(midX + 20, midY + 20)), QColor(230, 230, 40));
    if (imageSize == widgetSize * scale) {
        // At the exact size the view shows the composed pixels as they are.
        QImage pixels = rendered;
        // QCOMPARE on two images also checks their device pixel ratio. The expected image has the
        // default of 1.0, so the rendered copy is given the same.
        pixels.setDevicePixelRatio(1.0);
        QCOMPARE(pixels, converted(quarters(imageSize)));
    }
}

void TestChartWidgetView::errorShowsSiteMessageAndButtonLightOnBlack()
{
    const QString message = u"The Nightcast Chart server answered with status 404."_s;
    ChartWidgetView view(errorEntry(message));
    view.resize(widgetSize);
    view.show();
    // Children report isVisible() only inside a shown view, and their positions come from its
    // layout, so nothing is read before the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The object names are a contract with the view: renaming a child there makes findChild()
    // return null here.
    auto* name = view.findChild<QLabel*>(u"errorSiteName"_s);
    auto* text = view.findChild<QLabel*>(u"errorMessage"_s);
    auto* icon = view.findChild<QLabel*>(u"errorIcon"_s);
    auto* button = view.findChild<QPushButton*>(u"tryAgainButton"_s);
    QVERIFY(name && text && icon && button);
    QVERIFY(name->isVisible() && text->isVisible() && icon->isVisible() && button->isVisible());
    QCOMPARE(name->text(), u"Minneapolis, Minnesota"_s);
    QCOMPARE(text->text(), message);
    QCOMPARE(button->text(), u"Try Again"_s);
    QVERIFY(!button->icon().isNull());
    QVERIFY(!view.findChild<BusyIndicator*>()->isVisible());

    // Icon, name, message and button, top to bottom, each centred.
    const auto centreX = [&](QWidget* w) { return w->mapTo(&view, w->rect().center()).x(); };
    const auto top = [&](QWidget* w) { return w->mapTo(&view, QPoint(0, 0)).y(); };
    QVERIFY(top(icon) < top(name));
    QVERIFY(top(name) < top(text));
    QVERIFY(top(text) < top(button));
    // center() of a rectangle 100 wide lies at 49, while width() / 2 gives 50. The tolerance of 2
    // logical pixels absorbs such rounding in the label and in the view.
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(name), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(button)})
        QVERIFY2(qAbs(centreX(w) - widgetSize.width() / 2) <= 2, qPrintable(w->objectName()));

    // The shown view supplies the geometry and this separate render supplies the pixels. Both have
    // the same entry text and logical size, so a child's position in one holds for the other.
    const QImage rendered = converted(ChartWidgetView::render(errorEntry(message), widgetSize, 2.0));
    QCOMPARE(rendered.size(), widgetSize * 2);
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(rendered.width() - 1, 0), QPoint(0, rendered.height() - 1),
          QPoint(rendered.width() - 1, rendered.height() - 1)})
        QVERIFY(isBlack(rendered.pixel(corner)));
    // Turns a child's rectangle into pixels of the scale 2 image: a label at (10, 20) of size 100
    // by 30 becomes (20, 40) and 200 by 60.
    const auto devicePixels = [&](QWidget* w) {
        return QRect(w->mapTo(&view, QPoint(0, 0)) * 2, w->size() * 2);
    };
    // Light text on black; the message in the dimmer secondary style, yet readable.
    const int nameInk = brightestIn(rendered, devicePixels(name));
    const int messageInk = brightestIn(rendered, devicePixels(text));
    // The brightest pixel in a label stands for its text colour, because antialiased edges on
    // black come out darker than the stroke itself. The measured value is printed on failure,
    // since fonts and platforms shift it.
    QVERIFY2(nameInk > 200, qPrintable(QString::number(nameInk)));
    QVERIFY2(messageInk > 90 && messageInk < nameInk, qPrintable(QString::number(messageInk)));
    QVERIFY(brightestIn(rendered, devicePixels(icon)) > 180);
    // Nothing is drawn beyond the stack.
    const QRect ink = inkBounds(rendered);
    // The site name is left out of the union, so its ink has to fit in the box that the other
    // three span. The extra 2 device pixels, one logical pixel, leave room for antialiased edges.
    QVERIFY(devicePixels(icon)
                .united(devicePixels(button))
                .united(devicePixels(text))
                .adjusted(-2, -2, 2, 2)
                .contains(ink));
}

void TestChartWidgetView::placeholderShowsOnlyTheBusyIndicator()
{
    ChartWidgetView view(placeholderEntry());
    view.resize(widgetSize);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* busy = view.findChild<BusyIndicator*>();
    QVERIFY(busy && busy->isVisible());
    QVERIFY(!view.findChild<QLabel*>(u"errorSiteName"_s)->isVisible());
    QVERIFY(!view.findChild<QPushButton*>(u"tryAgainButton"_s)->isVisible());

    const QImage rendered = converted(ChartWidgetView::render(placeholderEntry(), widgetSize, 2.0));
    const QRect ink = inkBounds(rendered);
    // Guards the size check below, which an entirely black image with its empty box would pass.
    QVERIFY(!ink.isEmpty());
    // The indicator's ink sits in a small square in the centre; everything else is black.
    QVERIFY2(ink.width() <= 2 * 40 && ink.height() <= 2 * 40,
             qPrintable(u"%1x%2"_s.arg(ink.width()).arg(ink.height())));
    // These limits are device pixels at scale 2: 80 above stands for 40 logical pixels, and 4 here
    // for 2.
    QVERIFY(qAbs(ink.center().x() - rendered.width() / 2) <= 4);
    QVERIFY(qAbs(ink.center().y() - rendered.height() / 2) <= 4);
    QVERIFY(brightestIn(rendered, ink) > 200);
}

void TestChartWidgetView::stateFollowsTheEntry_data()
{
    QTest::addColumn<ChartEntry>("entry");
    QTest::addColumn<int>("state");
    // What assistive technology reads: the view's name, and a pattern its description matches.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The accessible name follows the entry's title and not its state, so three different states'
    // rows share this text, while the placeholder's own title gives "Forecast chart for Nightcast
    // Chart".
    const QString minneapolis = u"Forecast chart for Minneapolis, Minnesota"_s;
    // The pattern has no end anchor, so whatever follows the minutes in the local time format,
    // such as AM or PM, is accepted.
    QTest::newRow("image")
        << chartEntry(quarters({8, 8})) << int(ChartWidgetView::State::chart) << minneapolis
        << u"^Forecast chart for Minneapolis, Minnesota, updated today at \\d{1,2}:\\d{2}"_s;
    QTest::newRow("message") << errorEntry(u"x"_s) << int(ChartWidgetView::State::error) << minneapolis
                             << u"^Chart unavailable: x$"_s;
    QTest::newRow("neither (placeholder)") << placeholderEntry() << int(ChartWidgetView::State::busy)
                                           << u"Forecast chart for Nightcast Chart"_s << u"^Loading chart$"_s;
    // What decides is whether the optional holds a value, not whether the text has any characters.
    // Testing the string for emptiness instead would turn this entry into a busy view.
    QTest::newRow("an empty message is still an error")
        << errorEntry(QString()) << int(ChartWidgetView::State::error) << minneapolis
        << u"^Chart unavailable: $"_s;
    // Here the image optional does hold a value, but a QImage without pixels. Looking at the
    // optional alone would announce a chart with nothing to draw.
    QTest::newRow("a null image counts as none")
        << chartEntry(QImage()) << int(ChartWidgetView::State::busy) << minneapolis << u"^Loading chart$"_s;
}

void TestChartWidgetView::stateFollowsTheEntry()
{
    QFETCH(ChartEntry, entry);
    QFETCH(int, state);
    ChartWidgetView view;
    // Starting from an error proves that setEntry() replaces the earlier state. Without this step
    // a row could pass on whatever state a fresh view happens to have.
    view.setEntry(errorEntry(u"before"_s));
    view.setEntry(entry);
    QCOMPARE(int(view.state()), state);
    QCOMPARE(view.entry(), entry);

    QFETCH(QString, name);
    QFETCH(QString, description);
    // The interface belongs to Qt's accessibility cache, so it is not deleted here. The view need
    // not be shown for it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    const QString read = accessible->text(QAccessible::Description);
    QVERIFY2(QRegularExpression(description).match(read).hasMatch(), qPrintable(read));
}

// Assistive technology gets the key drawn into the image as rows after the view's pages, and the busy
// state while the view waits.
void TestChartWidgetView::drawnKeyReadsAsRows()
{
    ChartEntry withKey = chartEntry(quarters({8, 8}));
    // The units on the entry announce that a key is part of the image. The quarters contain none,
    // so the rows have to come from the legend's data and not from the pixels.
    withKey.keyUnits = NightcastKit::Units::metric;
    ChartWidgetView view(withKey);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    QVERIFY(!accessible->state().busy);
    const QList<NightcastKit::LegendSection> sections =
        NightcastKit::Legend::sections(NightcastKit::Units::metric);
    // The number of child pages is left open by taking it as the remainder: with 8 children and 5
    // sections there would be 3 pages, and the key's rows would sit at indexes 3 to 7.
    const int pages = accessible->childCount() - int(sections.size());
    QVERIFY(pages >= 0);
    for (int row = 0; row < sections.size(); ++row) {
        QAccessibleInterface* rowInterface = accessible->child(pages + row);
        QVERIFY(rowInterface);
        // child() and indexOfChild() have to agree, because assistive technology walks the tree in
        // both directions.
        QCOMPARE(accessible->indexOfChild(rowInterface), pages + row);
        QCOMPARE(rowInterface->text(QAccessible::Name), sections[row].title);
    }
    // The fourth row, so the legend needs at least four sections. The km/h figure shows that the
    // entry's units reach the description.
    QVERIFY(accessible->child(pages + 3)->text(QAccessible::Description).startsWith(u">72 km/h"_s));

    // The interface queried earlier is used again after setEntry(), so it has to count its
    // children from the current entry. Without keyUnits the rows vanish and just the pages remain.
    view.setEntry(chartEntry(quarters({8, 8})));
    QCOMPARE(accessible->childCount(), pages);
    view.setEntry(placeholderEntry());
    QCOMPARE(accessible->childCount(), pages);
    QVERIFY(accessible->state().busy);
}

void TestChartWidgetView::clickOpensTheDetailsPage_data()
{
    QTest::addColumn<ChartEntry>("entry");
    QTest::addColumn<QPoint>("at");

    QTest::newRow("chart, in the middle") << chartEntry(quarters(widgetSize * 2)) << QPoint(380, 190);
    QTest::newRow("chart, near a corner") << chartEntry(quarters(widgetSize * 2)) << QPoint(3, 378);
    // (-1, -1) is a marker for the middle of the message label, whose place is known only after
    // layout. The other points are logical pixels within the view.
    QTest::newRow("error, on the message") << errorEntry(u"Something failed"_s) << QPoint(-1, -1);
    QTest::newRow("placeholder") << placeholderEntry() << QPoint(20, 20);
}

void TestChartWidgetView::clickOpensTheDetailsPage()
{
    QFETCH(ChartEntry, entry);
    QFETCH(QPoint, at);
    ChartWidgetView view(entry);
    QList<QUrl> opened;
    // Collects the addresses so that no page is opened during the test.
    view.openURL = [&](const QUrl& url) { opened.append(url); };
    bool retried = false;
    view.onRetry = [&] { retried = true; };
    view.resize(widgetSize);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QWidget* target = &view;
    QPoint point = at;
    if (at == QPoint(-1, -1)) {
        // The event goes to the label itself, so the row passes only if a click on a child still
        // reaches the view's handling.
        target = view.findChild<QLabel*>(u"errorMessage"_s);
        point = target->rect().center();
    }
    // The address carries the number of the current half hour. Reading it before and after the
    // click allows for the boundary: if the click falls just as a new half hour begins, the two
    // values differ by one and either is right.
    const qint64 slotBefore = NightcastKit::Starvault::cacheBustValue(QDateTime::currentDateTimeUtc());
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    const qint64 slotAfter = NightcastKit::Starvault::cacheBustValue(QDateTime::currentDateTimeUtc());

    QCOMPARE(opened.size(), 1);
    QVERIFY(!retried);
    const QUrl url = opened.constFirst();
    QCOMPARE(url.path(), u"/c/Minneapolis"
                         "key.html"_s);
    const qint64 slot = QUrlQuery(url).queryItemValue(u"t"_s).toLongLong();
    QVERIFY(slot == slotBefore || slot == slotAfter);
    // Rebuilds the whole address from the first second of its half hour, slot 1000000 being second
    // 1800000000. This also covers the parts of the address that are not compared one by one.
    QCOMPARE(url, NightcastKit::Starvault::detailsURL(u"Minneapolis"_s,
                                                      QDateTime::fromSecsSinceEpoch(qint64(slot * 1800))));

    // Other buttons do not open it.
    QTest::mouseClick(target, Qt::RightButton, {}, point);
    QTest::mouseClick(target, Qt::MiddleButton, {}, point);
    QCOMPARE(opened.size(), 1);
}

void TestChartWidgetView::tryAgainRetriesWithoutOpeningThePage()
{
    ChartWidgetView view(errorEntry(u"The chart could not be read."_s));
    QList<QUrl> opened;
    view.openURL = [&](const QUrl& url) { opened.append(url); };
    int retries = 0;
    view.onRetry = [&] { ++retries; };
    view.resize(widgetSize);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* button = view.findChild<QPushButton*>(u"tryAgainButton"_s);
    // The button lies inside a view that opens the page on a left click, so its click has to end
    // at the button. If it went on to the view, one press would both retry and open the page.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(retries, 1);
    QVERIFY(opened.isEmpty());
}

void TestChartWidgetView::storedChartShowsItsAgeAndTryAgain_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<std::optional<QString>>("message");
    // Both stored rows expect the same picture: badge and button depend on fromStore, and a
    // message besides the image changes neither them nor the state.
    QTest::newRow("stored, download still running") << true << std::optional<QString>();
    QTest::newRow("stored, download failed") << true << std::optional(u"The chart could not be read."_s);
    QTest::newRow("downloaded") << false << std::optional<QString>();
}

void TestChartWidgetView::storedChartShowsItsAgeAndTryAgain()
{
    QFETCH(bool, stored);
    QFETCH(std::optional<QString>, message);
    ChartEntry entry = chartEntry(quarters(widgetSize * 2));
    // The extra minute puts the age safely past 12 hours, at 43260 seconds, and leaves about 59
    // minutes before the text would change, so a slow run still reads "12 hours ago".
    entry.date = QDateTime::currentDateTimeUtc().addSecs(-12 * 3600 - 60);
    entry.fromStore = stored;
    entry.errorMessage = message;

    ChartWidgetView view(entry);
    QList<QUrl> opened;
    view.openURL = [&](const QUrl& url) { opened.append(url); };
    int retries = 0;
    view.onRetry = [&] { ++retries; };
    view.resize(widgetSize);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The chart, not the error page, in every case.
    QCOMPARE(view.state(), ChartWidgetView::State::chart);
    auto* badge = view.findChild<QLabel*>(u"ageBadge"_s);
    auto* button = view.findChild<QPushButton*>(u"storedTryAgainButton"_s);
    QVERIFY(badge && button);
    QCOMPARE(badge->isVisible(), stored);
    QCOMPARE(button->isVisible(), stored);
    // Without the badge nothing wakes the view.
    QCOMPARE(view.ageTimerArmedFor().has_value(), stored);
    if (!stored)
        return;
    QCOMPARE(badge->text(), u"12 hours ago"_s);
    // The badge waits for "13 hours ago", and only while the view is shown.
    QCOMPARE(view.ageTimerArmedFor(), std::optional(entry.date.addSecs(13 * 3600)));
    view.hide();
    QVERIFY(!view.ageTimerArmedFor());
    view.show();
    QCOMPARE(view.ageTimerArmedFor(), std::optional(entry.date.addSecs(13 * 3600)));
    // The badge sits in the top right corner.
    const QRect onView(badge->mapTo(&view, QPoint()), badge->size());
    QVERIFY(onView.right() > widgetSize.width() * 3 / 4 && onView.top() < widgetSize.height() / 4);
    // As on the error page, this button's click must not go through to the view beneath it.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(retries, 1);
    QVERIFY(opened.isEmpty());
}

void TestChartWidgetView::nightVisionFollowsTheApplicationsStore()
{
    // Has to live until the end of the test: it carries changes in the store over to the applied
    // appearance.
    const AppearanceFollower follower;
    // A precondition, since a night setting left in the store would turn the first images red.
    QCOMPARE(OwlcrestUI::Appearance::applied(), OwlcrestUI::AppearanceSetting::system);
    ChartWidgetView chart(chartEntry(quarters(QSize(764, 382))));
    ChartWidgetView error(errorEntry(u"The chart service is unavailable."_s));
    // A kept chart, with its age badge and Try Again over it.
    ChartEntry keptEntry = chartEntry(quarters(QSize(764, 382)));
    keptEntry.date = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    keptEntry.fromStore = true;
    keptEntry.errorMessage = u"The chart could not be read."_s;
    ChartWidgetView kept(keptEntry);
    for (ChartWidgetView* view : {&chart, &error, &kept}) {
        view->resize(764, 382);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Taken before the switch, so that a red image later on can only come from the new
        // setting.
        QVERIFY(!NightcastKit::NightVision::isRedOnly(view->grab().toImage()));
    }

    // The application switches night vision on in its own store; the running widget follows.
    const auto write = [](const QString& value) {
        // Writes through a store object of its own, as the application does from outside the
        // widget. sync() sends the value out at once, so the wait that follows is for the follower
        // alone.
        auto store = NightcastKit::AppGroup::standardStore();
        store->setValue(OwlcrestUI::Appearance::storageKey.toString(), value);
        store->sync();
    };
    write(u"night"_s);
    // The change is noticed through the event loop, which QTRY_COMPARE keeps running while it
    // polls until its timeout. A plain QCOMPARE would look too early.
    QTRY_COMPARE(OwlcrestUI::Appearance::applied(), OwlcrestUI::AppearanceSetting::night);
    for (ChartWidgetView* view : {&chart, &error, &kept})
        QTRY_VERIFY(NightcastKit::NightVision::isRedOnly(view->grab().toImage()));
    // The chart's light and dark survive as red.
    const QImage red = chart.grab().toImage();
    // At scale 1 the first probe lies in the yellow quarter (230, 230, 40) and the second in the
    // blue one (40, 40, 220), both below the seam at y = 191. The lighter yellow has to stay the
    // stronger red.
    QVERIFY(QColor(red.pixel(700, 350)).red() > QColor(red.pixel(20, 350)).red());

    write(u"system"_s);
    QTRY_COMPARE(OwlcrestUI::Appearance::applied(), OwlcrestUI::AppearanceSetting::system);
    QVERIFY(!NightcastKit::NightVision::isRedOnly(chart.grab().toImage()));

    // Light and dark reach the widget's own windows' palette; its charts keep their light on dark.
    const QPalette desktop = QApplication::palette();
    for (const auto setting : {OwlcrestUI::AppearanceSetting::light, OwlcrestUI::AppearanceSetting::dark}) {
        write(OwlcrestUI::Appearance::rawValue(setting));
        QTRY_COMPARE(OwlcrestUI::Appearance::applied(), setting);
        // Compared without waiting: once applied() reports a setting, the palette must already be
        // in place.
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 OwlcrestUI::Appearance::palette(setting)->color(QPalette::Window));
        QVERIFY(!NightcastKit::NightVision::isRedOnly(chart.grab().toImage()));
    }
    write(u"system"_s);
    QTRY_COMPARE(OwlcrestUI::Appearance::applied(), OwlcrestUI::AppearanceSetting::system);
    // Puts back the copy taken before the loop, whatever the return to the system setting did to
    // the palette.
    QApplication::setPalette(desktop);
}

// QTEST_MAIN creates the QApplication that widgets and palettes need. The moc output is included
// after it because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestChartWidgetView)
#include "tst_chartwidgetview.moc"
