#pragma once
// The window font with its faces opened ahead: once the first frame is shown, a worker asks for a
// glyph of each face while the logo shows, so that opening a compressed bitmap face never falls
// on a frame with text. Every glyph comes through here, one caller at a time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/FontRasterizer.h"

namespace veskan {

class PreparedFonts final : public platform::FontRasterizer {
 public:
  explicit PreparedFonts(std::unique_ptr<platform::FontRasterizer> fonts);
  // Starts the worker, the first time only. Called after the first frame: opening the faces must
  // not delay it.
  void StartPreparing();
  // Stops the worker after the face it is opening: it uses the faces, and a program that ends
  // early must not wait for faces it never showed.
  ~PreparedFonts() override;
  PreparedFonts(const PreparedFonts&) = delete;
  PreparedFonts& operator=(const PreparedFonts&) = delete;

  const platform::Glyph12& Glyph(char32_t c, platform::FontFace face, int cellWidth = 12) override;
  bool HasBitmapFaces() const override;

  // Glyphs asked for before the faces were open: each such frame waited for the worker.
  uint64_t WaitsForFaces() const { return waits_; }
  bool Prepared() const { return prepared_; }

 private:
  void Prepare();
  void CountWait() const;

  std::unique_ptr<platform::FontRasterizer> fonts_;
  mutable std::mutex mutex_;
  std::atomic<bool> prepared_{false};
  std::atomic<bool> stop_{false};
  mutable std::atomic<uint64_t> waits_{0};
  std::thread worker_;
};

}  // namespace veskan
