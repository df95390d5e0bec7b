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
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace veskan {

// ---- Fixed messages ------------------------------------------------------------------------
inline constexpr const char* kMissingSwitch = "Event script referenced a switch that does not exist.";
inline constexpr const char* kMissingVariable = "Event script referenced a variable that does not exist.";
inline constexpr const char* kMissingHero = "Event script referenced a hero that does not exist.";
inline constexpr const char* kMissingClass = "Event script referenced a job class that does not exist.";
inline constexpr const char* kMissingSkill = "Event script referenced a skill that does not exist.";
inline constexpr const char* kMissingItem = "Event script referenced an item that does not exist.";
inline constexpr const char* kMissingMonster = "Event script referenced a monster that does not exist.";
inline constexpr const char* kMissingTroop = "Event script referenced a monster group that does not exist.";
inline constexpr const char* kMissingTerrain = "Event script referenced terrain that does not exist.";
inline constexpr const char* kMissingAttribute = "Event script referenced an attribute that does not exist.";
inline constexpr const char* kMissingCondition = "Event script referenced a condition that does not exist.";
inline constexpr const char* kMissingAnimation =
    "Event script referenced a battle animation that does not exist.";
inline constexpr const char* kMissingBattlePose =
    "Event script referenced a battle pose that does not exist.";
inline constexpr const char* kMissingWeaponAnimation =
    "Event script referenced a weapon animation that does not exist.";
inline constexpr const char* kMissingBattleCommand =
    "Event script referenced a battle command that does not exist.";
inline constexpr const char* kMissingTileset = "Event script referenced a tileset that does not exist.";
inline constexpr const char* kMissingCommonEvent =
    "Event script referenced a common event that does not exist.";
inline constexpr const char* kMissingEvent = "Event script referenced an event that does not exist.";
inline constexpr const char* kMissingEventPage = "Event script referenced an event page that does not exist.";
inline constexpr const char* kMissingMap = "Event script referenced a map that does not exist.";
// A data file whose header string is wrong.
inline constexpr const char* kBadHeader = "Event script referenced a \"shigunichi\" that does not exist.";

// ---- PackedInt -----------------------------------------------------------------------------
// 7-bit groups, most significant first; negative values as their 32-bit pattern (5 bytes).
size_t PackedIntSize(uint32_t value);
void AppendPackedInt(std::string& out, uint32_t value);

// ---- Bounds of reading ---------------------------------------------------------------------
// Files come from anywhere, so reading one takes time linear in its size and memory within a
// small factor of it, whatever its layout; what passes these bounds is refused (ReadError with
// the file, the offset and what was too large):
// - a list's count must fit in what remains at 2 bytes per item (an id and an end marker);
// - records nest at most kMaxRecordNesting deep (our own data nests less than 10 deep);
// - one record repeats chunk ids at most kMaxChunkRepeats times (an editor never repeats one;
//   each repeat's bytes are kept for writing back);
// - the records, lists and kept chunks made from one file take at most kRecordMemoryAllowance
//   plus kRecordMemoryPerByte for each byte of the file. Real files stay far below: a database
//   written by our own writer takes 2.2 bytes for each of its bytes, and only a file of empty
//   records, which no editor writes, comes near the bound.
// Reading is linear for repeated chunk ids (each repeat looks back at one earlier chunk, not
// all), descending or repeated item ids (items are sorted once at the end) and deep nesting.
inline constexpr int kMaxRecordNesting = 32;
inline constexpr uint32_t kMaxChunkRepeats = 256;
inline constexpr uint64_t kRecordMemoryAllowance = 8u << 20;
inline constexpr uint64_t kRecordMemoryPerByte = 16;

// A bounded reader over bytes in memory. Every read is checked; errors are ReadError naming
// the file and the byte offset.
class CatalogReader {
 public:
  CatalogReader(std::string_view bytes, std::string fileName, uint64_t baseOffset = 0);
  // A reader over one chunk's payload of `parent`'s bytes, at `baseOffset` in the file: it
  // shares the parent's file name and memory account.
  CatalogReader(std::string_view payload, const CatalogReader& parent, uint64_t baseOffset);
  CatalogReader(const CatalogReader&) = delete;
  CatalogReader& operator=(const CatalogReader&) = delete;

  size_t Pos() const { return pos_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::string_view Bytes() const { return bytes_; }
  const std::string& FileName() const { return file_->Name; }
  // Where this reader's first byte lies in the file (a reader over one chunk's payload).
  uint64_t BaseOffset() const { return baseOffset_; }

  void Seek(uint64_t pos);  // past the end is a read error
  // Numbers read so far that were encoded longer than needed or carried bits above 32: their
  // bytes cannot be written back from the value.
  uint64_t OddNumbers() const { return oddNumbers_; }
  uint8_t ReadByte();
  // More than five bytes is a read error: no 32-bit value needs them.
  uint32_t ReadPackedInt() {
    // Most numbers (ids, lengths, small values) take one byte.
    if (pos_ < bytes_.size() && !(static_cast<uint8_t>(bytes_[pos_]) & 0x80))
      return static_cast<uint8_t>(bytes_[pos_++]);
    return ReadLongPackedInt();
  }
  std::string_view ReadBytes(uint64_t n);
  std::string ReadPackedString();
  // A size read from the file: `count` elements of at least `minElementBytes` each must fit in
  // what remains, so nothing is allocated for data that cannot be there.
  void CheckCount(uint64_t count, uint64_t minElementBytes, std::string_view what) const;

  [[noreturn]] void Fail(std::string_view what) const { FailAt(pos_, what); }
  [[noreturn]] void FailAt(uint64_t pos, std::string_view what) const;

  // Counts `bytes` of memory made for `what` from this file; refused past the file's bound.
  void Charge(uint64_t bytes, std::string_view what) {
    file_->Charged += bytes;
    if (file_->Charged > file_->Budget) FailBudget(what);
  }
  // For our own records copied through their bytes: not outside input, so not bounded.
  void SetUnbounded() { file_->Budget = UINT64_MAX; }
  uint64_t Charged() const { return file_->Charged; }

 private:
  uint32_t ReadLongPackedInt();
  [[noreturn]] void FailBudget(std::string_view what) const;

  // What the readers of one file share.
  struct FileRead {
    std::string Name;
    uint64_t Budget = 0;
    uint64_t Charged = 0;
  };

  std::string_view bytes_;
  FileRead own_;
  FileRead* file_;
  uint64_t baseOffset_;
  size_t pos_ = 0;
  uint64_t oddNumbers_ = 0;
};

class CatalogWriter {
 public:
  void WriteByte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void WritePackedInt(uint32_t value) { AppendPackedInt(out_, value); }
  void WriteBytes(std::string_view bytes) { out_.append(bytes); }
  void WritePackedString(std::string_view bytes);
  const std::string& Bytes() const { return out_; }
  std::string& Bytes() { return out_; }
  size_t Size() const { return out_.size(); }

 private:
  std::string out_;
};

// ---- Binding descriptor --------------------------------------------------------------------
enum class BindKind : uint8_t {
  BindInteger = 0,
  BindBlock = 1,
  BindBuffer = 2,
  BindString = 3,
  BindList = 4,
  BindRecord = 5,
  BindBoolean = 6,
  BindReal = 7,
  BindNone = 8,
};

// How the text form shows a buffer's bytes.
enum class BufferForm : uint8_t { Bytes, EventCommands, MoveCommands };

class CatalogBase;
class CatalogBaseItem;

struct CatalogVarData {
  BindKind Kind = BindKind::BindNone;
  void* Target = nullptr;
  uint32_t Size = 0;  // N for blocks, 8 for reals, 1 for booleans, element size for buffers
  int32_t IntDefault = 0;
  uint8_t BoolDefault = 0;
  double RealDefault = 0;
  uint8_t OmitIfEmpty = 0;
  // Ours: the field's name in the text form, and how its bytes are laid out.
  const char* Name = "";
  uint8_t ElementSize = 1;  // integers: field width; blocks and buffers: element width
  bool ElementSigned = false;
  BufferForm Form = BufferForm::Bytes;
  // Blocks: when set, the block is left out while it equals these Size bytes.
  const void* BlockDefault = nullptr;
  // Set on chunks that share one field (two ids for one value): the earlier of two such chunks
  // in a record is then kept as bytes.
  bool SharedTarget = false;
  std::string_view (*BufferBytes)(const void* target) = nullptr;
  void (*BufferAssign)(void* target, std::string_view bytes) = nullptr;

  // Every field, not just Kind: a stale default or omit flag would leak into the next chunk.
  void Clear() { *this = CatalogVarData{}; }

  template <class T>
  void Integer(const char* name, T& field, int32_t def = 0) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
    Kind = BindKind::BindInteger;
    Name = name;
    Target = &field;
    ElementSize = sizeof(T);
    ElementSigned = std::is_signed_v<T>;
    IntDefault = def;
  }
  void Boolean(const char* name, bool& field, bool def = false) {
    Kind = BindKind::BindBoolean;
    Name = name;
    Target = &field;
    Size = 1;
    BoolDefault = def ? 1 : 0;
  }
  void Real(const char* name, double& field, double def = 0) {
    Kind = BindKind::BindReal;
    Name = name;
    Target = &field;
    Size = 8;
    RealDefault = def;
  }
  void String(const char* name, std::string& field, bool omitIfEmpty = false) {
    Kind = BindKind::BindString;
    Name = name;
    Target = &field;
    OmitIfEmpty = omitIfEmpty ? 1 : 0;
  }
  // A fixed block: an integer or an array of integers, stored little-endian.
  template <class T>
  void Block(const char* name, T& field) {
    using E = std::remove_all_extents_t<T>;
    Kind = BindKind::BindBlock;
    Name = name;
    Target = &field;
    Size = sizeof(T);
    if constexpr (std::is_integral_v<E>) {
      ElementSize = sizeof(E);
      ElementSigned = std::is_signed_v<E>;
    } else {
      using V = typename T::value_type;  // std::array
      static_assert(std::is_integral_v<V>);
      ElementSize = sizeof(V);
      ElementSigned = std::is_signed_v<V>;
    }
  }
  template <class T>
  void Buffer(const char* name, std::vector<T>& field, BufferForm form = BufferForm::Bytes) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    Kind = BindKind::BindBuffer;
    Name = name;
    Target = &field;
    Size = sizeof(T);
    ElementSize = sizeof(T);
    ElementSigned = std::is_signed_v<T>;
    Form = form;
    BufferBytes = [](const void* t) {
      auto& v = *static_cast<const std::vector<T>*>(t);
      return std::string_view(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    };
    // Whole elements only; a trailing partial element is kept by the record's trace.
    BufferAssign = [](void* t, std::string_view b) {
      auto& v = *static_cast<std::vector<T>*>(t);
      v.resize(b.size() / sizeof(T));
      if (!v.empty()) std::memcpy(v.data(), b.data(), v.size() * sizeof(T));
    };
  }
  void List(const char* name, CatalogBase& list) {
    Kind = BindKind::BindList;
    Name = name;
    Target = &list;
  }
  void Record(const char* name, CatalogBaseItem& record) {
    Kind = BindKind::BindRecord;
    Name = name;
    Target = &record;
  }

  // Integer fields of any width, widened with their sign; stored keeping the low bits.
  int32_t GetInteger() const;
  void SetInteger(int32_t value) const;
  CatalogBase& ListTarget() const { return *static_cast<CatalogBase*>(Target); }
  CatalogBaseItem& RecordTarget() const { return *static_cast<CatalogBaseItem*>(Target); }
  std::string& StringTarget() const { return *static_cast<std::string*>(Target); }
  bool& BooleanTarget() const { return *static_cast<bool*>(Target); }
  double& RealTarget() const { return *static_cast<double*>(Target); }

  // True when the plain writing rules leave this chunk out.
  bool IsOmittedByDefault() const;
  // Kinds written even at their reset value (blocks, buffers, lists, records, strings
  // without OmitIfEmpty).
  bool IsAlwaysWritten() const;
  // The chunk's payload as this system writes it.
  void EncodePayload(CatalogWriter& out) const;
};

inline int32_t CatalogVarData::GetInteger() const {
  switch (ElementSize) {
    case 1:
      return ElementSigned ? *static_cast<int8_t*>(Target) : *static_cast<uint8_t*>(Target);
    case 2:
      return ElementSigned ? *static_cast<int16_t*>(Target) : *static_cast<uint16_t*>(Target);
    default:
      return *static_cast<int32_t*>(Target);
  }
}

inline bool CatalogVarData::IsOmittedByDefault() const {
  switch (Kind) {
    case BindKind::BindBlock:
      return BlockDefault && std::memcmp(Target, BlockDefault, Size) == 0;
    case BindKind::BindInteger:
      return GetInteger() == IntDefault;
    case BindKind::BindBoolean:
      return (BooleanTarget() ? 1 : 0) == BoolDefault;
    case BindKind::BindReal:
      return RealTarget() == RealDefault;
    case BindKind::BindString:
      return OmitIfEmpty && StringTarget().empty();
    case BindKind::BindNone:
      return true;
    default:
      return false;
  }
}

// One chunk of a record's write order, as remembered from the file it was read from.
struct ChunkTrace {
  enum Mode : uint8_t {
    Field,   // written from the field's value
    Kept,    // bytes kept; written as kept while the field still encodes to `Canonical`
    Raw,     // bytes kept and always written as they are (unknown id, shadowed duplicate)
    Absent,  // a chunk the file lacked that the plain rules would write (an always-written
             // kind, or a reset value off the default); written only once the field differs
             // from `Canonical`, its value when read
  };
  uint32_t Id = 0;
  Mode How = Field;
  std::string Bytes;      // Kept, Raw: the payload as it was in the file
  std::string Canonical;  // Kept: the field's own encoding when it was read
};

// ---- Records -------------------------------------------------------------------------------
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
    const std::string* RawBytes;        // set: these bytes are written as they are
    CatalogVarData Binding;            // otherwise: the field is written
    bool Bound = false;                 // Binding describes the chunk's field (also with RawBytes)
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

class CatalogItem : public CatalogBaseItem {
 public:
  int32_t Id = 0;
  virtual void SetId(int32_t id) { Id = id; }
};

// ---- Lists ---------------------------------------------------------------------------------
class CatalogBase {
 public:
  explicit CatalogBase(const char* missingMessage = kMissingItem) : missing_(missingMessage) {}
  CatalogBase(const CatalogBase&) = delete;
  CatalogBase& operator=(const CatalogBase&) = delete;
  virtual ~CatalogBase() = default;

  // The virtual constructor: a new item with `id` and its reset values.
  virtual std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const = 0;
  // The memory one item takes, for the reader's bound.
  virtual size_t ItemMemory() const { return sizeof(CatalogItem); }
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

  size_t ItemMemory() const override { return sizeof(T) + sizeof(std::unique_ptr<CatalogItem>); }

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

[[noreturn]] void ThrowMissingRecord(const char* message);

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
