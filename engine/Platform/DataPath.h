#pragma once

#include <filesystem>

namespace engine {

// The folder the game's data files are read from (input-actions table, tuning...), for code
// that has no scene builder to hand it a path. The app sets it at start-up, next to the scene
// data folder; it defaults to the source tree's data/ folder.
namespace DataPath {

// The data folder.
const std::filesystem::path& Directory();
// Sets the data folder for the rest of the run.
void SetDirectory(std::filesystem::path directory);
// Directory() / relativePath.
std::filesystem::path Resolve(const std::filesystem::path& relativePath);

}  // namespace DataPath

}  // namespace engine
