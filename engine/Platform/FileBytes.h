#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whole files read in one call: data files are parsed from memory, which is several times
// faster than from a stream, and cache entries run to megabytes.
namespace FileBytes {

// Reads the whole file into `bytes`; false when it is missing or unreadable.
bool Read(const std::filesystem::path& file, std::string& bytes);

}  // namespace FileBytes

}  // namespace engine
