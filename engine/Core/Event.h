#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/ErrorPolicy.h"
#include "engine/Core/Object.h"

namespace engine {

// A callable with an identity: two callbacks bound to the same (object, member function)
// compare equal, so the pair can be unsubscribed later; any other callable equals only its copies.
template <class... Args>
class Callback {
public:
    Callback() = default;

    // Wraps any callable; it compares equal only to copies of this callback.
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
    Callback(F&& function) : _function(std::forward<F>(function)), _id(NextId()) {}

    // Binds a member function; when the target is a scene object that has been destroyed the
    // call is skipped.
    template <class T>
    static Callback Bind(T* target, void (T::*method)(Args...)) {
        Callback c;
        c._target = target;
        std::memcpy(c._method, &method, std::min(sizeof(method), sizeof(c._method)));
        if constexpr (std::is_base_of_v<Object, T>) {
            c._owner = static_cast<const Object*>(target);
            std::weak_ptr<char> life = static_cast<const Object*>(target)->LifeToken();
            c._function = [target, method, life](Args... args) {
                if (!life.expired()) (target->*method)(args...);
            };
        } else {
            c._function = [target, method](Args... args) { (target->*method)(args...); };
        }
        return c;
    }

    void operator()(Args... args) const {
        if (_function) _function(args...);
    }
    explicit operator bool() const { return static_cast<bool>(_function); }

    // The scene object a member function is bound to; none for any other callable.
    const Object* Owner() const { return _owner; }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (a._target || b._target)
            return a._target == b._target && std::memcmp(a._method, b._method, sizeof(a._method)) == 0;
        return a._id == b._id;
    }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::function<void(Args...)> _function;
    const void* _target = nullptr;
    const Object* _owner = nullptr;
    char _method[2 * sizeof(void*)] = {};
    std::uint64_t _id = 0;
};

// A typed list of callbacks. Subscribing appends; unsubscribing removes the most recently added
// equal callback; raising calls the callbacks present at that moment, in order.
template <class... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;

    // Appends a callback.
    void Subscribe(CallbackType callback) { _callbacks.push_back(std::move(callback)); }

    // Appends a member function of target.
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Subscribe(CallbackType::Bind(target, method));
    }

    // Removes the most recently added callback equal to this one; does nothing when absent.
    void Unsubscribe(const CallbackType& callback) {
        for (auto it = _callbacks.rbegin(); it != _callbacks.rend(); ++it) {
            if (*it == callback) {
                _callbacks.erase(std::next(it).base());
                return;
            }
        }
    }

    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Unsubscribe(CallbackType::Bind(target, method));
    }

    // Calls every callback, in subscription order; does nothing without subscribers. A callback
    // that throws is logged (see ErrorPolicy) and the next one is called.
    void Raise(Args... args) const {
        if (_callbacks.empty()) return;
        const std::vector<CallbackType> snapshot = _callbacks;
        for (const CallbackType& callback : snapshot)
            ErrorPolicy::Call(callback.Owner(), ErrorPolicy::Step::Listener, [&] { callback(args...); });
    }

    // Number of subscribed callbacks.
    std::size_t Count() const { return _callbacks.size(); }
    bool Empty() const { return _callbacks.empty(); }
    void Clear() { _callbacks.clear(); }

private:
    std::vector<CallbackType> _callbacks;
};

// A designer hook: an event whose listeners the scene builders add.
template <class... Args>
using Hook = Event<Args...>;

}  // namespace engine
