#pragma once
// The runtime form of one map event: a map character that shows and moves by the active page of
// its map event.
#include <cstdint>
#include <memory>

#include "map/Character.h"

namespace veskan {

class EventRecord;
class EventPageRecord;
class EventPageCondition;
class EventProcess;

class MapEvent : public Character {
 public:
  MapEvent(CharacterHost& host, const EventRecord& mapEvent, int32_t mapId);
  ~MapEvent() override;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // A saved event takes its page again once its state is read.
  void ReadFromStream(CatalogReader& in) override;
  // Takes the highest page whose conditions hold; an unchanged page keeps its state.
  void SelectPage();
  const EventRecord& Record() const { return mapEvent_; }
  const EventPageRecord* Page() const { return page_; }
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
  void Draw(ScreenBoard& board) override;
  MapEvent* AsEvent() override { return this; }

  int32_t PageRouteIndex = 0;
  bool Started = false;
  bool StartedByKey = false;
  // Runs the page when its trigger is the parallel process; made when the game has a maker of
  // processes (never for a map drawn by a tool).
  EventProcess* Interpreter() const { return process_.get(); }

 private:
  void TakePage(const EventPageRecord& page);
  void MoveByPage();

  const EventRecord& mapEvent_;
  int32_t mapId_;
  const EventPageRecord* page_ = nullptr;
  std::unique_ptr<EventProcess> process_;
};

}  // namespace veskan
