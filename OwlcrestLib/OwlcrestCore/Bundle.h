#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace OwlcrestCore {

// A resource bundle: a folder named "<name>.bundle" holding images, colours and one strings table per
// language ("<lang>.lproj/Localizable.strings").
class Bundle
{
public:
    // The folders a module's bundle is looked for in: NightcastSupport::ResourceBundle::searchPlaces().
    static QStringList searchPlaces();

    // The bundle at `path`, when that folder exists.
    static std::optional<Bundle> open(const QString& path);

    // The first "<name>.bundle" folder under one of `places`.
    static std::optional<Bundle> locate(const QString& name, const QStringList& places = searchPlaces());

    // As `locate`, but a bundle found nowhere is a broken installation: the process stops with
    // "unable to find bundle named <name>".
    static Bundle require(const QString& name, const QStringList& places = searchPlaces());

    QString path() const { return m_path; }

    // The path of "<name>.<type>" inside the bundle, when it exists.
    std::optional<QString> pathForResource(const QString& name, const QString& type) const;

    // The text under `key` in "<table>.strings" of this bundle, or the key itself when the table or the
    // key is missing. Each table is read once per process.
    QString localizedString(const QString& key,
                            const QString& table = QString::fromUtf16(u"Localizable")) const;

    bool operator==(const Bundle&) const = default;

private:
    explicit Bundle(QString path)
        : m_path(std::move(path))
    {}

    QString m_path;
};

// Reads the entries of a strings table: lines of `"key" = "value";`, with /* */ and // comments and the
// escapes \" \\ \n \t. Entries that do not follow that shape are skipped.
QHash<QString, QString> parseStringsTable(const QString& text);

} // namespace OwlcrestCore
