#pragma once
// The window font with its faces opened ahead: a worker asks for a glyph of each face while the
// game starts, so that opening a compressed bitmap face never falls on a frame. Every glyph then
// comes through here, one caller at a time.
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
  // Waits for the worker: it uses the faces.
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
  mutable std::atomic<uint64_t> waits_{0};
  std::thread worker_;
};

}  // namespace veskan
