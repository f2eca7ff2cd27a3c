#include "Nightcast_Monitor/about/Acknowledgements.h"

#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/AcknowledgementsConfig.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::Acknowledgements {

namespace {

QString section(const QString& heading, const QStringList& sentences)
{
    return u"**"_s + heading + u"**\n"_s + sentences.join(u' ');
}

QString link(const QString& title, const QString& address)
{
    return u"["_s + title + u"]("_s + address + u")"_s;
}

// The build settings' neutral defaults (Nightcast_Monitor/CMakeLists.txt) are phrases, so they are
// translated with the sentences around them; a real name has no translation and stays as it is.
[[maybe_unused]] constexpr const char* defaultCredits[] = {
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "its founder"),
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "its maker"),
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "a research meteorologist"),
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "a national meteorological centre"),
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "the national weather service"),
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "a fellow astronomer"),
    QT_TRANSLATE_NOOP("NightcastMonitor::Credits", "the Founder of Nightcast Chart"),
};

QString credit(const char16_t* setting)
{
    const QString text = QString::fromUtf16(setting);
    return QCoreApplication::translate("NightcastMonitor::Credits", text.toUtf8().constData());
}

} // namespace

Credits builtCredits()
{
    using namespace AcknowledgementsConfig;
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
        QCoreApplication::translate("NightcastMonitor::Acknowledgements", "Nightcast Monitor is owned by %1.")
            .arg(credits.appOwner),
        QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                    "The charts and their data are not part of the app; they remain with "
                                    "Nightcast Chart and its owner."),
        QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                    "The app is not an official product of Nightcast Chart."),
    };
    if (credits.chartPermissionGiven)
        ownership.append(
            QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                        "It shows the charts with the permission of Nightcast Chart's owner, "
                                        "which was given to this app and does not pass to anyone else."));

    QStringList siteList;
    if (credits.catalogFromChartService)
        siteList = {
            QCoreApplication::translate(
                "NightcastMonitor::Acknowledgements",
                "The list of sites and their coordinates was built from the Nightcast Chart website."),
            QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                        "Sites that the website does not plot on its map are listed but "
                                        "skipped when the app looks for the closest chart.")};
    siteList.append(
        QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                    "The place names and coordinates in this build come from %1, licensed "
                                    "under %2, and were selected, filtered and modified for the list.")
            .arg(link(u"GeoNames"_s, u"https://www.geonames.org/"_s),
                 link(u"CC BY 4.0"_s, u"https://creativecommons.org/licenses/by/4.0/"_s)));

    const QStringList sections{
        section(
            u"Nightcast Chart"_s,
            {QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                         "The charts and the forecast data in them come from %1.")
                 .arg(link(u"Nightcast Chart"_s, chartSite + u"/csk/"_s)),
             QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                         "Nightcast Chart was created by %1, who designed its web pages and "
                                         "wrote the software that generates the charts.")
                 .arg(credits.chartCreator),
             QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                         "The app downloads each chart from that site when you open it.")}),
        section(QCoreApplication::translate("NightcastMonitor::Acknowledgements", "Ownership"), ownership),
        section(
            QCoreApplication::translate("NightcastMonitor::Acknowledgements", "Forecast model"),
            {QCoreApplication::translate(
                 "NightcastMonitor::Acknowledgements",
                 "The forecasts come from a numerical weather model designed by %1 and computed at %2.")
                 .arg(credits.modelDesigner, link(credits.forecastCentre, credits.forecastCentreURL)),
             QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                         "The charts credit the data to %1.")
                 .arg(credits.weatherService),
             QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                         "Neither is affiliated with Nightcast Chart, as its %1 notes.")
                 .arg(link(QCoreApplication::translate("NightcastMonitor::Acknowledgements", "credits page"),
                           chartSite + u"/csk/credits.html"_s))}),
        section(QCoreApplication::translate("NightcastMonitor::Acknowledgements", "Darkness line"),
                {QCoreApplication::translate("NightcastMonitor::Acknowledgements",
                                             "The darkness line on each chart uses an algorithm by %1 that "
                                             "extends work first published in a magazine article in 1998.")
                     .arg(credits.darknessAuthor)}),
        section(QCoreApplication::translate("NightcastMonitor::Acknowledgements", "Site list"), siteList),
        section(QCoreApplication::translate("NightcastMonitor::Acknowledgements", "Nearest site"),
                {QCoreApplication::translate(
                    "NightcastMonitor::Acknowledgements",
                    "The distance from your position to each site uses the haversine formula on a spherical "
                    "Earth with a mean radius of 6371.0088 km.")}),
    };
    return sections.join(u"\n\n"_s);
}

QString dedication(const Credits& credits)
{
    return QCoreApplication::translate("NightcastMonitor::Acknowledgements", "In Memory of %1")
        .arg(credits.dedicationName);
}

} // namespace NightcastMonitor::Acknowledgements
