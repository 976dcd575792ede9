#include "app/GameDriver.h"
#include "app/KeyPress.h"
#include "platform/KeyCode.h"
#include "platform/Window.h"
#include "support/GlContext.h"
#include "support/WindowKeys.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What happens to the key before a read.
enum class Before { Down, Up, FocusLost };

struct KeyEvent {
    int read; // the event comes before this read
    Before what;
};

struct KeyReadCase {
    const char* name;
    int key;
    std::vector<KeyEvent> events;
    const char* reads; // the key in each read, D down and . up
    int presses;       // actions a once-per-press key takes over these reads
};

void PrintTo(const KeyReadCase& row, std::ostream* out)
{
    *out << row.name;
}

// The window's key reads, one per pass, with real key events from the display between them. The window
// library's sticky keys read one more D after each release (rows 1, 3 and 4); polling the key state alone
// loses the tap (row 2). Pressed again before it was read, a key is down in one read and acts once (row 5).
const KeyReadCase KeyReadCases[] = {
    {"HeldThenReleased", KeyW, {{1, Before::Down}, {4, Before::Up}}, ".DDD..", 1},
    {"TapShorterThanAPass", KeyF1, {{2, Before::Down}, {2, Before::Up}}, "..D..", 1},
    {"PressReleasePress", KeyF1, {{1, Before::Down}, {2, Before::Up}, {3, Before::Down}, {4, Before::Up}},
     ".D.D..", 2},
    // A message box or any other window takes the focus while the key is held.
    {"ReleasedByFocusLoss", KeyW, {{1, Before::Down}, {3, Before::FocusLost}}, ".DD...", 1},
    {"PressReleasePressBetweenTwoReads", KeyF1,
     {{1, Before::Down}, {1, Before::Up}, {1, Before::Down}, {2, Before::Up}}, ".D..", 1},
};

class KeyReads : public testing::TestWithParam<KeyReadCase> {
protected:
    void SetUp() override { GlContext::get(); }
};

bool happen(WindowKeys& keys, int key, Before what)
{
    switch (what) {
    case Before::Down: return keys.send(key, true);
    case Before::Up: return keys.send(key, false);
    case Before::FocusLost: return keys.loseFocus();
    }
    return false;
}

TEST_P(KeyReads, SeeTheKeyDownExactlyInTheReadsItWasDownOrPressedFor)
{
    const KeyReadCase& row = GetParam();
    Window& window = GlContext::get().window();
    WindowKeys keys(window);
    ASSERT_TRUE(keys.ready()) << "the window did not get the focus";
    std::string reads;
    KeyPress press;
    int presses = 0;
    for (int read = 0; read < static_cast<int>(std::string(row.reads).size()); ++read) {
        for (const KeyEvent& event : row.events) {
            if (event.read != read)
                continue;
            ASSERT_TRUE(happen(keys, row.key, event.what)) << "event before read " << read << " not taken in";
        }
        const bool down = readWindowInput(window).keys.down(row.key);
        reads += down ? 'D' : '.';
        presses += press.pressed(down) ? 1 : 0;
    }
    EXPECT_EQ(reads, row.reads);
    EXPECT_EQ(presses, row.presses);
}

INSTANTIATE_TEST_SUITE_P(Window, KeyReads, testing::ValuesIn(KeyReadCases),
                         [](const testing::TestParamInfo<KeyReadCase>& info) { return std::string(info.param.name); });

} // namespace
