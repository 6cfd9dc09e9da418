#pragma once

namespace rt {

// The size of the drawing surface in output pixels (the renderer's, not window points). The platform
// driver keeps it current; a change is a screen change for the game.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static bool fullScreen() { return _fullScreen; }
    // Bumped on every size change, so observers can poll cheaply.
    static unsigned version() { return _version; }

    static void SetSize(int width, int height) {
        if (width == _width && height == _height) return;
        _width = width;
        _height = height;
        ++_version;
    }
    static void SetFullScreen(bool value) { _fullScreen = value; }

private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline bool _fullScreen = false;
    static inline unsigned _version = 0;
};

}  // namespace rt
