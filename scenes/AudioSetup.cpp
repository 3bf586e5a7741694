/*
 * Makes sound clips from recipe files and assembles the sound service that plays them. Clip is the
 * centre: it keeps a cache for the whole process, gives silent clips when there is no sound
 * device, and otherwise takes what the background worker made before making a clip itself. Worker
 * and Clip meet in one shared Prepared record. Running PrepareInBackground first is optional, as
 * Clip makes whatever it does not find there.
 */
#include "scenes/AudioSetup.h"

#include <array>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/Synth.h"
#include "engine/Audio/SynthCache.h"
#include "engine/Audio/SynthRecipeLoader.h"
#include "engine/Core/SceneApi.h"
#include "engine/Platform/CachePath.h"
#include "engine/Platform/FileBytes.h"
#include "scenes/SceneData.h"
#include "src/Infrastructure/AudioPooler.h"

namespace AudioSetup {

namespace {

constexpr const char* kFile = "sounds.json";

// The count must match the entries: a larger one would leave a blank name at the end that an empty
// string in the data would match.
constexpr std::array<std::pair<std::string_view, SoundType>, 9> kSoundTypes = {{
    {"TakeCoin", SoundType::TakeCoin},
    {"Jump", SoundType::Jump},
    {"Fail", SoundType::Fail},
    {"Buy", SoundType::Buy},
    {"Victory", SoundType::Victory},
    {"Hit", SoundType::Hit},
    {"TrainHit", SoundType::TrainHit},
    {"Teleport", SoundType::Teleport},
    {"Booster", SoundType::Booster},
}};

// The match is exact, so "jump" does not find "Jump" and throws.
SoundType ParseSoundType(const std::string& name) {
    for (const auto& [key, type] : kSoundTypes)
        if (key == name) return type;
    throw std::runtime_error(std::string(kFile) + ": unknown sound type \"" + name + "\"");
}

engine::AudioSource& AddSource(engine::GameObject& parent, const char* name, const nlohmann::json& data) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent.transform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetVolume(data.value("volume", 1.0f));
    source.loop = data.value("loop", false);
    return source;
}

}  // namespace

