#include "engine/Platform/WallClock.h"

#include <ctime>

namespace engine {
namespace {

// 1970-01-01 00:00:00 in seconds since 0001-01-01.
std::int64_t UnixEpoch() {
    static const std::int64_t epoch = DateTime{1970, 1, 1, 0, 0, 0}.ToSeconds();
    return epoch;
}

}  // namespace

std::int64_t WallClock::SystemUtcSeconds() const {
    if (_frozen) return _frozen->ToSeconds();
    return UnixEpoch() + static_cast<std::int64_t>(std::time(nullptr));
}

DateTime WallClock::UtcNow() const { return DateTime::FromSeconds(SystemUtcSeconds() + _offset); }

DateTime WallClock::LocalNow() const {
    const std::int64_t utc = SystemUtcSeconds() + _offset;
    // The zone's offset at that moment, from the C library's view of the local zone.
    const std::time_t at = static_cast<std::time_t>(utc - UnixEpoch());
    std::tm local{};
    localtime_r(&at, &local);
    return DateTime::FromSeconds(utc + local.tm_gmtoff);
}

}  // namespace engine
