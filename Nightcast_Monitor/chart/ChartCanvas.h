#pragma once

#include "NightcastKit/key/Units.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace NightcastMonitor {

class ChartModel;
class ChartPointer;
class LegendView;

// The drawing area of a chart window: the chart scaled to the width with the colour key under it, scaled
// by the same factor, or a placeholder ("Loading chart", or "Chart unavailable" with the error) while
// there is no chart. Lays itself out again only when the model or its own size changes.
class ChartCanvas : public QWidget
{
    Q_OBJECT

public:
    ChartCanvas(ChartModel* model, bool showsKey, NightcastKit::Units units, QWidget* parent = nullptr);

    ChartModel* model() const { return m_model; }
    // What the colour under the pointer or the cell cursor means.
    ChartPointer* pointer() const { return m_pointer; }

    bool showsKey() const { return m_showsKey; }
    void setShowsKey(bool shows);

    NightcastKit::Units units() const { return m_units; }
    void setUnits(NightcastKit::Units units);

    // The site's display name, for what assistive technology reads ("Forecast chart for ...").
    void setSiteName(const QString& name);
    // Neither a chart nor an error yet.
    bool isLoading() const;

    // The chart at its layout size with the key under it when shown.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // "If you want to retry loading it choose View > Reload Chart (Ctrl+R).", with the desktop's name of
    // the shortcut.
    static QString retryHint();

signals:
    // The key entries of the colour under the pointer or the cell cursor, one "Row: entry" a line; empty
    // when there is none.
    void explanationChanged(const QString& explanation);
    // The chart is being dragged out of the window (ChartPointer::dragRequested).
    void dragRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showModelState();
    void describe(bool hasImage, const std::optional<QString>& error);
    void relayout();

    QPointer<ChartModel> m_model;
    bool m_showsKey;
    NightcastKit::Units m_units;
    QString m_siteName;
    bool m_describedLoading = false;

    QWidget* m_chartView = nullptr;
    QWidget* m_unavailableView = nullptr;
    QLabel* m_unavailableIcon = nullptr;
    QLabel* m_errorLabel = nullptr;
    QWidget* m_loadingView = nullptr;
    LegendView* m_keyView = nullptr;
    ChartPointer* m_pointer = nullptr;
};

} // namespace NightcastMonitor
