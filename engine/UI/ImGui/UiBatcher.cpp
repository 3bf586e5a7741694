/*
 * Sorts runs of triangle indices into groups of equal draw state while keeping overlapping runs in
 * painting order. Add puts each run in a group, chained through indices into _runs, and Gather
 * follows those chains to write one batch per group. The source given to Gather must be the one
 * the ranges passed to Add refer to.
 */
#include "engine/UI/ImGui/UiBatcher.h"

#include <algorithm>

namespace engine {

namespace {

// How many groups a run looks back past; bounds the cost of a frame with many small groups.
constexpr std::size_t kLookBack = 64;

}  // namespace

void UiBatcher::Clear() {
    _runs.clear();
    // Old groups stay in the vector for Add to overwrite, so only those below _groupCount are
    // valid.
    _groupCount = 0;
    _sealed = 0;
}

bool UiBatcher::GroupMeets(const Group& group, const UiPixelBox& box) const {
    if (!group.bounds.Meets(box)) return false;
    // The bounds may span gaps: runs at x 0..10 and 90..100 do not block a box at 40..50.
    for (std::uint32_t r = group.firstRun; r != kNone; r = _runs[r].next)
        if (_runs[r].box.Meets(box)) return true;
    return false;
}

void UiBatcher::Add(const UiDrawState& state, const UiPixelBox& box, std::uint32_t first, std::uint32_t count,
                    bool merge) {
    if (count == 0) return;
    const auto run = static_cast<std::uint32_t>(_runs.size());
    _runs.push_back({box, first, count, kNone});
    // Sealing first leaves the search below nothing to visit, so the run opens its own group.
    if (!merge) _sealed = _groupCount;

    // The latest group of this state that nothing drawn since stands in the way of.
    const std::size_t oldest = std::max(_sealed, _groupCount > kLookBack ? _groupCount - kLookBack : 0);
    for (std::size_t g = _groupCount; g > oldest; --g) {
        Group& group = _groups[g - 1];
        if (group.state == state) {
            _runs[group.lastRun].next = run;
            group.lastRun = run;
            group.bounds.Include(box);
            return;
        }
        // Joining a group before this one would paint the run beneath what it overlaps here.
        if (GroupMeets(group, box)) break;
    }
    if (_groupCount == _groups.size()) _groups.emplace_back();
    _groups[_groupCount++] = {state, box, run, run};
    if (!merge) _sealed = _groupCount;
}

void UiBatcher::Gather(std::span<const std::uint32_t> source, std::vector<std::uint32_t>& indices,
                       std::vector<UiBatch>& batches) const {
    indices.clear();
    batches.clear();
    for (std::size_t g = 0; g < _groupCount; ++g) {
        const Group& group = _groups[g];
        UiBatch batch{group.state, static_cast<std::uint32_t>(indices.size()), 0};
        for (std::uint32_t r = group.firstRun; r != kNone; r = _runs[r].next) {
            const Run& run = _runs[r];
            indices.insert(indices.end(), source.begin() + run.first, source.begin() + run.first + run.count);
        }
        batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
        batches.push_back(batch);
    }
}

}  // namespace engine
