// The Win32 window's key messages against the key rules every system shares: messages are sent to the
// window's procedure as Windows sends them, and the reads between them must come out as on Linux.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/KeyCode.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// lParam of a key message: bit 30 says the key was down before (a repeat), bit 31 that it goes up, bit 29
// that Alt is held.
constexpr LPARAM FirstPress = 0x00000001;
constexpr LPARAM Repeat = 0x40000001;
constexpr LPARAM Release = static_cast<LPARAM>(0xC0000001u);
constexpr LPARAM WithAlt = 0x20000000;

class Win32Window : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Window::initLibrary()); }
    static void TearDownTestSuite() { Window::terminateLibrary(); }

    void SetUp() override
    {
        ASSERT_TRUE(window.open(64, 64, 24, false));
        handle = FindWindowA("DunmorWindow", nullptr);
        ASSERT_NE(handle, nullptr);
    }

    void send(UINT message, WPARAM key, LPARAM flags) { SendMessageA(handle, message, key, flags); }

    Window window;
    HWND handle = nullptr;
};

struct KeySteps {
    const char* name;
    // Each step: 'd' a first press of W, 'r' a repeat of it, 'u' its release, '|' a read of W.
    std::string steps;
    std::vector<bool> reads; // what each read gives
    int events;              // presses and releases taken in
};

void PrintTo(const KeySteps& steps, std::ostream* out)
{
    *out << steps.name;
}

const KeySteps KeyStepCases[] = {
    {"HeldThenLetGo", "d|r|r|u|", {true, true, true, false}, 2},
    {"TapBetweenReads", "du||", {true, false}, 2},
    {"PressReleasePressBetweenReads", "dud||", {true, true}, 3},
    {"RepeatsAreNoPresses", "drrr|", {true}, 1},
};

class Win32WindowKeys : public Win32Window, public testing::WithParamInterface<KeySteps> {};

