#pragma once
// The field's characters: the party, the vehicles and the host every map character asks, with
// hooks for the parts of the game that answer it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/Character.h"
#include "map/Encounter.h"
#include "map/PageInputs.h"
#include "map/Vehicle.h"

namespace veskan {

class MultiInput;
class MapTree;
class SystemState;
class PartyCharacter;
class Party;

// Settings a map inherits from the map tree when the party arrives; written through to the
// runtime system state when there is one.
struct InheritedMapSettings {
  bool TeleportAllowed = true;
  bool EscapeAllowed = true;
  bool SaveAllowed = true;
  std::string BattleBackground;
  int32_t BattleBackgroundTerrain = 0;
};

// The characters of the field and what they ask of the game. The virtual hooks stand for the
// parts of the game that answer them (interpreter, message window, menu, battle, audio, party
// members); each default keeps the map playable without that part.
class FieldCharacters : public CharacterHost {
 public:
  FieldCharacters(GameMap& map, veskan::Random& random);
  ~FieldCharacters() override;
  FieldCharacters(const FieldCharacters&) = delete;
  FieldCharacters& operator=(const FieldCharacters&) = delete;

  // The rest of the game the characters read; any may be absent.
  const MultiInput* Input = nullptr;
  const veskan::Database* Data = nullptr;
  const veskan::MapTree* MapTree = nullptr;
  SystemState* System = nullptr;
  // The party's members; without them the database's first starting hero leads.
  veskan::Party* Members = nullptr;
  bool TestPlay = false;
  // Set once the menu scene exists: the menu call then switches to it.
  bool MenuSceneExists = false;
  int Shake[2] = {0, 0};

  std::unique_ptr<veskan::CharSetGraphic> CharSetGraphic;
  std::unique_ptr<PartyCharacter> Party;
  // Boat, ship, airship.
  std::array<std::unique_ptr<veskan::Vehicle>, 3> Vehicles;
  InheritedMapSettings Settings;
  // The last random battle asked for.
  EncounterBattle LastEncounter;
  int32_t EncountersRequested = 0;

  // Resets the party and the vehicles for a new game.
  void ResetAll();
  veskan::Vehicle& Vehicle(int32_t type) const { return *Vehicles[static_cast<size_t>(type - 1)]; }
  // Encounter steps of the party's map (the map's override first).
  int32_t EncounterSteps() const;

  GameMap& Map() const override { return map_; }
  veskan::Random& Random() const override { return random_; }
  int32_t CharacterCount() const override;
  Character* CharacterAt(int32_t i) const override;
  const Character& Hero() const override;
  const veskan::Database* Database() const override { return Data; }
  const veskan::MapTree* MapTreeList() const override { return MapTree; }
  veskan::CharSetGraphic* CharSets() const override { return CharSetGraphic.get(); }
  int ShakeX() const override { return Shake[0]; }
  int ShakeY() const override { return Shake[1]; }
  int32_t AnimationCounter() const override;
  bool MessageKeepsEventsRunning() const override;
  bool PageConditionHolds(const EventPageCondition& condition) const override;
  void SetSwitch(int32_t id, bool on) override;
  void PlaySound(const MoveCommand& command) override;
  // Every map event takes its page again, unless nothing a page condition reads has changed
  // since they last did.
  void RefreshPages() override;
  // Refreshes that did select the pages again: --stats names the frames that did.
  uint64_t PageRefreshes = 0;
  // Orders characters for drawing: by layer, then from the top of the screen down, the party
  // after others on its row, then from the left; ties keep the list's order. Each character's
  // position is asked once.
  void SortForDrawing(std::vector<MapCharacter*>& list) const;

  // The party's questions and requests.
  virtual bool MessageVisible() const { return false; }
  virtual bool MenuAllowed() const;
  // An autorun common event is ready or a started event waits for the interpreter.
  virtual bool EventStartPending() const { return false; }
  virtual bool WalkThroughHeld() const;
  // A step counted for the party and each member's per-step condition effects.
  virtual void OnPartyStep();
  // The menu call: the scene changes when a menu exists; true when it did.
  virtual bool OpenMenu();
  // Hands a random battle to the battle scene; true when the scene changed to the battle.
  virtual bool StartBattle(const EncounterBattle& battle);
  virtual bool InBattleScene() const;
  // Loads the map the party now stands on.
  virtual void LoadCurrentMap();
  // Music of the map tree's deciding entry, stored for later while aboard.
  virtual void PlayMapMusic(int32_t mapId, bool aboard);
  virtual void SaveFieldMusic();
  virtual void PlayVehicleMusic(int32_t vehicleType);
  virtual void ResumeFieldMusic();
  // The leader's map sprite; false when the party has no members.
  virtual bool LeaderSprite(std::string& name, int32_t& index, int32_t& transparency) const;

 private:
  bool VehicleHere(const Character& vehicle) const;
  struct DrawKey {
    int64_t rank;  // layer and screen row
    int64_t then;  // party last, then screen column
    uint32_t order;
    MapCharacter* character;
  };

  GameMap& map_;
  veskan::Random& random_;
  PageInputs pageInputs_;
  mutable std::vector<DrawKey> drawKeys_;  // kept from frame to frame: nothing allocates per frame
};

}  // namespace veskan
