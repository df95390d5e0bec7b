// The battle-only commands, run by a battle page of the demo's golem troop in a real battle:
// each changes the running battle as it says.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "battle/BattleInterpreter.h"
#include "battle/BattleScene.h"
#include "battle/Monster.h"
#include "data/Database.h"
#include "data/TroopRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/SystemState.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/MessageWindow.h"

namespace veskan::test {
namespace {

constexpr int kGolemTroop = 4;
constexpr int kSlime = 1;

EventCommand Line(int32_t code, int32_t indent, std::vector<int32_t> params, std::string text = {}) {
  EventCommand l;
  l.Code = code;
  l.Indent = indent;
  l.Params = std::move(params);
  l.Text = std::move(text);
  return l;
}
EventCommand SetVariable(int indent, int id, int value) {
  return Line(10220, indent, {0, id, id, 0, 0, value});
}

// The demo in this process, fighting the golem's troop as a battle test with no input, so that
// the battle waits at the party command once its start page has run.
struct DemoBattle {
  explicit DemoBattle(const std::string& name) {
    dir = FreshFolder("battle-commands-" + name);
    options = ParseCommandLine({"--headless", "--seed", "7", "--game", BuiltDemo().string(), "--battle",
                                std::to_string(kGolemTroop), "--frames", "240", "--trace-events",
                                (dir / "trace.txt").string()});
    form = std::make_unique<GameMain>(options, platform);
    TroopRecord& troop = Troop();
    troop.Pages.Clear();
    // Slot 1 a hidden slime, slot 2 a slime.
    for (bool hidden : {true, false}) {
      TroopMemberRecord& m = troop.Members.Append();
      m.MonsterId = kSlime;
      m.X = 60 + 40 * static_cast<int>(troop.Members.Count());
      m.Y = 140;
      m.Hidden = hidden;
    }
  }
  ~DemoBattle() { std::filesystem::remove_all(dir); }
  GameContext& Game() { return form->Context(); }
  TroopRecord& Troop() { return Game().Database->Troops.LookupById(kGolemTroop); }
  // A page that starts with the battle (party turn 0 of interval 0, base 0).
  void StartPage(std::vector<EventCommand> lines) {
    BattlePageRecord& page = Troop().Pages.Append();
    page.Trigger.Flags = BattlePageCondition::Turn;
    page.Commands.Clear();
    for (const EventCommand& l : lines) page.Commands.Append(l);
    page.Commands.Append(Line(0, 0, {}));
  }
  BattleCore* Battle() { return dynamic_cast<BattleScene*>(Game().Scene(scBattle))->RunningBattle(); }
  // The frames at which the battle interpreter ran each command code, in order.
  std::vector<std::pair<int, int>> BattleSteps() {
    std::fflush(nullptr);
    std::ifstream in(dir / "trace.txt");
    std::vector<std::pair<int, int>> steps;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      int frame = 0, event = 0, index = 0, code = 0;
      std::string who;
      words >> frame >> who >> event >> index >> code;
      if (who == "battle") steps.emplace_back(frame, code);
    }
    return steps;
  }

  std::filesystem::path dir;
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
};

TEST(BattlePageCommands, ChangeTheMonstersOfTheRunningBattle) {
  DemoBattle b("monsters");
  b.StartPage({
      Line(13110, 0, {0, 1, 0, 30, 0}),  // golem loses 30 of its 90 HP
      Line(13110, 0, {0, 1, 2, 50, 0}),  // then half of what it has
      Line(13120, 0, {0, 1, 0, 12}),     // and 12 of its 30 SP
      Line(13130, 0, {0, 0, 3}),         // falls asleep
      Line(13150, 0, {1}),               // the hidden slime shows itself
      Line(1006, 0, {2, 2}),             // the other slime flees
      // A sleeping golem cannot act: the else is taken.
      Line(13310, 0, {3, 0}),
      SetVariable(1, 1, 1),
      Line(10, 1, {}),
      Line(23310, 0, {}),
      SetVariable(1, 1, 2),
      Line(10, 1, {}),
      Line(23311, 0, {}),
      // Switch 7 is off: the first branch of "switch off" is taken.
      Line(13310, 0, {0, 7, 1}),
      SetVariable(1, 2, 1),
      Line(10, 1, {}),
      Line(23311, 0, {}),
  });
  b.form->Run();
  BattleCore* battle = b.Battle();
  ASSERT_NE(battle, nullptr) << "the battle should wait at the party command";
  const Monster& golem = *battle->Troop().ItemAt(0);
  EXPECT_EQ(golem.Hp, 30);
  EXPECT_EQ(golem.Sp, 18);
  EXPECT_TRUE(golem.HasCondition(3));
  EXPECT_EQ(battle->Troop().ItemAt(1)->Present, 1);
  EXPECT_EQ(battle->Troop().ItemAt(2)->Present, 0);
  EXPECT_EQ(b.Game().System->GetVariable(1), 2);
  EXPECT_EQ(b.Game().System->GetVariable(2), 1);
}

TEST(BattlePageCommands, AnAnimationWithTheWaitFlagHoldsThePageForTwoFramesPerFrame) {
  DemoBattle b("animation");
  // Animation 1 (five frames) on every monster, waited for; then a variable.
  b.StartPage({Line(13260, 0, {1, -1, 1, 0}), SetVariable(0, 1, 1)});
  b.form->Run();
  EXPECT_EQ(b.Game().System->GetVariable(1), 1);
  const auto steps = b.BattleSteps();
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0].second, 13260);
  EXPECT_EQ(steps[1].second, 10220);
  EXPECT_GE(steps[1].first - steps[0].first, 10);
  // Nothing played it to its end on the monsters before the page went on.
  EXPECT_FALSE(dynamic_cast<BattleScene*>(b.Game().Scene(scBattle))->AnimationPlaying());
}

