#pragma once
// The binding descriptor: what a record binds to one chunk id (the field, its kind, its default
// and its name in the text form), filled by the record's BindChunk.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace veskan {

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
class CatalogWriter;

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
  std::string EncodedPayload() const;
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

}  // namespace veskan
