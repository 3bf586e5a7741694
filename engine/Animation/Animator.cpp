/*
 * Steps a shared, read-only controller through one playback record per layer, calling behaviours
 * and event handlers on the way. Evaluate walks the layers in order; each delivers owed calls,
 * advances time into a window, then uses that window for both events and exit times. Play only
 * rewrites the layer record and calls no behaviours, while a transition makes its exit and entry
 * calls itself. Since callbacks may destroy or stop the animator, the functions that run them
 * return false as soon as evaluation must end, and their callers must then return without touching
 * members.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/Animation/IAnimationEventHandler.h"
#include "engine/Core/ErrorPolicy.h"
#include "engine/Animation/StateMachineBehaviourRegistry.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Log/Log.h"

namespace engine {

// Callbacks may destroy the animator or switch it off; after each one the evaluation asks this
// whether it may go on. It never touches the animator once its life token has expired.
class Animator::Guard {
public:
    explicit Guard(const Animator& animator)
        : _life(animator.LifeToken()), _animator(animator), _wasLive(animator.IsLive()) {}

    bool Gone() const { return _life.expired(); }
    // Gone is tested first because the reference dangles once the animator is destroyed. An
    // animator that was live at the start must stay live; one stepped by a direct Evaluate while
    // not live only has to exist, or its first callback would end the step.
    bool Running() const { return !Gone() && (!_wasLive || _animator.IsLive()); }

private:
    std::weak_ptr<char> _life;
    const Animator& _animator;
    bool _wasLive;
};

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The running step holds references into _layers, and clearing that vector below would leave
    // them dangling.
    if (_evaluating) {
        Log::Error("an animator cannot change its controller from its own behaviours or events");
        return;
    }
    _controller = std::move(controller);
    _warned.clear();
    _layers.clear();
    _parameters = _controller ? AnimatorParameters(_controller->parameters()) : AnimatorParameters();
    if (!_controller) return;
    for (const AnimatorLayer& definition : _controller->layers()) {
        // A new layer has entered false, so its default state gets its entry calls in the first
        // step rather than here. Only the per-state slots are sized now; the first CallBehaviours
        // for a state makes the instances.
        Layer layer;
        layer.weight = definition.defaultWeight;
        layer.state = definition.defaultState;
        layer.behaviours.resize(definition.states.size());
        layer.behavioursMade.assign(definition.states.size(), false);
        _layers.push_back(std::move(layer));
    }
}

// Parameters -----------------------------------------------------------------------------------

std::string Animator::Describe() const {
    const std::string controller = _controller ? "controller '" + _controller->name() + "'" : "no controller";
    return "animator on '" + gameObject().name + "' (" + controller + ")";
}

// Turns an id into the index _parameters uses. The setters and getters all go through it, so a
// wrong type never reaches the stored values. With orTrigger a trigger also passes, which GetBool
// uses. Without a controller it returns -1 silently; a missing or mistyped parameter gives -1 with
// the warning.
int Animator::Parameter(int id, std::string_view name, AnimatorParameterType type, bool orTrigger) const {
    if (!_controller) return -1;
    const int index = _controller->ParameterIndex(id);
    const char* problem = "has no parameter";
    if (index >= 0) {
        const AnimatorParameterType actual = _controller->parameters()[index].type;
        if (actual == type || (orTrigger && actual == AnimatorParameterType::Trigger)) return index;
        problem = "has another type for parameter";
    }
    // Callers write parameters every frame; one warning per id is enough.
    if (_warned.insert(id).second) {
        const std::string what = name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
        Log::Warning(Describe() + " " + problem + " " + what);
    }
    return -1;
}

bool Animator::HasParameter(int id) const { return _controller && _controller->ParameterIndex(id) >= 0; }

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(StringToHash(name), name, AnimatorParameterType::Float); i >= 0) _parameters.SetFloat(i, value);
}
void Animator::SetFloat(int id, float value) {
    if (int i = Parameter(id, {}, AnimatorParameterType::Float); i >= 0) _parameters.SetFloat(i, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(StringToHash(name), name, AnimatorParameterType::Int); i >= 0) _parameters.SetInt(i, value);
}
void Animator::SetInteger(int id, int value) {
    if (int i = Parameter(id, {}, AnimatorParameterType::Int); i >= 0) _parameters.SetInt(i, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(StringToHash(name), name, AnimatorParameterType::Bool); i >= 0) _parameters.SetBool(i, value);
}
void Animator::SetBool(int id, bool value) {
    if (int i = Parameter(id, {}, AnimatorParameterType::Bool); i >= 0) _parameters.SetBool(i, value);
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger); i >= 0) _parameters.SetBool(i, true);
}
void Animator::SetTrigger(int id) {
    if (int i = Parameter(id, {}, AnimatorParameterType::Trigger); i >= 0) _parameters.SetBool(i, true);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger); i >= 0) _parameters.SetBool(i, false);
}
void Animator::ResetTrigger(int id) {
    if (int i = Parameter(id, {}, AnimatorParameterType::Trigger); i >= 0) _parameters.SetBool(i, false);
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(StringToHash(name), name, AnimatorParameterType::Float);
    return i >= 0 ? _parameters.Float(i) : 0.0f;
}
float Animator::GetFloat(int id) const {
    const int i = Parameter(id, {}, AnimatorParameterType::Float);
    return i >= 0 ? _parameters.Float(i) : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(StringToHash(name), name, AnimatorParameterType::Int);
    return i >= 0 ? _parameters.Int(i) : 0;
}
int Animator::GetInteger(int id) const {
    const int i = Parameter(id, {}, AnimatorParameterType::Int);
    return i >= 0 ? _parameters.Int(i) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(StringToHash(name), name, AnimatorParameterType::Bool, true);
    return i >= 0 && _parameters.Bool(i);
}
bool Animator::GetBool(int id) const {
    const int i = Parameter(id, {}, AnimatorParameterType::Bool, true);
    return i >= 0 && _parameters.Bool(i);
}

// Layers and states -----------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const { return _controller ? _controller->LayerIndex(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) return;
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return _controller && _controller->StateIndex(layer, stateNameHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), layer, normalizedTime, stateName);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayState(stateNameHash, layer, normalizedTime, {});
}

void Animator::PlayState(int stateHash, int layerIndex, float normalizedTime, std::string_view nameForMessage) {
    int state = -1;
    // A negative layer searches the layers in order, and layerIndex takes the first that has the
    // state. If none has it, layerIndex stays negative and the warning names no layer.
    if (_controller && layerIndex < 0) {
        for (int i = 0; i < LayerCount() && state < 0; ++i)
            if ((state = _controller->StateIndex(i, stateHash)) >= 0) layerIndex = i;
    } else if (_controller) {
        state = _controller->StateIndex(layerIndex, stateHash);
    }
    if (state < 0) {
        const std::string what =
            nameForMessage.empty() ? "with id " + std::to_string(stateHash) : "'" + std::string(nameForMessage) + "'";
        Log::Warning(Describe() + " cannot play state " + what +
                     (layerIndex >= 0 ? " on layer " + std::to_string(layerIndex) : std::string()));
        return;
    }
    Layer& layer = _layers[layerIndex];
    // The left state's exit calls are owed; only the first Play before a frame owes them.
    if (layer.entered) {
        // If A is running and Play(B) and Play(C) both come before the next step, A's exit is
        // stored once and B gets neither entry nor exit calls. The info is taken now because state
        // and time are overwritten below.
        layer.pendingExit = layer.state;
        layer.pendingExitInfo = InfoOf(layerIndex, layer.state, layer.time);
        layer.entered = false;
    }
    layer.state = state;
    layer.time = std::max(0.0, static_cast<double>(normalizedTime));
    // Windows are otherwise open at the start, so without this an event exactly at the starting
    // time would be skipped.
    layer.includeStart = true;
    layer.previousState = -1;
    layer.blendElapsed = layer.blendDuration = 0.0f;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    const AnimatorState& definition = _controller->layers()[layer].states[state];
    return AnimatorStateInfo{definition.nameHash, static_cast<float>(time), definition.length, definition.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return InfoOf(layer, _layers[layer].state, _layers[layer].time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[layer].previousState >= 0;
}

AnimatorLayerPose Animator::GetLayerPose(int layerIndex) const {
    AnimatorLayerPose pose;
    if (layerIndex < 0 || layerIndex >= LayerCount()) return pose;
    const Layer& layer = _layers[layerIndex];
    const std::vector<AnimatorState>& states = _controller->layers()[layerIndex].states;
    pose.stateHash = states[layer.state].nameHash;
    pose.time = AnimationTimeline::ClipTime(states[layer.state], layer.time);
    pose.layerWeight = layer.weight;
    if (layer.previousState >= 0) {
        pose.previousStateHash = states[layer.previousState].nameHash;
        pose.previousTime = AnimationTimeline::ClipTime(states[layer.previousState], layer.previousTime);
        // previousState is set only for a duration above 0, so this never divides by zero. With
        // 0.1 s elapsed of a 0.4 s blend the weight is 0.25.
        pose.blendWeight = std::clamp(layer.blendElapsed / layer.blendDuration, 0.0f, 1.0f);
    }
    return pose;
}

std::vector<StateMachineBehaviour*> Animator::Behaviours() const {
    std::vector<StateMachineBehaviour*> result;
    for (const Layer& layer : _layers)
        for (const auto& perState : layer.behaviours)
            for (const auto& behaviour : perState)
                if (behaviour) result.push_back(behaviour.get());
    return result;
}

// Evaluation ------------------------------------------------------------------------------------

void Animator::Update() { Evaluate(gameObject().scene().engine().time().deltaTime); }

void Animator::Evaluate(float deltaSeconds) {
    // The negated test refuses NaN along with 0 and negative steps. A nested call from a callback
    // finds _evaluating set and does nothing.
    if (!_controller || !(deltaSeconds > 0.0f) || _evaluating) return;
    // Keeps states and events alive even if a callback destroys this animator.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    const Guard guard(*this);
    _evaluating = true;
    for (int layer = 0; layer < LayerCount(); ++layer)
        if (!EvaluateLayer(layer, deltaSeconds, guard)) break;
    // Cleared also when the step was cut short by switching off, or later calls would all be
    // refused. Once the animator is destroyed the member must not be written.
    if (!guard.Gone()) _evaluating = false;
}

bool Animator::EvaluateLayer(int index, float deltaSeconds, const Guard& guard) {
    // 1. Calls owed since Play() or the first frame.
    bool enteredNow = false;
    if (!DeliverOwedCalls(index, enteredNow, guard)) return false;
    // 2. Time.
    const TimeWindow window = Advance(_layers[index], _controller->layers()[index], deltaSeconds);
    // 3. Events crossed.
    if (!FireEvents(index, window, guard)) return false;
    // 4. One transition at most.
    if (const int transition = FindTransition(index, window); transition >= 0)
        return TakeTransition(index, transition, guard);
    // 5. The running state's update, unless it only began this frame.
    const Layer& layer = _layers[index];
    // entered can be false again here if an event handler called Play; that state must get its
    // entry before any update.
    if (enteredNow || !layer.entered) return true;
    return CallBehaviours(index, layer.state, Phase::Update, InfoOf(index, layer.state, layer.time), guard);
}

bool Animator::DeliverOwedCalls(int index, bool& enteredNow, const Guard& guard) {
    Layer& layer = _layers[index];
    if (layer.pendingExit >= 0) {
        const int left = std::exchange(layer.pendingExit, -1);
        const AnimatorStateInfo info = layer.pendingExitInfo;
        if (!CallBehaviours(index, left, Phase::Exit, info, guard)) return false;
    }
    if (!layer.entered) {
        // Set before the calls, so a Play from an entry behaviour finds the state entered and owes
        // it an exit. The state is read only now because the exit calls above may have played
        // another one.
        layer.entered = enteredNow = true;
        if (!CallBehaviours(index, layer.state, Phase::Enter, InfoOf(index, layer.state, layer.time), guard))
            return false;
    }
    return true;
}

// Gives normalised time per second. With animator speed 1 and no speed parameter, a state of
// length 2 and speed 1.5 advances 0.75 a second. The controller refuses lengths that are not above
// 0, so the division holds. The result can be negative, which runs the state backwards.
double Animator::StateRate(const AnimatorState& state) const {
    const double factor = state.speedParameter >= 0 ? _parameters.Float(state.speedParameter) : 1.0;
    return static_cast<double>(speed) * state.speed * factor / state.length;
}

TimeWindow Animator::Advance(Layer& layer, const AnimatorLayer& definition, float deltaSeconds) {
    TimeWindow window{layer.time, layer.time, layer.includeStart};
    // Held at 0 below but not limited above: past 1 a looping state's time counts loops and a
    // non-looping one's keeps growing, which exit times above 1 rely on.
    layer.time = std::max(0.0, layer.time + deltaSeconds * StateRate(definition.states[layer.state]));
    window.to = layer.time;
    // A paused or backward step keeps includeStart, so an event at the start waits for the first
    // step that moves forward.
    if (window.to > window.from) layer.includeStart = false;
    if (layer.previousState >= 0) {
        const double rate = StateRate(definition.states[layer.previousState]);
        layer.previousTime = std::max(0.0, layer.previousTime + deltaSeconds * rate);
        // The blend follows the animator's speed but not the states' own, and a negative speed
        // pauses it instead of undoing it.
        layer.blendElapsed += deltaSeconds * std::max(0.0f, speed);
        if (layer.blendElapsed >= layer.blendDuration) layer.previousState = -1;
    }
    return window;
}

bool Animator::FireEvents(int index, const TimeWindow& window, const Guard& guard) {
    const Layer& layer = _layers[index];
    // A layer at weight 0 is not seen, so its clips raise nothing.
    if (!(layer.weight > 0.0f) || !(window.to > window.from)) return true;
    // Collected before any call. The pointers lead into the controller, which Evaluate keeps
    // alive, and a handler that calls Play does not change which of them are still sent.
    std::vector<const AnimationEvent*> events;
    AnimationTimeline::CrossedEvents(_controller->layers()[index].states[layer.state], window, events);
    for (const AnimationEvent* event : events)
        if (!SendEvent(*event, guard)) return false;
    return true;
}

bool Animator::SendEvent(const AnimationEvent& event, const Guard& guard) {
    // Handlers are gathered first because one of them may add or destroy components while it runs.
    // Each is checked again just before its call, so one destroyed meanwhile is skipped and one
    // added meanwhile misses this event.
    std::vector<Ref<Component>> handlers;
    for (Component* component : gameObject().GetComponents<Component>())
        if (dynamic_cast<IAnimationEventHandler*>(component)) handlers.emplace_back(component);
    for (const Ref<Component>& handler : handlers) {
        Component* component = handler.Get();
        if (!component || component->IsDestroyed()) continue;
        ErrorPolicy::Call(component, ErrorPolicy::Step::AnimationEvent,
                          [&] { dynamic_cast<IAnimationEventHandler*>(component)->OnAnimationEvent(event); });
        if (!guard.Running()) return false;
    }
    return true;
}

// Both lists hold transition indexes in definition order, so the earlier of two that hold wins.
// This only reads; triggers stay set until TakeTransition.
int Animator::FindTransition(int index, const TimeWindow& window) const {
    const AnimatorLayer& definition = _controller->layers()[index];
    const Layer& layer = _layers[index];
    for (const int t : _controller->AnyStateTransitions(index)) {
        const AnimatorTransition& transition = definition.transitions[t];
        // Without this an AnyState transition whose conditions stay true would restart its own
        // target on every step.
        if (transition.to == layer.state && !transition.canTransitionToSelf) continue;
        if (_parameters.HoldAll(transition.conditions)) return t;
    }
    const AnimatorState& state = definition.states[layer.state];
    for (const int t : _controller->TransitionsFrom(index, layer.state)) {
        const AnimatorTransition& transition = definition.transitions[t];
        // On a looping state with an exit time below 1, the conditions must hold in the very step
        // that crosses it; otherwise the transition waits for the next loop.
        if (transition.hasExitTime && !AnimationTimeline::ReachedExitTime(state, transition, window)) continue;
        if (_parameters.HoldAll(transition.conditions)) return t;
    }
    return -1;
}

bool Animator::TakeTransition(int index, int transitionIndex, const Guard& guard) {
    const AnimatorTransition& transition = _controller->layers()[index].transitions[transitionIndex];
    Layer& layer = _layers[index];
    // Used up before any behaviour runs, so a trigger set again by an exit or entry call survives
    // for a later transition.
    _parameters.ConsumeTriggers(transition.conditions);
    const int left = layer.state;
    const AnimatorStateInfo leftInfo = InfoOf(index, left, layer.time);
    const bool leftWasEntered = layer.entered;
    // The blend starts from the left state where it stood.
    layer.previousState = transition.duration > 0.0f ? left : -1;
    layer.previousTime = layer.time;
    layer.blendElapsed = 0.0f;
    layer.blendDuration = transition.duration;
    layer.state = transition.to;
    layer.time = std::max(0.0, static_cast<double>(transition.offset));
    layer.includeStart = true;
    // The layer already names the new state when the exit calls run, and entered is false, so a
    // Play from one of them replaces the destination without owing it an exit.
    layer.entered = false;
    // A state that Play started during this step, and that is left before its entry calls, gets no
    // exit calls either.
    if (leftWasEntered && !CallBehaviours(index, left, Phase::Exit, leftInfo, guard)) return false;
    // An exit call may have played another state; whichever is current now is the one entered.
    layer.entered = true;
    return CallBehaviours(index, layer.state, Phase::Enter, InfoOf(index, layer.state, layer.time), guard);
}

bool Animator::CallBehaviours(int index, int state, Phase phase, const AnimatorStateInfo& info, const Guard& guard) {
    Layer& layer = _layers[index];
    auto& instances = layer.behaviours[state];
    // Instances are made on the first call for a state and kept until SetController, so they still
    // hold their data when the state is entered again.
    if (!layer.behavioursMade[state]) {
        // The flag keeps an unregistered type from being logged again on later calls; its null
        // slot is skipped below.
        layer.behavioursMade[state] = true;
        for (const std::string& type : _controller->layers()[index].states[state].behaviours) {
            instances.push_back(StateMachineBehaviourRegistry::Create(type));
            if (!instances.back()) Log::Error(Describe() + ": no state behaviour is registered as '" + type + "'");
        }
    }
    for (std::size_t i = 0; i < instances.size(); ++i) {
        StateMachineBehaviour* behaviour = instances[i].get();
        if (!behaviour) continue;
        switch (phase) {
        case Phase::Enter: behaviour->OnStateEnter(*this, info, index); break;
        case Phase::Update: behaviour->OnStateUpdate(*this, info, index); break;
        case Phase::Exit: behaviour->OnStateExit(*this, info, index); break;
        }
        if (!guard.Running()) return false;
    }
    return true;
}

}  // namespace engine
