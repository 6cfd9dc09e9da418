#pragma once
#include "game/core/SimpleEvent.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

// Measures the screen against the interface's reference resolution and announces every change, so the
// canvases, the screen unit and the play-field bounds re-fit themselves. Its data is shared by the
// whole process; the component only polls the screen once a frame.
class ScreenAdapter : public rt::Component {
public:
    // Pixels, at the last measurement.
    static inline float screenWidth = 0;
    static inline float screenHeight = 0;
    // Width / height of the house reference resolution.
    static constexpr float kReferenceRatio = 1080.0f / 1920.0f;
    // Width / height of the main canvas's pixel rectangle (the screen's).
    static inline float currentRatio = kReferenceRatio;
    // Width / height of the main canvas scaler's reference resolution; the house reference until a
    // main canvas is there to read it from.
    static inline float referenceRatio = kReferenceRatio;
    // The screen is as narrow as the reference or narrower.
    static inline bool wide = true;
    static inline SimpleEvent onScreenChanged;
    static inline rt::Ref<ScreenAdapter> instance;

    // Measures and raises onScreenChanged. A screen without area (a minimized window) is not measured
    // and announces nothing.
    static void UpdateScreen();
    // The component; a new root object "ScreenAdapter" holds one when there is none.
    static ScreenAdapter* GetInstance();

    void Awake() override;
    // Measures again when the screen's size differs from the last measurement.
    void Update() override;
};
