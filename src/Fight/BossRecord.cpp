/*
 * Hands this record's boss to the shared GameManager, which keeps it.
 */
#include "src/Fight/BossRecord.h"

#include "src/core/GameManager.h"

void BossRecord::CompleteBoss() { GameManager::Instance().CompleteBoss(bossType); }
