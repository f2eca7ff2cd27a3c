#pragma once

#include <QString>
#include <QStringView>
#include <variant>

namespace NightcastKit::ServiceHost {

// Why an entry was turned down, in words for the person who typed it.
struct Refusal
{
    QString message;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// A host name, an IPv4 address or a bracketed IPv6 address, optionally followed by ":" and a port from
// 1 to 65535, with surrounding blanks dropped and the name in lower case. Anything that could add a path,
// a query or user information to the address is refused, since the result goes straight after "https://".
std::variant<QString, Refusal> parse(QStringView entry);

// True for names under ".invalid", which can never resolve: the build's stand-in until a real service is
// chosen.
bool isPlaceholder(QStringView host);

} // namespace NightcastKit::ServiceHost
