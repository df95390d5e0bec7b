// Entering another map plays its music as the map tree decides.
#include <gtest/gtest.h>

#include "CharsFixture.h"
#include "game/SystemState.h"

namespace veskan::test {
namespace {

TEST(PartyMapMusic, EnteringAMapFollowsTheTreesMusicSetting) {
  CharsWorld w;
  SystemState system;  // without audio it only records what would play
  w.Field->System = &system;
  MapInfo& town = w.Tree.FindOrCreate(2);
  town.MusicMode = MapInfo::kMusicPlay;
  town.Music.Name = "Town";
  MapInfo& shop = w.Tree.FindOrCreate(3);
  shop.ParentId = 2;  // mode 0: the parent decides
  MapInfo& cave = w.Tree.FindOrCreate(4);
  cave.MusicMode = MapInfo::kMusicKeep;

  w.Party().MoveTo(3, 1, 1);
  EXPECT_EQ(system.CurrentMusic.Name, "Town");
  system.CurrentMusic.Name = "Battle";
  w.Party().MoveTo(4, 1, 1);
  EXPECT_EQ(system.CurrentMusic.Name, "Battle") << "keep what plays";
  w.Party().MoveTo(4, 2, 2);
  EXPECT_EQ(system.CurrentMusic.Name, "Battle") << "the same map plays nothing";

  // Aboard a vehicle the map's music waits for the party to leave it.
  w.Party().Aboard = true;
  w.Party().MoveTo(2, 1, 1);
  EXPECT_EQ(system.CurrentMusic.Name, "Battle");
  EXPECT_EQ(system.FieldMusic.Name, "Town");
}

}  // namespace
}  // namespace veskan::test
