#pragma once
// The battle's pictures that several battlers share: battle character sets and weapon sheets,
// each loaded once per battle, plain and mirrored.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/Sheet.h"

namespace veskan {

class ResourceLocator;
class Battler;

// Tints the sheet with the battler's fading colour flash (none when it has faded).
void ApplyBattlerFlash(Sheet& sheet, const Battler& battler);

class BattleSheets {
 public:
  void Clear() { sheets_.clear(); }
  // The picture of the folder, loaded on first use; null when it cannot be had (one warning).
  Sheet* Get(const ResourceLocator* locator, std::string_view folder, const std::string& name, bool mirrored);

 private:
  std::map<std::string, std::unique_ptr<Sheet>> sheets_;
};

// Loads a picture of a resource folder into the sheet; false (with one warning) when missing.
bool LoadBattlePicture(const ResourceLocator* locator, const std::string& name, std::string_view folder,
                       Sheet& sheet);

}  // namespace veskan
