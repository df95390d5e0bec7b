#pragma once
// The interpreter's call stack: each frame a copy of a command list with its position and the
// selector bytes of the branches it is inside.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Catalog.h"
#include "data/EventCommand.h"
#include "data/FixedMessages.h"

namespace veskan {

// One frame of the call stack.
class InterpreterFrame : public CatalogItem {
 public:
  int32_t CommandSize = 0;
  std::vector<uint8_t> CommandData;
  EventCommandList Commands;
  int32_t Pc = 0;
  int32_t EventId = 0;
  bool StartedByKey = false;
  int32_t BranchSize = 0;
  std::vector<uint8_t> BranchResults;
  // Tells this frame from any other made during the run (not saved): results that arrive later
  // find their frame by it.
  const uint64_t Serial;

  InterpreterFrame();

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;

  // Grows the selector bytes to hold `indent`; new bytes are 0.
  void EnsureBranchSlot(int32_t indent);
  uint8_t& Branch(int32_t indent);
  // The command at Pc, or null past the end.
  const EventCommand* Current() const;
};

class InterpreterStack : public Catalog<InterpreterFrame> {
 public:
  InterpreterStack() : Catalog(kMissingEvent) {}
  InterpreterFrame& Top() const { return *ItemAt(static_cast<int64_t>(Count()) - 1); }
  InterpreterFrame& Push();
  void Pop();
  // Every frame removed.
  void PopAll();
  // While held, removed frames stay alive (the command that removed them still reads its line)
  // until Release.
  void Hold() { ++holds_; }
  void Release();
  // The frame with this serial, or null when it is gone.
  InterpreterFrame* FindSerial(uint64_t serial) const;

 private:
  int holds_ = 0;
  std::vector<std::unique_ptr<CatalogItem>> retired_;
};

}  // namespace veskan
