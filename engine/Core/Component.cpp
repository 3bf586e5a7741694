/*
 * Connects a component to its surroundings through its owner: enable changes go to the scene,
 * routines and delayed calls to the engine's scheduler. Nearly all of it dereferences _owner, so
 * the component must be attached to an object first.
 */
#include "engine/Core/Component.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace engine {

Transform& Component::transform() const { return _owner->transform(); }

bool Component::IsLive() const { return _enabled && !_destroyed && _owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene& scene = _owner->scene();
    if (enabled) {
        // A component enabled before it has awoken, or under an inactive object, only stores the
        // flag; no enable step is delivered here.
        if (_awoken && _owner->ActiveInHierarchy()) scene.DeliverEnable(*this);
    } else {
        scene.DeliverDisable(*this);
    }
}

// Only the object's activity counts, so a disabled component on an active object can still start a
// routine. A refused start returns an empty handle.
RoutineHandle Component::StartRoutine(Routine routine) {
    // Sequences belong to a live object; one started off or after destruction would outlive it.
    if (_destroyed || !_owner->ActiveInHierarchy()) return {};
    Engine& engine = _owner->scene().engine();
    return engine.scheduler().Start(*this, std::move(routine), engine.time());
}

void Component::StopRoutine(RoutineHandle handle) { _owner->scene().engine().scheduler().Stop(handle); }

void Component::StopAllRoutines() { _owner->scene().engine().scheduler().StopAll(*this); }

bool Component::IsRunning(RoutineHandle handle) const {
    return _owner->scene().engine().scheduler().IsRunning(handle);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    // Unlike StartRoutine, this does not ask whether the object is active, so a call can be
    // scheduled on an inactive one.
    if (_destroyed) return;
    Engine& engine = _owner->scene().engine();
    // The repeat interval of 0 makes this a single call; InvokeRepeating passes its own interval
    // here.
    engine.scheduler().Invoke(*this, std::move(name), delaySeconds, 0.0f, std::move(call), engine.time());
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    if (_destroyed) return;
    Engine& engine = _owner->scene().engine();
    engine.scheduler().Invoke(*this, std::move(name), delaySeconds, repeatSeconds, std::move(call), engine.time());
}

void Component::CancelInvoke(std::string_view name) { _owner->scene().engine().scheduler().CancelInvoke(*this, name); }

void Component::CancelInvoke() { _owner->scene().engine().scheduler().CancelAllInvokes(*this); }

bool Component::IsInvoking(std::string_view name) const {
    return _owner->scene().engine().scheduler().IsInvoking(*this, name);
}

}  // namespace engine
