// Events that call scenes: the scene gets the event's request, and its result comes back to the
// right case of the calling event through the interpreter.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/MessageWindow.h"
#include "ui/NameScene.h"
#include "ui/ShopScene.h"

namespace veskan::test {
namespace {

constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;

EventCommand SetVariable(int indent, int id, int value) { return Cmd(10220, indent, {0, id, 0, 0, 0, value}); }

struct SceneFixture : ScriptFixture {
  explicit SceneFixture(const std::string& name) : ScriptFixture("scene-" + name) {}
  MessageWindow& Window() { return *dynamic_cast<MessageWindow*>(Game().Messages); }
  MultiInput& Input() { return *Game().Input; }
  void Send(int logical, bool down) {
    platform::InputEvent e;
    e.type = down ? platform::InputEvent::Type::LogicalDown : platform::InputEvent::Type::LogicalUp;
    e.code = logical;
    Input().HandleEvent(e);
  }
  // The field runs only while it is the current scene, as in the frame loop.
  void Frames(int n) {
    for (int i = 0; i < n && Scene() == scField; ++i) {
      Input().Poll();
      RunFrames(1);
    }
  }
  void Press(int key) {
    Send(key, true);
    Frames(1);
    Send(key, false);
    Frames(1);
  }
  // The event erases itself at its end, so that it runs once.
  void Autorun(std::vector<EventCommand> lines) {
    lines.push_back(Cmd(12320));
    AddEvent(2, 2, {{kAutorun, std::move(lines)}});
    Enter();
  }
  // `opening` with two cases (codes `first`, `first` + 1) that set variable 1 to 1 and 2.
  void AutorunWithCases(const EventCommand& opening, int first) {
    Autorun({opening, Cmd(first, 0), SetVariable(1, 1, 1), Cmd(first + 1, 0), SetVariable(1, 1, 2),
             Cmd(first + 2, 0), SetVariable(0, 2, 7)});
  }
  uint8_t Scene() const { return harness.form->Context().System->CurrentScene; }
  int32_t Variable(int id) { return Game().System->GetVariable(id); }
  Hero& FirstHero() { return *Game().Party->Member(0); }
};

TEST(ShopCall, GetsTheGoodsAndReturnsItsResultToTheCase) {
  struct Case {
    int sold;  // -1: the shop closes without a trade
    int32_t variable;
  } cases[] = {{-1, 2}, {0, 1}};
  for (const Case& c : cases) {
    SceneFixture f("shop");
    // Goods the database lacks are left off the shelf: these exist.
    for (int32_t id : {3, 4, 5}) f.world->Database->Items.FindOrCreate(id);
    f.AutorunWithCases(Cmd(10720, 0, {1, 2, 0, 0, 5, 3, 4}), 20720);
    f.Frames(2);
    ASSERT_EQ(f.Scene(), scShop);
    auto& shop = *dynamic_cast<ShopScene*>(f.Game().Scene(scShop));
    EXPECT_EQ(shop.ShopItems, (std::vector<int32_t>{5, 3, 4}));
    EXPECT_EQ(shop.ShopKind, 1);
    EXPECT_EQ(shop.MessageSet, 2);
    ASSERT_TRUE(shop.ResultSink);
    if (c.sold >= 0) shop.ResultSink(static_cast<uint8_t>(c.sold));
    f.Game().System->CurrentScene = scField;
    f.Frames(3);
    EXPECT_EQ(f.Variable(1), c.variable) << c.sold;
    EXPECT_EQ(f.Variable(2), 7);
  }
}

TEST(ShopCall, AResultAfterTheEventIsGoneIsDropped) {
  SceneFixture f("shop-gone");
  f.AutorunWithCases(Cmd(10720, 0, {0, 0, 0, 0}), 20720);
  f.Frames(2);
  auto& shop = *dynamic_cast<ShopScene*>(f.Game().Scene(scShop));
  EXPECT_TRUE(shop.ShopItems.empty());
  f.Game().Interpreter->Reset();
  shop.ResultSink(0);  // must not write into a frame that no longer exists
  EXPECT_FALSE(f.Game().Interpreter->IsRunning());
}

TEST(InnCall, WithoutAPriceThePartyRestsAndTheStayCaseRuns) {
  SceneFixture f("inn-free");
  f.FirstHero().Hp = 1;
  f.AutorunWithCases(Cmd(10730, 0, {0, 0}), 20730);
  f.Frames(4);
  EXPECT_FALSE(f.Window().IsVisible());
  EXPECT_EQ(f.Variable(1), 1);
  EXPECT_EQ(f.Variable(2), 7);
  EXPECT_EQ(f.FirstHero().Hp, f.FirstHero().MaxHp());
}

TEST(InnCall, AskedWithAPriceTheAnswerPicksTheCase) {
  struct Case {
    int32_t gold;
    int key;
    int32_t goldAfter, variable;
    bool rested;
  } cases[] = {
      {100, liDecision, 50, 1, true},  // stays and pays
      {50, liDecision, 0, 1, true},    // gold exactly the price is enough
      {100, liCancel, 100, 2, false},  // cancel is the leave answer
      {30, liCancel, 30, 2, false},
  };
  for (const Case& c : cases) {
    SceneFixture f("inn-price");
    f.Game().Party->Gold = c.gold;
    f.FirstHero().Hp = 1;
    // Set 5 does not exist: the first set speaks.
    f.AutorunWithCases(Cmd(10730, 0, {5, 50}), 20730);
    f.Frames(20);
    ASSERT_TRUE(f.Window().ChoicesActive());
    const std::vector<std::string> choices = f.Window().ChoiceTexts();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].rfind(c.gold < 50 ? "\\C[3]" : "\\C[0]", 0), 0u) << choices[0];
    f.Press(c.key);
    f.Frames(30);
    EXPECT_EQ(f.Game().Party->Gold, c.goldAfter) << c.gold << " " << c.key;
    EXPECT_EQ(f.Variable(1), c.variable) << c.gold << " " << c.key;
    EXPECT_EQ(f.FirstHero().Hp == f.FirstHero().MaxHp(), c.rested);
  }
}

