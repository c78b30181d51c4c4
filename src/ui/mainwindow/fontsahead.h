#pragma once

#include <thread>

// Reads the system's font configuration on another core while the toolkit starts: the first text
// the window measures would otherwise wait for it, and on a desktop it takes milliseconds.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead &) = delete;
    FontConfigurationAhead &operator=(const FontConfigurationAhead &) = delete;
    // Waits until it is read. Call it before the first text is measured: the toolkit reading the
    // configuration meanwhile would read all of it a second time rather than wait.
    void finish();

private:
    std::thread m_thread;
};
