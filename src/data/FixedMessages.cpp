/*
 * Throws the given message text to the caller as a GameError.
 */
#include "data/FixedMessages.h"

#include "base/Errors.h"

namespace veskan {

void ThrowMissingRecord(const char* message) { throw GameError(message); }

}  // namespace veskan
