#pragma once
// Map characters: everything that stands and walks on the map (runtime events, the party's
// character, the vehicles). Position, one-tile steps with sub-tile motion, jumps, the sprite's
// animation, collisions and passage, move routes, flashes and drawing.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Catalog.h"
#include "data/MoveRoute.h"
#include "map/MapCharacter.h"

namespace veskan {

class GameMap;
class Character;
class CharSetGraphic;
class Sheet;
class Random;
class Database;
class MapTree;
class EventPageCondition;
struct GameContext;

// What a character asks of the game around it while it moves and draws. The field's own host
// (FieldCharacters) answers from the real objects; tests answer from small fixtures.
class CharacterHost {
 public:
  virtual ~CharacterHost() = default;
  virtual GameMap& Map() const = 0;
  virtual veskan::Random& Random() const = 0;
  // The characters on the map in the map's order: events, the party, the vehicles here.
  virtual int32_t CharacterCount() const = 0;
  virtual Character* CharacterAt(int32_t i) const = 0;
  virtual const Character& Hero() const = 0;
  // The main interpreter runs an event.
  virtual bool EventRunning() const { return false; }
  // The running game, for the processes of parallel events; null for a map drawn by a tool.
  virtual GameContext* Game() const { return nullptr; }
  // A page condition of a map event holds; without the game's state only an empty one does.
  virtual bool PageConditionHolds(const EventPageCondition& condition) const;
  // A message keeps the map's events moving while it shows.
  virtual bool MessageKeepsEventsRunning() const { return false; }
  virtual void SetSwitch(int32_t /*id*/, bool /*on*/) {}
  // Every event chooses its page again.
  virtual void RefreshPages() {}
  virtual void PlaySound(const MoveCommand& /*command*/) {}
  virtual const veskan::Database* Database() const { return nullptr; }
  virtual const MapTree* MapTreeList() const { return nullptr; }
  virtual CharSetGraphic* CharSets() const { return nullptr; }
  // Screen shake in pixels and the tile animation counter.
  virtual int ShakeX() const { return 0; }
  virtual int ShakeY() const { return 0; }
  virtual int32_t AnimationCounter() const { return 0; }
  // The screen's tone and flash, taken into a sheet's screen colour before it is drawn.
  virtual void ApplyScreenColor(Sheet& /*sheet*/) const {}
  // The flying airship's shadow, strength 0..256.
  virtual void DrawVehicleShadow(ScreenBoard& /*board*/, int /*x*/, int /*y*/, int /*strength*/) const {}
};

class Character : public CatalogItem, public MapCharacter {
 public:
  enum : int {
    kUp = 0,
    kRight = 1,
    kDown = 2,
    kLeft = 3,
    kUpRight = 4,
    kDownRight = 5,
    kDownLeft = 6,
    kUpLeft = 7
  };
  enum : int {
    kAnimWalk = 0,
    kAnimStep = 1,
    kAnimFixedWalk = 2,
    kAnimFixedStep = 3,
    kAnimFixed = 4,
    kAnimSpin = 5
  };
  // A CanMove source column meaning "test only the destination".
  static constexpr int32_t kNoSource = 2147483647;
  static constexpr int32_t kStepUnits = 256;

  static int32_t StopTable(int32_t frequency);
  static int32_t MoveStepTable(int32_t speed);
  static int32_t JumpStepTable(int32_t speed);
  static int32_t MoveAnimTable(int32_t speed);
  static int32_t StandAnimTable(int32_t speed);
  static int32_t SpinTable(int32_t speed);
  static int32_t ClampFrequency(int64_t f) { return f < 1 ? 1 : f > 8 ? 8 : static_cast<int32_t>(f); }
  static int32_t ClampSpeed(int64_t s) { return s < 1 ? 1 : s > 6 ? 6 : static_cast<int32_t>(s); }
  static int DeltaX(int direction);
  static int DeltaY(int direction);

  explicit Character(CharacterHost& host);
  ~Character() override = default;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;

  // The map's view of a character.
  int32_t MapX() const override { return X; }
  int32_t MapY() const override { return Y; }
  int Layer() const override { return DrawLayer; }
  int32_t EventId() const override { return Id; }
  bool IsThrough() const override { return Through; }
  int32_t TileSprite() const override { return SpriteName.empty() ? SpriteIndex : -1; }
  int ScreenX() const override;
  int ScreenY() const override;