TEST(InnCall, WithoutCasesTheEventGoesOnAfterTheStay) {
  // The demo's innkeeper asks without cases: after the rest the commands after the inn run.
  SceneFixture f("inn-nocases");
  f.Game().Party->Gold = 100;
  f.FirstHero().Hp = 1;
  f.Autorun({Cmd(10730, 0, {0, 50, 0}), SetVariable(0, 3, 1), Cmd(12320, 0)});
  f.Frames(20);
  ASSERT_TRUE(f.Window().ChoicesActive());
  f.Press(liDecision);
  f.Frames(700);
  EXPECT_EQ(f.Game().Party->Gold, 50);
  EXPECT_EQ(f.FirstHero().Hp, f.FirstHero().MaxHp());
  EXPECT_EQ(f.Variable(3), 1);
  EXPECT_FALSE(f.Game().Interpreter->IsRunning());
}

TEST(InnCall, TheStayAnswerIsRefusedWhileGoldIsShort) {
  SceneFixture f("inn-short");
  f.Game().Party->Gold = 30;
  f.AutorunWithCases(Cmd(10730, 0, {0, 50}), 20730);
  f.Frames(20);
  ASSERT_TRUE(f.Window().ChoicesActive());
  f.Press(liDecision);
  f.Frames(4);
  EXPECT_TRUE(f.Window().ChoicesActive());
  EXPECT_EQ(f.Variable(1), 0);
}

TEST(SceneCalls, SwitchTheSceneAndSetTheirFlags) {
  SceneFixture name("name");
  name.Autorun({Cmd(10740, 0, {1, 1, 0})});
  name.Frames(2);
  EXPECT_EQ(name.Scene(), scName);

  SceneFixture over("gameover");
  over.Autorun({Cmd(12420)});
  over.Frames(2);
  EXPECT_EQ(over.Scene(), scGameOver);

  SceneFixture flags("flags");
  flags.Autorun({Cmd(11930, 0, {0}), Cmd(11960, 0, {0})});
  flags.Frames(2);
  EXPECT_FALSE(flags.Game().System->SaveAllowed);
  EXPECT_FALSE(flags.Game().System->MenuAllowed);
}

}  // namespace
}  // namespace veskan::test
