// A chart window's toolbar while the desktop's theme changes under it. A desktop that turns dark (a KDE
// colour scheme, say) may bring another toolbar style with it: labels beside the icons instead of under
// them. Qt then tells each window of the new theme, and the toolbar's buttons are drawn in the new style,
// but at the sizes they were measured at in the old one, unless they are measured again; so a tester saw
// "Use M…ation" and "Cho…ite".
//
// The desktop is the style below: its answer for the toolbar style stands in for the platform theme's,
// and the change reaches the windows as Qt delivers a theme change, a ThemeChange event to each window.
// It also records what the toolbar draws, so the test reads the labels as they appear on screen.
#include "NightcastKit/Translations.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QApplication>
#include <QProxyStyle>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace {

class DesktopStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    struct Drawn
    {
        QString text;
        QRect rect;
    };

    // The platform theme's toolbar style, as the desktop has it now.
    Qt::ToolButtonStyle toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    mutable QList<Drawn> drawn;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolButtonStyle)
            return toolButtonStyle;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        drawn.append({text, rect});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
};

QString styleName(Qt::ToolButtonStyle style)
{
    switch (style) {
    case Qt::ToolButtonIconOnly:
        return u"icons only"_s;
    case Qt::ToolButtonTextOnly:
        return u"text only"_s;
    case Qt::ToolButtonTextBesideIcon:
        return u"text beside icons"_s;
    case Qt::ToolButtonTextUnderIcon:
        return u"text under icons"_s;
    case Qt::ToolButtonFollowStyle:
        break;
    }
    return u"follow style"_s;
}

} // namespace

class TestChartWindowTheme : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

public:
    TestChartWindowTheme()
        : m_style(new DesktopStyle(QApplication::style()->name()))
    {
        // The desktop's language, as the application takes it at its start.
        LibraryLanguage::setHostLocalizations(NightcastKit::Translations::install());
        QApplication::setStyle(m_style);
    }

private slots:
    void toolbarLabelsStayWholeWhenTheDesktopThemeChanges_data();
    void toolbarLabelsStayWholeWhenTheDesktopThemeChanges();

private:
    // Every label of the toolbar that is on screen, drawn whole in a rectangle that holds it; the
    // problems otherwise, one per label.
    QStringList labelProblems(QToolBar* toolbar);

    DesktopStyle* m_style;
};

QStringList TestChartWindowTheme::labelProblems(QToolBar* toolbar)
{
    QStringList problems;
    int labels = 0;
    for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
        if (!button->isVisible() || button->text().isEmpty() ||
            button->objectName() == u"qt_toolbar_ext_button"_s)
            continue;
        ++labels;
        m_style->drawn.clear();
        (void)button->grab();
        const QFontMetrics metrics = button->fontMetrics();
        const bool whole = std::any_of(
            m_style->drawn.cbegin(), m_style->drawn.cend(), [&](const DesktopStyle::Drawn& drawn) {
                return drawn.text == button->text() &&
                       drawn.rect.width() >= metrics.horizontalAdvance(drawn.text) &&
                       drawn.rect.height() >= metrics.height();
            });
        if (!whole) {
            QStringList shown;
            for (const DesktopStyle::Drawn& drawn : std::as_const(m_style->drawn))
                shown.append(
                    u"\"%1\" in %2x%3"_s.arg(drawn.text).arg(drawn.rect.width()).arg(drawn.rect.height()));
            problems.append(u"\"%1\" (button %2x%3) shows %4"_s.arg(button->text())
                                .arg(button->width())
                                .arg(button->height())
                                .arg(shown.isEmpty() ? u"nothing"_s : shown.join(u", "_s)));
        }
    }
    if (labels < 2)
        problems.append(u"only %1 labels on screen"_s.arg(labels));
    return problems;
}

void TestChartWindowTheme::toolbarLabelsStayWholeWhenTheDesktopThemeChanges_data()
{
    QTest::addColumn<QString>("appearance");
    QTest::addColumn<Qt::ToolButtonStyle>("before");
    QTest::addColumn<Qt::ToolButtonStyle>("after");

    // The tester's: the labels went from under the icons to beside them as the desktop turned dark.
    for (const QString& appearance : {u"dark"_s, u"light"_s, u"system"_s})
        QTest::newRow(qPrintable(appearance + u", under to beside"_s))
            << appearance << Qt::ToolButtonTextUnderIcon << Qt::ToolButtonTextBesideIcon;
    const QList<std::pair<Qt::ToolButtonStyle, Qt::ToolButtonStyle>> changes{
        {Qt::ToolButtonIconOnly, Qt::ToolButtonTextBesideIcon},
        {Qt::ToolButtonTextOnly, Qt::ToolButtonTextBesideIcon},
        {Qt::ToolButtonIconOnly, Qt::ToolButtonTextUnderIcon},
        {Qt::ToolButtonTextBesideIcon, Qt::ToolButtonTextUnderIcon},
    };
    for (const auto& [before, after] : changes)
        QTest::newRow(qPrintable(u"dark, "_s + styleName(before) + u" to "_s + styleName(after)))
            << u"dark"_s << before << after;
}

void TestChartWindowTheme::toolbarLabelsStayWholeWhenTheDesktopThemeChanges()
{
    QFETCH(QString, appearance);
    QFETCH(Qt::ToolButtonStyle, before);
    QFETCH(Qt::ToolButtonStyle, after);
    const QPalette palette = QApplication::palette();
    QSettings().setValue(u"appearance"_s, appearance);
    OwlcrestUI::Appearance::apply(OwlcrestUI::Appearance::stored());
    m_style->toolButtonStyle = before;

    auto window = m_fixture.open();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* toolbar = window->findChild<QToolBar*>(u"chartToolbar"_s);
    QVERIFY(toolbar);
    // The chart has come and the window has its width.
    QTRY_VERIFY(!window->findChild<ChartModel*>()->image().isNull());
    auto* sizer = WindowSizer::of(window.get());
    QVERIFY(sizer);
    QTRY_VERIFY(sizer->appliedChartSize().has_value());
    QCoreApplication::processEvents();
    if (before != Qt::ToolButtonIconOnly) {
        const QStringList problems = labelProblems(toolbar);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
    }

    // The desktop's new theme, told to each window as Qt tells it.
    m_style->toolButtonStyle = after;
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(window->windowHandle(), &themeChange);

    QStringList problems;
    QTRY_VERIFY2((problems = labelProblems(toolbar)).isEmpty(), qPrintable(problems.join(u"; "_s)));

    window.reset();
    QSettings().remove(u"appearance"_s);
    OwlcrestUI::Appearance::apply(OwlcrestUI::AppearanceSetting::system);
    QApplication::setPalette(palette);
}

QTEST_MAIN(TestChartWindowTheme)
#include "tst_chartwindowtheme.moc"
