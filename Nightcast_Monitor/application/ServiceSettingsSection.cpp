/*
 * Lets the user change the chart service's host, the extra certificate and the widgets' start at
 * login, and reports what went wrong under the control concerned. Host and certificate take the
 * same path: the entry is checked, storeText() writes it and makes sure it was saved, and then the
 * change is announced so that the fields are read afresh. The check box goes through Autostart
 * instead and is set back to the real state on failure. All three share one message, so a new
 * result replaces the one before, whichever control it came from.
 */
#include "Nightcast_Monitor/application/ServiceSettingsSection.h"

#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/ServiceHost.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastSupport/Trust.h"
#include "Nightcast_Monitor/application/Autostart.h"
#include "Nightcast_Monitor/application/ElidedPathLabel.h"
#include "Nightcast_Monitor/application/SettingsNote.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// A refusal under the control it is about, wrapped to the form's width; hidden while there is none.
QLabel* makeMessage(const QString& objectName)
{
    // Has to start hidden: showMessage() skips a label whose text does not change, so an empty
    // label left visible here would stay visible. It has no parent until a group box's layout
    // takes it.
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->hide();
    return label;
}

} // namespace

// The controls are made in the initialiser list because the two build functions and the show
// functions called from the body use them.
ServiceSettingsSection::ServiceSettingsSection(QWidget* parent)
    : QWidget(parent)
    , m_chartServiceHost(new SharedSetting(SharedSettingsTable::chartServiceHost, this))
    , m_extraCertificate(new SharedSetting(SharedSettingsTable::extraCertificatePath, this))
    , m_hostField(new QLineEdit)
    , m_hostNote(makeSettingsNote(QString(), u"chartServiceNote"_s, this))
    , m_certificateLabel(new ElidedPathLabel)
    , m_certificateButton(new QPushButton(ServiceSettingsSection::tr("E&xtra trusted certificate…")))
    , m_certificateClearButton(new QPushButton(ServiceSettingsSection::tr("C&lear")))
    , m_widgetsAtLogin(new QCheckBox(ServiceSettingsSection::tr("Show desktop &widgets at login")))
    , m_hostMessage(makeMessage(u"chartServiceMessage"_s))
    , m_certificateMessage(makeMessage(u"extraCertificateMessage"_s))
    , m_widgetsMessage(makeMessage(u"widgetsAtLoginMessage"_s))
{
    setObjectName(u"serviceSettingsSection"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildChartServiceSection());
    layout->addWidget(buildDesktopWidgetsSection());

    showChartService();
    showCertificate();
    // The box is already connected to applyWidgetsAtLogin() here. Without the blocker, ticking it
    // to show the present state would write the autostart setting merely because the section was
    // opened.
    const QSignalBlocker blocker(m_widgetsAtLogin);
    m_widgetsAtLogin->setChecked(Autostart::isEnabled());
}

QWidget* ServiceSettingsSection::buildChartServiceSection()
{
    m_hostField->setObjectName(u"chartServiceField"_s);
    // Visible while the field is empty, so an empty field shows which host is in use by default.
    m_hostField->setPlaceholderText(Starvault::builtHost());
    m_certificateLabel->setObjectName(u"extraCertificateLabel"_s);
    m_certificateButton->setObjectName(u"extraCertificateButton"_s);
    m_certificateClearButton->setObjectName(u"extraCertificateClearButton"_s);
    m_hostNote->setText(chartServiceNote());

    auto* serviceBox = new QGroupBox(ServiceSettingsSection::tr("Chart service"));
    serviceBox->setObjectName(u"chartServiceSection"_s);
    auto* serviceLayout = new QVBoxLayout(serviceBox);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(ServiceSettingsSection::tr("C&hart service"), m_hostField);
    serviceLayout->addLayout(form);
    serviceLayout->addWidget(m_hostMessage);
    serviceLayout->addWidget(m_hostNote);
    auto* certificateRow = new QHBoxLayout;
    // The buttons keep their whole titles; the path gives way, cut in its middle.
    m_certificateButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_certificateClearButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    certificateRow->addWidget(m_certificateButton);
    certificateRow->addWidget(m_certificateLabel, 1);
    certificateRow->addWidget(m_certificateClearButton);
    serviceLayout->addLayout(certificateRow);
    serviceLayout->addWidget(m_certificateMessage);

    connect(m_hostField, &QLineEdit::editingFinished, this, [this] {
        // Unchanged text (focus leaving after a refusal, say) is not judged twice.
        if (m_hostField->isModified())
            applyChartService(m_hostField->text());
        // Cleared after the entry was applied, since showChartService() relies on the flag to tell
        // text still being edited from text that may be replaced.
        m_hostField->setModified(false);
    });
    connect(m_certificateButton, &QPushButton::clicked, this, &ServiceSettingsSection::chooseCertificate);
    connect(m_certificateClearButton, &QPushButton::clicked, this, [this] { applyCertificate(QString()); });
    connect(m_chartServiceHost, &SharedSettingBase::valueChanged, this,
            &ServiceSettingsSection::showChartService);
    connect(m_extraCertificate, &SharedSettingBase::valueChanged, this,
            &ServiceSettingsSection::showCertificate);
    return serviceBox;
}

