#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace NightcastSupport {
class ContinuousTimer;
}

namespace OwlcrestUI {

// The process's splash turn: whether this version's splash is due (decided once, at first use, from the
// application's settings) and whether a window has taken the turn to show it. Main thread only.
class SplashTurn : public QObject
{
    Q_OBJECT

public:
    static SplashTurn& process();

    SplashTurn() = default;

    bool dueAtLaunch();
    bool isTaken() const { return m_taken; }
    // Takes the turn and records the current version as shown, at once.
    void take();

Q_SIGNALS:
    void taken();

private:
    std::optional<bool> m_dueAtLaunch;
    bool m_taken = false;
};

// The splash's drawing: the logo, the app's name, its version and the byline on the splash colour,
// scaled down in proportion in an area smaller than 360 x 340.
class SplashScreenView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSizeF fullSize{360, 340};

    SplashScreenView(QString appName, std::optional<QLocale> locale, QWidget* parent = nullptr);

    // min(width / 360, height / 340, 1), never below 0.
    static qreal scaleFactor(const QSizeF& available);

Q_SIGNALS:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_appName;
    QString m_version;
    QString m_byline;
};

// A wrapper any window's content can take: in the one window that takes the process's splash turn
// (while the version's splash is due), the splash covers the content for 1.2 s on the boot-time clock,
// until a click, or until its accessibility action, and then fades out in 0.3 s.
class SplashScreen : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool splashIsShowing READ splashIsShowing NOTIFY splashIsShowingChanged)

public:
    static constexpr std::chrono::milliseconds holdTime{1200};
    static constexpr std::chrono::milliseconds fadeTime{300};

    SplashScreen(QWidget* content, QString appName, std::optional<QLocale> locale = std::nullopt,
                 QWidget* parent = nullptr, SplashTurn& turn = SplashTurn::process());
    ~SplashScreen() override;

    QWidget* content() const { return m_content; }
    bool isShowing() const { return m_isShowing; }
    bool holdsTurn() const { return m_holdsTurn; }
    // Whether the splash is up in this window: showing, and the turn is this window's or nobody's.
    bool splashIsShowing() const;
    SplashScreenView* splashView() const { return m_view; }

    void dismiss();

Q_SIGNALS:
    void splashIsShowingChanged(bool showing);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void appear();
    void refreshVisibility();

    SplashTurn& m_turn;
    QWidget* m_content;
    SplashScreenView* m_view;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QPointer<QPropertyAnimation> m_fade;
    NightcastSupport::ContinuousTimer* m_timer = nullptr;
    bool m_isShowing;
    bool m_holdsTurn = false;
    bool m_published = false;
};

} // namespace OwlcrestUI
