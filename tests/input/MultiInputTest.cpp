/*
 * Feeds made-up key, controller and focus events to the input object and checks what the game sees
 * after each poll. Events only gather state; a call to Poll stands for one frame and turns that
 * state into held, pressed and repeated inputs and a direction, so each check follows a poll. The
 * later tests load key bindings from configuration text, where some mistakes throw and others are
 * only returned as warnings with file and line.
 */
#include <gtest/gtest.h>

#include "app/ConfigCheck.h"
#include "base/Errors.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "platform/IniFile.h"

namespace veskan {
namespace {

using platform::InputEvent;
using platform::Key;

InputEvent KeyEvent(Key key, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.key = key;
  return e;
}

TEST(MultiInput, DefaultKeyMapGivesEachInput) {
  struct Case { Key key; int input; } cases[] = {
      {Key::Down, liDown}, {Key::Pad2, liDown}, {Key::J, liDown}, {Key::H, liLeft}, {Key::L, liRight},
      {Key::K, liUp}, {Key::Space, liDecision}, {Key::Return, liDecision}, {Key::Z, liDecision},
      {Key::Escape, liCancel}, {Key::Pad0, liCancel}, {Key::X, liCancel}, {Key::N, liCancel},
      {Key::LShift, liShift}, {Key::RCtrl, liControl}, {Key::Num7, liDigit7}, {Key::Pad3, liDigit3},
      {Key::PadPlus, liPlus}, {Key::PadMinus, liMinus}, {Key::PadTimes, liTimes}, {Key::PadDivide, liDivide},
      {Key::PadPoint, liPoint},
  };
  for (const Case& c : cases) {
    // A new object for each key, so an input still held from the case before cannot make this one
    // pass.
    MultiInput in;
    in.HandleEvent(KeyEvent(c.key, true));
    in.Poll();
    EXPECT_TRUE(in.IsHeld(c.input)) << platform::KeyName(c.key);
    EXPECT_TRUE(in.IsPressed(c.input)) << platform::KeyName(c.key);
  }
}

// Held tells the state at the moment of the poll, while a press is remembered until the next poll
// has reported it. Without that memory a tap shorter than a frame would be lost.
TEST(MultiInput, PressAndReleaseBetweenPollsStillCountsOnce) {
  MultiInput in;
  in.HandleEvent(KeyEvent(Key::Z, true));
  in.HandleEvent(KeyEvent(Key::Z, false));
  in.Poll();
  EXPECT_TRUE(in.IsPressed(liDecision));
  EXPECT_FALSE(in.IsHeld(liDecision));
  in.Poll();
  EXPECT_FALSE(in.IsPressed(liDecision));
}

TEST(MultiInput, TapBetweenPollsMovesLikeAShortHold) {
  // Down for less than a frame: the cursor (repeat) and the walker (direction) both see it, once.
  struct Case { Key key; int input; int direction; } cases[] = {
      {Key::Down, liDown, 2}, {Key::Left, liLeft, 4}, {Key::Right, liRight, 6}, {Key::Up, liUp, 8},
      {Key::Return, liDecision, 0},
  };
  for (const Case& c : cases) {
    MultiInput in;
    in.HandleEvent(KeyEvent(c.key, true));
    in.HandleEvent(KeyEvent(c.key, false));
    in.Poll();
    EXPECT_TRUE(in.IsPressed(c.input)) << platform::KeyName(c.key);
    EXPECT_TRUE(in.IsRepeated(c.input)) << platform::KeyName(c.key);
    // Directions are numbered like the numeric pad: 2 down, 4 left, 6 right, 8 up, and 0 for none.
    EXPECT_EQ(in.Direction, c.direction) << platform::KeyName(c.key);
    in.Poll();
    EXPECT_FALSE(in.IsRepeated(c.input)) << platform::KeyName(c.key);
    EXPECT_EQ(in.Direction, 0) << platform::KeyName(c.key);
  }
  // A held direction wins over a tap of another.
  MultiInput in;
  // Left is still down at the poll and Up is not, so the result is 4. Were both still down, it
  // would be 8, as the direction test below shows.
  in.HandleEvent(KeyEvent(Key::Left, true));
  in.HandleEvent(KeyEvent(Key::Up, true));
  in.HandleEvent(KeyEvent(Key::Up, false));
  in.Poll();
  EXPECT_EQ(in.Direction, 4);
}

TEST(MultiInput, HeldKeyRepeatsOnFirstFrameThenEveryFourFromTheTwentyFourth) {
  MultiInput in;
  // One event is enough: the key counts as down in every later poll until its release arrives.
  in.HandleEvent(KeyEvent(Key::Return, true));
  std::vector<int> repeats;
  for (int frame = 1; frame <= 40; ++frame) {
    in.Poll();
    if (in.IsRepeated(liDecision)) repeats.push_back(frame);
  }
  // Frames count from 1, the poll that first sees the key. Frames 2 to 23 are silent, then a
  // repeat comes at 24 and every fourth frame after it.
  EXPECT_EQ(repeats, (std::vector<int>{1, 24, 28, 32, 36, 40}));
}

TEST(MultiInput, LaterAxisWinsTheDirection) {
  MultiInput in;
  in.HandleEvent(KeyEvent(Key::Left, true));
  in.Poll();
  EXPECT_EQ(in.Direction, 4);
  in.HandleEvent(KeyEvent(Key::Up, true));
  in.Poll();
  EXPECT_EQ(in.Direction, 8);
  // Left was never released, so letting go of Up brings 4 back without a new event.
  in.HandleEvent(KeyEvent(Key::Up, false));
  in.Poll();
  EXPECT_EQ(in.Direction, 4);
  // Opposite keys cancel.
  in.HandleEvent(KeyEvent(Key::Right, true));
  in.Poll();
  EXPECT_EQ(in.Direction, 0);
}

// Alt masks the other key instead of dropping its event. Return goes down while Alt is held and
// counts as held once Alt is released, with no second key event, so the key state has to be kept
// underneath.
TEST(MultiInput, AltHidesTheKeyboardButNotShift) {
  MultiInput in;
  in.HandleEvent(KeyEvent(Key::LAlt, true));
  in.HandleEvent(KeyEvent(Key::Return, true));
  in.HandleEvent(KeyEvent(Key::LShift, true));
  in.Poll();
  EXPECT_FALSE(in.IsHeld(liDecision));
  EXPECT_TRUE(in.IsHeld(liShift));
  in.HandleEvent(KeyEvent(Key::LAlt, false));
  in.Poll();
  EXPECT_TRUE(in.IsHeld(liDecision));
}

// The release of a key may go to another window once focus is gone, which would leave the key
// stuck down. The press waiting for the poll is dropped too, so Pressed is empty as well as Held.
TEST(MultiInput, LosingFocusClearsEverything) {
  MultiInput in;
  in.HandleEvent(KeyEvent(Key::Z, true));
  InputEvent lost;
  lost.type = InputEvent::Type::FocusLost;
  in.HandleEvent(lost);
  in.Poll();
  EXPECT_EQ(in.Held, 0u);
  EXPECT_EQ(in.Pressed, 0u);
}

TEST(MultiInput, ControllerButtonsAndStick) {
  MultiInput in;
  InputEvent button;
  button.type = InputEvent::Type::ButtonDown;
  button.code = static_cast<int>(platform::ControllerButton::B);
  in.HandleEvent(button);
  InputEvent axis;
  axis.type = InputEvent::Type::Axis;
  // Axis 1 is the vertical one, and a positive value points down.
  axis.code = 1;
  axis.value = 30000;
  in.HandleEvent(axis);
  in.Poll();
  EXPECT_TRUE(in.IsHeld(liCancel));
  EXPECT_EQ(in.Direction, 2);
  // An axis keeps its last value until another event comes, so the stick returns to rest only
  // through this smaller value.
  axis.value = 5000;  // inside the dead zone
  in.HandleEvent(axis);
  in.Poll();
  EXPECT_EQ(in.Direction, 0);
}

TEST(MultiInput, RemappingFromConfig) {
  // A binding in the file replaces the default keys of that input instead of adding to them, so Z
  // and Return no longer decide.
  auto ini = platform::IniFile::Parse("[keys]\ndecision = a, F1\n[controller]\ncancel = y\n", "config.ini");
  MultiInput in;
  in.LoadMapping(ini, "config.ini");
  struct Case { Key key; bool decides; } cases[] = {{Key::A, true}, {Key::F1, true}, {Key::Z, false}, {Key::Return, false}};
  for (const Case& c : cases) {
    // Each key is tried on a copy, which has the loaded mapping but no keys from earlier cases.
    // The original gets no key events, so the cancel checked at the end comes from the controller
    // button alone.
    MultiInput copy = in;
    copy.HandleEvent(KeyEvent(c.key, true));
    copy.Poll();
    EXPECT_EQ(copy.IsHeld(liDecision), c.decides) << platform::KeyName(c.key);
  }
  InputEvent y;
  y.type = InputEvent::Type::ButtonDown;
  y.code = static_cast<int>(platform::ControllerButton::Y);
  in.HandleEvent(y);
  in.Poll();
  EXPECT_TRUE(in.IsHeld(liCancel));
}

TEST(MultiInput, RemappingRejectsUnknownNames) {
  for (const char* text : {"[keys]\ndecision = nosuchkey\n", "[controller]\ncancel = q\n"}) {
    MultiInput in;
    EXPECT_THROW(in.LoadMapping(platform::IniFile::Parse(text, "c.ini"), "c.ini"), UsageError) << text;
  }
}

// A blank value neither keeps the default keys nor leaves the input without any: loading stops,
// and the message carries the line of the binding, here the third.
TEST(MultiInput, BlankBindingIsAnErrorNamingTheLine) {
  MultiInput in;
  try {
    in.LoadMapping(platform::IniFile::Parse("[keys]\ncancel = x\ndecision =\n", "c.ini"), "c.ini");
    ADD_FAILURE() << "a blank binding was taken";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "c.ini:3: [keys] decision: no key given (an input needs at least one key)");
  }
}

TEST(ConfigWarnings, NameFileAndLineForWhatThePlayerIgnores) {
  const char* text =
      "[keys]\n"             // 1
      "decison = q\n"        // 2 a typo
      "cancel = z\n"         // 3 z also decides by default
      "[video]\n"            // 4
      "zoom = 1\n"           // 5
      "zoom = 2\n"           // 6 given twice
      "[sound]\n"            // 7 no such section
      "volume = 3\n"         // 8 (said once, at the header)
      "[Audio]\n"            // 9
      "SoundFont = a.sf2\n"   // 10 known, in any letter case
      "[game:Lantern]\n"     // 11 one game's own
      "encoding = cp1250\n"   // 12
      "[game:Lantern]\n"     // 13
      "encodnig = cp1250\n";  // 14 a typo there too
  const auto ini = platform::IniFile::Parse(text, "c.ini");
  MultiInput in;
  // Loading must get through this text without throwing, since a misspelt name on the left is only
  // a warning. An unknown key on the right of a known name is an error.
  in.LoadMapping(ini, "c.ini");
  const std::vector<std::string> want = {
      "c.ini:2: [keys] unknown key \"decison\" (ignored)",
      "c.ini:6: [video] zoom was already given on line 5; this line counts",
      "c.ini:7: unknown section [sound] (ignored)",
      "c.ini:14: [game:Lantern] unknown key \"encodnig\" (ignored)",
      "c.ini:3: [keys] key \"z\" is bound to both decision and cancel",
  };
  EXPECT_EQ(ConfigWarnings(ini, "c.ini", in.Keys(), DisplayKeys{}), want);
  // The defaults alone say nothing, though the numeric pad serves both numbers and directions.
  MultiInput plain;
  EXPECT_TRUE(ConfigWarnings(platform::IniFile::Parse("", "d.ini"), "d.ini", plain.Keys(), DisplayKeys{}).empty());
  // A display key on a game input.
  const auto clash = platform::IniFile::Parse("[keys]\nscreenshot = space\n", "e.ini");
  // The bindings are passed in already resolved, so the test sets the display key by hand to match
  // the text. The parsed file supplies the line number for the message.
  DisplayKeys display;
  display.Screenshot = Key::Space;
  EXPECT_EQ(ConfigWarnings(clash, "e.ini", plain.Keys(), display),
            std::vector<std::string>{"e.ini:2: [keys] key \"space\" is bound to both decision and screenshot"});
}

TEST(MultiInput, LogicalNamesRoundTrip) {
  // Covers each input number below liCount, so an input added without a name of its own fails
  // here.
  for (int i = 0; i < liCount; ++i) EXPECT_EQ(LogicalInputFromName(LogicalInputName(i)), i);
  // Names match in any letter case, and an unknown name gives -1 instead of throwing.
  EXPECT_EQ(LogicalInputFromName("DECISION"), liDecision);
  EXPECT_EQ(LogicalInputFromName("nope"), -1);
}

}  // namespace
}  // namespace veskan
