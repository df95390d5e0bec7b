// Skills the database lacks, named by an item, a learning list or a save: the hero goes on
// without them and the item cannot be used; under --strict each is the skill's fixed error.
#include <algorithm>

#include "BattleFixture.h"
#include "base/Log.h"
#include "data/CatalogReader.h"
#include "data/CatalogWriter.h"

namespace veskan::testing {
namespace {

constexpr int32_t kDeleted = 99;

class MissingSkill : public BattleFixture {
 protected:
  MissingSkill() { Log::SetQuiet(true); }
  ~MissingSkill() override {
    Log::SetStrict(false);
    Log::SetQuiet(false);
  }
  // Runs `step` in play, then again under --strict, where it must raise.
  template <class Step>
  void InPlayThenStrict(Step step) {
    step();
    Log::SetStrict(true);
    EXPECT_THROW(step(), GameError);
    Log::SetStrict(false);
  }
};

TEST_F(MissingSkill, ItemInvokingOrHoldingADeletedSkillCannotBeUsed) {
  NewGame();
  Item(1, ItemRecord::SkillItem).SkillId = kDeleted;
  ItemRecord& sword = Item(2, ItemRecord::Weapon);
  sword.InvokesSkill = true;
  sword.SkillId = kDeleted;
  for (int32_t item : {1, 2})
    for (SceneId scene : {scMenu, scBattle}) {
      SCOPED_TRACE(item);
      system.CurrentScene = scene;
      InPlayThenStrict([&] { EXPECT_FALSE(party.CanUseItem(item)); });
    }
}

TEST_F(MissingSkill, LearningListEntryOfADeletedSkillIsPassedOver) {
  HeroLearningRecord& kept = heroTable.FindById(1)->Learning.Append();
  kept.Level = 3;
  kept.SkillId = 2;
  HeroLearningRecord& gone = heroTable.FindById(1)->Learning.Append();
  gone.Level = 2;
  gone.SkillId = kDeleted;
  NewGame();
  veskan::Hero& hero = RuntimeHero(1);
  hero.RaiseLevel(2, true);
  EXPECT_EQ(hero.Level, 3);
  EXPECT_TRUE(hero.KnowsSkill(2));
  EXPECT_FALSE(hero.KnowsSkill(kDeleted));
  // Only the skill learned is announced.
  EXPECT_EQ(std::count_if(hooks.Messages.begin(), hooks.Messages.end(),
                          [](const std::string& m) { return m.rfind("Skill", 0) == 0; }),
            1);

  hero.LowerLevel(2);
  Log::SetStrict(true);
  EXPECT_THROW(hero.RaiseLevel(2, false), GameError);
}

TEST_F(MissingSkill, SavedSkillsTheDatabaseNoLongerHoldsAreForgotten) {
  NewGame();
  RuntimeHero(1).LearnSkill(1);
  RuntimeHero(1).LearnSkill(5);
  CatalogWriter out;
  heroes.WriteToStream(out);
  skillTable.ResetToCount(3);  // skill 5 deleted since the save

  InPlayThenStrict([&] {
    Heroes loaded(&env);
    CatalogReader in(out.Bytes(), "Save01.lsd");
    loaded.ReadFromStream(in);
    const veskan::Hero& back = loaded.LookupById(1);
    EXPECT_TRUE(back.KnowsSkill(1));
    EXPECT_FALSE(back.KnowsSkill(5));
    EXPECT_EQ(back.SkillCount(), 1);
  });
}

TEST_F(MissingSkill, DeletedSkillIsNeverUsableAndCostsNothing) {
  NewGame();
  const veskan::Hero& hero = RuntimeHero(1);
  for (SceneId scene : {scMenu, scBattle}) {
    system.CurrentScene = scene;
    EXPECT_FALSE(hero.CanUseSkill(kDeleted));
    EXPECT_FALSE(hero.SkillApplies(kDeleted));
    EXPECT_EQ(hero.SkillSpCost(kDeleted), 0);
  }
}

TEST_F(MissingSkill, HeroWithoutARecordNeverJoins) {
  NewGame();
  const int before = party.MemberCount();
  party.AddMember(42);
  EXPECT_EQ(party.MemberCount(), before);
  EXPECT_FALSE(party.IsMember(42));
}

}  // namespace
}  // namespace veskan::testing
