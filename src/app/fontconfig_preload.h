#pragma once
// Reads the system's font configuration on a thread of its own while the
// program connects to the display.

#include <thread>

namespace app {

// fontconfig parses its whole XML configuration the first time anything asks
// for a font, about a fifth of the instructions of a start; nothing before
// the first font look-up needs it. Made before the application object, this
// starts that work at once; wait() returns once it is done. Where Qt does not
// use fontconfig it does nothing.
class FontconfigPreload {
public:
    FontconfigPreload();
    ~FontconfigPreload();
    FontconfigPreload(const FontconfigPreload &) = delete;
    FontconfigPreload &operator=(const FontconfigPreload &) = delete;

    void wait();

private:
    std::thread loading_;
};

} // namespace app
