#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class Component;
class GameObject;
class Object;

// One error policy for the frame: an exception out of a call the engine makes into game code
// (a lifecycle step, a trigger or hit call, an event listener, an animation event, a pointer
// event, a delayed call, an application notice) is caught at that call and logged with the object's path and the
// component's type, and the frame goes on with the next call. Each step of a component is
// logged the first time it fails, so a step that fails every frame does not flood the log.
// Errors while a scene is built are not caught here: the scene builders let them through.
namespace ErrorPolicy {

// The calls the engine guards.
enum class Step : std::uint8_t {
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    Trigger,
    ColliderHit,
    AnimationEvent,
    Listener,
    Pointer,
    DelayedCall,
    Notice,
};

// "Awake", "Update", "event listener", ... for messages.
const char* StepName(Step step);

// The object's names from its root down: "World0/TrainingBag1/Zone".
std::string ObjectPath(const GameObject& object);

// The class of an object, readable ("TrainingImpactForce", "engine::Animator").
std::string TypeName(const Object& object);

// Logs the exception being handled, for `owner` (a component, or the object a listener is bound
// to; none for a free function). Call it from a catch block only.
void Report(const Object* owner, Step step) noexcept;

// Calls `call()`; an exception out of it is reported for `owner` and goes no further.
template <class F>
void Call(const Object* owner, Step step, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (...) {
        Report(owner, step);
    }
}

}  // namespace ErrorPolicy

}  // namespace engine
