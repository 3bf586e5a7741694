/*
 * Exercises a key-value store kept in one file: values are set in memory, written by a save or by
 * the destructor, and checked by opening a second store on the same path. The fixture supplies a
 * fresh directory, and inner blocks end a store's life before the file is reopened. The failure
 * tests block the journal with a directory, then check that the old file content and the pending
 * changes both survive. The last test swaps environment variables to check where the default
 * directory lies.
 */
#include "engine/Storage/Preferences.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty directory, removed afterwards.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        _directory = TestTempPath("korvell-prefs-");
        // Clears anything already at this path, so a test can't read keys it didn't write.
        fs::remove_all(_directory);
        fs::create_directories(_directory);
    }

    void TearDown() override { fs::remove_all(_directory); }

    fs::path File() const { return _directory / "prefs.db"; }

    fs::path _directory;
};

TEST_F(PreferencesTest, MissingKeyReadsAsEmptyTextAndIsNotPresent) {
    Preferences preferences(File());
    EXPECT_EQ(preferences.GetString("GameData"), "");
    EXPECT_FALSE(preferences.HasKey("GameData"));
}

TEST_F(PreferencesTest, SetValueIsReadBackBeforeSaving) {
    Preferences preferences(File());
    preferences.SetString("Progress", "first");
    preferences.SetString("Progress", "second");

    EXPECT_TRUE(preferences.HasKey("Progress"));
    EXPECT_EQ(preferences.GetString("Progress"), "second");
}

TEST_F(PreferencesTest, SavedValuesAreReadByANewStoreOnTheSameFile) {
    {
        // The inner block destroys this store before the next one opens, so the values below can
        // come only from the file.
        Preferences preferences(File());
        preferences.SetString("GameData", "{\"impactForce\":0}");
        preferences.SetString("Progress", "{}");
        preferences.Save();
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetString("GameData"), "{\"impactForce\":0}");
    EXPECT_EQ(reopened.GetString("Progress"), "{}");
}

TEST_F(PreferencesTest, WritingOneKeyLeavesTheOthersAsTheyWere) {
    {
        Preferences preferences(File());
        preferences.SetString("GameData", "economy");
        preferences.SetString("Progress", "checkpoints");
        preferences.Save();
    }
    {
        Preferences preferences(File());
        // Only this key is set in the second store, so a save that wrote just the keys touched in
        // this session and dropped the rest would lose GameData.
        preferences.SetString("Progress", "new checkpoints");
        preferences.Save();
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetString("GameData"), "economy");
    EXPECT_EQ(reopened.GetString("Progress"), "new checkpoints");
}

TEST_F(PreferencesTest, DestructorSavesPendingChanges) {
    {
        Preferences preferences(File());
        // There is no call to Save here; leaving the block is what has to write the value.
        preferences.SetString("Progress", "unsaved");
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetString("Progress"), "unsaved");
}

TEST_F(PreferencesTest, DeletedKeyIsGoneNowAndAfterReopening) {
    {
        Preferences preferences(File());
        preferences.SetString("Progress", "x");
        preferences.Save();
        // The key is already in the file at this point, so the second save has to remove a stored
        // entry and not merely forget a pending one.
        preferences.DeleteKey("Progress");
        EXPECT_FALSE(preferences.HasKey("Progress"));
        EXPECT_EQ(preferences.GetString("Progress"), "");
        preferences.Save();
    }
    Preferences reopened(File());
    EXPECT_FALSE(reopened.HasKey("Progress"));
}

TEST_F(PreferencesTest, EmptyValueIsAPresentKey) {
    {
        Preferences preferences(File());
        // An empty text reads the same as a missing key through GetString, so HasKey is the only
        // way to tell the two apart, before and after saving.
        preferences.SetString("Progress", "");
        EXPECT_TRUE(preferences.HasKey("Progress"));
    }
    Preferences reopened(File());
    EXPECT_TRUE(reopened.HasKey("Progress"));
    EXPECT_EQ(reopened.GetString("Progress"), "");
}

