#pragma once
// The do-nothing ports of a test process: boxes go to the standard error
// stream and questions take their default answer, no beeps or pointer, no
// fonts, no shell, no player, no readable pictures, every choice (files, spellings) cancelled and every password refused, no
// settings editor, random numbers that are always 0, the system's free
// space, no motivating image files, a main window that does nothing, and
// the Jet reader and the judge of rich text the build made. (Window tests
// add a modal runner that rejects every dialog: UiTestMain.) Every test main
// installs them for the whole run, so a test installs only the ports it
// scripts; the program itself has none of these.

#include <memory>

class StandInPorts {
public:
    StandInPorts();
    ~StandInPorts();
    StandInPorts(const StandInPorts&) = delete;
    StandInPorts& operator=(const StandInPorts&) = delete;

private:
    struct Ports;
    std::unique_ptr<Ports> m_ports;
};
