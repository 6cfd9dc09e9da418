#include "game/core/GameObjectPoolInfo.h"

#include "game/core/GameObjectPool.h"

void GameObjectPoolInfo::OnRemoved() { GameObjectPool::Remove(gameObject()); }
