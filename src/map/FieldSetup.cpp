/*
 * Builds the field scene from what the game context holds and starts a new game on it, from the
 * title or straight from the command line. CreateFieldScene copies the context's pointers into a
 * FieldData, makes a world from it and hands that to a scene which owns its party status. Both
 * starts look the scene up again, reset the shared runtime objects, let StartNewGame set up the
 * game and then make the field the current scene.
 */
#include "map/FieldSetup.h"

#include "base/Errors.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"
#include "map/CommonEvents.h"
#include "map/EventRunner.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/NewGame.h"
#include "map/TeleportTargets.h"

namespace veskan {

namespace {

// The party's members as the field's game-over check sees them.
class MembersStatus : public FieldPartyStatus {
 public:
  explicit MembersStatus(const Party& party) : party_(party) {}
  bool HasMembers() const override { return party_.MemberCount() > 0; }
  // An empty party gives false too; HasMembers tells it apart from a party whose members are all
  // unable to act.
  bool AnyMemberCanAct() const override {
    for (int i = 0; i < party_.MemberCount(); ++i)
      if (const Hero* hero = party_.Member(i); hero && hero->CanAct()) return true;
    return false;
  }

 private:
  const Party& party_;
};

// The field with what it borrows from the main form.
class InstalledField : public FieldScene {
 public:
  InstalledField(GameContext& context, std::unique_ptr<FieldWorld> world)
      : FieldScene(context, std::move(world)) {
    if (context.Party) {
      status_ = std::make_unique<MembersStatus>(*context.Party);
      SetPartyStatus(status_.get());
    }
  }

 private:
  // The base scene keeps a raw pointer to this object. It is destroyed before the FieldScene part,
  // so that destructor must not use the status.
  std::unique_ptr<MembersStatus> status_;
};

}  // namespace

std::unique_ptr<FieldScene> CreateFieldScene(GameContext& context) {
  FieldData data;
  data.Locator = context.Resources;
  data.Database = context.Database;
  data.MapTree = context.MapTree;
  data.MapUnit = context.Map;
  data.Random = &context.Random;
  data.System = context.System;
  data.Members = context.Party;
  data.TestPlay = context.Flags.IsTestPlay;
  // Taken once as a plain bool, so the menu scene has to be in the context before the field is
  // created.
  data.MenuSceneExists = context.Scene(scMenu) != nullptr;
  auto world = std::make_unique<FieldWorld>(context.Flags.GameFolderPath, data, context.Input);
  return std::make_unique<InstalledField>(context, std::move(world));
}

FieldScene* FieldSceneOf(const GameContext& context) {
  // A scene of another type gives null, just as a missing one does.
  return dynamic_cast<FieldScene*>(context.Scene(scField));
}

namespace {

// A new game starts every saved runtime object afresh; the map's own are reset by StartNewGame.
void ResetRuntimeState(GameContext& context) {
  if (context.System) context.System->Reset();
  if (context.Heroes) context.Heroes->Reset();
  if (context.Party) context.Party->Reset();
  if (context.MainEvents) context.MainEvents->Reset();
  if (context.CommonEvents) context.CommonEvents->Reset();
  if (context.Screen) context.Screen->Reset();
  if (context.Pictures) context.Pictures->Reset();
  if (context.Teleports) context.Teleports->Reset();
}

}  // namespace

void StartNewGameFromTitle(GameContext& context) {
  FieldScene* field = FieldSceneOf(context);
  if (!field) throw GameError("Assertion failure (FieldSetup): no field scene");
  // The reset comes first; after StartNewGame it would wipe whatever the new game had put into
  // these objects.
  ResetRuntimeState(context);
  StartNewGame(*field);
  context.System->CurrentScene = scField;
}

void PrepareNewGameFromTitle(GameContext& context) {
  if (FieldScene* field = FieldSceneOf(context)) PrefetchStartMap(*field);
}

bool StartFromCommandLine(GameContext& context, const StartOverride& start) {
  const bool testPlayWithoutTitle =
      context.Flags.IsTestPlay && !context.Flags.IsBattleTest && !context.Flags.ShowTitle;
  if (!start.MapId && !start.Position && !testPlayWithoutTitle) return false;
  FieldScene* field = FieldSceneOf(context);
  // Returning before the reset leaves the runtime state untouched when the answer is false.
  if (!field) return false;
  ResetRuntimeState(context);
  StartNewGame(*field, start);
  context.System->CurrentScene = scField;
  return true;
}

}  // namespace veskan
