/*
 * Stores integers at their field's width and turns a bound field into the payload of its chunk,
 * without the id or length, which the record's WriteChunks adds. Lists and records write
 * themselves into the same writer, so one call covers everything nested below the field.
 */
#include "data/CatalogVarData.h"

#include "data/CatalogBase.h"
#include "data/CatalogBaseItem.h"
#include "data/CatalogWriter.h"

namespace veskan {

// The low bits are kept: 300 in a one-byte field becomes 44, and ReadChunks notices by comparing
// GetInteger with the number it read.
void CatalogVarData::SetInteger(int32_t value) const {
  switch (ElementSize) {
    case 1:
      *static_cast<uint8_t*>(Target) = static_cast<uint8_t>(value);
      break;
    case 2:
      *static_cast<uint16_t*>(Target) = static_cast<uint16_t>(value);
      break;
    default:
      *static_cast<int32_t*>(Target) = value;
  }
}

// Decided from the binding alone, whereas IsOmittedByDefault also looks at the field's current
// value.
bool CatalogVarData::IsAlwaysWritten() const {
  switch (Kind) {
    case BindKind::BindBlock:
      return BlockDefault == nullptr;
    case BindKind::BindBuffer:
    case BindKind::BindList:
    case BindKind::BindRecord:
      return true;
    case BindKind::BindString:
      return !OmitIfEmpty;
    default:
      return false;
  }
}

std::string CatalogVarData::EncodedPayload() const {
  CatalogWriter w;
  EncodePayload(w);
  return std::move(w.Bytes());
}

void CatalogVarData::EncodePayload(CatalogWriter& out) const {
  switch (Kind) {
    case BindKind::BindInteger:
      // GetInteger widens with the sign, so -1 in a signed one-byte field is written as
      // 0xFFFFFFFF, not 0xFF.
      out.WritePackedInt(static_cast<uint32_t>(GetInteger()));
      break;
    case BindKind::BindBlock:
      out.WriteBytes(std::string_view(static_cast<const char*>(Target), Size));
      break;
    case BindKind::BindBuffer:
      out.WriteBytes(BufferBytes(Target));
      break;
    case BindKind::BindString:
      out.WriteBytes(StringTarget());
      break;
    case BindKind::BindList:
      ListTarget().WriteToStream(out);
      break;
    case BindKind::BindRecord:
      RecordTarget().WriteToStream(out);
      break;
    case BindKind::BindBoolean:
      out.WriteByte(BooleanTarget() ? 1 : 0);
      break;
    case BindKind::BindReal:
      out.WriteBytes(std::string_view(static_cast<const char*>(Target), 8));
      break;
    case BindKind::BindNone:
      break;
  }
}

}  // namespace veskan
