/*
 * Runs component-owned coroutines and delayed calls, both driven by Step. Start resumes a routine
 * at once, and Resume then either parks it with a wake time or kills it, while Step resumes the
 * parked ones that are due. Killing or cancelling leaves a dead slot in its vector, which Compact
 * removes at the end of Step, so indices stay valid during the passes. The two per-owner maps must
 * change together with the vectors, as lookups by owner rely on them.
 */
#include "engine/Core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Core/Component.h"
#include "engine/Core/ErrorPolicy.h"
#include "engine/Log/Log.h"

namespace engine {

Scheduler::~Scheduler() {
    for (Entry& entry : _entries)
        if (entry.handle) entry.handle.destroy();
}

// Takes the coroutine handle over from the routine, so the scheduler must destroy it from here on.
// The result is an empty handle when there was nothing to run, or when the routine ended, failed
// or was stopped before its first wait was over.
RoutineHandle Scheduler::Start(const Component& owner, Routine routine, const TimeState& time) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Ids only grow and entries are appended, so the vector stays sorted by id, which FindEntry's
    // binary search needs.
    const std::uint64_t id = _nextId++;
    _entries.push_back(Entry{id, &owner, handle, time.frameCount, 0.0, false});
    _routinesByOwner[&owner].push_back(id);
    ++_liveRoutines;
    Resume(_entries.size() - 1, time);
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

// Takes an index, not a reference: the routine may start others, and growing the vector would
// leave a reference dangling.
void Scheduler::Resume(std::size_t index, const TimeState& time) {
    Routine::Handle handle = _entries[index].handle;
    const std::uint64_t id = _entries[index].id;
    _entries[index].running = true;
    // Counts nested resumes, since a routine can start another one; Step compacts only when this
    // is back at zero.
    ++_depth;
    handle.resume();
    --_depth;
    // The vector may have grown while the routine ran.
    Entry* entry = index < _entries.size() && _entries[index].id == id ? &_entries[index] : FindEntry(id);
    // Must be cleared before any Kill below, which otherwise would only mark the entry and not
    // free it.
    entry->running = false;
    // An exception that left the routine is logged and ends that routine alone; it does not reach
    // the caller.
    if (auto error = handle.promise().error) {
        handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("timed sequence failed: ") + e.what());
        } catch (...) {
            Log::Error("timed sequence failed");
        }
        Kill(*entry);
        return;
    }
    if (handle.done() || entry->stopped) {
        Kill(*entry);
        return;
    }
    Park(*entry, time);
}

// Stamps the current frame, so Step cannot resume the routine again before a later one.
void Scheduler::Park(Entry& entry, const TimeState& time) {
    const auto& promise = entry.handle.promise();
    entry.frame = time.frameCount;
    switch (promise.wait) {
    case RoutineWait::NextFrame:
        entry.real = false;
        // Due at the present scaled time, so the next frame resumes it even while a time scale of
        // 0 holds the clock still.
        entry.wakeAt = time.time;
        break;
    case RoutineWait::ScaledSeconds:
        entry.real = false;
        entry.wakeAt = time.time + promise.seconds;
        break;
    case RoutineWait::RealSeconds:
        entry.real = true;
        entry.wakeAt = time.unscaledTime + promise.seconds;
        break;
    }
}

Scheduler::Entry* Scheduler::FindEntry(std::uint64_t id) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

const Scheduler::Entry* Scheduler::FindEntry(std::uint64_t id) const {
    return const_cast<Scheduler*>(this)->FindEntry(id);
}

void Scheduler::Kill(Entry& entry) {
    if (!entry.handle) return;
    if (entry.running) {  // stopped from inside itself: finish when it suspends
        entry.stopped = true;
        return;
    }
    // Destroying a suspended coroutine also destroys its locals. The null handle left behind marks
    // the slot for Compact.
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    auto owned = _routinesByOwner.find(entry.owner);
    if (owned != _routinesByOwner.end()) {
        std::erase(owned->second, entry.id);
        if (owned->second.empty()) _routinesByOwner.erase(owned);
    }
    --_liveRoutines;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (Entry* entry = FindEntry(handle.id)) Kill(*entry);
}

void Scheduler::StopAll(const Component& owner) {
    auto owned = _routinesByOwner.find(&owner);
    if (owned == _routinesByOwner.end()) return;
    // Copied because Kill erases from this very list, and drops the map entry with its last id.
    const std::vector<std::uint64_t> ids = owned->second;
    for (std::uint64_t id : ids)
        if (Entry* entry = FindEntry(id)) Kill(*entry);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = handle ? FindEntry(handle.id) : nullptr;
    return entry && entry->handle && !entry->stopped;
}

void Scheduler::Invoke(const Component& owner, std::string name, float delay, float repeat,
                       std::function<void()> call, const TimeState& time) {
    // A negative delay counts as 0. Even then the call waits for a later frame, because Step skips
    // entries stamped with the current one.
    _delayed.push_back(Delayed{&owner, std::move(name), time.time + std::max(0.0f, delay), repeat,
                               time.frameCount, std::move(call)});
    ++_delayedByOwner[&owner];
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    if (!_delayedByOwner.contains(&owner)) return;
    for (Delayed& d : _delayed)
        if (!d.cancelled && d.owner == &owner && d.name == name) {
            d.cancelled = true;
            // The count covers calls not yet cancelled; dropping the owner at zero keeps the early
            // returns on contains correct.
            if (--_delayedByOwner[&owner] == 0) _delayedByOwner.erase(&owner);
        }
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    if (!_delayedByOwner.contains(&owner)) return;
    for (Delayed& d : _delayed)
        if (!d.cancelled && d.owner == &owner) d.cancelled = true;
    _delayedByOwner.erase(&owner);
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    if (!_delayedByOwner.contains(&owner)) return false;
    return std::any_of(_delayed.begin(), _delayed.end(), [&](const Delayed& d) {
        return !d.cancelled && d.owner == &owner && d.name == name;
    });
}

void Scheduler::Step(const TimeState& time) {
    // Delayed calls first; calls added while running wait for a later frame.
    const std::size_t delayedCount = _delayed.size();
    for (std::size_t i = 0; i < delayedCount; ++i) {
        Delayed& d = _delayed[i];
        if (d.cancelled || d.frame >= time.frameCount || time.time < d.dueAt) continue;
        // Copied out because the call may add delayed calls, and a reallocation would move the
        // function while it runs.
        std::function<void()> call = d.call;
        const Component* owner = d.owner;
        if (d.repeat > 0.0f) {
            // Steps from the due time, not from now, so late frames do not shift the rhythm. With
            // dueAt 1.0 and repeat 0.5, a step at 1.7 runs once and sets 1.5; the next frame runs
            // it again and sets 2.0.
            d.dueAt += d.repeat;
            d.frame = time.frameCount;
        } else {
            d.cancelled = true;
            if (--_delayedByOwner[d.owner] == 0) _delayedByOwner.erase(d.owner);
        }
        // May add to _delayed; `d` is not used past here.
        ErrorPolicy::Call(owner, ErrorPolicy::Step::DelayedCall, call);
    }

    // Routines started by the delayed calls above are counted here, but their frame stamp makes
    // the loop skip them.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (!entry.handle || entry.stopped || entry.frame >= time.frameCount) continue;
        const double now = entry.real ? time.unscaledTime : time.time;
        if (now < entry.wakeAt) continue;
        Resume(i, time);
    }
    if (_depth == 0) Compact();
}

void Scheduler::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
    std::erase_if(_delayed, [](const Delayed& d) { return d.cancelled; });
}

}  // namespace engine
