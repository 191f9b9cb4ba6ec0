#pragma once
// Where no display can be opened, Qt ends the program with an English
// message and an abort. Held around the creation of the application, this
// ends it instead with a Japanese message and kExitFailed.

#include <QtGlobal>

namespace app {

class NoDisplayExit {
public:
    NoDisplayExit();
    // Qt's other messages of the start, held back until it is clear that
    // the program starts, go out as usual.
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit &) = delete;
    NoDisplayExit &operator=(const NoDisplayExit &) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace app
