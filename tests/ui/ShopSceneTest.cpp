/*
 * Drives the shop scene in a headless game with simulated key presses and checks gold, carried
 * items, window state and the result byte. Apart from the plain limit calculation, the tests build
 * a ShopFixture, which fills a small database, resets heroes and party and adds one member. Its
 * Open starts a shop, and its Frame advances the scene by one update with at most one key down.
 * ShopState is the thread to follow: 0 is the command choice, 1 the buy list, 2 the quantity to
 * buy, 3 the wait after a purchase, 4 the sell list and 5 the quantity to sell.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/ShellHarness.h"
#include "base/Errors.h"
#include "data/ItemRecord.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "input/MultiInput.h"
#include "ui/ShopScene.h"

namespace veskan::test {
namespace {

// Tests run in parallel processes: each gets its own game folder.
std::string FolderName() {
  return "shop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid());
}

// Removes the game folder once the player on it is gone (declared before the harness).
struct FolderCleanup {
  std::string Name = FolderName();
  ~FolderCleanup() {
    // The error-code overload reports a failed removal instead of throwing, and an exception must
    // not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("veskan-test-" + Name), ignored);
  }
};

enum : int32_t { kPotion = 1, kSword = 2, kDagger = 3, kAxe = 4, kShield = 5, kFreebie = 6, kHerb = 7 };

// A headless game with one hero, a few goods, and the main form's own shop scene.
struct ShopFixture {
  ShopFixture() : harness(cleanup.Name), c(harness.form->Context()) {
    Database& db = *c.Database;
    // The count has to cover the highest item id used below, because the lambda writes straight
    // through the result of FindById.
    db.Items.ResetToCount(7);
    auto item = [&](int32_t id, const char* name, uint8_t type, int32_t price, int32_t attack) {
      ItemRecord& i = *db.Items.FindById(id);
      i.Name = name;
      i.Description = std::string("About ") + name;
      i.ItemType = type;
      i.Price = price;
      i.Attack = attack;
    };
    item(kPotion, "Potion", ItemRecord::Medicine, 100, 0);
    item(kSword, "Sword", ItemRecord::Weapon, 300, 10);
    item(kDagger, "Dagger", ItemRecord::Weapon, 50, 2);
    item(kAxe, "Axe", ItemRecord::Weapon, 200, 5);
    item(kShield, "Shield", ItemRecord::Shield, 80, 0);
    item(kFreebie, "Leaflet", ItemRecord::Common, 0, 0);
    item(kHerb, "Herb", ItemRecord::Medicine, 15, 0);
    db.Heroes.FindOrCreate(1).Name = "Arel";
    for (int s = 0; s < 3; ++s) db.Vocabulary.Shops[static_cast<size_t>(s)].Texts[0] = "Set" + std::to_string(s);
    c.Heroes->Reset();
    c.Party->Reset();
    c.Party->AddMember(1);
  }
  ShopScene& Scene() { return static_cast<ShopScene&>(*c.Scene(scShop)); }
  void Open(int32_t kind, std::vector<int32_t> goods, int32_t set = 0) {
    // The shop gets the address of result, so the fixture must outlive the open shop. The frame
    // without input that follows means a test starts after the scene's first update.
    Scene().Open({kind, set, std::move(goods), &result, {}});
    c.System->CurrentScene = scShop;
    Frame();
  }
  // One frame with `input` pressed (and repeating).
  void Frame(int input = -1) {
    // Inputs are bit positions: input 3 gives the mask 8, and the default of -1 gives an empty
    // mask rather than an invalid shift.
    c.Input->Pressed = c.Input->Repeat = input >= 0 ? 1u << input : 0u;
    Scene().Update();
    // Cleared again so that the key does not count as pressed in whatever runs next.
    c.Input->Pressed = c.Input->Repeat = 0;
  }
  veskan::Hero& Hero() { return c.Heroes->LookupById(1); }

  // Members are built in this order: the harness needs the cleanup's name, and c refers into the
  // harness. Destruction runs backwards, so the folder goes last.
  FolderCleanup cleanup;
  Harness harness;
  GameContext& c;
  // Starts at a value that is neither 0 nor 1, so a test can tell that the shop wrote it: 1 on
  // opening, 0 after a deal.
  uint8_t result = 7;
};

// The limit is the smaller of gold / price and 99 - carried: 250 gold at price 100 affords 2, but
// with 98 carried only 1 fits. At price 0 just the carried count matters, so 40 carried leaves 59.
TEST(ShopScene, BuyLimitIsBoundByGoldAndNinetyNineCarried) {
  struct Case {
    int32_t gold, price, carried, limit;
  } cases[] = {
      {250, 100, 97, 2}, {250, 100, 95, 2}, {250, 100, 98, 1}, {250, 100, 99, 0},
      {99, 100, 0, 0},   {0, 0, 0, 99},     {0, 0, 40, 59},    {999999, 1, 0, 99},
  };
  for (const Case& k : cases)
    EXPECT_EQ(ShopBuyLimit(k.gold, k.price, k.carried), k.limit)
        << k.gold << " gold, price " << k.price << ", " << k.carried << " carried";
}

TEST(ShopScene, BuyingTakesTheQuantityWithinTheLimitAndWaitsBeforeTheList) {
  ShopFixture f;
  f.c.Party->Gold = 250;
  f.Open(skBuyOnly, {kSword, kPotion});
  ShopScene& s = f.Scene();
  ASSERT_EQ(s.ShopState, 1);
  EXPECT_EQ(f.result, 1);
  f.Frame(liDown);  // the potion
  EXPECT_EQ(s.BuyWindow.CurrentItem(), kPotion);
  f.Frame(liDecision);
  ASSERT_EQ(s.ShopState, 2);
  EXPECT_EQ(s.NumberWindow.MaxQuantity, 2);
  f.Frame(liUp);  // +10 stops at the limit
  EXPECT_EQ(s.NumberWindow.Quantity, 2);
  f.Frame(liLeft);
  f.Frame(liLeft);  // not below 1
  EXPECT_EQ(s.NumberWindow.Quantity, 1);
  f.Frame(liRight);
  // The quantity is back at 2 here, so the purchase costs 200 of the 250 gold.
  f.Frame(liDecision);
  EXPECT_EQ(s.ShopState, 3);
  EXPECT_EQ(f.c.Party->Gold, 50);
  EXPECT_EQ(f.c.Party->ItemCount(kPotion), 2);
  EXPECT_EQ(f.result, 0);
  // The wait lasts 30 frames: after 29 the state is still 3, and the next frame brings the list
  // back.
  for (int i = 0; i < 29; ++i) f.Frame();
  EXPECT_EQ(s.ShopState, 3);
  f.Frame();
  EXPECT_EQ(s.ShopState, 1);
  // 50 gold buys no potion any more: the buzzer, the list stays.
  f.Frame(liDecision);
  EXPECT_EQ(s.ShopState, 1);
  f.Frame(liCancel);  // a buy-only shop is left from its list
  EXPECT_EQ(f.c.System->CurrentScene, scField);
  EXPECT_FALSE(s.IsSetUp);
}

TEST(ShopScene, FreeGoodsAreLimitedOnlyByWhatIsCarriedAndEmptyGoodsBuzz) {
  ShopFixture f;
  // With 95 carried, 99 - 95 leaves room for 4.
  f.c.Party->GainItem(kFreebie, 95);
  f.Open(skBuyOnly, {kFreebie});
  f.Frame(liDecision);
  ASSERT_EQ(f.Scene().ShopState, 2);
  EXPECT_EQ(f.Scene().NumberWindow.MaxQuantity, 4);
  f.Frame(liCancel);
  f.Frame(liCancel);

  ShopFixture g;
  g.Open(skBuyOnly, {});
  // An empty goods list still has one row, so the cursor has a place to stand and decision has a
  // row to refuse.
  EXPECT_EQ(g.Scene().BuyWindow.ItemCount, 1);
  g.Frame(liDecision);
  EXPECT_EQ(g.Scene().ShopState, 1);
}

TEST(ShopScene, SellingPaysHalfThePriceRoundedDownAndRefusesPriceZero) {
  ShopFixture f;
  f.c.Party->GainItem(kFreebie, 1);
  f.c.Party->GainItem(kHerb, 5);
  f.Open(skSellOnly, {});
  ShopScene& s = f.Scene();
  ASSERT_EQ(s.ShopState, 4);
  ASSERT_EQ(s.SellWindow.CurrentItem(), kFreebie);
  f.Frame(liDecision);  // price 0 cannot be sold
  EXPECT_EQ(s.ShopState, 4);
  f.Frame(liRight);  // the second column: the herbs
  ASSERT_EQ(s.SellWindow.CurrentItem(), kHerb);
  f.Frame(liDecision);
  ASSERT_EQ(s.ShopState, 5);
  EXPECT_EQ(s.NumberWindow.MaxQuantity, 5);
  // The quantity starts at 1, so two steps right make 3. Half of 15 is rounded down for a single
  // herb, giving 3 * 7 = 21; halving the total of 45 would give 22.
  f.Frame(liRight);
  f.Frame(liRight);
  EXPECT_EQ(s.NumberWindow.TotalPrice(), 21);
  f.Frame(liDecision);
  EXPECT_EQ(f.c.Party->Gold, 21);
  EXPECT_EQ(f.c.Party->ItemCount(kHerb), 2);
  EXPECT_EQ(f.result, 0);
}

TEST(ShopScene, CommandsLeadToBothListsAndBackWithTheReturnGreeting) {
  ShopFixture f;
  f.c.Party->Gold = 1000;
  f.Open(skBuyAndSell, {kPotion});
  ShopScene& s = f.Scene();
  ASSERT_EQ(s.ShopState, 0);
  f.Frame(liDecision);
  EXPECT_EQ(s.ShopState, 1);
  f.Frame(liCancel);
  EXPECT_EQ(s.ShopState, 0);
  f.Frame(liDown);
  f.Frame(liDecision);
  EXPECT_EQ(s.ShopState, 4);
  f.Frame(liCancel);
  EXPECT_EQ(s.ShopState, 0);
  EXPECT_EQ(s.TalkWindow.CursorIndex, 1);  // the command cursor stays where it was
  f.Frame(liCancel);
  EXPECT_EQ(f.c.System->CurrentScene, scField);
  EXPECT_EQ(f.result, 1);  // nothing bought or sold
}

TEST(ShopScene, AMessageSetBeyondTheVocabularySpeaksWithSetZero) {
  for (int32_t set : {0, 1, 2, 3, -1, 1000}) {
    ShopFixture f;
    // Opened directly, without a frame: the message set is already chosen when Open returns. No
    // result address is passed here.
    f.Scene().Open({skBuyAndSell, set, {}, nullptr, {}});
    const int32_t expected = set >= 0 && set <= 2 ? set : 0;
    EXPECT_EQ(f.Scene().Messages().Texts[0], "Set" + std::to_string(expected)) << set;
  }
}

TEST(ShopScene, IndicatorComparesTheParameterSumAndMarksWhatIsWorn) {
  ShopFixture f;
  struct Case {
    int32_t worn, item;
    bool twoWeapons;
    EquipIndicator expected;
  } cases[] = {
      {kAxe, kSword, false, eiBetter},  {kAxe, kDagger, false, eiWorse},   {kAxe, kAxe, false, eiEquipped},
      {kAxe, kShield, false, eiSame},   {0, kDagger, false, eiBetter},
      // Worse than the axe in the first hand, but the empty second hand gains from it.
      {kAxe, kDagger, true, eiBetter},
  };
  for (const Case& k : cases) {
    Hero& hero = f.Hero();
    hero.TwoWeapons = k.twoWeapons;
    // The hero is shared by all the cases, so every slot is emptied first; otherwise equipment
    // from the previous case would count in the comparison.
    for (int slot = 0; slot < Hero::kEquipSlots; ++slot) hero.SetEquipmentDirect(slot, 0);
    hero.SetEquipmentDirect(0, k.worn);
    EXPECT_EQ(EquipIndicatorFor(hero, *f.c.Database->Items.FindById(k.item)), k.expected)
        << "worn " << k.worn << ", item " << k.item << (k.twoWeapons ? ", two weapons" : "");
    // The trial leaves the hero as it was.
    EXPECT_EQ(hero.EquipmentAt(0), k.worn);
    EXPECT_EQ(hero.EquipmentAt(1), 0);
  }
}

TEST(ShopScene, AnUnknownGoodsIdRaisesTheMissingItemMessage) {
  ShopFixture f;
  // The fixture's own Open would run a frame and throw outside the expectation. Id 99 lies beyond
  // the seven records, and the error is expected from the first update.
  f.Scene().Open({skBuyOnly, 0, {99}, nullptr, {}});
  f.c.System->CurrentScene = scShop;
  EXPECT_THROW(f.Frame(), GameError);
}

}  // namespace
}  // namespace veskan::test
