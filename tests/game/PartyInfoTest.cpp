/*
 * Checks what the party keeps track of: its members and their faces, carried items, gold, timers,
 * turn matching, averages and the saved form of it all. Most tests work on the fixture's party and
 * read the result through its accessors or fields. Members refer to heroes in a separate list, so
 * a test that needs heroes calls NewGame first, while the tests for items, gold and timers do
 * without. The last two tests read damaged saves, where counts, lengths and ids can contradict
 * each other, and expect a usable party afterwards.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/PartyStateDump.h"
#include "app/StateDump.h"
#include "base/TextCodec.h"
#include "data/Catalog.h"

namespace veskan::testing {
namespace {

// Items 1 to 12 exist as plain items, which makes 13 the first id that names nothing. A test that
// needs another kind sets the record up again under the same id.
class PartyInfo : public BattleFixture {
 protected:
  PartyInfo() {
    for (int id = 1; id <= 12; ++id) Item(id, ItemRecord::Common);
  }
  std::vector<int32_t> Members() const {
    std::vector<int32_t> ids;
    for (int i = 0; i < party.MemberCount(); ++i) ids.push_back(party.MemberId(i));
    return ids;
  }
  std::vector<std::pair<int32_t, int32_t>> Items() const {
    std::vector<std::pair<int32_t, int32_t>> list;
    for (int p = 0; p < party.ItemKinds(); ++p) list.emplace_back(party.ItemIdAt(p), party.ItemCountAt(p));
    return list;
  }
};

TEST_F(PartyInfo, NewGameTakesTheInitialPartySkippingUnknownHeroes) {
  systemRecord.PartyCount = 4;
  systemRecord.InitialParty = {3, 9, 1, 3};  // 9 is past the hero table, the second 3 a repeat
  NewGame();
  EXPECT_EQ(Members(), (std::vector<int32_t>{3, 1}));
  // Member hands out the hero in the shared list, not a copy, so a change made through either is
  // seen by both. A slot without a member gives null.
  EXPECT_EQ(party.Member(0), &RuntimeHero(3));
  EXPECT_EQ(party.Member(2), nullptr);
  EXPECT_EQ(party.Member(-1), nullptr);
}

TEST_F(PartyInfo, MembersAreLimitedToFourAndUnique) {
  NewGame();
  EXPECT_EQ(Members(), (std::vector<int32_t>{1}));
  // Hero 1 is there from the start, so 2, 3 and 4 fill the party and everything after them is
  // turned away.
  for (int id : {2, 3, 4, 5, 2, 0, -7, 70000}) party.AddMember(id);
  EXPECT_EQ(Members(), (std::vector<int32_t>{1, 2, 3, 4}));
  party.RemoveMember(1);  // the leader leaves: everyone moves up
  EXPECT_EQ(Members(), (std::vector<int32_t>{2, 3, 4}));
  // Removing someone who is not a member leaves the list alone.
  party.RemoveMember(9);
  EXPECT_EQ(Members(), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_TRUE(party.IsMember(3));
  EXPECT_FALSE(party.IsMember(1));
}

TEST_F(PartyInfo, FacesFollowTheirSlots) {
  heroTable.FindById(2)->FaceIndex = 5;  // second row, second column
  heroTable.FindById(3)->FaceSet = "Missing";
  NewGame();
  party.AddMember(2);
  party.AddMember(3);
  // One pixel is enough to tell faces apart: a face with index n is filled with n + 1, and 0 means
  // cleared.
  const auto cell = [this](int slot) { return party.FaceSheet(slot).Pixel(10, 10); };
  const auto set = [this](int slot) { return party.FaceSheet(slot).Palette[0].Red; };
  EXPECT_EQ(cell(0), 1);
  EXPECT_EQ(set(0), 'l');  // "FaceArel"
  EXPECT_EQ(cell(1), 6);
  EXPECT_EQ(cell(2), 0);  // no image: a cleared face
  EXPECT_TRUE(party.FaceSheet(0).Transparent);
  EXPECT_EQ(party.FaceSheet(0).Width(), 48);

  // Hero 2 now stands in slot 0 and shows 6. Slot 1 has hero 3, whose image is missing, and slot 2
  // is empty, so both read 0.
  party.RemoveMember(1);  // every face moves up with its member
  EXPECT_EQ(cell(0), 6);
  EXPECT_EQ(cell(1), 0);
  EXPECT_EQ(cell(2), 0);

  RuntimeHero(3).SetFace("Other", 7);
  // Redraws slot 1, where hero 3 has stood since the leader left, from his new face: index 7 reads
  // 8.
  party.RefreshFace(1);
  EXPECT_EQ(cell(1), 8);
  RuntimeHero(2).SetFace("Other", -2147483647 - 1);  // an index from an event: clipped, never read outside
  party.RefreshFace(0);
  EXPECT_EQ(cell(0), 0);
}

TEST_F(PartyInfo, MemberNamingNoHeroRaisesTheHeroMessage) {
  NewGame();
  // Set directly to get an id that AddMember would refuse. Such a slot raises an error, unlike an
  // empty one, which gives null.
  party.Members = {1, 42};
  EXPECT_THROW(
      {
        try {
          party.Member(1);
        } catch (const std::exception& e) {
          // The text is checked here and the exception passed on, so the test also fails when
          // nothing is thrown at all.
          EXPECT_STREQ(e.what(), kMissingHero);
          throw;
        }
      },
      std::exception);
}

TEST_F(PartyInfo, ItemCountsStaySortedDenseAndWithinLimits) {
  party.GainItem(7, 150);
  EXPECT_EQ(party.ItemCount(7), 99);
  party.GainItem(7, 1);
  EXPECT_EQ(party.ItemCount(7), 99);
  // Gained out of order on purpose; each new id has to be inserted at its sorted place, with its
  // count and use count beside it.
  party.GainItem(3, 2);
  party.GainItem(11, 1);
  party.GainItem(5, 4);
  EXPECT_EQ(Items(), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {5, 4}, {7, 99}, {11, 1}}));

  // Nothing happens for id 0, non-positive counts, or an id that names no item.
  party.GainItem(0, 5);
  party.GainItem(3, 0);
  party.GainItem(3, -4);
  party.GainItem(13, 1);
  party.GainItem(70000, 1);
  party.LoseItem(3, 0);
  party.LoseItem(3, -2);
  // Item 4 exists but is not carried, so there is nothing to take.
  party.LoseItem(4, 1);
  EXPECT_EQ(Items(), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {5, 4}, {7, 99}, {11, 1}}));

  party.LoseItem(5, 10);  // more than carried: the entry goes
  EXPECT_EQ(Items(), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {7, 99}, {11, 1}}));
  // Ids, counts and use counts are parallel lists that share one index, and the stored number of
  // kinds must agree with their length.
  EXPECT_EQ(party.ItemIds.size(), party.ItemCounts.size());
  EXPECT_EQ(party.ItemIds.size(), party.ItemUseCounts.size());
  EXPECT_EQ(party.ItemKindCount, 3);
  // Positions outside the list give 0 and no error.
  EXPECT_EQ(party.ItemIdAt(3), 0);
  EXPECT_EQ(party.ItemCountAt(-1), 0);
}

TEST_F(PartyInfo, MultiUseItemsLoseAUnitEveryThirdUse) {
  Item(4, ItemRecord::Medicine).Uses = 3;
  Item(6, ItemRecord::Medicine).Uses = 0;  // never used up
  ItemRecord& invoking = Item(8, ItemRecord::Weapon);
  invoking.InvokesSkill = true;
  party.GainItem(4, 2);
  party.GainItem(6, 1);
  party.GainItem(8, 1);

  // Each use is counted, and the third takes one unit and sets the counter back to 0: two units
  // are still there after two uses, one after three.
  party.SpendItemUse(4);
  party.SpendItemUse(4);
  EXPECT_EQ(party.ItemCount(4), 2);
  party.SpendItemUse(4);
  EXPECT_EQ(party.ItemCount(4), 1);
  EXPECT_EQ(party.ItemUses(4), 0);

  party.SpendItemUse(4);
  party.GainItem(4, 1);
  party.LoseItem(4, 1);  // any loss resets the spent uses
  EXPECT_EQ(party.ItemUses(4), 0);
  // With the reset, these two uses bring the counter to 2 and the last unit stays. Had the earlier
  // use still counted, the second would be the third use and take it.
  party.SpendItemUse(4);
  party.SpendItemUse(4);
  EXPECT_EQ(party.ItemCount(4), 1);

  for (int i = 0; i < 5; ++i) {
    party.SpendItemUse(6);
    // A weapon that invokes a skill is not used up, however often it is used.
    party.SpendItemUse(8);
  }
  EXPECT_EQ(party.ItemCount(6), 1);
  EXPECT_EQ(party.ItemCount(8), 1);
  EXPECT_THROW(party.SpendItemUse(99), GameError);
}

TEST_F(PartyInfo, GoldIsClampedBothWays) {
  // The steps run in order on one party, each starting from the gold the one before left: 500,
  // then 500 - 200 = 300, then 2000300 cut to 999999. The largest amounts would leave the 32-bit
  // range if added or subtracted directly.
  struct Step {
    bool gain;
    int32_t amount, expected;
  } steps[] = {
      {true, 500, 500},
      {false, 200, 300},
      {true, 2000000, 999999},
      {true, 1, 999999},
      {false, 1000000, 0},
      {false, 1, 0},
      {true, 100, 100},
      {true, -500, 0},  // a negative gain cannot go below 0
      {true, 999999, 999999},
      {false, -5, 999999},  // nor a negative loss above the cap
      {false, -2147483647, 999999},
      {true, 2147483647, 999999},
      {false, 2147483647, 0},
  };
  for (const Step& s : steps) {
    s.gain ? party.GainGold(s.amount) : party.LoseGold(s.amount);
    EXPECT_EQ(party.Gold, s.expected) << (s.gain ? "gain " : "lose ") << s.amount;
  }
}

TEST_F(PartyInfo, TimerSetStartAndCountDown) {
  // A timer holds seconds * 60 + 59 frames, so the number shown stays for a full second: 1 gives
  // 119. The range is 0 to 359999, which is 5999 seconds and 59 frames; 6000 is cut to it, and -5
  // gives 0.
  struct Case {
    int32_t seconds, frames;
  } cases[] = {{0, 59}, {1, 119}, {6000, 359999}, {-5, 0}, {2147483647, 359999}};
  for (const Case& c : cases) {
    party.SetTimer(1, c.seconds);
    EXPECT_EQ(party.Timer(1).Frames, c.frames) << c.seconds;
  }

  // Set to 0 seconds and started: it stops at its first update.
  party.SetTimer(0, 0);
  party.StartTimer(0, true, false);
  // The timer was not started to run in battle, so reaching 0 is not reported, although it does
  // stop and disappear.
  EXPECT_FALSE(party.UpdateTimers());
  EXPECT_FALSE(party.Timer1.Active);
  EXPECT_FALSE(party.Timer1.Visible);

  // 2 seconds: shows 2 for 60 frames, then counts down, and stops on reaching 0 seconds.
  party.SetTimer(1, 2);
  party.StartTimer(1, true, true);
  int frames = 0;
  bool ranOut = false;
  // The bound ends the loop if the timer never stops. From 179 frames, 60 updates leave 119, which
  // shows 1, and 120 leave 59, which shows 0 and stops it.
  while (party.Timer2.Active && frames < 1000) {
    EXPECT_EQ(party.TimerSeconds(1), frames < 60 ? 2 : frames < 120 ? 1 : 0) << frames;
    ranOut = party.UpdateTimers();
    ++frames;
  }
  EXPECT_EQ(frames, 120);
  EXPECT_TRUE(ranOut);  // a timer that runs in battle reports reaching 0
  EXPECT_EQ(party.Timer2.Frames, 59);
  // The changes from 2 to 1 and from 1 to 0. The timer set to 0 seconds added none, as its shown
  // second never changed.
  EXPECT_EQ(hooks.PageRefreshes, 2);  // once per shown second that changed

  party.StopTimer(1);
  EXPECT_FALSE(party.UpdateTimers());
  EXPECT_EQ(party.Timer2.Frames, 59);  // a stopped timer keeps its frames
}

TEST_F(PartyInfo, TurnMatchesTable) {
  // A turn matches when it is the base plus a whole number of intervals, never before the base: 2
  // and 3 give 3, 5, 7, 9. With an interval of 0 the base alone matches.
  struct Case {
    int32_t multiplier, base;
    std::vector<int32_t> matching;  // among turns 0..9
  } cases[] = {
      {0, 3, {3}},
      {2, 3, {3, 5, 7, 9}},
      {2, 0, {0, 2, 4, 6, 8}},
      {3, 1, {1, 4, 7}},
      {1, 5, {5, 6, 7, 8, 9}},
      {-1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // a negative interval from data must not trap
  };
  for (const Case& c : cases) {
    std::vector<int32_t> got;
    for (int32_t turn = 0; turn < 10; ++turn) {
      party.Turns = turn;
      if (party.TurnMatches(c.multiplier, c.base)) got.push_back(turn);
    }
    EXPECT_EQ(got, c.matching) << c.multiplier << "n + " << c.base;
  }
  // The lowest 32-bit value divided by -1 does not fit in 32 bits, and its remainder is undefined
  // as well, so this pair must be answered without that operation.
  EXPECT_TRUE(Party::TurnCountMatches(-2147483647 - 1, -1, -2147483647 - 1));
}

TEST_F(PartyInfo, AveragesAndExhaustion) {
  NewGame();
  party.RemoveMember(1);
  // With nobody in the party both averages are 1, not 0.
  EXPECT_EQ(party.AverageAgility(), 1);
  EXPECT_EQ(party.AverageLevel(), 1);
  EXPECT_EQ(party.ExhaustionRate(), 0);  // no members: nothing to divide by

  party.AddMember(1);
  party.AddMember(2);
  veskan::Hero& a = RuntimeHero(1);
  veskan::Hero& b = RuntimeHero(2);
  b.RaiseLevel(2, false);  // levels 1 and 3
  EXPECT_EQ(party.AverageLevel(), 2);
  // Agility is 6 at level 1 and 8 at level 3, which averages 7.
  EXPECT_EQ(party.AverageAgility(), (6 + 8) / 2);
  a.Hp = a.MaxHp();
  a.Sp = a.MaxSp();
  b.Hp = b.MaxHp();
  b.Sp = b.MaxSp();
  EXPECT_EQ(party.ExhaustionRate(), 0);
  // HP weighs twice as much as SP, two parts of three; with both at 0 nothing is left and
  // exhaustion is complete.
  a.Hp = b.Hp = 0;
  a.Sp = b.Sp = 0;
  EXPECT_EQ(party.ExhaustionRate(), 100);
  // Half the HP and all SP: R = (0.5 * 2 + 1) * 100 / 3 = 66.67 -> 66, so 34.
  a.Hp = a.MaxHp() / 2;
  b.Hp = b.MaxHp() / 2;
  a.Sp = a.MaxSp();
  b.Sp = b.MaxSp();
  // The remainder is cut to 66 before it is taken from 100, which gives 34; cutting after the
  // subtraction would give 33.
  EXPECT_EQ(party.ExhaustionRate(), 34);
}

TEST_F(PartyInfo, EquippedItemsCountForHasItem) {
  Item(9, ItemRecord::Weapon);
  NewGame();
  // Puts the item on without passing through the inventory, so it is worn but not carried. HasItem
  // must look at both.
  RuntimeHero(1).SetEquipmentDirect(0, 9);
  EXPECT_EQ(party.ItemCount(9), 0);
  EXPECT_EQ(party.EquippedCount(9), 1);
  EXPECT_TRUE(party.HasItem(9));
  EXPECT_FALSE(party.HasItem(10));
}

// In the menu and in battle, which items can be used.
TEST_F(PartyInfo, CanUseItemByScene) {
  NewGame();
  SkillRecord& heal = *skillTable.FindById(1);
  heal.Scope = 3;
  heal.Affects[0] = true;
  SkillRecord& fire = *skillTable.FindById(2);
  fire.Scope = 0;
  fire.Affects[0] = true;
  SkillRecord& teleport = *skillTable.FindById(3);
  teleport.Type = 1;
  Item(1, ItemRecord::Medicine);
  ItemRecord& fieldOnlyMedicine = Item(2, ItemRecord::Medicine);
  fieldOnlyMedicine.MapOnly = true;
  ItemRecord& fieldSwitch = Item(3, ItemRecord::SwitchItem);
  fieldSwitch.SwitchOnMap = true;
  ItemRecord& battleSwitch = Item(4, ItemRecord::SwitchItem);
  battleSwitch.SwitchOnMap = false;
  battleSwitch.SwitchInBattle = true;
  Item(5, ItemRecord::SkillItem).SkillId = 1;  // healing
  Item(6, ItemRecord::SkillItem).SkillId = 2;  // attack
  Item(7, ItemRecord::SkillItem).SkillId = 3;  // teleport
  ItemRecord& forbidden = Item(8, ItemRecord::SkillItem);
  forbidden.SkillId = 1;
  forbidden.HeroUsable.Set(1, 0, 1);  // hero 1 may not use it
  Item(9, ItemRecord::Common);

  // The kind of skill decides for skill items: healing works in both scenes, the attack in battle
  // alone, and teleport in neither until it is allowed. Item 8 is closed to hero 1, the sole
  // member, which counts in the menu but not in battle.
  struct Case {
    int32_t item;
    bool menu, battle;
  } cases[] = {
      {1, true, true},  {2, true, false},  {3, true, false}, {4, false, true},  {5, true, true},
      {6, false, true}, {7, false, false}, {8, false, true}, {9, false, false},
  };
  for (const Case& c : cases) {
    system.CurrentScene = scMenu;
    EXPECT_EQ(party.CanUseItem(c.item), c.menu) << "menu, item " << c.item;
    system.CurrentScene = scBattle;
    EXPECT_EQ(party.CanUseItem(c.item), c.battle) << "battle, item " << c.item;
    // Outside the menu and battle none of the nine can be used.
    system.CurrentScene = scField;
    EXPECT_FALSE(party.CanUseItem(c.item));
  }
  system.CurrentScene = scMenu;
  // With teleporting allowed, the item that was refused above can be used from the menu.
  hooks.Teleport = true;
  EXPECT_TRUE(party.CanUseItem(7));
  // Id 0 stands for no item and is simply refused, while an id without a record raises an error.
  EXPECT_FALSE(party.CanUseItem(0));
  EXPECT_THROW(party.CanUseItem(99), GameError);

  // Nobody who can act: the healing item is not usable from the menu.
  RuntimeHero(1).AddCondition(1);
  EXPECT_FALSE(party.CanUseItem(5));
}

TEST_F(PartyInfo, SaveRoundTripAndRepairOfInconsistentSaves) {
  NewGame();
  party.AddMember(4);
  party.GainItem(2, 5);
  party.GainItem(9, 1);
  party.GainGold(1234);
  party.SetTimer(0, 10);
  party.StartTimer(0, true, true);
  party.CountBattle();
  party.CountVictory();
  party.CountStep();
  CatalogWriter out;
  party.WriteToStream(out);

  Party loaded(&env);
  CatalogReader in(out.Bytes(), "Save01.lsd");
  loaded.ReadFromStream(in);
  loaded.Loaded();
  EXPECT_EQ(loaded.Members, party.Members);
  EXPECT_EQ(loaded.ItemIds, party.ItemIds);
  EXPECT_EQ(loaded.ItemCounts, party.ItemCounts);
  EXPECT_EQ(loaded.Gold, 1234);
  // 10 * 60 + 59, the frames set above, as no update ran in between.
  EXPECT_EQ(loaded.Timer1.Frames, 659);
  EXPECT_TRUE(loaded.Timer1.RunsInBattle);
  EXPECT_EQ(loaded.Battles, 1);
  EXPECT_EQ(loaded.Victories, 1);
  EXPECT_EQ(loaded.Steps, 1);

  // A save whose counts disagree with its buffers, with unsorted and repeated items.
  std::string bytes;
  auto chunk = [&bytes](uint32_t id, const std::string& payload) {
    AppendPackedInt(bytes, id);
    AppendPackedInt(bytes, static_cast<uint32_t>(payload.size()));
    bytes += payload;
  };
  auto packed = [](uint32_t v) {
    std::string s;
    AppendPackedInt(s, v);
    return s;
  };
  chunk(1, packed(9));                                                // nine members claimed
  chunk(2, std::string("\x02\0\x02\0\x03\0\x01\0\x04\0\x05\0", 12));  // six held, 2 twice
  chunk(11, packed(3));
  // Four ids, 9, 2, 9 and 0, where three are claimed. Reading sorts them and drops the repeat and
  // the 0.
  chunk(12, std::string("\x09\0\x02\0\x09\0\0\0", 8));
  chunk(13, std::string("\x3c\x01\x3c", 3));
  chunk(14, std::string("\0\0", 2));  // shorter than the rest
  chunk(21, packed(static_cast<uint32_t>(-20)));
  bytes += '\0';
  Party repaired(&env);
  CatalogReader brokenIn(bytes, "Save02.lsd");
  repaired.ReadFromStream(brokenIn);
  // The repeated 2 is dropped and the order kept, and hero 5 falls away as the fifth member.
  EXPECT_EQ(repaired.Members, (std::vector<uint16_t>{2, 3, 1, 4}));
  EXPECT_EQ(repaired.ItemIds, (std::vector<uint16_t>{2, 9}));
  // Item 9 has 60 in both of its entries and ends with 60, so a repeat is not added up; the sum
  // would have been cut to 99.
  EXPECT_EQ(repaired.ItemCounts, (std::vector<uint8_t>{1, 60}));
  EXPECT_EQ(repaired.ItemUseCounts.size(), 2u);
  EXPECT_EQ(repaired.Gold, 0);
  // The saved 3 is replaced by the number of entries that remain.
  EXPECT_EQ(repaired.ItemKindCount, 2);
}

}  // namespace
}  // namespace veskan::testing

namespace veskan::testing {
namespace {

// Every cut of a saved party and hero list either reads or fails with a read error, and what
// was read can be used without reading outside any array.
TEST_F(PartyInfo, EveryPrefixOfASaveReadsOrFailsCleanly) {
  Condition(2).Persistence = 1;
  Item(3, ItemRecord::Weapon);
  NewGame();
  party.AddMember(2);
  party.GainItem(1, 4);
  party.GainItem(3, 1);
  party.GainGold(77);
  RuntimeHero(2).SetEquipmentDirect(0, 3);
  RuntimeHero(2).AddCondition(2);
  RuntimeHero(2).SetName("Bee");
  CatalogWriter partyBytes, heroBytes;
  party.WriteToStream(partyBytes);
  heroes.WriteToStream(heroBytes);

  for (const std::string* bytes : {&partyBytes.Bytes(), &heroBytes.Bytes()}) {
    // The upper bound is included, so the complete save is read as well as every shorter piece.
    for (size_t n = 0; n <= bytes->size(); ++n) {
      Party p(&env);
      Heroes h(&env);
      // Party and heroes find each other through the environment, so it must point at this round's
      // pair and not at the fixture's.
      env.Party = &p;
      env.Heroes = &h;
      // Just one of the two is read from the bytes; this gives the other a valid list of heroes to
      // work with.
      h.Reset();
      // Only a read error is accepted here. Any other exception leaves the test and fails it.
      try {
        CatalogReader in(std::string_view(*bytes).substr(0, n), "Save01.lsd");
        // Compares addresses, not contents, to tell which of the two buffers this round is
        // cutting.
        if (bytes == &partyBytes.Bytes())
          p.ReadFromStream(in);
        else
          h.ReadFromStream(in);
      } catch (const ReadError&) {
      }
      // Runs after a failed read too, because whatever came in before the cut has to be made
      // consistent before it is used.
      h.Loaded();
      p.Loaded();
      JsonWriter json;
      json.BeginObject();
      DumpPartyState(p, h, TextCodec("CP932"), json);
      json.EndObject();
      for (int slot = 0; slot < p.MemberCount(); ++slot) {
        veskan::Hero* member = p.Member(slot);
        member->TickConditions();
        member->TopConditions();
        (void)member->Attack();
        (void)member->MaxHp();
        (void)p.EquippedCount(3);
      }
      // An entry whose count was lost in the cut must be gone, not kept with 0.
      for (int k = 0; k < p.ItemKinds(); ++k) ASSERT_GE(p.ItemCountAt(k), 1);
    }
  }
  // The pair from the loop no longer exists, so the environment goes back to the fixture's own
  // objects before the fixture is taken down.
  env.Party = &party;
  env.Heroes = &heroes;
}

}  // namespace
}  // namespace veskan::testing
