/*
 * Decides whether a binding survives a group mask.
 */
#include "engine/Input/Actions/InputBinding.h"

#include "engine/Input/InputText.h"

namespace engine {

bool InputBinding::MatchesMask(std::string_view mask) const {
    const auto maskGroups = InputText::Split(mask, ';');
    for (std::string_view group : InputText::Split(groups, ';')) {
        // Without skipping empties, ";Gamepad" would match the mask "Touch;" through their blank
        // entries.
        if (group.empty()) continue;
        for (std::string_view wanted : maskGroups)
            if (!wanted.empty() && InputText::EqualsIgnoreCase(group, wanted)) return true;
    }
    return false;
}

}  // namespace engine
