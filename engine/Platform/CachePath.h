#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder for files the game can always make again (rendered sounds, baked navigation),
// kept between runs to shorten the start. Empty until the app sets it: tests and tools then
// compute everything afresh and write nothing.
namespace CachePath {

// The cache folder; empty when there is none.
const std::filesystem::path& Directory();
// Sets the cache folder for the rest of the run (empty: no cache).
void SetDirectory(std::filesystem::path directory);
// $XDG_CACHE_HOME/<gameName>, else ~/.cache/<gameName>; empty when neither is known.
std::filesystem::path DefaultDirectory(std::string_view gameName);

// A stable 64-bit hash of `bytes` (FNV-1a), to name entries by their content.
std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);
// A 64-bit hash of large inputs (megabytes of pixels or font), eight bytes a step in four lanes
// (the xxHash64 scheme), ten times faster than Hash. Stable across runs on one machine.
std::uint64_t QuickHash(std::string_view bytes, std::uint64_t seed = 0);
// The hash as 16 hex digits.
std::string HexName(std::uint64_t hash);

// Reads a whole entry; false when it is missing or unreadable.
bool Read(const std::filesystem::path& file, std::string& bytes);
// Writes an entry aside and renames it, so a concurrent run never reads half a file.
// Failures are ignored: the cache is only a shortcut.
void Write(const std::filesystem::path& file, std::string_view bytes);

}  // namespace CachePath

}  // namespace engine
