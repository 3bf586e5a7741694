/*
 * Keeps one slot per parameter definition, in the same order, so the index stored in a condition
 * addresses its slot directly. Testing conditions changes nothing; triggers are reset by the
 * separate ConsumeTriggers call, so a transition can be tested and not taken without losing its
 * trigger.
 */
#include "engine/Animation/AnimatorParameters.h"

#include <cmath>

namespace engine {

AnimatorParameters::AnimatorParameters(const std::vector<AnimatorParameter>& definitions) {
    _slots.reserve(definitions.size());
    for (const AnimatorParameter& d : definitions)
        _slots.push_back(Slot{d.type, d.defaultFloat, d.defaultInt, d.type == AnimatorParameterType::Bool && d.defaultBool});
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const Slot& slot = _slots[condition.parameter];
    const float number = slot.type == AnimatorParameterType::Int ? static_cast<float>(slot.whole) : slot.number;
    switch (condition.mode) {
    case AnimatorConditionMode::If: return slot.flag;
    case AnimatorConditionMode::IfNot: return !slot.flag;
    case AnimatorConditionMode::Greater: return number > condition.threshold;
    case AnimatorConditionMode::Less: return number < condition.threshold;
    // The threshold is a float, so it is rounded to the nearest whole number first: 2.6 compares
    // as 3.
    case AnimatorConditionMode::Equals: return slot.whole == static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::NotEqual: return slot.whole != static_cast<int>(std::lround(condition.threshold));
    }
    return false;
}

bool AnimatorParameters::HoldAll(const std::vector<AnimatorCondition>& conditions) const {
    for (const AnimatorCondition& condition : conditions)
        if (!Holds(condition)) return false;
    return true;
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const AnimatorCondition& condition : conditions) {
        Slot& slot = _slots[condition.parameter];
        // A trigger tested with IfNot is left as it is.
        if (slot.type == AnimatorParameterType::Trigger && condition.mode == AnimatorConditionMode::If) slot.flag = false;
    }
}

}  // namespace engine
