/*
 * Checks the texts that the widget's dialog, chart view and window show once a language is
 * installed. Three tests compare exact Spanish strings; the last goes through the other shipped
 * languages and searches whole widgets for untranslated English. The language is state shared by
 * the whole process, so it has to be installed before a widget or message is built.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/chart/ChartService.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/EditWidgetDialog.h"
#include "NightcastMonitorWidget/WidgetWindow.h"
#include "tests/support/UntranslatedTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastMonitorWidget;

// The widget's editor, its error view and its menu, on a Spanish desktop; and no English where a
// translation exists in any shipped language.
class TestWidgetSpanish : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, which brings Spanish back after a row of
    // noEnglishWhereTranslated() has installed another language. The regional name es-ES has to
    // resolve to the shipped es.
    void init() { QCOMPARE(NightcastKit::Translations::install({u"es-ES"_s}), QStringList{u"es"_s}); }

    void editorIsSpanish()
    {
        EditWidgetDialog dialog(ChartConfigurationIntent{});
        QCOMPARE(dialog.findChild<QLineEdit*>(u"siteSearchField"_s)->placeholderText(), u"Buscar"_s);
        QCOMPARE(dialog.findChild<QListWidget*>(u"siteList"_s)->item(0)->text(), u"Lugar predeterminado"_s);
        QCOMPARE(dialog.findChild<QCheckBox*>(u"showKeyCheckBox"_s)->text(), u"Mostrar la leyenda"_s);
        auto* buttons = dialog.findChild<QDialogButtonBox*>(u"editWidgetButtons"_s);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), u"Cancelar"_s);
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), u"Aceptar"_s);
    }

    void errorViewIsSpanish()
    {
        const QString message = NightcastKit::ChartError::badStatus(503).description();
        QCOMPARE(message, u"El servidor de Nightcast Chart respondió con el estado 503."_s);
        // No image but a message: this combination puts the view in its error state, the one with
        // the retry button.
        ChartWidgetView view(ChartEntry{QDateTime::currentDateTimeUtc(), u"Madison"_s,
                                        u"Madison, Wisconsin"_s, std::nullopt, message});
        QCOMPARE(view.findChild<QPushButton*>(u"tryAgainButton"_s)->text(), u"Reintentar"_s);
        // The view puts its own prefix before the message, so a screen reader hears the cause as
        // well as the failure.
        QCOMPARE(view.accessibleDescription(), u"Gráfico no disponible: "_s + message);
    }

    void menuIsSpanish()
    {
        WidgetWindow window(QSize(200, 100));
        QStringList texts;
        // The texts are collected in the order of these object names, and the expected list below
        // has to follow it.
        for (const char* name : {"editWidgetAction", "addWidgetAction", "removeWidgetAction", "quitAction"})
            texts.append(window.findChild<QAction*>(QString::fromLatin1(name))->text());
        QCOMPARE(texts,
                 (QStringList{u"Editar widget…"_s, u"Añadir widget"_s, u"Quitar widget"_s, u"Salir"_s}));
    }

    // Nothing the editor, the views or the window show, menus and accessible names included, is English
    // where the language has a translation, in each language the product ships.
    void noEnglishWhereTranslated_data()
    {
        QTest::addColumn<QString>("language");
        // English is left out because the source texts are English themselves, so a search for
        // them would report correct texts.
        for (const QString& language : NightcastKit::Translations::shipped())
            if (language != u"en"_s)
                QTest::newRow(qPrintable(language)) << language;
    }

    void noEnglishWhereTranslated()
    {
        QFETCH(QString, language);
        QCOMPARE(NightcastKit::Translations::install({language}), QStringList{language});
        QString problem;
        const auto sources = NightcastTest::TranslatedSources::load(language, problem);
        // Guards against an empty pass: with few or no source texts loaded, the search below would
        // find nothing wrong whatever the widgets show.
        QVERIFY2(sources.size() > 100, qPrintable(problem));
        QImage chart(400, 200, QImage::Format_RGB32);
        chart.fill(Qt::darkBlue);
        EditWidgetDialog editor(ChartConfigurationIntent{});
        ChartWidgetView failed(ChartEntry{QDateTime::currentDateTimeUtc(), u"Madison"_s,
                                          u"Madison, Wisconsin"_s, std::nullopt,
                                          NightcastKit::ChartError::badStatus(503).description()});
        // The three views cover the states of an entry: message without image, image without
        // message, and neither. This one is dated 7200 seconds, two hours, back.
        ChartWidgetView shown(ChartEntry{QDateTime::currentDateTimeUtc().addSecs(-7200), u"Madison"_s,
                                         u"Madison, Wisconsin"_s, chart, std::nullopt, true,
                                         NightcastKit::Units::imperial});
        ChartWidgetView busy(ChartEntry{QDateTime::currentDateTimeUtc(), u"Madison"_s,
                                        u"Madison, Wisconsin"_s, std::nullopt, std::nullopt});
        WidgetWindow window(QSize(200, 100));
        // Faults from all five widgets are gathered before the verdict, so one failing row lists
        // them together.
        QStringList faults;
        for (QWidget* widget : std::initializer_list<QWidget*>{&editor, &failed, &shown, &busy, &window})
            faults += NightcastTest::untranslatedTexts(widget, sources);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestWidgetSpanish)
#include "tst_widgetspanish.moc"
