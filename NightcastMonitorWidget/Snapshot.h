#pragma once

#include "NightcastMonitorWidget/ChartProvider.h"
#include "NightcastMonitorWidget/CommandLine.h"

#include <QCoroTask>
#include <QImage>

namespace NightcastMonitorWidget::Snapshot {

// The configuration a snapshot command stands for: its site (named as the catalog names it, or by its
// key) and whether the key is shown.
ChartConfigurationIntent configuration(const SnapshotCommand& command);

// The entry drawn as the widget shows it, at scale 2: the composed chart itself, or the view's error or
// busy state.
QImage image(const ChartEntry& entry, QSize size);

// Makes the entry the provider gives for the command, writes its image and tells how it went: chart,
// errorEntry (also when the file cannot be written), with a line on stderr for anything but a chart.
QCoro::Task<ExitCode> run(SnapshotCommand command, ChartProvider provider);

} // namespace NightcastMonitorWidget::Snapshot
