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

    // Opens the link in the system's browser through SDL, never a shell. Headless and in tests the link
    // is only recorded.
    static void OpenURL(const std::string& url);
    static void SetRecordLinksOnly(bool value) { _recordLinksOnly = value; }
    static const std::vector<std::string>& openedUrls() { return _openedUrls; }
    static void ClearOpenedUrls() { _openedUrls.clear(); }

    // Where saves and the log live: --data-dir, else $XDG_DATA_HOME/sweet-bounce, else
    // ~/.local/share/sweet-bounce.
    static std::filesystem::path dataDirectory();
    static void SetDataDirectory(std::filesystem::path directory) { _dataDirectory = std::move(directory); }
    static std::filesystem::path DefaultDataDirectory();

    // Null on the desktop; tests set a fake.
    static AndroidBridge* androidBridge() { return _androidBridge; }
    static void SetAndroidBridge(AndroidBridge* bridge) { _androidBridge = bridge; }

    static void Quit();

private:
    static inline std::optional<SystemLanguage> _languageOverride;
    static inline bool _recordLinksOnly = false;
    static inline bool _touchScreen = false;
    static inline std::vector<std::string> _openedUrls;
    static inline std::filesystem::path _dataDirectory;
    static inline AndroidBridge* _androidBridge = nullptr;
};

}  // namespace rt
