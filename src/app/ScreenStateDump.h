#pragma once
// The screen effects' and the pictures' part of --dump-state: "screen" (tone, flash, shake,
// weather) and "pictures" (each shown picture by id: name, position, zoom, opacity).
namespace veskan {

class ScreenEffects;
class Pictures;
class TextCodec;
class JsonWriter;

void DumpScreenState(const ScreenEffects& screen, JsonWriter& json);
void DumpPictures(const Pictures& pictures, const TextCodec* codec, JsonWriter& json);

}  // namespace veskan
