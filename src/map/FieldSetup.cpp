#include "map/FieldSetup.h"

#include "audio/LGD_System.h"
#include "map/FieldWorld.h"
#include "map/LS_Field.h"
#include "map/NewGame.h"
#include "shell/CommandLine.h"
#include "shell/Errors.h"
#include "shell/GameContext.h"
#include "shell/ResourceLocator.h"

namespace veskan {

std::unique_ptr<TLcfFieldScene> CreateFieldScene(GameContext& context, const TPlayerOptions& options) {
  const std::string& folder = context.Flags.GameFolderPath;
  auto locator = std::make_unique<TResourceLocator>(folder, ResolvePackageFolder(options.PackageDir, folder),
                                                    ResolveCodePage(options.Encoding, {}));
  auto world = std::make_unique<TFieldWorld>(folder, std::move(locator), context.Input);
  return std::make_unique<TLcfFieldScene>(context, std::move(world));
}

TLcfFieldScene* FieldSceneOf(const GameContext& context) {
  return dynamic_cast<TLcfFieldScene*>(context.Scene(scField));
}

void StartNewGameFromTitle(GameContext& context) {
  TLcfFieldScene* field = FieldSceneOf(context);
  if (!field) throw EVeskanError("Assertion failure (FieldSetup): no field scene");
  StartNewGame(*field);
  context.System->CurrentScene = scField;
}

bool StartFromCommandLine(GameContext& context, const TPlayerOptions& options) {
  const bool testPlayWithoutTitle = context.Flags.IsTestPlay && !context.Flags.IsBattleTest && !context.Flags.ShowTitle;
  if (!options.StartMap && !options.StartPos && !testPlayWithoutTitle) return false;
  TLcfFieldScene* field = FieldSceneOf(context);
  if (!field) return false;
  TStartOverride start;
  start.MapId = options.StartMap;
  start.Position = options.StartPos;
  StartNewGame(*field, start);
  context.System->CurrentScene = scField;
  return true;
}

}  // namespace veskan
