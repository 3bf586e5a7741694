/*
 * Exercises the callback list behind Event: the order of calls, which entry an unsubscription
 * removes, how callbacks compare, and what happens when the list changes or is raised again during
 * a raise. Callbacks and listeners append a string to a shared Heard vector, so one comparison
 * checks both which were called and in what order. The last test needs a scene, because it
 * destroys a component that is still subscribed.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Event.h"
#include "engine/Core/SceneApi.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::EngineTest;

using Heard = std::vector<std::string>;

// Named callbacks that note their name and the raised value.
class Callbacks {
public:
    explicit Callbacks(Heard& heard) {
        // Each lambda keeps a copy of the pointer to a string literal, which stays valid, but only
        // a reference to heard, which must therefore outlive the callbacks.
        for (const char* name : {"A", "B", "C"})
            _byName.emplace(name, Callback<int>([&heard, name](int v) { heard.push_back(name + std::to_string(v)); }));
    }
    // Returns the same stored callback for a letter each time. That is what lets Unsubscribe find
    // it, since separately built callbacks would not be equal. A letter other than A, B or C makes
    // at() throw.
    const Callback<int>& operator[](char name) const { return _byName.at(std::string(1, name)); }

private:
    std::map<std::string, Callback<int>> _byName;
};

// Subscriptions, then unsubscriptions (one letter per callback), and what one raise must call.
struct ListCase {
    const char* name;
    const char* subscribe;
    const char* unsubscribe;
    Heard expected;
};

class EventLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(EventLists, RaiseCallsWhatIsLeftInSubscriptionOrder) {
    Heard heard;
    const Callbacks callbacks(heard);
    Event<int> event;
    // Subscriptions all come first, then removals. For "ABA" and "A" the list is A, B, A; the last
    // A goes, and raising 7 gives A7, B7. Removing the first A instead would give B7, A7.
    for (const char* c = GetParam().subscribe; *c; ++c) event.Subscribe(callbacks[*c]);
    for (const char* c = GetParam().unsubscribe; *c; ++c) event.Unsubscribe(callbacks[*c]);

    event.Raise(7);

    EXPECT_EQ(heard, GetParam().expected);
    // Each callback writes one entry per raise, so the number of entries expected is also the
    // number of subscriptions left.
    EXPECT_EQ(event.Count(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventLists,
    ::testing::Values(ListCase{"SubscribingAppends", "ABC", "", {"A7", "B7", "C7"}},
                      ListCase{"TheSameCallbackTwiceIsCalledTwice", "AA", "", {"A7", "A7"}},
                      ListCase{"UnsubscribeRemovesTheMostRecentEqualCallback", "ABA", "A", {"A7", "B7"}},
                      ListCase{"UnsubscribeTwiceRemovesBoth", "ABA", "AA", {"B7"}},
                      ListCase{"UnsubscribeFromTheMiddle", "ABC", "B", {"A7", "C7"}},
                      ListCase{"UnsubscribingSomethingAbsentDoesNothing", "AB", "C", {"A7", "B7"}},
                      ListCase{"UnsubscribingMoreThanWasAddedDoesNothing", "A", "AAA", {}},
                      ListCase{"RaisingWithoutSubscribersDoesNothing", "", "", {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

struct Listener {
    explicit Listener(Heard& heard, std::string name) : heard(heard), name(std::move(name)) {}
    void OnHit(int v) { heard.push_back(name + ".OnHit" + std::to_string(v)); }
    void OnMiss(int v) { heard.push_back(name + ".OnMiss" + std::to_string(v)); }
    Heard& heard;
    std::string name;
};

TEST(Callbacks, MemberBoundCallbacksCompareEqualByObjectAndMethod) {
    Heard heard;
    Listener first(heard, "first");
    Listener second(heard, "second");
    // Bound callbacks compare by the pair of object and method, so a second Bind of the same pair
    // is equal, while changing either half makes it differ.
    const auto bound = Callback<int>::Bind(&first, &Listener::OnHit);

    EXPECT_EQ(bound, Callback<int>::Bind(&first, &Listener::OnHit));
    EXPECT_FALSE(bound == Callback<int>::Bind(&first, &Listener::OnMiss));
    EXPECT_FALSE(bound == Callback<int>::Bind(&second, &Listener::OnHit));
}

TEST(Callbacks, OtherCallablesEqualOnlyTheirCopies) {
    const auto body = [](int) {};
    const Callback<int> one(body);
    const Callback<int> copy = one;
    // Built from the same lambda as one, yet not equal to it: equality follows copies of a
    // callback, not the callable it was made from.
    const Callback<int> another(body);

    EXPECT_EQ(one, copy);
    EXPECT_FALSE(one == another);
    EXPECT_FALSE(one == Callback<int>());
}

TEST(Events, UnsubscribingAMemberRemovesItsLatestBindingOnly) {
    Heard heard;
    Listener first(heard, "first");
    Listener second(heard, "second");
    Event<int> event;
    event.Subscribe(&first, &Listener::OnHit);
    event.Subscribe(&second, &Listener::OnHit);
    event.Subscribe(&first, &Listener::OnMiss);
    // The list is now first.OnHit, second.OnHit, first.OnMiss, first.OnHit. Removing first.OnHit
    // takes the fourth entry and leaves the leading one, which is why first.OnHit1 is still heard
    // first.
    event.Subscribe(&first, &Listener::OnHit);

    // A fresh binding of the same pair finds the subscribed one.
    event.Unsubscribe(Callback<int>::Bind(&first, &Listener::OnHit));
    // This pair was never subscribed. Its object and its method each occur in the list, but in
    // different entries, so nothing may be removed.
    event.Unsubscribe(&second, &Listener::OnMiss);
    event.Raise(1);

    EXPECT_EQ(heard, (Heard{"first.OnHit1", "second.OnHit1", "first.OnMiss1"}));
}

TEST(Events, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    Heard heard;
    const Callbacks callbacks(heard);
    Event<int> event;
    bool changed = false;
    // The first callback drops B and adds C the first time it runs.
    event.Subscribe(Callback<int>([&](int) {
        // Without this guard the second raise would subscribe C once more.
        if (changed) return;
        changed = true;
        event.Unsubscribe(callbacks['B']);
        event.Subscribe(callbacks['C']);
    }));
    event.Subscribe(callbacks['B']);

    event.Raise(1);
    // B is still called although it was removed before its turn, and C is not called yet although
    // it was added. The second raise shows both changes.
    EXPECT_EQ(heard, (Heard{"B1"}));

    event.Raise(2);
    EXPECT_EQ(heard, (Heard{"B1", "C2"}));
}

TEST(Events, ARaiseCanBeNestedInsideACallback) {
    Heard heard;
    Event<int> event;
    event.Subscribe(Callback<int>([&](int v) {
        heard.push_back("outer" + std::to_string(v));
        // Each call raises a smaller value, so 2 leads to 1 and then 0, where the nesting ends.
        if (v > 0) event.Raise(v - 1);
    }));
    event.Raise(2);
    EXPECT_EQ(heard, (Heard{"outer2", "outer1", "outer0"}));
}

// A component that listens to a longer-lived event.
struct Ear : Component {
    explicit Ear(Heard& heard) : heard(heard) {}
    void Hear(int v) { heard.push_back("ear" + std::to_string(v)); }
    Heard& heard;
};

using EventsWithScene = EngineTest;

TEST_F(EventsWithScene, AMemberCallbackOfADestroyedComponentIsSkipped) {
    Heard heard;
    Event<int> event;
    Ear& ear = Create("Ear").AddComponent<Ear>(heard);
    event.Subscribe(&ear, &Ear::Hear);
    event.Subscribe(Callback<int>([&](int v) { heard.push_back("other" + std::to_string(v)); }));

    event.Raise(1);
    // The event is not told to unsubscribe. The component is still heard for 2, as it lives until
    // the frame ends, and is skipped for 3, while the other listener goes on.
    Destroy(ear);
    event.Raise(2);  // destruction waits for the end of the frame
    Step();
    event.Raise(3);

    EXPECT_EQ(heard, (Heard{"ear1", "other1", "ear2", "other2", "other3"}));
}

}  // namespace
}  // namespace engine
