/*
 * Turns the overlaps of successive physics steps into exit and enter calls by comparing each
 * step's set with the pairs kept from before. A new pair starts as not entered; only MarkEntered
 * lets a later Update or Forget report its exit. A pair that ends before its enter is delivered is
 * therefore dropped without a call.
 */
#include "engine/Physics/TriggerTracker.h"

#include <algorithm>

#include "engine/Physics/Collider.h"

namespace engine {

std::vector<TriggerCall> TriggerTracker::Update(const std::vector<TriggerOverlap>& overlaps) {
    std::map<TriggerPairKey, Pair> current;
    for (const TriggerOverlap& overlap : overlaps) {
        const TriggerPairKey key{overlap.trigger->physicsId(), overlap.other->physicsId()};
        // A pair listed twice keeps its first entry, so it yields one enter.
        current.try_emplace(key, Pair{overlap.trigger, overlap.other, false});
    }

    std::vector<TriggerCall> exits;
    std::vector<TriggerCall> enters;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (current.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.entered) exits.push_back({it->first, it->second.trigger, it->second.other, false});
        it = _pairs.erase(it);
    }
    for (auto& [key, pair] : current) {
        if (_pairs.contains(key)) continue;
        // The call copies both Refs here, before the pair itself is moved into _pairs.
        enters.push_back({key, pair.trigger, pair.other, true});
        _pairs.emplace(key, std::move(pair));
    }

    exits.insert(exits.end(), enters.begin(), enters.end());
    return exits;
}

std::vector<TriggerCall> TriggerTracker::Forget(std::uint64_t colliderId) {
    std::vector<TriggerCall> exits;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->first.trigger != colliderId && it->first.other != colliderId) {
            ++it;
            continue;
        }
        if (it->second.entered) exits.push_back({it->first, it->second.trigger, it->second.other, false});
        it = _pairs.erase(it);
    }
    return exits;
}

void TriggerTracker::MarkEntered(const TriggerPairKey& key) {
    if (auto it = _pairs.find(key); it != _pairs.end()) it->second.entered = true;
}

}  // namespace engine
