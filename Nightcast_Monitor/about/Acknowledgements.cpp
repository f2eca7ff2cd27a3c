/*
 * Builds the credits and the dedication as translated text, the credits being inline Markdown.
 * Names pass from the build's configuration through credit(), which translates those that are
 * neutral default phrases, into a Credits value. text() and dedication() then work from that value
 * alone, apart from the chart host, so a caller can pass its own Credits to get another build's
 * wording. Two flags in it decide which claims about the chart service appear.
 */
#include "Nightcast_Monitor/about/Acknowledgements.h"

#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/AcknowledgementsConfig.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::Acknowledgements {

namespace {

// Gives the free functions below a tr() of their own. The context string is part of the key of
// each translation, so renaming it would leave existing translations unfound.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::Acknowledgements)
};

} // namespace

namespace {

// The heading and the body share one paragraph: heading "A" with sentences "B." and "C." gives
// "**A**", a line break, then "B. C.".
QString section(const QString& heading, const QStringList& sentences)
{
    return u"**"_s + heading + u"**\n"_s + sentences.join(u' ');
}

// Both parts go in unescaped, so a title must not hold a "]" that would end it early, nor an
// address a ")".
QString link(const QString& title, const QString& address)
{
    return u"["_s + title + u"]("_s + address + u")"_s;
}

// The build settings' neutral defaults (Nightcast_Monitor/CMakeLists.txt) are phrases, so they are
// translated with the sentences around them; a real name has no translation and stays as it is.
struct CreditTexts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::Credits)

public:
    // Never read at run time: QT_TR_NOOP only marks the phrases for the translation tools, which
    // cannot see the string credit() passes to tr(). A default phrase must stand here exactly as
    // the build sets it, or it shows untranslated.
    [[maybe_unused]] static constexpr const char* defaults[] = {
        QT_TR_NOOP("its founder"),
        QT_TR_NOOP("its maker"),
        QT_TR_NOOP("a research meteorologist"),
        QT_TR_NOOP("a national meteorological centre"),
        QT_TR_NOOP("the national weather service"),
        QT_TR_NOOP("a fellow astronomer"),
        QT_TR_NOOP("the Founder of Nightcast Chart"),
    };
};

QString credit(const char16_t* setting)
{
    const QString text = QString::fromUtf16(setting);
    // tr() returns its source text when it finds no translation, which is how a real name comes
    // through unchanged. It takes UTF-8 bytes, hence the conversion.
    return CreditTexts::tr(text.toUtf8().constData());
}

} // namespace

Credits builtCredits()
{
    using namespace AcknowledgementsConfig;
    // The values are matched to the fields of Credits by position. Most are strings, so two
    // swapped lines would still compile and credit the wrong party. The address skips credit()
    // because it is not text to translate.
    return Credits{
        credit(chartCreator),
        credit(appOwner),
        credit(modelDesigner),
        credit(forecastCentre),
        QString::fromUtf16(forecastCentreURL),
        credit(weatherService),
        credit(darknessAuthor),
        credit(dedicationName),
        chartPermissionGiven,
        catalogFromChartService,
    };
}

QString text(const Credits& credits)
{
    const QString chartSite = u"https://"_s + NightcastKit::Starvault::host();

    QStringList ownership{
        Texts::tr("Nightcast Monitor is owned by %1.").arg(credits.appOwner),
        Texts::tr("The charts and their data are not part of the app; they remain with "
                  "Nightcast Chart and its owner."),
        Texts::tr("The app is not an official product of Nightcast Chart."),
    };
    if (credits.chartPermissionGiven)
        ownership.append(Texts::tr("It shows the charts with the permission of Nightcast Chart's owner, "
                                   "which was given to this app and does not pass to anyone else."));

    // The licence sentence is appended outside the condition, so the section is never empty: one
    // sentence without the flag, three with it.
    QStringList siteList;
    if (credits.catalogFromChartService)
        siteList = {
            Texts::tr("The list of sites and their coordinates was built from the Nightcast Chart website."),
            Texts::tr("Sites that the website does not plot on its map are listed but "
                      "skipped when the app looks for the closest chart.")};
    siteList.append(Texts::tr("The place names and coordinates in this build come from %1, licensed "
                              "under %2, and were selected, filtered and modified for the list.")
                        .arg(link(u"GeoNames"_s, u"https://www.geonames.org/"_s),
                             link(u"CC BY 4.0"_s, u"https://creativecommons.org/licenses/by/4.0/"_s)));

    // Where a sentence has two placeholders, both values go to a single arg() call, which fills
    // them in one pass, so a "%2" inside the first value is not mistaken for a placeholder.
    const QStringList sections{
        section(u"Nightcast Chart"_s,
                {Texts::tr("The charts and the forecast data in them come from %1.")
                     .arg(link(u"Nightcast Chart"_s, chartSite + u"/csk/"_s)),
                 Texts::tr("Nightcast Chart was created by %1, who designed its web pages and "
                           "wrote the software that generates the charts.")
                     .arg(credits.chartCreator),
                 Texts::tr("The app downloads each chart from that site when you open it.")}),
        section(Texts::tr("Ownership"), ownership),
        section(
            Texts::tr("Forecast model"),
            {Texts::tr("The forecasts come from a numerical weather model designed by %1 and computed at %2.")
                 .arg(credits.modelDesigner, link(credits.forecastCentre, credits.forecastCentreURL)),
             Texts::tr("The charts credit the data to %1.").arg(credits.weatherService),
             Texts::tr("Neither is affiliated with Nightcast Chart, as its %1 notes.")
                 .arg(link(Texts::tr("credits page"), chartSite + u"/csk/credits.html"_s))}),
        section(Texts::tr("Darkness line"),
                {Texts::tr("The darkness line on each chart uses an algorithm by %1 that "
                           "extends work first published in a magazine article in 1998.")
                     .arg(credits.darknessAuthor)}),
        section(Texts::tr("Site list"), siteList),
        section(Texts::tr("Nearest site"),
                {Texts::tr(
                    "The distance from your position to each site uses the haversine formula on a spherical "
                    "Earth with a mean radius of 6371.0088 km.")}),
    };
    return sections.join(u"\n\n"_s);
}

QString dedication(const Credits& credits)
{
    return Texts::tr("In Memory of %1").arg(credits.dedicationName);
}

} // namespace NightcastMonitor::Acknowledgements
