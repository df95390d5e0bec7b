#include "battle/BattleSheets.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "game/Battler.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"

namespace veskan {

bool LoadBattlePicture(const ResourceLocator* locator, const std::string& name, std::string_view folder,
                       Sheet& sheet) {
  if (!locator || name.empty()) return false;
  // A missing picture is the locator's warning, once per name.
  const std::optional<std::string> path = locator->FindResourceFile(name, folder, kPictureExtensions);
  if (!path) return false;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    // A fresh sheet is 0 x 0; without this the picture would be copied into nothing.
    sheet.AutoSize = true;
    sheet.LoadFromBitmap(bitmap);
    sheet.UpdateColorTable();
    return true;
  } catch (const GameError& e) {
    Log::Lenient(*path, *path + ": " + e.what());
    sheet.Clear();
    return false;
  }
}

void ApplyBattlerFlash(Sheet& sheet, const Battler& b) {
  const int level = static_cast<int>(std::clamp(std::lround(b.FlashStrength), 0L, 31L));
  const int r = std::clamp(b.FlashRed, 0, 31), g = std::clamp(b.FlashGreen, 0, 31),
            bl = std::clamp(b.FlashBlue, 0, 31);
  const ColorTone& c = sheet.ObjectColor;
  // Recolouring the palette is only worth it when the flash changed.
  if (c.FlashLevel() == level &&
      (level == 0 || (c.FlashRed() == r && c.FlashGreen() == g && c.FlashBlue() == bl)))
    return;
  sheet.ObjectColor.SetFlash(r, g, bl, level, true);
}

Sheet* BattleSheets::Get(const ResourceLocator* locator, std::string_view folder, const std::string& name,
                         bool mirrored) {
  if (name.empty()) return nullptr;
  const std::string key = std::string(folder) + "/" + name + (mirrored ? "|m" : "");
  auto found = sheets_.find(key);
  if (found == sheets_.end()) {
    auto sheet = std::make_unique<Sheet>();
    // A missing picture is remembered as empty, so it warns once.
    if (LoadBattlePicture(locator, name, folder, *sheet)) {
      sheet->Transparent = true;
      if (mirrored) sheet->MirrorHorizontal();
    }
    found = sheets_.emplace(key, std::move(sheet)).first;
  }
  return found->second->Width() > 0 ? found->second.get() : nullptr;
}

}  // namespace veskan
