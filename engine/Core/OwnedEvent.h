#pragma once

#include "engine/Core/Event.h"

namespace engine {

// An event that anyone may subscribe to but only its owner class may raise.
template <class Owner, class... Args>
class OwnedEvent {
public:
    using CallbackType = Callback<Args...>;

    void Subscribe(CallbackType callback) { _event.Subscribe(std::move(callback)); }
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        _event.Subscribe(target, method);
    }
    void Unsubscribe(const CallbackType& callback) { _event.Unsubscribe(callback); }
    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        _event.Unsubscribe(target, method);
    }
    std::size_t Count() const { return _event.Count(); }

private:
    friend Owner;
    void Raise(Args... args) const { _event.Raise(args...); }

    Event<Args...> _event;
};

}  // namespace engine
