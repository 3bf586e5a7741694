/*
 * Resolves "<Table>/<Key>" references to lists of translated texts and hands them to labels. A
 * reference is split at its first slash into a file in the translation folder and a key in that
 * file's cached JSON. Format and the reference form of Attach both go through Get, so they share
 * its checks and its errors.
 */
#include "scenes/Translations.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "scenes/SceneData.h"
#include "src/Infrastructure/Localization/LocalizationText.h"

namespace Translations {

namespace {

constexpr const char* Folder = "i18n";

struct CodeName {
    Language language;
    const char* code;
};
// Both directions of the mapping read this table, so a new language needs one row here; the
// message in FromCode lists the codes by hand.
constexpr CodeName Codes[] = {{Language::English, "en"}, {Language::Russian, "ru"}, {Language::Turkish, "tr"}};

}  // namespace

const char* Code(Language language) {
    for (const CodeName& c : Codes)
        if (c.language == language) return c.code;
    // Reached only for a language without a row; FromCode rejects this text.
    return "?";
}

// The match is exact, so "EN" is refused.
Language FromCode(const std::string& code) {
    for (const CodeName& c : Codes)
        if (code == c.code) return c.language;
    throw std::runtime_error("unknown language \"" + code + "\" (use en, ru or tr)");
}

std::vector<Translation> Get(const std::string& reference) {
    // "Hud/PauseTitle" splits at 3 into i18n/Hud.json and PauseTitle. Later slashes stay in the
    // key; an empty table or key is refused.
    const std::size_t slash = reference.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == reference.size())
        throw std::runtime_error("translation \"" + reference + "\" must be \"<Table>/<Key>\"");
    const std::string file = std::string(Folder) + "/" + reference.substr(0, slash) + ".json";
    const std::string key = reference.substr(slash + 1);
    const nlohmann::json& table = SceneData::LoadCached(file);
    const auto it = table.find(key);
    if (it == table.end() || !it->is_object())
        throw std::runtime_error("scene data " + file + ": no text \"" + key + "\"");
    std::vector<Translation> entries;
    for (const auto& [code, text] : it->items()) {
        if (!text.is_string())
            throw std::runtime_error("scene data " + file + ": \"" + key + "\"/\"" + code + "\" must be a text");
        try {
            entries.push_back({FromCode(code), text.get<std::string>()});
        } catch (const std::runtime_error& e) {
            // FromCode knows only the code, so its error is thrown again with the file and key in
            // front.
            throw std::runtime_error("scene data " + file + ": \"" + key + "\": " + e.what());
        }
    }
    // JSON objects keep no order of their own here; the list reads English, Russian, Turkish.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Translation& a, const Translation& b) { return a.language < b.language; });
    return entries;
}

// The file is checked first, so an unknown table gives false instead of a loading error. Only the
// key's presence is tested; Get also checks the shape of what it holds.
bool Has(const std::string& reference) {
    const std::size_t slash = reference.find('/');
    if (slash == std::string::npos) return false;
    const std::string file = std::string(Folder) + "/" + reference.substr(0, slash) + ".json";
    if (!std::filesystem::is_regular_file(SceneData::Directory() / file)) return false;
    return SceneData::LoadCached(file).contains(reference.substr(slash + 1));
}

std::vector<Translation> Format(const std::string& reference, const std::string& value) {
    std::vector<Translation> entries = Get(reference);
    for (Translation& entry : entries) {
        std::string& text = entry.translation;
        // The search resumes behind the inserted value, so a value containing "{0}" cannot loop
        // forever. "HP {0}" with "250" is replaced at 3, and the search goes on from 6.
        for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
            text.replace(at, 3, value);
    }
    return entries;
}

// The reference is resolved before the component is added, so a bad one leaves the object
// unchanged.
void Attach(engine::GameObject& object, engine::Text& text, const std::string& reference) {
    Attach(object, text, Get(reference));
}

void Attach(engine::GameObject& object, engine::Text& text, std::vector<Translation> translations) {
    auto& label = object.AddComponent<LocalizationText>();
    // The label keeps a pointer to the text, not a copy.
    label._text = &text;
    label._translations = std::move(translations);
}

std::vector<std::string> Tables() {
    std::vector<std::string> names;
    const std::filesystem::path folder = SceneData::Directory() / Folder;
    // A missing folder gives an empty list, not an error.
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Translations
