#pragma once
// The battle's pictures that several battlers share: battle character sets and weapon sheets,
// each loaded once per battle, plain and mirrored.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/VireonSheet.h"

namespace veskan {

class TResourceLocator;
class TLcfgUnitItem;

// Tints the sheet with the battler's fading colour flash (none when it has faded).
void ApplyBattlerFlash(TVireonSheet& sheet, const TLcfgUnitItem& battler);

class TBattleSheets {
 public:
  void Clear() { sheets_.clear(); }
  // The picture of the folder, loaded on first use; null when it cannot be had (one warning).
  TVireonSheet* Get(const TResourceLocator* locator, std::string_view folder, const std::string& name,
                    bool mirrored);

 private:
  std::map<std::string, std::unique_ptr<TVireonSheet>> sheets_;
};

// Loads a picture of a resource folder into the sheet; false (with one warning) when missing.
bool LoadBattlePicture(const TResourceLocator* locator, const std::string& name, std::string_view folder,
                       TVireonSheet& sheet);

}  // namespace veskan
