#include "game/battle/Spawner.h"

#include <algorithm>
#include <string>

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnDepth.h"
#include "game/battle/SpawnRect.h"
#include "game/battle/TargetRoot.h"
#include "game/battle/TargetUtil.h"
#include "game/flow/GameTime.h"
#include "game/layout/MainAnchor.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

namespace {
int Size(const auto& list) { return static_cast<int>(list.size()); }
}  // namespace

Spawner* Spawner::Create() { return rt::GameObject::Create("Spawner")->AddComponent<Spawner>(); }

void Spawner::Init(std::shared_ptr<const SpawnData> level) {
    instance = this;
    index = 0;
    timer = 0;
    spawnData = std::move(level);
    spawnRect = SpawnRect::Create();
    _count = 0;
    if (!spawnData) return;
    const SpawnData& data = *spawnData;
    const int types = Size(data.types);
    _count = std::min({types, Size(data.ices), Size(data.ys), Size(data.times)});
    if (_count != types) {
        rt::Log::Error("Spawner: level " + std::to_string(data.index) +
                       " has lists of different lengths (types " + std::to_string(types) + ", ices " +
                       std::to_string(Size(data.ices)) + ", ys " + std::to_string(Size(data.ys)) +
                       ", times " + std::to_string(Size(data.times)) + "); only its first " +
                       std::to_string(_count) + " targets come");
    }
}

bool Spawner::Finished() const { return index >= _count; }

void Spawner::Recycle() {
    if (SpawnRect* rect = spawnRect.get()) rect->Recycle();
    spawnRect = nullptr;
    rt::Destroy(gameObject());
}

void Spawner::Update() {
    if (pause || Finished()) return;
    timer += GameTime::deltaTime();
    while (index < _count && spawnData->times[static_cast<size_t>(index)] <= timer) {
        CreateTarget(index);
        ++index;
    }
    onTimerChanged.Invoke();
}

void Spawner::CreateTarget(int i) {
    const auto at = static_cast<size_t>(i);
    const bool isIce = spawnData->ices[at];
    TargetRoot* target = TargetUtil::Create(isIce, spawnData->types[at], MainAnchor::GetTarget());
    if (!target) return;
    TargetUtil::AddRoll(isIce, target);
    rt::Transform* trans = target->transform();
    const float right = spawnRect ? spawnRect->max.x : 0;
    target->leftSpawn = false;
    trans->setPosition({right, spawnData->ys[at], SpawnDepth::GetInstance()->GetDepth()});
    BattleSession::OnCreateObject(target);
}
