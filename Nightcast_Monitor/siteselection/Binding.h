#pragma once

#include <QObject>
#include <functional>

namespace NightcastMonitor {

// A two-way handle on a value that someone else owns: read it, write it, hear when it changes. Controls
// that edit an owner's value (the site picker editing a window's site or the default site) take one of
// these, so they neither copy the value nor care where it lives. A binding refers to its owner and must
// not outlive it.
template<typename T> class Binding
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Arranges for `onChange` to run, with `context` as the receiver, after every change of the value.
    using Observer = std::function<QMetaObject::Connection(QObject* context, std::function<void()> onChange)>;

    Binding(Getter get, Setter set, Observer observe)
        : m_get(std::move(get))
        , m_set(std::move(set))
        , m_observe(std::move(observe))
    {}

    // A binding on a QObject property given by its getter, setter and change signal.
    template<typename Owner, typename Value, typename Argument, typename Signal>
    static Binding forProperty(Owner* owner, Value (Owner::*get)() const, void (Owner::*set)(Argument),
                               Signal changed)
    {
        return Binding([owner, get] { return T((owner->*get)()); },
                       [owner, set](const T& value) { (owner->*set)(value); },
                       [owner, changed](QObject* context, std::function<void()> onChange) {
                           return QObject::connect(owner, changed, context,
                                                   [onChange = std::move(onChange)] { onChange(); });
                       });
    }

    T value() const { return m_get(); }
    void setValue(const T& value) const { m_set(value); }
    QMetaObject::Connection observe(QObject* context, std::function<void()> onChange) const
    {
        return m_observe(context, std::move(onChange));
    }

private:
    Getter m_get;
    Setter m_set;
    Observer m_observe;
};

} // namespace NightcastMonitor
