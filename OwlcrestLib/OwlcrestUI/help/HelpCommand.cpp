/*
 * Fills a Help menu from the settings in the command struct, adding optional groups only when
 * their switches are on. Window items hand an identifier to the host's callback, site items open
 * the browser, and the update item starts the check. Handlers work on copies of the settings, so
 * the struct need not outlive the call, while the menu must exist for the connections to last.
 * Mnemonics are assigned once the items are in place.
 */
#include "OwlcrestLib/OwlcrestUI/help/HelpCommand.h"

#include "OwlcrestLib/OwlcrestCore/DistributionChannel.h"
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/updates/UpdateCheckAlert.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

void OwlcrestHelpCommand::populate(QMenu* menu) const
{
    const auto text = [this](const char* key, const QStringList& arguments = {}) {
        return LibraryStrings::format(uiString(QString::fromLatin1(key), locale), arguments);
    };
    // Builds a click handler for one window identifier. The callback is copied when populate runs,
    // so a later change to openWindow does not reach existing items, and an empty callback makes
    // the click do nothing.
    const auto open = [opener = openWindow](QString id) {
        return [opener, id] {
            if (opener)
                opener(id);
        };
    };

    if (showsToolbarHelp) {
        QAction* help = menu->addAction(text("help.menuItem", {appName}));
        help->setObjectName(u"toolbarHelpAction"_s);
        // F1 is where Linux desktops look for an application's help, so the menu shows it; Ctrl+? works too.
        help->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Question)});
        QObject::connect(help, &QAction::triggered, menu, open(ToolbarHelp::windowID.toString()));
        menu->addSeparator()->setObjectName(u"toolbarHelpSeparator"_s);
    }

    QAction* homepage = menu->addAction(text("help.homepage", {appName}));
    homepage->setObjectName(u"homepageAction"_s);
    QObject::connect(homepage, &QAction::triggered, menu,
                     [app = app] { QDesktopServices::openUrl(OwlcrestSite::homepage(app)); });

    QAction* group = menu->addAction(text("help.group"));
    group->setObjectName(u"groupAction"_s);
    QObject::connect(group, &QAction::triggered, menu,
                     [] { QDesktopServices::openUrl(OwlcrestSite::group()); });

    if (showsPrivacyPolicy) {
        QAction* privacy = menu->addAction(text("help.privacy"));
        privacy->setObjectName(u"privacyAction"_s);
        QObject::connect(privacy, &QAction::triggered, menu, open(PrivacyPolicyWindow::windowID.toString()));
    }

    if (allowsUpdateChecks) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(u"updateCheckSeparator"_s);
        QAction* update = menu->addAction(text("update.menu"));
        update->setObjectName(u"updateCheckAction"_s);
        QObject::connect(update, &QAction::triggered, menu, [appName = appName, app = app, locale = locale] {
            runUpdateCheck(appName, app, locale);
        });
        // The separator and the item are switched together, so hiding the check leaves no divider
        // of its own behind. The application's own consent is passed as true because this block
        // runs only when allowsUpdateChecks is set.
        const auto refresh = [separator, update] {
            const bool shown = DistributionChannel::allowsUpdateChecks(
                {.appAllows = true, .hasReceipt = DistributionChannel::hasAppStoreReceipt()});
            separator->setVisible(shown);
            update->setVisible(shown);
        };
        // Run once now so that visibility is right even before the menu first opens.
        refresh();
        QObject::connect(menu, &QMenu::aboutToShow, update, refresh);
    }
    // Comes last so that the letters are shared out with all the items above present, along with
    // those the host already put in the menu.
    Mnemonics::assignAll(menu);
}

} // namespace OwlcrestUI
