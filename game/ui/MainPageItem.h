#pragma once
#include <memory>
#include <optional>

#include "game/core/MonoUI.h"

namespace rt {
class Button;
class Transform;
}  // namespace rt
class MainPageItemData;
class SpawnData;

// One level's button on the level page: completed, new or locked by the saved progress. Each one shows
// up a while after Init, in real time (0.1 s x its level number unless its page says otherwise), so the
// page fills one button after another.
class MainPageItem : public MonoUI {
public:
    // The clickable area, set on the template.
    rt::Button* button = nullptr;
    std::shared_ptr<const SpawnData> spawnData;
    std::shared_ptr<MainPageItemData> itemData;
    // Real seconds from Init to showing up.
    float showAfter = 0;
    // The wait between one button showing up and the next.
    static constexpr float kShowStepSeconds = 0.1f;

    // The item of the kind the progress gives, under `parent`, with both records stored and initialised,
    // showing up `showAfter` seconds later (0.1 s x the level number when not given); none when its
    // template is missing.
    static MainPageItem* Create(std::shared_ptr<const SpawnData> spawnData,
                                std::shared_ptr<MainPageItemData> itemData, rt::Transform* parent,
                                std::optional<float> showAfter = std::nullopt);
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
    // The level info panel over the light mask, unless a panel is open already or the click ends a
    // scroll of the page.
    void OpenInfo() const;
    // The lock panel likewise.
    void OpenLock() const;

private:
    void Show(int init);
    bool EndsAScroll() const;

    // Counts the Inits and Closes, so a show scheduled by an earlier Init never shows the item parked
    // or early.
    int _inits = 0;
};
