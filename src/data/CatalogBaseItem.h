#pragma once
// The base of every record: its chunks read, planned and written, and the chunk order it
// remembers from the file it was read from.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CatalogVarData.h"
#include "data/ChunkTrace.h"

namespace veskan {

class CatalogReader;
class CatalogWriter;

class CatalogBaseItem {
 public:
  CatalogBaseItem() = default;
  CatalogBaseItem(const CatalogBaseItem&) = default;
  CatalogBaseItem& operator=(const CatalogBaseItem&) = default;
  virtual ~CatalogBaseItem() = default;

  virtual void BindChunk(uint32_t id, CatalogVarData& d, bool reading) = 0;
  virtual void Reset() {}
  virtual void Assign(const CatalogBaseItem& source);
  virtual void ReadFromStream(CatalogReader& in);
  virtual void WriteToStream(CatalogWriter& out) const;

  // The ids this class binds, ascending.
  const std::vector<uint32_t>& BoundIds() const;
  // The bound ids that hold a list or a nested record, ascending.
  const std::vector<uint32_t>& NestedIds() const;
  // Fills `d` for `id` (cleared first); false when the id is not bound.
  bool Describe(uint32_t id, CatalogVarData& d, bool reading = false) const;

  // The chunks of a record without the record's framing: `untilEnd` reads to the end of the
  // stream with no end marker (the outer level of some files), and writes no end marker.
  void ReadChunks(CatalogReader& in, bool untilEnd);
  void WriteChunks(CatalogWriter& out, bool endMarker) const;

  // The chunk order remembered from a file; empty and not traced for a record made in memory.
  bool Traced() const { return traced_; }
  const std::vector<ChunkTrace>& Trace() const;
  void SetTrace(std::vector<ChunkTrace> trace) {
    trace_ = std::move(trace);
    traced_ = true;
    plain_ = false;
  }
  void ClearTrace() {
    trace_.clear();
    traced_ = false;
    plain_ = false;
  }

  // One chunk as WriteToStream will write it, in write order.
  struct PlannedChunk {
    uint32_t Id;
    const std::string* RawBytes;       // set: these bytes are written as they are
    CatalogVarData Binding;            // otherwise: the field is written
    bool Bound = false;                // Binding describes the chunk's field (also with RawBytes)
    const ChunkTrace* From = nullptr;  // the remembered chunk, when traced
  };
  std::vector<PlannedChunk> PlanChunks() const;

 private:
  friend class CatalogBase;
  std::vector<ChunkTrace> trace_;
  bool traced_ = false;
  // Read from a file that held exactly what the plain rules write, in their order: nothing
  // needs remembering, and Trace() lists what the plain rules write now.
  bool plain_ = false;
  mutable std::vector<ChunkTrace> plainTrace_;
  bool justReset_ = false;  // made and reset by a list reader: reading need not reset it again
};

// A nested record back to its reset values, forgetting the chunks of any earlier read.
inline void ResetRecord(CatalogBaseItem& record) {
  record.Reset();
  record.ClearTrace();
}

}  // namespace veskan
