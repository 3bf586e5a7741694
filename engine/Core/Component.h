#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/ErrorPolicy.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. It is live while enabled and its object is active in
// the hierarchy. The engine calls the lifecycle steps below; override what you need.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;

    // The component's own flag. Default: true.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsLive() const;
    bool IsDestroyed() const { return _destroyed; }

    // Lifecycle steps, in the order the engine calls them.
    virtual void Awake() {}      // creation step: once, when the object is first active
    virtual void OnEnable() {}   // each time it becomes live
    virtual void Start() {}      // once, before its first frame
    // The base steps mark the component as having none, so the scene stops calling them.
    virtual void Update() { _noUpdate = true; }          // every frame while live
    virtual void LateUpdate() { _noLateUpdate = true; }  // after every frame while live
    virtual void OnDisable() {}  // each time it stops being live
    virtual void OnDestroy() {}  // when destroyed (only if it was ever created)

    // Application notices, to every live component: the game is about to quit (once), the
    // window gained or lost the focus, the app went to the background or came back.
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a sequence of this component; its remaining steps never run.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Calls `call` after `delaySeconds` of scaled time, under a name that can be cancelled.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    // Calls `call` after `delaySeconds`, then every `repeatSeconds`.
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;
    friend void ErrorPolicy::Report(const Object*, ErrorPolicy::Step) noexcept;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _started = false;
    bool _destroyed = false;
    bool _waitingForConstruction = false;
    std::uint64_t _serial = 0;    // creation order within its scene
    bool _noUpdate = false;       // its type has no Update of its own
    bool _noLateUpdate = false;   // its type has no LateUpdate of its own
    bool _inUpdaters = false;     // listed in the scene's Update list
    bool _inLateUpdaters = false; // listed in the scene's LateUpdate list
    mutable std::uint32_t _failedSteps = 0;  // steps already logged as failed (ErrorPolicy)
};

}  // namespace engine