TEST(BattlePageCommands, EndBattleAndGameOverEndTheBattleAtOnce) {
  struct Case {
    const char* name;
    int32_t code;
    int32_t outcome;  // -1: the battle never reached its end procedure
  } cases[] = {{"end-battle", 13410, 3}, {"game-over", 12420, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoBattle b(c.name);
    b.StartPage({Line(c.code, 0, {}), SetVariable(0, 1, 1)});
    b.form->Run();
    EXPECT_EQ(b.Game().System->CurrentScene, scGameOver);
    EXPECT_EQ(b.Game().LastBattleResult, c.outcome);
    // Nothing after the command ran.
    EXPECT_EQ(b.Game().System->GetVariable(1), 0);
  }
}

TEST(BattlePageCommands, AnAfterActionCheckStartsNothingWhileAWindowIsFullyOpen) {
  // Either window open: the event message window, or the battle's own line (an attack's or a
  // skill's name, which goes with the end of the action).
  struct Case {
    const char* name;
    std::function<void(BattleScene&, MessageWindow&)> open, close;
  } cases[] = {
      {"message-window",
       [](BattleScene&, MessageWindow& window) {
         window.StartBattlePage();
         window.AddLine("A line that stays");
         for (int i = 0; i < 20 && !window.IsReady(); ++i) window.Update();
         ASSERT_TRUE(window.IsReady());
       },
       [](BattleScene&, MessageWindow& window) { window.Hide(); }},
      {"battle-line", [](BattleScene& scene, MessageWindow&) { scene.ShowLine("Ember"); },
       [](BattleScene& scene, MessageWindow&) { scene.ShowLine(""); }},
  };
  for (const Case& c : cases) {
    DemoBattle b(c.name);
    // An after-action page on switch 6 that sets variable 1.
    BattlePageRecord& page = b.Troop().Pages.Append();
    page.Trigger.Flags = BattlePageCondition::SwitchA;
    page.Trigger.Values[0] = 6;
    page.Commands.Clear();
    page.Commands.Append(SetVariable(0, 1, 1));
    page.Commands.Append(Line(0, 0, {}));
    b.form->Run();
    auto* scene = dynamic_cast<BattleScene*>(b.Game().Scene(scBattle));
    ASSERT_NE(b.Battle(), nullptr) << c.name;
    Monster& golem = *b.Battle()->Troop().ItemAt(0);
    // The battle waits at the party command; now the page's switch goes on.
    ASSERT_EQ(b.Game().System->GetVariable(1), 0) << c.name;
    b.Game().System->SetSwitch(6, true);
    auto& window = *dynamic_cast<MessageWindow*>(b.Game().Messages);

    c.open(*scene, window);
    scene->CheckEvents(&golem, 2);
    EXPECT_EQ(b.Game().System->GetVariable(1), 0) << c.name;

    c.close(*scene, window);
    scene->CheckEvents(&golem, 2);
    EXPECT_EQ(b.Game().System->GetVariable(1), 1) << c.name;
  }
}

TEST(BattlePageCommands, HeroesHoldTheirPosesWhileAPageWaits) {
  // The same battle twice, its start page waiting three seconds or not at all.
  auto heroTicks = [](int tenths) {
    DemoBattle b("hold-" + std::to_string(tenths));
    b.StartPage({Line(11410, 0, {tenths})});
    b.form->Run();
    BattleCore* battle = b.Battle();
    EXPECT_NE(battle, nullptr);
    return battle ? battle->Hero(0)->AnimationFrame : 0;
  };
  const int32_t held = heroTicks(30), free = heroTicks(0);
  // Three seconds are 180 frames of two ticks each.
  EXPECT_GE(free - held, 2 * 170);
}

}  // namespace
}  // namespace veskan::test
