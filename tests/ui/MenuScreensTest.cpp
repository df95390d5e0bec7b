// The menu's hero screens driven by keys: changing heroes on the status and equipment screens,
// choosing equipment, and the marching order.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "MenuFixture.h"

namespace veskan::test {
namespace {

// Steps the status, equipment and order windows through single frames with simulated keys, then
// checks the hero shown, the gear worn, the inventory and the party order. The fixture constructor
// gives each test a party of kArel, kBryn and kCyd in that order. Windows are set up before their
// first key press, because their cursors, lists and choices carry over from one press to the next.
constexpr int32_t kCyd = 3;

class MenuScreens : public ::testing::Test, public MenuFixture {
 protected:
  MenuScreens() {
    db.Heroes.FindOrCreate(kCyd).Name = "Cyd";
    c.Heroes->Reset();
    c.Party->Reset();
    // Members join after the party is reset, in marching order; the order tests compare against
    // this sequence.
    for (int32_t id : {kArel, kBryn, kCyd}) c.Party->AddMember(id);
  }
  // One frame of a screen with `input` newly pressed.
  template <class W>
  void Press(W& window, int input) {
    // `input` is a bit number, so key 2 gives the mask 4. A negative value gives an empty mask: a
    // frame with no key, in which a window can still react to a moved cursor.
    c.Input->Pressed = c.Input->Repeat = input >= 0 ? 1u << input : 0u;
    window.Update();
    c.Input->Pressed = c.Input->Repeat = 0;
  }
  std::vector<int32_t> Members() const {
    std::vector<int32_t> ids;
    for (int i = 0; i < c.Party->MemberCount(); ++i) ids.push_back(c.Party->MemberId(i));
    return ids;
  }
  ItemRecord& Gear(uint8_t type, const char* name, int32_t attack) {
    ItemRecord& item = NewItem(type, name);
    item.Attack = attack;
    return item;
  }
};

// Left and right step through the party in order and wrap; the fade between heroes must not
// lose which key it was.
TEST_F(MenuScreens, LeftAndRightWalkThePartyOnTheStatusAndEquipmentScreens) {
  struct Step {
    int key;
    int32_t hero;
  };
  const std::vector<Step> walk = {
      {liRight, kBryn}, {liRight, kCyd}, {liRight, kArel}, {liLeft, kCyd}, {liLeft, kBryn}};
  HeroStatusWindow& status = Scene().StatusWindow;
  status.SetupFor(kArel);
  // The window is not set up again between steps, so each key starts from the hero the previous
  // one reached.
  for (const Step& s : walk) {
    Press(status, s.key);
    EXPECT_EQ(status.HeroId, s.hero);
  }
  EquipItemWindow& equip = Scene().EquipWindow;
  equip.SetupFor(kArel);
  for (const Step& s : walk) {
    Press(equip, s.key);
    EXPECT_EQ(equip.HeroId, s.hero);
  }
}

TEST_F(MenuScreens, AlonePartyStaysOnItsHero) {
  c.Party->RemoveMember(kArel);
  c.Party->RemoveMember(kCyd);
  ASSERT_EQ(Members(), std::vector<int32_t>{kBryn});
  HeroStatusWindow& status = Scene().StatusWindow;
  status.SetupFor(kBryn);
  Press(status, liRight);
  EXPECT_EQ(status.HeroId, kBryn);
  EquipItemWindow& equip = Scene().EquipWindow;
  equip.SetupFor(kBryn);
  Press(equip, liLeft);
  EXPECT_EQ(equip.HeroId, kBryn);
}

// A weapon is tried on while the cursor rests on it, taken on decision, and given back on
// cancel; the empty choice unequips.
TEST_F(MenuScreens, EquipmentTriedOnTakenAndPutBack) {
  ItemRecord& stick = Gear(ItemRecord::Weapon, "Stick", 2);
  ItemRecord& blade = Gear(ItemRecord::Weapon, "Blade", 9);
  veskan::Hero& arel = Hero(kArel);
  // The stick is put straight into slot 0 and never gained as an item, so the one counted later
  // can only come from the exchange.
  arel.SetEquipmentDirect(0, stick.Id);
  c.Party->GainItem(blade.Id, 1);
  // Attack without the stick's 2 points; the blade must then give bare + 9 and an empty slot
  // exactly bare.
  const int32_t bare = arel.Attack() - 2;
  EquipItemWindow& equip = Scene().EquipWindow;
  equip.SetupFor(kArel);
  ASSERT_EQ(equip.ItemCount, 2) << "the blade and the empty choice";

  Press(equip, liDecision);  // the weapon slot
  ASSERT_TRUE(equip.CandidateMode());
  Press(equip, -1);
  EXPECT_EQ(arel.EquipmentAt(0), blade.Id) << "tried on under the cursor";
  EXPECT_EQ(arel.Attack(), bare + 9);
  Press(equip, liCancel);
  EXPECT_FALSE(equip.CandidateMode());
  EXPECT_EQ(arel.EquipmentAt(0), stick.Id) << "cancel puts the old weapon back";
  EXPECT_EQ(c.Party->ItemCount(blade.Id), 1);

  // The first decision opens the candidate list again, the second takes the blade under the
  // cursor.
  Press(equip, liDecision);
  Press(equip, liDecision);
  EXPECT_EQ(arel.EquipmentAt(0), blade.Id);
  EXPECT_EQ(c.Party->ItemCount(blade.Id), 0);
  EXPECT_EQ(c.Party->ItemCount(stick.Id), 1) << "the old weapon went to the inventory";

  // Now the stick and the empty choice are offered; the empty choice comes last.
  Press(equip, liDecision);
  equip.SetCursor(1);
  Press(equip, -1);
  EXPECT_EQ(arel.EquipmentAt(0), 0);
  Press(equip, liDecision);
  EXPECT_EQ(arel.EquipmentAt(0), 0);
  EXPECT_EQ(c.Party->ItemCount(blade.Id), 1);
  EXPECT_EQ(arel.Attack(), bare);
}

TEST_F(MenuScreens, LockedOrCursedEquipmentRefusesItsSlot) {
  ItemRecord& ring = NewItem(ItemRecord::Accessory, "Bound ring");
  ring.Cursed = true;
  veskan::Hero& arel = Hero(kArel);
  arel.SetEquipmentDirect(4, ring.Id);
  EquipItemWindow& equip = Scene().EquipWindow;
  equip.SetupFor(kArel);
  equip.SlotWindow.SetCursor(4);
  // The idle frame lets the window take in the moved slot cursor before the decision arrives.
  Press(equip, -1);
  Press(equip, liDecision);
  EXPECT_FALSE(equip.CandidateMode()) << "the cursed ring's slot";
  equip.SlotWindow.SetCursor(2);
  Press(equip, -1);
  Press(equip, liDecision);
  EXPECT_TRUE(equip.CandidateMode()) << "the armour slot is free";
  Press(equip, liCancel);

  arel.LockEquipment = true;
  // Under the lock a fresh setup offers nothing, not even the empty choice.
  equip.SetupFor(kArel);
  EXPECT_EQ(equip.ItemCount, 0);
  Press(equip, liDecision);
  EXPECT_FALSE(equip.CandidateMode());
}

TEST_F(MenuScreens, OrderTakenThirdFirstSecondMakesTheThirdLeader) {
  OrderWindow& sort = Scene().SortWindow;
  sort.SetupSort();
  for (int row : {2, 2, 0, 1}) {  // the second 2 is taken already: refused
    sort.SetCursor(row);
    Press(sort, liDecision);
  }
  ASSERT_TRUE(sort.ConfirmWindow.CursorActive);
  // Rows 2, 0 and 1 give Cyd, Arel and Bryn; the fourth place stays 0 because the party has only
  // three members.
  EXPECT_EQ(sort.Sorted, (std::array<int32_t, 4>{kCyd, kArel, kBryn, 0}));
  sort.ConfirmWindow.SetCursor(1);  // Redo: nothing taken
  Press(sort, liDecision);
  EXPECT_EQ(sort.SortedCount, 0);
  EXPECT_FALSE(sort.SortDone);
  // The choices live in the window alone until Confirm, so Redo leaves the party as it was.
  EXPECT_EQ(Members(), (std::vector<int32_t>{kArel, kBryn, kCyd}));

  for (int row : {2, 0, 1}) {
    sort.SetCursor(row);
    Press(sort, liDecision);
  }
  // The cursor is not set here, so the confirm window must have come back on Confirm although Redo
  // was chosen last.
  Press(sort, liDecision);  // Confirm
  EXPECT_TRUE(sort.SortDone);
  EXPECT_EQ(Members(), (std::vector<int32_t>{kCyd, kArel, kBryn}));
}

TEST_F(MenuScreens, OrderCancelTakesBackTheLastChoiceThenLeaves) {
  OrderWindow& sort = Scene().SortWindow;
  sort.SetupSort();
  sort.SetCursor(1);
  Press(sort, liDecision);
  // A taken row reads 0, which is how its place in the list stays while its hero is gone.
  EXPECT_EQ(sort.Unsorted[1], 0);
  Press(sort, liCancel);
  EXPECT_EQ(sort.SortedCount, 0);
  EXPECT_EQ(sort.Unsorted[1], kBryn);
  EXPECT_FALSE(sort.SortDone);
  // With no choice left to take back, the same key now closes the screen and keeps the old order.
  Press(sort, liCancel);
  EXPECT_TRUE(sort.SortDone);
  EXPECT_EQ(Members(), (std::vector<int32_t>{kArel, kBryn, kCyd}));
}

}  // namespace
}  // namespace veskan::test
