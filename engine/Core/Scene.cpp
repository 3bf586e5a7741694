/*
 * Owns the objects of a scene and drives their components through wake, enable, start, update,
 * disable and destroy steps. Enabling a component queues its start and enlists it for the update
 * passes, which run in order of the serial given at registration. Destruction has two phases:
 * steps run and flags are set first, while the memory stays until Compact has taken the raw
 * pointers out of the lists. A counter that Compact bumps tells a running pass that its indices no
 * longer hold.
 */
#include "engine/Core/Scene.h"

#include <algorithm>

#include "engine/Core/Engine.h"
#include "engine/Core/ErrorPolicy.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
    for (GameObject* root : Roots()) DestroyImmediate(*root);
    _needsCompact = true;
    Compact();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    if (parent) {
        // The flag is copied directly because a new object has no components to wake. It matters
        // once one is added: under an inactive parent it stays asleep.
        object._activeInHierarchy = parent->gameObject()._activeInHierarchy;
        object._transform._parent = parent;
        parent->_children.push_back(&object._transform);
    }
    return object;
}

void Scene::Register(Component& component) {
    _components.push_back(&component);
    component._serial = ++_serials;
    if (Constructing()) {
        component._waitingForConstruction = true;
        _pendingWake.push_back(&component);
        return;
    }
    Wake(component);
}

void Scene::EndConstruction() {
    // Scopes nest: with depth 2, the first call leaves 1 and returns, and the second wakes what
    // both scopes gathered.
    if (--_constructionDepth > 0) return;
    std::vector<Component*> pending;
    pending.swap(_pendingWake);
    // All flags are cleared before the first wake, since an Awake may activate an object whose
    // components come later in the list, and Wake would refuse them. Reaching them again below is
    // harmless: _awoken and _enableDelivered stop a second delivery.
    for (Component* c : pending) c->_waitingForConstruction = false;
    for (Component* c : pending) {
        if (c->_destroyed || !c->_owner->ActiveInHierarchy()) continue;
        Wake(*c);
    }
}

void Scene::AbandonConstruction() {
    if (--_constructionDepth > 0) return;
    std::vector<Component*> pending;
    pending.swap(_pendingWake);
    // They stay asleep: no creation step, so no destroy step either when they go.
    for (Component* c : pending) c->_waitingForConstruction = false;
}

void Scene::Wake(Component& c) {
    if (c._destroyed || c._waitingForConstruction || !c._owner->ActiveInHierarchy()) return;
    if (!c._awoken) {
        // Set before the call, so a nested Wake of the same component, say from toggling its
        // object, does not run Awake twice. An Awake that throws is not retried either.
        c._awoken = true;
        ErrorPolicy::Call(&c, ErrorPolicy::Step::Awake, [&] { c.Awake(); });
    }
    // Awake may have switched the component or its object off, so the state is read after it.
    if (c._enabled && c._owner->ActiveInHierarchy()) DeliverEnable(c);
}

void Scene::DeliverEnable(Component& c) {
    if (c._enableDelivered || c._destroyed) return;
    // Keeps the steps paired: OnDisable runs only after a delivered OnEnable, and a second enable
    // in between does nothing.
    c._enableDelivered = true;
    if (!c._started) {
        _startPending.push_back(&c);
        _startPendingSorted = false;
    }
    if (!c._noUpdate) Enlist(_updaters, &Component::_inUpdaters, c);
    if (!c._noLateUpdate) Enlist(_lateUpdaters, &Component::_inLateUpdaters, c);
    ErrorPolicy::Call(&c, ErrorPolicy::Step::OnEnable, [&] { c.OnEnable(); });
}

void Scene::DeliverDisable(Component& c) {
    if (!c._enableDelivered) return;
    c._enableDelivered = false;
    ErrorPolicy::Call(&c, ErrorPolicy::Step::OnDisable, [&] { c.OnDisable(); });
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object._transform.Children()) CollectSubtree(child->gameObject(), out);
}

void Scene::Activate(GameObject& object) {
    // Parents wake before their children; children switched off themselves stay asleep.
    object._activeInHierarchy = true;
    // By index, because an Awake or OnEnable may add components and reallocate the vector. The
    // flag above must already be set, as Wake checks it.
    for (std::size_t i = 0; i < object._components.size(); ++i) Wake(*object._components[i]);
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        // Skips a child that a step has already woken, and wakes no more children once a step has
        // switched this object off again.
        if (c._activeSelf && !c._activeInHierarchy && object._activeInHierarchy) Activate(c);
    }
}

void Scene::Deactivate(GameObject& object) {
    // Children leave before their parents.
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        if (c._activeInHierarchy) Deactivate(c);
    }
    // Cleared before the disable steps, so OnDisable already sees its object as inactive, and a
    // component added there stays asleep.
    object._activeInHierarchy = false;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        DeliverDisable(c);
        _engine.scheduler().StopAll(c);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object._destroying) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked now but only its top is queued, so a later Destroy on a child
    // adds no second entry.
    for (GameObject* o : subtree) o->_destroying = true;
    _pendingObjectDestroy.emplace_back(&object);
}

