#pragma once
#include <memory>
#include <string_view>

#include "game/core/GameGlobals.h"

// The numbers of the layers the game assigns by name, and masks with only that layer's bit.
class LayerManager {
public:
    int uiLayer = 0;
    int defaultLayer = 0;
    // Objects made while loading; never drawn.
    int prewarmLayer = 0;
    // The collision child of an ejected target.
    int ejectLayer = 0;
    int uiMask = 0;
    int defaultMask = 0;
    int prewarmMask = 0;
    int ejectMask = 0;

    // Made on first use, from the layer table.
    static LayerManager* GetInstance();

private:
    LayerManager();
    // A layer missing from the table is logged and reads as Default, so nothing lands on a layer that
    // does not exist.
    static int Layer(std::string_view name);
    static int Mask(int layer) { return static_cast<int>(1u << layer); }

    static inline std::unique_ptr<LayerManager> instance;

    friend void ResetGameGlobals();
};
