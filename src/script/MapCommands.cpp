#include "script/EventCode.h"

namespace veskan {

void RegisterMapCommands(TCommandTable& /*table*/) {}

}  // namespace veskan
