#pragma once

#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"

#include <QLocale>
#include <QString>
#include <QTextDocumentFragment>
#include <QWidget>
#include <optional>

namespace OwlcrestUI {

// A short privacy statement per application, and a line pointing to the full policy.
namespace PrivacySummary {

QString shortTextKey(OwlcrestSite::App app);
QTextDocumentFragment shortText(OwlcrestSite::App app, const std::optional<QLocale>& locale = std::nullopt);
QTextDocumentFragment moreText(OwlcrestSite::App app, const std::optional<QLocale>& locale = std::nullopt);

} // namespace PrivacySummary

// The two texts, one above the other.
class PrivacySummaryView : public QWidget
{
    Q_OBJECT

public:
    explicit PrivacySummaryView(OwlcrestSite::App app, std::optional<QLocale> locale = std::nullopt,
                                QWidget* parent = nullptr);
};

// The single "privacy-policy" window holding the summary, as large as its content.
class PrivacyPolicyWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QStringView windowID = u"privacy-policy";
    static constexpr int windowWidth = 420;

    explicit PrivacyPolicyWindow(OwlcrestSite::App app, std::optional<QLocale> locale = std::nullopt,
                                 QWidget* parent = nullptr);
};

} // namespace OwlcrestUI
