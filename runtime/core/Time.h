#pragma once

namespace rt {

// The frame's clock as game code reads it. The engine fills it in at the start of every frame.
class Time {
public:
    static float timeScale() { return _timeScale; }
    static void setTimeScale(float value) { _timeScale = value < 0 ? 0 : value; }
    // Scaled; inside FixedUpdate and physics callbacks it is the fixed step.
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void setFixedDeltaTime(float value) { _fixedDeltaTime = value; }
    // Scaled game time since start.
    static double time() { return _time; }
    // Real seconds since start, never capped.
    static double realtimeSinceStartup() { return _realtimeSinceStartup; }
    static long long frameCount() { return _frameCount; }
    static int targetFrameRate() { return _targetFrameRate; }
    static void setTargetFrameRate(int value) { _targetFrameRate = value; }
    static bool inFixedStep() { return _inFixedStep; }

    // The longest real frame the game is told about.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

private:
    friend class Engine;
    static void Reset();

    static inline float _timeScale = 1;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 1.0f / 60.0f;
    static inline double _time = 0;
    static inline double _realtimeSinceStartup = 0;
    static inline long long _frameCount = 0;
    static inline int _targetFrameRate = 60;
    static inline bool _inFixedStep = false;
};

}  // namespace rt
