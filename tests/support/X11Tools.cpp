/*
 * Works an X display by running xwininfo, xdotool and xwd as child processes with DISPLAY set to
 * the stored name. Nothing is remembered between calls: each window lookup takes a fresh list from
 * windows(), so a result may be out of date as soon as it is returned. The waiting methods repeat
 * such lookups every 50 ms until their deadline. captureScreen() decodes the binary dump of xwd
 * here, with the helpers further down.
 */
#include "support/X11Tools.h"

#include "processes/Subprocess.h"

#include <regex>
#include <sstream>
#include <thread>

std::vector<X11Tools::WindowInfo> X11Tools::windows() const
{
    // xwininfo lists children of the root as:   0x600003 "Title": ()  219x112+530+304  +530+304
    const std::string out = Subprocess::run({"/usr/bin/xwininfo", "-root", "-children"}, {"DISPLAY=" + display});
    // The sample line gives the id 0x600003 and the name Title. The greedy (.*) runs to the last
    // `": (` of the line, so quotes inside a title stay in the name. Lines without a quoted title
    // do not match and are left out.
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
        // rfind() from position 0 can match only at the start, which makes it a prefix test. An
        // empty prefix takes the first window listed.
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
        // The lookup comes before the look at the clock, so even a timeout of zero tries once.
        // After the deadline the returned window has an empty id.
        if (!window.id.empty() || std::chrono::steady_clock::now() >= deadline)
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Ids are compared as text and must be written as windows() gives them. An id not in the list
// gives an empty name.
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
    // With --sync xdotool returns only once the window has the focus, so that a key sent next goes
    // there.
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

// The key stays down somewhat longer than `hold`, as each half is a run of xdotool of its own.
void X11Tools::tap(const std::string& key, std::chrono::milliseconds hold) const
{
    keyDown(key);
    std::this_thread::sleep_for(hold);
    keyUp(key);
}

void X11Tools::quickTap(const std::string& key) const
{
    xdotool({"key", "--delay", "0", key});
}

bool X11Tools::dismissDialog(const std::string& title, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const WindowInfo& window : windows()) {
            // The whole title must match here, unlike in findWindow(). The focus has to move
            // first, because the key goes to whichever window has it. True means that Return was
            // sent, not that the dialog has closed.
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

namespace {

// Bytes 00 00 01 02 give 258. The cast keeps bytes from 0x80 up from being sign-extended over the
// others. The caller makes sure that four bytes follow `at`.
unsigned bigEndian32(const std::string& bytes, std::size_t at)
{
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The shift of a colour mask's lowest bit.
int maskShift(unsigned mask)
{
    int shift = 0;
    // A mask of 0x00FF00 gives 8. The test for zero ends the loop for an empty mask, which gives
    // 0.
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

unsigned X11Tools::ScreenImage::pixel(int x, int y) const
{
    // Rows follow each other without padding: in an image 1280 wide, (2, 1) starts at (1280 + 2) *
    // 3 = 3846. The point must lie inside the image.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<unsigned>(rgb[at]) << 16 | static_cast<unsigned>(rgb[at + 1]) << 8 | rgb[at + 2];
}

X11Tools::ScreenImage X11Tools::captureScreen() const
{
    // xwd writes a big-endian header of 25 words, the window name, the colour map, then the pixels
    // in the byte order the header names. Only true-colour images of three or four bytes a pixel are read.
    const std::string dump = Subprocess::runBinary({"/usr/bin/xwd", "-root", "-silent"}, {"DISPLAY=" + display});
    ScreenImage image;
    // 25 words of 4 bytes are 100 bytes, so the header fields read below exist.
    if (dump.size() < 100)
        return image;
    auto field = [&](int i) { return bigEndian32(dump, static_cast<std::size_t>(i) * 4); };
    const unsigned headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const unsigned bytesPerPixel = field(11) / 8, bytesPerLine = field(12), ncolors = field(19);
    const unsigned masks[3] = {field(14), field(15), field(16)};
    // The header size includes the window name, and a colour map entry takes 12 bytes: 108 bytes
    // of header and 256 colours put the pixels at 3180.
    const std::size_t pixels = headerSize + static_cast<std::size_t>(ncolors) * 12;
    // Lines may be padded but not shorter than their pixels, and the dump must hold all of them,
    // or the loops would read past its end. The image returned here still has width 0.
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < width * bytesPerPixel ||
        pixels + static_cast<std::size_t>(bytesPerLine) * height > dump.size())
        return image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const std::size_t at = pixels + static_cast<std::size_t>(y) * bytesPerLine + x * bytesPerPixel;
            unsigned value = 0;
            for (unsigned b = 0; b < bytesPerPixel; ++b) {
                const unsigned byte = static_cast<unsigned char>(dump[at + b]);
                // The bytes 11 22 33 become 0x332211 when the order is 0 (lowest byte first), and
                // 0x112233 otherwise.
                value |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (bytesPerPixel - 1 - b));
            }
            // The masks stand in the order red, green, blue: a red mask of 0xFF0000 takes 0x11 out
            // of 0x112233.
            for (int c = 0; c < 3; ++c)
                image.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<unsigned char>((value & masks[c]) >> maskShift(masks[c]));
        }
    }
    return image;
}
