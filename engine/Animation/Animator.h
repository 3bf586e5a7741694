#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Animation/AnimationTimeline.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorHash.h"
#include "engine/Animation/AnimatorLayerPose.h"
#include "engine/Animation/AnimatorParameters.h"
#include "engine/Animation/AnimatorStateInfo.h"
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Component.h"

namespace engine {

// Plays an animator controller on a scene object: keeps its own parameter values and, per layer,
// the current state and its time, and steps them every frame on scaled game time (so it stands
// still at time scale 0 and while it is not live). Each frame, layer by layer:
//   1. the behaviour calls owed since Play() or the first frame: the left state's exit, the new one's entry;
//   2. the current state's time advances (and the state being blended out, for posing);
//   3. the events crossed, in time order, also across loop wraps (only while the layer's weight is above 0);
//   4. the first transition whose conditions (and exit time) hold, AnyState ones first: its
//      triggers are used up, the old state's behaviours exit and the new state's enter;
//   5. otherwise the current state's behaviours get their update.
// A transition switches the state at once; its duration only drives the blend weight reported
// for posing, and only the current state raises events. Events go to the components on this
// object that implement IAnimationEventHandler. Parameters with an unknown name or id, or of
// another type, are ignored with one warning per id.
class Animator : public Component {
public:
    // An animator that plays nothing until SetController.
    Animator() = default;
    // An animator playing `controller` from its defaults.
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Factor on every state's playback rate and on blends; state time never runs below 0. Default: 1
    float speed = 1.0f;

    // Id of a parameter or state name; compute once and keep (FNV-1a, stable across runs).
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Starts playing `controller` (or nothing): parameters at their defaults, layers at their
    // default weights and states, behaviour instances dropped. Refused from inside this
    // animator's own behaviour or event calls.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The controller played, or nullptr.
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    // Whether the controller has a parameter of that name or id.
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const;

    // Writes a Float parameter.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Writes an Int parameter.
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    // Writes a Bool parameter.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // Sets a trigger; it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    // Unsets a trigger.
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // Current values; 0 / false for unknown ids. GetBool also tells whether a trigger is set.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;

    // Number of layers of the controller; 0 without one.
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Index of the layer with that name, or -1.
    int GetLayerIndex(std::string_view name) const;
    // Weight of a layer, 0..1; 0 for a bad index.
    float GetLayerWeight(int layer) const;
    // Sets a layer's weight, clamped to 0..1; a bad index is ignored.
    void SetLayerWeight(int layer, float weight);

    // Switches `layer` (or, with -1, the first layer that has the state) to the state at once,
    // from `normalizedTime` (negative counts as 0), ending any blend; playing the current state
    // restarts it. The behaviour exit and entry calls follow at the next frame. An unknown state
    // is ignored with a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    // Whether `layer` has a state with that name hash.
    bool HasState(int layer, int stateNameHash) const;

    // The state `layer` plays; empty (name hash 0) for a bad index or without a controller.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // Whether `layer` is still blending from its previous state.
    bool IsInTransition(int layer) const;
    // How to pose `layer`: current and previous state, their clip times and the blend weight.
    AnimatorLayerPose GetLayerPose(int layer) const;

    // First behaviour instance of type T made so far, in layer and state order, or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (StateMachineBehaviour* b : Behaviours())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    // Every behaviour instance of type T made so far, in layer and state order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> result;
        for (StateMachineBehaviour* b : Behaviours())
            if (auto* t = dynamic_cast<T*>(b)) result.push_back(t);
        return result;
    }
    // Every behaviour instance made so far, in layer and state order.
    std::vector<StateMachineBehaviour*> Behaviours() const;

    // Steps the animator by `deltaSeconds` of game time; Update calls it with the frame's scaled
    // delta. A step of 0 or less does nothing at all.
    void Evaluate(float deltaSeconds);

    // Evaluate() with the frame's scaled delta.
    void Update() override;

private:
    enum class Phase { Enter, Update, Exit };

    struct Layer {
        float weight = 1.0f;
        int state = 0;
        double time = 0.0;
        bool entered = false;       // the current state's entry calls have been made
        bool includeStart = true;   // the next window includes the starting time
        int pendingExit = -1;       // a state left by Play() whose exit calls are owed
        AnimatorStateInfo pendingExitInfo;
        int previousState = -1;     // state being blended out, or -1
        double previousTime = 0.0;
        float blendElapsed = 0.0f;  // (s)
        float blendDuration = 0.0f; // (s)
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
        std::vector<bool> behavioursMade;                                             // per state
    };

    // Whether the animator is still there and running after a callback.
    class Guard;

    // Index of the parameter `id` if it has one of the types, or -1 after a warning; `name`
    // only makes the warning readable.
    int Parameter(int id, std::string_view name, AnimatorParameterType type, bool orTrigger = false) const;
    std::string Describe() const;
    void PlayState(int stateHash, int layer, float normalizedTime, std::string_view nameForMessage);

    bool EvaluateLayer(int layer, float deltaSeconds, const Guard& guard);
    bool DeliverOwedCalls(int layer, bool& enteredNow, const Guard& guard);
    TimeWindow Advance(Layer& layer, const AnimatorLayer& definition, float deltaSeconds);
    bool FireEvents(int layer, const TimeWindow& window, const Guard& guard);
    bool SendEvent(const AnimationEvent& event, const Guard& guard);
    int FindTransition(int layer, const TimeWindow& window) const;
    bool TakeTransition(int layer, int transition, const Guard& guard);
    bool CallBehaviours(int layer, int state, Phase phase, const AnimatorStateInfo& info, const Guard& guard);

    double StateRate(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;

    std::shared_ptr<const AnimatorController> _controller;
    AnimatorParameters _parameters;
    std::vector<Layer> _layers;
    mutable std::unordered_set<int> _warned;
    bool _evaluating = false;
};

}  // namespace engine
