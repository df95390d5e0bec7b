#include "map/FieldSetup.h"

#include "audio/LGD_System.h"
#include "battle/LGD_PartyInfo.h"
#include "battle/LGD_Player.h"
#include "graphics/LGD_Picture.h"
#include "graphics/LGD_Screen.h"
#include "map/FieldWorld.h"
#include "map/LGD_CmnEvent.h"
#include "map/LGD_Teleport.h"
#include "map/LS_Field.h"
#include "script/LGD_Scripter.h"
#include "map/NewGame.h"
#include "shell/CommandLine.h"
#include "shell/Errors.h"
#include "shell/GameContext.h"

namespace veskan {

namespace {

// The party's members as the field's game-over check sees them.
class TMembersStatus : public TFieldPartyStatus {
 public:
  explicit TMembersStatus(const TLcfgPartyInfo& party) : party_(party) {}
  bool HasMembers() const override { return party_.MemberCount() > 0; }
  bool AnyMemberCanAct() const override {
    for (int i = 0; i < party_.MemberCount(); ++i)
      if (const TLcfgPlayerItem* hero = party_.Member(i); hero && hero->CanAct()) return true;
    return false;
  }

 private:
  const TLcfgPartyInfo& party_;
};

// The field with what it borrows from the main form.
class TInstalledField : public TLcfFieldScene {
 public:
  TInstalledField(GameContext& context, std::unique_ptr<TFieldWorld> world)
      : TLcfFieldScene(context, std::move(world)) {
    if (context.Party) {
      status_ = std::make_unique<TMembersStatus>(*context.Party);
      SetPartyStatus(status_.get());
    }
  }

 private:
  std::unique_ptr<TMembersStatus> status_;
};

}  // namespace

std::unique_ptr<TLcfFieldScene> CreateFieldScene(GameContext& context) {
  TFieldData data;
  data.Locator = context.Resources;
  data.Database = context.Database;
  data.MapTree = context.MapTree;
  data.MapUnit = context.Map;
  data.Random = &context.Random;
  data.System = context.System;
  data.Members = context.Party;
  data.TestPlay = context.Flags.IsTestPlay;
  data.MenuSceneExists = context.Scene(scMenu) != nullptr;
  auto world = std::make_unique<TFieldWorld>(context.Flags.GameFolderPath, data, context.Input);
  return std::make_unique<TInstalledField>(context, std::move(world));
}

TLcfFieldScene* FieldSceneOf(const GameContext& context) {
  return dynamic_cast<TLcfFieldScene*>(context.Scene(scField));
}

namespace {

// A new game starts every saved runtime object afresh; the map's own are reset by StartNewGame.
void ResetRuntimeState(GameContext& context) {
  if (context.System) context.System->Reset();
  if (context.Heroes) context.Heroes->Reset();
  if (context.Party) context.Party->Reset();
  if (context.Interpreter) context.Interpreter->Reset();
  if (context.CommonEvents) context.CommonEvents->Reset();
  if (context.Screen) context.Screen->Reset();
  if (context.Pictures) context.Pictures->Reset();
  if (context.Teleports) context.Teleports->Reset();
}

}  // namespace

void StartNewGameFromTitle(GameContext& context) {
  TLcfFieldScene* field = FieldSceneOf(context);
  if (!field) throw EVeskanError("Assertion failure (FieldSetup): no field scene");
  ResetRuntimeState(context);
  StartNewGame(*field);
  context.System->CurrentScene = scField;
}

void PrepareNewGameFromTitle(GameContext& context) {
  if (TLcfFieldScene* field = FieldSceneOf(context)) PrefetchStartMap(*field);
}

bool StartFromCommandLine(GameContext& context, const TPlayerOptions& options) {
  const bool testPlayWithoutTitle =
      context.Flags.IsTestPlay && !context.Flags.IsBattleTest && !context.Flags.ShowTitle;
  if (!options.StartMap && !options.StartPos && !testPlayWithoutTitle) return false;
  TLcfFieldScene* field = FieldSceneOf(context);
  if (!field) return false;
  TStartOverride start;
  start.MapId = options.StartMap;
  start.Position = options.StartPos;
  ResetRuntimeState(context);
  StartNewGame(*field, start);
  context.System->CurrentScene = scField;
  return true;
}

}  // namespace veskan