void Scene::Destroy(Component& component) { _pendingComponentDestroy.emplace_back(&component); }

void Scene::DestroyImmediate(GameObject& object) {
    if (object._dead) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->_destroying = true;
    if (object._activeInHierarchy) Deactivate(object);
    // Destroy steps, children first.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // The list is parents first, so A with children B (holding C) and D, listed A, B, C, D, is
        // destroyed as D, C, B, A.
        GameObject& o = **it;
        for (std::size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            if (c._destroyed) continue;
            c._destroyed = true;
            if (c._awoken) ErrorPolicy::Call(&c, ErrorPolicy::Step::OnDestroy, [&] { c.OnDestroy(); });
            // After the destroy step, so nothing it started outlives the component.
            _engine.scheduler().StopAll(c);
            _engine.scheduler().CancelAllInvokes(c);
        }
    }
    if (Transform* parent = object._transform._parent) parent->DetachChild(&object._transform);
    object._transform._parent = nullptr;
    for (GameObject* o : subtree) {
        o->_transform._children.clear();
        o->_keepOnLoad = false;
        o->_dead = true;
    }
    _needsCompact = true;
}

void Scene::DestroyComponentNow(Component& c) {
    if (c._destroyed) return;
    DeliverDisable(c);
    c._destroyed = true;
    if (c._awoken) ErrorPolicy::Call(&c, ErrorPolicy::Step::OnDestroy, [&] { c.OnDestroy(); });
    _engine.scheduler().StopAll(c);
    _engine.scheduler().CancelAllInvokes(c);
    // The memory goes at the next compaction, once nothing lists it.
    auto& list = c._owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // The scene's component list, the start queue and the update lists may still hold raw
        // pointers to it, so ownership moves to the graveyard instead of ending here.
        _graveyard.push_back(std::move(*it));
        list.erase(it);
    }
    _needsCompact = true;
}

// Unloading reads the flag on roots only, so keeping a child keeps its whole tree.
void Scene::KeepOnLoad(GameObject& object) { object._transform.Root().gameObject()._keepOnLoad = true; }