TEST_F(PreferencesTest, KeysAndValuesOfAnyTextSurviveSavingAsTheyAre) {
    struct Case {
        std::string key;
        std::string value;
    };
    // The keys and values hold quotes, statement text and parameter markers, which must be stored
    // as plain data. The explicit length of 10 keeps the zero byte and what follows it; built from
    // the bare literal, the string would end after "nul". The empty key is a valid key as well.
    const Case cases[] = {
        {"quote'key", "it's \"quoted\""},
        {"Progress'); DROP TABLE preferences; --", "'); DELETE FROM preferences; --"},
        {"unicode", "Привет, dünya! 日本 🎮"},
        {"", "empty key"},
        {"with\nnewline", std::string("nul\0inside", 10)},
        {"percent %s %d ?1 ?", "? ?2 :name @x $y"},
    };
    {
        Preferences preferences(File());
        // All the keys go into one store before a single save, so they also have to stay distinct
        // from each other.
        for (const Case& item : cases) preferences.SetString(item.key, item.value);
        preferences.Save();
    }
    Preferences reopened(File());
    for (const Case& item : cases) {
        EXPECT_TRUE(reopened.HasKey(item.key)) << item.key;
        EXPECT_EQ(reopened.GetString(item.key), item.value) << item.key;
    }
}

TEST_F(PreferencesTest, CreatesMissingParentDirectoriesAndKeepsOneFileAtRest) {
    const fs::path file = _directory / "deep" / "er" / "prefs.db";
    {
        Preferences preferences(file);
        EXPECT_EQ(preferences.File(), file);
        preferences.SetString("Progress", "x");
        preferences.Save();
    }
    ASSERT_TRUE(fs::is_regular_file(file));
    // Counted after the store is closed: a helper file left beside the database would make this 2.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(PreferencesTest, InMemoryStoreWorksAndWritesNoFile) {
    // If the special name were taken as a relative path, a file of that name would turn up in the
    // current directory.
    const fs::path before = fs::current_path();
    Preferences preferences(":memory:");
    preferences.SetString("Progress", "x");
    preferences.Save();
    EXPECT_EQ(preferences.GetString("Progress"), "x");
    EXPECT_FALSE(fs::exists(before / ":memory:"));
}

