#include "script/EventCode.h"

namespace veskan {

void RegisterScreenCommands(TCommandTable& /*table*/) {}

}  // namespace veskan
