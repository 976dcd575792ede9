#pragma once

#include "processes/VirtualDisplay.h"
#include "support/WinePrefix.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One virtual display and one Wine prefix for the whole test program: making a prefix takes seconds, so
// the tests of one program share it (and a display, which Wine's desktop process holds on to).
class WineSession {
public:
    // Made on first use; throws when Wine is missing or the prefix cannot be made.
    static WineSession& get();
    static void end();

    const VirtualDisplay& display() const { return screen; }
    const WinePrefix& prefix() const { return *wine; }

private:
    WineSession();

    VirtualDisplay screen;
    std::unique_ptr<WinePrefix> wine;
};

// Where the Windows build put the game, the demo tool and the unit tests (a folder of this build).
std::string windowsStageBin();
std::string windowsZip();
std::string windowsInstaller();
std::string windowsUnitTests();
// The zip unpacked as a player unpacks it, into a folder of any name (AnyFolderName) in `parent`.
std::filesystem::path unpackZip(const TempDir& parent);
// The C: drive of the session prefix's programs.
std::filesystem::path driveC();
// A Linux path as the session prefix's programs name it: on C: what lies in the prefix's drive_c, on Z: (the
// root) the rest, with '\\' for '/'.
std::string windowsPathOf(const std::filesystem::path& linuxPath);
// A folder name with a space, an umlaut and a letter outside Windows-1252, the ANSI code page of the
// prefix's programs: "Mein Spiel ä Ω".
extern const char* const AnyFolderName;
// A Linux path with '\\' for '/'.
std::string withWindowsSeparators(std::string path);
// Console lines as one text, each ending in a line end, for a failure's message.
std::string joined(const std::vector<std::string>& lines);
// Sets an entry of the command's environment, replacing the one of the same name.
void setEnvironment(GameCommand& command, const std::string& entry);
// A Windows program's console lines as the Linux build writes them: the same, but '/' for '\'.
std::vector<std::string> withLinuxSeparators(std::vector<std::string> lines);
// The shipped demo.
std::string shippedDemo();
// Appends a character of the Basic Multilingual Plane in UTF-8: what Windows keeps as one UTF-16 unit.
void appendUtf8(std::string& text, unsigned code);
// What a program wrote to its console under Wine, from the trace of the console's writes
// (WINEDEBUG=trace+console), which names every piece written as a wide string: L"..." with backslash
// escapes, four hex digits for a character beyond ASCII. Lines end in "\r\n".
std::string consoleText(const std::vector<std::string>& trace);
