#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"

namespace engine {

class Component;

// Runs the timed sequences and delayed calls of all components.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait and keeps it if it did not finish.
    RoutineHandle Start(const Component& owner, Routine routine, const TimeState& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const { return _liveRoutines; }

    void Invoke(const Component& owner, std::string name, float delay, float repeat, std::function<void()> call,
                const TimeState& time);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Runs the delayed calls and sequences that are due this frame.
    void Step(const TimeState& time);

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        Routine::Handle handle;
        std::int64_t frame;  // frame of the last suspension; never resumed in that frame
        double wakeAt;
        bool real;
        bool running = false;
        bool stopped = false;
    };
    struct Delayed {
        const Component* owner;
        std::string name;
        double dueAt;
        float repeat;
        std::int64_t frame;
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(std::size_t index, const TimeState& time);
    void Park(Entry& entry, const TimeState& time);
    Entry* FindEntry(std::uint64_t id);
    const Entry* FindEntry(std::uint64_t id) const;
    void Kill(Entry& entry);
    void Compact();

    std::vector<Entry> _entries;
    std::vector<Delayed> _delayed;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> _routinesByOwner;
    std::unordered_map<const Component*, int> _delayedByOwner;
    std::uint64_t _nextId = 1;
    std::size_t _liveRoutines = 0;
    int _depth = 0;
};

}  // namespace engine
