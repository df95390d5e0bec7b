#pragma once
// The runtime form of one map event: a map character that shows and moves by the active page of
// its map event.
#include <cstdint>
#include <memory>

#include "map/LGD_Character.h"

namespace veskan {

class TLcfEventItem;
class TLcfEventPageItem;
class TLcfEventCondition;
class TLcfgRegularScripter;

class TLcfgEventItem : public TLcfgCharacter {
 public:
  TLcfgEventItem(TCharacterHost& host, const TLcfEventItem& mapEvent, int32_t mapId);
  ~TLcfgEventItem() override;

  void Reset() override;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;
  // A saved event takes its page again once its state is read.
  void ReadFromStream(TCatalogReader& in) override;
  // Takes the highest page whose conditions hold; an unchanged page keeps its state.
  void SelectPage();
  const TLcfEventItem& MapEvent() const { return mapEvent_; }
  const TLcfEventPageItem* Page() const { return page_; }
  int32_t PageId() const;

  bool HasActivePage() const override { return page_ != nullptr; }
  int PageTrigger() const override;
  // Marks the event started for the main interpreter (and turns it toward the party).
  void Start();
  void StartFromParty(bool byKey) override;
  bool CheckTouchHere();
  bool CheckTouchAhead();
  void Move(int direction) override;
  void DecideMove() override;
  void UpdateFacing() override;
  void Update() override;
  void Draw(TVireonBoard& board) override;
  TLcfgEventItem* AsEvent() override { return this; }

  int32_t PageRouteIndex = 0;
  bool Started = false;
  bool StartedByKey = false;
  // Runs the page when its trigger is the parallel process; made when the game has an
  // interpreter to give (never for a map drawn by a tool).
  TLcfgRegularScripter* Interpreter() const { return interpreter_.get(); }

 private:
  void TakePage(const TLcfEventPageItem& page);
  void MoveByPage();

  const TLcfEventItem& mapEvent_;
  int32_t mapId_;
  const TLcfEventPageItem* page_ = nullptr;
  std::unique_ptr<TLcfgRegularScripter> interpreter_;
};

}  // namespace veskan
