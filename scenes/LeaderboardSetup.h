#pragma once

class Leaderboard;

// The gameplay scene's leaderboard panel (data/ui/Leaderboard.json, hidden) with its controller,
// and the scene's GP_Functionality.
namespace LeaderboardSetup {

Leaderboard& Build();

}  // namespace LeaderboardSetup