namespace {

// The clip heard through a sound device: stored in the cache folder, or rendered on a worker.
std::shared_ptr<const engine::AudioClip> AudibleClip(const std::string& path) {
    // The recipe file is read twice, once parsed and once as raw text, because the cache takes
    // both.
    const engine::SynthRecipe recipe = engine::SynthRecipeLoader::Load(path);
    std::string document;
    engine::FileBytes::Read(path, document);
    // A clip not in the cache yet (the first start) renders on a worker: the game starts
    // without waiting for the music, which is heard once it is there.
    return engine::SynthCache::RenderInBackground(
        recipe, document,
        engine::CachePath::Directory().empty() ? std::filesystem::path() : engine::CachePath::Directory() / "audio");
}

// What PrepareInBackground's worker made, by the recipe's normal path.
struct Prepared {
    // Guards `clips` only. `worker` is read and replaced without it, so PrepareInBackground and
    // Clip belong on the same thread.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    // Declared last so it is destroyed first: the future of std::async blocks in its destructor
    // until the worker ends, while the map and mutex still exist.
    std::future<void> worker;
};

Prepared& Preparing() {
    static Prepared prepared;
    return prepared;
}

// Waits for the whole worker, not just the clip asked for. The clip is moved out, so a second call
// for the same path gives nullptr; Clip's own cache answers repeats.
std::shared_ptr<const engine::AudioClip> TakePrepared(const std::string& path) {
    Prepared& prepared = Preparing();
    if (prepared.worker.valid()) prepared.worker.wait();
    const std::lock_guard lock(prepared.mutex);
    const auto it = prepared.clips.find(path);
    if (it == prepared.clips.end()) return nullptr;
    auto clip = std::move(it->second);
    prepared.clips.erase(it);
    return clip;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> Clip(const std::string& relativePath) {
    // Without a sound device nothing is heard: a silent clip of the same length keeps every
    // timing while skipping the synthesis, most of a headless start.
    const auto* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>();
    const bool silent = !audio || audio->IsHeadless();
    // The silent flag is part of the key, so a silent clip made without a device is not handed out
    // once there is one.
    static std::map<std::pair<std::string, bool>, std::shared_ptr<const engine::AudioClip>> cache;
    // The normal form lets "audio/../audio/a.json" and "audio/a.json" share one clip. It must stay
    // the same form the worker uses for its keys, or nothing prepared would be found.
    const std::string path = (SceneData::Directory() / relativePath).lexically_normal().string();
    auto it = cache.find({path, silent});
    if (it != cache.end()) return it->second;
    std::shared_ptr<const engine::AudioClip> clip;
    if (silent) {
        clip = engine::Synth::RenderSilent(engine::SynthRecipeLoader::Load(path));
    } else {
        clip = TakePrepared(path);
        if (!clip) clip = AudibleClip(path);
    }
    cache.emplace(std::pair{path, silent}, clip);
    return clip;
}

void PrepareInBackground() {
    Prepared& prepared = Preparing();
    // Without this wait the new worker would start while the old one was still filling the map.
    if (prepared.worker.valid()) prepared.worker.wait();
    prepared.worker = std::async(std::launch::async, [folder = SceneData::Directory(), &prepared] {
        std::vector<std::string> recipes;
        try {
            std::string text;
            if (!engine::FileBytes::Read(folder / kFile, text)) return;
            const nlohmann::json data = nlohmann::json::parse(text);
            recipes.push_back(data.at("music").at("gameplayMusic").get<std::string>());
            for (const nlohmann::json& entry : data.at("sounds").at("table"))
                recipes.push_back(entry.at("clip").get<std::string>());
        } catch (const std::exception&) {
            // Build reads the file again and says what is wrong with it.
        }
        // Names gathered before the file failed to read on are still made: with no "sounds" key,
        // the music alone is prepared.
        for (const std::string& recipe : recipes) {
            const std::string path = (folder / recipe).lexically_normal().string();
            try {
                // Calls AudibleClip and not Clip, whose static cache has no lock.
                auto clip = AudibleClip(path);
                const std::lock_guard lock(prepared.mutex);
                prepared.clips.emplace(path, std::move(clip));
            } catch (const std::exception&) {
                // Left to Clip, which reports it.
            }
        }
    });
}

AudioPooler& Build(engine::Transform* parent) {
    const nlohmann::json data = SceneData::Load(kFile);
    engine::ConstructionScope scope(engine::CurrentScene());
    try {
        const nlohmann::json& music = data.at("music");
        const nlohmann::json& sounds = data.at("sounds");

        engine::GameObject& root = engine::CreateGameObject("AudioPooler", parent);
        auto& pooler = root.AddComponent<AudioPooler>();
        pooler._changeMusicSpeed = music.at("changeMusicSpeed").get<float>();
        // Negated so that NaN is refused along with zero and negative values.
        if (!(pooler._changeMusicSpeed > 0.0f))
            throw std::runtime_error(std::string(kFile) + ": music.changeMusicSpeed must be greater than 0");
        pooler._musicSource = &AddSource(root, "Music", music.value("source", nlohmann::json::object()));
        pooler._gameplayMusic = Clip(music.at("gameplayMusic").get<std::string>());
        pooler._soundSource = &AddSource(root, "Sounds", sounds.value("source", nlohmann::json::object()));
        for (const nlohmann::json& entry : sounds.at("table"))
            pooler._sounds.push_back(
                Sound{Clip(entry.at("clip").get<std::string>()), ParseSoundType(entry.at("soundType").get<std::string>())});
        return pooler;
    } catch (const nlohmann::json::exception& e) {
        // Only JSON errors are reworded here; the std::runtime_error of an unknown sound type or a
        // bad speed passes through as it is.
        throw std::runtime_error(std::string(kFile) + " is not valid: " + e.what());
    }
}

}  // namespace AudioSetup
