#include "script/EventCode.h"

namespace veskan {

void RegisterStateCommands(TCommandTable& /*table*/) {}

}  // namespace veskan
