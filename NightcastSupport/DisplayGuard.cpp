/*
 * Swaps in a message handler for one object's lifetime: a fatal message prints the prepared line
 * and ends the process, and other messages queue until the destructor replays them. The queue and
 * the earlier handler are file-level state, so one guard is held at a time.
 */
#include "NightcastSupport/DisplayGuard.h"

#include <QList>
#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>

namespace NightcastSupport {

namespace {

struct Held
{
    QtMsgType type;
    // The context's strings point into the caller's frame; copies outlive it.
    QByteArray file;
    QByteArray function;
    QByteArray category;
    int line;
    QString message;
};

QtMessageHandler previous = nullptr;
QByteArray fatalLine;
QList<Held> held;

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(fatalLine.constData(), stderr);
        std::fflush(stderr);
        // _Exit skips exit handlers and need not flush stdio, hence the flush before it.
        std::_Exit(DisplayGuard::exitCode);
    }
    held.append(Held{type, context.file, context.function, context.category, context.line, message});
}

} // namespace

DisplayGuard::DisplayGuard(QString message)
{
    fatalLine = message.toLocal8Bit() + '\n';
    previous = qInstallMessageHandler(guard);
}

DisplayGuard::~DisplayGuard()
{
    // Restored before the replay; otherwise guard would queue each message again.
    qInstallMessageHandler(previous);
    const QList<Held> messages = std::exchange(held, {});
    for (const Held& message : messages) {
        // A null string goes back as nullptr, because constData() would make it an empty one.
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(),
                                         message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        qt_message_output(message.type, context, message.message);
    }
}

} // namespace NightcastSupport
