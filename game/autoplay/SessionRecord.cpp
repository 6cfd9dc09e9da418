#include "game/autoplay/SessionRecord.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/data/PlayerPrefManager.h"
#include "runtime/core/FloatText.h"
#include "runtime/core/ParseNumber.h"

namespace {

using Kind = rt::PlatformEvent::Kind;

constexpr std::array<std::pair<Kind, const char*>, 16> kKinds{{
    {Kind::FingerDown, "FingerDown"},
    {Kind::FingerMove, "FingerMove"},
    {Kind::FingerUp, "FingerUp"},
    {Kind::MouseDown, "MouseDown"},
    {Kind::MouseUp, "MouseUp"},
    {Kind::MouseMove, "MouseMove"},
    {Kind::MouseWheel, "MouseWheel"},
    {Kind::KeyDown, "KeyDown"},
    {Kind::KeyUp, "KeyUp"},
    {Kind::Text, "Text"},
    {Kind::Resized, "Resized"},
    {Kind::FocusGained, "FocusGained"},
    {Kind::FocusLost, "FocusLost"},
    {Kind::Minimized, "Minimized"},
    {Kind::Restored, "Restored"},
    {Kind::Quit, "Quit"},
}};

// Left, right, middle and the two side buttons.
constexpr int kMouseButtons = 5;

constexpr rt::SystemLanguage kLastLanguage = rt::SystemLanguage::Korean;

// Text that reads back as the very same number (floats shortest, doubles with all 17 digits), the same
// with every standard library we build with.
std::string Exact(float value) { return rt::ShortestText(value); }
std::string Exact(double value) {
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.17g", value);
    return std::string(text.data(), static_cast<size_t>(length));
}

std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        if (text[i] == '\\') {
            out += '\\';
        } else if (text[i] == 'n') {
            out += '\n';
        } else if (text[i] == 'r') {
            out += '\r';
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The words of one line, with what follows the first word that starts with "=" kept whole.
struct Line {
    std::vector<std::string_view> words;
    std::optional<std::string_view> text;

    explicit Line(std::string_view line) {
        size_t at = 0;
        while (at < line.size()) {
            if (line[at] == ' ') {
                ++at;
                continue;
            }
            if (line[at] == '=') {
                text = line.substr(at + 1);
                return;
            }
            const size_t end = std::min(line.find(' ', at), line.size());
            words.push_back(line.substr(at, end - at));
            at = end;
        }
    }
};

template <class T>
bool Parse(std::string_view word, T& out) {
    std::optional<T> number = rt::ParseNumber<T>(word);
    if (!number) return false;
    out = *number;
    return true;
}

bool Finite(rt::Vector2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

bool OnScreen(int side) { return side > 0 && side <= SessionRecord::kLargestScreenSide; }

bool ParseBit(std::string_view word, bool& out) {
    if (word != "0" && word != "1") return false;
    out = word == "1";
    return true;
}

class Reader {
public:
    explicit Reader(std::istream& in) : _in(in) {}

    rt::Result<SessionRecord> Read() {
        std::string text;
        if (!std::getline(_in, text)) return Fail("empty, not a replay");
        ++_number;
        Line first(text);
        int version = 0;
        if (first.words.size() != 2 || first.words[0] != "sweet-bounce-replay" ||
            !Parse(first.words[1], version))
            return Fail("not a replay (it should begin with \"sweet-bounce-replay " +
                        std::to_string(SessionRecord::kVersion) + "\")");
        if (version != SessionRecord::kVersion)
            return Fail("a replay of version " + std::to_string(version) + "; this game plays version " +
                        std::to_string(SessionRecord::kVersion));
        for (const char* name :
             {"seed", "level", "autoplay", "size", "language", "assets", "saved", "saved", "saved", "start"})
            if (rt::Result<void> line = Header(name); !line) return line.failure();
        while (std::getline(_in, text)) {
            ++_number;
            if (rt::Result<void> line = Body(Line(text)); !line) return line.failure();
        }
        return std::move(_record);
    }

private:
    rt::Failure Fail(const std::string& what) const {
        return {"line " + std::to_string(_number) + ": " + what};
    }

    rt::Result<void> Header(const std::string& name) {
        std::string text;
        if (!std::getline(_in, text)) {
            ++_number;
            return Fail("ends before its \"" + name + "\" line");
        }
        ++_number;
        Line line(text);
        if (line.words.empty() || line.words[0] != name) return Fail("\"" + name + "\" expected");
        const auto& w = line.words;
        bool ok = false;
        if (name == "seed") {
            ok = w.size() == 2 && Parse(w[1], _record.seed);
        } else if (name == "level") {
            int level = 0;
            ok = w.size() == 2 && (w[1] == "-" || (Parse(w[1], level) && level >= 0));
            if (ok && w[1] != "-") _record.level = level;
        } else if (name == "autoplay") {
            ok = w.size() == 2 && ParseBit(w[1], _record.autoplay);
        } else if (name == "size") {
            ok = w.size() == 3 && Parse(w[1], _record.width) && Parse(w[2], _record.height) &&
                 OnScreen(_record.width) && OnScreen(_record.height);
        } else if (name == "language") {
            for (int i = 0; i <= static_cast<int>(kLastLanguage) && !ok; ++i) {
                const auto language = static_cast<rt::SystemLanguage>(i);
                ok = w.size() == 2 && w[1] == rt::SystemLanguageName(language);
                if (ok) _record.language = language;
            }
        } else if (name == "assets") {
            if (w.size() == 2 && w[1] == "-" && !line.text) {
                ok = true;
            } else if (w.size() == 1 && line.text) {
                _record.assets = Unescape(*line.text);
                ok = _record.assets && !_record.assets->empty();
            }
        } else if (name == "saved") {
            if (w.size() == 3 && w[2] == "-" && !line.text) {
                ok = _record.saved.emplace(std::string(w[1]), std::nullopt).second;
            } else if (w.size() == 2 && line.text) {
                auto value = Unescape(*line.text);
                ok = value && value->size() <= PlayerPrefManager::kLargestRecordBytes &&
                     _record.saved.emplace(std::string(w[1]), std::move(value)).second;
            }
        } else if (name == "start") {
            ok = w.size() == 2 && Parse(w[1], _record.start) && std::isfinite(_record.start);
        }
        if (!ok) return Fail("a damaged \"" + name + "\" line");
        return {};
    }

    rt::Result<void> Body(const Line& line) {
        const auto& w = line.words;
        if (w.empty() && !line.text) return Fail("an empty line");
        long long frame = 0;
        if (w.size() < 2 || !Parse(w[1], frame) || frame < 0) return Fail("a line without its frame number");
        const long long stepped = static_cast<long long>(_record.frames.size());
        if (w[0] == "frame") {
            double clock = 0;
            if (w.size() != 3 || !Parse(w[2], clock) || !std::isfinite(clock))
                return Fail("a damaged \"frame\" line");
            if (frame != stepped + 1)
                return Fail("frame " + std::to_string(frame) + " where frame " + std::to_string(stepped + 1) +
                            " should come");
            if (!_record.frames.empty() && clock < _record.frames.back())
                return Fail("a clock reading before the last frame's");
            _record.frames.push_back(clock);
            return {};
        }
        // Input that arrived during a frame comes before that frame's own line.
        if (frame != stepped && frame != stepped + 1)
            return Fail("input of frame " + std::to_string(frame) + " among that of frame " +
                        std::to_string(stepped));
        if (w[0] == "event") return EventLine(line, frame);
        if (w[0] == "finger") return FingerLine(line, frame);
        return Fail("an unknown line \"" + std::string(w[0]) + "\"");
    }

    rt::Result<void> EventLine(const Line& line, long long frame) {
        const auto& w = line.words;
        SessionRecord::Event item;
        item.frame = frame;
        rt::PlatformEvent& e = item.event;
        bool ok = w.size() == 15 && line.text;
        bool known = false;
        if (ok)
            for (const auto& [kind, name] : kKinds)
                if (w[2] == name) e.kind = kind, known = true;
        int key = 0;
        ok = ok && known && ParseBit(w[3], e.indirect) && ParseBit(w[4], e.repeat) && Parse(w[5], key) &&
             key >= 0 && key < static_cast<int>(rt::KeyCode::Count) && Parse(w[6], e.timestamp) &&
             Parse(w[7], e.position.x) && Parse(w[8], e.position.y) && Parse(w[9], e.device) &&
             Parse(w[10], e.finger) && Parse(w[11], e.pressure) && Parse(w[12], e.button) &&
             Parse(w[13], e.width) && Parse(w[14], e.height) && Finite(e.position) &&
             std::isfinite(e.pressure) && e.button >= 0 && e.button < kMouseButtons && e.width >= 0 &&
             e.width <= SessionRecord::kLargestScreenSide && e.height >= 0 &&
             e.height <= SessionRecord::kLargestScreenSide;
        std::optional<std::string> text = ok ? Unescape(*line.text) : std::nullopt;
        if (!text) return Fail("a damaged \"event\" line");
        e.key = static_cast<rt::KeyCode>(key);
        item.text = std::move(*text);
        _record.events.push_back(std::move(item));
        return {};
    }

    rt::Result<void> FingerLine(const Line& line, long long frame) {
        const auto& w = line.words;
        SessionRecord::Finger item;
        item.frame = frame;
        rt::Touch& t = item.touch;
        int phase = -1;
        const bool ok = w.size() == 10 && !line.text && Parse(w[2], t.fingerId) && Parse(w[3], phase) &&
                        phase >= 0 && phase <= static_cast<int>(rt::TouchPhase::Canceled) &&
                        Parse(w[4], t.position.x) && Parse(w[5], t.position.y) &&
                        Parse(w[6], t.deltaPosition.x) && Parse(w[7], t.deltaPosition.y) &&
                        Parse(w[8], t.rawPosition.x) && Parse(w[9], t.rawPosition.y) && Finite(t.position) &&
                        Finite(t.deltaPosition) && Finite(t.rawPosition);
        if (!ok) return Fail("a damaged \"finger\" line");
        t.phase = static_cast<rt::TouchPhase>(phase);
        _record.fingers.push_back(item);
        return {};
    }

    std::istream& _in;
    int _number = 0;
    SessionRecord _record;
};

}  // namespace

rt::Result<SessionRecord> SessionRecord::Read(std::istream& in) {
    std::string bytes(kLargestBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kLargestBytes)
        return rt::Failure{"larger than " + std::to_string(kLargestBytes >> 20) +
                           " MB, more than a replay may take"};
    std::istringstream text(std::move(bytes));
    rt::Result<SessionRecord> result = Reader(text).Read();
    if (result)
        for (Event& item : result->events) item.event.text = item.text;
    return result;
}

void SessionRecord::WriteHeader(std::ostream& out) const {
    out << "sweet-bounce-replay " << kVersion << "\n"
        << "seed " << seed << "\n"
        << "level " << (level ? std::to_string(*level) : "-") << "\n"
        << "autoplay " << (autoplay ? 1 : 0) << "\n"
        << "size " << width << " " << height << "\n"
        << "language " << rt::SystemLanguageName(language) << "\n";
    out << "assets ";
    if (assets) {
        out << "=" << Escape(*assets) << "\n";
    } else {
        out << "-\n";
    }
    for (const auto& [key, value] : saved)
        out << "saved " << key << (value ? " =" + Escape(*value) : " -") << "\n";
    out << "start " << Exact(start) << "\n";
}

void SessionRecord::WriteEvent(std::ostream& out, long long frame, const rt::PlatformEvent& e) {
    const char* kind = "Quit";
    for (const auto& [k, name] : kKinds)
        if (k == e.kind) kind = name;
    out << "event " << frame << " " << kind << " " << (e.indirect ? 1 : 0) << " " << (e.repeat ? 1 : 0) << " "
        << static_cast<int>(e.key) << " " << e.timestamp << " " << Exact(e.position.x) << " "
        << Exact(e.position.y) << " " << e.device << " " << e.finger << " " << Exact(e.pressure) << " "
        << e.button << " " << e.width << " " << e.height << " =" << Escape(e.text) << "\n";
}

void SessionRecord::WriteFinger(std::ostream& out, long long frame, const rt::Touch& t) {
    out << "finger " << frame << " " << t.fingerId << " " << static_cast<int>(t.phase) << " "
        << Exact(t.position.x) << " " << Exact(t.position.y) << " " << Exact(t.deltaPosition.x) << " "
        << Exact(t.deltaPosition.y) << " " << Exact(t.rawPosition.x) << " " << Exact(t.rawPosition.y) << "\n";
}

void SessionRecord::WriteFrame(std::ostream& out, long long frame, double clock) {
    out << "frame " << frame << " " << Exact(clock) << "\n";
}
