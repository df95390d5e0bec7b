/*
 * Sets the defaults of the battle settings and ties chunk ids to fields, for reading and writing
 * alike. The default passed with each scalar chunk equals the value Reset gives, so a chunk left
 * out at its default comes back unchanged. Change both together.
 */
#include "data/BattleSettings.h"

namespace veskan {

void BattleSettings::Reset() {
  AutoPlacement = 0;
  DefeatContinues = 0;
  Unused6 = 0;
  Layout = 0;
  Unused9 = true;
  // Leaves a single command with id 1, an empty name and type Attack; reading the list chunk drops
  // it in favour of the file's commands.
  Commands.ResetToCount(1);
  DefeatCommonEvent = 1;
  WindowSize = 0;
  GaugeStyle = DefeatMoves = false;
  DefeatMap = 1;
  DefeatX = DefeatY = DefeatDirection = 0;
}

void BattleSettings::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
  switch (id) {
    case 2:
      d.Integer("auto_placement", AutoPlacement, 0);
      break;
    case 4:
      d.Integer("defeat_continues", DefeatContinues, 0);
      // Chunk 15 binds this same field, so both cases set the mark.
      d.SharedTarget = true;
      break;
    case 15:
      // Read only: the field is written once, as chunk 4.
      if (!reading) break;
      d.Integer("defeat_continues_15", DefeatContinues, 0);
      d.SharedTarget = true;
      break;
    case 6:
      d.Integer("unused_6", Unused6, 0);
      break;
    case 7:
      d.Integer("layout", Layout, 0);
      break;
    case 9:
      d.Boolean("unused_9", Unused9, true);
      break;
    case 10:
      d.List("commands", Commands);
      break;
    case 16:
      d.Integer("defeat_common_event", DefeatCommonEvent, 1);
      break;
    case 20:
      d.Integer("window_size", WindowSize, 0);
      break;
    case 24:
      d.Boolean("gauge_style", GaugeStyle, false);
      break;
    case 25:
      d.Boolean("defeat_moves", DefeatMoves, false);
      break;
    case 26:
      d.Integer("defeat_map", DefeatMap, 1);
      break;
    case 27:
      d.Integer("defeat_x", DefeatX, 0);
      break;
    case 28:
      d.Integer("defeat_y", DefeatY, 0);
      break;
    case 29:
      d.Integer("defeat_direction", DefeatDirection, 0);
      break;
  }
}

}  // namespace veskan
