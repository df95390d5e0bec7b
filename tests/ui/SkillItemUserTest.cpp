// Who uses a skill item from the menu: the member of the highest level, the first in the party's
// order among equals.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "ui/MenuUse.h"

namespace veskan::test {
namespace {

class SkillItemUser : public ::testing::Test, public MenuFixture {};

TEST_F(SkillItemUser, IsTheHighestLevelAndTheFirstAmongEquals) {
  SkillRecord& heal = NewSkill(0, 3, "Heal");
  heal.Affects[0] = true;
  heal.BaseEffect = 20;
  const int32_t scroll = ItemFor(heal).Id;
  struct Case {
    int32_t arelLevel, brynLevel;
    bool brynFirst;
    int32_t user;
  } cases[] = {
      {3, 3, false, kArel},
      {3, 3, true, kBryn},
      {2, 3, false, kBryn},
      {4, 3, true, kArel},
  };
  for (const Case& k : cases) {
    Hero(kArel).Level = k.arelLevel;
    Hero(kBryn).Level = k.brynLevel;
    c.Party->RemoveMember(kArel);
    c.Party->RemoveMember(kBryn);
    c.Party->AddMember(k.brynFirst ? kBryn : kArel);
    c.Party->AddMember(k.brynFirst ? kArel : kBryn);
    ASSERT_EQ(c.Party->MemberCount(), 2);
    const veskan::Hero* user = veskan::SkillItemUser(c, scroll);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Id, k.user) << k.arelLevel << " " << k.brynLevel << (k.brynFirst ? ", Bryn first" : "");
  }
}

}  // namespace
}  // namespace veskan::test
