// Usage: owlcrest-gallery OUTPUT_FOLDER
// Renders the shell library's windows offscreen, in English and Spanish, to PNG files for review:
// the About window, the toolbar help window, the privacy window and the splash (full and half size).
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;

namespace {

const QString appName = u"Nightcast Monitor"_s;

// The line breaks of the raw string are part of the text, and the double asterisks mark the bold
// titles.
const QString acknowledgements = uR"(**Site list**
Site names and coordinates come from an open geographical database, used under its licence.

**Forecast charts**
The charts are made by the chart service and shown as they are published.

Thanks to everyone who tried early builds and sent notes.)"_s;

// Showing the widget and running the pending events lets it be laid out before it is grabbed. A
// picture that can't be written is reported and returned as false, and the caller decides what
// follows.
bool save(QWidget* widget, const QString& path)
{
    widget->show();
    QApplication::processEvents();
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// The locale reaches only the three factory calls. The texts written out here stay English in the
// Spanish pictures too.
QList<ToolbarHelpItem> sampleItems(const QLocale& locale)
{
    return {
        ToolbarHelpItem::locationArrow(u"Use My Location"_s,
                                       u"Switches this window to the chart nearest to you."_s, locale),
        ToolbarHelpItem::locationPin(u"Choose Site"_s, u"Chooses the site by country, region and name."_s,
                                     locale),
        ToolbarHelpItem::recents(std::nullopt, locale),
        ToolbarHelpItem(std::nullopt, u"list.bullet.rectangle"_s, u"Chart Key"_s,
                        u"Shows or hides the color key under the chart."_s),
        ToolbarHelpItem(std::nullopt, u"safari"_s, u"Details"_s,
                        u"Opens this site's page on the chart service."_s),
        ToolbarHelpItem(std::nullopt, u"arrow.clockwise"_s, u"Reload"_s, u"Downloads the chart again."_s)};
}

} // namespace

// Returns 2 for a wrong call, 1 when a picture could not be saved and 0 otherwise. The arguments
// are checked before QApplication exists, so the usage text needs no display.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: owlcrest-gallery OUTPUT_FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    // On Unix this keeps the settings written below out of the user's own, in a folder that is
    // removed at the end. It has to come before the first QSettings object, as existing ones are
    // not moved.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QApplication::setOrganizationName(u"larkspur-gallery"_s);
    QApplication::setApplicationName(u"OwlcrestGallery"_s);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    // The &= below always evaluates its right side, so one failed picture does not keep the others
    // from being made.
    bool ok = true;
    for (const QString& language : {u"en"_s, u"es"_s}) {
        const QLocale locale(language);
        AboutPanel::show(appName, acknowledgements, u"For everyone under a clear sky"_s, locale);
        ok &= save(AboutPanel::window(), out.filePath(u"about-"_s + language + u".png"_s));
        // The About window is shared and outlives the loop, so it is hidden by hand. The other
        // windows are locals that go away with each round.
        AboutPanel::window()->hide();

        ToolbarHelpWindow help(appName, sampleItems(locale), {}, locale);
        ok &= save(&help, out.filePath(u"toolbar-help-"_s + language + u".png"_s));

        PrivacyPolicyWindow privacy(OwlcrestSite::App::nightcastMonitor, locale);
        ok &= save(&privacy, out.filePath(u"privacy-"_s + language + u".png"_s));

        SplashScreenView splash(appName, locale);
        splash.resize(480, 400);
        ok &= save(&splash, out.filePath(u"splash-"_s + language + u".png"_s));
        // The same splash is used again at the small size, and save runs the events that lay it
        // out anew.
        splash.resize(180, 340);
        ok &= save(&splash, out.filePath(u"splash-half-"_s + language + u".png"_s));
    }

    // The stored choice holds for the rest of the run, so the dark pictures come last.
    Appearance::store(AppearanceSetting::dark);
    AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
    ok &= save(AboutPanel::window(), out.filePath(u"about-dark-en.png"_s));
    SplashScreenView darkSplash(appName, QLocale(u"en"_s));
    darkSplash.resize(480, 400);
    ok &= save(&darkSplash, out.filePath(u"splash-dark-en.png"_s));
    return ok ? 0 : 1;
}
