/*
 * Answers the party's questions that depend on the running game, and passes a face set request on
 * when it cannot search for the file itself. The shared context is consulted at each call, so a
 * subsystem that is not set there means a refusal, a hand-over or no action, not a null access.
 */
#include "app/GameHooks.h"

#include <optional>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ImageLoader.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "map/TeleportTargets.h"
#include "map/Vehicle.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"

namespace veskan {
namespace {

// A missing field scene, character set or party counts as not flying. The vehicle kind matters
// only while the party is aboard.
bool PartyInAirship(const GameContext& context) {
  auto* field = dynamic_cast<FieldScene*>(context.Scene(scField));
  if (!field || !field->World().Characters || !field->World().Characters->Party) return false;
  const PartyCharacter& party = *field->World().Characters->Party;
  return party.Aboard && party.Vehicle == Vehicle::kAirship;
}

}  // namespace

bool GameHooks::LoadFaceSet(const std::string& rawFile, DecodedImage& image) {
  if (rawFile.empty() || !context_.Resources) return next_.LoadFaceSet(rawFile, image);
  std::optional<std::string> path = context_.Resources->FindResourceFile(rawFile, kFaceSetFolder, kPictureExtensions);
  if (!path) {
    Log::WarnOnce("faceset:" + rawFile, "FaceSet/" + rawFile + ": the face set is missing");
    return false;
  }
  try {
    LoadImageFile(image, *path);
    return true;
  } catch (const GameError& e) {
    // Only a GameError becomes a logged failure; other exceptions reach the caller.
    Log::Lenient(*path, *path + ": " + e.what());
    return false;
  }
}

bool GameHooks::TeleportPossible() {
  if (!context_.Teleports || !context_.System) return false;
  // The airship rules teleporting out even when a target exists and the system allows it.
  return context_.Teleports->TeleportUsable(context_.System->TeleportAllowed) && !PartyInAirship(context_);
}

bool GameHooks::EscapePossible() {
  if (!context_.Teleports || !context_.System) return false;
  return context_.Teleports->EscapeUsable(context_.System->EscapeAllowed) && !PartyInAirship(context_);
}

void GameHooks::RefreshMapEventPages() {
  // A timer's shown second is a page condition like a switch.
  if (context_.Interpreter) context_.Interpreter->RefreshPages();
}

}  // namespace veskan
