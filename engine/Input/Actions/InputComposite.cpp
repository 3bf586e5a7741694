/*
 * Parses a four-way composite and combines its part strengths into one vector. Parse reads the
 * name and optional mode, PartIndex turns a part name into a slot, and Evaluate expects strengths
 * in that same slot order.
 */
#include "engine/Input/Actions/InputComposite.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/Input/Actions/InputActionType.h"
#include "engine/Input/InputText.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> partNames = {"up", "down", "left", "right"};
// The order must match partNames: PartIndex returns positions in that array and Evaluate reads
// them through these constants.
enum Part { Up, Down, Left, Right };

InputComposite::Mode ParseMode(std::string_view text) {
    text = InputText::Trim(text);
    // The length check keeps a lone quote from being taken as both opening and closing.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // The position is cast to Mode, so the order is fixed by that enum; it also makes "2" mean the
    // same as "Analog".
    constexpr std::array<std::string_view, 3> names = {"DigitalNormalized", "Digital", "Analog"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (InputText::EqualsIgnoreCase(text, names[i]) || text == std::to_string(i))
            return static_cast<InputComposite::Mode>(i);
    throw std::invalid_argument("composite \"2DVector\": unknown mode \"" + std::string(text) +
                                "\" (expected 0, 1 or 2)");
}

}  // namespace

InputComposite InputComposite::Parse(std::string_view text) {
    text = InputText::Trim(text);
    const std::size_t open = text.find('(');
    const std::string_view name = InputText::Trim(text.substr(0, open));
    if (!InputText::EqualsIgnoreCase(name, "2DVector") && !InputText::EqualsIgnoreCase(name, "Dpad"))
        throw std::invalid_argument("unknown composite \"" + std::string(name) + "\"");
    InputComposite composite;
    if (open == std::string_view::npos) return composite;
    if (text.back() != ')') throw std::invalid_argument("composite \"" + std::string(text) + "\": missing ')'");
    // For "2DVector(mode=1)" the bracket is at 8 and the size is 16, so 6 characters from 9 give
    // "mode=1". The check for ')' guarantees the length cannot go below zero.
    for (std::string_view argument : InputText::SplitTopLevel(text.substr(open + 1, text.size() - open - 2), ',')) {
        const std::size_t equals = argument.find('=');
        const std::string_view key = InputText::Trim(argument.substr(0, equals));
        if (equals == std::string_view::npos || !InputText::EqualsIgnoreCase(key, "mode"))
            throw std::invalid_argument("composite \"2DVector\" has no parameter \"" + std::string(argument) + "\"");
        composite._mode = ParseMode(argument.substr(equals + 1));
    }
    return composite;
}

int InputComposite::PartIndex(std::string_view name) const {
    for (std::size_t i = 0; i < partNames.size(); ++i)
        if (InputText::EqualsIgnoreCase(partNames[i], name)) return static_cast<int>(i);
    return -1;
}

glm::vec2 InputComposite::Evaluate(std::span<const float> parts) const {
    std::array<float, 4> v{};
    // Both digital modes snap a strength to 0 or 1 at the press point; missing parts stay 0.
    for (std::size_t i = 0; i < v.size() && i < parts.size(); ++i)
        v[i] = _mode == Mode::Analog ? parts[i] : (parts[i] >= InputPressPoint ? 1.0f : 0.0f);
    const glm::vec2 value(v[Right] - v[Left], v[Up] - v[Down]);
    // Up with right gives (1, 1), scaled to about (0.71, 0.71) so diagonals are no longer than
    // straight moves. Zero is excluded because it has no length to divide by.
    if (_mode == Mode::DigitalNormalized && value != glm::vec2(0.0f)) return glm::normalize(value);
    return value;
}

}  // namespace engine
