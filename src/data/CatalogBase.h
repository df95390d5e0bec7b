#pragma once
// The base of every list of records: items kept sorted by id, read and written with their ids.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/CatalogItem.h"
#include "data/FixedMessages.h"

namespace veskan {

class CatalogReader;
class CatalogWriter;

class CatalogBase {
 public:
  explicit CatalogBase(const char* missingMessage = kMissingItem) : missing_(missingMessage) {}
  CatalogBase(const CatalogBase&) = delete;
  CatalogBase& operator=(const CatalogBase&) = delete;
  virtual ~CatalogBase() = default;

  // The virtual constructor: a new item with `id` and its reset values.
  virtual std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const = 0;
  // The memory one item takes, for the reader's bound: the object and its heap block.
  virtual size_t ItemMemory() const { return sizeof(CatalogItem) + kHeapBlockBytes; }
  // What a heap block costs beyond its object, in glibc.
  static constexpr size_t kHeapBlockBytes = 16;
  // True when an item's Reset gives back everything a new item holds: reading the list then
  // resets the items it already has instead of freeing them and making new ones.
  virtual bool ReusesItems() const { return false; }
  virtual void ReadItem(size_t index, CatalogReader& in);
  virtual void WriteItem(size_t index, CatalogWriter& out) const;
  virtual void Assign(const CatalogBase& source);
  virtual void ReadFromStream(CatalogReader& in);
  virtual void WriteToStream(CatalogWriter& out) const;

  size_t Count() const { return items_.size(); }
  CatalogItem* BaseItemAt(int64_t index) const;
  CatalogItem* BaseFindById(int64_t id) const;
  CatalogItem& BaseFindOrCreate(int32_t id);
  CatalogItem& BaseAppend();
  void DeleteAndRenumber(int32_t id);
  void Clear() { items_.clear(); }
  void Reserve(size_t n) { items_.reserve(n); }
  void ResetToCount(int32_t n);
  const char* MissingMessage() const { return missing_; }
  // False when the last read reordered or merged items, so writing would not give its bytes.
  bool ReadWasExact() const { return exact_; }

 protected:
  void SortReadItems();

  std::vector<std::unique_ptr<CatalogItem>> items_;
  const char* missing_;
  bool exact_ = true;
};

// The memory a record's reset made beyond the record itself: the items of its lists (an
// animation's twenty frames, a troop's first page) and of its nested records, for the reader's
// bound, which would otherwise count a crafted list of empty animations at a fraction of what it
// takes.
size_t ResetRecordMemory(const CatalogBaseItem& record);

}  // namespace veskan
