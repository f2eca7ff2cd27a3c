/*
 * Turns starting the widget at login on and off by writing or removing a desktop entry in the
 * user's autostart folder. setEnabled() looks for the widget program, execLine() and tryExecLine()
 * choose between its bare name and its full path, and entryContents() sets both into the entry's
 * text. No other state is kept: isEnabled() only looks for the file, whatever it contains.
 */
#include "Nightcast_Monitor/application/Autostart.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::Autostart {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::Autostart)
};

} // namespace

namespace {

constexpr QLatin1String widgetProgramName{"nightcast-widget"};

// Quoting for the Exec key: the desktop entry rules first (double quotes, with ", `, $ and \ escaped),
// then the string rules of the file itself, which double every backslash again; "%" starts a field code.
QString quotedArgument(const QString& argument)
{
    // For a program at /opt/a$b the loop gives /opt/a\$b and the doubling then gives /opt/a\\$b.
    // The doubling has to come second, as it must cover the backslashes the loop adds; a backslash
    // in the path itself ends up as four.
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u"\\"_s, u"\\\\"_s);
    quoted.replace(u"%"_s, u"%%"_s);
    return u"\""_s + quoted + u"\""_s;
}

} // namespace

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/autostart/"_s +
           NightcastKit::AppIdentity::widgetDesktopId + u".desktop"_s;
}

bool isEnabled()
{
    return QFileInfo(entryPath()).isFile();
}

QString execLine(const QString& widgetProgram, const QString& onSearchPath)
{
    // Canonical paths are compared, so a link on the search path that leads to the given program
    // counts as the same one. An empty widgetProgram also gives the bare name.
    if (widgetProgram.isEmpty() ||
        (!onSearchPath.isEmpty() &&
         QFileInfo(onSearchPath).canonicalFilePath() == QFileInfo(widgetProgram).canonicalFilePath()))
        return widgetProgramName;
    return quotedArgument(widgetProgram);
}

QString tryExecLine(const QString& widgetProgram, const QString& onSearchPath)
{
    const QString exec = execLine(widgetProgram, onSearchPath);
    // A quoted path starts with a double quote, so equality with the bare name means that
    // execLine() chose the name.
    if (exec == widgetProgramName)
        return widgetProgramName;
    // A plain string value: only the backslash is special.
    QString path = widgetProgram;
    return path.replace(u"\\"_s, u"\\\\"_s);
}

QString entryContents(const QString& exec, const QString& tryExec)
{
    const NightcastKit::DesktopEntry texts;
    // The arg() call belongs to the last literal only, so a % in a translated name or comment is
    // left alone. It fills its places in one pass, so a %1 inside a path stays too.
    return u"[Desktop Entry]\n"
           u"Type=Application\n"_s +
           texts.keyLines(QLatin1String("Name"), NightcastKit::DesktopEntry::widgetName()) +
           texts.keyLines(QLatin1String("Comment"), NightcastKit::DesktopEntry::widgetComment()) +
           u"TryExec=%1\n"
           u"Exec=%2\n"
           u"Icon=%3\n"
           u"Terminal=false\n"
           u"NoDisplay=true\n"
           u"StartupNotify=false\n"
           u"X-GNOME-Autostart-enabled=true\n"_s.arg(tryExec, exec,
                                                     NightcastKit::AppIdentity::widgetDesktopId);
}

std::optional<Failure> setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return std::nullopt;
        return Failure{Texts::tr("The widgets will still start at login: %1 could not be removed.")
                           .arg(QDir::toNativeSeparators(path))};
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Failure{Texts::tr("The widgets cannot start at login: the folder %1 could not be created.")
                           .arg(QDir::toNativeSeparators(folder))};

    const QString beside = QCoreApplication::applicationDirPath() + u'/' + widgetProgramName;
    const QString widgetProgram = QFileInfo(beside).isExecutable() ? beside : QString();
    const QString onSearchPath = QStandardPaths::findExecutable(widgetProgramName);
    const QString exec = execLine(widgetProgram, onSearchPath);
    const QString tryExec = tryExecLine(widgetProgram, onSearchPath);

    // QSaveFile replaces the file only in commit(), so a failure before that leaves an earlier
    // entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryContents(exec, tryExec).toUtf8()) < 0 ||
        !file.commit())
        return Failure{Texts::tr("The widgets cannot start at login: %1 could not be written (%2).")
                           .arg(QDir::toNativeSeparators(path), file.errorString())};
    return std::nullopt;
}

} // namespace NightcastMonitor::Autostart
