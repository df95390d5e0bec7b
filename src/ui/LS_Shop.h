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

#include "graphics/GR_CharSet.h"
#include "shell/LS_Base.h"
#include "ui/GameWindows.h"
#include "ui/ShopWindows.h"

namespace veskan {

class TLcfgPlayerItem;
struct TLcfVocabularyShop;

enum TShopKind : int32_t { skBuyAndSell = 0, skBuyOnly = 1, skSellOnly = 2 };

// What the shop command gives the scene.
struct TShopRequest {
  int32_t ShopKind = skBuyAndSell;
  int32_t MessageSet = 0;  // a set the vocabulary lacks speaks with set 0
  std::vector<int32_t> Goods;
  // The event's branch result: 1 when nothing was bought or sold, 0 otherwise; may be none.
  uint8_t* ResultCell = nullptr;
  // Receives the same result, for a caller whose cell may be gone by then (checked by it).
  std::function<void(uint8_t)> ResultSink;
};

// The indicator above a hero for a piece of equipment.
enum TEquipIndicator : int { eiBetter = 0, eiSame = 1, eiWorse = 2, eiEquipped = 3 };
// Trial-equips `itemId` on `hero` and puts the hero's equipment back.
TEquipIndicator EquipIndicatorFor(TLcfgPlayerItem& hero, const TLcfItemItem& item);

class TLcfShopScene : public TLcfScene {
 public:
  explicit TLcfShopScene(GameContext& context);
  // Fills in the next visit; the caller then switches to the shop.
  void Open(const TShopRequest& request);
  void Reset() override;
  void Update() override;
  void Draw() override;
  // The message set that speaks this visit.
  const TLcfVocabularyShop& Messages() const;

  TLcfWindow TalkWindow;
  TLcfWindow BlankWindow;
  TLcfHelpWindow HelpWindow;
  TLcfShopBuyItemWindow BuyWindow;
  TLcfShopSellItemWindow SellWindow;
  TLcfShopItemNumberWindow NumberWindow;
  TLcfWindow PartyWindow;
  TLcfWindow PossessionWindow;
  TLcfGoldWindow GoldWindow;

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

  TLcfCharSetGraphic charSets_;
};

}  // namespace veskan
