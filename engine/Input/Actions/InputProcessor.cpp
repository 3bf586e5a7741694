/*
 * Turns processor text into small value objects and runs them over a 2-vector. ParseList cuts the
 * text into items and hands each to Parse, which finds the table row, seeds the defaults of that
 * kind and then overwrites them from the arguments; ApplyAll feeds each result into the next
 * processor. The floats _a and _b change meaning with the kind, and the order of the parameter
 * names in the table decides which one a name fills. Bounds are checked while parsing, so the
 * dead-zone division needs no test of its own.
 */
#include "engine/Input/Actions/InputProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/Input/InputText.h"

namespace engine {

namespace {

// The platform's default dead zone for sticks and axes.
constexpr float defaultDeadzoneMin = 0.125f;
constexpr float defaultDeadzoneMax = 0.925f;

// The position of a name in parameters is its slot: 0 goes to _a or _invertX, 1 to _b or _invertY.
// Reordering the names would swap the values.
struct ProcessorInfo {
    std::string_view name;
    InputProcessor::Kind kind;
    std::array<std::string_view, 2> parameters;  // names of the two slots, empty when unused
};

constexpr std::array<ProcessorInfo, 8> processorInfos = {{
    {"StickDeadzone", InputProcessor::Kind::StickDeadzone, {"min", "max"}},
    {"AxisDeadzone", InputProcessor::Kind::AxisDeadzone, {"min", "max"}},
    {"InvertVector2", InputProcessor::Kind::InvertVector2, {"invertX", "invertY"}},
    {"Invert", InputProcessor::Kind::Invert, {"", ""}},
    {"ScaleVector2", InputProcessor::Kind::ScaleVector2, {"x", "y"}},
    {"Scale", InputProcessor::Kind::Scale, {"factor", ""}},
    {"NormalizeVector2", InputProcessor::Kind::NormalizeVector2, {"", ""}},
    {"Clamp", InputProcessor::Kind::Clamp, {"min", "max"}},
}};

// The copy gives strtof the terminated string it needs. Parsing must end at the last character, so
// "0.5x" is refused, and the empty text needs its own test because there the end and the start
// coincide. The finite test refuses "nan", "inf" and values too large for a float, such as "1e99".
float ParseFloat(std::string_view text, std::string_view processor, std::string_view parameter) {
    const std::string s(InputText::Trim(text));
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(value))
        throw std::invalid_argument("processor \"" + std::string(processor) + "\": parameter \"" +
                                    std::string(parameter) + "\" is not a number: \"" + s + "\"");
    return value;
}

bool ParseBool(std::string_view text, std::string_view processor, std::string_view parameter) {
    text = InputText::Trim(text);
    if (InputText::EqualsIgnoreCase(text, "true") || text == "1") return true;
    if (InputText::EqualsIgnoreCase(text, "false") || text == "0") return false;
    throw std::invalid_argument("processor \"" + std::string(processor) + "\": parameter \"" + std::string(parameter) +
                                "\" is not true or false: \"" + std::string(text) + "\"");
}

// Stretches the range between the bounds to 0..1 and puts the sign back, so the output grows from
// 0 at the edge of the dead zone instead of jumping. With bounds 0.125 and 0.925, an input of
// -0.525 gives -(0.4 / 0.8) = -0.5. Needs max above min, which Parse enforces.
float Deadzone(float value, float min, float max) {
    const float magnitude = std::abs(value);
    if (magnitude < min) return 0.0f;
    if (magnitude > max) return std::copysign(1.0f, value);
    return std::copysign((magnitude - min) / (max - min), value);
}

}  // namespace

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text) {
    std::vector<InputProcessor> processors;
    for (std::string_view item : InputText::SplitTopLevel(text, ',')) processors.push_back(Parse(item));
    return processors;
}

glm::vec2 InputProcessor::ApplyAll(const std::vector<InputProcessor>& processors, glm::vec2 value) {
    // Order matters: with "Scale(factor=2),Clamp(min=0,max=1)" an x of 0.8 becomes 1.6 and then 1,
    // while the reverse order would end at 1.6.
    for (const InputProcessor& processor : processors) value = processor.Apply(value);
    return value;
}

