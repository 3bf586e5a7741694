/*
 * Keeps rendered clips as files, each holding a small header followed by raw float samples. Both
 * entry points derive the file's path from the document's text, return the stored clip if it fits
 * the recipe, and otherwise render and write a new entry. Render does that work before it returns,
 * while RenderInBackground hands it to a worker and returns a clip backed by a future. An empty
 * path means no cache and turns off both reading and writing.
 */
#include "engine/Audio/SynthCache.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/Audio/Synth.h"
#include "engine/Platform/CachePath.h"

namespace engine::SynthCache {

namespace {

// Changed whenever the synthesiser's output changes for the same recipe.
constexpr std::string_view kFormat = "synth-clip-1";

// Stored as raw memory, so a change of layout needs a new kFormat, or old entries would be read
// wrongly. The sample count covers all channels: 44100 stereo frames are 88200 samples.
struct Header {
    std::int32_t sampleRate;
    std::int32_t channels;
    std::uint64_t samples;
};

std::string Encode(int sampleRate, int channels, const std::vector<float>& samples) {
    const Header header{sampleRate, channels, samples.size()};
    std::string bytes(sizeof header + samples.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, samples.data(), samples.size() * sizeof(float));
    return bytes;
}

std::filesystem::path EntryFile(std::string_view document, const std::filesystem::path& directory) {
    if (directory.empty()) return {};
    // The hash of kFormat goes into the hash of the document, so a new format gives new names and
    // the old files are no longer found.
    return directory / (CachePath::HexName(CachePath::Hash(document, CachePath::Hash(kFormat))) + ".clip");
}

// The stored clip of the document, if there is a good one. The samples are read straight into
// the clip's buffer: the music alone is megabytes.
std::shared_ptr<const AudioClip> Stored(const SynthRecipe& recipe, const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    // Opened at the end so that tellg gives the file's size; the read then starts again from 0.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    Header header{};
    in.seekg(0);
    if (size < static_cast<std::streamoff>(sizeof header) || !in.read(reinterpret_cast<char*>(&header), sizeof header))
        return nullptr;
    // The size must match the header, so an entry that was cut short is rendered again.
    if (header.sampleRate != recipe.sampleRate || header.channels != recipe.channels ||
        static_cast<std::uint64_t>(size) != sizeof header + header.samples * sizeof(float))
        return nullptr;
    std::vector<float> samples(header.samples);
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float))))
        return nullptr;
    return std::make_shared<const AudioClip>(recipe.name, recipe.sampleRate, recipe.channels, std::move(samples));
}

}  // namespace

// Only the document's text names the entry, so the recipe must be the one parsed from it; Stored
// compares no more than the rate and channels.
std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe, std::string_view document,
                                        const std::filesystem::path& directory) {
    const std::filesystem::path file = EntryFile(document, directory);
    if (auto cached = Stored(recipe, file)) return cached;
    auto clip = Synth::Render(recipe);
    if (!file.empty()) CachePath::Write(file, Encode(clip->SampleRate(), clip->Channels(), clip->Samples()));
    return clip;
}

std::shared_ptr<const AudioClip> RenderInBackground(const SynthRecipe& recipe, std::string_view document,
                                                    const std::filesystem::path& directory) {
    const std::filesystem::path file = EntryFile(document, directory);
    if (auto cached = Stored(recipe, file)) return cached;
    // Called on the caller's thread: it gives the length the clip needs at once, and a bad recipe
    // throws here instead of turning into silence on the worker.
    const std::size_t frames = Synth::Frames(recipe);
    // std::async's state is joined by its last owner: the clip (or a quit) waits for the render.
    std::shared_future<std::vector<float>> samples =
        std::async(std::launch::async, [recipe, file, frames] {
            // The lambda holds its own copies, since the caller's recipe may be gone before the
            // worker ends.
            try {
                std::vector<float> rendered = Synth::RenderSamples(recipe);
                // Written before the result is handed over, so the samples become ready only after
                // the write has ended.
                if (!file.empty()) CachePath::Write(file, Encode(recipe.sampleRate, recipe.channels, rendered));
                return rendered;
            } catch (...) {
                // An exception let out here would be thrown at whoever reads the samples; the
                // silence has the length already promised to the clip.
                return std::vector<float>(frames * static_cast<std::size_t>(recipe.channels), 0.0f);
            }
        }).share();
    return std::make_shared<const AudioClip>(recipe.name, recipe.sampleRate, recipe.channels, frames, std::move(samples));
}

}  // namespace engine::SynthCache
