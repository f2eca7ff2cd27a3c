#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

namespace OwlcrestCore {

// A version text exactly as written (never normalised) and a build number.
struct VersionNumber
{
    QString version;
    qint64 build = 0;

    // The host application's own version, or none when its build is not an integer or its version has
    // no numeric components.
    static std::optional<VersionNumber> installed();
    static std::optional<VersionNumber> installed(const QString& shortVersion, const QString& build);

    // The version's dot-separated non-negative integers; none when any piece is empty or not such an
    // integer ("1..2", ".5", "1.2.", "1.2b").
    std::optional<QList<qint64>> components() const;

    // Components compared left to right, a shorter list padded with zeros; equal components leave it to
    // the build. False when either side has no components.
    bool isNewer(const VersionNumber& other) const;

    // "1.4.2 (57)".
    QString display() const;

    bool operator==(const VersionNumber&) const = default;
};

inline size_t qHash(const VersionNumber& number, size_t seed = 0)
{
    return qHashMulti(seed, number.version, number.build);
}

// A base-10 integer as the standard parse reads it: an optional sign, then digits only; none on
// overflow or anything else.
std::optional<qint64> parseInteger(QStringView text);

} // namespace OwlcrestCore
