#include "script/EventCode.h"

namespace veskan {

void RegisterSceneCommands(TCommandTable& /*table*/) {}

}  // namespace veskan
