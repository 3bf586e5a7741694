/*
 * Gives the world tests short ways to reach worlds, gates and the player in the running scene, and
 * to read what is shown or heard. The helpers keep no state and look everything up through the
 * game manager or the engine on each call, so the scene must be started first.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"
#include "src/world/Portal/FinalPortal.h"
#include "src/world/Portal/Portal.h"
#include "src/world/World.h"
#include "tests/Shop/ShopFixture.h"

// The real Gameplay scene with its five worlds and their portals.
class WorldFixture : public ShopFixture {
protected:
    static World& WorldAt(int index) { return *Gm().world.at(static_cast<std::size_t>(index)); }
    static bool WorldShown(int index) { return WorldAt(index).gameObject().ActiveSelf(); }
    // Which worlds are shown, as "1" and "0".
    static std::string WorldsShown() {
        // Digits follow the order of the world list: with five worlds and only index 2 active, the
        // result is 00100.
        std::string shown;
        for (const auto& world : Gm().world) shown += world->gameObject().ActiveSelf() ? "1" : "0";
        return shown;
    }
    template <class Gate>
    static Gate& GateIn(int index) {
        Gate* gate = WorldAt(index).gameObject().GetComponentInChildren<Gate>(true);
        // Throwing names the world that lacks the gate, where dereferencing null would be
        // undefined behaviour.
        if (!gate) throw std::runtime_error("no gate in world " + std::to_string(index));
        return *gate;
    }
    static Portal& PortalIn(int index) { return GateIn<Portal>(index); }
    static bool LabelShown(const PortalGate& gate) { return gate.label->gameObject().ActiveSelf(); }
    static glm::vec4 Ring(const PortalGate& gate) { return gate.circle->material.color; }
    // Converts to float before dividing, so 255 becomes 1.0 and 51 becomes 0.2; integer division
    // would give 0 for everything below 255.
    static glm::vec4 Float(glm::u8vec4 color) { return glm::vec4(color) / 255.0f; }
    static glm::vec3 PlayerPosition() { return Gm().thirdPersonController->transform().Position(); }

    // How many teleport sounds play now.
    int TeleportsPlaying() {
        int count = 0;
        for (const auto& voice : Engine().GetSystem<engine::AudioSystem>()->Voices())
            if (voice.clip && voice.clip->Name() == "teleport") ++count;
        return count;
    }
};
