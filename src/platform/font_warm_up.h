#pragma once

#include <thread>

namespace cookiora {

// Reads the system's font configuration on a thread of its own, from the
// first line of main, while the program connects to the display. Parsing it
// is the largest single step before the first window can be laid out, and
// nothing else needs the processor then.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();

    // Once the application exists, Qt's list of the fonts can be built too:
    // on the same thread, after the configuration, while the main thread
    // waits on the window system and the accessibility bus.
    void thenListFonts();

    // Returns once the configuration is read (and the list built, if asked).
    // Call it before the first text is measured: a second reader would not
    // wait but parse it all again.
    void wait();

private:
    std::thread thread_;
};

} // namespace cookiora
