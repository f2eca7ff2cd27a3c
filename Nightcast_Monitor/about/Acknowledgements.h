#pragma once

#include <QString>

namespace NightcastMonitor::Acknowledgements {

// Who and what the About window credits, filled in from the build's settings.
struct Credits
{
    QString chartCreator;
    QString appOwner;
    QString modelDesigner;
    QString forecastCentre;
    QString forecastCentreURL;
    QString weatherService;
    QString darknessAuthor;
    QString dedicationName;
    // Only a build whose maker has the chart service's permission may say it has.
    bool chartPermissionGiven = false;
    // Only a build whose site list was taken from the chart service's own site says so.
    bool catalogFromChartService = false;

    friend bool operator==(const Credits&, const Credits&) = default;
};

Credits builtCredits();

// The About window's acknowledgements: six sections in inline Markdown, each a bold heading, a line
// break and its text, with a blank line between sections.
QString text(const Credits& credits = builtCredits());

// "In Memory of " and the name of the chart service's late creator.
QString dedication(const Credits& credits = builtCredits());

} // namespace NightcastMonitor::Acknowledgements
