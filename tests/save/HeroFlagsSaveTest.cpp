// A save leaves out the flags of a hero that are off; loading resets each hero from the database
// first, so the flags must come back as the save had them, not as the database starts them.
#include <gtest/gtest.h>

#include "data/CatalogReader.h"
#include "data/CatalogWriter.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

class HeroFlagsSave : public BattleFixture {};

struct Flags {
  bool twoWeapons, lockEquipment, autoBattle, mightyGuard;
  bool operator==(const Flags&) const = default;
};

Flags Of(const veskan::Hero& h) { return {h.TwoWeapons, h.LockEquipment, h.AutoBattle, h.MightyGuardFlag}; }

void Set(veskan::Hero& h, const Flags& f) {
  h.TwoWeapons = f.twoWeapons;
  h.LockEquipment = f.lockEquipment;
  h.AutoBattle = f.autoBattle;
  h.MightyGuardFlag = f.mightyGuard;
}

TEST_F(HeroFlagsSave, FlagsComeBackAsSavedWhateverTheDatabaseStartsThemAs) {
  struct Case {
    const char* what;
    Flags database, inPlay;
  } cases[] = {
      {"all turned off in play", {true, true, true, true}, {false, false, false, false}},
      {"some turned off", {true, true, true, true}, {true, false, true, false}},
      {"turned on in play", {false, false, false, false}, {true, true, true, true}},
      {"as the database has them", {true, false, true, false}, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    HeroRecord& record = *heroTable.FindById(1);
    record.TwoWeapons = c.database.twoWeapons;
    record.EquipLocked = c.database.lockEquipment;
    record.AutoBattle = c.database.autoBattle;
    record.MightyGuard = c.database.mightyGuard;
    NewGame();
    ASSERT_EQ(Of(RuntimeHero(1)), c.database) << c.what;
    Set(RuntimeHero(1), c.inPlay);
    CatalogWriter saved;
    heroes.WriteToStream(saved);

    // Loaded, and saved again from what was loaded: nothing changes on the way.
    Heroes loaded(&env);
    CatalogReader in(saved.Bytes(), "Save01.lsd");
    loaded.ReadFromStream(in);
    EXPECT_EQ(Of(loaded.LookupById(1)), c.inPlay) << c.what;
    CatalogWriter resaved;
    loaded.WriteToStream(resaved);
    EXPECT_EQ(resaved.Bytes(), saved.Bytes()) << c.what;
    EXPECT_EQ(Of(loaded.LookupById(2)), Of(RuntimeHero(2))) << c.what << ": the other heroes keep theirs";
  }
}

}  // namespace
}  // namespace veskan::testing
