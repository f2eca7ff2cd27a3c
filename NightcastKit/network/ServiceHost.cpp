/*
 * Turns a typed chart service address into one normalised "host" or "host:port" string, or into a
 * refusal whose text tells the user what to correct. The entry is trimmed and lower-cased, split
 * into host and port, and each part is checked, so the first fault found decides the message.
 * Nothing is looked up on the network. A separate test recognises hosts under the reserved
 * "invalid" domain.
 */
#include "NightcastKit/network/ServiceHost.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace NightcastKit::ServiceHost {

namespace {

class Texts
{
    // Gives the free functions here a tr() with a translation context of their own.
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::ServiceHost)
};

} // namespace

namespace {

constexpr qsizetype maximumNameLength = 253;

Refusal refusal(QStringView entry, const QString& why)
{
    // Both values go in with one arg() call, so a "%2" typed in the entry is shown as typed and
    // not replaced.
    return Refusal{Texts::tr("“%1” is not a chart service address: %2 Enter a host name, optionally "
                             "with a port, such as charts.example.org or charts.example.org:8443.")
                       .arg(entry, why)};
}

bool isHostName(const QString& name)
{
    // Letters, digits and inner hyphens in dot-separated labels of at most 63 characters.
    static const QRegularExpression label(u"^[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?$"_s);
    if (name.isEmpty() || name.size() > maximumNameLength)
        return false;
    const QStringList labels = name.split(u'.');
    // split() keeps empty parts, so "a..b" and a trailing dot, as in "example.org.", fail here.
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    // An all-digit last label is a mistyped IPv4 address, not a name.
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    return !digits.match(labels.constLast()).hasMatch();
}

bool isIPv4(const QString& text)
{
    static const QRegularExpression dotted(u"^[0-9]{1,3}(?:\\.[0-9]{1,3}){3}$"_s);
    QHostAddress address;
    return dotted.match(text).hasMatch() && address.setAddress(text) &&
           address.protocol() == QAbstractSocket::IPv4Protocol;
}

} // namespace

std::variant<QString, Refusal> parse(QStringView entry)
{
    const QString text = entry.trimmed().toString().toLower();
    if (text.isEmpty())
        return refusal(entry, Texts::tr("it is empty."));

    if (text.contains(u"://"_s))
        return refusal(entry, Texts::tr("leave out the “https://”; only the host goes here."));

    QString host = text;
    QString port;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return refusal(entry, Texts::tr("the “[” of an IPv6 address is never closed."));
        // For "[::1]:8443" close is 4, so the host is "::1", rest is ":8443" and the port "8443".
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return refusal(entry, Texts::tr("only a port may follow an IPv6 address."));
        port = rest.mid(1);
        QHostAddress address;
        if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv6Protocol ||
            host.contains(u'%'))
            return refusal(entry, Texts::tr("“%1” is not an IPv6 address.").arg(host));
        host = u"["_s + host + u"]"_s;
        if (!rest.isEmpty() && port.isEmpty())
            return refusal(entry, Texts::tr("the port after “:” is missing."));
    } else {
        // An IPv6 address without brackets is cut at its first colon and refused: "2001:db8::1"
        // leaves "2001", an all-digit label.
        const qsizetype colon = text.indexOf(u':');
        if (colon >= 0) {
            host = text.left(colon);
            port = text.mid(colon + 1);
            if (port.isEmpty())
                return refusal(entry, Texts::tr("the port after “:” is missing."));
        }
        if (!isIPv4(host) && !isHostName(host))
            return refusal(entry, Texts::tr("a host name has only letters, digits, hyphens and dots."));
    }

    if (!port.isEmpty()) {
        static const QRegularExpression digits(u"^[0-9]{1,5}$"_s);
        // Five digits at most cannot overflow toInt(); anything else becomes 0, which the range
        // check refuses.
        const int number = digits.match(port).hasMatch() ? port.toInt() : 0;
        if (number < 1 || number > 65535)
            return refusal(entry, Texts::tr("the port must be a number from 1 to 65535."));
        // Printing the number again drops leading zeros: "00080" gives ":80".
        return host + u":"_s + QString::number(number);
    }
    return host;
}

bool isPlaceholder(QStringView host)
{
    QStringView name = host;
    // A bracketed IPv6 address has colons of its own, so it is not cut.
    if (!name.startsWith(u'[')) {
        const qsizetype colon = name.indexOf(u':');
        if (colon >= 0)
            name = name.left(colon);
    }
    if (name.endsWith(u'.'))
        name.chop(1);
    // The leading dot keeps "notinvalid" from matching, while "charts.invalid.:443" does match.
    return name.compare(u"invalid", Qt::CaseInsensitive) == 0 ||
           name.endsWith(u".invalid", Qt::CaseInsensitive);
}

} // namespace NightcastKit::ServiceHost
