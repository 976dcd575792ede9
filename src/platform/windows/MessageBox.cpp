#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// The system header's MessageBox is a macro for its A or W function; the game's own type has that name.
#undef MessageBox

#include "platform/MessageBox.h"

#include "platform/Console.h"

#include <string>

namespace {

constexpr UINT Windows1252 = 1252;

// The UTF-8 text in Windows-1252 bytes, the single-byte text MessageBoxA takes: "N\xC3\xA4chstes" becomes
// "N\xE4chstes". A character the code page lacks becomes '?'.
std::string windows1252(const std::string& utf8)
{
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (wideLength <= 0)
        return utf8;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wideLength);
    const int length = WideCharToMultiByte(Windows1252, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return utf8;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(Windows1252, 0, wide.data(), wideLength, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

bool MessageBox::show(const std::string& title, const std::string& text)
{
    // No owner window, but task-modal: the game's window is disabled while the box waits for its OK, so a
    // click on it cannot bury the box behind it, and the box comes to the front when it opens.
    constexpr UINT Style = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;
    const HWND active = GetActiveWindow();
    if (MessageBoxA(nullptr, windows1252(text).c_str(), windows1252(title).c_str(), Style) != 0) {
        // The box goes while the game's window is still disabled, so Windows hands the activation to
        // whichever window comes next, maybe another program's; the game's window takes it back.
        if (active != nullptr)
            SetForegroundWindow(active);
        return true;
    }
    Console::line("Message box unavailable (error " + std::to_string(GetLastError()) + "): " + title + ": " + text);
    return false;
}
