/*
 * Follows a language change from LocalizationService to the labels, the advertisement overlay, the
 * progress record and storage. Most tests start the game, add a label with its own translations,
 * let a frame start it and then call Change. A change reaches started labels at once and the
 * record in memory, but storage holds the old value until the next save. Stored languages are the
 * numbers of the enumeration: 0 English, 1 Russian, 2 Turkish.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "tests/support/LogCapture.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "src/core/EntryPoint.h"
#include "engine/Ads/AdOverlay.h"
#include "src/Infrastructure/Localization/AdOverlayLocalization.h"
#include "src/Infrastructure/Localization/LocalizationButton.h"
#include "src/Infrastructure/Localization/LocalizationService.h"
#include "src/Infrastructure/Localization/LocalizationText.h"
#include "tests/UI/HudFixture.h"

namespace {

constexpr Language En = Language::English;
constexpr Language Ru = Language::Russian;
constexpr Language Tr = Language::Turkish;

class LocalizationTest : public HudFixture {
protected:
    LocalizationService& Service() const { return EntryPoint::Instance->LocalizationService(); }

    // A label of the loaded scene with its own list, started by the next frame.
    engine::Text& AddLabel(std::vector<Translation> translations, bool active = true, const std::string& text = "") {
        engine::GameObject& object = engine::CreateGameObject("Label");
        object.AddComponent<engine::RectTransform>();
        auto& label = object.AddComponent<engine::Text>();
        label.text = text;
        auto& localization = object.AddComponent<LocalizationText>();
        // The references and the list must be in place before the next Step, because the component
        // reads them when it starts.
        localization._text = &label;
        localization._translations = std::move(translations);
        // An object made inactive here, before any frame has run, does not start its
        // LocalizationText until it is activated.
        object.SetActive(active);
        return label;
    }

    static std::vector<Translation> Greeting() { return {{En, "Hello"}, {Ru, "Привет"}, {Tr, "Merhaba"}}; }

    // Something must have been saved first: parsing an empty string throws, and so does a record
    // without settings or language.
    int StoredLanguage() {
        return nlohmann::json::parse(Prefs().GetString("Progress")).at("settings").at("language").get<int>();
    }
};

TEST_F(LocalizationTest, ALabelShowsTheLanguageInUseBeforeItsFirstFrameAndFollowsEveryChange) {
    const struct {
        const char* name;
        std::vector<Language> changes;
        const char* shown;
    } cases[] = {
        {"no change", {}, "Hello"},
        {"one change", {Ru}, "Привет"},
        {"switch and back", {Tr, En}, "Hello"},
        {"the last of several", {Ru, Tr, Ru, Tr}, "Merhaba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh run the language left by the previous case would carry over, and the
        // check for "Hello" below would fail after the Russian case.
        NewRun();
        StartGame();
        engine::Text& label = AddLabel(Greeting());
        Step();
        EXPECT_EQ(label.text, "Hello");
        // The label is read only after the last change and with no Step in between, so the text
        // has to be set inside Change itself.
        for (Language language : c.changes) Service().Change(language);
        EXPECT_EQ(label.text, c.shown);
        EXPECT_EQ(Service().Current(), c.changes.empty() ? En : c.changes.back());
    }
}

TEST_F(LocalizationTest, SelectingTheLanguageInUseSetsTheLabelsAgain) {
    StartGame();
    engine::Text& label = AddLabel(Greeting());
    Step();
    Service().Change(Ru);
    // Spoils the text while Russian stays in use; only a second notification for the same language
    // can put it right.
    label.text = "changed by hand";
    Service().Change(Ru);
    EXPECT_EQ(label.text, "Привет");
}

TEST_F(LocalizationTest, ALabelWithTwoEntriesForOneLanguageShowsTheFirst) {
    StartGame();
    // Russian stands at positions 0 and 2, with English between them, so the expected text shows
    // that the search stops at the first match.
    engine::Text& label = AddLabel({{Ru, "Первый"}, {En, "Hello"}, {Ru, "Второй"}});
    Step();
    Service().Change(Ru);
    EXPECT_EQ(label.text, "Первый");
}

TEST_F(LocalizationTest, AnInactiveLabelShowsTheLanguageInUseWhenItFirstAppears) {
    StartGame();
    engine::Text& label = AddLabel(Greeting(), false, "template text");
    Step();
    Service().Change(Tr);
    // The label has not started, so the change to Turkish passes it by; it catches up from the
    // service's current language when it starts.
    EXPECT_EQ(label.text, "template text");
    label.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(label.text, "Merhaba");
}

TEST_F(LocalizationTest, ALabelWithoutTheLanguageKeepsItsTextAndLogsTheMissingEntryOnce) {
    StartGame();
    engine::Text& label = AddLabel({{En, "Hello"}, {Ru, "Привет"}});
    Step();
    // Turkish is chosen three times below, with Russian once in between, yet one warning is
    // expected: the label remembers having reported the gap even after it has shown another
    // language.
    engine::LogCapture log;
    Service().Change(Tr);
    Service().Change(Tr);
    Service().Change(Ru);
    Service().Change(Tr);
    EXPECT_EQ(label.text, "Привет");
    int warnings = 0;
    for (const engine::LogRecord& record : log.Records())
        if (record.level == engine::LogLevel::Warning && record.message.find("No Turkish text") != std::string::npos) {
            ++warnings;
            // The warning has to carry the object's name, or nobody could tell which label lacks
            // the entry.
            EXPECT_NE(record.message.find("Label"), std::string::npos) << record.message;
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(LocalizationTest, AStoredLanguageOutsideTheEnumerationStartsTheServiceInEnglish) {
    // 3 is the first number past Turkish, -1 lies below English and 1000 is far outside.
    for (int stored : {3, -1, 1000}) {
        SCOPED_TRACE(stored);
        NewRun();
        Store("Progress", R"({"settings":{"language":)" + std::to_string(stored) + "}}");
        StartGame();
        engine::Text& label = AddLabel(Greeting(), true, "template text");
        Step();
        EXPECT_EQ(Service().Current(), En);
        EXPECT_EQ(label.text, "Hello");
    }
}

TEST_F(LocalizationTest, ADestroyedLabelNoLongerListens) {
    StartGame();
    engine::Text& label = AddLabel(Greeting());
    Step();
    engine::Destroy(label.gameObject());
    Step();
    Service().Change(Ru);  // would reach a destroyed label
    // There is no value to compare; the test passes if the change above runs without touching the
    // destroyed label.
    SUCCEED();
}

TEST_F(LocalizationTest, AChangeReachesTheRecordInMemoryAndStorageOnlyWithTheNextSave) {
    StartGame();
    Service().Change(Tr);
    EXPECT_EQ(EntryPoint::Instance->Progress()->settings.language, Tr);
    // The record already says Turkish while nothing has been written under the key; SaveProgress
    // then stores it as 2.
    EXPECT_TRUE(Prefs().GetString("Progress").empty());
    EntryPoint::Instance->SaveLoad().SaveProgress();
    EXPECT_EQ(StoredLanguage(), 2);
}

TEST_F(LocalizationTest, AfterAChangeAReloadedGameplaySceneShowsTheNewLanguageWhileStorageKeepsTheOld) {
    Store("Progress", R"({"settings":{"language":1}})");
    StartGame();
    Service().Change(Tr);
    // The new scene's labels must take Turkish from the running service, because storage still
    // says 1, Russian.
    LoadGameplay();
    Step();
    const auto labels = Engine().scene().FindObjectsOfType<LocalizationText>();
    ASSERT_FALSE(labels.empty());
    for (LocalizationText* label : labels)
        for (const Translation& entry : label->_translations)
            if (entry.language == Tr) {
                // Only the first Turkish entry is compared, as that is the one a label shows; the
                // break skips later duplicates.
                EXPECT_EQ(label->_text->text, entry.translation) << label->gameObject().name;
                break;
            }
    EXPECT_EQ(StoredLanguage(), 1);
}

TEST_F(LocalizationTest, TheSettingsLanguageButtonsSwitchTheHudAndClosingThePanelStoresTheChoice) {
    const struct {
        const char* button;
        const char* continueText;
        int stored;
    } cases[] = {
        {"RussianButton", "Продолжить", 1},
        {"TurkishButton", "Devam et", 2},
        {"EnglishButton", "Continue", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        NewRun();
        Store("Progress", R"({"settings":{"language":1}})");
        StartGame();
        // The stored language is Russian already, so without this the Russian button could do
        // nothing and the case would still pass.
        if (std::string(c.button) == "RussianButton") Service().Change(Tr);  // start somewhere else
        RequestPause();
        Step();  // the panel's labels and buttons start
        const std::string button = std::string("PausePanel/Window/SettingsPanel/LanguageRow/") + c.button;
        ASSERT_NE(Find(button).GetComponent<LocalizationButton>(), nullptr);
        // The press goes through the router at the button's place on screen, so the test also
        // covers layout and hit testing, not just the click handler.
        const glm::vec2 centre = ScreenCentre(button);
        Router().Press(Engine().scene(), 0, centre);
        Router().Release(Engine().scene(), 0, centre);
        EXPECT_EQ(Find("PausePanel/Window/ContinueButton/Label").GetComponent<engine::Text>()->text, c.continueText);
        // The second request closes the panel, and closing is what saves; before it, storage still
        // holds the 1 written at the top of the case.
        RequestPause();
        EXPECT_EQ(StoredLanguage(), c.stored);
    }
}

TEST_F(LocalizationTest, TheAdvertisementOverlayAndTheFightZonePlatesFollowTheLanguage) {
    StartGame();
    Step();
    const engine::AdOverlay* overlay = Engine().scene().FindObjectOfType<engine::AdOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->rewardedTitle, "Rewarded advertisement");
    Service().Change(Tr);
    EXPECT_EQ(overlay->rewardedTitle, "Ödüllü reklam");
    // The {0} stays in the translated text as the place where the remaining seconds go.
    EXPECT_EQ(overlay->interstitialCountdown, "{0} sn sonra biter");
    Service().Change(Ru);
    EXPECT_EQ(overlay->interstitialTitle, "Реклама");

    // The enemy names on the plates are found by structure, as texts called "Name" directly under
    // an "Info" object; one Russian name among them is enough.
    std::vector<std::string> names;
    for (engine::Text* text : Engine().scene().FindObjectsOfType<engine::Text>(true))
        if (text->gameObject().name == "Name" && text->transform().Parent()->gameObject().name == "Info") names.push_back(text->text);
    EXPECT_NE(std::find(names.begin(), names.end(), "Новобранец"), names.end());
}

}  // namespace
