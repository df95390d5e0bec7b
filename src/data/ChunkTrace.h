#pragma once
// One chunk of a record's write order, as remembered from the file it was read from.
#include <cstdint>
#include <string>

namespace veskan {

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

}  // namespace veskan
