/*
 * Checks the translation tables and the layouts that refer to them, so that a missing text turns
 * up here and not on screen. The plain tests read the data files: each table entry needs the three
 * languages in drawable characters, and each layout text containing a word needs a reference that
 * a table holds. The fixture tests then load the menu and gameplay scenes and check the lists that
 * actually arrived in the components. Small helpers decode UTF-8, recognise words and walk the
 * JSON.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Platform/DataPath.h"
#include "scenes/SceneData.h"
#include "scenes/Translations.h"
#include "src/Infrastructure/Localization/AdOverlayLocalization.h"
#include "src/Infrastructure/Localization/LocalizationButton.h"
#include "src/Infrastructure/Localization/LocalizationText.h"
#include "tests/UI/HudFixture.h"

namespace {

using nlohmann::json;

// A language added to the enumeration has to be added here too, or the completeness checks will
// not ask for it.
const Language AllLanguages[] = {Language::English, Language::Russian, Language::Turkish};

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the mask below keeps its payload bits. For "é",
        // bytes C3 A9, the length is 2 and the mask 0x1F: C3 leaves 3, and 3 shifted by 6 joined
        // with 0x29 gives 0xE9. The input has to be valid UTF-8.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// The glyph ranges the UI font is loaded with.
bool HasGlyph(char32_t c) {
    // These cover Latin with its accented letters, Cyrillic and general punctuation. Turkish "ş",
    // 0x15F, falls in the second range; a line break, 0x0A, is in none and would be reported.
    return (c >= 0x20 && c <= 0xFF) || (c >= 0x100 && c <= 0x17F) || (c >= 0x400 && c <= 0x52F) ||
           (c >= 0x2000 && c <= 0x206F);
}

// Two letters in a row make a word; "x2", "+1/" and "100/100" are numbers that code fills.
bool HasWord(const std::string& text) {
    int run = 0;
    for (char32_t c : CodePoints(text)) {
        // Counting from 0xC0 upwards takes in accented Latin and Cyrillic letters without a table
        // of alphabets.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
        // A digit, space or sign resets the run, so "x2" reaches 1 and falls back to 0, while "Lv
        // 2" reaches 2 at the "v" and counts as a word.
        run = letter ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// An entry with an empty text does not count, and an empty list fails at the first language.
bool Complete(const std::vector<Translation>& list) {
    for (Language language : AllLanguages) {
        bool found = false;
        for (const Translation& entry : list) found |= entry.language == language && !entry.translation.empty();
        if (!found) return false;
    }
    return true;
}

// Every layout entry of kind "text" in a data file, with where it is; the labels of language
// buttons are each language's own name and stay as they are.
void CollectTexts(const json& node, const std::string& where, bool underLanguageButton, std::vector<std::pair<std::string, json>>& out) {
    if (node.is_object()) {
        // The flag passes down to the children, but the test below uses the inherited value, so a
        // node that itself carries "language" is not exempt, only what lies beneath it.
        const bool languageButton = underLanguageButton || node.contains("language");
        if (node.value("kind", "") == "text" && !underLanguageButton) out.emplace_back(where + "/" + node.value("name", "?"), node);
        // A fight zone's enemy name is looked up by its English text in the names table.
        if (node.contains("nameEnemy") && node["nameEnemy"].is_string())
            out.emplace_back(where + "/" + node.value("name", "?") + "/nameEnemy",
                             json{{"text", node["nameEnemy"]}, {"translation", "Enemies/" + node["nameEnemy"].get<std::string>()}});
        // The path grows by the node's own name, or by the key when it has none, so a failure
        // message leads to the place in the layout. Arrays add nothing to it.
        for (const auto& [key, value] : node.items()) CollectTexts(value, where + "/" + node.value("name", key), languageButton, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTexts(value, where, underLanguageButton, out);
    }
}

std::vector<std::filesystem::path> LayoutFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"ui", "scenes", "worlds"}) {
        const std::filesystem::path dir = engine::DataPath::Resolve(folder);
        // The recursive iterator throws on a folder that does not exist, so such a folder is
        // skipped.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    return files;
}

TEST(TranslationTablesTest, EveryTextOfEveryTableHasEveryLanguageAndOnlyGlyphsTheFontHas) {
    const std::vector<std::string> tables = Translations::Tables();
    ASSERT_FALSE(tables.empty());
    for (const std::string& table : tables) {
        const json& entries = SceneData::LoadCached("i18n/" + table + ".json");
        ASSERT_TRUE(entries.is_object()) << table;
        for (const auto& [key, value] : entries.items()) {
            // The entry is read through Translations::Get, as a reference in a layout would be, so
            // the lookup is tested along with the data.
            const std::vector<Translation> list = Translations::Get(table + "/" + key);
            for (Language language : AllLanguages) {
                bool found = false;
                for (const Translation& entry : list) {
                    if (entry.language != language) continue;
                    found = !entry.translation.empty();
                    for (char32_t c : CodePoints(entry.translation))
                        EXPECT_TRUE(HasGlyph(c)) << table << "/" << key << " (" << Translations::Code(language)
                                                 << "): U+" << std::hex << static_cast<unsigned>(c);
                }
                EXPECT_TRUE(found) << table << "/" << key << " has no " << Translations::Code(language) << " text";
            }
        }
    }
}

TEST(TranslationTablesTest, EveryFixedTextInTheLayoutsIsATranslatedLabel) {
    for (const std::filesystem::path& file : LayoutFiles()) {
        std::ifstream in(file);
        const json data = json::parse(in);
        std::vector<std::pair<std::string, json>> texts;
        CollectTexts(data, file.filename().string(), false, texts);
        for (const auto& [where, entry] : texts) {
            // Placeholders such as "100/100" need no translation, since code replaces them.
            if (!HasWord(entry.value("text", ""))) continue;
            EXPECT_TRUE(entry.contains("translation")) << where << " shows \"" << entry.value("text", "") << "\" untranslated";
            // EXPECT does not stop the test, and indexing a const json object with a missing key
            // is undefined, so the key is checked again.
            if (entry.contains("translation")) {
                EXPECT_TRUE(Translations::Has(entry["translation"].get<std::string>()))
                    << where << " names " << entry["translation"] << ", which no table holds";
            }
        }
    }
}

// The last two references are malformed, one without a slash and one without a table name, and the
// error has to show the expected form instead of a name.
TEST(TranslationTablesTest, AReferenceToAMissingTableKeyOrLanguageIsAnErrorNamingIt) {
    const struct {
        std::string reference;
        const char* named;
    } cases[] = {
        {"NoSuchTable/Key", "NoSuchTable"},
        {"Hud/NoSuchKey", "NoSuchKey"},
        {"Hud", "<Table>/<Key>"},
        {"/Key", "<Table>/<Key>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        try {
            Translations::Get(c.reference);
            // Reached only when Get returns normally. An exception of another type passes the
            // catch and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Translations::FromCode("de"), std::runtime_error);
}

class TranslatedLabelsTest : public HudFixture {
protected:
    // Every translated label of the loaded scene, shown or hidden, has a text in every language.
    void ExpectEveryLanguage() {
        for (LocalizationText* label : Engine().scene().FindObjectsOfType<LocalizationText>(true)) {
            std::string path = label->gameObject().name;
            // Walks up to the root and puts each parent in front, giving for example
            // "Window/ContinueButton/Label", because many labels share the same object name.
            for (engine::Transform* t = label->transform().Parent(); t; t = t->Parent()) path = t->gameObject().name + "/" + path;
            EXPECT_TRUE(label->_text) << path;
            EXPECT_TRUE(Complete(label->_translations)) << path << " lacks a language";
        }
    }
};

TEST_F(TranslatedLabelsTest, EveryTranslatedLabelOfTheMenuSceneHasEveryLanguage) {
    Engine().LoadSceneNow("Menu");
    Step();
    // The lower bound guards against a search that finds nothing, which would let the loop in
    // ExpectEveryLanguage pass without checking a label; the button count is exact, one for each
    // language.
    EXPECT_GE(Engine().scene().FindObjectsOfType<LocalizationText>(true).size(), 10u);
    EXPECT_EQ(Engine().scene().FindObjectsOfType<LocalizationButton>(true).size(), 3u);
    ExpectEveryLanguage();
}

TEST_F(TranslatedLabelsTest, EveryTranslatedLabelOfTheGameplaySceneHasEveryLanguage) {
    // The scene is started anew for each platform, so labels that exist on only one of them are
    // checked too.
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        NewRun();
        StartGame(mobile);
        Step();
        const auto labels = Engine().scene().FindObjectsOfType<LocalizationText>(true);
        // The HUD, its panels, the fight zones and the death screen all bring labels.
        EXPECT_GE(labels.size(), 20u);
        EXPECT_EQ(Engine().scene().FindObjectsOfType<LocalizationButton>(true).size(), 3u);
        ExpectEveryLanguage();
        const auto overlays = Engine().scene().FindObjectsOfType<AdOverlayLocalization>(true);
        // An ASSERT, because the next check indexes the first element.
        ASSERT_EQ(overlays.size(), 1u);
        EXPECT_TRUE(Complete(overlays[0]->_interstitialTitle) && Complete(overlays[0]->_rewardedTitle) &&
                    Complete(overlays[0]->_interstitialCountdown) && Complete(overlays[0]->_rewardedCountdown));
    }
}

}  // namespace