TEST_F(PreferencesTest, UnopenablePathThrowsNamingThePath) {
    std::ofstream(_directory / "plain-file") << "not a directory";
    std::ofstream(_directory / "garbage.db") << std::string(4096, 'x');
    fs::create_directories(_directory / "a-directory");
    const fs::path paths[] = {
        _directory / "plain-file" / "prefs.db", // parent is a file
        _directory / "a-directory",             // the path itself is a directory
        _directory / "garbage.db",              // not a database
    };
    for (const fs::path& path : paths) {
        try {
            // The constructor itself has to throw, since nothing is read or saved inside the try.
            // If it succeeds, the next line records a failure and the loop goes on with the other
            // paths.
            Preferences preferences(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

// A directory where the rollback journal must go makes every write fail part-way.
class PreferencesWriteFailureTest : public PreferencesTest {
protected:
    // The suffix is appended to the whole file name, giving prefs.db-journal next to prefs.db.
    fs::path Journal() const { return fs::path(File().string() + "-journal"); }
};

TEST_F(PreferencesWriteFailureTest, FailedSaveThrowsLeavesTheFileIntactAndKeepsChangesPending) {
    {
        Preferences preferences(File());
        preferences.SetString("GameData", "old economy");
        preferences.SetString("Progress", "old progress");
        preferences.Save();
    }
    {
        Preferences preferences(File());
        preferences.SetString("GameData", "new economy");
        preferences.SetString("Progress", "new progress");
        // Put in place after the store is open and its values are set, so that the save is what
        // fails.
        fs::create_directory(Journal());
        EXPECT_THROW(preferences.Save(), std::runtime_error);
        EXPECT_EQ(preferences.GetString("GameData"), "new economy");
        // Removes the empty directory, so that the second save can create its journal.
        fs::remove(Journal());
        {
            // A second store reads the file while the first still holds its unsaved values. Both
            // keys must be old: one new and one old would mean that half of the failed save had
            // reached the file.
            Preferences reader(File());
            EXPECT_EQ(reader.GetString("GameData"), "old economy");
            EXPECT_EQ(reader.GetString("Progress"), "old progress");
        }
        // Nothing is set again before this call, so it can write the new values only if the failed
        // save left them pending.
        preferences.Save();
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetString("GameData"), "new economy");
    EXPECT_EQ(reopened.GetString("Progress"), "new progress");
}

TEST_F(PreferencesWriteFailureTest, DestructorLogsAFailedSaveInsteadOfThrowing) {
    // Created outside the block so that it is still capturing when the store's destructor runs.
    LogCapture capture;
    {
        Preferences preferences(File());
        preferences.SetString("Progress", "x");
        // The block ends with the journal still obstructed, so the destructor's own save fails. An
        // exception leaving a destructor would normally end the program, hence the log record.
        fs::create_directory(Journal());
    }
    ASSERT_EQ(capture.Records().size(), 1u);
    EXPECT_EQ(capture.Records()[0].level, LogLevel::Error);
    EXPECT_NE(capture.Records()[0].message.find(File().string()), std::string::npos);
}

// A save that fails (here: no journal can be made, as in a read-only folder) is not thrown at
// the game: it reports false, says why, keeps the changes and writes them at the next save.
TEST_F(PreferencesWriteFailureTest, TrySaveReportsAFailureKeepsTheChangesAndRetriesLater) {
    Preferences preferences(File());
    std::vector<std::string> causes;
    preferences.OnSaveFailed.Subscribe([&](const std::string& cause) { causes.push_back(cause); });
    preferences.SetString("GameData", "earned");
    fs::create_directory(Journal());
    LogCapture capture;

    // Tried twice with the same obstacle: the subscriber must be told of each failure, which gives
    // the two causes counted below.
    EXPECT_FALSE(preferences.TrySave());
    EXPECT_FALSE(preferences.TrySave());

    EXPECT_FALSE(preferences.Writable());
    EXPECT_NE(preferences.Problem().find(File().string()), std::string::npos);
    EXPECT_EQ(causes.size(), 2u);
    EXPECT_EQ(capture.Records().at(0).level, LogLevel::Error);
    EXPECT_EQ(preferences.GetString("GameData"), "earned");
    fs::remove(Journal());
    // Once the obstacle is gone, the same store recovers by itself: the pending value is written
    // and Writable turns true again.
    EXPECT_TRUE(preferences.TrySave());
    EXPECT_TRUE(preferences.Writable());
    // A temporary second store does the reading, so the value must be in the file and not just in
    // the first store's memory.
    EXPECT_EQ(Preferences(File()).GetString("GameData"), "earned");
}

TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsKeptInMemoryAndNeverReportsASave) {
    // A regular file stands where the parent folder would have to be, so the path can't be
    // created.
    std::ofstream(_directory / "plain") << "a file, not a folder";
    const auto preferences = Preferences::OpenOrKeepInMemory(_directory / "plain" / "prefs.db");
    EXPECT_FALSE(preferences->Writable());
    EXPECT_FALSE(preferences->Problem().empty());
    preferences->SetString("GameData", "earned");
    EXPECT_EQ(preferences->GetString("GameData"), "earned");
    // The value is readable from memory, yet the result must be false because nothing was written
    // to disk.
    EXPECT_FALSE(preferences->TrySave());
}

// Restores an environment variable when it goes out of scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The text is copied because the pointer from getenv may become invalid once the variable
        // changes. _old stays empty if the variable was not set.
        if (const char* old = std::getenv(name)) _old = old;
        // A null value removes the variable, which is a different case from setting it to an empty
        // text. The 1 lets setenv replace an existing value.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was absent and is removed again; one holding an empty
    // text is put back as an empty variable.
    ~ScopedEnvironment() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PreferencesDefaultDirectory, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    // The last three rows have a data directory that is absent, empty or relative. None of these
    // is used, and the path falls back to .local/share under the home directory.
    const Case cases[] = {
        {"/data/home", "/home/player", "/data/home/Korvell"},
        {nullptr, "/home/player", "/home/player/.local/share/Korvell"},
        {"", "/home/player", "/home/player/.local/share/Korvell"},
        {"relative/dir", "/home/player", "/home/player/.local/share/Korvell"},
    };
    for (const Case& item : cases) {
        // Both guards end with each pass, so every row starts from the environment the test was
        // run in.
        ScopedEnvironment dataHome("XDG_DATA_HOME", item.dataHome);
        ScopedEnvironment home("HOME", item.home);
        EXPECT_EQ(Preferences::DefaultDirectory("Korvell"), item.expected)
            << (item.dataHome ? item.dataHome : "(unset)");
    }
}

} // namespace
} // namespace engine
