/*
 * Checks how a typed host entry, with or without a port, is normalised or refused, and how a
 * placeholder host is recognised. parse() yields either the normalised text or a Refusal whose
 * message is meant for the person who typed the entry. Its table holds accepted and refused
 * entries alike, and an empty expected host marks the refused ones. isPlaceholder() is tested
 * apart from parse(), with hosts that have not been normalised first.
 */
#include "NightcastKit/network/ServiceHost.h"

#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

class TestServiceHost : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void isPlaceholder_data();
    void isPlaceholder();
};

void TestServiceHost::parse_data()
{
    QTest::addColumn<QString>("entry");
    // The normalised host, or empty when the entry must be refused.
    QTest::addColumn<QString>("host");
    // A passage the refusal must contain.
    QTest::addColumn<QString>("reason");

    QTest::newRow("name") << u"charts.example.org"_s << u"charts.example.org"_s << QString();
    QTest::newRow("name with port") << u"charts.example.org:8443"_s << u"charts.example.org:8443"_s
                                    << QString();
    // Surrounding blanks are cut and capitals lowered, so entries that differ only in these give
    // the same host.
    QTest::newRow("blanks and capitals")
        << u"  Charts.Example.ORG "_s << u"charts.example.org"_s << QString();
    QTest::newRow("single label") << u"localhost:9"_s << u"localhost:9"_s << QString();
    QTest::newRow("IPv4 with port") << u"127.0.0.1:8443"_s << u"127.0.0.1:8443"_s << QString();
    // The brackets separate the colons of the address from the one before the port, and they stay
    // in the normalised host.
    QTest::newRow("IPv6 with port") << u"[::1]:8443"_s << u"[::1]:8443"_s << QString();
    QTest::newRow("IPv6 alone") << u"[2001:db8::1]"_s << u"[2001:db8::1]"_s << QString();
    // The port is normalised as a number: 0443 becomes 443.
    QTest::newRow("leading zeros in port") << u"a.test:0443"_s << u"a.test:443"_s << QString();

    // Blanks are cut before the check for emptiness, so three spaces count as no entry.
    QTest::newRow("empty") << u"   "_s << QString() << u"it is empty"_s;
    // A scheme gets its own advice instead of the general message about permitted characters that
    // the path in the next row gets.
    QTest::newRow("scheme") << u"https://charts.example.org"_s << QString() << u"leave out the “https://”"_s;
    QTest::newRow("path") << u"charts.example.org/csk"_s << QString() << u"only letters"_s;
    QTest::newRow("query") << u"a.test?x=1"_s << QString() << u"only letters"_s;
    QTest::newRow("user information") << u"me@a.test"_s << QString() << u"only letters"_s;
    QTest::newRow("inner blank") << u"a test"_s << QString() << u"only letters"_s;
    QTest::newRow("underscore") << u"a_b.test"_s << QString() << u"only letters"_s;
    QTest::newRow("empty label") << u"a..test"_s << QString() << u"only letters"_s;
    QTest::newRow("hyphen at label end") << u"a-.test"_s << QString() << u"only letters"_s;
    // A DNS label may have at most 63 characters, so 64 is the first length to be refused.
    QTest::newRow("label of 64") << QString(64, u'a') + u".test"_s << QString() << u"only letters"_s;
    // Each character here would be fine in a name, but an entry shaped like an IPv4 address is not
    // accepted as a name when one of its numbers exceeds 255.
    QTest::newRow("mistyped IPv4") << u"127.0.0.256"_s << QString() << u"only letters"_s;
    QTest::newRow("non-ASCII") << u"zürich.test"_s << QString() << u"only letters"_s;
    QTest::newRow("port missing") << u"a.test:"_s << QString() << u"port after “:” is missing"_s;
    // 0 and 65536 lie just outside the valid ports on either side.
    QTest::newRow("port zero") << u"a.test:0"_s << QString() << u"from 1 to 65535"_s;
    QTest::newRow("port too big") << u"a.test:65536"_s << QString() << u"from 1 to 65535"_s;
    QTest::newRow("port not a number") << u"a.test:https"_s << QString() << u"from 1 to 65535"_s;
    // The port is blamed, not the name: what follows the first colon, "1:2", is not a number.
    QTest::newRow("two ports") << u"a.test:1:2"_s << QString() << u"from 1 to 65535"_s;
    QTest::newRow("unclosed IPv6") << u"[::1"_s << QString() << u"never closed"_s;
    QTest::newRow("not IPv6") << u"[a.test]"_s << QString() << u"not an IPv6 address"_s;
    // A zone names an interface of one machine; the address is refused with it, though fe80::1
    // alone is valid IPv6.
    QTest::newRow("IPv6 zone") << u"[fe80::1%25eth0]"_s << QString() << u"not an IPv6 address"_s;
    QTest::newRow("text after IPv6") << u"[::1]x"_s << QString() << u"only a port"_s;
}

void TestServiceHost::parse()
{
    QFETCH(QString, entry);
    QFETCH(QString, host);
    QFETCH(QString, reason);

    const auto parsed = ServiceHost::parse(entry);
    // std::get_if gives a null pointer for the alternative that the variant does not hold, so
    // these two pointers also tell which outcome it was.
    const auto* accepted = std::get_if<QString>(&parsed);
    const auto* refused = std::get_if<ServiceHost::Refusal>(&parsed);
    if (!host.isEmpty()) {
        // On success refused is null, so the text for a failure must test it before reading the
        // message. The check further down does the same with accepted.
        QVERIFY2(accepted, refused ? qPrintable(refused->message) : "");
        QCOMPARE(*accepted, host);
        return;
    }
    QVERIFY2(refused, accepted ? qPrintable(*accepted) : "");
    const QString message = refused->message;
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The refusal repeats what was typed and shows what would be accepted.
    QVERIFY2(message.contains(u"“"_s + entry + u"”"_s), qPrintable(message));
    QVERIFY2(message.contains(u"charts.example.org:8443"_s), qPrintable(message));
}

void TestServiceHost::isPlaceholder_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("placeholder");

    // The last label decides: a name ending in "invalid", a top-level domain reserved for names
    // that must not resolve, is a placeholder.
    QTest::newRow("build default") << u"chart-service.invalid"_s << true;
    QTest::newRow("with port") << u"chart-service.invalid:443"_s << true;
    // Neither case nor the dot that ends a fully qualified name may hide the placeholder.
    QTest::newRow("capitals and final dot") << u"Chart.INVALID."_s << true;
    QTest::newRow("real name") << u"charts.example.org"_s << false;
    // The same word in front of another domain means nothing, so a search for "invalid" anywhere
    // in the text would fail this row.
    QTest::newRow("invalid as a label") << u"invalid.example.org"_s << false;
    QTest::newRow("address") << u"127.0.0.1:8443"_s << false;
    QTest::newRow("IPv6") << u"[::1]:8443"_s << false;
}

void TestServiceHost::isPlaceholder()
{
    QFETCH(QString, host);
    QFETCH(bool, placeholder);
    QCOMPARE(ServiceHost::isPlaceholder(host), placeholder);
}

QTEST_GUILESS_MAIN(TestServiceHost)
#include "tst_servicehost.moc"
