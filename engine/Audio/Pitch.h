#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Musical pitch names in scientific notation ("A4" = 440 Hz, "C#3", "Eb5", "C-1") and plain
// frequencies ("523.25"). Octaves run from -1 to 9, the MIDI range.
namespace Pitch {

// Frequency (Hz) of a note name or a number in Hz; nothing when the text is neither.
std::optional<float> Parse(std::string_view text);

// Frequency (Hz) of a MIDI note number (69 = A4 = 440 Hz), fractional numbers allowed.
float FromMidi(float note);

// Frequency scaled by a number of semitones (negative goes down).
float Transpose(float frequency, float semitones);

}  // namespace Pitch

}  // namespace engine
