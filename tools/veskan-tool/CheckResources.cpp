/*
 * Walks the records of a database, a map tree or a map and reports each resource name that the
 * locator cannot find. The three public methods choose which names matter and label where each one
 * stands, then pass them to a shared lookup that calls the caller's callback on a miss. They keep
 * no state between calls, so they can run in any order, but the database pass needs the tileset
 * ids gathered from the maps beforehand.
 */
#include "CheckResources.h"

#include "base/TextCodec.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"

namespace veskan::tool {

// Looks up the name in its raw bytes and converts it to UTF-8 only for the report. Nothing is
// remembered between calls, so a missing file named by two heroes is reported twice, once for each
// place.
void ResourceCheck::Need(const std::string& where, const char* folder, const std::string& rawName,
                          const MissingResource& missing, bool used) const {
  // An empty name and "(OFF)" name nothing to load.
  if (rawName.empty() || rawName == "(OFF)") return;
  if (locator_.TryFindResourceFile(rawName, folder, ExtensionsOfKind(folder))) return;
  missing(where, folder, TextCodec(codePage_).ToUtf8(rawName), used);
}

void ResourceCheck::Database(const veskan::Database& db, const std::set<int32_t>& tilesetsOnMaps,
                              const MissingResource& missing) const {
  // What the game can reach: monsters through troops, terrain through the tiles of the tilesets
  // its maps use, battle animations through skills, items and heroes, battler sets through
  // heroes.
  std::set<int64_t> monsters, terrain, animations, battlerSets;
  // These sets must be complete before the lookups below, which test record ids against them. A
  // troop member with MonsterId 7 makes monster 7 count as used; an id that matches no record has
  // no effect.
  for (const TroopRecord& troop : db.Troops)
    for (const TroopMemberRecord& m : troop.Members) monsters.insert(m.MonsterId);
  // Terrain counts only through tilesets that maps use: with tilesetsOnMaps {2}, the terrain ids
  // of tileset 3 are ignored.
  for (const ChipSetRecord& t : db.Tilesets)
    if (tilesetsOnMaps.count(t.Id))
      for (uint16_t id : t.Terrain) terrain.insert(id);
  for (const SkillRecord& s : db.Skills) animations.insert(s.AnimationId);
  for (const ItemRecord& i : db.Items) animations.insert(i.AnimationId);
  for (const HeroRecord& h : db.Heroes) {
    animations.insert(h.UnarmedAnimation);
    battlerSets.insert(h.BattlerAnimation);
  }

  const SystemRecord& s = db.System;
  Need("system", "System", s.WindowSkin, missing);
  Need("system", "System2", s.SystemGraphic2, missing);
  Need("system", "Title", s.TitlePicture, missing);
  Need("system", "GameOver", s.GameOverPicture, missing);
  Need("system", "Backdrop", s.BattleTestBackdrop, missing);
  if (s.FrameEnabled) Need("system", "Frame", s.FramePicture, missing);
  for (const std::string& sheet : s.VehicleSheet) Need("system", "CharSet", sheet, missing);
  for (const MusicRecord& m : s.Music) Need("system", "Music", m.Name, missing);
  for (const SoundRecord& sound : s.Sounds) Need("system", "Sound", sound.Name, missing);
  for (const HeroRecord& h : db.Heroes) {
    const std::string where = "hero " + std::to_string(h.Id);
    Need(where, "CharSet", h.CharSet, missing);
    Need(where, "FaceSet", h.FaceSet, missing);
  }
  // Unused records are still looked up; the last argument only changes how a miss is reported.
  for (const ChipSetRecord& t : db.Tilesets)
    Need("tileset " + std::to_string(t.Id), "ChipSet", t.Graphic, missing, tilesetsOnMaps.count(t.Id) > 0);
  for (const MonsterRecord& m : db.Monsters)
    Need("monster " + std::to_string(m.Id), "Monster", m.Graphic, missing, monsters.count(m.Id) > 0);
  for (const AnimationRecord& a : db.Animations)
    Need("battle animation " + std::to_string(a.Id), "Battle", a.Graphic, missing, animations.count(a.Id) > 0);
  for (const TerrainRecord& g : db.Terrain)
    Need("terrain " + std::to_string(g.Id), "Backdrop", g.Backdrop, missing, terrain.count(g.Id) > 0);
  // Only poses of Kind 0 are looked up in BattleCharSet; other kinds are passed over without a
  // report.
  for (const BattlerAnimationRecord& set : db.BattlerAnimations)
    for (const BattlerPoseRecord& pose : set.Poses)
      if (pose.Kind == 0)
        Need("battler set " + std::to_string(set.Id), "BattleCharSet", pose.FileName, missing,
             battlerSets.count(set.Id) > 0);
}

void ResourceCheck::MapTree(const veskan::MapTree& tree, const MissingResource& missing) const {
  for (const MapInfo& e : tree) {
    const std::string where = "map " + std::to_string(e.Id);
    // A map's own name is checked only in the mode that uses it, so a name left over under another
    // mode raises no report.
    if (e.MusicMode == MapInfo::kMusicPlay) Need(where, "Music", e.Music.Name, missing);
    if (e.BackgroundMode == MapInfo::kBackgroundOwn) Need(where, "Backdrop", e.BackgroundName, missing);
  }
}

void ResourceCheck::Map(const MapRecord& map, const MissingResource& missing) const {
  if (map.PanoramaEnabled) Need("map", "Panorama", map.PanoramaName, missing);
  for (const EventRecord& e : map.Events)
    for (const EventPageRecord& p : e.Pages)
      Need("event " + std::to_string(e.Id) + " page " + std::to_string(p.Id), "CharSet", p.SpriteName, missing);
}

}  // namespace veskan::tool
