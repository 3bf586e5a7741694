#include <memory>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/EngineSystem.h"

namespace engine {
namespace {

struct Counting : EngineSystem {};
struct Physicsy : Counting {};
struct Other : EngineSystem {};

// Look-ups are remembered per type: what they find must still be what a search would find.
TEST(EngineSystems, GetSystemFindsTheFirstOfATypeAlsoOnesAddedAfterALookUpFoundNone) {
    Engine engine;
    EXPECT_EQ(engine.GetSystem<Counting>(), nullptr);
    EXPECT_EQ(engine.GetSystem<Other>(), nullptr);

    Physicsy& first = engine.AddSystem(std::make_unique<Physicsy>());
    EXPECT_EQ(engine.GetSystem<Counting>(), &first);  // by its base type
    EXPECT_EQ(engine.GetSystem<Physicsy>(), &first);
    EXPECT_EQ(engine.GetSystem<Other>(), nullptr);

    engine.AddSystem(std::make_unique<Counting>());
    Other& other = engine.AddSystem(std::make_unique<Other>());
    EXPECT_EQ(engine.GetSystem<Counting>(), &first);  // still the first added
    EXPECT_EQ(engine.GetSystem<Other>(), &other);
    EXPECT_EQ(engine.GetSystem<EngineSystem>(), &first);
}

}  // namespace
}  // namespace engine
