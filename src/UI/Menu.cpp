#include "src/UI/Menu.h"

#include "src/core/EntryPoint.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/UI/SettingsView.h"

void Menu::Run() {
    EntryPoint& root = *EntryPoint::Instance;
    _newGameButton->onClick.Subscribe(this, &Menu::StartNewGame);
    _continueButton->onClick.Subscribe(this, &Menu::ContinueGame);
    // Without a taken checkpoint continue keeps the state the scene gave it.
    if (!root.Progress()->sessionProgress.checkpoints.empty()) _continueButton->interactable = true;
    _claimButton->onClick.Subscribe(this, &Menu::Claim);
    // Nothing listens to the panel's sensitivity here: the slider only changes what it saves.
    _settingsView->Construct();
    root.AudioPooler().PlayGameplayMusic();
}

void Menu::ContinueGame() { EntryPoint::Instance->SceneLoader().LoadGameplay(); }

void Menu::StartNewGame() {
    EntryPoint::Instance->SaveLoad().ResetSessionProgress();
    EntryPoint::Instance->SceneLoader().LoadGameplay();
}

void Menu::Claim() {
    // Used up before the request, whether or not the advertisement completes.
    _claimButton->interactable = false;
    EntryPoint::Instance->AdController().ShowRewarded(engine::Callback<>::Bind(this, &Menu::AddCurrency));
}

void Menu::AddCurrency() {
    OnRewarded.Raise();
    Save();
}

void Menu::Save() {
    EntryPoint& root = *EntryPoint::Instance;
    root.SaveLoad().SetProgress(root.Progress());
    root.SaveLoad().SaveProgress();
}
