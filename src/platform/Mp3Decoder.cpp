#include "platform/Mp3Decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace veskan::platform {
namespace {

struct MemoryStream {
  std::vector<uint8_t> data;
  size_t position = 0;
};

ssize_t ReadMemory(void* handle, void* buffer, size_t bytes) {
  auto* s = static_cast<MemoryStream*>(handle);
  size_t n = std::min(bytes, s->data.size() - s->position);
  std::memcpy(buffer, s->data.data() + s->position, n);
  s->position += n;
  return static_cast<ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(handle);
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(s->position)
                                                            : static_cast<off_t>(s->data.size());
  off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(s->data.size())) return -1;
  s->position = static_cast<size_t>(target);
  return target;
}

class Mpg123Decoder final : public Mp3Decoder {
 public:
  explicit Mpg123Decoder(std::vector<uint8_t> data) {
    static std::once_flag init;
    std::call_once(init, [] { mpg123_init(); });
    stream_.data = std::move(data);
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) throw std::runtime_error("MP3: cannot create a decoder");
    mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT, 0.0);
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(handle_, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &stream_) != MPG123_OK)
      Fail();
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) Fail();
    rate_ = static_cast<int>(rate);
  }

  ~Mpg123Decoder() override {
    mpg123_close(handle_);
    mpg123_delete(handle_);
  }

  int Rate() const override { return rate_; }

  int Read(float* interleaved, int frames) override {
    if (ended_ || frames <= 0) return 0;
    size_t want = static_cast<size_t>(frames) * 2 * sizeof(float);
    size_t got = 0;
    auto* out = reinterpret_cast<unsigned char*>(interleaved);
    // A format change (a stream of mixed rates) reports NEW_FORMAT once; we keep decoding.
    for (int tries = 0; got < want && tries < 64; ++tries) {
      size_t done = 0;
      int r = mpg123_read(handle_, out + got, want - got, &done);
      got += done;
      if (r == MPG123_DONE || (r != MPG123_OK && r != MPG123_NEW_FORMAT && done == 0)) {
        ended_ = true;
        break;
      }
    }
    return static_cast<int>(got / (2 * sizeof(float)));
  }

  void Rewind() override {
    ended_ = mpg123_seek(handle_, 0, SEEK_SET) < 0;
  }

 private:
  [[noreturn]] void Fail() {
    std::string reason = mpg123_strerror(handle_);
    mpg123_delete(handle_);
    handle_ = nullptr;
    throw std::runtime_error("MP3: " + reason);
  }

  MemoryStream stream_;
  mpg123_handle* handle_ = nullptr;
  int rate_ = 44100;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<Mp3Decoder> Mp3Decoder::FromMemory(std::vector<uint8_t> data) {
  return std::make_unique<Mpg123Decoder>(std::move(data));
}

std::unique_ptr<Mp3Decoder> Mp3Decoder::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be opened");
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromMemory(std::move(data));
}

}  // namespace veskan::platform
