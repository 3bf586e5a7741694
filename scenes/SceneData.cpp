#include "scenes/SceneData.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Platform/DataPath.h"
#include "engine/Platform/FileBytes.h"
#include "scenes/FieldTable.h"

namespace SceneData {

// One data folder for the whole game: the engine's, which code without a scene builder reads too.
const std::filesystem::path& Directory() { return engine::DataPath::Directory(); }

void SetDirectory(std::filesystem::path directory) { engine::DataPath::SetDirectory(std::move(directory)); }

namespace {

nlohmann::json Parse(const std::filesystem::path& file) {
    std::string text;
    if (!engine::FileBytes::Read(file, text)) throw std::runtime_error("cannot open scene data " + file.string());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("scene data " + file.string() + " is not valid: " + e.what());
    }
}

// What the worker of PrefetchAll has parsed (or failed to), by the file's normal path.
struct Prefetched {
    std::mutex mutex;
    std::map<std::string, std::future<nlohmann::json>> documents;
    std::shared_future<void> listed;  // ready once `documents` names every file the worker reads
    std::future<void> worker;
};

Prefetched& Pending() {
    static Prefetched pending;
    return pending;
}

// Folders whose files have loaders of their own (animator controllers, sound recipes, input
// actions), which read them without SceneData.
bool HasItsOwnLoader(const std::filesystem::path& relative) {
    const std::string top = relative.begin()->string();
    return top == "animators" || top == "audio" || top == "input";
}

// Lists the folder's files, gives each a promise in `pending`, then parses them in name order,
// so a Load waits for its own file only.
void ParseFolder(const std::filesystem::path& folder, Prefetched& pending, std::promise<void>& listed) {
    std::vector<std::pair<std::filesystem::path, std::promise<nlohmann::json>>> jobs;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".json" && !HasItsOwnLoader(it->path().lexically_relative(folder)) &&
            it->is_regular_file(error))
            jobs.emplace_back(it->path().lexically_normal(), std::promise<nlohmann::json>());
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    {
        const std::lock_guard lock(pending.mutex);
        for (auto& [file, promise] : jobs) pending.documents.insert_or_assign(file.string(), promise.get_future());
    }
    listed.set_value();
    for (auto& [file, promise] : jobs) {
        try {
            promise.set_value(Parse(file));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }
}

}  // namespace

void PrefetchAll() {
    Prefetched& pending = Pending();
    if (pending.worker.valid()) pending.worker.wait();
    auto listed = std::make_shared<std::promise<void>>();
    pending.listed = listed->get_future().share();
    pending.worker = std::async(std::launch::async, [folder = Directory().lexically_normal(), &pending, listed] {
        try {
            ParseFolder(folder, pending, *listed);
        } catch (...) {
            // A folder that cannot be listed leaves its files to Load, which reports them.
            try {
                listed->set_value();
            } catch (const std::future_error&) {
            }
        }
    });
}

nlohmann::json Load(const std::string& relativePath) {
    const std::filesystem::path file = Directory() / relativePath;
    std::future<nlohmann::json> prefetched;
    {
        Prefetched& pending = Pending();
        if (pending.listed.valid()) pending.listed.wait();
        const std::lock_guard lock(pending.mutex);
        if (auto it = pending.documents.find(file.lexically_normal().string()); it != pending.documents.end()) {
            prefetched = std::move(it->second);
            pending.documents.erase(it);
        }
    }
    // Taken once: a later Load of the same file reads it again, as without the worker. A file
    // the worker could not read is read here again, so its error is worded as it always was.
    if (prefetched.valid()) {
        try {
            return prefetched.get();
        } catch (const std::exception&) {
        }
    }
    return Parse(file);
}

const nlohmann::json& LoadCached(const std::string& relativePath) {
    static FileCache<nlohmann::json> cache;
    return cache.Get(relativePath, [&](const std::filesystem::path&) { return Load(relativePath); });
}

std::shared_ptr<const engine::AnimatorController> LoadAnimatorCached(const std::string& relativePath) {
    static FileCache<std::shared_ptr<const engine::AnimatorController>> cache;
    return cache.Get(relativePath,
                     [](const std::filesystem::path& path) { return engine::AnimatorControllerLoader::Load(path); });
}

namespace {

std::string& Current() {
    static std::string file;
    return file;
}

// A world file: {"objects": [...]}.
struct WorldFileDef {
    const nlohmann::json* objects = nullptr;  // in the document
};

// The file's objects, each marked with the file so errors in it name the file.
std::vector<nlohmann::json> WorldFileObjects(const std::string& relativePath) {
    static const auto fields = FieldTable<WorldFileDef>().Required("objects", &WorldFileDef::objects, Data::ListIn);
    nlohmann::json document = Load(relativePath);
    FileScope scope(relativePath);
    fields.Read(document);
    // Moved out of the document, which goes with this call.
    auto& objects = document.at("objects").get_ref<nlohmann::json::array_t&>();
    for (nlohmann::json& object : objects)
        if (object.is_object()) object["_file"] = relativePath;
    return std::move(objects);
}

}  // namespace

const std::string& CurrentFile() { return Current(); }

FileScope::FileScope(std::string relativePath) : _previous(std::exchange(Current(), std::move(relativePath))) {}

FileScope::~FileScope() { Current() = std::move(_previous); }

nlohmann::json LoadWorldObjects(int index) {
    const std::string name = "worlds/World" + std::to_string(index);
    nlohmann::json objects = nlohmann::json::array();
    for (auto& object : WorldFileObjects(name + ".json")) objects.push_back(std::move(object));
    const std::filesystem::path folder = Directory() / name;
    if (!std::filesystem::is_directory(folder)) return objects;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        for (auto& object : WorldFileObjects(name + "/" + file.filename().string())) objects.push_back(std::move(object));
    return objects;
}

glm::vec3 Vec3(const nlohmann::json& array) { return Data::Vec3(array); }

}  // namespace SceneData
