/*
 * Holds the process-wide cache folder, turns content into entry names and reads or writes whole
 * entries. A hash passes through HexName to become a fixed-width name, and Write fills a separate
 * part file before renaming it over the target. The folder is one function-local static that
 * SetDirectory replaces without a lock and Directory exposes by reference, so set it before other
 * threads use it.
 */
#include "engine/Platform/CachePath.h"

#include "engine/Platform/FileBytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

namespace engine::CachePath {

namespace {

std::filesystem::path& Storage() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

const std::filesystem::path& Directory() { return Storage(); }

void SetDirectory(std::filesystem::path directory) { Storage() = std::move(directory); }

std::filesystem::path DefaultDirectory(std::string_view gameName) {
    // Relative values are invalid for XDG variables and are ignored.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // An empty path is not absolute either, so an empty variable also falls through to HOME.
    if (cacheHome && std::filesystem::path(cacheHome).is_absolute()) return std::filesystem::path(cacheHome) / gameName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / gameName;
    return {};
}

std::uint64_t Hash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t hash = seed;
    // Reading as unsigned char keeps bytes from 0x80 up from being sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t Prime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t Prime5 = 0x27D4EB2F165667C5ull;

// Needs bits in 1..63, because shifting a 64-bit value by 64 is undefined.
std::uint64_t Rotate(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// Copies with memcpy because the address may be unaligned. The value is in the machine's byte
// order, and a narrower T is widened with zeros.
template <typename T>
std::uint64_t Load(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t input) { return Rotate(lane + input * Prime2, 31) * Prime1; }

std::uint64_t MergeLane(std::uint64_t hash, std::uint64_t lane) { return (hash ^ Round(0, lane)) * Prime1 + Prime4; }

}  // namespace

// Takes 32-byte blocks through the four lanes, then the rest in steps of 8, 4 and 1 bytes. With 45
// bytes, one block leaves 13, one 8-byte step leaves 5, the 4-byte step leaves 1 and the last loop
// takes it.
std::uint64_t QuickHash(std::string_view bytes, std::uint64_t seed) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    std::uint64_t hash = 0;
    if (bytes.size() >= 32) {
        std::uint64_t lanes[4] = {seed + Prime1 + Prime2, seed + Prime2, seed, seed - Prime1};
        for (; end - at >= 32; at += 32)
            for (int i = 0; i < 4; ++i) lanes[i] = Round(lanes[i], Load<std::uint64_t>(at + 8 * i));
        hash = Rotate(lanes[0], 1) + Rotate(lanes[1], 7) + Rotate(lanes[2], 12) + Rotate(lanes[3], 18);
        for (std::uint64_t lane : lanes) hash = MergeLane(hash, lane);
    } else {
        hash = seed + Prime5;
    }
    hash += bytes.size();
    for (; end - at >= 8; at += 8) hash = Rotate(hash ^ Round(0, Load<std::uint64_t>(at)), 27) * Prime1 + Prime4;
    if (end - at >= 4) {
        hash = Rotate(hash ^ (Load<std::uint32_t>(at) * Prime1), 23) * Prime2 + Prime3;
        at += 4;
    }
    for (; at < end; ++at) hash = Rotate(hash ^ (static_cast<unsigned char>(*at) * Prime5), 11) * Prime1;
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    hash *= Prime3;
    hash ^= hash >> 32;
    return hash;
}

std::string HexName(std::uint64_t hash) {
    // Sixteen digits and the terminating zero. Padding keeps names equally long: 255 gives
    // 00000000000000ff.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

bool Read(const std::filesystem::path& file, std::string& bytes) { return FileBytes::Read(file, bytes); }

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return;
    // Entries may be written from a worker thread too.
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path part = file.string() + "." + HexName(random()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a failed flush is caught by the check below and not after
        // the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return;
        }
    }
    // The part file sits in the target's own folder, so the rename need not cross file systems.
    std::filesystem::rename(part, file, error);
    if (error) std::filesystem::remove(part, error);
}

}  // namespace engine::CachePath
