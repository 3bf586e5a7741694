/*
 * Turns through the tutorial pages while time stands still, one page for each click of the next
 * button. The click past the last page resumes time and hands over to the next tutorial.
 */
#include "src/Tutorial/ControlTutorial.h"

#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"

void ControlTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    engine::Time::SetTimeScale(0.0f);
    EntryPoint::Instance->Cursor().Unlock();
    _nextButton->onClick.Subscribe(this, &ControlTutorial::OpenNextText);
}

void ControlTutorial::OpenNextText() {
    _texts[_counter]->SetActive(false);
    ++_counter;
    // With 3 pages the third click makes _counter 3, so the step ends.
    if (_counter < static_cast<std::int32_t>(_texts.size())) {
        _texts[_counter]->SetActive(true);
    } else {
        GoNext();
    }
}

void ControlTutorial::GoNext() {
    engine::Time::SetTimeScale(1.0f);
    EntryPoint::Instance->Cursor().Lock();
    _nextTutorial->StartTutorial();
    GameManager::Instance().tutorialStep = TutorialStep::Training;
    Tutorial::GoNext();
}
