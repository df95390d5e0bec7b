// Messages, choices, number and key input, run by the interpreter in a headless player with the
// real message window: typing frame by frame, the control codes, the answers and their cases.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "input/MultiInput.h"
#include "ui/MessageWindow.h"

namespace veskan::test {
namespace {

constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;
// The page opens on frame 1 and is open on frame 8, where typing starts.
constexpr int kFirstTypingFrame = 8;

// Keys go in as events, and Frame polls them just before it runs one game frame, so a key sent
// beforehand counts in that very frame.
struct MessageFixture : ScriptFixture {
  explicit MessageFixture(const std::string& name) : ScriptFixture("msg-" + name) {}
  MessageWindow& Window() { return *dynamic_cast<MessageWindow*>(Game().Messages); }
  MultiInput& Input() { return *Game().Input; }
  void Send(int logical, bool down) {
    platform::InputEvent e;
    e.type = down ? platform::InputEvent::Type::LogicalDown : platform::InputEvent::Type::LogicalUp;
    e.code = logical;
    Input().HandleEvent(e);
  }
  void Frame() {
    Input().Poll();
    RunFrames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Pressed for one frame (together, when several).
  void Press(const std::vector<int>& keys) {
    for (int k : keys) Send(k, true);
    Frame();
    // The release waits for the next poll. Two presses of one key in a row thus put its release
    // and its next press into the same poll, and the number test relies on that counting as a new
    // press.
    for (int k : keys) Send(k, false);
  }
  // Frames run until typing is done; the frame number it finished on.
  int FrameTypingEnds(int limit = 200) {
    // Counting starts with this call, so the result compares with kFirstTypingFrame only if no
    // frame has run since Enter. Reaching the limit gives -1, which matches no expected frame.
    for (int frame = 1; frame <= limit; ++frame) {
      Frame();
      if (Window().IsVisible() && Window().TypingDone()) return frame;
    }
    return -1;
  }
  // The event erases itself at its end, so that it runs once.
  void Autorun(std::vector<EventCommand> lines) {
    lines.push_back(Cmd(12320));
    AddEvent(2, 2, {{kAutorun, std::move(lines)}});
    Enter();
  }
  int32_t Variable(int id) { return Game().System->GetVariable(id); }
};

// At speed 1, "ABCD" puts AB on frame 8 and CD on frame 9; "ABC" ends on 9 too, its last pair half
// filled. At speed 4, A comes on 8, frames 9 and 10 pass, and B comes on 11. With a 15-frame wait
// between them, A comes on 8 and B on 8 + 1 + 15 + 1 = 25.
TEST(MessageTyping, TakesTheFramesOfItsSpeedAndWaitCodes) {
  struct Case {
    // The double-byte text is split into two literals because a hex escape takes in every hex
    // digit that follows: joined up, \xA0A would be read as one escape.
    const char* text;
    int lastFrame;  // the frame the last character is typed on
  } cases[] = {
      {"ABCD", kFirstTypingFrame + 1},  // two characters a frame
      {"ABC", kFirstTypingFrame + 1},
      {"\\S[4]AB", kFirstTypingFrame + 3},  // speed 4: 2 frames after a half-width character
      {"\\S[4]\x82\xA0"
       "A",
       kFirstTypingFrame + 5},                       // 4 after a full-width one
      {"A\\.B", kFirstTypingFrame + 1 + 15 + 1},     // "\." waits 15 frames
      {"A\\|B", kFirstTypingFrame + 1 + 60 + 1},     // "\|" waits 60
      {"\\>ABCDEF\\<GH", kFirstTypingFrame + 1},     // instant until "\<"
      {"\\>A\\|\\.B", kFirstTypingFrame},            // waits are skipped in instant mode
      {"\\C[3]AB\\C[25]CD", kFirstTypingFrame + 1},  // colours take no time
  };
  for (const Case& c : cases) {
    MessageFixture f("typing");
    f.Autorun({Cmd(10110, 0, {}, c.text)});
    EXPECT_EQ(f.FrameTypingEnds(), c.lastFrame) << c.text;
  }
}

TEST(MessageTyping, ColourCodesOutOfRangeLeaveTheColourAndSpeedsAreBound) {
  // Colours 0..19 are taken, any other number leaves the colour; speeds are held to 1..20.
  struct Case {
    const char* text;
    int32_t color, speed;
  } cases[] = {
      {"\\C[3]A\\C[19]B", 19, 1}, {"\\C[3]A\\C[20]B", 3, 1}, {"\\C[3]A\\C[25]B", 3, 1},
      {"\\C[3]A\\C[0]B", 0, 1},   {"\\S[20]AB", 0, 20},      {"\\S[21]AB", 0, 20},
      {"\\S[0]AB", 0, 1},         {"\\S[5]AB", 0, 5},
  };
  for (const Case& c : cases) {
    MessageFixture f("colour");
    f.Autorun({Cmd(10110, 0, {}, c.text)});
    // The frame number is not needed, but typing has to end: colour codes stay in the line and act
    // when typing gets to them, so an earlier look could miss the second one.
    f.FrameTypingEnds();
    EXPECT_EQ(f.Window().TextColor, c.color) << c.text;
    EXPECT_EQ(f.Window().TextSpeed, c.speed) << c.text;
  }
}

TEST(MessageTyping, WaitCodeHoldsUntilAKeyAndTheStopCodeClosesAlone) {
  MessageFixture f("wait-key");
  f.Autorun({Cmd(10110, 0, {}, "A\\!B"), Cmd(10110, 0, {}, "C\\^")});
  f.Frames(kFirstTypingFrame + 5);
  EXPECT_TRUE(f.Window().WaitingInText);
  EXPECT_FALSE(f.Window().TypingDone());
  f.Press({liDecision});
  EXPECT_TRUE(f.Window().TypingDone());
  f.Frames(2);
  f.Press({liDecision});
  // The second page is typed and closes by itself.
  f.Frames(6);
  EXPECT_EQ(f.Window().PlainText(), "C");
  EXPECT_TRUE(f.Window().IsClosing() || !f.Window().IsVisible());
}

// \V and \N are replaced when the line is added, and \_ becomes the single byte 0x01, which the
// plain text gives as a space. Colour, wait and stop codes stay in the held line for typing to act
// on, and the plain text leaves them out.
TEST(MessageText, ControlCodesExpandAsTheLineIsAdded) {
  struct Case {
    const char* text;
    const char* line;   // as held, after the line was added
    const char* plain;  // as the dump shows it
  } cases[] = {
      {"\\V[3]", "-12", "-12"},
      {"x\\v[3]y", "x-12y", "x-12y"},
      {"\\\\", "\\\\", "\\"},
      {"\\_A",
       "\x01"
       "A",
       " A"},
      {"\\N[1]!", "Arlo!", "Arlo!"},
      {"\\N[0]", "Arlo", "Arlo"},
      {"\\C[2]red\\C[0]", "\\C[2]red\\C[0]", "red"},
      {"a\\!b\\.c\\|d\\^", "a\\!b\\.c\\|d\\^", "abcd"},
      {"\\V[3", "-12", "-12"},                     // an unclosed bracket reads to the end
      {"\x83\\V[3]", "\x83\\V[3]", "\x83\\V[3]"},  // the 0x5C after a lead byte is its trail
      {"AB\x83", "AB\x83", "AB\x83"},              // a cut-off lead byte stays alone
  };
  MessageFixture f("codes");
  f.Game().System->SetVariable(3, -12);
  f.Game().Heroes->FindOrCreate(1).SetName("Arlo");
  f.Game().Party->Members = {1};
  for (const Case& c : cases) {
    f.Window().StartPage();
    f.Window().AddLine(c.text);
    ASSERT_EQ(f.Window().LineCount(), 1);
    EXPECT_EQ(f.Window().Lines[0], c.line) << c.text;
    EXPECT_EQ(f.Window().PlainText(), c.plain) << c.text;
  }
  // A fifth line is dropped.
  f.Window().StartPage();
  for (int i = 0; i < 5; ++i) f.Window().AddLine("line");
  EXPECT_EQ(f.Window().LineCount(), 4);
}

// The commands of a case sit one indent deeper and end with code 0. Cancel type 0 refuses
// cancelling, 1 and 2 take the first or second answer, and 5 runs a separate case. The message
// must stay the first command, since the join test cuts it off.
std::vector<EventCommand> ChoiceList(int cancelType) {
  std::vector<EventCommand> lines = {
      Cmd(10110, 0, {}, "Well?"),
      Cmd(10140, 0, {cancelType}),
      Cmd(20140, 0, {0}, "Yes"),
      Cmd(10110, 1, {}, "took yes"),
      Cmd(0, 1),
      Cmd(20140, 0, {1}, "No"),
      Cmd(10110, 1, {}, "took no"),
      Cmd(0, 1),
  };
  // This case is numbered 4, not 2, although it comes third in the list: the number ties it to
  // cancelling.
  if (cancelType == 5) {
    lines.push_back(Cmd(20140, 0, {4}));
    lines.push_back(Cmd(10110, 1, {}, "took cancel"));
    lines.push_back(Cmd(0, 1));
  }
  lines.push_back(Cmd(20141));
  return lines;
}

TEST(MessageChoices, EachAnswerTakesItsCase) {
  struct Case {
    int cancelType;
    std::vector<int> keys;
    const char* shown;  // the page after the answer; "" while the choices stay
  } cases[] = {
      {0, {liCancel}, ""},  // cancel not allowed
      {1, {liCancel}, "took yes"},
      {2, {liCancel}, "took no"},
      {5, {liCancel}, "took cancel"},
      {0, {liDecision}, "took yes"},
      {5, {liDown, liDecision}, "took no"},
      {0, {liUp, liDecision}, "took no"},  // the cursor wraps around
  };
  for (const Case& c : cases) {
    MessageFixture f("choices");
    f.Autorun(ChoiceList(c.cancelType));
    f.Frames(20);
    ASSERT_TRUE(f.Window().ChoicesActive()) << c.cancelType;
    EXPECT_EQ(f.Window().ChoiceTexts(), (std::vector<std::string>{"Yes", "No"}));
    for (int key : c.keys) {
      f.Press({key});
      f.Frames(1);
    }
    f.Frames(4);
    if (*c.shown == '\0') {
      EXPECT_TRUE(f.Window().ChoicesActive()) << c.cancelType;
    } else {
      EXPECT_EQ(f.Window().PlainText(), c.shown) << c.cancelType;
    }
  }
}

TEST(MessageChoices, AnAnswerAfterItsFrameIsGoneIsDropped) {
  MessageFixture f("choices-gone");
  f.Autorun(ChoiceList(0));
  f.Frames(20);
  ASSERT_TRUE(f.Window().ChoicesActive());
  // The asking frame goes (as on F10 or a page change) and another list takes its place.
  MainInterpreter& interpreter = *f.Game().Interpreter;
  EventCommandList waiting;
  // The wait holds the new list for hundreds of frames while only seven run here, so its frame is
  // still on top when the late answer arrives.
  FillList(waiting, {Cmd(11410, 0, {100, 0})});
  interpreter.StartList(0, waiting);
  f.Press({liDown});
  f.Frames(1);
  f.Press({liDecision});
  f.Frames(4);
  ASSERT_TRUE(interpreter.IsRunning());
  EXPECT_FALSE(f.Window().ChoicesActive());
  // "No" would have been stored as 1 in the new frame's selector bytes.
  EXPECT_EQ(interpreter.TopFrame().BranchSize, 0);
}

TEST(MessageChoices, JoinTheMessagePageOnlyWhenTheyFit) {
  struct Case {
    int lines;
    int cancelType;
    bool joins;
  } cases[] = {
      {2, 5, true},  // 2 + 3 - 1 = 4
      {2, 0, true},
      {3, 0, false},  // 3 + 2 > 4: the message pages first
      {3, 5, false},
  };
  for (const Case& c : cases) {
    MessageFixture f("join");
    std::vector<EventCommand> lines = {Cmd(10110, 0, {}, "one")};
    for (int i = 1; i < c.lines; ++i) lines.push_back(Cmd(20110, 0, {}, "more"));
    std::vector<EventCommand> choices = ChoiceList(c.cancelType);
    // Leaves out the list's own message, which would otherwise start another page between these
    // lines and the choices.
    lines.insert(lines.end(), choices.begin() + 1, choices.end());
    f.Autorun(lines);
    // Joining is settled as the page is filled, before typing starts on frame 8, so two frames are
    // enough.
    f.Frames(2);
    EXPECT_EQ(f.Window().ChoiceTexts().size(), c.joins ? 2u : 0u)
        << c.lines << " lines, cancel " << c.cancelType;
    EXPECT_EQ(f.Window().LineCount(), c.lines + (c.joins ? 2 : 0));
  }
}

// Three digits go into variable 5. Up turns 000 into 100; right and down take the middle digit
// from 0 round to 9 without touching the hundreds, giving 190; right and up twice give 192.
TEST(MessageNumber, DigitsRollAndTheDecisionStoresTheNumber) {
  MessageFixture f("number");
  f.Autorun({Cmd(10110, 0, {}, "How many?"), Cmd(10150, 0, {3, 5})});
  f.Frames(14);
  ASSERT_TRUE(f.Window().NumberEntryActive());
  f.Press({liUp});
  EXPECT_EQ(f.Window().NumberValue, 100);
  f.Press({liRight});
  f.Press({liDown});
  EXPECT_EQ(f.Window().NumberValue, 190);
  f.Press({liRight});
  f.Press({liUp});
  f.Press({liUp});
  EXPECT_EQ(f.Window().NumberValue, 192);
  f.Press({liDecision});
  EXPECT_EQ(f.Variable(5), 192);
  EXPECT_TRUE(f.Window().IsClosing());
}

// The count asked for is held to 1..7: 9 gives 7, while 0 and -4 give 1, so there is at least one
// digit to enter.
TEST(MessageNumber, DigitCountsAreBoundToOneToSeven) {
  const int cases[][2] = {{0, 1}, {3, 3}, {7, 7}, {9, 7}, {-4, 1}};
  for (const auto& c : cases) {
    MessageFixture f("digits");
    f.Autorun({Cmd(10150, 0, {c[0], 5})});
    f.Frames(14);
    EXPECT_EQ(f.Window().NumberDigits, c[1]) << c[0];
    EXPECT_EQ(f.Window().ItemCount, c[1]) << c[0];
  }
}

TEST(MessageNumber, AFourLinePageLeavesTheNumberAPageOfItsOwn) {
  for (int lines : {3, 4}) {
    MessageFixture f("number-join");
    std::vector<EventCommand> list = {Cmd(10110, 0, {}, "a")};
    for (int i = 1; i < lines; ++i) list.push_back(Cmd(20110, 0, {}, "b"));
    list.push_back(Cmd(10150, 0, {2, 5}));
    f.Autorun(list);
    f.Frames(2);
    // NumberDigits stays 0 until the number is on the page. Three lines leave the fourth free for
    // it; four fill the page, so the number has to wait.
    EXPECT_EQ(f.Window().NumberDigits > 0, lines == 3) << lines;
  }
}

TEST(MessageHandover, TheNextMessageTakesTheWindowWithoutClosingIt) {
  MessageFixture f("handover");
  f.Autorun({Cmd(10110, 0, {}, "first"), Cmd(10110, 0, {}, "second")});
  f.Frames(12);
  EXPECT_EQ(f.Window().PlainText(), "first");
  f.Press({liDecision});
  // Closed and opened again in the same frame: no closing, no opening animation.
  EXPECT_EQ(f.Window().PlainText(), "second");
  EXPECT_EQ(f.Window().CloseStep, 0);
  // Step 8 is the fully open window; one opened afresh would be at a lower step right after the
  // key.
  EXPECT_EQ(f.Window().OpenStep, 8);
  // After the last message the window closes in 7 frames.
  f.Frames(4);
  f.Press({liDecision});
  EXPECT_EQ(f.Window().CloseStep, 1);
  f.Frames(7);
  EXPECT_FALSE(f.Window().IsVisible());
}

TEST(MessagePool, LinesOfThePoolShowWithoutAFaceAndAnEmptyLineEndsAPage) {
  MessageFixture f("pool");
  f.Game().System->FaceName = "Faces";
  // A face is set and switched on first, so the later check shows that the pool's lines hold it
  // back, not that there was none.
  f.Game().System->FaceShown = true;
  IPartyHooks& hooks = *f.Game().BattleEnv->Hooks;
  hooks.PushMessage("Arlo is now level 2!");
  hooks.EndMessageGroup();
  hooks.PushMessage("Mira learned Heal.");
  f.Enter();
  f.Frames(2);
  EXPECT_EQ(f.Window().PlainText(), "Arlo is now level 2!");
  EXPECT_FALSE(f.Game().System->FaceActive());
  f.Frames(20);
  f.Press({liDecision});
  f.Frames(2);
  EXPECT_EQ(f.Window().PlainText(), "Mira learned Heal.");
}

// The division drops the rest: 5 frames give 6 / 6 = 1 and 6 still give 1, 11 give 12 / 6 = 2, and
// 89 and 90 both give 15. The key falls on the k-th frame after the one that runs the command.
TEST(KeyInput, TimeInTenthsIsTheFramesWaitedPlusOneDivSix) {
  for (int k : {1, 5, 6, 11, 89, 90}) {
    MessageFixture f("key-timing");
    f.Autorun({Cmd(11610, 0, {1, 1, 0, 1, 0, 0, 0, 2, 1})});
    f.Frames(1);  // the command runs
    f.Frames(k - 1);
    f.Press({liDecision});
    EXPECT_EQ(f.Variable(1), 5) << k;
    EXPECT_EQ(f.Variable(2), (k + 1) / 6) << k;
    EXPECT_FALSE(f.Game().Interpreter->WaitingForKey) << k;
  }
}

// The first parameter is the variable and the second turns waiting on; the next three accept the
// direction set, decision and cancel. The sixth depends on the length of the list: of nine
// parameters it accepts digits, of ten it accepts shift, and the last four are then single
// direction keys. A single direction beats decision, but all four together count as the set, which
// loses to it. Digit 7 is stored as 10 + 7 = 17.
TEST(KeyInput, AcceptedKeysAndTheirPriorities) {
  struct Case {
    const char* name;
    std::vector<int32_t> params;
    std::vector<int> keys;
    int32_t code;
  } cases[] = {
      {"decision beats the direction set", {1, 1, 1, 1, 0}, {liUp, liDecision}, 5},
      {"direction set alone", {1, 1, 1, 0, 0}, {liRight}, 3},
      {"cancel not accepted", {1, 1, 0, 1, 0}, {liCancel, liDecision}, 5},
      {"four single keys are the direction set", {1, 1, 0, 1, 0, 0, 1, 1, 1, 1}, {liLeft, liDecision}, 5},
      {"a single direction key beats decision", {1, 1, 0, 1, 0, 0, 0, 0, 0, 1}, {liUp, liDecision}, 4},
      {"shift", {1, 1, 0, 0, 0, 1, 0, 0, 0, 0}, {liShift}, 7},
      {"highest digit", {1, 1, 0, 0, 0, 1, 0, 0, 0}, {liDigit3, liDigit7}, 17},
      {"point beats the other operators", {1, 1, 0, 0, 0, 0, 1, 0, 0}, {liPlus, liPoint}, 24},
  };
  for (const Case& c : cases) {
    MessageFixture f("key-priority");
    f.Autorun({Cmd(11610, 0, c.params)});
    f.Frames(2);
    f.Press(c.keys);
    EXPECT_EQ(f.Variable(1), c.code) << c.name;
  }
}

TEST(KeyInput, WithoutWaitReadsTheKeysHeldNow) {
  MessageFixture f("key-now");
  // Starting at 9 makes sure that the 0 comes from the command: with no key held it still writes
  // its result.
  f.Game().System->SetVariable(1, 9);
  f.Autorun({Cmd(11610, 0, {1, 0, 1, 1, 1})});
  f.Frames(1);
  EXPECT_EQ(f.Variable(1), 0);
  EXPECT_FALSE(f.Game().Interpreter->IsRunning());
}

TEST(KeyInput, AWaitIntoNoVariableStillEndsOnAKey) {
  MessageFixture f("key-novar");
  f.Autorun({Cmd(11610, 0, {0, 1, 1, 1, 0}), Cmd(10110, 0, {}, "after")});
  f.Frames(3);
  EXPECT_TRUE(f.Game().Interpreter->WaitingForKey);
  f.Press({liDecision});
  EXPECT_FALSE(f.Game().Interpreter->WaitingForKey);
  f.Frames(1);
  EXPECT_EQ(f.Window().PlainText(), "after");
}

// A key input that does not wait still leaves its accepted keys behind, and the later wait ends on
// those too. Decision ends the wait even when that key input refused it.
TEST(WaitForKey, EndsOnDecisionOrAKeyTheLastKeyInputAccepts) {
  struct Case {
    const char* name;
    std::vector<int32_t> keyInput;  // a key input command without waiting before the wait, if any
    int key;
    bool ends;
  } cases[] = {
      {"decision with no key input before", {}, liDecision, true},
      {"cancel with no key input before", {}, liCancel, false},
      {"a direction with no key input before", {}, liRight, false},
      {"cancel accepted by the key input", {1, 0, 0, 0, 1}, liCancel, true},
      {"decision though the key input refused it", {1, 0, 0, 0, 1}, liDecision, true},
      {"a direction of the accepted set", {1, 0, 1, 0, 0}, liUp, true},
      {"shift not accepted", {1, 0, 1, 0, 0}, liShift, false},
      {"a digit accepted", {1, 0, 0, 0, 0, 1, 0, 0, 0}, liDigit4, true},
  };
  for (const Case& c : cases) {
    MessageFixture f("wait-key");
    std::vector<EventCommand> lines;
    if (!c.keyInput.empty()) lines.push_back(Cmd(11610, 0, c.keyInput));
    lines.push_back(Cmd(11410, 0, {0, 1}));
    f.Autorun(lines);
    f.Frames(2);
    EXPECT_TRUE(f.Game().Interpreter->WaitingForAnyKey) << c.name;
    f.Press({c.key});
    EXPECT_EQ(f.Game().Interpreter->WaitingForAnyKey, !c.ends) << c.name;
  }
}

TEST(WaitForKey, TheKeyThatClosesAMessageDoesNotEndIt) {
  MessageFixture f("wait-key-held");
  f.Autorun({Cmd(10110, 0, {}, "Read me"), Cmd(11410, 0, {0, 1}), Cmd(10110, 0, {}, "after")});
  f.Frames(30);
  f.Press({liDecision});  // closes the first message
  // Closing takes 7 frames, so after 12 the window is gone and the wait has begun. It must still
  // be waiting: the key that closed the message is used up, and only a new press may end it.
  f.Frames(12);
  EXPECT_FALSE(f.Window().IsVisible());
  EXPECT_TRUE(f.Game().Interpreter->WaitingForAnyKey);
  f.Press({liDecision});
  f.Frames(1);
  EXPECT_EQ(f.Window().PlainText(), "after");
}

}  // namespace
}  // namespace veskan::test
