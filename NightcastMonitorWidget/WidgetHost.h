#pragma once

#include "NightcastMonitorWidget/ChartProvider.h"
#include "NightcastMonitorWidget/WidgetInstanceStore.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace NightcastMonitorWidget {

class EditWidgetDialog;
class WidgetController;

// Plays the desktop's part for the widget: keeps the recorded widget instances on screen, each driven by
// its own controller, carries out their menus' commands and records every change.
class WidgetHost : public QObject
{
    Q_OBJECT

public:
    WidgetHost(std::unique_ptr<WidgetInstanceStore> store, ChartProvider provider, QObject* parent = nullptr);
    ~WidgetHost() override;

    // Shows every recorded widget; with none recorded, creates one.
    void start();

    QList<WidgetController*> controllers() const { return m_controllers; }

    // A new widget with the default configuration, placed beside `beside` when given.
    WidgetController* addWidget(WidgetController* beside = nullptr);
    void removeWidget(WidgetController* controller);
    // Brings every widget to the front, for a later start of the program that finds this host running.
    void raiseWidgets();
    // Opens the configuration dialog of a widget, or raises it when it is open already.
    EditWidgetDialog* editWidget(WidgetController* controller);

signals:
    // Quit was chosen, or the last widget was removed.
    void finished();

private:
    WidgetController* show(WidgetInstance instance);
    void record();
    // Widgets without a site of their own follow the default site as soon as the shared store changes.
    void sharedStoreChanged();
    void watchSharedStore();

    std::unique_ptr<WidgetInstanceStore> m_store;
    ChartProvider m_provider;
    QList<WidgetController*> m_controllers;
    QHash<WidgetController*, QPointer<EditWidgetDialog>> m_dialogs;
    // Dragging moves a window many times a second; the record is written once it stands still.
    QTimer m_recordTimer;
    QFileSystemWatcher m_sharedStoreWatcher;
};

} // namespace NightcastMonitorWidget
