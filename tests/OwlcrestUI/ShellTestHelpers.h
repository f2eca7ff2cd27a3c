#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace NightcastTest {

// Takes the place of the browser: every https address the code under test opens lands in `opened`.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

// Answers the next modal dialog from a queued single-shot, since the dialog runs its own event loop:
// records its texts and buttons, then clicks the button with the given object name.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(QString buttonName);

    int answered = 0;
    QString text;
    QString informativeText;
    QStringList buttons;

private:
    void poll();

    QString m_buttonName;
};

} // namespace NightcastTest
