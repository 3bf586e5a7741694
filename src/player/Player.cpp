/*
 * Switches avatar models by toggling the objects in skins; an index outside the list makes at()
 * throw, after SetSkin has hidden everything.
 */
#include "src/player/Player.h"

#include <cstddef>

#include "src/core/GameManager.h"

void Player::SetSkin() {
    UnequipAllSkin();
    const auto index = static_cast<std::size_t>(GameManager::Instance().skinsCurrentEquipSkin);
    skins.at(index)->SetActive(true);
}

void Player::UnequipAllSkin() {
    for (const engine::Ref<engine::GameObject>& skin : skins) skin->SetActive(false);
}

void Player::SetDefaultSkin() { skins.at(0)->SetActive(true); }
