#pragma once

#include <vector>

#include "engine/Animation/AnimatorCondition.h"
#include "engine/Animation/AnimatorParameter.h"

namespace engine {

// The current values of one animator's parameters, one slot per controller parameter, read and
// written by index. Callers check the index and type; this only stores and compares.
class AnimatorParameters {
public:
    AnimatorParameters() = default;
    // Slots at the definitions' starting values.
    explicit AnimatorParameters(const std::vector<AnimatorParameter>& definitions);

    // Value of a Float.
    float Float(int index) const { return _slots[index].number; }
    // Value of an Int.
    int Int(int index) const { return _slots[index].whole; }
    // Value of a Bool, or whether a Trigger is set.
    bool Bool(int index) const { return _slots[index].flag; }

    // Writes a Float.
    void SetFloat(int index, float value) { _slots[index].number = value; }
    // Writes an Int.
    void SetInt(int index, int value) { _slots[index].whole = value; }
    // Sets a Bool, or sets (true) or resets (false) a Trigger.
    void SetBool(int index, bool value) { _slots[index].flag = value; }

    // Whether the condition holds for the current values.
    bool Holds(const AnimatorCondition& condition) const;
    // Whether every condition holds (true for none).
    bool HoldAll(const std::vector<AnimatorCondition>& conditions) const;
    // Resets the triggers that these conditions test as set: a transition taking them uses them up.
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

private:
    struct Slot {
        AnimatorParameterType type;
        float number;
        int whole;
        bool flag;
    };

    std::vector<Slot> _slots;
};

}  // namespace engine
