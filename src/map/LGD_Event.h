#pragma once
// The runtime form of one map event: a map character that shows and moves by the active page of
// its map event.
#include <cstdint>

#include "map/LGD_Character.h"

namespace veskan {

class TLcfEventItem;
class TLcfEventPageItem;
class TLcfEventCondition;

class TLcfgEventItem : public TLcfgCharacter {
 public:
  TLcfgEventItem(TCharacterHost& host, const TLcfEventItem& mapEvent, int32_t mapId);

  void Reset() override;
  // Takes the highest page whose conditions hold; an unchanged page keeps its state.
  void SelectPage();
  const TLcfEventItem& MapEvent() const { return mapEvent_; }
  const TLcfEventPageItem* Page() const { return page_; }
  int32_t PageId() const;

  bool HasActivePage() const override { return page_ != nullptr; }
  int PageTrigger() const override;
  void DecideMove() override;
  void UpdateFacing() override;
  void Update() override;
  void Draw(TVireonBoard& board) override;

  int32_t PageRouteIndex = 0;

 protected:
  // Switches, variables, items, members and timers are read by the game state's own code once it
  // is there; until then only a page that asks for none of them holds.
  virtual bool ConditionHolds(const TLcfEventCondition& condition) const;

 private:
  void TakePage(const TLcfEventPageItem& page);
  void MoveByPage();

  const TLcfEventItem& mapEvent_;
  int32_t mapId_;
  const TLcfEventPageItem* page_ = nullptr;
};

}  // namespace veskan