  // The overridable operations, in their order.
  bool IsVisibleOnScreen() const override;
  virtual bool CollidesWith(const Character& other, bool belowBlocks) const;
  virtual bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  virtual void Move(int direction);
  virtual void AdvanceMove(int32_t amount);
  virtual void Animate();
  virtual void DecideMove() = 0;
  virtual void UpdateFacing();
  virtual void SetSprite(const std::string& name, int32_t index);
  virtual void MoveTo(int32_t mapId, int32_t x, int32_t y);
  void Update() override;
  void Draw(ScreenBoard& board) override;

  // 1 boat, 2 ship, 3 airship; 0 for others.
  virtual int VehicleKind() const { return 0; }
  // What a runtime event answers about its page; characters without pages have none.
  static constexpr int kNoPage = 5;
  virtual bool HasActivePage() const { return false; }
  virtual int PageTrigger() const { return kNoPage; }
  // Starts the event's page, by the party's touch or decision key.
  virtual void StartFromParty(bool /*byKey*/) {}

  bool Stepping() const { return Remaining > 0; }
  int32_t TerrainId() const;
  int JumpHeight() const;
  int BushDepth() const;

  void FaceToward(int64_t x, int64_t y);
  void TurnLeft();
  void TurnRight();
  void TurnAround();
  void TurnRandomly();
  void FaceRandomDirection();
  void FaceHero();
  void FaceAwayFromHero();

  void SetFrequency(int64_t f) { Frequency = ClampFrequency(f); }
  void SetSpeed(int64_t s) { Speed = ClampSpeed(s); }
  void StartForcedRoute(const MoveRoute& route, int32_t frequency);
  // The move route command's encoded bytes; bytes that do not decode run no route.
  void StartForcedRoute(std::string_view data, int32_t frequency, bool repeat, bool skip);
  void EndForcedRoute();
  void RunRoute(const MoveRoute& route, int32_t& index, bool forced);
  bool Jump(int64_t x, int64_t y);
  void StartFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames);
  void SetHidden(bool hidden);
  // The passage bit for going from one tile to its neighbour (neighbours across a loop seam
  // count as adjacent).
  int DirectionBit(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const;
  // Stands on the same tile as `vehicle` with neither moving.
  bool SharesStillTileWith(const Character& vehicle) const;

  bool Active = true;
  int32_t MapId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Direction = kDown;
  uint8_t Facing = kDown;
  int32_t Pattern = 1;
  int32_t Transparency = 0;
  int32_t Remaining = 0;
  int32_t Frequency = 2;
  int32_t SavedFrequency = 2;
  // 0 below the hero, 1 same level, 2 above (Layer() reports it to the map).
  uint8_t DrawLayer = kLayerSame;
  bool OverlapForbidden = false;
  uint8_t AnimationType = kAnimWalk;
  bool FixedDirection = false;
  int32_t Speed = 3;
  MoveRoute ForcedRoute;
  bool ForcedRouteActive = false;
  int32_t ForcedRouteIndex = 0;
  bool ForcedRouteDone = false;
  bool Hidden = false;
  bool RouteThrough = false;
  bool AnimationStopped = false;
  bool Through = false;
  int32_t StopCount = 0;
  int32_t AnimationCount = 0;
  int32_t StopLimit = 0;
  bool Jumping = false;
  int32_t JumpFromX = 0;
  int32_t JumpFromY = 0;
  bool Running = false;
  bool Flying = false;
  std::string SpriteName;
  int32_t SpriteIndex = 0;
  int32_t FlashRed = 100;
  int32_t FlashGreen = 100;
  int32_t FlashBlue = 100;
  double FlashLevel = 0;
  int32_t FlashFrames = 0;

 protected:
  CharacterHost& Host() const { return host_; }
  GameMap& Map() const;
  // The sprite at (x, y): bottom centre, pixels; the loop copies are the caller's.
  void DrawSpriteAt(ScreenBoard& board, int x, int y);
  // Base Draw without the Active test (vehicles draw their own way while flying).
  void DrawSprite(ScreenBoard& board, int lift);

 private:
  bool MoveDiagonal(int direction);
  void RunJump(const MoveRoute& route, int32_t& index, int32_t commandIndex, uint8_t savedDirection,
               uint8_t savedFacing);
  void TurnByCode(int32_t code);

  CharacterHost& host_;
};

}  // namespace veskan
