#include "engine/Audio/SynthCache.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Audio/Synth.h"
#include "engine/Platform/CachePath.h"

namespace engine::SynthCache {

namespace {

// Changed whenever the synthesiser's output changes for the same recipe.
constexpr std::string_view kFormat = "synth-clip-1";

struct Header {
    std::int32_t sampleRate;
    std::int32_t channels;
    std::uint64_t samples;
};

std::shared_ptr<const AudioClip> Decode(const std::string& bytes, const SynthRecipe& recipe) {
    Header header{};
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.sampleRate != recipe.sampleRate || header.channels != recipe.channels ||
        bytes.size() != sizeof header + header.samples * sizeof(float))
        return nullptr;
    std::vector<float> samples(header.samples);
    std::memcpy(samples.data(), bytes.data() + sizeof header, samples.size() * sizeof(float));
    return std::make_shared<const AudioClip>(recipe.name, recipe.sampleRate, recipe.channels, std::move(samples));
}

std::string Encode(const AudioClip& clip) {
    const Header header{clip.SampleRate(), clip.Channels(), clip.Samples().size()};
    std::string bytes(sizeof header + clip.Samples().size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, clip.Samples().data(), clip.Samples().size() * sizeof(float));
    return bytes;
}

}  // namespace

std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe, std::string_view document,
                                        const std::filesystem::path& directory) {
    if (directory.empty()) return Synth::Render(recipe);
    const std::filesystem::path file =
        directory / (CachePath::HexName(CachePath::Hash(document, CachePath::Hash(kFormat))) + ".clip");
    std::string bytes;
    if (CachePath::Read(file, bytes))
        if (auto cached = Decode(bytes, recipe)) return cached;
    auto clip = Synth::Render(recipe);
    CachePath::Write(file, Encode(*clip));
    return clip;
}

}  // namespace engine::SynthCache
