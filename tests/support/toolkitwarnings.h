#pragma once
// What the toolkit complains of on stderr (a failed assertion inside GTK, a
// warning of GLib): while alive, stderr goes through a file of its own, and
// the complaints are picked out of it for a test to expect none. Everything
// written is passed on to the real stderr as it is read. From the first one
// made on, each complaint names the window GTK was laying out ("... (laying
// out the window "Help")"), so that a failure says where to look.

#include <string>
#include <vector>

namespace testsupport
{

class ToolkitWarnings
{
public:
    ToolkitWarnings();
    ~ToolkitWarnings();
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

    // The complaints written since the last call ("Gtk-CRITICAL **: ...").
    std::vector<std::string> Take();

private:
    int saved = -1;
    int file = -1;
    size_t offset = 0;
    std::string pending;
};

} // namespace testsupport