// A linear scan in creation order, so the oldest active match wins. An object queued by Destroy
// can still be found until the flush.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects)
        if (!o->_dead && o->_activeInHierarchy && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> result;
    for (const auto& o : _objects)
        if (!o->_dead && o->_activeInHierarchy && o->tag == tag) result.push_back(o.get());
    return result;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (!o->_dead && o->_activeInHierarchy && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (!o->_dead && !o->_transform._parent) roots.push_back(o.get());
    return roots;
}

void Scene::RunStarts() {
    // Starts in creation order, as a walk over every component would; one created or made live
    // by a start step starts in the same pass when it comes later in that order, else next frame.
    auto bySerial = [](const Component* a, const Component* b) { return a->_serial < b->_serial; };
    if (!_startPendingSorted) {
        std::sort(_startPending.begin(), _startPending.end(), bySerial);
        _startPending.erase(std::unique(_startPending.begin(), _startPending.end()), _startPending.end());
        _startPendingSorted = true;
    }
    std::size_t kept = 0;
    std::uint64_t passed = 0;
    const std::uint64_t compactions = _compactions;
    // Compact erases entries and shifts the rest, so the pass ends when the count changes. Those
    // already started are dropped next time by the _started check.
    for (std::size_t i = 0; i < _startPending.size() && compactions == _compactions; ++i) {
        Component* c = _startPending[i];
        if (c->_destroyed || c->_started || !c->_awoken || !c->IsLive()) continue;  // enabling adds it again
        // Example: serials 3, 5 and 9 wait, and the Start of 5 enables 2 and creates 12. The rest
        // is merged to 2, 9, 12; 2 is below 5 and is kept for the next frame, while 9 and 12 start
        // in this pass.
        if (c->_waitingForConstruction || c->_serial < passed) {
            _startPending[kept++] = c;
            continue;
        }
        passed = c->_serial;
        c->_started = true;
        const std::size_t before = _startPending.size();
        ErrorPolicy::Call(c, ErrorPolicy::Step::Start, [c] { c->Start(); });
        if (_startPending.size() > before && compactions == _compactions) {
            // Keep the rest of the pass in creation order.
            const auto rest = _startPending.begin() + static_cast<std::ptrdiff_t>(i + 1);
            const auto added = _startPending.begin() + static_cast<std::ptrdiff_t>(before);
            std::sort(added, _startPending.end(), bySerial);
            std::inplace_merge(rest, added, _startPending.end(), bySerial);
        }
    }
    if (compactions == _compactions) {
        _startPending.resize(kept);
        _startPendingSorted = kept == 0;
    }
}

void Scene::Enlist(StepList& list, bool Component::*member, Component& c) {
    if (c.*member) return;
    c.*member = true;
    // Appending in growing serial order keeps the list sorted; adding 4 after 7 marks it for
    // sorting in the next pass.
    if (!list.items.empty() && (!list.items.back() || list.items.back()->_serial > c._serial)) list.sorted = false;
    list.items.push_back(&c);
}

// Shared by both update passes. `member` marks a component as listed; `none` marks one to leave
// out, and is read again after the call in case the step has set it.
template <class Call>
void Scene::RunStepList(StepList& list, bool Component::*member, const bool Component::*none, ErrorPolicy::Step step,
                        Call call) {
    // In creation order, as a walk over every component would: one enabled during the pass is
    // called in it when it comes later in that order, else from the next frame on.
    auto bySerial = [](const Component* a, const Component* b) { return a->_serial < b->_serial; };
    std::vector<Component*>& items = list.items;
    if (!list.sorted) std::sort(items.begin(), items.end(), bySerial);
    list.sorted = true;
    std::uint64_t passed = 0;
    const std::uint64_t compactions = _compactions;
    for (std::size_t i = 0; i < items.size() && compactions == _compactions; ++i) {
        Component* c = items[i];
        // Example: 8 is enabled during the step of 10. Merged in after it, 8 is below `passed` and
        // waits for the next frame.
        if (c->_serial < passed) {
            list.sorted = false;  // stays for the next frame
            continue;
        }
        if (c->_destroyed || c->*none || !c->IsLive()) {
            c->*member = false;  // enabling lists it again
            // Nulled rather than erased, which keeps i and the positions behind it valid; the
            // holes are removed after the pass.
            items[i] = nullptr;
            continue;
        }
        passed = c->_serial;
        if (!c->_started) continue;
        const std::size_t before = items.size();
        ErrorPolicy::Call(c, step, [&] { call(*c); });
        // The step may have led to a compaction, after which items[i] could be another component
        // or out of range.
        if (compactions != _compactions) break;
        if (c->*none) {
            c->*member = false;
            items[i] = nullptr;
        }
        if (items.size() > before) {
            // Enabled by the step: into the rest of the pass, in creation order.
            const auto rest = items.begin() + static_cast<std::ptrdiff_t>(i + 1);
            const auto added = items.begin() + static_cast<std::ptrdiff_t>(before);
            std::sort(added, items.end(), bySerial);
            std::inplace_merge(rest, added, items.end(), bySerial);
        }
    }
    if (compactions == _compactions) std::erase(items, nullptr);
}

void Scene::RunUpdates() {
    RunStepList(_updaters, &Component::_inUpdaters, &Component::_noUpdate, ErrorPolicy::Step::Update,
                [](Component& c) { c.Update(); });
}

void Scene::Broadcast(const std::function<void(Component&)>& notice) {
    // Components made by a notice wait for the next one.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (!c->_awoken || !c->IsLive()) continue;
        // One component's failure must not keep the others from hearing it (saving on quit).
        ErrorPolicy::Call(c, ErrorPolicy::Step::Notice, [&] { notice(*c); });
    }
}

void Scene::RunLateUpdates() {
    RunStepList(_lateUpdaters, &Component::_inLateUpdaters, &Component::_noLateUpdate, ErrorPolicy::Step::LateUpdate,
                [](Component& c) { c.LateUpdate(); });
}

void Scene::FlushDestroyed() {
    // Destroy steps may destroy more; keep going until nothing is pending.
    while (!_pendingObjectDestroy.empty() || !_pendingComponentDestroy.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out first, so requests made by destroy steps land in the emptied list and are
        // handled in the next round.
        components.swap(_pendingComponentDestroy);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(_pendingObjectDestroy);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
        Compact();
    }
    Compact();
}

void Scene::UnloadAllButKept() {
    for (GameObject* root : Roots())
        if (!root->_keepOnLoad) DestroyImmediate(*root);
    FlushDestroyed();
}

void Scene::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    // The lists are purged while the components still exist, as the predicates read _destroyed;
    // only then are the graveyard and the dead objects freed.
    std::erase_if(_components, [](const Component* c) { return c->_destroyed; });
    std::erase_if(_startPending, [](const Component* c) { return c->_destroyed; });
    auto bySerial = [](const Component* a, const Component* b) { return a->_serial < b->_serial; };
    for (StepList* list : {&_updaters, &_lateUpdaters}) {
        std::erase_if(list->items, [](const Component* c) { return !c || c->_destroyed; });
        list->sorted = std::is_sorted(list->items.begin(), list->items.end(), bySerial);
    }
    ++_compactions;
    _graveyard.clear();
    std::erase_if(_objects, [](const auto& o) { return o->_dead; });
}

}  // namespace engine
