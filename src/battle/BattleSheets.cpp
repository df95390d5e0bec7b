#include "battle/BattleSheets.h"

#include "graphics/ImageLoader.h"
#include "graphics/VireonBitmap.h"
#include "shell/Errors.h"
#include "shell/Log.h"
#include "shell/ResourceLocator.h"

namespace veskan {

bool LoadBattlePicture(const TResourceLocator* locator, const std::string& name, std::string_view folder,
                       TVireonSheet& sheet) {
  if (!locator || name.empty()) return false;
  const std::optional<std::string> path = locator->FindResourceFile(name, folder, kPictureExtensions);
  if (!path) {
    Log::Warn(std::string(folder) + "/" + name + ": picture not found");
    return false;
  }
  try {
    TVireonBitmap bitmap;
    LoadImageFile(bitmap, *path);
    sheet.AutoSize = true;
    sheet.LoadFromBitmap(bitmap);
    sheet.UpdateColorTable();
    return true;
  } catch (const EVeskanError& e) {
    Log::Warn(*path + ": " + e.what());
    sheet.Clear();
    return false;
  }
}

TVireonSheet* TBattleSheets::Get(const TResourceLocator* locator, std::string_view folder, const std::string& name,
                                 bool mirrored) {
  if (name.empty()) return nullptr;
  const std::string key = std::string(folder) + "/" + name + (mirrored ? "|m" : "");
  auto found = sheets_.find(key);
  if (found == sheets_.end()) {
    auto sheet = std::make_unique<TVireonSheet>();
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
