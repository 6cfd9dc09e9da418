#include "game/data/MainPageItemData.h"

#include "game/data/GameSession.h"

bool MainPageItemData::IsCompleted() const { return index < GameSession::userData.level; }

bool MainPageItemData::IsNew() const { return index == GameSession::userData.level; }

bool MainPageItemData::IsLocked() const { return index > GameSession::userData.level; }
