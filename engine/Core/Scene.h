#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/GameObject.h"

namespace engine {

class Engine;

// Owns the game objects and their components and drives their lifecycle steps.
class Scene {
public:
    explicit Scene(Engine& engine) : _engine(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return _engine; }

    // Creates an active object, optionally under a parent.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Marks for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys now: disable steps, destroy steps, then the objects go.
    void DestroyImmediate(GameObject& object);
    // Destroys every object, kept ones included (shutting down).
    void DestroyAll();
    // Keeps the object's root across scene loads.
    void KeepOnLoad(GameObject& object);

    // First active object with the tag, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // First active object with the name, or nullptr.
    GameObject* Find(std::string_view name) const;
    // First live component of type T in creation order (or any, with includeInactive).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed() && (includeInactive || c->IsLive())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed() && (includeInactive || c->IsLive())) result.push_back(t);
        return result;
    }

    // Inside a construction scope, creation steps wait until the outermost scope ends, so a
    // builder can configure components before they wake. Scopes nest.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();
    // Ends a scope whose building failed: when it is the outermost, the components made in it
    // never wake (a half-built scene must not start its services).
    void AbandonConstruction();
    bool Constructing() const { return _constructionDepth > 0; }

    // Frame steps, called by the engine in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    // Destroys every root object that is not kept across loads.
    void UnloadAllButKept();
    // Calls `notice` on every live component that has woken, in creation order.
    void Broadcast(const std::function<void(Component&)>& notice);

    std::size_t ObjectCount() const { return _objects.size(); }
    std::size_t ComponentCount() const { return _components.size(); }
    // Root objects in creation order.
    std::vector<GameObject*> Roots() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Wake(Component& component);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void Compact();
    // A per-frame step list: the live components that may have that step, in creation order.
    struct StepList {
        std::vector<Component*> items;
        bool sorted = true;
    };
    void Enlist(StepList& list, bool Component::*member, Component& component);
    template <class Call>
    void RunStepList(StepList& list, bool Component::*member, const bool Component::*none, ErrorPolicy::Step step,
                     Call call);

    Engine& _engine;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order; compacted at the end of the frame
    // Subsets of _components in the same order, so a frame visits only what has work to do:
    // those live but not yet started, and the live ones that may have an Update or LateUpdate of
    // their own (a type is known to have none once its base step ran). Enabling adds a component;
    // a pass drops those it finds off or without the step, so hidden worlds cost nothing.
    std::vector<Component*> _startPending;  // live and not started: enabled since the last pass
    bool _startPendingSorted = true;
    std::uint64_t _serials = 0;
    StepList _updaters;
    StepList _lateUpdaters;
    std::uint64_t _compactions = 0;  // a pass stops if the lists it walks were compacted under it
    std::vector<std::unique_ptr<Component>> _graveyard;
    std::vector<Component*> _pendingWake;
    std::vector<Ref<GameObject>> _pendingObjectDestroy;
    std::vector<Ref<Component>> _pendingComponentDestroy;
    int _constructionDepth = 0;
    bool _needsCompact = false;
};

// Opens a construction scope for as long as it lives; left by an exception, it abandons it.
class ConstructionScope {
public:
    explicit ConstructionScope(Scene& scene) : _scene(scene), _exceptions(std::uncaught_exceptions()) {
        _scene.BeginConstruction();
    }
    // A creation step that throws while the scope wakes its components passes the error on.
    ~ConstructionScope() noexcept(false) {
        if (std::uncaught_exceptions() > _exceptions)
            _scene.AbandonConstruction();
        else
            _scene.EndConstruction();
    }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Scene& _scene;
    int _exceptions;
};

}  // namespace engine
