// The Windows message box as the game shows it: without an owner window, yet task-modal, so that the game's
// window cannot be clicked over it while it waits, with the text the game handed it, and the game's window
// active again once it is dismissed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// The system header's MessageBox is a macro for its A or W function; the game's own type has that name.
#undef MessageBox

#include "platform/MessageBox.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What a hook saw of the box.
struct BoxSeen {
    bool shown = false;
    bool hasOwner = true;
    bool gameWindowEnabled = true;
    std::wstring title;
    std::wstring text;
};

BoxSeen boxSeen;
HWND gameWindow = nullptr;

// The box's text lies in a static control of its own; the dialog's other statics show its icon.
BOOL CALLBACK readBoxText(HWND child, LPARAM)
{
    wchar_t className[16] = {};
    wchar_t text[256] = {};
    GetClassNameW(child, className, 16);
    if (std::wstring(className) == L"Static" && GetWindowTextW(child, text, 256) > 0)
        boxSeen.text = text;
    return TRUE;
}

// Looks at the box once its dialog has set itself up, then answers its OK.
LRESULT CALLBACK watchBox(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    wchar_t className[16] = {};
    GetClassNameW(sent.hwnd, className, 16);
    if (sent.message == WM_INITDIALOG && !boxSeen.shown && std::wstring(className) == L"#32770") {
        boxSeen.shown = true;
        boxSeen.hasOwner = GetWindow(sent.hwnd, GW_OWNER) != nullptr;
        boxSeen.gameWindowEnabled = IsWindowEnabled(gameWindow) != FALSE;
        wchar_t title[64] = {};
        GetWindowTextW(sent.hwnd, title, 64);
        boxSeen.title = title;
        EnumChildWindows(sent.hwnd, readBoxText, 0);
        PostMessageW(sent.hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Win32MessageBox, HasNoOwnerButKeepsTheGameWindowFromTakingClicksWhileItWaitsAndHandsItTheKeysBack)
{
    ASSERT_TRUE(Window::initLibrary());
    {
        Window window;
        ASSERT_TRUE(window.open(64, 64, 24));
        gameWindow = FindWindowA("DunmorWindow", nullptr);
        ASSERT_NE(gameWindow, nullptr);
        window.focus();
        window.pollEvents();
        ASSERT_EQ(GetActiveWindow(), gameWindow);
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, watchBox, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        const bool shown = MessageBox::show("Ziel", "Gefunden\nN\xC3\xA4" "chstes Level wird geladen");
        UnhookWindowsHookEx(hook);

        EXPECT_TRUE(shown);
        ASSERT_TRUE(boxSeen.shown);
        EXPECT_FALSE(boxSeen.hasOwner);
        EXPECT_FALSE(boxSeen.gameWindowEnabled) << "a click on the game window could bury the box";
        EXPECT_TRUE(IsWindowEnabled(gameWindow)) << "the game window stays disabled after the box";
        EXPECT_EQ(GetActiveWindow(), gameWindow) << "the game window lost the keys to the box";
        EXPECT_EQ(boxSeen.title, L"Ziel");
        EXPECT_EQ(boxSeen.text, L"Gefunden\nN\u00e4chstes Level wird geladen");
    }
    Window::terminateLibrary();
}

} // namespace
