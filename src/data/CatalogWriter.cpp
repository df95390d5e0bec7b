/*
 * Stores a byte string as its packed length followed by the bytes.
 */
#include "data/CatalogWriter.h"

namespace veskan {

void CatalogWriter::WritePackedString(std::string_view bytes) {
  WritePackedInt(static_cast<uint32_t>(bytes.size()));
  WriteBytes(bytes);
}

}  // namespace veskan
