#include "NightcastSupport/SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace NightcastSupport {

namespace {

// Copies of a file that could not be read as it stood; more than a file is ever damaged in earnest.
constexpr int maxKeptCopies = 64;
// Events of one write (the lock file, the new file, the rename) come in a burst; the file is read once
// they have settled.
constexpr int settleMilliseconds = 40;

struct Registry
{
    QMutex mutex;
    std::map<QString, SettingsStore*> stores;
};

// The stores live for the process: every thread's settings objects refer to them.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

QString copyName(const QString& fileName, int number)
{
    const QString first = fileName + u".unreadable"_s;
    return number == 1 ? first : first + u'.' + QString::number(number);
}

// One line as QSettings' INI reader splits the file: a value in quotes may run over several lines, a
// backslash keeps the next character in the line, and a ';' starts a comment that runs to the line's end.
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;
    bool hasEquals = false;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Skips blanks and comment lines from `pos`; the next line, or none at the end of the data.
std::optional<Line> nextLine(QByteArrayView data, qsizetype& pos)
{
    const qsizetype size = data.size();
    for (;;) {
        while (pos < size && isSpace(data[pos]))
            ++pos;
        if (pos < size && data[pos] == ';') {
            while (pos < size && data[pos] != '\n' && data[pos] != '\r')
                ++pos;
            continue;
        }
        break;
    }
    if (pos >= size)
        return std::nullopt;
    Line line{pos, pos, false};
    bool inQuotes = false;
    qsizetype i = pos;
    while (i < size) {
        const char c = data[i];
        if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
            break;
        ++i;
        if (c == '=' && !inQuotes) {
            line.hasEquals = true;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\\' && i < size) {
            const char escaped = data[i++];
            if (i < size && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                ++i;
        }
    }
    line.end = i;
    pos = i;
    return line;
}

bool isText(QByteArrayView data)
{
    // QSettings writes every control character as an escape, and UTF-8 for the rest.
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(data);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

SettingsStore::Checked SettingsStore::check(const QByteArray& file)
{
    QByteArrayView data(file);
    if (!isText(data))
        return {Verdict::notSettings, {}};
    const qsizetype start = data.startsWith("\xef\xbb\xbf") ? 3 : 0;
    QByteArray mended = file.left(start);
    bool changed = false;
    bool anyRead = false;
    qsizetype copied = start;
    qsizetype pos = start;
    while (const auto line = nextLine(data, pos)) {
        const QByteArrayView text = data.sliced(line->begin, line->end - line->begin);
        mended += data.sliced(copied, line->begin - copied);
        copied = line->end;
        if (text.startsWith('[')) {
            // A section line: QSettings reads one left open up to the line's end, and an empty name as a
            // group called "", which puts every later key out of reach.
            const qsizetype close = text.indexOf(']');
            const QByteArrayView name = (close < 0 ? text.sliced(1) : text.sliced(1, close - 1)).trimmed();
            // A name that runs over lines (a quote in it) is no section anyone meant either.
            const bool runsOn =
                close < 0 && (name.contains('"') || name.contains('\n') || name.contains('\r'));
            if (name.isEmpty() || runsOn) {
                changed = true;
                continue;
            }
            anyRead = true;
            if (close < 0) {
                mended += '[' + name.toByteArray() + ']';
                changed = true;
                continue;
            }
        } else if (!line->hasEquals) {
            // Neither a section nor a value: QSettings skips it, and its next write drops it.
            changed = true;
            continue;
        } else {
            anyRead = true;
        }
        mended += text;
    }
    mended += data.sliced(copied);
    if (!changed)
        return {Verdict::intact, file};
    if (!anyRead)
        return {Verdict::notSettings, {}};
    return {Verdict::mended, mended};
}

SettingsStore::SettingsStore(QString fileName, std::function<QSettings*()> open)
    : m_fileName(std::move(fileName))
    , m_open(std::move(open))
{
    // Created under the registry's lock, once per process, before any settings object reads the file.
    mendIfNeeded();
    m_seen = stateOf(m_fileName);
    if (const QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

SettingsStore& SettingsStore::atPath(const QString& path)
{
    const QString fileName = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Registry& stores = registry();
    const QMutexLocker locker(&stores.mutex);
    SettingsStore*& store = stores.stores[fileName];
    if (!store)
        store =
            new SettingsStore(fileName, [fileName] { return new QSettings(fileName, QSettings::IniFormat); });
    return *store;
}

SettingsStore& SettingsStore::named(const QString& organisation, const QString& application)
{
    // Where QSettings keeps a user's native settings on Unix; it gives an unnamed organisation this name.
    const QString folder = organisation.isEmpty() ? u"Unknown Organization"_s : organisation;
    const QString fileName = configFolder() + u'/' + folder + u'/' + application + u".conf"_s;
    Registry& stores = registry();
    const QMutexLocker locker(&stores.mutex);
    SettingsStore*& store = stores.stores[u"named:"_s + fileName];
    if (!store) {
        store = new SettingsStore(
            fileName, [organisation, application] { return new QSettings(organisation, application); });
    }
    return *store;
}

bool SettingsStore::usable(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.isFile() && file.isReadable() && file.isWritable();
    // The first write makes the missing folders; the nearest one there is must be a folder to make them in.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    return folder.isDir() && folder.isWritable();
}

QSettings* SettingsStore::settings()
{
    thread_local std::unordered_map<const SettingsStore*, std::unique_ptr<QSettings>> objects;
    std::unique_ptr<QSettings>& object = objects[this];
    if (!object) {
        object.reset(m_open());
        startWatching();
    }
    return object.get();
}

bool SettingsStore::writeThrough(QSettings& settings)
{
    // Made on the same file, it shares what the other holds unwritten, and writes it as it opens: a failed
    // write leaves the values unwritten, so this one fails too.
    settings.sync();
    const QSettings written(settings.fileName(), QSettings::IniFormat);
    return written.status() != QSettings::AccessError;
}

QStringList SettingsStore::keptCopies() const
{
    QStringList copies;
    for (int number = 1; number <= maxKeptCopies && QFileInfo::exists(copyName(m_fileName, number)); ++number)
        copies.append(copyName(m_fileName, number));
    return copies;
}

SettingsStore::FileState SettingsStore::stateOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1'000'000'000 + qint64(status.st_mtim.tv_nsec),
            quint64(status.st_ino)};
}

void SettingsStore::mendIfNeeded()
{
    const auto contents = [this]() -> std::optional<QByteArray> {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    };
    const auto before = contents();
    if (!before || check(*before).verdict == Verdict::intact)
        return;

    // QSettings takes this lock to write the file, so the other process never writes while it is mended.
    QLockFile lock(m_fileName + u".lock"_s);
    if (!lock.tryLock(2000)) {
        qWarning("The settings file %s could not be read as it stands and is in use; it is read as it is",
                 qPrintable(m_fileName));
        return;
    }
    const auto bytes = contents();
    if (!bytes)
        return;
    const Checked checked = check(*bytes);
    if (checked.verdict == Verdict::intact)
        return;
    int number = 1;
    while (number <= maxKeptCopies && QFileInfo::exists(copyName(m_fileName, number)))
        ++number;
    if (number > maxKeptCopies) {
        qWarning("The settings file %s could not be read as it stands, and %d copies of it are kept "
                 "already; it is read as it is",
                 qPrintable(m_fileName), maxKeptCopies);
        return;
    }
    const QString copy = copyName(m_fileName, number);
    QFile kept(copy);
    if (!kept.open(QIODevice::WriteOnly | QIODevice::NewOnly) || kept.write(*bytes) != bytes->size() ||
        !kept.flush()) {
        kept.remove();
        qWarning("The settings file %s could not be read as it stands, and no copy of it could be kept; "
                 "it is read as it is",
                 qPrintable(m_fileName));
        return;
    }
    kept.close();
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(checked.text) != checked.text.size() ||
        !file.commit()) {
        qWarning("The settings file %s could not be mended; the file as it was is kept in %s",
                 qPrintable(m_fileName), qPrintable(copy));
        return;
    }
    if (checked.verdict == Verdict::notSettings) {
        qWarning(
            "The settings file %s is not a settings file; it is kept as %s and the settings start afresh",
            qPrintable(m_fileName), qPrintable(copy));
    } else {
        qWarning("The settings file %s had lines that could not be read; its values are read as they were "
                 "meant, and the file as it was is kept in %s",
                 qPrintable(m_fileName), qPrintable(copy));
    }
}

void SettingsStore::startWatching()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || m_watchRequested)
        return;
    // Made once, on the application's thread, whichever thread reads first.
    static QMutex mutex;
    {
        const QMutexLocker locker(&mutex);
        if (m_watchRequested)
            return;
        m_watchRequested = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_watcher || !QCoreApplication::instance())
                return;
            m_watcher = new QFileSystemWatcher(this);
            m_settle = new QTimer(this);
            m_settle->setSingleShot(true);
            m_settle->setInterval(settleMilliseconds);
            connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
            connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
            connect(m_settle, &QTimer::timeout, this, &SettingsStore::onDiskChange);
            // Watching ends with the application: the watcher's notifiers belong to its event loop.
            static const bool ending = [] {
                qAddPostRoutine([] {
                    Registry& stores = registry();
                    const QMutexLocker locker(&stores.mutex);
                    for (const auto& [name, store] : stores.stores) {
                        delete store->m_watcher;
                        delete store->m_settle;
                        store->m_watcher = nullptr;
                        store->m_settle = nullptr;
                        store->m_watchRequested = false;
                    }
                });
                return true;
            }();
            Q_UNUSED(ending);
            watch();
            // Whatever changed between the first read and now is read as well.
            onDiskChange();
        },
        QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void SettingsStore::watch()
{
    if (!m_watcher)
        return;
    const QFileInfo file(m_fileName);
    // The file is replaced, not rewritten, on each write: its watch is set again on the file there is now.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (file.exists())
        m_watcher->addPath(m_fileName);
    // Its folder shows the replacement; until the first write makes the folder, the nearest one there is.
    QString folder = file.absolutePath();
    while (!QFileInfo(folder).isDir() && !QFileInfo(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    if (!m_watcher->directories().contains(folder)) {
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        m_watcher->addPath(folder);
    }
}

void SettingsStore::onDiskChange()
{
    watch();
    if (stateOf(m_fileName) == m_seen)
        return;
    mendIfNeeded();
    m_seen = stateOf(m_fileName);
    // Every thread's object shares what this one reads.
    settings()->sync();
    emit changed();
}

} // namespace NightcastSupport
