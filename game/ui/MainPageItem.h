#pragma once
#include <memory>

#include "game/core/MonoUI.h"

namespace rt {
class Button;
class Transform;
}  // namespace rt
class MainPageItemData;
class SpawnData;

// One level's button on the level page: completed, new or locked by the saved progress. Each one shows
// up 0.1 s x its level number after Init, in real time, so the grid fills one button after another.
class MainPageItem : public MonoUI {
public:
    // The clickable area, set on the template.
    rt::Button* button = nullptr;
    std::shared_ptr<const SpawnData> spawnData;
    std::shared_ptr<MainPageItemData> itemData;

    // The item of the kind the progress gives, under `parent`, with both records stored and initialised;
    // none when its template is missing.
    static MainPageItem* Create(std::shared_ptr<const SpawnData> spawnData,
                                std::shared_ptr<MainPageItemData> itemData, rt::Transform* parent);
    // Taken from the pool under `parent`, not initialised.
    static MainPageItem* CreateCompleted(rt::Transform* parent);
    static MainPageItem* CreateNew(rt::Transform* parent);
    static MainPageItem* CreateLocked(rt::Transform* parent);

    // Hides the item until its turn to show and listens to its button.
    virtual void Init();
    // Stops listening and recycles the item; its pending show is dropped.
    virtual void Close();
    virtual void OnClick() {}

protected:
    // The level info panel over the light mask, unless a panel is open already.
    void OpenInfo() const;
    // The lock panel likewise.
    static void OpenLock();

private:
    void Show(int init);

    // Counts the Inits and Closes, so a show scheduled by an earlier Init never shows the item parked
    // or early.
    int _inits = 0;
};