InputProcessor InputProcessor::Parse(std::string_view text) {
    const std::size_t open = text.find('(');
    // Without a parenthesis open is npos and the whole text is the name. The whole name is
    // compared, so "Invert" does not pick up "InvertVector2".
    const std::string_view name = InputText::Trim(text.substr(0, open));
    const auto info = std::find_if(processorInfos.begin(), processorInfos.end(),
                                   [name](const ProcessorInfo& s) { return InputText::EqualsIgnoreCase(s.name, name); });
    if (info == processorInfos.end()) throw std::invalid_argument("unknown processor \"" + std::string(name) + "\"");

    InputProcessor processor;
    processor._kind = info->kind;
    // Seeds the kinds whose defaults are not zero, so a parameter left out keeps its default:
    // "ScaleVector2(x=2)" leaves y at 1. Clamp keeps 0 for both bounds, and the invert flags are
    // already true from the class.
    switch (info->kind) {
        case Kind::StickDeadzone:
        case Kind::AxisDeadzone:
            processor._a = defaultDeadzoneMin;
            processor._b = defaultDeadzoneMax;
            break;
        case Kind::ScaleVector2: processor._a = processor._b = 1.0f; break;
        case Kind::Scale: processor._a = 1.0f; break;
        default: break;
    }
    if (open == std::string_view::npos) return processor;
    if (text.back() != ')') throw std::invalid_argument("processor \"" + std::string(text) + "\": missing ')'");

    // Drops the name and both parentheses: in "Scale(factor=2)" open is 5 and the size 15, which
    // leaves the 8 characters "factor=2".
    const std::string_view arguments = text.substr(open + 1, text.size() - open - 2);
    for (std::string_view argument : InputText::SplitTopLevel(arguments, ',')) {
        const std::size_t equals = argument.find('=');
        const std::string_view key = InputText::Trim(argument.substr(0, equals));
        if (equals == std::string_view::npos)
            throw std::invalid_argument("processor \"" + std::string(name) + "\": parameter \"" + std::string(key) +
                                        "\" has no value");
        const std::string_view value = argument.substr(equals + 1);
        // Unused slots have an empty name, so without the test for an empty key "=2" would match
        // one of them.
        const int slot = !key.empty() && InputText::EqualsIgnoreCase(info->parameters[0], key)   ? 0
                         : !key.empty() && InputText::EqualsIgnoreCase(info->parameters[1], key) ? 1
                                                                                                 : -1;
        if (slot < 0)
            throw std::invalid_argument("processor \"" + std::string(name) + "\" has no parameter \"" +
                                        std::string(key) + "\"");
        if (info->kind == Kind::InvertVector2) {
            (slot == 0 ? processor._invertX : processor._invertY) = ParseBool(value, name, key);
        } else {
            const float number = ParseFloat(value, name, key);
            // A dead-zone bound of 0 means "the default", as in the platform's tables.
            const bool isDeadzone = info->kind == Kind::StickDeadzone || info->kind == Kind::AxisDeadzone;
            // So "StickDeadzone(min=0,max=0.9)" keeps min at 0.125 and sets max to 0.9.
            if (!(isDeadzone && number == 0.0f)) (slot == 0 ? processor._a : processor._b) = number;
        }
    }
    // Checked after the loop, when both bounds are final: "AxisDeadzone(min=0.95)" fails against
    // the default max of 0.925. Equal bounds are refused here because Deadzone divides by their
    // difference.
    if ((processor._kind == Kind::StickDeadzone || processor._kind == Kind::AxisDeadzone) && processor._b <= processor._a)
        throw std::invalid_argument("processor \"" + std::string(name) + "\": max must be above min");
    // Equal bounds are allowed for a clamp and pin the value. "Clamp(min=1)" fails, as max is
    // still 0.
    if (processor._kind == Kind::Clamp && processor._b < processor._a)
        throw std::invalid_argument("processor \"" + std::string(name) + "\": max must not be below min");
    return processor;
}

glm::vec2 InputProcessor::Apply(glm::vec2 value) const {
    switch (_kind) {
        case Kind::StickDeadzone: {
            const float magnitude = glm::length(value);
            // A min below 0 lets a zero vector past the first test; the second keeps it from being
            // divided by its own length of 0.
            if (magnitude < _a || magnitude == 0.0f) return glm::vec2(0.0f);
            // Keeps the direction and remaps the length: with the default bounds (0.315, 0.42) has
            // length 0.525, which becomes 0.5, giving (0.3, 0.4). Lengths above max become 1.
            return value / magnitude * Deadzone(magnitude, _a, _b);
        }
        // Each axis is cut on its own, so the direction can bend: with the default bounds (0.525,
        // 0.1) becomes (0.5, 0).
        case Kind::AxisDeadzone: return glm::vec2(Deadzone(value.x, _a, _b), Deadzone(value.y, _a, _b));
        case Kind::InvertVector2: return glm::vec2(_invertX ? -value.x : value.x, _invertY ? -value.y : value.y);
        case Kind::Invert: return -value;
        case Kind::ScaleVector2: return glm::vec2(value.x * _a, value.y * _b);
        case Kind::Scale: return value * _a;
        case Kind::NormalizeVector2: {
            const float magnitude = glm::length(value);
            return magnitude > 0.0f ? value / magnitude : value;
        }
        case Kind::Clamp: return glm::clamp(value, glm::vec2(_a), glm::vec2(_b));
    }
    return value;
}

}  // namespace engine