QString ServiceSettingsSection::chartServiceNote()
{
    // One non-empty variable is enough for this note; a variable set to an empty text counts as
    // not set. The note is chosen once, while the section is built.
    if (!qEnvironmentVariableIsEmpty("NIGHTCAST_CHART_HOST") ||
        !qEnvironmentVariableIsEmpty("NIGHTCAST_EXTRA_CA"))
        return ServiceSettingsSection::tr(
            "NIGHTCAST_CHART_HOST or NIGHTCAST_EXTRA_CA is set for this session "
            "and is used instead of what is chosen here.");
    return ServiceSettingsSection::tr(
        "A host name, optionally with a port. Leave it empty for the service this build was made for.");
}

QWidget* ServiceSettingsSection::buildDesktopWidgetsSection()
{
    m_widgetsAtLogin->setObjectName(u"widgetsAtLoginCheckBox"_s);
    auto* startBox = new QGroupBox(ServiceSettingsSection::tr("Desktop widgets"));
    startBox->setObjectName(u"desktopWidgetsSection"_s);
    auto* startLayout = new QVBoxLayout(startBox);
    startLayout->addWidget(m_widgetsAtLogin);
    startLayout->addWidget(m_widgetsMessage);
    connect(m_widgetsAtLogin, &QCheckBox::toggled, this, &ServiceSettingsSection::applyWidgetsAtLogin);
    return startBox;
}

ServiceSettingsSection::~ServiceSettingsSection() = default;

QString ServiceSettingsSection::message() const
{
    return m_message;
}

bool ServiceSettingsSection::applyChartService(const QString& entry)
{
    // Blanks alone count as empty. The stored key is then removed, and the field is cleared
    // because leftover blanks would hide the placeholder with the build's host.
    if (entry.trimmed().isEmpty()) {
        if (!storeText(Field::host, SettingsKeys::chartServiceHost, QString()))
            return false;
        m_hostField->clear();
        showMessage(Field::host, QString());
        return true;
    }
    // Holds either a refusal or the host as the parser gives it back. A refusal leaves the typed
    // text in the field, so it can be corrected.
    const auto parsed = ServiceHost::parse(entry);
    if (const auto* refusal = std::get_if<ServiceHost::Refusal>(&parsed)) {
        showMessage(Field::host,
                    refusal->message + ServiceSettingsSection::tr(" The setting was not changed."));
        return false;
    }
    const QString host = std::get<QString>(parsed);
    if (!storeText(Field::host, SettingsKeys::chartServiceHost, host))
        return false;
    // Shows the parsed host in place of what was typed. The change signal alone may not do it,
    // because showChartService() leaves a focused field with edited text as it is.
    m_hostField->setText(host);
    showMessage(Field::host, QString());
    return true;
}

bool ServiceSettingsSection::applyCertificate(const QString& path)
{
    QString absolute;
    if (!path.isEmpty()) {
        // Stored as an absolute path, so that it does not depend on a later working directory:
        // “ca.pem” chosen while in /srv/certs is stored as /srv/certs/ca.pem. An empty path skips
        // the checks and goes on to storeText(), which removes the key.
        absolute = QFileInfo(path).absoluteFilePath();
        const QFileInfo file(absolute);
        QString why;
        if (!file.exists())
            why = ServiceSettingsSection::tr("the file does not exist.");
        else if (!file.isFile() || !file.isReadable())
            why = ServiceSettingsSection::tr("the file cannot be read.");
        else if (!NightcastSupport::Trust::holdsOneCertificate(absolute))
            why = ServiceSettingsSection::tr("the file does not hold exactly one PEM certificate.");
        if (!why.isEmpty()) {
            // Both values go into one arg() call, so a “%2” inside the file's path is not taken
            // for the place of the reason.
            showMessage(Field::certificate,
                        ServiceSettingsSection::tr("%1 cannot be trusted: %2 The setting was not changed.")
                            .arg(QDir::toNativeSeparators(absolute), why));
            return false;
        }
    }
    if (!storeText(Field::certificate, SettingsKeys::extraCertificatePath, absolute))
        return false;
    showMessage(Field::certificate, QString());
    return true;
}

