/*
 * Supplies the texts with which a failed record lookup is reported, and the function that throws
 * one. A catalog is given its text when it is constructed: HeroCatalog passes kMissingHero,
 * ItemCatalog passes kMissingItem. The constants are pointers to string literals, so a catalog can
 * hold one for the whole run without owning or copying it. Because ThrowMissingRecord does not
 * return, a lookup needs no value to give back after calling it.
 */
#pragma once
// The fixed messages of a record that is not there, raised when a game asks for one.

namespace veskan {

inline constexpr const char* kMissingSwitch = "Event script referenced a switch that does not exist.";
inline constexpr const char* kMissingVariable = "Event script referenced a variable that does not exist.";
inline constexpr const char* kMissingHero = "Event script referenced a hero that does not exist.";
inline constexpr const char* kMissingClass = "Event script referenced a job class that does not exist.";
// Also given to a hero's own list of learned skills (HeroRecord::Learning), so a missing entry
// there is reported as a missing skill.
inline constexpr const char* kMissingSkill = "Event script referenced a skill that does not exist.";
inline constexpr const char* kMissingItem = "Event script referenced an item that does not exist.";
inline constexpr const char* kMissingMonster = "Event script referenced a monster that does not exist.";
inline constexpr const char* kMissingTroop = "Event script referenced a monster group that does not exist.";
inline constexpr const char* kMissingTerrain = "Event script referenced terrain that does not exist.";
inline constexpr const char* kMissingAttribute = "Event script referenced an attribute that does not exist.";
inline constexpr const char* kMissingCondition = "Event script referenced a condition that does not exist.";
// Passed by TLcfAnimation2, the catalog of battler animation sets; the poses inside a set use
// kMissingBattlePose instead.
inline constexpr const char* kMissingAnimation =
    "Event script referenced a battle animation that does not exist.";
inline constexpr const char* kMissingBattlePose =
    "Event script referenced a battle pose that does not exist.";
inline constexpr const char* kMissingWeaponAnimation =
    "Event script referenced a weapon animation that does not exist.";
inline constexpr const char* kMissingBattleCommand =
    "Event script referenced a battle command that does not exist.";
inline constexpr const char* kMissingTileset = "Event script referenced a tileset that does not exist.";
inline constexpr const char* kMissingCommonEvent =
    "Event script referenced a common event that does not exist.";
inline constexpr const char* kMissingEvent = "Event script referenced an event that does not exist.";
inline constexpr const char* kMissingEventPage = "Event script referenced an event page that does not exist.";
inline constexpr const char* kMissingMap = "Event script referenced a map that does not exist.";
// A data file whose header string is wrong.
inline constexpr const char* kBadHeader = "Event script referenced a \"shigunichi\" that does not exist.";

// Raised as the game's error (GameError) with one of the messages above.
[[noreturn]] void ThrowMissingRecord(const char* message);

}  // namespace veskan
