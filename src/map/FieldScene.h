#pragma once
// The field scene: one frame of the map (characters, effects, interpreter, panorama, teleport)
// and its drawing, plus the sequences other scenes start on the map.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Scene.h"
#include "map/FieldMessageWindow.h"
#include "map/FieldPartyStatus.h"
#include "map/MapAnimation.h"

namespace veskan {

struct FieldWorld;
struct EncounterBattle;
class MapCharacter;

// An erase transition of this type leaves the screen as it is.
inline constexpr int kTransitionNone = 20;

// What StartBattle hands on to the battle scene (its troop and background come from the caller).
struct FieldBattleStart {
  int32_t TerrainId = 0;
  int32_t SpecialCondition = 0;  // kept when already set
  bool ScreenWasErased = false;
};

class FieldScene : public Scene {
 public:
  // Teleports per frame: one requested while the events settle after a teleport waits for the
  // next frame, so parallel processes teleporting back and forth cannot hold the game.
  static constexpr int kMaxTeleportPassesPerFrame = 1;
  // The inn's music plays for at most this many frames.
  static constexpr int kMaxInnFrames = 600;

  FieldScene(GameContext& context, std::unique_ptr<FieldWorld> world);
  ~FieldScene() override;

  void Reset() override;
  void Update() override;
  void Draw() override;
  void TransitionCentre(int& x, int& y) const override;

  void StartBattle();
  // A random encounter the party met: handed to the battle scene when there is one (true), else
  // only logged.
  bool StartEncounterBattle(const EncounterBattle& battle);
  // The main interpreter runs an event.
  bool EventRunning() const;
  // An autorun common event is ready or a started event waits for the main interpreter.
  bool EventStartPending() const;
  bool MessageVisible() const { return messageWindow_ && messageWindow_->IsVisible(); }
  void RunInn();
  void CheckGameOver();
  void RequestTeleport(int32_t mapId, int32_t x, int32_t y, int32_t direction);
  void PerformTeleport();
  void SettleEvents();

  FieldWorld& World() const { return *world_; }
  void SetPartyStatus(const FieldPartyStatus* status) { partyStatus_ = status; }
  void SetMessageWindow(FieldMessageWindow* window) { messageWindow_ = window; }

  bool Started = false;
  bool TeleportPending = false;
  int32_t TeleportMapId = 0;
  int32_t TeleportX = 0;
  int32_t TeleportY = 0;
  bool DrawUnderLag = false;
  int32_t TeleportDirection = 0;
  FieldBattleStart BattleStart;
  // Screen shake in pixels; the screen effects set it.
  int ShakeX = 0, ShakeY = 0;

 private:
  // Steps of Update, in order.
  void CloseFinishedMessage();
  void ClearUpdatedFlags();
  void StepCommonEvents();
  void UpdateCharacters();
  void UpdateMessageWindow();
  void UpdateTimers();
  void UpdateScreenEffects();
  void UpdatePictures();
  void RunMainInterpreter();
  void MarkLastClosingFrame();
  void CheckDebugKey();

  // Steps of Draw.
  void BuildCharacterLists();
  void DrawTiles(bool starPass);
  void DrawSameLevel();
  void DrawOverlays();
  void ApplyScreenColorToMap();
  // A teleport to another map: the flash stops and the pictures and a map animation end.
  void LeaveMapEffects();
  // The maps this map's events teleport to; their pictures are asked for one map a frame, so
  // that a teleport without a transition finds them decoded.
  void QueueNearbyMaps();
  void PrefetchNearbyMap();
  std::vector<int32_t> nearbyMaps_;

  class EffectsFollowView;

  std::unique_ptr<FieldWorld> world_;
  const FieldPartyStatus* partyStatus_ = nullptr;
  FieldMessageWindow* messageWindow_ = nullptr;
  bool checkingGameOver_ = false;
  // The view origin of the frame being drawn.
  int firstColumn_ = 0, firstRow_ = 0, offsetX_ = 0, offsetY_ = 0;
  // Rebuilt every frame; kept to avoid allocating per frame.
  std::vector<MapCharacter*> below_, same_, above_;
  MapCharacter* flyingAirship_ = nullptr;
  std::unique_ptr<EffectsFollowView> viewFollower_;
  MapAnimation mapAnimation_;
};

}  // namespace veskan
