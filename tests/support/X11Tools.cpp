#include "support/X11Tools.h"

#include "support/Subprocess.h"

#include <regex>
#include <sstream>
#include <thread>

std::vector<X11Tools::WindowInfo> X11Tools::windows() const
{
    // xwininfo lists children of the root as:   0x600003 "Title": ()  219x112+530+304  +530+304
    const std::string out = Subprocess::run({"/usr/bin/xwininfo", "-root", "-children"}, {"DISPLAY=" + display});
    static const std::regex entry(R"(^\s*(0x[0-9a-fA-F]+) \"(.*)\": \()");
    std::vector<WindowInfo> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, entry))
            result.push_back(WindowInfo{match[1], match[2]});
    }
    return result;
}

X11Tools::WindowInfo X11Tools::findWindow(const std::string& namePrefix) const
{
    for (const WindowInfo& window : windows()) {
        if (window.name.rfind(namePrefix, 0) == 0)
            return window;
    }
    return WindowInfo{};
}

X11Tools::WindowInfo X11Tools::waitForWindow(const std::string& namePrefix, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        WindowInfo window = findWindow(namePrefix);
        if (!window.id.empty() || std::chrono::steady_clock::now() >= deadline)
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string X11Tools::windowName(const std::string& id) const
{
    for (const WindowInfo& window : windows()) {
        if (window.id == id)
            return window.name;
    }
    return "";
}

std::string X11Tools::xdotool(const std::vector<std::string>& args) const
{
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Subprocess::run(argv, {"DISPLAY=" + display});
}

void X11Tools::focus(const std::string& id) const
{
    xdotool({"windowfocus", "--sync", id});
}

void X11Tools::keyDown(const std::string& key) const
{
    xdotool({"keydown", key});
}

void X11Tools::keyUp(const std::string& key) const
{
    xdotool({"keyup", key});
}

void X11Tools::tap(const std::string& key, std::chrono::milliseconds hold) const
{
    keyDown(key);
    std::this_thread::sleep_for(hold);
    keyUp(key);
}

bool X11Tools::dismissDialog(const std::string& title, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const WindowInfo& window : windows()) {
            if (window.name == title) {
                focus(window.id);
                xdotool({"key", "Return"});
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
