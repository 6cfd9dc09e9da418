#include "runtime/platform/Host.h"

#include <SDL.h>

#include <system_error>

#include "runtime/audio/AudioServer.h"
#include "runtime/core/Application.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputServer.h"
#include "runtime/platform/BuildInfo.h"
#include "runtime/platform/FrameLoop.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/platform/SavedFiles.h"
#include "runtime/platform/Window.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/ResourceKinds.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/storage/PlayerPrefs.h"

namespace rt {
Host::Host(LaunchOptions options, bool screenshotsOnDemand)
    : _options(std::move(options)),
      _screenshotsOnDemand(screenshotsOnDemand),
      _window(std::make_unique<Window>()) {
    _engine = std::make_unique<Engine>(_options.headless ? nullptr : &_systemClock);
}

Host::~Host() {
    _engine.reset();
    _window->Close();
    PlayerPrefs::SetChangeListener({});
    PlayerPrefs::Close();
    Log::CloseFile();
    Application::SetRecordLinksOnly(true);
    Application::SetTouchScreen(false);
    SDL_Quit();
}

bool Host::Boot(const std::string& startScene) {
    if (_options.dataDirectory) Application::SetDataDirectory(*_options.dataDirectory);
    std::filesystem::path data = Application::dataDirectory();
    std::error_code error;
    std::filesystem::create_directories(data, error);
    Log::SetFile(data / "log.txt");
    Log::Info(Application::productName() + " " + BuildInfo::Describe() + " starting; data in " +
              data.string());
    if (error) Log::Error("Could not make the data directory " + data.string() + ": " + error.message());
    for (const auto& root : Resources::Roots()) Log::Info("Assets from " + root.string());
    if (Resources::Roots().empty()) Log::Error("No resource roots: the host gave none");

    if (_options.seed) Random::Seed(*_options.seed);
    Application::SetLanguageOverride(_options.language);
    Application::SetTouchScreen(_options.touch);
    RegisterResourceKinds();

    if (!PlayerPrefs::Open(data / "prefs.sqlite3"))
        Log::Error("Playing without saving: the store could not be opened");
    PlayerPrefs::SetChangeListener(&SavedFiles::Persist);

    if (_options.headless) {
        Screen::SetSize(_options.width, _options.height);
    } else if (!_window->Open(Application::productName(), _options.width, _options.height,
                              _options.fullscreen)) {
        return false;
    } else {
        _engine->GetSubsystem<RenderServer>().UseWindow(_window.get());
    }
    // Only a run with a real window opens links; any other records them.
    Application::SetRecordLinksOnly(_options.headless);
    // Headless and muted runs open no sound device at all.
    AudioServer::SetOutput(_options.headless || _options.mute ? AudioOutput::Null : AudioOutput::Device);
    _engine->GetSubsystem<AudioServer>().setMuted(_options.mute);
    // Nobody sees the frames of a headless run that takes no screenshot.
    auto& render = _engine->GetSubsystem<RenderServer>();
    render.setDrawing(!_options.headless || _options.screenshot.has_value());
    if (!render.drawing() && !_screenshotsOnDemand) render.UseDriver(MediaDrivers::Null().drawing);
    // From the first frame, so no device event is lost before the game first reads input.
    _engine->GetSubsystem<InputServer>();
    return Instantiate(startScene) != nullptr;
}

void Host::Frame() {
    double frameStart = _engine->clock().Now();
    if (_options.headless && _frameTimes) {
        _engine->manualClock()->Set(_frameTimes());
    } else if (_options.headless) {
        _engine->manualClock()->Advance(_options.dt);
    } else {
        _window->PumpEvents(*_engine);
    }
    _engine->Step();
    ++_frames;
    // A quit asked for in this frame ends the run now, not after the frame's wait.
    if (_options.headless || FrameLoop::pacedByDisplay() || _engine->quitRequested()) return;
    // Minimized, the game only needs to notice when it comes back.
    double frameTime = _engine->applicationPaused()  ? 0.1
                       : Time::targetFrameRate() > 0 ? 1.0 / Time::targetFrameRate()
                                                     : 0;
    _systemClock.WaitUntil(frameStart + frameTime);
}

int Host::Run(std::function<void()> afterFrame) {
    FrameLoop::Run([this, afterFrame = std::move(afterFrame)] {
        if (_engine->quitRequested() || (_options.frames && _frames >= *_options.frames)) return false;
        Frame();
        if (afterFrame) afterFrame();
        return true;
    });
    if (_options.screenshot && !SaveScreenshot(_options.screenshot->string())) return 1;
    return 0;
}

bool Host::SaveScreenshot(const std::string& file) {
    return _engine->GetSubsystem<RenderServer>().SaveScreenshot(file);
}

}  // namespace rt
