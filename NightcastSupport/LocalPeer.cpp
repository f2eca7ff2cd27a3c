/*
 * Picks the path for a local socket and checks, from the credentials the kernel holds for a
 * connection, whose process is at the other end.
 */
#include "NightcastSupport/LocalPeer.h"

#include <QDir>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

namespace NightcastSupport::LocalPeer {

QString runtimePath(const QString& fileName)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime.isEmpty() ? QDir::tempPath() : runtime).filePath(fileName);
}

bool isSameUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A negative descriptor or a failed query counts as another user.
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
}

} // namespace NightcastSupport::LocalPeer
