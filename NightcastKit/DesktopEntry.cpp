#include "NightcastKit/DesktopEntry.h"

#include "NightcastKit/Translations.h"

#include <QTranslator>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

// The context Q_DECLARE_TR_FUNCTIONS gives this class's messages. Each language's translator is asked
// directly, without being installed: installing one would retranslate every open window.
constexpr char context[] = "NightcastKit::DesktopEntry";

// A desktop file's string value: backslashes and line breaks escaped.
QString escaped(const QString& value)
{
    QString text = value;
    text.replace(u"\\"_s, u"\\\\"_s);
    text.replace(u"\n"_s, u"\\n"_s);
    text.replace(u"\r"_s, u"\\r"_s);
    text.replace(u"\t"_s, u"\\t"_s);
    return text;
}

} // namespace

DesktopEntry::DesktopEntry()
{
    const QString folder = Translations::folder();
    const QStringList languages = Translations::shipped();
    for (const QString& language : languages.sliced(1)) {
        auto translator = std::make_shared<QTranslator>();
        if (!folder.isEmpty() && translator->load(u"nightcast_"_s + language, folder))
            m_translators.append({language, translator});
    }
}

DesktopEntry::~DesktopEntry() = default;

QString DesktopEntry::keyLines(QLatin1String key, const char* source) const
{
    QString lines = u"%1=%2\n"_s.arg(key, escaped(QString::fromUtf8(source)));
    for (const auto& [language, translator] : m_translators) {
        const QString text = translator->translate(context, source);
        if (!text.isEmpty())
            lines += u"%1[%2]=%3\n"_s.arg(key, language, escaped(text));
    }
    return lines;
}

const char* DesktopEntry::widgetName()
{
    //: The widget's name in the desktop's menus and start-up settings.
    return QT_TR_NOOP("Nightcast Chart Widget");
}

const char* DesktopEntry::widgetComment()
{
    return QT_TR_NOOP("Show a site's observing forecast chart on the desktop");
}

QList<const char*> DesktopEntry::packagingTexts()
{
    return {
        //: The product's name, in menus and software centres; keep it unless your language writes it
        //: differently.
        QT_TR_NOOP("Nightcast Monitor"),
        //: What kind of program this is, beside its name in some menus.
        QT_TR_NOOP("Observing Forecast"),
        QT_TR_NOOP("Watch the astronomical observing forecast chart of your sites"),
        //: Search words for the application's launcher: keep the semicolons, one after each word.
        QT_TR_NOOP("astronomy;forecast;seeing;transparency;clouds;telescope;"),
        //: Search words for the widget's launcher: keep the semicolons, one after each word.
        QT_TR_NOOP("astronomy;forecast;widget;desktop;"),
        //: A launcher action, in the menu of the application's icon.
        QT_TR_NOOP("New Window"),
        //: A launcher action, in the menu of the application's icon.
        QT_TR_NOOP("New Overview Window"),
        // The software centre's listing.
        QT_TR_NOOP("Watch the observing forecast for your astronomy sites"),
        QT_TR_NOOP(
            "Nightcast Monitor downloads each observing site's forecast chart, whose colors stand for "
            "cloud cover, sky transparency, seeing, wind, humidity and temperature, and shows it in its "
            "own window with a color key in imperial or metric units."),
        QT_TR_NOOP("Refreshes every 12 or 24 hours, and on demand"),
        QT_TR_NOOP("Pick a site by country and region, use your location, or reopen a recent site"),
        QT_TR_NOOP("Copy the chart with or without its key, or open the site's details page"),
        QT_TR_NOOP("A desktop widget shows a chosen site's chart"),
        //: A screenshot's caption.
        QT_TR_NOOP("A site's forecast chart with its color key"),
        //: A screenshot's caption.
        QT_TR_NOOP("The About window"),
        //: A search word in software centres.
        QT_TR_NOOP("astronomy"),
        //: A search word in software centres.
        QT_TR_NOOP("forecast"),
        //: A search word in software centres: the astronomers' seeing, the steadiness of the air.
        QT_TR_NOOP("seeing"),
        //: A search word in software centres.
        QT_TR_NOOP("telescope"),
        //: The release notes of the first version.
        QT_TR_NOOP("The first release for Linux: chart windows, the desktop widget, and the chart service "
                   "chosen in Settings."),
    };
}

} // namespace NightcastKit
