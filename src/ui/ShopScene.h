#pragma once
// The shop: buying from the goods an event offers and selling from the party's items, spoken
// through one of the vocabulary's shop message sets, with the heroes shown beside the goods and
// an indicator of whether a piece of equipment would make them stronger.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Scene.h"
#include "game/SceneRequests.h"
#include "graphics/CharSetGraphic.h"
#include "ui/ShopBuyWindow.h"
#include "ui/ShopGoods.h"
#include "ui/ShopNumberWindow.h"
#include "ui/ShopSellWindow.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class Hero;
struct ShopTerms;

// The indicator above a hero for a piece of equipment.
enum EquipIndicator : int { eiBetter = 0, eiSame = 1, eiWorse = 2, eiEquipped = 3 };
// Trial-equips `itemId` on `hero` and puts the hero's equipment back.
EquipIndicator EquipIndicatorFor(Hero& hero, const ItemRecord& item);

class ShopScene : public Scene, public ShopStarter {
 public:
  explicit ShopScene(GameContext& context);
  // Fills in the next visit; the caller then switches to the shop.
  void Open(const ShopRequest& request) override;
  void Reset() override;
  void Update() override;
  void Draw() override;
  // The message set that speaks this visit.
  const ShopTerms& Messages() const;

  Window TalkWindow;
  Window BlankWindow;
  veskan::HelpWindow HelpWindow;
  ShopBuyWindow BuyWindow;
  ShopSellWindow SellWindow;
  ShopNumberWindow NumberWindow;
  Window PartyWindow;
  Window PossessionWindow;
  veskan::GoldWindow GoldWindow;

  std::vector<int32_t> ShopItems;
  int32_t ShopKind = skBuyAndSell;
  int32_t MessageSet = 0;
  uint8_t* ResultCell = nullptr;
  std::function<void(uint8_t)> ResultSink;
  // The last visit's outcome as the result cell holds it: 1 nothing traded, 0 something.
  uint8_t Result = 1;
  uint8_t ShopState = 0;
  int32_t WaitCounter = 0;
  int32_t SoldItem = 0;
  int32_t TextLeft = 8;
  int32_t TextMaxBytes = 50;
  bool IsSetUp = false;

 private:
  void Setup();
  const std::string& Message(int index) const;
  void DrawTalk(int y, std::string_view text);
  void Prompt(int index);
  void SetResult(uint8_t value);

  void EnterCommands(bool firstGreeting);
  void EnterBuyList();
  void EnterBuyQuantity();
  void EnterBought();
  void EnterSellList();
  void EnterSellQuantity();
  void EnterSold();
  void Leave();
  void ShowPossession(int32_t itemId);

  void UpdateCommands();
  void UpdateList(bool selling);
  void UpdateQuantity(bool selling);
  void UpdateWait(bool selling);
  void DrawPartyLineUp(int32_t itemId);

  CharSetGraphic charSets_;
};

}  // namespace veskan
