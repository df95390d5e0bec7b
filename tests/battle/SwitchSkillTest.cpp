// A switch skill used in battle plays its own sound and turns its switch on, cast by a hero or
// invoked by an item; other skills leave their sound to the battle animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TroopFixture.h"

namespace veskan::testing {
namespace {

using Act = BattlerAction;

struct SoundsView : BattleView {
  std::vector<std::string> Sounds;
  void PlaySound(const SoundRecord& sound) override { Sounds.push_back(sound.Name); }
};

class SwitchSkill : public TroopFixture {
 protected:
  SwitchSkill() : TroopFixture({1}, 500) {
    // Skill 4 turns switch 7 on; skill 1 strikes one enemy. Both have a sound of their own.
    SkillRecord& flip = *skillTable.FindById(4);
    flip.Type = 3;
    flip.SwitchId = 7;
    flip.UsableInBattle = true;
    flip.Sound.Name = "Lever";
    SkillRecord& strike = *skillTable.FindById(1);
    strike.Scope = 0;
    strike.Affects[0] = true;
    strike.BaseEffect = 10;
    strike.Sound.Name = "Swish";
    RuntimeHero(1).LearnSkill(1);
    RuntimeHero(1).LearnSkill(4);
    ItemRecord& lever = Item(1, ItemRecord::SkillItem);
    lever.SkillId = 4;
    party.GainItem(1, 5);
    BattleRequest request;
    request.TroopId = 1;
    core.Start(request);
  }

  SoundsView view;
  BattleCore core{env, view};
};

TEST_F(SwitchSkill, PlaysItsSoundAndTurnsItsSwitchOn) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t id;  // skill or item
    uint8_t target;
    std::vector<std::string> sounds;
    bool switchOn;
  } cases[] = {
      {"the hero's switch skill", Act::akSkill, 4, Act::tgNone, {"Lever"}, true},
      {"a skill item with the switch skill", Act::akItem, 1, Act::tgNone, {"Lever"}, true},
      {"an ordinary skill", Act::akSkill, 1, Act::tgMonster, {}, false},
  };
  for (const Case& c : cases) {
    view.Sounds.clear();
    system.SetSwitch(7, false);
    veskan::Hero& hero = *core.Hero(0);
    hero.Sp = hero.MaxSp();
    hero.Action.Reset();
    hero.Action.Kind = c.kind;
    (c.kind == Act::akItem ? hero.Action.ItemId : hero.Action.SkillId) = c.id;
    hero.Action.TargetKind = c.target;
    core.Queue.push_back(&hero);
    core.ServeQueue();
    EXPECT_TRUE(core.Queue.empty()) << c.what;
    EXPECT_EQ(view.Sounds, c.sounds) << c.what;
    EXPECT_EQ(system.GetSwitch(7), c.switchOn) << c.what;
  }
}

}  // namespace
}  // namespace veskan::testing