bool ServiceSettingsSection::applyWidgetsAtLogin(bool enabled)
{
    // A result here means failure. Say the user ticks the box and the change fails: the box goes
    // back to what Autostart reports. Without the blocker that would emit toggled and run this
    // method again, and a success there would wipe the message.
    if (const auto failure = Autostart::setEnabled(enabled)) {
        const QSignalBlocker blocker(m_widgetsAtLogin);
        m_widgetsAtLogin->setChecked(Autostart::isEnabled());
        showMessage(Field::widgetsAtLogin, failure->message);
        return false;
    }
    // Changes nothing when the call came from the box itself; it matters for a direct call, which
    // must bring the box into line without applying the value a second time.
    const QSignalBlocker blocker(m_widgetsAtLogin);
    m_widgetsAtLogin->setChecked(enabled);
    showMessage(Field::widgetsAtLogin, QString());
    return true;
}

// Writes one setting and returns true only when the write got through; on failure it puts the old
// value back and shows the message under `field`. Callers clear their own message only after true,
// so the failure text stays in view.
bool ServiceSettingsSection::storeText(Field field, const QString& key, const QString& value)
{
    bool saved = false;
    {
        const auto store = AppGroup::defaults();
        // Invalid when the key was absent, which lets the failure branch tell “remove again” from
        // “set back”. If the key held A and saving B fails, A is set again; if there was no key, B
        // is removed.
        const QVariant before = store->value(key);
        if (value.isEmpty())
            store->remove(key);
        else
            store->setValue(key, value);
        saved = NightcastSupport::SettingsStore::writeThrough(*store);
        if (!saved) {
            // The file was left as it was; the process's copy must not claim otherwise.
            if (before.isValid())
                store->setValue(key, before);
            else
                store->remove(key);
            showMessage(field,
                        ServiceSettingsSection::tr(
                            "The setting could not be saved: %1 cannot be written. Nothing was changed.")
                            .arg(QDir::toNativeSeparators(store->fileName())));
        }
    }
    // Announced only after a successful save, so listeners do not take up a value that was then
    // withdrawn. After a failure the controls are redrawn from the restored values instead.
    if (saved)
        emit SharedSettingNotifier::instance().written(key);
    else {
        showChartService();
        showCertificate();
    }
    return saved;
}

void ServiceSettingsSection::showChartService()
{
    // Keeps text the user is in the middle of typing when the setting changes elsewhere; a field
    // without focus, or one not edited, takes the stored host. The host is read from the store,
    // and m_chartServiceHost serves only for its change signal.
    if (!m_hostField->hasFocus() || !m_hostField->isModified())
        m_hostField->setText(sharedChartServiceHost(*AppGroup::defaults()));
}

void ServiceSettingsSection::showCertificate()
{
    const QString path = m_extraCertificate->value();
    m_certificateLabel->setPath(path.isEmpty() ? ServiceSettingsSection::tr("None")
                                               : QDir::toNativeSeparators(path));
    // With no certificate stored there is nothing to clear.
    m_certificateClearButton->setEnabled(!path.isEmpty());
}

void ServiceSettingsSection::showMessage(Field field, const QString& text)
{
    QLabel* const shownAt = field == Field::host          ? m_hostMessage
                            : field == Field::certificate ? m_certificateMessage
                                                          : m_widgetsMessage;
    bool changed = false;
    // Goes through all three labels, so one message shows at a time. If a certificate refusal is
    // showing and a host is then accepted, the empty host message also takes the certificate's
    // away.
    for (QLabel* label : {m_hostMessage, m_certificateMessage, m_widgetsMessage}) {
        const QString now = label == shownAt ? text : QString();
        if (label->text() == now)
            continue;
        label->setText(now);
        label->setVisible(!now.isEmpty());
        changed = true;
    }
    // Set before the signal, so a slot that calls message() gets the new text. Repeating the same
    // message changes no label and emits nothing.
    m_message = text;
    if (changed)
        emit heightChanged();
}

void ServiceSettingsSection::chooseCertificate()
{
    // Window-modal and non-blocking, so the rest of the application keeps drawing.
    auto* dialog = new QFileDialog(window(), ServiceSettingsSection::tr("Extra Trusted Certificate"));
    dialog->setObjectName(u"extraCertificateDialog"_s);
    // Each click makes a new dialog owned by the window; without this, closed dialogs would pile
    // up until the window goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({ServiceSettingsSection::tr("PEM certificates (*.pem *.crt)"),
                            ServiceSettingsSection::tr("All files (*)")});
    const QString current = m_extraCertificate->value();
    if (!current.isEmpty())
        dialog->setDirectory(QFileInfo(current).absolutePath());
    // Emitted only when a file is accepted, so cancelling leaves both setting and message alone.
    // open() returns at once, and the choice arrives here later.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { applyCertificate(path); });
    dialog->open();
}

} // namespace NightcastMonitor
