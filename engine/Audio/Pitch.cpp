/*
 * Turns pitch text into a frequency in hertz. Text that starts with a letter from A to G, in
 * either case, is read as a note name, and other text as a plain number. A note name becomes a
 * MIDI note number, which FromMidi converts.
 */
#include "engine/Audio/Pitch.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine::Pitch {

namespace {
// Semitones above C of each letter, A..G.
constexpr std::array<int, 7> kLetterOffset = {9, 11, 0, 2, 4, 5, 7};
// The octaves of the MIDI range, C-1 to G9; far larger numbers would overflow the note number.
constexpr int kLowestOctave = -1;
constexpr int kHighestOctave = 9;

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated test also refuses NaN, which from_chars accepts from the text "nan" and which
    // compares false with everything.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f)) return std::nullopt;
    return value;
}
}  // namespace

float FromMidi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Transpose(float frequency, float semitones) { return frequency * std::pow(2.0f, semitones / 12.0f); }

std::optional<float> Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return ParseNumber(text);

    // "Eb5" starts at 4 for E, the flat makes it 3, and (5 + 1) * 12 + 3 gives note 75, about 622
    // Hz.
    int semitone = kLetterOffset[static_cast<std::size_t>(letter - 'A')];
    std::size_t i = 1;
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) semitone += text[i] == '#' ? 1 : -1;
    int octave = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    if (i == text.size() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (octave < kLowestOctave || octave > kHighestOctave) return std::nullopt;
    // MIDI numbering: C4 is 60.
    return FromMidi(static_cast<float>((octave + 1) * 12 + semitone));
}

}  // namespace engine::Pitch
