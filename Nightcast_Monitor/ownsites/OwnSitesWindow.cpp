/*
 * Lists the user's stored sites and starts the dialogs that add, edit, remove or import them. No
 * handler changes the rows itself: a removal or an import is written to OwnSitesStore and
 * announced by announceWrite, and m_stored's valueChanged then runs showSites, which rebuilds the
 * list from the store. Forms and questions get only a key and look the site up again, so they do
 * not depend on the list's contents. An import runs from importFile through a worker thread to
 * finishImport on the GUI thread, with m_importing set until it has been read or cancelled.
 */
#include "Nightcast_Monitor/ownsites/OwnSitesWindow.h"

#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "Nightcast_Monitor/ownsites/OwnSiteForm.h"

#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

QPushButton* makeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    // The parent owns the button. The object name stays the same in every language, unlike the
    // translated text.
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

// Reads the store anew on each call, so the answer reflects what is saved now and not what the
// list shows. Gives nullopt when no site has the key.
std::optional<OwnSite> storedSite(const QString& key)
{
    for (const OwnSite& site : OwnSitesStore::read(*AppGroup::defaults()).sites) {
        if (site.key == key)
            return site;
    }
    return std::nullopt;
}

} // namespace

OwnSitesWindow::OwnSitesWindow(QWidget* parent)
    : QWidget(parent)
    , m_stored(new SharedSetting(SharedSettingsTable::ownSites, this))
    , m_list(new QListWidget(this))
    , m_problem(new QLabel(this))
    , m_edit(makeButton(tr("Edit…"), u"ownSitesEditButton"_s, this))
    , m_remove(makeButton(tr("Remove"), u"ownSitesRemoveButton"_s, this))
    , m_import(makeButton(tr("Import…"), u"ownSitesImportButton"_s, this))
{
    setObjectName(u"ownSitesWindow"_s);
    setWindowTitle(tr("My Sites"));
    m_list->setObjectName(u"ownSitesList"_s);
    m_problem->setObjectName(u"ownSitesProblem"_s);
    m_problem->setWordWrap(true);
    // Plain text keeps any markup characters in a problem message from being interpreted as
    // formatting.
    m_problem->setTextFormat(Qt::PlainText);

    auto* add = makeButton(tr("Add…"), u"ownSitesAddButton"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_import);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_problem);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(460, 340);

    connect(add, &QPushButton::clicked, this, &OwnSitesWindow::add);
    connect(m_import, &QPushButton::clicked, this, &OwnSitesWindow::chooseImport);
    // The key is looked up at click time; with nothing selected the click does nothing.
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (const auto key = selectedKey())
            edit(*key);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (const auto key = selectedKey())
            remove(*key);
    });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { edit(item->data(Qt::UserRole).toString()); });
    // The row that looks current is the one Edit and Remove act on: a list given focus makes its first
    // row current without selecting it, which would show a current row with both buttons disabled.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current && !current->isSelected())
            current->setSelected(true);
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        m_edit->setEnabled(selectedKey().has_value());
        m_remove->setEnabled(selectedKey().has_value());
    });
    connect(m_stored, &SharedSettingBase::valueChanged, this, &OwnSitesWindow::showSites);
    // Fills the list at once instead of waiting for the first change of the setting.
    showSites();
}

