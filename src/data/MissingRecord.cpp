#include "data/MissingRecord.h"

#include "base/Log.h"
#include "data/FixedMessages.h"

namespace veskan {

void ReportMissingRecord(const char* fixedMessage, std::string_view kind, int32_t id, std::string_view where,
                         std::string_view instead) {
  if (Log::Strict()) ThrowMissingRecord(fixedMessage);
  const std::string what = std::string(kind) + " " + std::to_string(id);
  // Once per reference: a monster's action is weighed every turn.
  Log::WarnOnce(
      "missing record:" + what + ":" + std::string(where),
      std::string(where) + ": " + what + " does not exist in the database; " + std::string(instead));
}

}  // namespace veskan
