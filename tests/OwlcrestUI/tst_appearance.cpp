#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;

Q_DECLARE_METATYPE(OwlcrestUI::AppearanceSetting)

class TestAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setOrganizationName(u"larkspur-test"_s);
        QApplication::setApplicationName(u"AppearanceTest"_s);
        m_desktop = QApplication::palette();
    }
    void init()
    {
        QSettings().remove(Appearance::storageKey.toString());
        Appearance::apply(AppearanceSetting::system);
    }

    void storedSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<AppearanceSetting>("expected");
        QTest::newRow("nothing") << QVariant() << AppearanceSetting::system;
        QTest::newRow("system") << QVariant(u"system"_s) << AppearanceSetting::system;
        QTest::newRow("light") << QVariant(u"light"_s) << AppearanceSetting::light;
        QTest::newRow("dark") << QVariant(u"dark"_s) << AppearanceSetting::dark;
        QTest::newRow("misspelt") << QVariant(u"drak"_s) << AppearanceSetting::system;
        QTest::newRow("capitalised") << QVariant(u"Dark"_s) << AppearanceSetting::system;
    }
    void storedSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(AppearanceSetting, expected);
        if (stored.isValid())
            QSettings().setValue(Appearance::storageKey.toString(), stored);
        QCOMPARE(Appearance::stored(), expected);
    }

    void rawValues()
    {
        QStringList raw;
        for (AppearanceSetting setting : allAppearanceSettings) {
            raw.append(Appearance::rawValue(setting));
            QCOMPARE(Appearance::fromRawValue(raw.last()), std::optional(setting));
        }
        QCOMPARE(raw, (QStringList{u"system"_s, u"light"_s, u"dark"_s}));
        QVERIFY(!Appearance::palette(AppearanceSetting::system));
        QVERIFY(Style::isDark(*Appearance::palette(AppearanceSetting::dark)));
        QVERIFY(!Style::isDark(*Appearance::palette(AppearanceSetting::light)));
    }

    void darkStoredTurnsEveryWindowDark()
    {
        QWidget unrelated;
        unrelated.show();
        QSettings().setValue(Appearance::storageKey.toString(), u"dark"_s);
        ToolbarHelpWindow help(u"Nightcast Monitor"_s, {}, {});
        QVERIFY(!Style::isDark(QApplication::palette()));
        help.show();
        QVERIFY(Style::isDark(QApplication::palette()));
        QTRY_VERIFY(Style::isDark(unrelated.palette()));
    }

    void nothingStoredReturnsToTheDesktopLook()
    {
        Appearance::apply(AppearanceSetting::dark);
        QVERIFY(Style::isDark(QApplication::palette()));
        AboutPanel::show(u"Nightcast Monitor"_s, u"Thanks."_s, std::nullopt);
        QCOMPARE(QApplication::palette(), m_desktop);
        AboutPanel::window()->close();
    }

    void changeWhileShownIsFollowed()
    {
        ToolbarHelpWindow help(u"Nightcast Monitor"_s, {}, {});
        help.show();
        QVERIFY(!Style::isDark(QApplication::palette()));
        Appearance::store(AppearanceSetting::dark);
        QVERIFY(Style::isDark(QApplication::palette()));
        Appearance::store(AppearanceSetting::light);
        QCOMPARE(QApplication::palette(), *Appearance::palette(AppearanceSetting::light));
        Appearance::store(AppearanceSetting::system);
        QCOMPARE(QApplication::palette(), m_desktop);

        // A hidden window no longer follows changes.
        help.hide();
        Appearance::store(AppearanceSetting::dark);
        QCOMPARE(QApplication::palette(), m_desktop);
    }

private:
    QPalette m_desktop;
};

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
