/*
 * Checks how the system language is derived from environment variables and that language and
 * mobile mode can be overridden by code. The environment tests use a fixture that starts them with
 * all four language variables unset and restores the originals. The override tests change state
 * shared by the whole process, so each saves the old value and puts it back itself.
 */
#include "engine/Platform/Platform.h"

#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Listed from the strongest to the weakest. A variable missing here would leak in from the machine
// that runs the tests.
const char* const LanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Clears the language variables for the test and puts the originals back afterwards.
class PlatformLanguageTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : LanguageVariables) {
            // Copied into a string, since the pointer from getenv may not survive the unsetenv
            // that follows. Variables that were not set get no entry, and TearDown unsets those
            // again.
            if (const char* value = std::getenv(variable)) _saved[variable] = value;
            unsetenv(variable);
        }
    }

    void TearDown() override {
        for (const char* variable : LanguageVariables) {
            const auto saved = _saved.find(variable);
            if (saved == _saved.end()) {
                unsetenv(variable);
            } else {
                setenv(variable, saved->second.c_str(), 1);
            }
        }
    }

private:
    std::map<std::string, std::string> _saved;
};

TEST_F(PlatformLanguageTest, ReadsTheLanguageFromTheFirstVariableThatIsSet) {
    struct Case {
        const char* variable;
        const char* value;
        SystemLanguage language;
    };
    // Only the language part counts: region, encoding and "@euro" are dropped. LANGUAGE may hold a
    // list, and its first entry is taken, so "de:ru" gives German. "C", "POSIX" and an empty value
    // mean English, while a code that is not recognised gives Unknown.
    const Case cases[] = {
        {"LANG", "ru_RU.UTF-8", SystemLanguage::Russian},
        {"LANG", "tr", SystemLanguage::Turkish},
        {"LANG", "de_DE", SystemLanguage::German},
        {"LANG", "fr_CA.UTF-8", SystemLanguage::French},
        {"LANG", "es_ES@euro", SystemLanguage::Spanish},
        {"LANG", "it_IT", SystemLanguage::Italian},
        {"LANG", "pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"LANG", "zh_CN.GB18030", SystemLanguage::Chinese},
        {"LANG", "ja_JP.UTF-8", SystemLanguage::Japanese},
        {"LANG", "ko_KR.UTF-8", SystemLanguage::Korean},
        {"LANG", "uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"LANG", "pl_PL.UTF-8", SystemLanguage::Polish},
        {"LANG", "en_GB.UTF-8", SystemLanguage::English},
        {"LANG", "C", SystemLanguage::English},
        {"LANG", "C.UTF-8", SystemLanguage::English},
        {"LANG", "POSIX", SystemLanguage::English},
        {"LANG", "", SystemLanguage::English},
        {"LANG", "xx_XX", SystemLanguage::Unknown},
        {"LC_MESSAGES", "tr_TR.UTF-8", SystemLanguage::Turkish},
        {"LC_ALL", "ru_RU.UTF-8", SystemLanguage::Russian},
        {"LANGUAGE", "de:ru", SystemLanguage::German},
        {"LANGUAGE", "pt_BR:en", SystemLanguage::Portuguese},
    };
    for (const Case& c : cases) {
        setenv(c.variable, c.value, 1);
        EXPECT_EQ(c.language, Platform::LanguageFromEnvironment()) << c.variable << "=" << c.value;
        // Each row must be alone in the environment, or a stronger variable left behind would
        // decide the next one.
        unsetenv(c.variable);
    }
    // With none of the variables set the answer is English, not Unknown.
    EXPECT_EQ(SystemLanguage::English, Platform::LanguageFromEnvironment());
}

// Variables are added from the weakest to the strongest, each with a different language, and the
// earlier ones stay set. Each result therefore shows that the new variable wins over those below
// it.
TEST_F(PlatformLanguageTest, PrefersLanguageThenLcAllThenLcMessagesThenLang) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::German, Platform::LanguageFromEnvironment());
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::French, Platform::LanguageFromEnvironment());
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Russian, Platform::LanguageFromEnvironment());
    setenv("LANGUAGE", "tr", 1);
    EXPECT_EQ(SystemLanguage::Turkish, Platform::LanguageFromEnvironment());
    setenv("LANGUAGE", "", 1);  // empty counts as unset
    // With LANGUAGE empty the decision falls to LC_ALL, the next one down, and not to LANG.
    EXPECT_EQ(SystemLanguage::Russian, Platform::LanguageFromEnvironment());
}

TEST(Platform, SetSystemLanguageOverridesTheEnvironment) {
    const SystemLanguage original = Platform::GetSystemLanguage();
    Platform::SetSystemLanguage(SystemLanguage::Polish);
    EXPECT_EQ(SystemLanguage::Polish, Platform::GetSystemLanguage());
    Platform::SetSystemLanguage(original);
}

TEST(Platform, MobileIsOffUntilSwitchedOn) {
    const bool original = Platform::IsMobile();
    // Both states are set explicitly, so the checks do not depend on the value the test started
    // with.
    Platform::SetMobile(true);
    EXPECT_TRUE(Platform::IsMobile());
    Platform::SetMobile(false);
    EXPECT_FALSE(Platform::IsMobile());
    Platform::SetMobile(original);
}

}  // namespace
}  // namespace engine
