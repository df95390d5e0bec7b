// The party's character takes its sprite from the leader and counts its steps with the members.
#include <gtest/gtest.h>

#include "CharsFixture.h"
#include "game/BattleFixture.h"

namespace veskan::test {
namespace {

class PartyMembers : public veskan::testing::BattleFixture {};

TEST_F(PartyMembers, LeaderSpriteAndStepsComeFromTheMembers) {
  heroTable.FindById(2)->CharSet = "Bryn";
  heroTable.FindById(2)->CharIndex = 3;
  heroTable.FindById(2)->CharTransparent = true;
  NewGame();
  CharsWorld w;
  w.Field->Members = &party;
  while (party.MemberCount() > 0) party.RemoveMember(party.MemberId(0));
  w.Party().SpriteName = "Stale";
  w.Party().RefreshSprite();
  EXPECT_TRUE(w.Party().SpriteName.empty()) << "no members: no sprite";
  party.AddMember(2);
  w.Party().RefreshSprite();
  EXPECT_EQ(w.Party().SpriteName, "Bryn");
  EXPECT_EQ(w.Party().SpriteIndex, 3);
  EXPECT_EQ(w.Party().Transparency, 3);
  w.Party().MoveTo(1, 3, 3);
  w.Hold(2);
  w.Frames(16);
  EXPECT_EQ(w.Party().Y, 5);
  EXPECT_EQ(party.Steps, 2);
}

}  // namespace
}  // namespace veskan::test
