/*
 * Carries a map's events into and out of a save. With LiveEvents set, both directions work on the
 * characters the map already owns, pairing stored entries with them by id; with it off, the base
 * catalog handles a list of separate records made by CreateWithId.
 */
#include "map/MapEvents.h"

#include "base/Errors.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "map/GameMap.h"
#include "map/MapCharacter.h"
#include "map/MapEvent.h"

namespace veskan {

MapEvents::MapEvents(GameMap& map) : CatalogBase(kMissingEvent), map_(map) {}
MapEvents::~MapEvents() = default;

std::unique_ptr<CatalogItem> MapEvents::CreateWithId(int32_t id) const {
  if (!host_) throw GameError("Assertion failure (MapEvents): events without a map");
  auto mapEvent = std::make_unique<EventRecord>();
  mapEvent->Id = id;
  auto item = std::make_unique<MapEvent>(*host_, *mapEvent, map_.Unit().Id);
  // The item was built on this record, so the list keeps it alive; moving the pointer does not
  // move the record.
  placeholders_.push_back(std::move(mapEvent));
  return item;
}

void MapEvents::ReadFromStream(CatalogReader& in) {
  if (!LiveEvents) {
    CatalogBase::ReadFromStream(in);
    return;
  }
  exact_ = true;
  if (!AcceptStored) {
    // Made for another version of the map: the map load's events stay.
    in.Seek(in.Size());
    return;
  }
  uint32_t count = in.ReadPackedInt();
  in.CheckCount(count, 2, "event count");
  size_t next = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t id = static_cast<int32_t>(in.ReadPackedInt());
    MapEvent* target = nullptr;
    // With map ids 1, 2, 3 and stored ids 1, 3, the second is found at index 2 while next is 1, so
    // exact_ turns false.
    for (size_t k = 0; k < map_.Events.size() && !target; ++k) {
      MapEvent* e = map_.Events[k]->AsEvent();
      if (e && e->Id == id) {
        target = e;
        if (k != next) exact_ = false;
        next = k + 1;
      }
    }
    if (target) {
      target->ReadFromStream(in);
    } else {
      // An event the map no longer has: read and dropped.
      exact_ = false;
      {
        // The inner block destroys scratch before the record it was built on is cleared.
        std::unique_ptr<CatalogItem> scratch = CreateWithId(id);
        scratch->ReadFromStream(in);
      }
      placeholders_.clear();
    }
  }
}

void MapEvents::WriteToStream(CatalogWriter& out) const {
  if (!LiveEvents) {
    CatalogBase::WriteToStream(out);
    return;
  }
  uint32_t count = 0;
  for (const auto& c : map_.Events)
    if (c->AsEvent()) ++count;
  out.WritePackedInt(count);
  for (const auto& c : map_.Events)
    if (MapEvent* e = c->AsEvent()) {
      out.WritePackedInt(static_cast<uint32_t>(e->Id));
      e->WriteToStream(out);
    }
}

}  // namespace veskan
