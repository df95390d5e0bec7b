/*
 * Drives the debug scene by logical keys and checks its paging, switch toggling and variable
 * editing. The fixture fills the database with a chosen number of switches and variables, and each
 * simulated key press runs the scene's update and lets its windows settle. Tests then read the
 * scene's position, its value window and the system state, which the fixture and the scene share
 * through the harness's context.
 */
#include <gtest/gtest.h>

#include "app/ShellHarness.h"
#include "data/Database.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/DebugScene.h"

namespace veskan::test {
namespace {

struct DebugFixture {
  // Each test has a game folder of its own: tests run side by side in separate processes.
  explicit DebugFixture(int switches = 250, int variables = 30)
      : harness(std::string("debug-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    GameContext& c = harness.form->Context();
    c.Database->Switches.ResetToCount(switches);
    c.Database->Variables.ResetToCount(variables);
    scene = std::make_unique<DebugScene>(c);
    // Must precede the first frame, whose settling updates run only while this is the current
    // scene.
    c.System->CurrentScene = scDebug;
    Frame();
  }
  // One frame with `input` pressed (and repeated) in it.
  void Frame(int input = -1) {
    MultiInput& in = *harness.form->Context().Input;
    // One bit per logical input; -1 means no key, and testing for it avoids a negative shift.
    in.Pressed = in.Repeat = input >= 0 ? 1u << input : 0u;
    scene->Update();
    // Windows finish opening before they take keys; a scene that was left is not updated.
    for (int i = 0; i < 2 && harness.form->Context().System->CurrentScene == scDebug; ++i) {
      in.Pressed = in.Repeat = 0;
      scene->Update();
    }
  }
  SystemState& System() { return *harness.form->Context().System; }
  const DebugPosition& At() { return scene->Position(); }

  // Declared before the scene so that it is destroyed after it: the scene is built on this
  // harness's context.
  Harness harness;
  std::unique_ptr<DebugScene> scene;
};

TEST(DebugScene, PagesRunThroughSwitchesIntoVariablesAndBack) {
  DebugFixture f(250, 30);
  struct Step {
    int input;
    int mode, block;
  } steps[] = {
      {liRight, 0, 10}, {liRight, 0, 20}, {liRight, 1, 0}, {liRight, 0, 0}, {liLeft, 1, 0}, {liLeft, 0, 20},
  };
  // 250 switches make 25 blocks of ten, so pages start at blocks 0, 10 and 20; 30 variables fit on
  // one page.
  for (const Step& s : steps) {
    f.Frame(s.input);
    EXPECT_EQ(f.At().DebugMode, s.mode);
    EXPECT_EQ(f.At().DebugMode == 0 ? f.At().SwitchBlock : f.At().VariableBlock, s.block);
  }
}

TEST(DebugScene, NoSwitchesStillHaveOnePage) {
  DebugFixture f(0, 0);
  f.Frame(liRight);
  EXPECT_EQ(f.At().DebugMode, 1);
  f.Frame(liLeft);
  EXPECT_EQ(f.At().DebugMode, 0);
  EXPECT_EQ(f.At().SwitchBlock, 0);
}

TEST(DebugScene, DecisionTogglesASwitchAndLeavingRemembersTheRow) {
  DebugFixture f;
  f.Frame(liDecision);  // into the entries
  // Six steps down from row 0 reach row 6, which is switch 7 because ids start at 1.
  for (int i = 0; i < 6; ++i) f.Frame(liDown);
  f.Frame(liDecision);
  EXPECT_TRUE(f.System().GetSwitch(7));
  f.Frame(liCancel);  // back to the blocks
  f.Frame(liCancel);  // leave
  EXPECT_EQ(f.System().CurrentScene, scField);
  EXPECT_EQ(f.At().EntryCursor, 6);
  EXPECT_FALSE(f.scene->IsSetUp);
}

TEST(DebugScene, DigitsWrapWithoutCarryingAndTheSignFlips) {
  DebugFixture f(10, 10);
  f.System().SetVariable(1, 9);
  f.Frame(liRight);  // variables
  f.Frame(liDecision);
  f.Frame(liDecision);  // edit variable 1; the cursor is on the last digit
  DebugValueWindow& v = f.scene->ValueWindow;
  ASSERT_TRUE(v.IsVisible());
  EXPECT_EQ(v.CursorIndex, 7);
  f.Frame(liUp);
  EXPECT_EQ(v.EditValue, 0);
  f.Frame(liDown);
  EXPECT_EQ(v.EditValue, 9);
  // Position 0 is the sign and 1 to 7 are the digits, so seven steps left from the last digit
  // reach the sign.
  for (int i = 0; i < 7; ++i) f.Frame(liLeft);
  EXPECT_EQ(v.CursorIndex, 0);
  f.Frame(liUp);
  EXPECT_EQ(v.EditValue, -9);
  // Cancel drops the edited -9, so the variable still holds 9.
  f.Frame(liCancel);
  EXPECT_EQ(f.System().GetVariable(1), 9);
  f.Frame(liDecision);
  f.Frame(liDown);  // 9 -> 8
  f.Frame(liDecision);
  EXPECT_EQ(f.System().GetVariable(1), 8);
}

TEST(DebugScene, AValueBeyondTheEditorsRangeOpensClamped) {
  DebugFixture f(10, 10);
  // -2147483648 needs ten digits, but the editor has seven.
  f.System().SetVariable(2, INT32_MIN);
  f.Frame(liRight);
  f.Frame(liDecision);
  f.Frame(liDown);
  f.Frame(liDecision);
  EXPECT_EQ(f.scene->ValueWindow.EditValue, -9999999);
}

}  // namespace
}  // namespace veskan::test
