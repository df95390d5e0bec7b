#pragma once
// Warnings about config.ini that do not stop the player: a key or section the table of settings
// does not know (a typo would otherwise be ignored without a word), a key given twice, a value
// its setting does not take (the default is used), and a keyboard key bound to two inputs or to
// one of the player's own keys. Each names the file and line.
#include <string>
#include <vector>

#include "input/MultiInput.h"

namespace veskan {

namespace platform {
class IniFile;
}
struct DisplayKeys;

// Removes the key and button bindings their readers would refuse (an unknown name, too many
// keys, none at all), so that each is one warning and the input keeps its own keys.
void DropRefusedBindings(platform::IniFile& config);

// The warnings, one line each ("FILE:LINE: ..."), in the file's order.
std::vector<std::string> ConfigWarnings(const platform::IniFile& config, const std::string& fileName,
                                        const MultiInput::KeyMap& keys, const DisplayKeys& displayKeys);

}  // namespace veskan
