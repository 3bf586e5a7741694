/*
 * Changes scenes by name in a running engine, looks objects up by tag, and judges the results
 * mainly by the calls that recorder components write to a shared log. The fixture registers a
 * builder per scene name; a test asks for a load, runs frames with Step, then compares the log
 * with what the scene can still find. LoadScene leaves a request that is carried out at the end of
 * the frame, while LoadSceneNow has finished, or thrown, by the time it returns. The log keeps
 * growing until TakeLog empties it, so tests empty it after set-up to see just the calls they are
 * about.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

// Two registered scenes, each building one root with a recorder.
class SceneLoad : public EngineTest {
protected:
    void SetUp() override {
        // Registering builds nothing yet: the builder runs when a load by this name is carried
        // out, so Create puts its root into the scene being loaded.
        engine.RegisterScene("Arena", [this] { AddRecorder(Create("ArenaRoot"), "Arena"); });
        engine.RegisterScene("Town", [this] { AddRecorder(Create("TownRoot"), "Town"); });
    }
};

TEST_F(SceneLoad, LoadingBySceneNameHappensAtTheEndOfTheFrame) {
    Recorder& old = AddRecorder(Create("Old"), "Old");
    // The load destroys this object, so the later check goes through a Ref, which compares equal
    // to null once its object is gone. The plain reference must not be used after that.
    const Ref<GameObject> oldRef(old.gameObject());
    old.On("Update", [&] {
        old.On("Update", nullptr);
        engine.LoadScene("Arena");
    });
    TakeLog();

    Step();

    // The old scene finishes its frame; the new one is built, then woken, after it.
    EXPECT_EQ(log, (CallLog{"Old.Start", "Old.Update", "Old.LateUpdate", "Old.OnDisable", "Old.OnDestroy",
                            "Arena.Awake", "Arena.OnEnable"}));
    EXPECT_EQ(oldRef, nullptr);
    EXPECT_NE(scene().Find("ArenaRoot"), nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), "Arena");

    // Waking and starting fall in different frames: Arena woke at the end of the frame that loaded
    // it, and its Start comes with the next Step.
    TakeLog();
    Step();
    EXPECT_EQ(Only(log, "Start"), (CallLog{"Arena.Start"}));
}

TEST_F(SceneLoad, KeptObjectsSurviveWithTheirWholeTreeAndDoNotWakeAgain) {
    GameObject& keptRoot = Create("KeptRoot");
    GameObject& keptChild = Create("KeptChild", &keptRoot);
    AddRecorder(keptRoot, "KeptRoot");
    AddRecorder(keptChild, "KeptChild");
    GameObject& plain = Create("Plain");
    AddRecorder(Create("PlainChild", &plain), "PlainChild");
    // Keeping a child keeps its root, and so the whole tree.
    DontDestroyOnLoad(keptChild);
    const Ref<GameObject> keptRootRef(keptRoot);
    const Ref<GameObject> plainRef(plain);
    Step();
    // The first frame has logged the kept recorders' own Awake, OnEnable and Start; they are
    // dropped here so that a second round would stand out.
    TakeLog();

    engine.LoadScene("Arena");
    Step();
    engine.LoadScene("Town");
    Step();

    EXPECT_TRUE(keptRootRef);
    EXPECT_EQ(plainRef, nullptr);
    EXPECT_EQ(&keptRoot.transform().GetChild(0).gameObject(), &keptChild);
    EXPECT_EQ(scene().Find("ArenaRoot"), nullptr) << "the second load destroys the first one's objects";
    EXPECT_NE(scene().Find("TownRoot"), nullptr);
    // The two roots are KeptRoot and TownRoot. Plain went with the first load and ArenaRoot with
    // the second.
    EXPECT_EQ(scene().Roots().size(), 2u);
    // Two loads may add nothing but per-frame calls for the kept tree. An Awake or Start would
    // mean it was woken again, an OnDisable or OnDestroy that it was torn down.
    for (const std::string& entry : log) {
        if (!entry.starts_with("Kept")) continue;
        EXPECT_TRUE(entry.ends_with(".Update") || entry.ends_with(".LateUpdate")) << entry;
    }
    EXPECT_NE(IndexOf(log, "PlainChild.OnDestroy"), -1);
}

TEST_F(SceneLoad, UnknownSceneNamesAreLoggedAndIgnored) {
    AddRecorder(Create("Stays"), "Stays");
    // A loaded scene gives the bad request something to lose: its name, its root and the missing
    // OnDestroy calls then show that the request changed nothing.
    engine.LoadSceneNow("Arena");
    TakeLog();
    LogCapture capture;

    engine.LoadScene("Nowhere");
    Step();

    const auto& records = capture.Records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const LogRecord& r) {
        return r.level == LogLevel::Error && r.message.find("Nowhere") != std::string::npos;
    }));
    EXPECT_EQ(engine.ActiveSceneName(), "Arena");
    EXPECT_TRUE(Only(log, "OnDestroy").empty());
    EXPECT_NE(scene().Find("ArenaRoot"), nullptr);
}

// An error in scene data half-way through building: nothing of the half-built scene wakes (its
// service root would start on missing parts), nothing of it is left, and the caller gets the error.
TEST_F(SceneLoad, ABuilderThatFailsHalfWayLeavesNothingAwakeOrBehind) {
    engine.RegisterScene("Broken", [this] {
        AddRecorder(Create("Built"), "Built");
        {
            // This inner scope closes before the error is thrown. Closing it must not wake Nested,
            // because the load around it is still building.
            ConstructionScope inner(scene());
            AddRecorder(Create("Nested"), "Nested");
        }
        throw std::runtime_error("scenes/Broken.json: entry \"x\": \"y\": unknown key");
    });
    GameObject& kept = Create("Kept");
    AddRecorder(kept, "Kept");
    scene().KeepOnLoad(kept);
    TakeLog();

    EXPECT_THROW(engine.LoadSceneNow("Broken"), std::runtime_error);

    // Objects that never woke are removed without an OnDisable or OnDestroy call, and the kept
    // object hears nothing of the failed load either.
    EXPECT_EQ(TakeLog(), CallLog{});
    EXPECT_EQ(scene().Find("Built"), nullptr);
    EXPECT_EQ(scene().Find("Nested"), nullptr);
    EXPECT_NE(scene().Find("Kept"), nullptr);
    // One more frame shows that no wake-up was left waiting for the objects that were removed.
    Step();
    EXPECT_EQ(Only(TakeLog(), "Awake"), CallLog{});
}

TEST_F(SceneLoad, ALaterLoadRequestInTheSameFrameWins) {
    engine.LoadScene("Arena");
    engine.LoadScene("Town");
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), "Town");
    EXPECT_EQ(scene().Find("ArenaRoot"), nullptr);
    // Arena's recorder would have logged an Awake had its builder run to the end, so the first
    // request is replaced, not carried out and then undone.
    EXPECT_EQ(Only(log, "Awake"), (CallLog{"Town.Awake"}));
}

using Tags = EngineTest;

TEST_F(Tags, FindWithTagOnlyFindsActiveObjects) {
    GameObject& hidden = Create("Hidden");
    hidden.tag = "Player";
    // There are two ways to be inactive here: Hidden is switched off itself, while UnderHidden is
    // off through its parent.
    hidden.SetActive(false);
    GameObject& holder = Create("Holder");
    GameObject& underHidden = Create("UnderHidden", &holder);
    underHidden.tag = "Player";
    holder.SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), nullptr);

    GameObject& shown = Create("Shown");
    shown.tag = "Player";
    EXPECT_EQ(FindWithTag("Player"), &shown);
    EXPECT_EQ(FindWithTag("Enemy"), nullptr);

    holder.SetActive(true);
    // UnderHidden comes before Shown although it became active later. Hidden is still off and so
    // stays out of the list.
    EXPECT_EQ(scene().FindAllWithTag("Player"), (std::vector<GameObject*>{&underHidden, &shown}));
}

TEST_F(Tags, FindWithTagStopsFindingAnObjectOnceItIsDestroyed) {
    GameObject& player = Create("Player");
    player.tag = "Player";
    Destroy(player);
    Step();
    EXPECT_EQ(FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace engine
