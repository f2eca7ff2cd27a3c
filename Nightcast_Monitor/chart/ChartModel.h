#pragma once

#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <stop_token>

namespace NightcastMonitor {

// Downloaded charts by site key, shared by every window of the process and never persisted. It holds the
// bytes; each model decodes its own image. Entries are replaced after each successful download and
// removed only by a window's reload for its site. GUI thread only.
QHash<QString, NightcastKit::ChartImage>& chartCache();

// The pixel size of the last chart any window showed (RememberedChartSize: the size still to be written,
// else "lastChartSize" in the application's store, AppSettingsTable::lastChartSize, "{width, height}"); its
// default, 1242 x 292, unless the size has a width above 100 and a height above 10.
QSizeF rememberedChartSize();

// One window's chart: the decoded image, its pixel size, when it was fetched, the last error and whether
// a download is under way. Every property notifies only when its value really changes (images by
// identity). GUI thread only.
class ChartModel : public QObject
{
    Q_OBJECT
    // A null image means no chart: none yet, or cleared by a site change.
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
    // Kept across a site change, so windows keep their proportions until the next chart arrives.
    Q_PROPERTY(std::optional<QSizeF> nativeSize READ nativeSize NOTIFY nativeSizeChanged)
    Q_PROPERTY(std::optional<QDateTime> fetchedAt READ fetchedAt NOTIFY fetchedAtChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The chart shown came from the store on disk, not from a download of this session.
    Q_PROPERTY(bool showsStoredChart READ showsStoredChart NOTIFY showsStoredChartChanged)

public:
    using Clock = std::function<QDateTime()>;

    // Downloads through the thread's shared network access manager.
    explicit ChartModel(QObject* parent = nullptr);
    // For tests: another service or clock (the clock decides whether a cache entry is due).
    explicit ChartModel(NightcastKit::ChartService service, Clock clock = {}, QObject* parent = nullptr);

    const QImage& image() const { return m_image; }
    const std::optional<QSizeF>& nativeSize() const { return m_nativeSize; }
    const std::optional<QDateTime>& fetchedAt() const { return m_fetchedAt; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool isLoading() const { return m_isLoading; }
    bool showsStoredChart() const { return m_showsStoredChart; }
    // Failed steps in a row since the last success; the back-off before the next step follows it.
    int failures() const { return m_failures; }

    // nativeSize when known, else rememberedChartSize().
    QSizeF layoutSize() const;

    // One load step for a site: serves the cached chart while it is not due, else downloads a fresh one,
    // joining a download of the site that is already running. With no chart of the site in memory, the
    // stored chart (if any) is shown while the download runs. Returns the seconds until the next step is
    // due: the rest of the refresh interval, or the back-off after a failure. Never throws: failures land
    // in errorMessage, and a stop requested during the download leaves the model as it was (apart from
    // isLoading).
    QCoro::Task<double> load(QString key, int hours, std::stop_token stop = {});
    // Starts reading the site's stored chart on the thread pool, for a window that is still being built:
    // the next load step's read of the store, when it is for this site, waits for this one instead of
    // reading again. Nothing is started when the model shows a chart, the site is in memory or the user
    // keeps no charts.
    void prepareStoredChart(const QString& key);

    // Decodes a chart and, when it decodes, shows it at one point per pixel and remembers its size.
    bool apply(const NightcastKit::ChartImage& chart);

    // A chart's decoding on its own, safe on any thread, so a view with many charts can decode them
    // side by side: the image (at most `widthLimit` wide when that is above 0) and the chart's own size.
    struct Decoded
    {
        QImage image;
        QSizeF pixels;
    };
    static std::optional<Decoded> decode(const QByteArray& data, int widthLimit);
    // decode() for an image that is decoded already (by decodeChartImage): kept as it is, the same image,
    // unless it is wider than `widthLimit` (when that is above 0).
    static Decoded fit(QImage image, int widthLimit);
    // apply() with the decoding done; none is a file that did not decode.
    bool apply(const NightcastKit::ChartImage& chart, const std::optional<Decoded>& decoded);
    // Shows a chart from the store with the image the store decoded to check it, so its bytes are not
    // decoded again, and marks it as stored: it is never taken for a download.
    void applyStored(const NightcastKit::StoredChart& stored);
    // applyStored() with the fitting done (fit() of the stored image, on any thread).
    void applyStored(const NightcastKit::ChartImage& chart, const Decoded& fitted);

    // A view that only ever shows the chart smaller keeps it at most this wide (smoothly shrunk; the
    // native size stays the chart's own), so many small charts do not hold many full-size images.
    // 0, the default, keeps every chart whole. Applies from the next chart on.
    void setImageWidthLimit(int pixels) { m_imageWidthLimit = pixels; }
    int imageWidthLimit() const { return m_imageWidthLimit; }

    // Forgets the site's chart in memory, and makes the next load of the site download it whatever the
    // store holds: what a window's reload does.
    static void reloadSite(const QString& key);

    // What a site change clears: image, fetchedAt, errorMessage and the failures of the old site.
    void clearChart();

    // Starts downloading a site's chart before any model asks for it (the application does so for its
    // first window while its windows are built), on a thread of its own with that thread's network
    // access manager and event loop, so that nothing on the GUI thread holds the transfer up; the image
    // is decoded there too. One at a time, a new one replacing what an ended one brought. Every load of
    // that site (but a reload's) while it runs waits for it and takes what it brings; the first one after
    // it ended, within the last minute, takes what it brought (chart or failure) instead of making a
    // request of its own.
    static void downloadEarly(const QString& key);
    // Stops the early download; loads that waited for it then download for themselves. It has ended
    // once isEarlyDownloadRunning() says so, after its abort was delivered and the GUI thread was told.
    static void stopEarlyDownload();
    static bool isEarlyDownloadRunning();

signals:
    void imageChanged();
    void nativeSizeChanged();
    void fetchedAtChanged();
    void errorMessageChanged();
    void isLoadingChanged();
    void showsStoredChartChanged();

private:
    void setImage(const QImage& image);
    void setNativeSize(const std::optional<QSizeF>& size);
    void setFetchedAt(const std::optional<QDateTime>& date);
    void setErrorMessage(const std::optional<QString>& message);
    void setLoading(bool loading);
    void setShowsStoredChart(bool stored);
    void show(const NightcastKit::ChartImage& chart, const Decoded& decoded, bool stored);
    struct PreparedRead
    {
        QString key;
        QFuture<std::optional<NightcastKit::StoredChart>> read;
    };
    // Shows the site's stored chart, if any, and gives it.
    std::optional<NightcastKit::ChartImage> showStoredChart(const QString& key,
                                                            std::optional<PreparedRead> prepared);

    NightcastKit::ChartService m_service;
    Clock m_clock;
    QImage m_image;
    std::optional<QSizeF> m_nativeSize;
    std::optional<QDateTime> m_fetchedAt;
    std::optional<QString> m_errorMessage;
    bool m_isLoading = false;
    bool m_showsStoredChart = false;
    int m_failures = 0;
    int m_imageWidthLimit = 0;
    std::optional<PreparedRead> m_preparedRead;
};

} // namespace NightcastMonitor
