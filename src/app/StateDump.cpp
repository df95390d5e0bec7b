/*
 * Builds the whole dump as one JSON object in memory and then writes it to a file. DumpState opens
 * the root object and passes the same JsonWriter to each part, which adds its own keys. The writer
 * tracks commas only, so callers must pair each Begin with its End and give a Key before each
 * value in an object.
 */
#include "app/StateDump.h"

#include <cstdio>
#include <fstream>

#include "app/BattleStateDump.h"
#include "app/MapStateDump.h"
#include "app/MessageStateDump.h"
#include "app/PartyStateDump.h"
#include "app/ScreenStateDump.h"
#include "app/ScriptStateDump.h"
#include "app/SystemStateDump.h"
#include "base/Errors.h"
#include "game/GameContext.h"
#include "game/SystemState.h"

namespace veskan {

// One flag serves all nesting levels: opening a container clears it, and closing one sets it,
// because the closed container is itself an element of the outer one. [1,[2],3] comes out right
// without a stack.
void JsonWriter::Separate() {
  if (needComma_) text_ += ",";
  needComma_ = true;
}

void JsonWriter::Key(const std::string& key) {
  String(key);
  text_ += ":";
  // String has just set the flag; clearing it keeps a comma from landing between the colon and the
  // value.
  needComma_ = false;
}

void JsonWriter::Int(int64_t v) {
  Separate();
  text_ += std::to_string(v);
}

void JsonWriter::Null() {
  Separate();
  text_ += "null";
}

void JsonWriter::Bool(bool v) {
  Separate();
  text_ += v ? "true" : "false";
}

void JsonWriter::String(const std::string& s) {
  Separate();
  text_ += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += static_cast<char>(c);
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      text_ += esc;
    } else {
      text_ += static_cast<char>(c);
    }
  }
  text_ += '"';
}

void JsonWriter::BeginObject() {
  Separate();
  text_ += "{";
  needComma_ = false;
}

void JsonWriter::EndObject() {
  text_ += "}";
  needComma_ = true;
}

void JsonWriter::BeginArray() {
  Separate();
  text_ += "[";
  needComma_ = false;
}

void JsonWriter::EndArray() {
  text_ += "]";
  needComma_ = true;
}

std::string DumpState(const GameContext& context, uint64_t frame, const std::string* error) {
  JsonWriter json;
  json.BeginObject();
  json.Key("frame");
  json.Int(static_cast<int64_t>(frame));
  if (error) {
    json.Key("error");
    json.String(*error);
  }
  json.Key("scene");
  // -1 marks a missing system state, in which case the switches and variables are left out as
  // well.
  json.Int(context.System ? context.System->CurrentScene : -1);
  json.Key("frame_count");
  json.Int(context.System ? context.System->FrameCount : 0);
  if (context.System) DumpSystemState(*context.System, json);
  if (context.Party && context.Heroes && context.Codec)
    DumpPartyState(*context.Party, *context.Heroes, *context.Codec, json);
  AddMapState(json, context);
  if (context.Screen) DumpScreenState(*context.Screen, json);
  if (context.Pictures) DumpPictures(*context.Pictures, context.Codec, json);
  AddInterpreterState(json, context);
  DumpBattleState(context, json);
  AddMessageState(json, context);
  json.EndObject();
  return json.Text() + "\n";
}

void WriteStateFile(const GameContext& context, uint64_t frame, const std::string& path,
                    const std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << DumpState(context, frame, error);
  // This also catches a failed open, since a stream in a failed state ignores output and stays
  // failed.
  if (!out) throw GameError(path + ": cannot write the state dump");
}

void WriteStateFileAtError(const GameContext& context, uint64_t frame, const std::string& path,
                           const std::string& error) {
  if (path.empty()) return;
  try {
    WriteStateFile(context, frame, path, &error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veskan: %s\n", e.what());
  }
}

}  // namespace veskan
