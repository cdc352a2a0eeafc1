#include "runtime/platform/CodePage.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/MessageBox.h"
#include "runtime/platform/VirtualKeys.h"

#include <gtest/gtest.h>

TEST(VirtualKeys, NamesOfTheInputScripts)
{
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Z", 90},        {"z", 90},         {"5", 53},     {"Return", 13}, {"enter", 13},
        {"Escape", 27},   {"Down", 40},      {"Left", 37},  {"Space", 32},  {"Insert", 45},
        {"F1", 112},      {"F12", 123},      {"F24", 135},  {"F25", 0},     {"F0", 0},
        {"Numpad0", 96},  {"Numpad8", 104},  {"Shift", 16}, {"Ctrl", 17},   {"Alt", 18},
        {"MouseLeft", 1}, {"MouseRight", 2}, {"", 0},       {"Nothing", 0}, {"F01", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyFromName(c.name), c.code) << c.name;
    }
    EXPECT_EQ(virtualKeyName(123), "F12");
    EXPECT_EQ(virtualKeyFromName(virtualKeyName(98)), 98);
}

TEST(KeyState, LatchesAPressUntilTaken)
{
    KeyState keys;
    keys.setDown('Z', true);
    keys.setDown('Z', false);
    EXPECT_FALSE(keys.isDown('Z'));
    EXPECT_TRUE(keys.takeDown('Z'));  // pressed since the last take
    EXPECT_FALSE(keys.takeDown('Z')); // taken
    keys.setDown('Z', true);
    EXPECT_TRUE(keys.takeDown('Z'));
    EXPECT_TRUE(keys.takeDown('Z')); // still held
    keys.releaseAll();
    EXPECT_FALSE(keys.takeDown('Z'));
    EXPECT_FALSE(keys.isDown(0));
    EXPECT_FALSE(keys.isDown(999));
}

TEST(MessageBox, MixedTextBecomesUtf8)
{
    // The system's own UTF-8 around a Shift-JIS file name ("村" = 0x91 0xBA).
    EXPECT_EQ(messageTextToUtf8("ファイル \x91\xBA.png は開けません"), "ファイル 村.png は開けません");
    EXPECT_EQ(messageTextToUtf8("plain"), "plain");
    // Game text in the game's code page: a file name of a Korean game, a title of a 1252 one.
    SetGameCodePage(CodePage::Korean);
    EXPECT_EQ(messageTextToUtf8("ファイル \xC7\xD1.png は開けません"), "ファイル 한.png は開けません");
    SetGameCodePage(CodePage::Windows1252);
    EXPECT_EQ(messageTextToUtf8("R\xEAve"), "Rêve");
    SetGameCodePage(CodePage::ShiftJis);
}
