#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

class QTranslator;

namespace NightcastKit {

// The texts the desktop shows for the product outside its own windows: the launchers and their actions,
// the widget's login entry and the software centre's listing. The build writes their translations into
// the installed desktop files and metainfo from this class's messages in the .ts files
// (packaging/localize.py); the login entry the application writes at run time takes them from the
// installed translations, so both say the same in every language the product ships.
class DesktopEntry
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::DesktopEntry)

public:
    // Loads every shipped language's translations; a language whose file is missing is left out.
    DesktopEntry();
    ~DesktopEntry();
    DesktopEntry(const DesktopEntry&) = delete;
    DesktopEntry& operator=(const DesktopEntry&) = delete;

    // "key=<source>", then "key[xx]=<translation>" for each loaded language that translates it, each
    // line ending in a newline and written as a desktop file's string value.
    QString keyLines(QLatin1String key, const char* source) const;

    // The widget's launcher and login entry.
    static const char* widgetName();
    static const char* widgetComment();

    // The texts only the build's desktop files and metainfo carry; listed here so that the .ts files
    // keep them.
    static QList<const char*> packagingTexts();

private:
    QList<std::pair<QString, std::shared_ptr<QTranslator>>> m_translators;
};

} // namespace NightcastKit
