/*
 * Builds the leaderboard panel from its layout file with no parent, creates a separate
 * GP_Functionality object, and returns the Leaderboard added to the panel.
 */
#include "scenes/LeaderboardSetup.h"

#include "engine/Core/SceneApi.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "src/Infrastructure/GP_Functionality.h"
#include "src/Infrastructure/Leaderboard.h"

namespace LeaderboardSetup {

Leaderboard& Build() {
    constexpr const char* File = "ui/Leaderboard.json";
    // Errors while building name this file; the previous name returns on exit.
    const SceneData::FileScope file(File);
    engine::GameObject& panel = Layout::Build(SceneData::LoadCached(File), nullptr);
    engine::CreateGameObject("GP_Functionality").AddComponent<GP_Functionality>();
    return panel.AddComponent<Leaderboard>();
}

}  // namespace LeaderboardSetup
