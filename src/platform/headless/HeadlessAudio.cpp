/*
 * Produces sound without a device: a RenderVideoFrame call pulls one video frame of samples from
 * the render function and, if a path was given, passes them to the wave writer. The writer starts
 * the file with a header for zero bytes, appends converted samples behind it, and rewrites the
 * header in place as the data grows and on close.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace veskan::platform {
namespace {

// Writes the lowest byte first whatever the machine's own order: 36 in four bytes becomes 24 00 00
// 00 in hex.
void PutLe(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

}  // namespace

WaveFileWriter::WaveFileWriter(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw std::runtime_error(path + ": cannot be created");
  WriteHeader();
}

WaveFileWriter::~WaveFileWriter() { Close(); }

// The header is 44 bytes each time, so rewriting it does not touch the samples. The RIFF size
// counts what follows its own field, hence 36 plus the data; the cap keeps that sum within 32
// bits.
void WaveFileWriter::WriteHeader() {
  // Wave sizes are 32-bit; a run longer than that keeps the largest size a reader accepts.
  uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes_, 0xFFFFFFFFull - 36));
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite("RIFF", 1, 4, file_);
  PutLe(file_, 36 + data, 4);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  PutLe(file_, 16, 4);
  PutLe(file_, 1, 2);
  PutLe(file_, kAudioChannels, 2);
  PutLe(file_, kAudioRate, 4);
  PutLe(file_, kAudioRate * kAudioChannels * 2, 4);
  PutLe(file_, kAudioChannels * 2, 2);
  PutLe(file_, 16, 2);
  std::fwrite("data", 1, 4, file_);
  PutLe(file_, data, 4);
  // Back to the end, or the next samples would overwrite the first ones.
  std::fseek(file_, 0, SEEK_END);
}

void WaveFileWriter::Write(const float* interleaved, int frames) {
  if (!file_ || frames <= 0) return;
  size_t n = static_cast<size_t>(frames) * kAudioChannels;
  scratch_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Louder samples are clipped; without this they would not fit 16 bits. 1.0 becomes 32767 and
    // -1.0 becomes -32767.
    float v = std::clamp(interleaved[i], -1.0f, 1.0f);
    scratch_[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
  }
  // Samples are little-endian on every machine we build for.
  std::fwrite(scratch_.data(), sizeof(int16_t), n, file_);
  uint64_t before = dataBytes_;
  dataBytes_ += n * sizeof(int16_t);
  // The sizes are brought up to date every second, so a run that dies still leaves a playable file.
  const uint64_t second = static_cast<uint64_t>(kAudioRate) * kAudioChannels * 2;
  // The quotients differ when this write crossed a whole second. At 48 kHz stereo a second is
  // 192000 bytes, so going from 188800 to 192000 moves from 0 to 1.
  if (before / second != dataBytes_ / second) WriteHeader();
}

// May be called repeatedly: the cleared handle makes the destructor's call, and any later Write,
// do nothing.
void WaveFileWriter::Close() {
  if (!file_) return;
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

HeadlessAudioDevice::HeadlessAudioDevice(AudioRenderFn render, const std::string& wavePath)
    : render_(std::move(render)), buffer_(static_cast<size_t>(kAudioFramesPerVideoFrame) * kAudioChannels) {
  if (!wavePath.empty()) writer_ = std::make_unique<WaveFileWriter>(wavePath);
}

void HeadlessAudioDevice::RenderVideoFrame() {
  render_(buffer_.data(), kAudioFramesPerVideoFrame);
  if (writer_) writer_->Write(buffer_.data(), kAudioFramesPerVideoFrame);
}

std::unique_ptr<AudioDevice> OpenHeadlessAudio(AudioRenderFn render, const std::string& wavePath) {
  return std::make_unique<HeadlessAudioDevice>(std::move(render), wavePath);
}

}  // namespace veskan::platform
