#pragma once
// The window font with its faces opened ahead: once the first frame is shown, a worker opens
// every bitmap face in a font of its own while the logo shows, and hands it over when it is
// ready; until then glyphs come from a font that opens faces when text first needs them. The
// frames never wait for the worker, and opening a compressed bitmap face falls on a frame with
// text only when the text comes before the worker is done.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/FontRasterizer.h"

namespace veskan {

class PreparedFonts final : public platform::FontRasterizer {
 public:
  using Maker = std::function<std::unique_ptr<platform::FontRasterizer>()>;

  // `make` makes a font whose faces open when first needed; it is called twice.
  explicit PreparedFonts(Maker make);
  // Stops the worker after the face it is opening.
  ~PreparedFonts() override;
  PreparedFonts(const PreparedFonts&) = delete;
  PreparedFonts& operator=(const PreparedFonts&) = delete;

  // Starts the worker, the first time only. Called after the first frame: opening the faces must
  // not delay it.
  void StartPreparing();

  // Glyphs stay valid for the life of this object, whichever font drew them.
  const platform::Glyph12& Glyph(char32_t c, platform::FontFace face, int cellWidth = 12) override;
  bool HasBitmapFaces() const override;

  // Glyphs drawn before the prepared font was handed over: each may have opened a face on its
  // frame.
  uint64_t WaitsForFaces() const { return unprepared_; }
  bool Prepared() const { return ready_.load(std::memory_order_acquire); }

 private:
  void Prepare();
  platform::FontRasterizer& Current() const;

  Maker make_;
  std::unique_ptr<platform::FontRasterizer> first_;     // opens faces when asked
  std::unique_ptr<platform::FontRasterizer> prepared_;  // the worker's, every face open
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  mutable uint64_t unprepared_ = 0;
  std::thread worker_;
};

}  // namespace veskan
