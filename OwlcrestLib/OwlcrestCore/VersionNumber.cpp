/*
 * Parses version texts and build numbers strictly and orders them. parseInteger() is the base:
 * components() applies it to each dotted piece, installed() uses both to refuse unusable input,
 * and isNewer() compares the resulting numbers. Nothing is rewritten on the way, so display()
 * shows the version text as given.
 */
#include "OwlcrestLib/OwlcrestCore/VersionNumber.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace OwlcrestCore {

std::optional<qint64> parseInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // A lone sign has no digits left and is refused, like empty text.
    if (text.isEmpty())
        return std::nullopt;
    // Accumulated as a negative number, whose range is one wider, so that the minimum parses too.
    qint64 value = 0;
    constexpr qint64 minimum = std::numeric_limits<qint64>::min();
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Checked before multiplying, so value never overflows. With value -922337203685477580,
        // digit 8 passes and gives exactly the minimum, while digit 9 is refused.
        if (value < (minimum + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart in 64 bits, so 9223372036854775808 without a
        // minus is an overflow.
        if (value == minimum)
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<VersionNumber> VersionNumber::installed()
{
    return installed(AppVersion::shortVersion(), AppVersion::build());
}

std::optional<VersionNumber> VersionNumber::installed(const QString& shortVersion, const QString& build)
{
    const auto buildNumber = parseInteger(build);
    if (!buildNumber)
        return std::nullopt;
    VersionNumber number{shortVersion, *buildNumber};
    if (!number.components())
        return std::nullopt;
    return number;
}

std::optional<QList<qint64>> VersionNumber::components() const
{
    QList<qint64> result;
    // split() keeps empty pieces and parseInteger() refuses them, so an empty version yields none
    // rather than an empty list.
    for (QStringView piece : QStringView(version).split(u'.')) {
        const auto value = parseInteger(piece);
        if (!value || *value < 0)
            return std::nullopt;
        result.append(*value);
    }
    return result;
}

bool VersionNumber::isNewer(const VersionNumber& other) const
{
    const auto mine = components();
    const auto theirs = other.components();
    if (!mine || !theirs)
        return false;
    const qsizetype length = std::max(mine->size(), theirs->size());
    for (qsizetype i = 0; i < length; ++i) {
        // Numbers are compared, not text, so 1.10 is newer than 1.9. A missing component reads as
        // 0, so 1.2 and 1.2.0 tie and the build decides.
        const qint64 a = mine->value(i, 0);
        const qint64 b = theirs->value(i, 0);
        if (a != b)
            return a > b;
    }
    return build > other.build;
}

QString VersionNumber::display() const
{
    return version + u" ("_s + QString::number(build) + QLatin1Char(')');
}

} // namespace OwlcrestCore
