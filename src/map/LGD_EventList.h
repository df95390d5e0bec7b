#pragma once
// The runtime events as the save file holds them: chunk 11 of the map state. In the game the
// list is a view of the map's own events; a tool reading a save without the game's map holds the
// events it reads as records of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

class TLcfgMap;
class TLcfEventItem;
class TCharacterHost;

class TLcfgEvent : public TCatalogBase {
 public:
  explicit TLcfgEvent(TLcfgMap& map);
  ~TLcfgEvent() override;

  // The host of records made by CreateWithId; set when the map is attached to its characters.
  void SetHost(TCharacterHost* host) { host_ = host; }
  // On: reading and writing go to the map's events (the running game). Off: to this list's own
  // records (tools).
  bool LiveEvents = false;
  // Live mode: whether a save's events are taken; when not, they are passed over and the map's
  // events stay as the map load made them.
  bool AcceptStored = true;

  std::unique_ptr<TCatalogItem> CreateWithId(int32_t id) const override;
  void ReadFromStream(TCatalogReader& in) override;
  void WriteToStream(TCatalogWriter& out) const override;

 private:
  TLcfgMap& map_;
  TCharacterHost* host_ = nullptr;
  // The map events behind records of a list that is not live: one per record made.
  mutable std::vector<std::unique_ptr<TLcfEventItem>> placeholders_;
};

}  // namespace veskan
