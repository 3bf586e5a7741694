/*
 * Builds a WAV file in memory by appending a fixed 44-byte header and then the clip's samples as
 * 16-bit little-endian values.
 */
#include "engine/Audio/WavEncoder.h"

#include <string_view>

namespace engine::WavEncoder {

namespace {
void Put(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// WAV is little-endian whatever the machine.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

std::vector<std::uint8_t> Encode(const AudioClip& clip) {
    const std::vector<std::int16_t> pcm = clip.ToInt16();
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the "fmt " chunk and 8
    // for the "data" header make 36.
    PutLE(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    PutLE(out, 16, 4);                  // chunk size
    PutLE(out, 1, 2);                   // PCM
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * channels * 2, 4);  // bytes per second
    PutLE(out, channels * 2, 2);         // bytes per frame
    PutLE(out, 16, 2);                  // bits per sample
    Put(out, "data");
    PutLE(out, dataBytes, 4);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as FE
    // FF.
    for (std::int16_t s : pcm) PutLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace engine::WavEncoder
