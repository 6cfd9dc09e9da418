#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The screenshots a test writes to the temporary folder, removed with it unless SB_KEEP_SCREENSHOTS is
// set, so a failing check can be looked at.
class ScreenshotFiles {
public:
    explicit ScreenshotFiles(std::string prefix) : _prefix(std::move(prefix)) {}
    ~ScreenshotFiles() {
        if (std::getenv("SB_KEEP_SCREENSHOTS")) return;
        std::error_code ignored;
        for (const auto& file : _files) std::filesystem::remove(file, ignored);
    }
    ScreenshotFiles(const ScreenshotFiles&) = delete;
    ScreenshotFiles& operator=(const ScreenshotFiles&) = delete;

    // A file of this process named after the label: PREFIX-PID-LABEL.png.
    std::filesystem::path Add(const std::string& label) {
        _files.push_back(std::filesystem::temp_directory_path() /
                         (_prefix + "-" + std::to_string(getpid()) + "-" + label + ".png"));
        return _files.back();
    }

private:
    std::string _prefix;
    std::vector<std::filesystem::path> _files;
};