QString OwnSitesWindow::problemText() const
{
    // isHidden() reports only whether the label itself was hidden, so the text is available even
    // before the window is shown; isVisible() would be false until then.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void OwnSitesWindow::add()
{
    openForm(this, std::nullopt);
}

void OwnSitesWindow::edit(const QString& key)
{
    openForm(this, key);
}

void OwnSitesWindow::remove(const QString& key)
{
    askToRemove(this, key);
}

void OwnSitesWindow::openForm(QWidget* parent, const std::optional<QString>& key)
{
    // No key gives nullopt, which the form takes as a new site.
    auto* form = new OwnSiteForm(key ? storedSite(*key) : std::nullopt, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // With a parent only that window is blocked; without one there is no window to be modal to, so
    // the whole application is blocked.
    form->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    form->show();
}

void OwnSitesWindow::askToRemove(QWidget* parent, const QString& key)
{
    // The lookup supplies the name for the question and ends quietly if the site has gone in the
    // meantime.
    const auto site = storedSite(key);
    if (!site)
        return;
    auto* box = new QMessageBox(QMessageBox::Question, tr("Remove Site"),
                                tr("Remove %1 from your sites?").arg(site->name),
                                QMessageBox::Yes | QMessageBox::Cancel, parent);
    box->setObjectName(u"ownSitesRemoveQuestion"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // open() returns before the user answers, so the key is captured by value: the caller's
    // reference may be gone by then. Any way of closing the box other than Yes, such as Cancel or
    // Escape, leaves the store untouched.
    QObject::connect(box, &QMessageBox::finished, box, [box, key](int) {
        if (box->clickedButton() != box->button(QMessageBox::Yes))
            return;
        const auto store = AppGroup::defaults();
        const auto result = OwnSitesStore::remove(*store, key);
        if (!result.written)
            QMessageBox::warning(box->parentWidget(), tr("Remove Site"), result.error.value_or(QString()));
        announceWrite();
    });
    box->open();
}

void OwnSitesWindow::chooseImport()
{
    // The running import's progress dialog is in front; a second file would only be ignored.
    if (m_importing)
        return;
    auto* dialog = new QFileDialog(this, tr("Import Sites"), QDir::homePath(), tr("Site catalogs (*.json)"));
    dialog->setObjectName(u"ownSitesImportDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this, &OwnSitesWindow::importFile);
    dialog->open();
}

void OwnSitesWindow::importFile(const QString& path)
{
    // Checked here as well as in chooseImport, because this method can be called directly and a
    // file dialog may have been open before another import began. The flag is used only on the GUI
    // thread, so a plain bool is enough.
    if (m_importing)
        return;
    m_importing = true;
    m_import->setEnabled(false);

    using Read = std::variant<QList<OwnSite>, QString>;
    // Shared by the cancel handler and the worker, so it lives as long as either needs it, even if
    // the window is destroyed first. It is atomic because one thread writes it while another reads
    // it.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    auto* watcher = new QFutureWatcher<Read>(this);
    // The range 0 to 0 makes the bar a busy indicator, as no count of steps is known.
    auto* progress = new QProgressDialog(tr("Importing sites from %1…").arg(QDir::toNativeSeparators(path)),
                                         tr("Cancel"), 0, 0, this);
    progress->setObjectName(u"ownSitesImportProgress"_s);
    progress->setWindowTitle(tr("Import Sites"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // A small file is done before the dialog would flash up.
    progress->setMinimumDuration(400);

    // Common end of a finished and a cancelled import. Disconnecting both objects lets only one
    // outcome through: after a cancel, the worker's later finish no longer reaches finishImport.
    // deleteLater() is needed because this runs inside a signal from one of the two objects.
    const auto done = [this, watcher, progress] {
        watcher->disconnect(this);
        watcher->deleteLater();
        progress->disconnect(this);
        progress->deleteLater();
        m_importing = false;
        m_import->setEnabled(true);
    };
    connect(progress, &QProgressDialog::canceled, this, [this, cancelled, done] {
        // The reading thread stops at its next step; what it gives is dropped.
        cancelled->store(true);
        done();
        emit importFinished(QString());
    });
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, path, done] {
        const Read read = watcher->result();
        done();
        finishImport(read, path);
    });
    // The future is set after the connections, so a very quick read cannot finish unheard. A plain
    // QtConcurrent::run task cannot be cancelled through its future, hence the callback that polls
    // the flag. The worker captures only the path and the flag, nothing of the window.
    watcher->setFuture(QtConcurrent::run([path, cancelled] {
        return OwnSitesStore::readCatalogFile(path, [cancelled] { return cancelled->load(); });
    }));
}

// The variant holds either the sites read or an error text. The store is written here, after the
// worker is done, so a cancelled read has added nothing.
void OwnSitesWindow::finishImport(const std::variant<QList<OwnSite>, QString>& read, const QString& path)
{
    OwnSitesStore::ImportResult result;
    if (const QString* error = std::get_if<QString>(&read)) {
        result.error = *error;
    } else {
        result = OwnSitesStore::addImported(*AppGroup::defaults(), std::get<QList<OwnSite>>(read), path);
        if (!result.error)
            announceWrite();
    }
    QString message =
        result.error ? *result.error : tr("%n site(s) imported.", nullptr, int(result.imported));
    // Tested apart from the error, so the backup note follows either kind of message, after a
    // blank line.
    if (result.backupPath)
        message += u"\n\n"_s + tr("The sites stored before could not be read; they were kept in %1.")
                                   .arg(QDir::toNativeSeparators(*result.backupPath));
    auto* box = new QMessageBox(result.error ? QMessageBox::Warning : QMessageBox::Information,
                                tr("Import Sites"), message, QMessageBox::Ok, this);
    box->setObjectName(u"ownSitesImportResult"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    // open() does not block, so this signal goes out while the result box is still showing.
    emit importFinished(message);
}

void OwnSitesWindow::announceWrite()
{
    // Removal and import must both end up here: nothing in this class calls showSites after a
    // write.
    emit SharedSettingNotifier::instance().written(SettingsKeys::ownSites);
}

void OwnSitesWindow::showSites()
{
    const auto stored = OwnSitesStore::read(*AppGroup::defaults());
    m_problem->setText(
        stored.problem.value_or(QString()) +
        (stored.problem ? u" "_s + tr("It is left as it is until you save a change.") : QString()));
    m_problem->setVisible(stored.problem.has_value());
    // Must be read before clear(), which discards the items holding the keys.
    const auto selected = selectedKey();
    m_list->clear();
    for (const OwnSite& site : stored.sites) {
        // A site named Hill with region North and key k1 is shown as "Hill (North · k1)", and
        // without a region as "Hill (k1)".
        const QString place = site.region.isEmpty() ? site.key : site.region + u" · "_s + site.key;
        auto* item = new QListWidgetItem(site.name + u" ("_s + place + u")"_s, m_list);
        // The key travels with the row, so editing and removing need not parse the label, and two
        // sites of the same name stay distinct.
        item->setData(Qt::UserRole, site.key);
        // An empty optional equals no key, so nothing is selected if nothing was before or if the
        // selected site is gone.
        if (selected == site.key)
            item->setSelected(true);
    }
    // Set explicitly because a refill that selects no row, like the first one, need not emit a
    // selection change; the buttons would otherwise start enabled.
    m_edit->setEnabled(selectedKey().has_value());
    m_remove->setEnabled(selectedKey().has_value());
}

std::optional<QString> OwnSitesWindow::selectedKey() const
{
    // QListWidget's default mode allows one selected row at most, so the first is the only one.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(Qt::UserRole).toString();
}

} // namespace NightcastMonitor
