/*
 * Works out what a chart window displays from its inputs: the site it follows, its title, units
 * and file name, the status sentence and the moment that sentence goes stale. Sites are looked up
 * in the OwnSitesStore catalog on each call, and the clock comes in as `now`. The ChartModel
 * overloads copy the model into StatusInputs and pass that to the overload that does the work. A
 * caller pairing statusText with statusChangesAt needs the same `now` for both, so that the text
 * and its expiry match.
 */
#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartAge.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "Nightcast_Monitor/chart/ChartModel.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::ChartWindowValues {

namespace {

class Texts
{
    // Gives these free functions a tr(). The string is the translation context, so changing it
    // cuts the status texts off from their existing translations.
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::ChartWindowValues)
};

} // namespace

QString effectiveSiteKey(const QString& windowSiteKey, const QString& defaultSiteKey)
{
    return windowSiteKey.isEmpty() ? defaultSiteKey : windowSiteKey;
}

QString title(const QString& siteKey)
{
    if (const auto location = NightcastKit::OwnSitesStore::catalog().location(siteKey))
        return location->displayName();
    return NightcastKit::AppIdentity::displayName;
}

QString chartFileName(const QString& title)
{
    // Windows and macOS refuse these in names, and a chart may well be copied to such a disk.
    static const QString refused = u"/\\:*?\"<>|"_s;
    // simplified() has already turned tabs and line breaks into single spaces, so they do not
    // become dashes. "A/B: North" becomes "A-B- North.png".
    QString name;
    for (const QChar c : title.simplified())
        name += (c.category() == QChar::Other_Control || refused.contains(c)) ? u'-' : c;
    // Runs after the replacement, so a dash that stands for a refused first character goes too:
    // "/.M31" becomes "-.M31", then "M31".
    while (name.startsWith(u'.') || name.startsWith(u'-'))
        name.remove(0, 1);
    if (name.size() > 120) {
        name.truncate(120);
        // The cut counts UTF-16 units and may split a surrogate pair; the half left at the end
        // would not be valid text.
        if (name.back().isHighSurrogate())
            name.chop(1);
        name = name.trimmed();
    }
    // Reached by an empty title or one made of nothing but dots, dashes and refused characters,
    // such as "...".
    if (name.isEmpty())
        name = NightcastKit::AppIdentity::displayName;
    return name + u".png"_s;
}

NightcastKit::Units resolvedUnits(const QString& siteKey, const QString& unitsPreference)
{
    const auto preference = NightcastKit::UnitsPreference::fromRawValue(unitsPreference)
                                .value_or(NightcastKit::UnitsPreference::automatic);
    const auto location = NightcastKit::OwnSitesStore::catalog().location(siteKey);
    // An unknown site passes no country instead of a guessed one, leaving the choice to the
    // preference's own fallback.
    return preference.resolved(location ? std::optional(location->country) : std::nullopt);
}

QString statusText(const StatusInputs& inputs, const QDateTime& now)
{
    // Without both an image and its time there is no age to tell, so even an error message yields
    // an empty text here.
    if (!inputs.hasImage || !inputs.fetchedAt)
        return inputs.isLoading ? Texts::tr("Updating…") : QString();
    // Each sentence is written whole twice, for today and for another day, so that no translation joins a
    // preposition to a date or to "today" it cannot see.
    const NightcastKit::ChartAge::Moment at = NightcastKit::ChartAge::moment(*inputs.fetchedAt, now);
    // An error message, when there is one, fills the placeholder after the time's; all are filled at once,
    // so no placeholder-like text in one part is taken for another.
    const auto pick = [&at](const QString& today, const QString& otherDay, const QString* error = nullptr) {
        // Placeholders are numbered by argument, not by position in the sentence: today's texts
        // take time, age, error as %1 to %3, the others day, time, age, error as %1 to %4. A new
        // text must keep to this numbering.
        if (error)
            return at.today ? today.arg(at.time, at.ago, *error)
                            : otherDay.arg(at.day, at.time, at.ago, *error);
        return at.today ? today.arg(at.time, at.ago) : otherDay.arg(at.day, at.time, at.ago);
    };
    // Tested before the error, so a message left in the inputs does not show while a new download
    // runs.
    if (inputs.isLoading) {
        return inputs.showsStoredChart ? pick(Texts::tr("Updating… Showing the chart from today at %1 (%2)"),
                                              Texts::tr("Updating… Showing the chart from %1 at %2 (%3)"))
                                       : pick(Texts::tr("Updating… Last updated today at %1 (%2)"),
                                              Texts::tr("Updating… Last updated %1 at %2 (%3)"));
    }
    if (inputs.errorMessage) {
        return inputs.showsStoredChart
                   ? pick(Texts::tr("Offline: showing the chart from today at %1 (%2) — %3"),
                          Texts::tr("Offline: showing the chart from %1 at %2 (%3) — %4"),
                          &*inputs.errorMessage)
                   : pick(Texts::tr("Update failed: %3 — showing the chart from today at %1 (%2)"),
                          Texts::tr("Update failed: %4 — showing the chart from %1 at %2 (%3)"),
                          &*inputs.errorMessage);
    }
    return inputs.showsStoredChart
               ? pick(Texts::tr("Showing the chart from today at %1 (%2)"),
                      Texts::tr("Showing the chart from %1 at %2 (%3)"))
               : pick(Texts::tr("Updated today at %1 (%2)"), Texts::tr("Updated %1 at %2 (%3)"));
}

namespace {

StatusInputs statusInputs(const ChartModel& model)
{
    // Designated initializers must follow the order in which StatusInputs declares its fields.
    return {.hasImage = !model.image().isNull(),
            .fetchedAt = model.fetchedAt(),
            .errorMessage = model.errorMessage(),
            .isLoading = model.isLoading(),
            .showsStoredChart = model.showsStoredChart()};
}

} // namespace

QString statusText(const ChartModel& model, const QDateTime& now)
{
    return statusText(statusInputs(model), now);
}

QDateTime statusChangesAt(const StatusInputs& inputs, const QDateTime& now)
{
    // Every text with an age holds when(fetchedAt) whole, as statusText builds it.
    if (!inputs.hasImage || !inputs.fetchedAt)
        return {};
    // The guard above must stay the same as statusText's. The null time it returns fails
    // isValid(), which makes StatusLine stop its age timer.
    return NightcastKit::ChartAge::whenChangesAt(*inputs.fetchedAt, now);
}

QDateTime statusChangesAt(const ChartModel& model, const QDateTime& now)
{
    return statusChangesAt(statusInputs(model), now);
}

LoadIdentity loadIdentity(const QString& siteKey, int refreshHours, int reloadCount)
{
    // A changed reload count alone makes the result unequal to the previous identity, even with
    // the same site and hours.
    return {.siteKey = siteKey, .refreshHours = refreshHours, .reloadCount = reloadCount};
}

} // namespace NightcastMonitor::ChartWindowValues
