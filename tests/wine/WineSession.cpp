/*
 * Keeps a single Wine prefix and display for the tests of the Windows build and supplies the paths
 * and text conversions they need. WineSession::get builds the session on demand in one static
 * pointer, and a gtest environment empties that pointer after the last test. driveC and
 * windowsPathOf go through get, so even asking for a path can start the session. The remaining
 * helpers keep no state between calls.
 */
#include "wine/WineSession.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<WineSession>& instance()
{
    static std::unique_ptr<WineSession> session;
    return session;
}

// Ends the session after the last test, before the program's statics go.
class SessionEnd : public testing::Environment {
public:
    void TearDown() override { WineSession::end(); }
};

// gtest takes ownership of the environment, so the bare new needs no delete. Registration happens
// during static initialization, before the tests run.
testing::Environment* const sessionEnd = testing::AddGlobalTestEnvironment(new SessionEnd);

} // namespace

// The display is declared before the prefix, so it exists when WinePrefix receives it and is
// destroyed after it; the order of the two members matters.
WineSession::WineSession() : wine(std::make_unique<WinePrefix>(screen)) {}

WineSession& WineSession::get()
{
    // If the constructor throws, the pointer stays empty and the next call tries again.
    if (!instance())
        instance().reset(new WineSession());
    return *instance();
}

void WineSession::end()
{
    instance().reset();
}

std::string windowsStageBin()
{
    return std::string(DUNMOR_WINDOWS_BUILD) + "/stage/bin";
}

std::string windowsZip()
{
    return DUNMOR_WINDOWS_ZIP;
}

std::string windowsInstaller()
{
    return DUNMOR_WINDOWS_INSTALLER;
}

std::string windowsUnitTests()
{
    return std::string(DUNMOR_WINDOWS_BUILD) + "/tests/windows/dunmor_unit_tests.exe";
}

std::filesystem::path unpackZip(const TempDir& parent)
{
    const std::filesystem::path folder = std::filesystem::u8path(parent.path()) / std::filesystem::u8path(AnyFolderName);
    std::filesystem::create_directories(folder);
    Subprocess::Options options;
    options.workDir = folder.string();
    // tar unpacks into the working directory, so workDir alone picks the target. EXPECT_EQ records
    // a failure without stopping, and the folder is returned all the same.
    Subprocess unzip({DUNMOR_CMAKE, "-E", "tar", "xf", windowsZip()}, options);
    EXPECT_EQ(unzip.waitForExit(std::chrono::seconds(60)), 0) << joined(unzip.lines());
    return folder;
}

std::filesystem::path driveC()
{
    return std::filesystem::path(WineSession::get().prefix().path()) / "drive_c";
}

std::string windowsPathOf(const std::filesystem::path& linuxPath)
{
    const std::string path = linuxPath.u8string();
    const std::string drive = driveC().u8string();
    // rfind from position 0 tests for a prefix: a/b below drive_c becomes C:\a\b, while /tmp/x
    // becomes Z:\tmp\x.
    return withWindowsSeparators(path.rfind(drive, 0) == 0 ? "C:" + path.substr(drive.size()) : "Z:" + path);
}

const char* const AnyFolderName = "Mein Spiel \xC3\xA4 \xCE\xA9";

std::string withWindowsSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void setEnvironment(GameCommand& command, const std::string& entry)
{
    // The '=' stays in the name, so that PATH= does not also match PATHEXT=.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (std::string& current : command.env) {
        if (current.rfind(name, 0) == 0)
            current = entry;
    }
}

std::vector<std::string> withLinuxSeparators(std::vector<std::string> lines)
{
    for (std::string& line : lines)
        std::replace(line.begin(), line.end(), '\\', '/');
    return lines;
}

std::string shippedDemo()
{
    return std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo";
}

void appendUtf8(std::string& text, unsigned code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // For 0xE4 the upper bits are 3, which gives C3, and the low six bits give A4.
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

namespace {

// The text of a traced wide string from its opening quote on: the escapes \n, \r, \" and \\ as the
// characters they stand for, \00e4 as that character in UTF-8.
std::string tracedString(const std::string& line, std::size_t quote)
{
    std::string text;
    for (std::size_t at = quote + 1; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] != '\\' || at + 1 >= line.size()) {
            text += line[at];
            continue;
        }
        const char escaped = line[++at];
        if (escaped == 'n' || escaped == 'r') {
            text += escaped == 'n' ? '\n' : '\r';
        } else if (std::isxdigit(static_cast<unsigned char>(escaped)) && at + 3 < line.size()) {
            // The loop's own step passes the last of the four digits, hence 3 and not 4 below.
            appendUtf8(text, static_cast<unsigned>(std::stoul(line.substr(at, 4), nullptr, 16)));
            at += 3;
        } else {
            text += escaped;
        }
    }
    return text;
}

} // namespace

std::string consoleText(const std::vector<std::string>& trace)
{
    std::string text;
    for (const std::string& line : trace) {
        const std::size_t call = line.find("trace:console:WriteConsoleW (");
        // A line without the call keeps npos and is skipped. Otherwise open is the L, and open + 1
        // the quote tracedString expects.
        const std::size_t open = call == std::string::npos ? call : line.find("L\"", call);
        if (open != std::string::npos)
            text += tracedString(line, open + 1);
    }
    return text;
}
