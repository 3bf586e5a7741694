#pragma once

// Loads one of the game's two scenes in place of the loaded one.
class SceneLoader {
public:
    void LoadGameplay();
    void LoadMenu();

private:
    static constexpr const char* Menu = "Menu";
    static constexpr const char* Gameplay = "Gameplay";
};
