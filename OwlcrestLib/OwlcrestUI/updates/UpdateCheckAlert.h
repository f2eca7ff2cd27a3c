#pragma once

#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"
#include "OwlcrestLib/OwlcrestCore/UpdateCheck.h"

#include <QCoroTask>
#include <QLocale>
#include <QString>
#include <QUrl>
#include <optional>

namespace OwlcrestUI {

// The words of the alert that reports an update check's result.
struct UpdateCheckAlertContent
{
    QString title;
    QString message;
    QString primaryButton;
    std::optional<QString> secondaryButton;
    std::optional<QUrl> downloadURL;

    static UpdateCheckAlertContent forResult(const OwlcrestCore::UpdateCheckResult& result,
                                             const QString& appName,
                                             const std::optional<QLocale>& locale = std::nullopt);

    bool operator==(const UpdateCheckAlertContent&) const = default;
};

// True while a check started from the menu runs (main thread only).
bool isCheckingForUpdates();

// The Help menu's update check: asks the product site, then reports in a modal alert; its download
// button opens the download page in the browser. A second call while one runs does nothing.
QCoro::Task<> runUpdateCheck(QString appName, OwlcrestSite::App app, std::optional<QLocale> locale);

// The same with the installed version and the fetch given, for running against another source.
QCoro::Task<> runUpdateCheck(QString appName, OwlcrestSite::App app, std::optional<QLocale> locale,
                             std::optional<OwlcrestCore::VersionNumber> installed, OwlcrestCore::Fetch fetch);

} // namespace OwlcrestUI
