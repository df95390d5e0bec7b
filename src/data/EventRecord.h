#pragma once
// Map events with their pages and page conditions, and the database's common events.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/EventCommand.h"
#include "data/MoveRoute.h"

namespace veskan {

// After reading a file: a field whose chunk was absent and whose reset value differs from its
// chunk default would otherwise be written on the way back; it stays absent until it changes.
void KeepAbsentChunksAbsent(CatalogBaseItem& record);

class EventPageCondition : public CatalogBaseItem {
 public:
  enum : uint8_t {
    kSwitchA = 1 << 0,
    kSwitchB = 1 << 1,
    kVariable = 1 << 2,
    kItem = 1 << 3,
    kHero = 1 << 4,
    kTimer1 = 1 << 5,
    kTimer2 = 1 << 6,
  };
  uint8_t Flags = 0;
  int32_t SwitchA = 1;
  int32_t SwitchB = 1;
  int32_t VariableId = 1;
  int32_t VariableValue = 0;
  int32_t ItemId = 1;
  int32_t HeroId = 1;
  int32_t Timer1Seconds = 0;
  int32_t Timer2Seconds = 0;
  int32_t CompareOp = 1;  // 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
};

// A record holding a command list, kept both as the bytes of its chunks and decoded.
class CommandPageRecord : public CatalogItem {
 public:
  int32_t CommandSize = 4;
  std::vector<uint8_t> CommandData = std::vector<uint8_t>(4, 0);
  EventCommandList Commands;

  void Reset() override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;
  // Decodes Commands from CommandData, for a record whose chunks were set field by field.
  void DecodeCommands(const std::string& where = "command list");

 protected:
  void BindCommands(uint32_t sizeId, uint32_t dataId, uint32_t id, CatalogVarData& d);

 private:
  // The encoding of Commands when CommandData last matched them: while Commands still encode to
  // it, the bytes as read are written back unchanged.
  mutable std::string synced_;
  // False after a read: the encoding is made when the record is first written, not at load,
  // where it would cost every start-up of a large game as much as the decoding.
  mutable bool syncedKnown_ = true;
  void SyncBytes() const;
};

class EventPageRecord : public CommandPageRecord {
 public:
  enum : uint8_t { kTriggerAction = 0, kTriggerHeroTouch, kTriggerEventTouch, kTriggerAutorun, kTriggerParallel };
  enum : uint8_t { kMoveFixed = 0, kMoveRandom, kMoveVertical, kMoveHorizontal, kMoveToward, kMoveAway, kMoveCustom };

  EventPageCondition Condition;
  std::string SpriteName;  // empty: the page shows an upper-layer tile
  int32_t SpriteIndex = 0;
  uint8_t SpriteDirection = 2;
  int32_t SpritePattern = 1;
  uint8_t SpriteTransparent = 0;
  uint8_t MoveType = 0;
  int32_t MoveFrequency = 3;
  uint8_t Trigger = 0;
  uint8_t Layer = 0;
  uint8_t OverlapForbidden = 0;
  uint8_t AnimationType = 0;
  int32_t MoveSpeed = 3;
  veskan::MoveRoute MoveRoute;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class EventPageCatalog : public Catalog<EventPageRecord> {
 public:
  EventPageCatalog() : Catalog(kMissingEventPage) {}
};

class EventRecord : public CatalogItem {
 public:
  std::string Name;
  int32_t X = 0;
  int32_t Y = 0;
  EventPageCatalog Pages;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class EventCatalog : public Catalog<EventRecord> {
 public:
  EventCatalog() : Catalog(kMissingEvent) {}
};

class CommonEventRecord : public CommandPageRecord {
 public:
  enum : uint8_t { kTriggerAutorun = 3, kTriggerParallel = 4, kTriggerCall = 5 };

  std::string Name;
  uint8_t Trigger = kTriggerCall;
  bool SwitchFlag = false;
  int32_t SwitchId = 1;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class CommonEventCatalog : public Catalog<CommonEventRecord> {
 public:
  CommonEventCatalog() : Catalog(kMissingCommonEvent) {}
};

}  // namespace veskan