TEST_P(Win32WindowKeys, ReadAsTheSharedRulesSay)
{
    std::vector<bool> reads;
    for (char step : GetParam().steps) {
        if (step == 'd')
            send(WM_KEYDOWN, 'W', FirstPress);
        else if (step == 'r')
            send(WM_KEYDOWN, 'W', Repeat);
        else if (step == 'u')
            send(WM_KEYUP, 'W', Release);
        else
            reads.push_back(window.keyDown(KeyW));
    }
    EXPECT_EQ(reads, GetParam().reads);
    EXPECT_EQ(window.keyEvents(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Steps, Win32WindowKeys, testing::ValuesIn(KeyStepCases),
                         [](const testing::TestParamInfo<KeySteps>& info) { return std::string(info.param.name); });

TEST_F(Win32Window, EveryGameKeyMapsFromItsVirtualKey)
{
    const std::pair<WPARAM, int> keys[] = {
        {VK_SPACE, KeySpace}, {'A', KeyA}, {'D', KeyD}, {'E', KeyE}, {'J', KeyJ}, {'R', KeyR}, {'S', KeyS},
        {'U', KeyU}, {'W', KeyW}, {'X', KeyX}, {'Y', KeyY}, {VK_ESCAPE, KeyEscape}, {VK_F1, KeyF1}, {VK_F2, KeyF2},
        {VK_F3, KeyF3}, {VK_F4, KeyF4}, {VK_UP, KeyUp}, {VK_DOWN, KeyDown}, {VK_LEFT, KeyLeft}, {VK_RIGHT, KeyRight},
    };
    for (const auto& [virtualKey, keyCode] : keys) {
        send(WM_KEYDOWN, virtualKey, FirstPress);
        KeySet expected;
        expected.set(keyCode, true);
        EXPECT_EQ(window.readKeys(), expected) << keyCode;
        send(WM_KEYUP, virtualKey, Release);
        EXPECT_FALSE(window.readKeys().any()) << keyCode;
    }
    send(WM_KEYDOWN, 'Q', FirstPress); // not a key of the game: an event, but nothing down
    EXPECT_FALSE(window.readKeys().any());
    EXPECT_EQ(window.keyEvents(), 41);
}

TEST_F(Win32Window, LosingTheFocusLetsGoOfTheHeldKeys)
{
    send(WM_KEYDOWN, 'W', FirstPress);
    send(WM_KEYDOWN, VK_LEFT, FirstPress);
    EXPECT_TRUE(window.keyDown(KeyW));
    send(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(window.keyEvents(), 4); // two presses, two releases
    EXPECT_FALSE(window.keyDown(KeyW));
    EXPECT_TRUE(window.keyDown(KeyLeft)); // pressed since its last read, then let go
    EXPECT_FALSE(window.keyDown(KeyLeft));
}

// A setting of the program's manifest as Windows read it into the process's activation context; empty when
// the manifest has none.
std::wstring manifestSetting(const wchar_t* name)
{
    wchar_t value[64] = {};
    SIZE_T length = 0;
    if (!QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", name, value, 64,
                              &length))
        return L"";
    return value;
}

// The test program carries the resources every program of the build does: the window shows the game's
// icon, and Windows read the manifest that makes the program draw in the screen's own pixels on every
// monitor and take long paths.
TEST_F(Win32Window, ShowsTheGamesIconAndRunsWithTheManifest)
{
    const HICON icon = reinterpret_cast<HICON>(GetClassLongPtrA(handle, GCLP_HICON));
    const HICON smallIcon = reinterpret_cast<HICON>(GetClassLongPtrA(handle, GCLP_HICONSM));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(smallIcon, nullptr);
    EXPECT_NE(icon, LoadIconA(nullptr, IDI_APPLICATION));
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(smallIcon, &info));
    BITMAP colour = {};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXSMICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(manifestSetting(L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(manifestSetting(L"longPathAware"), L"true");
}

TEST_F(Win32Window, TheCloseBoxOnlyAsksToClose)
{
    EXPECT_TRUE(window.isOpen());
    send(WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(window.isCreated());
    EXPECT_TRUE(IsWindow(handle));
    window.close();
    EXPECT_FALSE(window.isCreated());
    EXPECT_FALSE(IsWindow(handle));
}

// What the window procedure was sent while a hook watched: the keyboard's requests for the system menu, and
// whether the menu's modal loop began. A loop that begins is ended at once, so that a window that lets it
// begin fails the test instead of hanging it.
struct MenuWatch {
    int keyMenuRequests = 0;
    bool menuLoopEntered = false;
};

MenuWatch menuWatch;

LRESULT CALLBACK watchMenu(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent.message == WM_SYSCOMMAND && (sent.wParam & 0xFFF0) == SC_KEYMENU)
        menuWatch.keyMenuRequests += 1;
    if (sent.message == WM_ENTERMENULOOP || sent.message == WM_INITMENU) {
        menuWatch.menuLoopEntered = true;
        EndMenu();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct KeyMessage {
    UINT message;
    WPARAM key;
    LPARAM flags;
};

struct MenuKeys {
    const char* name;
    std::vector<KeyMessage> messages; // as Windows sends them
};

void PrintTo(const MenuKeys& keys, std::ostream* out)
{
    *out << keys.name;
}

const MenuKeys MenuKeyCases[] = {
    {"AltTapped", {{WM_SYSKEYDOWN, VK_MENU, FirstPress | WithAlt}, {WM_SYSKEYUP, VK_MENU, Release | WithAlt}}},
    {"F10Tapped", {{WM_SYSKEYDOWN, VK_F10, FirstPress}, {WM_SYSKEYUP, VK_F10, Release}}},
    {"AltSpace",
     {{WM_SYSKEYDOWN, VK_MENU, FirstPress | WithAlt}, {WM_SYSKEYDOWN, VK_SPACE, FirstPress | WithAlt},
      {WM_SYSCHAR, ' ', FirstPress | WithAlt}, {WM_SYSKEYUP, VK_SPACE, Release | WithAlt},
      {WM_SYSKEYUP, VK_MENU, Release | WithAlt}}},
};

class Win32WindowMenuKeys : public Win32Window, public testing::WithParamInterface<MenuKeys> {
protected:
    void SetUp() override
    {
        Win32Window::SetUp();
        menuWatch = MenuWatch{};
        hook = SetWindowsHookExA(WH_CALLWNDPROC, watchMenu, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    }
    void TearDown() override { UnhookWindowsHookEx(hook); }

    HHOOK hook = nullptr;
};

// Alt and F10 ask the default procedure for the system menu; the game keeps running instead of waiting in
// the menu's loop for the next key.
TEST_P(Win32WindowMenuKeys, NeverEnterTheMenuLoop)
{
    for (const KeyMessage& sent : GetParam().messages)
        send(sent.message, sent.key, sent.flags);
    window.pollEvents();
    EXPECT_GE(menuWatch.keyMenuRequests, 1) << "the keys never asked for the menu";
    EXPECT_FALSE(menuWatch.menuLoopEntered);
    EXPECT_TRUE(window.isOpen());
    EXPECT_FALSE(window.readKeys().any());
}

INSTANTIATE_TEST_SUITE_P(Keys, Win32WindowMenuKeys, testing::ValuesIn(MenuKeyCases),
                         [](const testing::TestParamInfo<MenuKeys>& info) { return std::string(info.param.name); });

// Alt+F4 closes through the window's close, as the close box does, and is no press of F4 (which would
// switch the frame-rate lines on before the shutdown).
TEST_F(Win32Window, AltF4AsksToCloseAndIsNoPressOfF4)
{
    send(WM_SYSKEYDOWN, VK_MENU, FirstPress | WithAlt);
    send(WM_SYSKEYDOWN, VK_F4, FirstPress | WithAlt);
    window.pollEvents();
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(window.isCreated());
    EXPECT_FALSE(window.keyDown(KeyF4));
    EXPECT_EQ(window.keyEvents(), 2);
}

// A game key held when Alt goes down is let go by a system key message; a game key pressed with Alt held
// is none of the game's.
TEST_F(Win32Window, KeysWithAltHeld)
{
    send(WM_KEYDOWN, 'W', FirstPress);
    send(WM_SYSKEYDOWN, VK_MENU, FirstPress | WithAlt);
    EXPECT_TRUE(window.keyDown(KeyW));
    send(WM_SYSKEYUP, 'W', Release | WithAlt);
    EXPECT_FALSE(window.keyDown(KeyW));
    send(WM_SYSKEYDOWN, 'A', FirstPress | WithAlt);
    EXPECT_FALSE(window.keyDown(KeyA));
    EXPECT_EQ(window.keyEvents(), 4);
}

} // namespace
