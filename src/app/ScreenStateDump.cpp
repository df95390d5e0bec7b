/*
 * Writes the screen's effects and the pictures as JSON, each under a key of its own, so the caller
 * must have an object open in the writer. Numbers go out as whole ones through the small helpers,
 * and the caller's object is left open for more keys.
 */
#include "app/ScreenStateDump.h"

#include <cmath>

#include "app/StateDump.h"
#include "base/TextCodec.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"

namespace veskan {
namespace {

// Ties go to the even number in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4. NaN and
// infinity become 0, as casting them to an integer is undefined.
int64_t Rounded(double v) { return std::isfinite(v) ? static_cast<int64_t>(std::nearbyint(v)) : 0; }

void IntArray(JsonWriter& json, const char* key, std::initializer_list<int64_t> values) {
  json.Key(key);
  json.BeginArray();
  for (int64_t v : values) json.Int(v);
  json.EndArray();
}

void IntField(JsonWriter& json, const char* key, int64_t value) {
  json.Key(key);
  json.Int(value);
}

}  // namespace

void DumpScreenState(const ScreenEffects& s, JsonWriter& json) {
  json.Key("screen");
  json.BeginObject();
  IntArray(json, "tone", {s.Tone(0), s.Tone(1), s.Tone(2), s.Tone(3)});
  IntArray(json, "tone_target", {s.ToneTarget[0], s.ToneTarget[1], s.ToneTarget[2], s.ToneTarget[3]});
  IntField(json, "tone_frames", s.ToneFrames);
  json.Key("flash");
  json.BeginObject();
  IntArray(json, "color", {s.FlashColor[0], s.FlashColor[1], s.FlashColor[2]});
  IntField(json, "level", s.FlashLevelNow());
  IntField(json, "frames", s.FlashFrames);
  IntField(json, "mode", s.FlashMode);
  json.EndObject();
  json.Key("shake");
  json.BeginObject();
  IntField(json, "strength", s.ShakeStrength);
  IntField(json, "speed", s.ShakeSpeed);
  IntField(json, "x", s.ShakeX);
  IntField(json, "frames", s.ShakeFrames);
  IntField(json, "mode", s.ShakeMode);
  json.EndObject();
  json.Key("weather");
  json.BeginObject();
  IntField(json, "kind", s.Weather);
  IntField(json, "strength", s.WeatherStrength);
  json.EndObject();
  json.EndObject();
}

void DumpPictures(const Pictures& pictures, const TextCodec* codec, JsonWriter& json) {
  json.Key("pictures");
  json.BeginArray();
  for (const Picture& p : pictures) {
    // Entries without a name or with an id that ValidId refuses are left out; if none remain, the
    // array is still written, empty.
    if (p.PictureName.empty() || !Pictures::ValidId(p.Id)) continue;
    json.BeginObject();
    IntField(json, "id", p.Id);
    json.Key("name");
    // Without a codec the name's bytes are passed on unconverted.
    json.String(codec ? codec->ToUtf8(p.PictureName) : p.PictureName);
    IntField(json, "x", Rounded(p.X));
    IntField(json, "y", Rounded(p.Y));
    IntField(json, "zoom", Rounded(p.Magnification));
    IntField(json, "opacity", p.TopOpacity());
    IntField(json, "effect", p.Effect);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace veskan
