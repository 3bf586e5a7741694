/*
 * Validates a controller once, at construction, and builds the index tables that the lookups
 * answer from. Parameters come first because states and conditions are checked against them; then
 * each layer's states, then its transitions. The first problem throws, so no half-checked
 * controller comes into being, and playback can use its state, parameter and transition indexes
 * without testing them again. Name hashes are computed and events sorted here, so the lists passed
 * in need neither. Lookups answer -1 or an empty list for what they do not find.
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>

#include "engine/Animation/AnimatorControllerError.h"
#include "engine/Animation/AnimatorHash.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& controller, const std::string& why) {
    throw AnimatorControllerError("animator controller '" + controller + "': " + why);
}

// The switch has no default, so a compiler can warn about an unhandled mode; the final return
// refuses a value outside the enum.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
    }
    return false;
}

// The transition lookups return references, so their empty answer needs an object that outlives
// the call.
const std::vector<int> kNoTransitions;

}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorLayer> layers)
    : _name(std::move(name)), _parameters(std::move(parameters)), _layers(std::move(layers)) {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        AnimatorParameter& parameter = _parameters[i];
        parameter.nameHash = AnimatorHash(parameter.name);
        // Ids are what callers pass every frame, so two names sharing one would be ambiguous.
        if (parameter.name.empty()) Fail(_name, "parameter " + std::to_string(i) + " has no name");
        // emplace refuses a key already present, which catches both equal names and different
        // names with the same hash in one test.
        if (!_parameterByHash.emplace(parameter.nameHash, static_cast<int>(i)).second)
            Fail(_name, "parameter '" + parameter.name + "' is defined twice (or shares its id)");
    }
    if (_layers.empty()) Fail(_name, "needs at least one layer");
    _tables.resize(_layers.size());
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (_layers[j].name == _layers[i].name) Fail(_name, "layer '" + _layers[i].name + "' is defined twice");
        CheckLayer(static_cast<int>(i));
    }
}

void AnimatorController::CheckLayer(int layerIndex) {
    AnimatorLayer& layer = _layers[layerIndex];
    LayerIndexTables& tables = _tables[layerIndex];
    if (layer.states.empty()) Fail(_name, "layer '" + layer.name + "' has no states");
    if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
        Fail(_name, "layer '" + layer.name + "': weight must be within 0..1");
    if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
        Fail(_name, "layer '" + layer.name + "': default state index is out of range");
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
        AnimatorState& state = layer.states[s];
        // CheckState sets nameHash, so it must run before the hash is used as a key.
        CheckState(layer, state);
        if (!tables.stateByHash.emplace(state.nameHash, static_cast<int>(s)).second)
            Fail(_name, "layer '" + layer.name + "': state '" + state.name + "' is defined twice (or shares its id)");
    }
    tables.fromState.resize(layer.states.size());
    for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
        const AnimatorTransition& transition = layer.transitions[t];
        CheckTransition(layer, transition, static_cast<int>(t));
        // CheckTransition has bounded the source index, so fromState can be indexed here.
        // Appending in definition order gives earlier transitions priority: if transitions 0 and 2
        // leave state 1, fromState[1] is {0, 2}.
        if (transition.from == kAnyState)
            tables.fromAnyState.push_back(static_cast<int>(t));
        else
            tables.fromState[transition.from].push_back(static_cast<int>(t));
    }
}

void AnimatorController::CheckState(const AnimatorLayer& layer, AnimatorState& state) {
    const std::string where = "layer '" + layer.name + "', state '" + state.name + "': ";
    if (state.name.empty()) Fail(_name, "layer '" + layer.name + "' has a state without a name");
    state.nameHash = AnimatorHash(state.name);
    // 0 stands for "no state" in state infos and poses.
    if (state.nameHash == 0) Fail(_name, where + "the name's id is 0, which is reserved");
    // The negated form also refuses NaN. The playback rate is divided by the length, so 0 cannot
    // be let in.
    if (!(state.length > 0.0f)) Fail(_name, where + "length must be greater than 0");
    // -1 means the state has no speed parameter; other negative values are errors.
    if (state.speedParameter != -1) {
        if (state.speedParameter < 0 || state.speedParameter >= static_cast<int>(_parameters.size()))
            Fail(_name, where + "speed parameter index is out of range");
        if (_parameters[state.speedParameter].type != AnimatorParameterType::Float)
            Fail(_name, where + "speed parameter '" + _parameters[state.speedParameter].name + "' is not a float");
    }
    for (const AnimationEvent& event : state.events) {
        // Both ends are allowed. NaN fails the test, which matters because the sort below needs
        // times that compare consistently.
        if (!(event.time >= 0.0f && event.time <= 1.0f))
            Fail(_name, where + "event '" + event.functionName + "' lies outside the clip (time 0..1)");
        if (event.functionName.empty()) Fail(_name, where + "an event has no function name");
    }
    // CrossedEvents walks this list as it stands, so its time order comes from here. The stable
    // sort keeps events at the same time in the order they were given.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimatorController::CheckTransition(const AnimatorLayer& layer, const AnimatorTransition& transition,
                                         int index) const {
    const std::string where = "layer '" + layer.name + "', transition " + std::to_string(index) + ": ";
    const int stateCount = static_cast<int>(layer.states.size());
    if (transition.from != kAnyState && (transition.from < 0 || transition.from >= stateCount))
        Fail(_name, where + "source state index is out of range");
    if (transition.to < 0 || transition.to >= stateCount) Fail(_name, where + "destination state index is out of range");
    // FindTransition does not test exit times on AnyState transitions, so one given here would be
    // ignored. Refusing it also means the next check leaves them with at least one condition.
    if (transition.from == kAnyState && transition.hasExitTime)
        Fail(_name, where + "an AnyState transition cannot have an exit time");
    // Without either it would fire on every frame.
    if (transition.conditions.empty() && !transition.hasExitTime)
        Fail(_name, where + "needs conditions or an exit time");
    if (transition.duration < 0.0f) Fail(_name, where + "duration must not be negative");
    // There is no upper limit: 2.5 means two and a half passes, even on a looping state.
    if (transition.exitTime < 0.0f) Fail(_name, where + "exit time must not be negative");
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.parameter < 0 || condition.parameter >= static_cast<int>(_parameters.size()))
            Fail(_name, where + "condition parameter index is out of range");
        const AnimatorParameter& parameter = _parameters[condition.parameter];
        if (!ModeFits(condition.mode, parameter.type))
            Fail(_name, where + "condition mode does not fit parameter '" + parameter.name + "'");
    }
}

int AnimatorController::ParameterIndex(int nameHash) const {
    auto it = _parameterByHash.find(nameHash);
    return it == _parameterByHash.end() ? -1 : it->second;
}

int AnimatorController::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// State hashes are unique only within a layer, so the same name may exist in several layers and
// the lookup needs both values.
int AnimatorController::StateIndex(int layer, int nameHash) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& byHash = _tables[layer].stateByHash;
    auto it = byHash.find(nameHash);
    return it == byHash.end() ? -1 : it->second;
}

// The reference points into this controller's tables and must not outlive it. AnyState transitions
// are not included, so a caller has to ask for both lists.
const std::vector<int>& AnimatorController::TransitionsFrom(int layer, int state) const {
    if (layer < 0 || layer >= LayerCount()) return kNoTransitions;
    const auto& fromState = _tables[layer].fromState;
    if (state < 0 || state >= static_cast<int>(fromState.size())) return kNoTransitions;
    return fromState[state];
}

const std::vector<int>& AnimatorController::AnyStateTransitions(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return kNoTransitions;
    return _tables[layer].fromAnyState;
}

}  // namespace engine
