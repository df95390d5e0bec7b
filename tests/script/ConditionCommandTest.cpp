// The change-condition command: it gives or takes exactly the condition it names, to the heroes
// it names.
#include <gtest/gtest.h>

#include "StateFixture.h"

namespace veskan::test {
namespace {

enum { kAllMembers = 0, kHeroId = 1 };
enum { kGain = 0, kLose = 1 };

TEST(ConditionCommand, GivesAndTakesOnlyTheConditionItNames) {
  struct Case {
    const char* what;
    std::vector<int32_t> params;
    bool start3;                            // both heroes hold 2, and 3 when this is set
    bool first2, first3, second2, second3;  // hero 1 and hero 2 with conditions 2 and 3 after
  } cases[] = {
      {"take 2 from hero 2", {kHeroId, 2, kLose, 2}, true, true, true, false, true},
      {"take 3 from every member", {kAllMembers, 0, kLose, 3}, true, true, false, true, false},
      {"give 3 to hero 1", {kHeroId, 1, kGain, 3}, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    StateFixture f("condition-command", {1, 2});
    f.world->Database->Conditions.FindOrCreate(3).Name = "Daze";
    Hero& a = f.RuntimeHero(1);
    Hero& b = f.RuntimeHero(2);
    for (Hero* h : {&a, &b}) {
      h->AddCondition(2);
      if (c.start3) h->AddCondition(3);
    }
    f.Run({Cmd(10480, 0, c.params)});
    EXPECT_EQ(a.HasCondition(2), c.first2) << c.what;
    EXPECT_EQ(a.HasCondition(3), c.first3) << c.what;
    EXPECT_EQ(b.HasCondition(2), c.second2) << c.what;
    EXPECT_EQ(b.HasCondition(3), c.second3) << c.what;
  }
}

}  // namespace
}  // namespace veskan::test
