#pragma once

#include <QString>
#include <QtGlobal>

namespace NightcastSupport::LocalPeer {

// A local socket's place under the user's runtime folder, which Qt makes sure exists and belongs to the
// user alone (falling back to a private folder under /tmp when XDG_RUNTIME_DIR is not set).
QString runtimePath(const QString& fileName);

// Whether the process at the other end of a connected local socket runs as this process's user. The
// socket's folder already keeps others out; the check holds even where it does not.
bool isSameUser(qintptr descriptor);

} // namespace NightcastSupport::LocalPeer
