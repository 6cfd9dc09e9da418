#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

// Process-wide log: standard error, plus log.txt in the data directory once a file is set.
class Log {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetFile(const std::filesystem::path& path);
    static void CloseFile();
    // Tests and headless tools keep standard error quiet.
    static void SetEcho(bool echoToStderr);

    // Collects every entry written while it lives (nested captures all see them).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Entry>& entries() const { return _entries; }
        bool Contains(LogLevel level, std::string_view text) const;
        bool ContainsExactly(LogLevel level, std::string_view message) const;
        size_t Count(LogLevel level) const;
        void Clear() { _entries.clear(); }

    private:
        friend class Log;
        std::vector<Entry> _entries;
    };
};

}  // namespace rt
