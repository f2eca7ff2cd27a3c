#pragma once

#include <QLocale>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;

namespace OwlcrestUI {

// The About menu item: "About <app>", which shows the About window.
struct AboutCommand
{
    QString appName;
    QString acknowledgements; // Markdown
    std::optional<QString> dedication;
    std::optional<QLocale> locale;

    // The menu action ("aboutAction"), in the application-menu role.
    QAction* makeAction(QObject* parent) const;
};

// The one About window of the process.
namespace AboutPanel {

struct Lines
{
    QString appName;
    QString appVersion;
    QString libraryVersion;
    QString heading;
    QString copyright;

    bool operator==(const Lines&) const = default;
};

// The panel's texts for the app, built afresh from the current version and locale.
Lines lines(const QString& appName, const std::optional<QLocale>& locale = std::nullopt);

QUrl groupURL();

// Shows the window, creating it or giving the existing one fresh content, and brings it to the front.
void show(const QString& appName, const QString& acknowledgements, const std::optional<QString>& dedication,
          const std::optional<QLocale>& locale = std::nullopt);

// The window while it exists, else null.
QWidget* window();

} // namespace AboutPanel

// The About window's content: icon, name, version lines, the scrolling acknowledgements, the copyright
// and the maker's logo as a link to the group page. 284 wide, as tall as its content.
class AboutPanelView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 284;

    AboutPanelView(AboutPanel::Lines lines, QString acknowledgements, std::optional<QString> dedication,
                   QWidget* parent = nullptr);

    const AboutPanel::Lines& lines() const { return m_lines; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void renderAcknowledgements();

    AboutPanel::Lines m_lines;
    QString m_acknowledgements;
    std::optional<QString> m_dedication;
    QLabel* m_acknowledgementsLabel = nullptr;
    QLabel* m_copyrightLabel = nullptr;
};

} // namespace OwlcrestUI
