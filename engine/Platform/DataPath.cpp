#include "engine/Platform/DataPath.h"

#include <utility>

namespace engine::DataPath {

namespace {

// The build names the source tree's data/ as an absolute path; __FILE__ may be relative (a
// compiler cache rewrites it), which would tie the folder to the working directory.
std::filesystem::path SourceTreeData() { return KORVELL_DATA_DIR; }

std::filesystem::path& Storage() {
    static std::filesystem::path directory = SourceTreeData();
    return directory;
}

}  // namespace

const std::filesystem::path& Directory() { return Storage(); }

void SetDirectory(std::filesystem::path directory) { Storage() = std::move(directory); }

std::filesystem::path Resolve(const std::filesystem::path& relativePath) { return Storage() / relativePath; }

}  // namespace engine::DataPath
