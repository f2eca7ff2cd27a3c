#pragma once

#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QWidget>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace NightcastMonitor {

class ElidedPathLabel;

// The settings rows for where charts come from and how the widgets start: the chart service's host, an
// extra trusted certificate, and "Show desktop widgets at login". An entry that cannot be used is turned
// down with a message and nothing is stored; the host and certificate go to the shared store, so the
// widget follows.
class ServiceSettingsSection : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceSettingsSection(QWidget* parent = nullptr);
    ~ServiceSettingsSection() override;

    // Takes the typed host; an empty one returns to the build's host. False when it was turned down.
    bool applyChartService(const QString& entry);
    // Takes a certificate file; an empty path trusts the system's certificates alone. False when it was
    // turned down.
    bool applyCertificate(const QString& path);
    bool applyWidgetsAtLogin(bool enabled);

    // The last refusal or failure, empty when the last change went through. It shows under the field it
    // is about.
    QString message() const;

signals:
    // The message appeared or went, so the form's height changed.
    void heightChanged();

private:
    // The two group boxes, top to bottom; each wires its own controls.
    QWidget* buildChartServiceSection();
    QWidget* buildDesktopWidgetsSection();
    // What the host field's note says: the session's variables win over the field when set.
    static QString chartServiceNote();

    // Where a message shows: under the host field, under the certificate's row, under the check box.
    enum class Field
    {
        host,
        certificate,
        widgetsAtLogin,
    };

    bool storeText(Field field, const QString& key, const QString& value);
    void showChartService();
    void showCertificate();
    // Shows `text` under `field` (none for an empty text) and takes any other message away.
    void showMessage(Field field, const QString& text);
    void chooseCertificate();

    SharedSetting<QString>* m_chartServiceHost;
    SharedSetting<QString>* m_extraCertificate;
    QLineEdit* m_hostField;
    QLabel* m_hostNote;
    ElidedPathLabel* m_certificateLabel;
    QPushButton* m_certificateButton;
    QPushButton* m_certificateClearButton;
    QCheckBox* m_widgetsAtLogin;
    QLabel* m_hostMessage;
    QLabel* m_certificateMessage;
    QLabel* m_widgetsMessage;
    QString m_message;
};

} // namespace NightcastMonitor
