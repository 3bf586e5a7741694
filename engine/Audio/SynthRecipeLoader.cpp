/*
 * Turns a JSON recipe into a SynthRecipe, checking it on the way. Load reads the text and hands it
 * to Parse, which fills the top-level fields and calls ReadLayer for each layer; listed notes and
 * step patterns both append to that layer's one note list. Optional fields go through Read, which
 * supplies the default and refuses values that do not convert. The "where" string grows at each
 * level, so an error names its field, such as recipe.layers[0].envelope.attack. The first problem
 * throws, so the caller gets no half-filled recipe.
 */
#include "engine/Audio/SynthRecipeLoader.h"

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Audio/Pitch.h"
#include "engine/Platform/FileBytes.h"

namespace engine::SynthRecipeLoader {

namespace {

using nlohmann::json;

constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveforms = {{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"saw", Waveform::Saw},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

[[noreturn]] void Fail(const std::string& where, const std::string& why) { throw SynthRecipeError(where + ": " + why); }

// True when a JSON number converts to T without leaving T's range (a conversion that does is
// undefined, so it is refused before it happens).
template <class T>
bool FitsIn(const json& number) {
    const double value = number.get<double>();
    // For integers the upper bound is 2 to the power of the digit count, and the value must stay
    // below it: int has 31 digits, so 2147483647 passes and 2147483648 fails. That power is exact
    // as a double, which the maximum of a 64-bit type would not be. A fraction passes and is cut
    // off by the conversion, 2.7 becoming 2.
    if constexpr (std::is_integral_v<T>)
        return value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               value < std::ldexp(1.0, std::numeric_limits<T>::digits);
    else
        return std::abs(value) <= static_cast<double>(std::numeric_limits<T>::max());
}

// Returns the field converted to T, or the fallback when the key is absent. A key that is present
// has to convert, so an explicit null fails instead of giving the fallback.
template <class T>
T Read(const json& object, const char* key, T fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // This has to come before get, which converts without looking at the range. bool counts as
    // arithmetic but has no range to check, so it is left to get.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        if (it->is_number() && !FitsIn<T>(*it)) Fail(where + "." + key, "is out of range: " + it->dump());
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Fail(where + "." + key, "has the wrong type");
    }
}

// Takes a number as Hz and a string as a pitch name. A number is tested as a float, so one too
// small for float fails just as 0 does. Zero cannot be let through, because in endFrequency it
// means that the note has no end pitch.
float ReadPitch(const json& value, const std::string& where) {
    std::optional<float> hz;
    if (value.is_number()) {
        if (FitsIn<float>(value) && value.get<float>() > 0.0f) hz = value.get<float>();
    } else if (value.is_string()) {
        hz = Pitch::Parse(value.get<std::string>());
    }
    if (!hz) Fail(where, "is not a pitch name or a frequency in Hz: " + value.dump());
    return *hz;
}

Envelope ReadEnvelope(const json& object, const std::string& where) {
    Envelope e;
    if (!object.is_object()) Fail(where, "must be an object");
    e.attack = Read(object, "attack", e.attack, where);
    e.decay = Read(object, "decay", e.decay, where);
    e.sustain = Read(object, "sustain", e.sustain, where);
    e.release = Read(object, "release", e.release, where);
    return e;
}

void ReadNotes(const json& list, SynthLayer& layer, const std::string& where) {
    if (!list.is_array()) Fail(where, "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& item = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // Indexing a const json needs the key to exist, so it is checked before item["pitch"];
        // "to" is guarded in the same way.
        if (!item.is_object() || !item.contains("pitch")) Fail(at, "needs a \"pitch\"");
        SynthNote note;
        note.start = Read(item, "at", note.start, at);
        note.length = Read(item, "length", note.length, at);
        note.frequency = ReadPitch(item["pitch"], at + ".pitch");
        if (item.contains("to")) note.endFrequency = ReadPitch(item["to"], at + ".to");
        note.volume = Read(item, "volume", note.volume, at);
        layer.notes.push_back(note);
    }
}

// Expands a step pattern into notes.
void ReadPattern(const json& pattern, SynthLayer& layer, const std::string& where) {
    if (!pattern.is_object()) Fail(where, "must be an object");
    const float step = Read(pattern, "step", 0.25f, where);
    const float gate = Read(pattern, "gate", 0.9f, where);
    const float start = Read(pattern, "start", 0.0f, where);
    const int repeat = Read(pattern, "repeat", 1, where);
    const float volume = Read(pattern, "volume", 1.0f, where);
    const std::string text = Read(pattern, "notes", std::string(), where);
    // A step of zero would start the whole pattern at one moment, and a negative one would run it
    // backwards.
    if (step <= 0.0f) Fail(where + ".step", "must be positive");

    std::vector<std::string> tokens;
    std::istringstream words(text);
    // Bar lines are dropped before anything is counted, so they take no time and do not shift the
    // token index in error messages.
    for (std::string token; words >> token;)
        if (token != "|") tokens.push_back(token);

    // Rests and holds count too: four tokens of 0.25 s make 1 s, so the second repeat begins 1 s
    // after the first.
    const float patternLength = step * static_cast<float>(tokens.size());
    for (int r = 0; r < repeat; ++r) {
        // Resetting the range on each repeat keeps a leading "-" from lengthening the last note of
        // the repeat before. Indices are used because push_back may move the notes.
        std::size_t chordBegin = layer.notes.size();  // notes of the last token, which "-" lengthens
        std::size_t chordEnd = chordBegin;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == "-") {
                // A hold adds a whole step without the gate: with step 0.25 and gate 0.9, a 0.225
                // s note followed by one "-" lasts 0.475 s.
                for (std::size_t n = chordBegin; n < chordEnd; ++n) layer.notes[n].length += step;
                continue;
            }
            // The range is emptied before the rest check, so a "-" after a rest only prolongs the
            // silence.
            chordBegin = chordEnd = layer.notes.size();
            if (token == ".") continue;
            std::size_t from = 0;
            while (from <= token.size()) {
                // With no "+" left, the piece ends at the end of the token. "E3+G3" is cut at 2
                // and then at 5; from becomes 6, past the size of 5, and the loop ends.
                const std::size_t plus = std::min(token.find('+', from), token.size());
                SynthNote note;
                note.start = start + static_cast<float>(r) * patternLength + static_cast<float>(i) * step;
                note.length = step * gate;
                note.volume = volume;
                // Wrapping the piece as a JSON string sends it through the pitch name branch of
                // ReadPitch, even if it is all digits.
                note.frequency = ReadPitch(json(token.substr(from, plus - from)), where + ".notes[" + std::to_string(i) + "]");
                layer.notes.push_back(note);
                from = plus + 1;
            }
            chordEnd = layer.notes.size();
        }
    }
}

