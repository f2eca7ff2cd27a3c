#include "Nightcast_Monitor/chart/RememberedChartSize.h"

#include "NightcastKit/settings/AppSettings.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <QCoreApplication>
#include <QFuture>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

namespace NightcastMonitor::RememberedChartSize {

namespace {

struct State
{
    std::optional<QSizeF> pending;
    int holds = 0;
    bool startQueued = false;
    // The write under way; the size stays pending until it has ended, so a reader never sees the old one.
    QFuture<bool> writing;
    QSizeF writingSize;
};

State& state()
{
    static State instance;
    return instance;
}

// On whichever thread runs it, through that thread's settings object on the application's store: the
// sync is a file write and a rename, which may block on a slow disk.
bool write(QSizeF size)
{
    QSettings& store = *NightcastKit::AppGroup::applicationStore().settings();
    NightcastKit::AppSettingsTable::lastChartSize.write(store, size);
    store.sync();
    return store.status() == QSettings::NoError;
}

void settle()
{
    State& s = state();
    if (!s.writing.isValid() || !s.writing.isFinished())
        return;
    if (s.pending == s.writingSize)
        s.pending.reset();
    s.writing = {};
}

void start()
{
    State& s = state();
    s.startQueued = false;
    settle();
    if (!s.pending || s.holds > 0 || s.writing.isValid())
        return;
    const QSizeF size = *s.pending;
    s.writingSize = size;
    s.writing = QtConcurrent::run([size] { return write(size); });
    // Looked at again once it has ended: a size remembered meanwhile goes next.
    s.writing.then(QCoreApplication::instance(), [](bool) { start(); });
}

// Started from the event loop, never from inside the handler that released the last hold (a paint).
void queueStart()
{
    State& s = state();
    if (s.startQueued || !s.pending || s.holds > 0)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        flush();
        return;
    }
    s.startQueued = true;
    QMetaObject::invokeMethod(app, &start, Qt::QueuedConnection);
}

} // namespace

QSizeF current()
{
    if (const std::optional<QSizeF>& waiting = state().pending)
        return *waiting;
    return NightcastKit::AppSettingsTable::lastChartSize.read(*NightcastKit::AppGroup::standardStore());
}

void remember(QSizeF pixels)
{
    if (current() == pixels)
        return;
    state().pending = pixels;
    queueStart();
}

void hold()
{
    ++state().holds;
}

void release()
{
    State& s = state();
    if (s.holds > 0 && --s.holds == 0)
        queueStart();
}

bool flush()
{
    State& s = state();
    bool written = true;
    if (s.writing.isValid()) {
        written = s.writing.result();
        settle();
    }
    if (s.pending) {
        written = write(*s.pending) && written;
        s.pending.reset();
    }
    return written;
}

std::optional<QSizeF> pending()
{
    return state().pending;
}

} // namespace NightcastMonitor::RememberedChartSize
