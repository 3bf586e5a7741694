#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Animation/AnimatorLayer.h"
#include "engine/Animation/AnimatorParameter.h"

namespace engine {

// An animator controller: parameters and layers of states and transitions. Immutable once
// built and shared by every animator that plays it; each animator keeps its own values.
class AnimatorController {
public:
    // Checks the definition, fills in the name hashes, sorts each state's events and indexes the
    // transitions. Throws AnimatorControllerError for: no layers, a layer without states, a
    // duplicate name (or id) among parameters, layers or one layer's states, an index out of
    // range, a condition mode that does not fit its parameter's type, a speed parameter that is
    // not a Float, a length <= 0, an event time outside 0..1, a transition with neither
    // conditions nor an exit time, or an AnyState transition with an exit time.
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters, std::vector<AnimatorLayer> layers);

    // Name of the controller, for messages.
    const std::string& name() const { return _name; }
    // Parameters in definition order; an index into this is what conditions hold.
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    // Layers in definition order, the base layer first.
    const std::vector<AnimatorLayer>& layers() const { return _layers; }
    // Number of layers, at least 1.
    int LayerCount() const { return static_cast<int>(_layers.size()); }

    // Index of the parameter with that name hash, or -1.
    int ParameterIndex(int nameHash) const;
    // Index of the layer with that name, or -1.
    int LayerIndex(std::string_view name) const;
    // Index of the state with that name hash in `layer`, or -1 (also for a bad layer).
    int StateIndex(int layer, int nameHash) const;
    // Transitions of `layer` leaving `state`, as indices into its transitions, in order.
    const std::vector<int>& TransitionsFrom(int layer, int state) const;
    // AnyState transitions of `layer`, as indices into its transitions, in order.
    const std::vector<int>& AnyStateTransitions(int layer) const;

private:
    struct LayerIndexTables {
        std::unordered_map<int, int> stateByHash;
        std::vector<std::vector<int>> fromState;
        std::vector<int> fromAnyState;
    };

    void CheckLayer(int layerIndex);
    void CheckState(const AnimatorLayer& layer, AnimatorState& state);
    void CheckTransition(const AnimatorLayer& layer, const AnimatorTransition& transition, int index) const;

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    std::unordered_map<int, int> _parameterByHash;
    std::vector<LayerIndexTables> _tables;
};

}  // namespace engine
