/*
 * Reads and writes the runtime events of a save. In live mode the stored records are matched by id
 * to the events the map load has already made, so those must exist before reading; otherwise the
 * base catalog holds records of its own. Reading creates no new map events, and writing follows
 * the map's order.
 */
#include "map/LGD_EventList.h"

#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "map/LGD_Event.h"
#include "map/LGD_Map.h"
#include "map/MapCharacter.h"
#include "shell/Errors.h"

namespace veskan {

TLcfgEvent::TLcfgEvent(TLcfgMap& map) : TCatalogBase(kMissingEvent), map_(map) {}
TLcfgEvent::~TLcfgEvent() = default;

std::unique_ptr<TCatalogItem> TLcfgEvent::CreateWithId(int32_t id) const {
  if (!host_) throw EVeskanError("Assertion failure (LGD_EventList): events without a map");
  auto mapEvent = std::make_unique<TLcfEventItem>();
  mapEvent->Id = id;
  auto item = std::make_unique<TLcfgEventItem>(*host_, *mapEvent, map_.Unit().Id);
  // The item refers to this map event, so the list keeps it alive.
  placeholders_.push_back(std::move(mapEvent));
  return item;
}

void TLcfgEvent::ReadFromStream(TCatalogReader& in) {
  if (!LiveEvents) {
    TCatalogBase::ReadFromStream(in);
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
    TLcfgEventItem* target = nullptr;
    for (size_t k = 0; k < map_.Events.size() && !target; ++k) {
      TLcfgEventItem* e = map_.Events[k]->AsEvent();
      if (e && e->Id == id) {
        target = e;
        // Stored events should follow the map's order: with map ids 1, 2, 3 and stored ids 1, 3,
        // the second is found at index 2 where 1 was expected.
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
        std::unique_ptr<TCatalogItem> scratch = CreateWithId(id);
        scratch->ReadFromStream(in);
      }
      placeholders_.clear();
    }
  }
}

void TLcfgEvent::WriteToStream(TCatalogWriter& out) const {
  if (!LiveEvents) {
    TCatalogBase::WriteToStream(out);
    return;
  }
  // The count precedes the records, so events are counted in a pass of their own.
  uint32_t count = 0;
  for (const auto& c : map_.Events)
    if (c->AsEvent()) ++count;
  out.WritePackedInt(count);
  for (const auto& c : map_.Events)
    if (TLcfgEventItem* e = c->AsEvent()) {
      out.WritePackedInt(static_cast<uint32_t>(e->Id));
      e->WriteToStream(out);
    }
}

}  // namespace veskan
