#pragma once
// The chunked record format shared by every data and save file.
//
// A record is a sequence of chunks (PackedInt id, PackedInt length, payload) closed by id 0.
// A record class declares its chunks in BindChunk, one case per id, naming each field for the
// text form:
//
//   class ExampleRecord : public CatalogItem {
//    public:
//     std::string Name;
//     int32_t Level = 1;
//     uint8_t Row = 0;
//     void Reset() override {  // fields only: Id and the remembered chunk order stay
//       Name.clear();
//       Level = 1;
//       Row = 0;
//     }
//     void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override {
//       switch (id) {
//         case 1: d.String("name", Name, /*omitIfEmpty=*/true); break;
//         case 2: d.Integer("level", Level, /*default=*/1); break;
//         case 3: d.Block("row", Row); break;
//       }
//     }
//   };
//   Catalog<ExampleRecord> examples{kMissingHero};
//
// The set of ids a class binds, their kinds, and whether a field's reset value equals its chunk
// default must not depend on the record's state: they are found once per class.
//
// Records read from a file remember which chunks were there and in which order, and keep the
// bytes of chunks they could not take (unknown ids, wrong lengths, non-canonical encodings), so
// that writing an unchanged record gives back the file's bytes exactly. A record made in memory
// is written by the plain rules: ascending ids, chunks at their defaults left out.
//
// The bounds that reading keeps whatever the input are described in CatalogReader.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "data/CatalogBase.h"
#include "data/CatalogBaseItem.h"
#include "data/CatalogItem.h"
#include "data/CatalogReader.h"
#include "data/CatalogVarData.h"
#include "data/CatalogWriter.h"
#include "data/ChunkTrace.h"
#include "data/FixedMessages.h"
#include "data/PackedInt.h"

namespace veskan {

template <class T>
class Catalog : public CatalogBase {
  static_assert(std::is_base_of_v<CatalogItem, T>);

 public:
  using CatalogBase::CatalogBase;

  std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const override {
    auto item = std::make_unique<T>();
    item->SetId(id);  // before Reset: some records reset by their id
    item->Reset();
    return item;
  }

  size_t ItemMemory() const override {
    return sizeof(T) + sizeof(std::unique_ptr<CatalogItem>) + kHeapBlockBytes;
  }

  T* ItemAt(int64_t index) const { return static_cast<T*>(BaseItemAt(index)); }
  T* FindById(int64_t id) const { return static_cast<T*>(BaseFindById(id)); }
  T& FindOrCreate(int32_t id) { return static_cast<T&>(BaseFindOrCreate(id)); }
  T& Append() { return static_cast<T&>(BaseAppend()); }
  // Raise the catalog's fixed message when the record is missing.
  T& LookupById(int64_t id) const;
  T& LookupByIndex(int64_t index) const;

  struct iterator {
    typename std::vector<std::unique_ptr<CatalogItem>>::const_iterator it;
    T& operator*() const { return static_cast<T&>(**it); }
    T* operator->() const { return static_cast<T*>(it->get()); }
    iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it != o.it; }
    bool operator==(const iterator& o) const { return it == o.it; }
  };
  iterator begin() const { return {items_.begin()}; }
  iterator end() const { return {items_.end()}; }
};

template <class T>
T& Catalog<T>::LookupById(int64_t id) const {
  T* item = FindById(id);
  if (!item) ThrowMissingRecord(missing_);
  return *item;
}

template <class T>
T& Catalog<T>::LookupByIndex(int64_t index) const {
  T* item = ItemAt(index);
  if (!item) ThrowMissingRecord(missing_);
  return *item;
}

// Clamps a count from a file to what its buffer holds: negative counts are 0.
inline size_t UsableCount(int64_t count, size_t bufferBytes, size_t elementSize) {
  if (count <= 0 || elementSize == 0) return 0;
  size_t held = bufferBytes / elementSize;
  return static_cast<uint64_t>(count) < held ? static_cast<size_t>(count) : held;
}

}  // namespace veskan
