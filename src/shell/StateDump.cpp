/*
 * Builds one JSON text of the running game's state and writes it to a file. DumpState opens the
 * outer object, writes the frame and scene numbers itself, then passes the same writer to each
 * section's dump function, so their output shares one comma state. The writer appends straight to
 * a string and doesn't check nesting: callers must pair each Begin with its End and each Key with
 * one value.
 */
#include "shell/StateDump.h"

#include <cstdio>
#include <fstream>

#include "audio/LGD_System.h"
#include "shell/Errors.h"
#include "shell/GameContext.h"
#include "shell/BattleStateDump.h"
#include "shell/MapStateDump.h"
#include "shell/PartyStateDump.h"
#include "shell/ScreenStateDump.h"
#include "shell/ScriptStateDump.h"
#include "shell/SystemStateDump.h"
#include "ui/MessageStateDump.h"

namespace veskan {

// Runs before each value or key; needComma_ is false only at the start, after an opening bracket
// and after a key's colon.
void TJsonWriter::Separate() {
  if (needComma_) text_ += ",";
  needComma_ = true;
}

void TJsonWriter::Key(const std::string& key) {
  String(key);
  text_ += ":";
  // The value after the colon must not get a comma: Key("frame") then Int(5) gives "frame":5, and
  // the next key starts with one.
  needComma_ = false;
}

void TJsonWriter::Int(int64_t v) {
  Separate();
  text_ += std::to_string(v);
}

void TJsonWriter::Null() {
  Separate();
  text_ += "null";
}

void TJsonWriter::Bool(bool v) {
  Separate();
  text_ += v ? "true" : "false";
}

void TJsonWriter::String(const std::string& s) {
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

void TJsonWriter::BeginObject() {
  Separate();
  text_ += "{";
  needComma_ = false;
}

void TJsonWriter::EndObject() {
  text_ += "}";
  needComma_ = true;
}

void TJsonWriter::BeginArray() {
  Separate();
  text_ += "[";
  needComma_ = false;
}

void TJsonWriter::EndArray() {
  text_ += "]";
  needComma_ = true;
}

std::string DumpState(const GameContext& context, uint64_t frame) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("frame");
  json.Int(static_cast<int64_t>(frame));
  json.Key("scene");
  // Without a system the keys stay, with -1 and 0 as their values.
  json.Int(context.System ? context.System->CurrentScene : -1);
  json.Key("frame_count");
  json.Int(context.System ? context.System->FrameCount : 0);
  if (context.System) DumpSystemState(*context.System, json);
  if (context.Party && context.Heroes && context.Codec) DumpPartyState(*context.Party, *context.Heroes, *context.Codec, json);
  AddMapState(json, context);
  if (context.Screen) DumpScreenState(*context.Screen, json);
  if (context.Pictures) DumpPictures(*context.Pictures, context.Codec, json);
  AddInterpreterState(json, context);
  DumpBattleState(context, json);
  AddMessageState(json, context);
  json.EndObject();
  return json.Text() + "\n";
}

void WriteStateFile(const GameContext& context, uint64_t frame, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << DumpState(context, frame);
  // A failed open leaves the stream failed, so this check catches it too.
  if (!out) throw EVeskanError(path + ": cannot write the state dump");
}

}  // namespace veskan
