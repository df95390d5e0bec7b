// The menu scene driven by keys: its command rows, the row change, and a skill used from the
// skill list on a chosen member.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "data/Database.h"

namespace veskan::test {
namespace {

class MenuSceneTest : public ::testing::Test, public MenuFixture {
 protected:
  void Commands(std::vector<uint16_t> codes) {
    db.System.MenuCommandCount = static_cast<int32_t>(codes.size());
    db.System.MenuCommands = std::move(codes);
  }
  // Opens the menu at its commands, the cursor on `row`.
  void Open(int row) {
    Frame();
    ASSERT_TRUE(Scene().IsSetUp);
    Scene().CommandWindow.SetCursor(row);
  }
  // Chooses the command under the cursor and then the member in `slot`.
  void ChooseMember(int slot) {
    Frame(liDecision);
    ASSERT_TRUE(Scene().PartyWindow.CursorActive);
    Scene().PartyWindow.SetCursor(slot);
    Frame(liDecision);
  }
};

TEST_F(MenuSceneTest, CommandRowsFollowTheDatabaseAndRefuseWhatCannotBeDone) {
  Commands({mcItem, 0, mcSave, mcOrder});
  c.System->SaveAllowed = false;
  c.Party->RemoveMember(kBryn);
  MenuScene& menu = Scene();
  ASSERT_EQ(menu.CommandCount(), 4);
  EXPECT_EQ(menu.CommandAt(1), 0);
  EXPECT_FALSE(menu.CommandEnabled(mcSave));
  EXPECT_FALSE(menu.CommandEnabled(mcOrder)) << "one member has no order to change";
  EXPECT_TRUE(menu.CommandEnabled(mcItem));
  Open(0);
  EXPECT_EQ(menu.CommandWindow.ItemCount, 5) << "the end-game row follows the listed rows";

  for (int row : {1, 2, 3}) {  // the empty row, saving forbidden, order with one member
    menu.CommandWindow.SetCursor(row);
    Frame(liDecision);
    EXPECT_EQ(menu.MenuState, msCommands) << "row " << row;
    EXPECT_EQ(c.System->CurrentScene, scMenu) << "row " << row;
    EXPECT_TRUE(menu.CommandWindow.CursorActive) << "row " << row;
  }
  c.Party->AddMember(kBryn);
  menu.CommandWindow.SetCursor(3);
  Frame(liDecision);
  EXPECT_EQ(menu.MenuState, msOrder);
  menu.SortWindow.SortDone = true;
  Frame();
  EXPECT_EQ(menu.MenuState, msCommands);
  menu.CommandWindow.SetCursor(4);
  Frame(liDecision);
  EXPECT_EQ(menu.MenuState, msEndGame);
}

// With more than one member in front the chosen one changes row; otherwise it goes to the front.
TEST_F(MenuSceneTest, RowChangeKeepsSomeoneInFront) {
  Commands({mcRow});
  struct Step {
    int slot;
    int32_t arelRow, brynRow;
  };
  const Step steps[] = {
      {0, 1, 0},  // both in front: Arel steps back
      {1, 1, 0},  // Bryn alone in front stays there
      {0, 0, 0},  // Arel comes forward again
      {1, 0, 1},  // Bryn steps back
  };
  Open(0);
  for (const Step& s : steps) {
    ChooseMember(s.slot);
    EXPECT_EQ(Hero(kArel).Row, s.arelRow) << "slot " << s.slot;
    EXPECT_EQ(Hero(kBryn).Row, s.brynRow) << "slot " << s.slot;
    EXPECT_TRUE(Scene().CommandWindow.CursorActive);
  }
  c.Party->RemoveMember(kBryn);
  Hero(kArel).Row = 1;
  ChooseMember(0);
  EXPECT_EQ(Hero(kArel).Row, 0) << "a party of one stands in front";
}

// A fixed cost of 5 under halved costs takes 3 SP, the same 3 that the lists show.
TEST_F(MenuSceneTest, SkillFromTheListHealsTheChosenMemberAndTakesItsCost) {
  Commands({mcSkill});
  SkillRecord& heal = NewSkill(0, 3, "Heal");
  heal.Affects[0] = true;
  heal.BaseEffect = 25;
  heal.SpCost = 5;
  ItemRecord& charm = NewItem(ItemRecord::Shield, "Charm");
  charm.Specials[6] = true;  // halves SP costs
  veskan::Hero& arel = Hero(kArel);
  arel.SetEquipmentDirect(1, charm.Id);
  arel.LearnSkill(heal.Id);
  Hero(kBryn).Hp = 50;

  Open(0);
  ChooseMember(0);
  ASSERT_EQ(Scene().MenuState, msSkillList);
  Frame(liDecision);
  ASSERT_EQ(Scene().MenuState, msSkillTarget);
  Scene().TargetWindow.SetCursor(1);
  Frame(liDecision);
  EXPECT_EQ(Hero(kBryn).Hp, 75);
  EXPECT_EQ(arel.Sp, 47);
  Frame(liDecision);  // Bryn is healed again
  EXPECT_EQ(Hero(kBryn).Hp, 100);
  EXPECT_EQ(arel.Sp, 44);
  Frame(liDecision);  // full: nothing happens, nothing is paid
  EXPECT_EQ(arel.Sp, 44);
  Frame(liCancel);
  EXPECT_EQ(Scene().MenuState, msSkillList);
}

// A medicine is spent only when it did something; a dead hero cannot take a skill.
TEST_F(MenuSceneTest, ItemUsedOnTheTargetScreenIsSpentOnlyWhenItWorks) {
  Commands({mcItem});
  ItemRecord& potion = NewItem(ItemRecord::Medicine, "Potion");
  potion.HpPoints = 30;
  c.Party->GainItem(potion.Id, 2);
  Hero(kBryn).Hp = 40;
  Open(0);
  Frame(liDecision);
  ASSERT_EQ(Scene().MenuState, msItemList);
  Frame(liDecision);
  ASSERT_EQ(Scene().MenuState, msItemTarget);
  Frame(liDecision);  // Arel is full
  EXPECT_EQ(c.Party->ItemCount(potion.Id), 2);
  Scene().TargetWindow.SetCursor(1);
  Frame(liDecision);
  EXPECT_EQ(Hero(kBryn).Hp, 70);
  EXPECT_EQ(c.Party->ItemCount(potion.Id), 1);
  Frame(liDecision);
  Frame(liDecision);  // none left
  EXPECT_EQ(Hero(kBryn).Hp, 100);
  EXPECT_EQ(c.Party->ItemCount(potion.Id), 0);
  Frame(liCancel);
  EXPECT_EQ(Scene().MenuState, msItemList);
}

// A scroll whose skill acts on its user: the cursor marks the member who uses it, the one
// healed, whichever row the party window last stood on.
TEST_F(MenuSceneTest, SelfSkillItemMarksAndHealsItsUser) {
  Commands({mcItem});
  SkillRecord& mend = NewSkill(0, 2, "Mend");
  mend.Affects[0] = true;
  mend.BaseEffect = 20;
  ItemRecord& scroll = ItemFor(mend);
  c.Party->GainItem(scroll.Id, 2);
  Hero(kBryn).Level = 3;  // the highest level uses it
  Hero(kArel).Hp = Hero(kBryn).Hp = 50;
  Open(0);
  Frame(liDecision);
  Frame(liDecision);
  ASSERT_EQ(Scene().MenuState, msItemTarget);
  EXPECT_EQ(Scene().TargetWindow.TargetCursor, MenuTargetKind::UserOnly);
  EXPECT_EQ(Scene().TargetWindow.CursorIndex, 1);
  Frame(liDecision);
  EXPECT_EQ(Hero(kBryn).Hp, 70);
  EXPECT_EQ(Hero(kArel).Hp, 50);
  EXPECT_EQ(c.Party->ItemCount(scroll.Id), 1);
  EXPECT_EQ(Hero(kBryn).Sp, 50) << "an item pays with itself, not with SP";
}

}  // namespace
}  // namespace veskan::test
