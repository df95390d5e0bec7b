#pragma once
// The screen effects' and the pictures' part of --dump-state: "screen" (tone, flash, shake,
// weather) and "pictures" (each shown picture by id: name, position, zoom, opacity).
namespace veskan {

class TLcfgScreen;
class TLcfgPicture;
class TTextCodec;
class TJsonWriter;

void DumpScreenState(const TLcfgScreen& screen, TJsonWriter& json);
void DumpPictures(const TLcfgPicture& pictures, const TTextCodec* codec, TJsonWriter& json);

}  // namespace veskan
