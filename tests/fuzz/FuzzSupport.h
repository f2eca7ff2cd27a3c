#pragma once

// Shared by the libFuzzer harnesses: each defines LLVMFuzzerTestOneInput; built with -DNIGHTCAST_FUZZ=ON
// (clang) libFuzzer drives it, otherwise ReplayMain.cpp feeds it every file of the seed corpora.

#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace NightcastFuzz {

// The process's application object, made on first use on the offscreen platform (fonts and painting
// need one; nothing is shown).
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // kept for the life of the process, as libFuzzer never returns
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Takes the first byte off `input`; 0 when there is none.
inline std::uint8_t takeByte(QByteArray& input)
{
    if (input.isEmpty())
        return 0;
    const auto byte = std::uint8_t(input.at(0));
    input.remove(0, 1);
    return byte;
}

// Takes `input` up to its first line break (dropped); all of it when there is none.
inline QByteArray takeLine(QByteArray& input)
{
    const qsizetype end = input.indexOf('\n');
    const QByteArray line = end < 0 ? input : input.left(end);
    input.remove(0, end < 0 ? input.size() : end + 1);
    return line;
}

} // namespace NightcastFuzz

#ifndef NIGHTCAST_FUZZ_REPLAY_MAIN
// Made before the first input, so libFuzzer's leak check does not take the application for a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    NightcastFuzz::ensureApplication();
    return 0;
}
#endif

// A finding is a crash, so a broken property aborts rather than returning.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            qFatal("fuzz check failed: %s (%s:%d)", #condition, __FILE__, __LINE__);                         \
    } while (false)
