#pragma once

#include <QByteArray>
#include <QObject>
#include <QSettings>
#include <QString>
#include <atomic>
#include <functional>

class QFileSystemWatcher;
class QTimer;

namespace NightcastSupport {

// One settings file as the process keeps it: opened once, read from memory, and read again when the file
// changes on disk (a file watcher, no polling), so the application and the widget host, which share a
// file, each see what the other wrote. Every store of the process is one of these; nothing else opens a
// settings file.
//
// A file that QSettings would misread is mended before it is read, and the file as it was is kept beside
// it first (<file>.unreadable, then .unreadable.2, …; each copy is kept): a stray section line ("[")
// would put every later value under another key, so the values would read as their defaults and the next
// write would drop them. Such lines are taken out, and a section line left open is closed. A file that is
// not a settings file at all (binary bytes, no line a settings file has) is set aside whole, and the store
// starts empty.
class SettingsStore : public QObject
{
    Q_OBJECT

public:
    // The store in the INI file at `path`; the same object for every call with the same path.
    static SettingsStore& atPath(const QString& path);
    // The store QSettings(organisation, application) opens: on Linux <config>/<organisation>/
    // <application>.conf, read with the organisation's and the system's files behind it.
    static SettingsStore& named(const QString& organisation, const QString& application);

    // Whether a store could be kept in the INI file at `path`: the file, when it exists, is a file this
    // user can read and write; otherwise the nearest folder above it that exists is a folder this user can
    // write, so the first write can make the rest. Nothing is created to find out.
    static bool usable(const QString& path);

    QString fileName() const { return m_fileName; }

    // This thread's settings object on the store: the same object for every call on one thread, so a read
    // costs no system call. QSettings is reentrant, not thread-safe, so each thread has its own; all of them
    // share what Qt has read of the file, so a value set through one reads at once through every other.
    // Changes are written by the next pass of the thread's event loop, by sync(), or when the thread ends.
    QSettings* settings();

    // Writes what `settings` holds unwritten now; false when the file could not be written. A settings
    // object keeps the first error it met for good, so the answer comes from an object made for it.
    static bool writeThrough(QSettings& settings);

    // What a settings file becomes before it is read: the same bytes when QSettings reads it as it is
    // meant, else the mended text, or none when it is no settings file.
    enum class Verdict
    {
        intact,
        mended,
        notSettings,
    };
    struct Checked
    {
        Verdict verdict;
        QByteArray text;
    };
    static Checked check(const QByteArray& file);

    // The copies of the file kept so far, oldest first.
    QStringList keptCopies() const;

signals:
    // The file changed on disk, whoever wrote it, and has been read again. On the application's thread.
    void changed();

private:
    SettingsStore(QString fileName, std::function<QSettings*()> open);

    struct FileState
    {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = -1;
        quint64 inode = 0;
        friend bool operator==(const FileState&, const FileState&) = default;
    };
    static FileState stateOf(const QString& path);

    // Mends or sets aside a file QSettings would misread, under the lock its writers take.
    void mendIfNeeded();
    void startWatching();
    void watch();
    void onDiskChange();

    QString m_fileName;
    std::function<QSettings*()> m_open;
    FileState m_seen;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
    std::atomic<bool> m_watchRequested{false};
};

} // namespace NightcastSupport
