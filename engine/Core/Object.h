#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Base of everything a scene owns. Its life token lets weak references notice destruction.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Token that expires when this object is deleted.
    std::weak_ptr<char> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

// Thrown when code dereferences a reference whose target is gone.
struct MissingReferenceError : std::logic_error {
    using std::logic_error::logic_error;
};

// Weak handle to a scene object or component: once the target is destroyed it equals none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = static_cast<const Object*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when it is none or destroyed.
    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw MissingReferenceError("reference to a missing or destroyed object");
        return *target;
    }

    T* _target = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace engine
