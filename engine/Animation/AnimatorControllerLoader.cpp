/*
 * Turns JSON into an AnimatorController in one top-down pass, throwing AnimatorControllerError at
 * the first problem. Load and ParseText both end in Parse, which reads the parameters first, then
 * each layer with its states before its transitions, because names become vector indices as they
 * are met and can only refer to entries already read. A path such as
 * "controller.layers[0].states[2]" is passed down and extended at each level, so an error points
 * at its field. Cross-checks such as duplicate names are left to the AnimatorController
 * constructor.
 */
#include "engine/Animation/AnimatorControllerLoader.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/Animation/AnimatorHash.h"
#include "engine/Platform/FileBytes.h"

namespace engine::AnimatorControllerLoader {

namespace {

using nlohmann::json;

constexpr std::string_view kAnyStateName = "AnyState";

constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> kParameterTypes = {{
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
}};

constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kConditionModes = {{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw AnimatorControllerError(where + ": " + why);
}

std::string At(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

// Accepts a field only if it is listed in `keys`, so a field newly read by one of the Read
// functions must also be added to that function's list or documents using it are rejected.
void ExpectObject(const json& value, const std::string& where, std::initializer_list<std::string_view> keys) {
    if (!value.is_object()) Fail(where, "must be an object");
    for (const auto& [key, ignored] : value.items()) {
        bool known = false;
        for (std::string_view allowed : keys) known = known || key == allowed;
        if (!known) Fail(where + "." + key, "is not a known field");
    }
}

const json& List(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(where + "." + key, "must be a list");
    return *it;
}

// T is deduced from the fallback, so the literal passed picks the accepted JSON type: 0.0f takes
// any number, 0 takes integers only (2 but not 2.0), and std::string() takes text. An absent key
// gives the fallback, while a present key of the wrong type, null included, is an error.
template <class T>
T Read(const json& object, const char* key, T fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const bool fits = [&] {
        if constexpr (std::is_same_v<T, bool>) return it->is_boolean();
        else if constexpr (std::is_same_v<T, int>) return it->is_number_integer();
        else if constexpr (std::is_same_v<T, float>) return it->is_number();
        else return it->is_string();
    }();
    if (!fits) Fail(where + "." + key, "has the wrong type");
    return it->get<T>();
}

// A missing name and an empty one end in the same error, as the fallback is the empty string.
std::string RequireName(const json& object, const std::string& where) {
    std::string name = Read(object, "name", std::string(), where);
    if (name.empty()) Fail(where + ".name", "is required");
    return name;
}

// Matching is exact and case-sensitive: "If" is a condition mode, "if" is not.
template <class E, std::size_t N>
E Choose(const std::array<std::pair<std::string_view, E>, N>& choices, const std::string& text, const std::string& where) {
    for (const auto& [name, value] : choices)
        if (name == text) return value;
    Fail(where, "unknown value \"" + text + "\"");
}

// Finds names of parameters and states while reading, so errors point at the field.
class Names {
public:
    explicit Names(const std::vector<AnimatorParameter>& parameters) : _parameters(parameters) {}

    // Linear search where the first match wins. A duplicate name is still accepted here and is
    // rejected later by the controller's constructor.
    int Parameter(const std::string& name, const std::string& where) const {
        for (std::size_t i = 0; i < _parameters.size(); ++i)
            if (_parameters[i].name == name) return static_cast<int>(i);
        Fail(where, "no parameter named \"" + name + "\"");
    }

    // Searches only the states already in `layer`, so callers must have filled layer.states first.
    // An empty name from an absent field fails here too, since RequireName keeps states from
    // having one.
    static int State(const AnimatorLayer& layer, const std::string& name, const std::string& where) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        Fail(where, "no state named \"" + name + "\" in layer \"" + layer.name + "\"");
    }

    const AnimatorParameter& Get(int index) const { return _parameters[index]; }

private:
    // A reference, not a copy: the vector must outlive this object and must not be moved from
    // while names are still being looked up.
    const std::vector<AnimatorParameter>& _parameters;
};

AnimatorParameter ReadParameter(const json& object, const std::string& where) {
    ExpectObject(object, where, {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = RequireName(object, where);
    parameter.type = Choose(kParameterTypes, Read(object, "type", std::string("float"), where), where + ".type");
    // The type decides which default field is filled and which JSON type "default" must have, so
    // 0.5 is refused for an int and 1 for a bool.
    switch (parameter.type) {
    case AnimatorParameterType::Float: parameter.defaultFloat = Read(object, "default", 0.0f, where); break;
    case AnimatorParameterType::Int: parameter.defaultInt = Read(object, "default", 0, where); break;
    case AnimatorParameterType::Bool: parameter.defaultBool = Read(object, "default", false, where); break;
    case AnimatorParameterType::Trigger:
        if (object.contains("default")) Fail(where + ".default", "a trigger always starts unset");
        break;
    }
    return parameter;
}

AnimationEvent ReadEvent(const json& object, float length, const std::string& where) {
    ExpectObject(object, where, {"time", "seconds", "function", "string", "float", "int"});
    AnimationEvent event;
    event.functionName = Read(object, "function", std::string(), where);
    if (event.functionName.empty()) Fail(where + ".function", "is required");
    const bool normalised = object.contains("time");
    const bool seconds = object.contains("seconds");
    // The two flags are equal when both fields are given or neither is, and both cases are errors.
    if (normalised == seconds) Fail(where, "needs exactly one of \"time\" (0..1) and \"seconds\"");
    // Seconds become a fraction of the clip: 0.75 in a clip of length 1.5 gives 0.5. The 0..1
    // range is not tested here but by the controller, which would refuse 3 seconds in that clip as
    // 2.
    event.time = normalised ? Read(object, "time", 0.0f, where) : Read(object, "seconds", 0.0f, where) / length;
    event.stringParameter = Read(object, "string", std::string(), where);
    event.floatParameter = Read(object, "float", 0.0f, where);
    event.intParameter = Read(object, "int", 0, where);
    return event;
}

AnimatorState ReadState(const json& object, const Names& names, const std::string& where) {
    ExpectObject(object, where, {"name", "length", "loop", "speed", "speedParameter", "events", "behaviours"});
    AnimatorState state;
    state.name = RequireName(object, where);
    // ReadTransition tests for this word before looking up states, so a state with this name could
    // never be the source of a transition.
    if (state.name == kAnyStateName) Fail(where + ".name", "\"AnyState\" is reserved");
    state.length = Read(object, "length", state.length, where);
    // Must come before the events are read, because ReadEvent divides by the length. The negated
    // form also refuses NaN.
    if (!(state.length > 0.0f)) Fail(where + ".length", "must be greater than 0");
    state.loop = Read(object, "loop", state.loop, where);
    state.speed = Read(object, "speed", state.speed, where);
    if (object.contains("speedParameter"))
        state.speedParameter =
            names.Parameter(Read(object, "speedParameter", std::string(), where), where + ".speedParameter");
    const json& events = List(object, "events", where);
    for (std::size_t i = 0; i < events.size(); ++i)
        state.events.push_back(ReadEvent(events[i], state.length, At(where + ".events", i)));
    const json& behaviours = List(object, "behaviours", where);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        if (!behaviours[i].is_string() || behaviours[i].get<std::string>().empty())
            Fail(At(where + ".behaviours", i), "must be a behaviour type name");
        state.behaviours.push_back(behaviours[i].get<std::string>());
    }
    return state;
}

AnimatorCondition ReadCondition(const json& object, const Names& names, const std::string& where) {
    ExpectObject(object, where, {"parameter", "mode", "threshold"});
    AnimatorCondition condition;
    condition.parameter = names.Parameter(Read(object, "parameter", std::string(), where), where + ".parameter");
    const AnimatorParameterType type = names.Get(condition.parameter).type;
    // Absent modes are filled in only for these two types. A number parameter gets an empty mode
    // instead, which the check below reports as required rather than as an unknown value.
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    // A bool or trigger reads naturally without a mode: "is it set".
    const std::string mode = Read(object, "mode", std::string(flag ? "If" : ""), where);
    if (mode.empty()) Fail(where + ".mode", "is required for a number parameter");
    condition.mode = Choose(kConditionModes, mode, where + ".mode");
    condition.threshold = Read(object, "threshold", 0.0f, where);
    return condition;
}

AnimatorTransition ReadTransition(const json& object, const AnimatorLayer& layer, const Names& names,
                                  const std::string& where) {
    ExpectObject(object, where,
                 {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimatorTransition transition;
    const std::string from = Read(object, "from", std::string(), where);
    if (from.empty()) Fail(where + ".from", "is required");
    // AnyState is matched only as a source. As a target it goes through the state lookup and
    // fails, since no state can have that name.
    transition.from = from == kAnyStateName ? kAnyState : Names::State(layer, from, where + ".from");
    transition.to = Names::State(layer, Read(object, "to", std::string(), where), where + ".to");
    const json& conditions = List(object, "conditions", where);
    for (std::size_t i = 0; i < conditions.size(); ++i)
        transition.conditions.push_back(ReadCondition(conditions[i], names, At(where + ".conditions", i)));
    // Giving "exitTime" alone switches the exit time on, but an explicit "hasExitTime": false wins
    // even when "exitTime" is present.
    transition.hasExitTime = Read(object, "hasExitTime", object.contains("exitTime"), where);
    transition.exitTime = Read(object, "exitTime", transition.exitTime, where);
    transition.duration = Read(object, "duration", transition.duration, where);
    transition.offset = Read(object, "offset", transition.offset, where);
    transition.canTransitionToSelf = Read(object, "canTransitionToSelf", transition.canTransitionToSelf, where);
    return transition;
}

AnimatorLayer ReadLayer(const json& object, bool first, const Names& names, const std::string& where) {
    ExpectObject(object, where, {"name", "weight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = RequireName(object, where);
    // Only the first layer starts at full weight by default; later ones have no weight until the
    // document or a caller gives them some.
    layer.defaultWeight = Read(object, "weight", first ? 1.0f : 0.0f, where);
    const json& states = List(object, "states", where);
    if (states.empty()) Fail(where + ".states", "needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i)
        layer.states.push_back(ReadState(states[i], names, At(where + ".states", i)));
    // Resolved after the states are read, as the name has to be found among them. Without the
    // field the index stays 0, the first state.
    if (object.contains("defaultState"))
        layer.defaultState =
            Names::State(layer, Read(object, "defaultState", std::string(), where), where + ".defaultState");
    const json& transitions = List(object, "transitions", where);
    for (std::size_t i = 0; i < transitions.size(); ++i)
        layer.transitions.push_back(ReadTransition(transitions[i], layer, names, At(where + ".transitions", i)));
    return layer;
}

}  // namespace

std::shared_ptr<const AnimatorController> Parse(const json& document, const std::string& source) {
    ExpectObject(document, source, {"name", "parameters", "layers"});
    std::vector<AnimatorParameter> parameters;
    const json& parameterList = List(document, "parameters", source);
    for (std::size_t i = 0; i < parameterList.size(); ++i)
        parameters.push_back(ReadParameter(parameterList[i], At(source + ".parameters", i)));
    // Built once the parameter list is complete, and last used before that list is moved into the
    // controller below.
    const Names names(parameters);
    std::vector<AnimatorLayer> layers;
    const json& layerList = List(document, "layers", source);
    for (std::size_t i = 0; i < layerList.size(); ++i)
        layers.push_back(ReadLayer(layerList[i], i == 0, names, At(source + ".layers", i)));
    std::string name = Read(document, "name", source, source);
    // Only the constructor is inside the try: its messages lack the source, whereas errors from
    // the Read functions already start with it and would otherwise name it twice.
    try {
        return std::make_shared<const AnimatorController>(std::move(name), std::move(parameters), std::move(layers));
    } catch (const AnimatorControllerError& error) {
        throw AnimatorControllerError(source + ": " + error.what());
    }
}

std::shared_ptr<const AnimatorController> ParseText(std::string_view text, const std::string& source) {
    json document;
    // Converts the JSON library's exception, so callers have one error type to catch for bad
    // syntax and bad content alike.
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw AnimatorControllerError(source + " is not valid JSON: " + e.what());
    }
    return Parse(document, source);
}

std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& path) {
    std::string text;
    if (!FileBytes::Read(path, text)) throw AnimatorControllerError("cannot open animator controller " + path.string());
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        throw AnimatorControllerError("animator controller " + path.string() + " is not valid JSON: " + e.what());
    }
    // Filled in before Parse, whose own fallback would be the whole path:
    // "data/animators/Fighter.json" gives "Fighter". A root that is not an object is left alone
    // for Parse to report.
    if (document.is_object() && !document.contains("name")) document["name"] = path.stem().string();
    return Parse(document, path.string());
}

}  // namespace engine::AnimatorControllerLoader
