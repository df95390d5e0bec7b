// A new game built from a database file, and the party's part of the state dump.
#include <gtest/gtest.h>

#include <memory>

#include "app/PartyStateDump.h"
#include "app/StateDump.h"
#include "base/Random.h"
#include "base/TextCodec.h"
#include "data/Database.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

// The database as the editor would have saved it: two heroes named in Shift-JIS, a starting
// party of hero 2 then hero 1, a starting sword.
std::string EditorDatabase() {
  Database db;
  db.Heroes.ResetToCount(2);
  HeroRecord& first = *db.Heroes.FindById(1);
  // Two double-byte characters in the database's own encoding; the names stay in it until they are
  // written out.
  first.Name = "\x83\x41\x83\x8b";  // katakana A-RU
  first.InitialLevel = 3;
  first.ExpBase = 10;
  first.ExpIncrease = 5;
  first.InitialEquipment = {1, 0, 0, 0, 0};
  first.Curves.FillDefaults();
  HeroRecord& second = *db.Heroes.FindById(2);
  second.Name = "Bryn";
  second.Curves.FillDefaults();
  db.Items.ResetToCount(1);
  db.Items.FindById(1)->ItemType = ItemRecord::Weapon;
  db.System.PartyCount = 2;
  db.System.InitialParty = {2, 1};
  // Must run before Serialize. Game then parses the resulting bytes, so these tests pass through
  // the file format and do not just share records in memory.
  db.PrepareForWrite();
  return db.Serialize();
}

// Wires a database, heroes and party together without the rest of the program. The environment
// holds plain pointers to the other members, so a Game has to stay where it was built.
struct Game {
  explicit Game(const std::string& bytes) {
    database.Parse(bytes, "VESKAN.ldb");
    // The tables are taken from the database, so parsing comes first.
    env.Database = BattleTablesOf(database);
    env.System = &system;
    env.Random = &random;
    env.Party = party.get();
    env.Heroes = heroes.get();
    heroes->AttachEnv(&env);
    party->AttachEnv(&env);
    // Heroes are rebuilt before the party, whose members are looked up among them.
    heroes->Reset();
    party->Reset();
  }
  Database database;
  SystemState system;
  Random random{7};
  BattleEnv env;
  std::unique_ptr<Heroes> heroes = std::make_unique<Heroes>();
  std::unique_ptr<Party> party = std::make_unique<Party>();
};

TEST(NewGame, BuildsTheStartingPartyFromTheDatabaseFile) {
  Game game(EditorDatabase());
  ASSERT_EQ(game.party->MemberCount(), 2);
  EXPECT_EQ(game.party->MemberId(0), 2);
  EXPECT_EQ(game.party->MemberId(1), 1);
  const Hero* arel = game.party->Member(1);
  EXPECT_EQ(arel->Level, 3);
  // Two levels above the first: 2 * 10 + 5 + 10.
  EXPECT_EQ(arel->Experience, 35);
  EXPECT_EQ(arel->Hp, arel->MaxHp());
  EXPECT_EQ(arel->EquipmentAt(0), 1);
  EXPECT_EQ(game.party->ItemKinds(), 0);  // equipment put on at the start is not carried as well
}

TEST(NewGame, StateDumpListsMembersGoldAndItems) {
  Game game(EditorDatabase());
  game.party->GainGold(250);
  game.party->GainItem(1, 3);
  game.party->Member(0)->Hp = 7;
  JsonWriter json;
  json.BeginObject();
  // The codec turns the stored name into UTF-8, so the four bytes 83 41 83 8B come out as the six
  // in the expected text. HP is the live value, 7, and the sword worn by hero 1 is not added to
  // the three carried.
  DumpPartyState(*game.party, *game.heroes, TextCodec("CP932"), json);
  json.EndObject();
  const Hero& arel = game.heroes->LookupById(1);
  const Hero& bryn = game.heroes->LookupById(2);
  EXPECT_EQ(
      json.Text(),
      "{\"party\":[{\"id\":2,\"name\":\"Bryn\",\"level\":1,\"hp\":7,\"sp\":" + std::to_string(bryn.Sp) +
          "},{\"id\":1,\"name\":\"\xE3\x82\xA2\xE3\x83\xAB\",\"level\":3,\"hp\":" + std::to_string(arel.Hp) +
          ",\"sp\":" + std::to_string(arel.Sp) + "}],\"gold\":250,\"items\":{\"1\":3}}");
}

TEST(NewGame, StateDumpOfAMemberTheCatalogLacksShowsItsIdAlone) {
  Game game(EditorDatabase());
  // Written straight into the list, because AddMember turns away a hero without a record. The
  // database here has just two.
  game.party->Members = {9};
  JsonWriter json;
  json.BeginObject();
  DumpPartyState(*game.party, *game.heroes, TextCodec("CP932"), json);
  json.EndObject();
  EXPECT_EQ(json.Text(), "{\"party\":[{\"id\":9}],\"gold\":0,\"items\":{}}");
}

}  // namespace
}  // namespace veskan
