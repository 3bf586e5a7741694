#include "engine/Platform/CachePath.h"

#include "engine/Platform/FileBytes.h"

#include <cstdio>
#include <cstdlib>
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
    if (cacheHome && std::filesystem::path(cacheHome).is_absolute()) return std::filesystem::path(cacheHome) / gameName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / gameName;
    return {};
}

std::uint64_t Hash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string HexName(std::uint64_t hash) {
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
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return;
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) std::filesystem::remove(part, error);
}

}  // namespace engine::CachePath
