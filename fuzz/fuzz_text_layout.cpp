// Game text of any bytes, in any of the common code pages, drawn into a small window with the
// built-in skin: every write must stay inside the sheet.
#include <string>

#include "FuzzSeeds.h"
#include "base/Log.h"
#include "base/TextCodec.h"
#include "graphics/SystemGraphic.h"
#include "platform/FontRasterizer.h"

std::vector<std::string> VeskanFuzzSeeds() {
  return {std::string("\x00", 1) + "New Game \x82\xa0$A$$\x01", std::string("\x03\x25", 2) + "\x81\x42\xb1$",
          std::string("\x04\x07", 2) + "caf\xe9 \x82"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  static std::unique_ptr<platform::FontRasterizer> fonts = [] {
    Log::SetQuiet(true);
    return platform::FontRasterizer::Create();
  }();
  static SystemGraphic skin(fonts.get(), nullptr);
  if (size < 2) return 0;
  const auto& pages = TextCodec::CandidateCodePages();
  skin.SetCodePage(pages[data[0] % pages.size()]);
  skin.SetFont(data[0] & 0x80);
  const int color = static_cast<int8_t>(data[1]);
  std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  Sheet sheet(61, 27);
  skin.DrawText(sheet, color % 40, color / 8, text, color);
  skin.TextWidth(text);
  return 0;
}
