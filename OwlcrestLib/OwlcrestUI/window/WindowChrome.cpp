#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::WindowChrome {

namespace {

constexpr char behaviorProperty[] = "owlcrestCollectionBehavior";
const QString guardName = u"owlcrestFullScreenGuard"_s;

class FullScreenGuard : public QObject
{
public:
    explicit FullScreenGuard(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(guardName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange && !m_reverting &&
            m_window->windowState().testFlag(Qt::WindowFullScreen)) {
            m_reverting = true;
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
            m_reverting = false;
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_reverting = false;
};

} // namespace

CollectionBehaviors collectionBehavior(const QWidget* window)
{
    return CollectionBehaviors::fromInt(window->property(behaviorProperty).toUInt());
}

void setCollectionBehavior(QWidget* window, CollectionBehaviors behavior)
{
    window->setProperty(behaviorProperty, QVariant::fromValue<uint>(behavior.toInt()));
}

void disableFullScreen(QWidget* window)
{
    setCollectionBehavior(window, disableFullScreen(collectionBehavior(window)));
    if (window->windowFlags().testFlag(Qt::WindowFullscreenButtonHint)) {
        const bool wasVisible = window->isVisible();
        window->setWindowFlag(Qt::WindowFullscreenButtonHint, false);
        if (wasVisible)
            window->show();
    }
    if (!window->findChild<FullScreenGuard*>(guardName, Qt::FindDirectChildrenOnly))
        window->installEventFilter(new FullScreenGuard(window));
    if (window->windowState().testFlag(Qt::WindowFullScreen))
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
}

} // namespace OwlcrestUI::WindowChrome
