// A new game built from a database file, and the party's part of the state dump.
#include <gtest/gtest.h>

#include <memory>

#include "audio/LGD_System.h"
#include "battle/BattleEnv.h"
#include "battle/DbAccess.h"
#include "battle/LGD_PartyInfo.h"
#include "battle/LGD_Player.h"
#include "data/LD_Database.h"
#include "data/TextCodec.h"
#include "shell/PartyStateDump.h"
#include "shell/Random.h"
#include "shell/StateDump.h"

namespace veskan {
namespace {

// The database as the editor would have saved it: two heroes named in Shift-JIS, a starting
// party of hero 2 then hero 1, a starting sword.
std::string EditorDatabase() {
  // ResetToCount(2) makes heroes 1 and 2, so the FindById calls below can be dereferenced without
  // a null check.
  TLcfDatabaseFile db;
  db.Heroes.ResetToCount(2);
  TLcfPlayerItem& first = *db.Heroes.FindById(1);
  first.Name = "\x83\x41\x83\x8b";  // katakana A-RU
  first.InitialLevel = 3;
  first.ExpBase = 10;
  first.ExpIncrease = 5;
  // Slot 0 holds item 1, which is made a weapon further down.
  first.InitialEquipment = {1, 0, 0, 0, 0};
  first.Curves.FillDefaults();
  TLcfPlayerItem& second = *db.Heroes.FindById(2);
  second.Name = "Bryn";
  second.Curves.FillDefaults();
  db.Items.ResetToCount(1);
  db.Items.FindById(1)->ItemType = TLcfItemItem::Weapon;
  db.System.PartyCount = 2;
  // Listed against id order, so a mix-up of position and id would show: position 0 is hero 2.
  db.System.InitialParty = {2, 1};
  db.PrepareForWrite();
  return db.Serialize();
}

// The members are built before the constructor body runs, so party and heroes can be handed to env
// although they are declared after it. Both are attached to env before they are reset. Env points
// into this object, so a TGame must not be copied or moved.
struct TGame {
  explicit TGame(const std::string& bytes) {
    database.Parse(bytes, "VESKAN.ldb");
    env.Database = BattleTablesOf(database);
    env.System = &system;
    env.Random = &random;
    env.Party = party.get();
    env.Heroes = heroes.get();
    heroes->AttachEnv(&env);
    party->AttachEnv(&env);
    heroes->Reset();
    party->Reset();
  }
  TLcfDatabaseFile database;
  TLcfgSystem system;
  TRandom random{7};
  TBattleEnv env;
  std::unique_ptr<TLcfgPlayer> heroes = std::make_unique<TLcfgPlayer>();
  std::unique_ptr<TLcfgPartyInfo> party = std::make_unique<TLcfgPartyInfo>();
};

TEST(NewGame, BuildsTheStartingPartyFromTheDatabaseFile) {
  TGame game(EditorDatabase());
  ASSERT_EQ(game.party->MemberCount(), 2);
  EXPECT_EQ(game.party->MemberId(0), 2);
  EXPECT_EQ(game.party->MemberId(1), 1);
  const TLcfgPlayerItem* arel = game.party->Member(1);
  EXPECT_EQ(arel->Level, 3);
  // Equals (10 + 5) + (10 + 2 * 5) for the two raises from level 1 to 3, with base 10 and increase
  // 5.
  EXPECT_EQ(arel->Experience, 35);
  EXPECT_EQ(arel->Hp, arel->MaxHp());
  EXPECT_EQ(arel->EquipmentAt(0), 1);
  EXPECT_EQ(game.party->ItemKinds(), 0);  // equipment put on at the start is not carried as well
}

TEST(NewGame, StateDumpListsMembersGoldAndItems) {
  TGame game(EditorDatabase());
  game.party->GainGold(250);
  game.party->GainItem(1, 3);
  // Position 0 is Bryn, so the 7 must appear in the entry with id 2.
  game.party->Member(0)->Hp = 7;
  TJsonWriter json;
  json.BeginObject();
  // Writes keys into an object the caller has opened and must close. The codec turns A-RU from 83
  // 41 83 8B into the UTF-8 bytes E3 82 A2 E3 83 AB.
  DumpPartyState(*game.party, *game.heroes, TTextCodec("CP932"), json);
  json.EndObject();
  const TLcfgPlayerItem& arel = game.heroes->LookupById(1);
  const TLcfgPlayerItem& bryn = game.heroes->LookupById(2);
  EXPECT_EQ(
      json.Text(),
      "{\"party\":[{\"id\":2,\"name\":\"Bryn\",\"level\":1,\"hp\":7,\"sp\":" + std::to_string(bryn.Sp) +
          "},{\"id\":1,\"name\":\"\xE3\x82\xA2\xE3\x83\xAB\",\"level\":3,\"hp\":" + std::to_string(arel.Hp) +
          ",\"sp\":" + std::to_string(arel.Sp) + "}],\"gold\":250,\"items\":{\"1\":3}}");
}

TEST(NewGame, StateDumpOfAMemberTheCatalogLacksShowsItsIdAlone) {
  TGame game(EditorDatabase());
  // Set directly, because the database has only heroes 1 and 2.
  game.party->Members = {9};
  TJsonWriter json;
  json.BeginObject();
  DumpPartyState(*game.party, *game.heroes, TTextCodec("CP932"), json);
  json.EndObject();
  EXPECT_EQ(json.Text(), "{\"party\":[{\"id\":9}],\"gold\":0,\"items\":{}}");
}

}  // namespace
}  // namespace veskan
