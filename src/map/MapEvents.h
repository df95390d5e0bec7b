#pragma once
// The runtime events as the save file holds them: chunk 11 of the map state. In the game the
// list is a view of the map's own events; a tool reading a save without the game's map holds the
// events it reads as records of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

class GameMap;
class EventRecord;
class CharacterHost;

class MapEvents : public CatalogBase {
 public:
  explicit MapEvents(GameMap& map);
  ~MapEvents() override;

  // The host of records made by CreateWithId; set when the map is attached to its characters.
  void SetHost(CharacterHost* host) { host_ = host; }
  // On: reading and writing go to the map's events (the running game). Off: to this list's own
  // records (tools).
  bool LiveEvents = false;
  // Live mode: whether a save's events are taken; when not, they are passed over and the map's
  // events stay as the map load made them.
  bool AcceptStored = true;

  std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;

 private:
  GameMap& map_;
  CharacterHost* host_ = nullptr;
  // The map events behind records of a list that is not live: one per record made.
  mutable std::vector<std::unique_ptr<EventRecord>> placeholders_;
};

}  // namespace veskan
