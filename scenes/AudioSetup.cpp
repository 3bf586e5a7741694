#include "scenes/AudioSetup.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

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

std::shared_ptr<const engine::AudioClip> Clip(const std::string& relativePath) {
    // Without a sound device nothing is heard: a silent clip of the same length keeps every
    // timing while skipping the synthesis, most of a headless start.
    const auto* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>();
    const bool silent = !audio || audio->IsHeadless();
    static std::map<std::pair<std::string, bool>, std::shared_ptr<const engine::AudioClip>> cache;
    const std::string path = (SceneData::Directory() / relativePath).lexically_normal().string();
    auto it = cache.find({path, silent});
    if (it != cache.end()) return it->second;
    const engine::SynthRecipe recipe = engine::SynthRecipeLoader::Load(path);
    std::shared_ptr<const engine::AudioClip> clip;
    if (silent) {
        clip = engine::Synth::RenderSilent(recipe);
    } else {
        std::string document;
        engine::FileBytes::Read(path, document);
        // A clip not in the cache yet (the first start) renders on a worker: the game starts
        // without waiting for the music, which is heard once it is there.
        clip = engine::SynthCache::RenderInBackground(
            recipe, document,
            engine::CachePath::Directory().empty() ? std::filesystem::path() : engine::CachePath::Directory() / "audio");
    }
    cache.emplace(std::pair{path, silent}, clip);
    return clip;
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
        throw std::runtime_error(std::string(kFile) + " is not valid: " + e.what());
    }
}

}  // namespace AudioSetup
