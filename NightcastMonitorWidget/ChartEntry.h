#pragma once

#include "NightcastKit/key/Units.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

namespace NightcastMonitorWidget {

// One timeline entry: a finished chart image, an error to show instead, or neither (the placeholder, or a
// chart that could not be composed), which the view shows as a busy indicator.
struct ChartEntry
{
    // The chart's arrival time for a chart; when the entry was made otherwise.
    QDateTime date;
    QString siteKey;
    // The site's display name, or its key when the catalog does not know it.
    QString siteName;
    // Composed at the widget's display size and the scale of the screen it is on (a snapshot's: 2), or 1
    // where that scale would pass the composer's budget. Widgets showing the same composition share it.
    std::optional<QImage> image;
    std::optional<QString> errorMessage;
    // The image is the site's stored chart from an earlier download, not this one's; `date` is its age.
    bool fromStore = false;
    // The units of the colour key drawn into the image; none without a key.
    std::optional<NightcastKit::Units> keyUnits = std::nullopt;
    // With a key, the same composition with the key's labels in black or white for the reds night vision
    // gives its cells; the view shows this one, mapped to red, in night vision.
    std::optional<QImage> nightImage = std::nullopt;

    friend bool operator==(const ChartEntry&, const ChartEntry&) = default;
};

} // namespace NightcastMonitorWidget
