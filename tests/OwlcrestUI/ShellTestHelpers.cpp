/*
 * Lets tests watch what a user would see: https addresses opened through QDesktopServices go to a
 * recorder, and message boxes are read and answered by a timer. Both work for as long as their
 * object lives.
 */
#include "ShellTestHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace NightcastTest {

UrlRecorder::UrlRecorder()
{
    // The slot is found by name at run time, so "open" must match an invokable method that takes a
    // QUrl.
    QDesktopServices::setUrlHandler(u"https"_s, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    // Without this, QDesktopServices would keep pointing at a destroyed object.
    QDesktopServices::unsetUrlHandler(u"https"_s);
}

ModalAnswerer::ModalAnswerer(QString buttonName)
    : m_buttonName(std::move(buttonName))
{
    // Runs once an event loop turns, which may be the one a modal dialog starts, so this object
    // must be created before the dialog blocks.
    QTimer::singleShot(0, this, &ModalAnswerer::poll);
}

void ModalAnswerer::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        QTimer::singleShot(10, this, &ModalAnswerer::poll);
        return;
    }
    // Everything is copied before the click, since that closes the box and may end its life.
    text = box->text();
    informativeText = box->informativeText();
    buttons.clear();
    for (QAbstractButton* button : box->buttons())
        buttons.append(button->text());
    ++answered;
    // The button is looked up by object name, not by its label; if it is absent, the box is
    // rejected so that the test does not hang.
    if (auto* button = box->findChild<QAbstractButton*>(m_buttonName))
        button->click();
    else
        box->reject();
    // Keeps answering, so that a second dialog would be counted too.
    QTimer::singleShot(10, this, &ModalAnswerer::poll);
}

} // namespace NightcastTest
