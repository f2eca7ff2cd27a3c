/*
 * Runs one update check at a time and shows its outcome in a modal alert. The coroutine awaits the
 * check, has forResult turn the outcome into plain texts, buttons and an optional download
 * address, then builds the message box from these and opens the address if the user accepts. A
 * single flag, shared by the whole process, covers both the check and the open alert.
 */
#include "OwlcrestLib/OwlcrestUI/updates/UpdateCheckAlert.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

using OwlcrestCore::UpdateCheckFailure;
using OwlcrestCore::UpdateCheckResult;

namespace {

bool checking = false;

// Looks up the key's string for the locale, then fills in the arguments; their order must match
// the placeholders in the string.
QString text(const char* key, const std::optional<QLocale>& locale, const QStringList& arguments = {})
{
    return LibraryStrings::format(uiString(QString::fromLatin1(key), locale), arguments);
}

UpdateCheckAlertContent failure(const UpdateCheckFailure& failure, const std::optional<QLocale>& locale)
{
    QString message;
    switch (failure.kind) {
    case UpdateCheckFailure::Kind::network:
        message = text("update.failed.network", locale);
        break;
    case UpdateCheckFailure::Kind::unreadable:
        message = text("update.failed.unreadable", locale);
        break;
    // Only this kind has a number to show: a status of 503 is passed to the message as "503".
    case UpdateCheckFailure::Kind::httpStatus:
        message = text("update.failed.http", locale, {QString::number(failure.status)});
        break;
    }
    // Without a second button and a download address the alert can only be closed.
    return {text("update.failed.title", locale), message, text("update.ok", locale), std::nullopt,
            std::nullopt};
}

// Clears the running flag however the check ends.
struct CheckingFlag
{
    // Tied to an object's lifetime, so the flag is also cleared when the coroutine leaves through
    // an exception.
    CheckingFlag() { checking = true; }
    ~CheckingFlag() { checking = false; }
};

} // namespace

// The order of the fields is title, message, primary button, secondary button, download address.
// Only an available update fills the last two.
UpdateCheckAlertContent UpdateCheckAlertContent::forResult(const UpdateCheckResult& result,
                                                           const QString& appName,
                                                           const std::optional<QLocale>& locale)
{
    if (const auto* upToDate = std::get_if<UpdateCheckResult::UpToDate>(&result.value)) {
        return {text("update.current.title", locale, {appName}),
                text("update.current.message", locale, {upToDate->installed.display()}),
                text("update.ok", locale), std::nullopt, std::nullopt};
    }
    if (const auto* available = std::get_if<UpdateCheckResult::UpdateAvailable>(&result.value)) {
        return {text("update.available.title", locale, {appName}),
                text("update.available.message", locale,
                     {available->installed.display(), available->online.display()}),
                text("update.available.download", locale), text("update.available.later", locale),
                available->download};
    }
    // The remaining alternative; std::get would throw if the variant gained another one not
    // handled above.
    return failure(std::get<UpdateCheckResult::Failed>(result.value).failure, locale);
}

bool isCheckingForUpdates()
{
    return checking;
}

QCoro::Task<> runUpdateCheck(QString appName, OwlcrestSite::App app, std::optional<QLocale> locale)
{
    return runUpdateCheck(std::move(appName), app, std::move(locale),
                          OwlcrestCore::VersionNumber::installed(),
                          OwlcrestCore::UpdateCheck::fetchOverTheNetwork);
}

// The parameters are taken by value because the coroutine may outlive its caller while it is
// suspended, when references could dangle.
QCoro::Task<> runUpdateCheck(QString appName, OwlcrestSite::App app, std::optional<QLocale> locale,
                             std::optional<OwlcrestCore::VersionNumber> installed, OwlcrestCore::Fetch fetch)
{
    // A request made during a running check, or while its alert is still open, ends silently
    // without a second alert.
    if (checking)
        co_return;
    // Set before the first suspension and held in the coroutine's frame until the end, so no
    // second call can slip in while the check is awaited.
    const CheckingFlag flag;

    const UpdateCheckResult result =
        co_await OwlcrestCore::UpdateCheck::check(app, installed, std::move(fetch));
    const auto content = UpdateCheckAlertContent::forResult(result, appName, locale);

    QMessageBox alert;
    alert.setObjectName(u"updateCheckAlert"_s);
    alert.setWindowTitle(appName);
    alert.setText(content.title);
    alert.setInformativeText(content.message);
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        alert.setIconPixmap(icon.pixmap(64, 64));
    QPushButton* primary = alert.addButton(content.primaryButton, QMessageBox::AcceptRole);
    primary->setObjectName(u"updateCheckPrimaryButton"_s);
    alert.setDefaultButton(primary);
    // Escape needs a button of its own: "later" when there is a choice, otherwise the single
    // primary button.
    if (content.secondaryButton) {
        QPushButton* secondary = alert.addButton(*content.secondaryButton, QMessageBox::RejectRole);
        secondary->setObjectName(u"updateCheckSecondaryButton"_s);
        alert.setEscapeButton(secondary);
    } else {
        alert.setEscapeButton(primary);
    }
    SideWindow::fitTitle(&alert);
    alert.setWindowModality(Qt::ApplicationModal);
    alert.show();
    alert.raise();
    alert.activateWindow();
    // Blocks in a nested event loop until a button is chosen, so clickedButton() below is final.
    alert.exec();

    // The primary button is also the plain OK of the other results, so the address has to be
    // tested as well.
    if (alert.clickedButton() == primary && content.downloadURL)
        QDesktopServices::openUrl(*content.downloadURL);
}

} // namespace OwlcrestUI
