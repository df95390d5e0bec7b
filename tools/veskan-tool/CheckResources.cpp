#include "CheckResources.h"

#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/TextCodec.h"
#include "shell/ResourceLocator.h"

namespace veskan::tool {

void TResourceCheck::Need(const std::string& where, const char* folder, const std::string& rawName,
                          const TMissingResource& missing, bool used) const {
  // An empty name and "(OFF)" name nothing to load.
  if (rawName.empty() || rawName == "(OFF)") return;
  if (locator_.TryFindResourceFile(rawName, folder, ExtensionsOfKind(folder))) return;
  missing(where, folder, TTextCodec(codePage_).ToUtf8(rawName), used);
}

void TResourceCheck::Database(const TLcfDatabaseFile& db, const std::set<int32_t>& tilesetsOnMaps,
                              const TMissingResource& missing) const {
  // What the game can reach: monsters through troops, terrain through the tiles of the tilesets
  // its maps use, battle animations through skills, items and heroes, battler sets through
  // heroes.
  std::set<int64_t> monsters, terrain, animations, battlerSets;
  for (const TLcfMonGroupItem& troop : db.Troops)
    for (const TLcfMonGroupMonsterItem& m : troop.Members) monsters.insert(m.MonsterId);
  for (const TLcfChipSetItem& t : db.Tilesets)
    if (tilesetsOnMaps.count(t.Id))
      for (uint16_t id : t.Terrain) terrain.insert(id);
  for (const TLcfSkillItem& s : db.Skills) animations.insert(s.AnimationId);
  for (const TLcfItemItem& i : db.Items) animations.insert(i.AnimationId);
  for (const TLcfPlayerItem& h : db.Heroes) {
    animations.insert(h.UnarmedAnimation);
    battlerSets.insert(h.BattlerAnimation);
  }

  const TLcfSystem& s = db.System;
  Need("system", "System", s.WindowSkin, missing);
  Need("system", "System2", s.SystemGraphic2, missing);
  Need("system", "Title", s.TitlePicture, missing);
  Need("system", "GameOver", s.GameOverPicture, missing);
  Need("system", "Backdrop", s.BattleTestBackdrop, missing);
  if (s.FrameEnabled) Need("system", "Frame", s.FramePicture, missing);
  for (const std::string& sheet : s.VehicleSheet) Need("system", "CharSet", sheet, missing);
  for (const TLcfMusic& m : s.Music) Need("system", "Music", m.Name, missing);
  for (const TLcfSound& sound : s.Sounds) Need("system", "Sound", sound.Name, missing);
  for (const TLcfPlayerItem& h : db.Heroes) {
    const std::string where = "hero " + std::to_string(h.Id);
    Need(where, "CharSet", h.CharSet, missing);
    Need(where, "FaceSet", h.FaceSet, missing);
  }
  for (const TLcfChipSetItem& t : db.Tilesets)
    Need("tileset " + std::to_string(t.Id), "ChipSet", t.Graphic, missing, tilesetsOnMaps.count(t.Id) > 0);
  for (const TLcfMonsterItem& m : db.Monsters)
    Need("monster " + std::to_string(m.Id), "Monster", m.Graphic, missing, monsters.count(m.Id) > 0);
  for (const TLcfAnimationItem& a : db.Animations)
    Need("battle animation " + std::to_string(a.Id), "Battle", a.Graphic, missing, animations.count(a.Id) > 0);
  for (const TLcfGroundItem& g : db.Terrain)
    Need("terrain " + std::to_string(g.Id), "Backdrop", g.Backdrop, missing, terrain.count(g.Id) > 0);
  for (const TLcfAnimation2Item& set : db.BattlerAnimations)
    for (const TLcfBattleMyCharacterItem& pose : set.Poses)
      if (pose.Kind == 0)
        Need("battler set " + std::to_string(set.Id), "BattleCharSet", pose.FileName, missing,
             battlerSets.count(set.Id) > 0);
}

void TResourceCheck::MapTree(const TLcfMapInfoList& tree, const TMissingResource& missing) const {
  for (const TLcfMapInfoItem& e : tree) {
    const std::string where = "map " + std::to_string(e.Id);
    if (e.MusicMode == TLcfMapInfoItem::kMusicPlay) Need(where, "Music", e.Music.Name, missing);
    if (e.BackgroundMode == TLcfMapInfoItem::kBackgroundOwn) Need(where, "Backdrop", e.BackgroundName, missing);
  }
}

void TResourceCheck::Map(const TLcfMap& map, const TMissingResource& missing) const {
  if (map.PanoramaEnabled) Need("map", "Panorama", map.PanoramaName, missing);
  for (const TLcfEventItem& e : map.Events)
    for (const TLcfEventPageItem& p : e.Pages)
      Need("event " + std::to_string(e.Id) + " page " + std::to_string(p.Id), "CharSet", p.SpriteName, missing);
}

}  // namespace veskan::tool