SynthLayer ReadLayer(const json& object, const std::string& where) {
    if (!object.is_object()) Fail(where, "must be an object");
    SynthLayer layer;
    const std::string wave = Read(object, "wave", std::string("sine"), where);
    bool known = false;
    // Names have to match exactly, including case.
    for (const auto& [name, waveform] : kWaveforms)
        if (name == wave) {
            layer.waveform = waveform;
            known = true;
        }
    if (!known) Fail(where + ".wave", "unknown waveform \"" + wave + "\"");
    layer.volume = Read(object, "volume", layer.volume, where);
    layer.duty = Read(object, "duty", layer.duty, where);
    layer.pan = Read(object, "pan", layer.pan, where);
    layer.lowpass = Read(object, "lowpass", layer.lowpass, where);
    layer.sweep = Read(object, "sweep", layer.sweep, where);
    layer.sweepTime = Read(object, "sweepTime", layer.sweepTime, where);
    if (object.contains("vibrato")) {
        layer.vibratoRate = Read(object["vibrato"], "rate", 0.0f, where + ".vibrato");
        layer.vibratoDepth = Read(object["vibrato"], "depth", 0.0f, where + ".vibrato");
    }
    if (object.contains("tremolo")) {
        layer.tremoloRate = Read(object["tremolo"], "rate", 0.0f, where + ".tremolo");
        layer.tremoloDepth = Read(object["tremolo"], "depth", 0.0f, where + ".tremolo");
    }
    if (object.contains("envelope")) layer.envelope = ReadEnvelope(object["envelope"], where + ".envelope");
    if (object.contains("notes")) ReadNotes(object["notes"], layer, where + ".notes");
    // A layer may have both keys; the pattern's notes then follow the listed ones, which is why
    // ReadPattern counts from the current size of the list.
    if (object.contains("pattern")) ReadPattern(object["pattern"], layer, where + ".pattern");
    return layer;
}

}  // namespace

SynthRecipe Parse(const json& document, const std::string& source) {
    if (!document.is_object()) Fail(source, "must be a JSON object");
    SynthRecipe recipe;
    recipe.name = Read(document, "name", recipe.name, source);
    recipe.sampleRate = Read(document, "sampleRate", recipe.sampleRate, source);
    recipe.channels = Read(document, "channels", recipe.channels, source);
    recipe.length = Read(document, "length", recipe.length, source);
    recipe.volume = Read(document, "volume", recipe.volume, source);
    recipe.seed = Read(document, "seed", recipe.seed, source);
    recipe.loop = Read(document, "loop", recipe.loop, source);
    if (recipe.sampleRate <= 0) Fail(source + ".sampleRate", "must be positive");
    if (recipe.channels != 1 && recipe.channels != 2) Fail(source + ".channels", "must be 1 or 2");
    // A length of 0 means that the clip ends with its last release, which leaves no fixed point
    // for tails to wrap at.
    if (recipe.loop && recipe.length <= 0.0f) Fail(source + ".length", "a looping recipe needs a length");
    // A missing key becomes an empty list and so fails the same check as an empty one.
    const json layers = document.value("layers", json::array());
    if (!layers.is_array() || layers.empty()) Fail(source + ".layers", "needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i)
        recipe.layers.push_back(ReadLayer(layers[i], source + ".layers[" + std::to_string(i) + "]"));
    return recipe;
}

SynthRecipe Load(const std::filesystem::path& path) {
    std::string text;
    if (!FileBytes::Read(path, text)) throw SynthRecipeError("cannot open recipe " + path.string());
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors are rethrown as SynthRecipeError, so bad text and bad fields reach the
        // caller as one type.
        throw SynthRecipeError("recipe " + path.string() + " is not valid JSON: " + e.what());
    }
    SynthRecipe recipe = Parse(document, path.string());
    // This also covers a name written as an empty string. A file sounds/jump.json gives "jump".
    if (recipe.name.empty()) recipe.name = path.stem().string();
    return recipe;
}

}  // namespace engine::SynthRecipeLoader
