/*
 * Answers requests about the running game: whether teleport or escape can be used, loading a face
 * set, and looking at the event pages again. The answers come from context_, whose pointers may be
 * null, so each method tests the ones it needs first.
 */
#include "shell/GameHooks.h"

#include <optional>

#include "audio/LGD_System.h"
#include "graphics/ImageLoader.h"
#include "shell/Errors.h"
#include "shell/Log.h"
#include "shell/ResourceLocator.h"
#include "map/FieldWorld.h"
#include "map/LGD_Party.h"
#include "map/LGD_Ship.h"
#include "map/LGD_Teleport.h"
#include "map/LS_Field.h"
#include "script/LGD_Scripter.h"
#include "shell/GameContext.h"

namespace veskan {
namespace {

bool PartyInAirship(const GameContext& context) {
  // The cast gives null for a null scene as well, so without a field scene the answer is false.
  auto* field = dynamic_cast<TLcfFieldScene*>(context.Scene(scField));
  if (!field || !field->World().Characters || !field->World().Characters->Party) return false;
  const TLcfgParty& party = *field->World().Characters->Party;
  return party.Aboard && party.Vehicle == TLcfgShip::kAirship;
}

}  // namespace

bool TGameHooks::LoadFaceSet(const std::string& rawFile, TVireonBitmap& image) {
  if (rawFile.empty() || !context_.Resources) return next_.LoadFaceSet(rawFile, image);
  std::optional<std::string> path = context_.Resources->FindResourceFile(rawFile, kFaceSetFolder, kPictureExtensions);
  if (!path) {
    // The key holds the file name, so each missing face set is warned about under its own name.
    Log::WarnOnce("faceset:" + rawFile, "FaceSet/" + rawFile + ": the face set is missing");
    return false;
  }
  try {
    LoadImageFile(image, *path);
    return true;
  } catch (const EVeskanError& e) {
    Log::Lenient(*path, *path + ": " + e.what());
    return false;
  }
}

bool TGameHooks::TeleportPossible() {
  if (!context_.Teleports || !context_.System) return false;
  // The system's permission is only one condition: a party aboard the airship is refused even when
  // TeleportUsable agrees.
  return context_.Teleports->TeleportUsable(context_.System->TeleportAllowed) && !PartyInAirship(context_);
}

bool TGameHooks::EscapePossible() {
  if (!context_.Teleports || !context_.System) return false;
  return context_.Teleports->EscapeUsable(context_.System->EscapeAllowed) && !PartyInAirship(context_);
}

void TGameHooks::RefreshMapEventPages() {
  // A timer's shown second is a page condition like a switch.
  if (context_.Interpreter) context_.Interpreter->RefreshPages();
}

}  // namespace veskan
