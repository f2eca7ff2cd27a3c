/*
 * Turns the JSON text of a faults file into a table of faults by site key, and keeps that table in
 * step with the file on disk. A lookup through faultFor first lets refresh compare the file's
 * bytes with those seen last, and only changed contents are parsed again. Parsing is all or
 * nothing: the first error comes back as text in place of a table. A refused file therefore
 * changes the stored problem but leaves the previous table in use.
 */
#include "tools/chart-server/FaultTable.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace NightcastChartServer {

namespace {

std::optional<Fault::Body> bodyNamed(const QString& name)
{
    if (name == u"chart"_s)
        return Fault::Body::chart;
    if (name == u"empty"_s)
        return Fault::Body::empty;
    if (name == u"not-an-image"_s)
        return Fault::Body::notAnImage;
    if (name == u"truncated"_s)
        return Fault::Body::truncated;
    if (name == u"huge"_s)
        return Fault::Body::huge;
    if (name == u"oversized"_s)
        return Fault::Body::oversized;
    if (name == u"thin"_s)
        return Fault::Body::thin;
    return std::nullopt;
}

// Starts from a default Fault and overwrites only the members present, so an absent member keeps
// its default. The first bad member ends the parse.
std::variant<Fault, QString> parseFault(const QJsonObject& object)
{
    Fault fault;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString& name = it.key();
        const QJsonValue value = it.value();
        if (name == u"status"_s) {
            // toInt gives the fallback -1 for a fraction or a number outside int, so 404.5 fails
            // the range check just as 99 does.
            const int status = value.toInt(-1);
            if (!value.isDouble() || status < 100 || status > 599)
                return u"\"status\" must be an HTTP status from 100 to 599"_s;
            fault.status = status;
        } else if (name == u"contentType"_s) {
            // The outer optional is set and the inner one left empty. Assigning std::nullopt
            // instead would clear the outer one and bring back the normal Content-Type.
            if (value.isNull())
                fault.contentType = std::optional<QByteArray>();
            else if (value.isString())
                fault.contentType = value.toString().toUtf8();
            else
                return u"\"contentType\" must be a text or null"_s;
        } else if (name == u"body"_s) {
            // A value that is not a string converts to an empty one, which bodyNamed does not
            // know, so it is refused too.
            const auto body = bodyNamed(value.toString());
            if (!body)
                return u"\"body\" must be chart, empty, not-an-image, truncated, huge, oversized or thin"_s;
            fault.body = *body;
        } else if (name == u"delayMs"_s) {
            const int delay = value.toInt(-1);
            if (!value.isDouble() || delay < 0)
                return u"\"delayMs\" must be a whole number of milliseconds"_s;
            fault.delayMs = delay;
        } else if (name == u"end"_s) {
            if (value == u"close"_s)
                fault.end = ConnectionEnd::tcpClose;
            else if (value == u"close-notify"_s)
                fault.end = ConnectionEnd::tlsCloseNotify;
            else
                return u"\"end\" must be close or close-notify"_s;
        } else if (name == u"drop"_s) {
            // The type is checked first because toBool turns the text "true" into false without
            // complaint.
            if (!value.isBool())
                return u"\"drop\" must be true or false"_s;
            fault.drop = value.toBool();
        } else {
            return u"unknown member \""_s + name + u"\""_s;
        }
    }
    return fault;
}

} // namespace

std::variant<Faults, QString> parseFaults(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return error.errorString() + u" at offset "_s + QString::number(error.offset);
    if (!document.isObject())
        return u"the file must hold one JSON object from site key to fault"_s;
    Faults faults;
    const QJsonObject table = document.object();
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it.value().isObject())
            return it.key() + u": a fault must be a JSON object"_s;
        auto fault = parseFault(it.value().toObject());
        // The site key goes in front, so the message tells which entry of the file to correct.
        if (auto* problem = std::get_if<QString>(&fault))
            return it.key() + u": "_s + *problem;
        faults.insert(it.key(), std::get<Fault>(fault));
    }
    return faults;
}

FaultFile::FaultFile(QString path)
    : m_path(std::move(path))
{}

std::optional<Fault> FaultFile::faultFor(const QString& key)
{
    refresh();
    const auto it = m_faults.constFind(key);
    return it == m_faults.cend() ? std::nullopt : std::optional<Fault>(*it);
}

void FaultFile::refresh()
{
    // The file is tiny; comparing its bytes on every request catches every change, including a
    // replacement within the same second, which timestamps and file watchers can miss.
    QFile file(m_path);
    // A file that cannot be opened counts as empty.
    const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (m_read && contents == m_contents)
        return;
    m_read = true;
    // Stored before parsing, so refused contents are not parsed again on each lookup; the problem
    // stays until the bytes change.
    m_contents = contents;
    if (contents.trimmed().isEmpty()) { // a missing or empty file means no faults
        m_faults.clear();
        m_problem.clear();
        return;
    }
    auto parsed = parseFaults(contents);
    if (auto* problem = std::get_if<QString>(&parsed)) {
        m_problem = *problem;
        return;
    }
    m_faults = std::get<Faults>(std::move(parsed));
    m_problem.clear();
}

} // namespace NightcastChartServer
