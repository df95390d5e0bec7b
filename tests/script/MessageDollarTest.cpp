// A "$" typed just before a control code or a double-byte letter, in the headless player with
// the real message window: the code still acts and the letter stays whole.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "input/MultiInput.h"
#include "ui/MessageWindow.h"

namespace veskan::test {
namespace {

// The page opens on frame 1 and is open on frame 8, where typing starts.
constexpr int kFirstTypingFrame = 8;

struct Typed {
  int lastFrame = -1;  // the frame the last character was typed on
  int32_t colour = -1;
};

Typed TypeMessage(const std::string& text) {
  ScriptFixture f("dollar");
  f.AddEvent(2, 2, {{EventPageRecord::kTriggerAutorun, {Cmd(10110, 0, {}, text), Cmd(12320)}}});
  f.Enter();
  auto& window = *dynamic_cast<MessageWindow*>(f.Game().Messages);
  Typed typed;
  for (int frame = 1; frame <= 200 && typed.lastFrame < 0; ++frame) {
    f.Game().Input->Poll();
    f.RunFrames(1);
    if (window.IsVisible() && window.TypingDone()) typed.lastFrame = frame;
  }
  typed.colour = window.TextColor;
  return typed;
}

TEST(MessageDollar, StandsAloneBeforeAControlCodeOrADoubleByteLetter) {
  struct Case {
    const char* text;
    int lastFrame;
    int32_t colour;
  } cases[] = {
      // Speed 1: "A" (the "$" is not paired with it), "$" alone, then the colour and "B".
      {"A$\\C[2]B", kFirstTypingFrame + 2, 2},
      // A glyph pair and "$$" still go two bytes at a time.
      {"$A$$", kFirstTypingFrame + 1, 0},
      // Slower text pairs "$" with a letter only, never with the backslash of a code.
      {"\\S[4]$\\C[5]B", kFirstTypingFrame + 1 + 2, 5},
      // "$" before a double-byte letter leaves the letter whole: "$", the letter, "B".
      {"$\x82\xA0"
       "B",
       kFirstTypingFrame + 2, 0},
  };
  for (const Case& c : cases) {
    const Typed typed = TypeMessage(c.text);
    EXPECT_EQ(typed.lastFrame, c.lastFrame) << c.text;
    EXPECT_EQ(typed.colour, c.colour) << c.text;
  }
}

}  // namespace
}  // namespace veskan::test
