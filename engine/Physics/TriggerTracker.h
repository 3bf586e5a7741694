#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Core/Object.h"

namespace engine {

class Collider;

// A trigger volume and a collider overlapping it, as one physics step found them.
struct TriggerOverlap {
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

// Names a pair by the two colliders' physics ids, which also sort the calls.
struct TriggerPairKey {
    std::uint64_t trigger = 0;
    std::uint64_t other = 0;
    friend auto operator<=>(const TriggerPairKey&, const TriggerPairKey&) = default;
};

// One enter or exit call still to be delivered.
struct TriggerCall {
    TriggerPairKey key;
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool enter = false;  // false: exit
};

// The pairs inside trigger volumes from one physics step to the next. Pairs are keyed by
// collider, not by body, so a collider switched off and on again within a frame at the same
// place keeps its pair and hears nothing.
class TriggerTracker {
public:
    // Compares this step's overlaps with the pairs known so far. Returns the exits of pairs no
    // longer overlapping, then the enters of new pairs, each in key order. New pairs count as
    // entered once MarkEntered is called for them.
    std::vector<TriggerCall> Update(const std::vector<TriggerOverlap>& overlaps);
    // Drops every pair of a collider that is being destroyed; returns the exits of those whose
    // enter was delivered, in key order.
    std::vector<TriggerCall> Forget(std::uint64_t colliderId);

    // True while the pair is known (entered or about to be).
    bool Contains(const TriggerPairKey& key) const { return _pairs.contains(key); }
    // Records that the pair's enter is being delivered, so it will hear its exit.
    void MarkEntered(const TriggerPairKey& key);
    // Number of known pairs.
    std::size_t PairCount() const { return _pairs.size(); }

private:
    struct Pair {
        Ref<Collider> trigger;
        Ref<Collider> other;
        bool entered = false;
    };

    std::map<TriggerPairKey, Pair> _pairs;
};

}  // namespace engine
