#pragma once

// Running a coroutine to its end from a test. QCoro::waitFor never returns when the task throws, so tests
// use settle(), which catches the exception and gives up after a time limit instead of hanging.
//
//   const auto outcome = NightcastTest::settle(service.fetchChart(key));
//   QVERIFY(outcome.finished);
//   if (auto error = outcome.errorAs<ChartError>()) ...

#include <QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>

namespace NightcastTest {

template<typename T> struct Settled
{
    bool finished = false;        // false: still running when the time limit passed
    std::optional<T> value;       // the result, when it returned
    std::exception_ptr exception; // what it threw, when it threw

    // The exception as an E, when it threw one.
    template<typename E> std::optional<E> errorAs() const
    {
        if (!exception)
            return std::nullopt;
        try {
            std::rethrow_exception(exception);
        } catch (const E& error) {
            return error;
        } catch (...) {
            return std::nullopt;
        }
    }
};

namespace detail {

template<typename T>
QCoro::Task<> runToEnd(QCoro::Task<T> task, std::shared_ptr<Settled<T>> state, QPointer<QEventLoop> loop)
{
    try {
        state->value.emplace(co_await task);
    } catch (...) {
        state->exception = std::current_exception();
    }
    state->finished = true;
    if (loop)
        loop->quit();
}

} // namespace detail

// Runs the event loop until the task ends or `timeoutMs` passes.
template<typename T> Settled<T> settle(QCoro::Task<T>&& task, int timeoutMs = 30000)
{
    auto state = std::make_shared<Settled<T>>();
    QEventLoop loop;
    detail::runToEnd<T>(std::move(task), state, QPointer<QEventLoop>(&loop));
    if (!state->finished) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *state;
}

} // namespace NightcastTest
