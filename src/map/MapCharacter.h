#pragma once
// What the map and the field scene ask of every character on the map: the party's character,
// the vehicles and the runtime events each answer these.
#include <cstdint>

namespace veskan {

class ScreenBoard;
class MapEvent;

class MapCharacter {
 public:
  enum : int { kLayerBelow = 0, kLayerSame = 1, kLayerAbove = 2 };

  virtual ~MapCharacter() = default;
  virtual void Update() = 0;
  virtual void Draw(ScreenBoard& board) = 0;

  virtual int32_t MapX() const = 0;
  virtual int32_t MapY() const = 0;
  virtual int Layer() const { return kLayerSame; }
  // The sprite's bottom centre on the screen, pixels.
  virtual int ScreenX() const = 0;
  virtual int ScreenY() const = 0;
  virtual bool IsVisibleOnScreen() const { return true; }
  virtual bool IsParty() const { return false; }
  // Map events: the event id, 0 for others.
  virtual int32_t EventId() const { return 0; }
  virtual bool IsThrough() const { return false; }
  // The tile shown instead of a character sheet (its upper index 0..143), -1 for a sheet.
  virtual int32_t TileSprite() const { return -1; }
  // The runtime map event this is, or null for other characters.
  virtual MapEvent* AsEvent() { return nullptr; }

  bool UpdatedThisFrame = false;
};

}  // namespace veskan
