#pragma once

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QVBoxLayout;

namespace OwlcrestUI {

// The About menu item: "About <app>", which shows the About window.
struct AboutCommand
{
    QString appName{};
    QString acknowledgements{}; // Markdown
    std::optional<QString> dedication{};
    std::optional<QLocale> locale{};
    // Opens (or raises) the host's own About window, by AboutPanel::windowID; without it, the process's.
    std::function<void(const QString& windowID)> openWindow{};

    // The menu action ("aboutAction"), in the application-menu role.
    QAction* makeAction(QObject* parent) const;
};

// The About window of the process, for hosts that keep no windows of their own.
namespace AboutPanel {

inline constexpr QStringView windowID = u"owlcrest-about";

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

class AboutPanelView;

// An About window: titled and closable only, fixed in size, never full screen, and dragged by its
// background. A host that owns its windows keeps one of these; AboutPanel::show keeps the process's.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Gives the window fresh content, centres it on the screen the first time, and brings it to the front.
    void present(const QString& appName, const QString& acknowledgements,
                 const std::optional<QString>& dedication,
                 const std::optional<QLocale>& locale = std::nullopt);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setContent(AboutPanelView* view);

    QPointer<AboutPanelView> m_view;
    std::optional<QPoint> m_dragOffset;
    std::optional<QLocale> m_locale;
    bool m_placed = false;
};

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
    // The panel's parts, top to bottom, each with the spacing above it.
    void buildIdentitySection(QVBoxLayout* layout);
    void buildAcknowledgementsSection(QVBoxLayout* layout);
    QWidget* buildAcknowledgementsContent();
    void buildCopyrightSection(QVBoxLayout* layout);
    void buildLogoSection(QVBoxLayout* layout);
    void renderAcknowledgements();

    AboutPanel::Lines m_lines;
    QString m_acknowledgements;
    std::optional<QString> m_dedication;
    QLabel* m_acknowledgementsLabel = nullptr;
    QLabel* m_copyrightLabel = nullptr;
};

} // namespace OwlcrestUI
