#pragma once

// The real "Character" scene as the game registers it (ScreensFixture), with the real input
// and UI systems and a scripted finger: the carousel of the roster's skins and the character
// screen over it.

#include <cctype>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/services/CharacterInforController.h"
#include "game/services/CharacterManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/ui/CharacterViewController.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {

class CharacterFixture : public ScreensFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CharacterFixture() {
        harness_.GetEngine().AddSystem(input_);
        harness_.GetEngine().AddSystem(ui_);
    }

    // Starts the scene with `selected` stored as the selected skin and `coins` in the wallet,
    // and waits until the screen's panels have slid into place.
    void StartCharacterScene(int selected = 0, int coins = 0) {
        store_.SetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, selected);
        store_.SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, coins);
        Start("Character");
        harness_.StepSeconds(0.6);
        audio_.Recorder()->Clear();
    }

    CharacterManager& Carousel() {
        return *harness_.Find("CharacterManager")->GetComponent<CharacterManager>();
    }
    CharacterViewController& View() { return *Views().CharacterViewController(); }
    CharacterInforController& Entry(int index) {
        return *Carousel().ListCharacterInforController()[index];
    }
    int EntryCount() { return static_cast<int>(Carousel().ListCharacterInforController().size()); }
    float Depth(int index) { return Entry(index).transform().Position().z; }
    float Scale(int index) { return Entry(index).transform().LocalScale().x; }
    engine::Button& CloseButton() {
        return *View()
                    .topPanelTrans->transform()
                    .Find("Close Button")
                    ->gameObject()
                    .GetComponent<engine::Button>();
    }
    int Current() { return Carousel().CurrentCharacterController()->SequenceNumber(); }
    // The screen shows a skin's name in capitals.
    std::string NameShownFor(int index) {
        std::string name = Entry(index).characterName;
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return name;
    }

    // The screen point in the middle of the stage, clear of every button.
    static engine::Vec2 StagePoint() { return {270, 520}; }
    static engine::Vec2 CentreOf(const engine::Component& element) {
        return element.gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    // The clip names played as one-shots since the scene started.
    std::vector<std::string> OneShots() {
        std::vector<std::string> names;
        for (const engine::AudioCall& call :
             audio_.Recorder()->CallsOf(engine::AudioAction::PlayOneShot)) {
            names.push_back(call.clip);
        }
        return names;
    }

    engine::InputSystem input_;
    engine::UiSystem ui_;
    engine::ScriptedPointer pointer_;
};

}  // namespace Tarnwick
