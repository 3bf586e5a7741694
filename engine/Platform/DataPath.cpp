#include "engine/Platform/DataPath.h"

#include <utility>

namespace engine::DataPath {

namespace {

// This file sits in <source tree>/engine/Platform/.
std::filesystem::path SourceTreeData() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
}

std::filesystem::path& Storage() {
    static std::filesystem::path directory = SourceTreeData();
    return directory;
}

}  // namespace

const std::filesystem::path& Directory() { return Storage(); }

void SetDirectory(std::filesystem::path directory) { Storage() = std::move(directory); }

std::filesystem::path Resolve(const std::filesystem::path& relativePath) { return Storage() / relativePath; }

}  // namespace engine::DataPath
