#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/SystemLanguage.h"

namespace rt {

class AndroidBridge;

enum class RuntimePlatform { LinuxPlayer, Android };

// What the game may ask of the host program: platform, language, links, data folder, quitting.
class Application {
public:
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    // The desktop is not mobile, unless --touch asks for real multi-touch.
    static bool isMobilePlatform() { return _touchScreen; }
    static void SetTouchScreen(bool value) { _touchScreen = value; }
    static bool isEditor() { return false; }

    // The device's language (see LanguageFromLocale), unless --lang chose one.
    static SystemLanguage systemLanguage();
    static void SetLanguageOverride(std::optional<SystemLanguage> language) { _languageOverride = language; }

    // Opens the link in the system's browser through SDL, never a shell, when the host runs with a real
    // window; otherwise (headless, tests, an engine of its own) the link is only recorded.
    static void OpenURL(const std::string& url);
    static void SetRecordLinksOnly(bool value) { _recordLinksOnly = value; }
    static bool opensLinks() { return !_recordLinksOnly; }
    static const std::vector<std::string>& openedUrls() { return _openedUrls; }
    static void ClearOpenedUrls() { _openedUrls.clear(); }

    // Who the host is, as it says before it boots: the name the window and the log show, and the folder
    // of its data in the user's data directory. The runtime names no product of its own ("rt" until told).
    static void SetIdentity(std::string productName, std::string dataFolder);
    static const std::string& productName() { return _productName; }
    // The folder the running program's binary is in; empty when the platform cannot tell.
    static std::filesystem::path programDirectory();

    // Where saves and the log live: --data-dir, else $XDG_DATA_HOME/<data folder>, else
    // ~/.local/share/<data folder>.
    static std::filesystem::path dataDirectory();
    static void SetDataDirectory(std::filesystem::path directory) { _dataDirectory = std::move(directory); }
    static std::filesystem::path DefaultDataDirectory();

    // Null on the desktop; tests set a fake.
    static AndroidBridge* androidBridge() { return _androidBridge; }
    static void SetAndroidBridge(AndroidBridge* bridge) { _androidBridge = bridge; }

    static void Quit();

    // Whether the window has the input focus; always, headless. When it changes, every active component
    // hears OnApplicationFocus(focused) at the start of the frame, with the platform events (the battle
    // pauses on losing it). Minimizing, unlike losing the focus, also pauses the application.
    static bool isFocused();

private:
    static inline std::optional<SystemLanguage> _languageOverride;
    static inline bool _recordLinksOnly = true;
    static inline bool _touchScreen = false;
    static inline std::vector<std::string> _openedUrls;
    static inline std::filesystem::path _dataDirectory;
    static inline std::string _productName = "rt";
    static inline std::string _dataFolder = "rt";
    static inline AndroidBridge* _androidBridge = nullptr;
};

}  // namespace rt
