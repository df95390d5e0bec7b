/*
 * Decodes MPEG audio held in memory with mpg123, and encodes such audio with libavcodec for
 * generated files. FromFile loads the whole file and passes it to FromMemory, which builds a
 * decoder around the bytes. mpg123 then fetches its input through two callbacks that act as a file
 * over that buffer. The output is fixed to stereo floats when the decoder is created, and Read
 * relies on this to turn bytes into frames. EncodeMp3 goes the other way, cutting samples into
 * encoder frames and joining the resulting packets.
 */
#include "platform/Mp3Decoder.h"

#include <mpg123.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "base/DataFile.h"
#include "platform/FfmpegLibrary.h"

namespace veskan::platform {
namespace {

struct MemoryStream {
  std::vector<uint8_t> data;
  size_t position = 0;
};

// Read callback for mpg123, with the meaning of POSIX read: it may return fewer bytes than asked
// for, and 0 means the end.
ssize_t ReadMemory(void* handle, void* buffer, size_t bytes) {
  auto* s = static_cast<MemoryStream*>(handle);
  if (s->position >= s->data.size()) return 0;  // an empty head has no bytes to copy from
  size_t n = std::min(bytes, s->data.size() - s->position);
  std::memcpy(buffer, s->data.data() + s->position, n);
  s->position += n;
  return static_cast<ssize_t>(n);
}

// Seek callback with the meaning of lseek. The position just past the last byte is allowed; a
// target outside the data returns -1 and leaves the position unchanged.
off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(handle);
  off_t base = whence == SEEK_SET   ? 0
               : whence == SEEK_CUR ? static_cast<off_t>(s->position)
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
    // Library setup must happen once per process, even if several threads create decoders
    // together.
    std::call_once(init, [] { mpg123_init(); });
    stream_.data = std::move(data);
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) throw std::runtime_error("MP3: cannot create a decoder");
    mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT, 0.0);
    // The default list of output formats is emptied, then refilled with stereo float at each rate
    // the library knows. The file's own rate is thus kept while the sample layout cannot vary.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // mpg123 keeps the address of `stream_` for its callbacks, so this object must stay where it
    // is while the handle is open.
    if (mpg123_replace_reader_handle(handle_, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &stream_) != MPG123_OK)
      Fail();
    long rate = 0;
    int channels = 0, encoding = 0;
    // Asking for the format makes mpg123 look for the first audio frame, so data without one is
    // refused here and not at the first Read.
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
    // One stereo frame is two floats, 8 bytes: 1024 frames ask for 8192 bytes. The return value is
    // converted back the same way.
    size_t want = static_cast<size_t>(frames) * 2 * sizeof(float);
    size_t got = 0;
    auto* out = reinterpret_cast<unsigned char*>(interleaved);
    // A format change (a stream of mixed rates) reports NEW_FORMAT once; we keep decoding.
    for (int tries = 0; got < want && tries < 64; ++tries) {
      size_t done = 0;
      int r = mpg123_read(handle_, out + got, want - got, &done);
      got += done;
      // An error that still delivered bytes does not end the stream; one without bytes does, and
      // later Reads return 0 until a Rewind succeeds.
      if (r == MPG123_DONE || (r != MPG123_OK && r != MPG123_NEW_FORMAT && done == 0)) {
        ended_ = true;
        break;
      }
    }
    return static_cast<int>(got / (2 * sizeof(float)));
  }

  // If the seek fails the stream counts as ended, so Read returns 0.
  void Rewind() override { ended_ = mpg123_seek(handle_, 0, SEEK_SET) < 0; }

 private:
  [[noreturn]] void Fail() {
    // The text is copied first because it is looked up through the handle. The handle is deleted
    // here since the constructor is about to throw and the destructor will not run.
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
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (!ec && size > kSoundFileLimit)
    throw std::runtime_error(path + ": the file is too large (" + std::to_string(size) + " bytes)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be opened");
  // In one read: music is megabytes, and the frame that starts it waits for this.
  std::vector<uint8_t> data(ec ? 0 : static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Cuts the buffer to what was really read, in case the file came out shorter than its reported
  // size.
  data.resize(static_cast<size_t>(in.gcount()));
  return FromMemory(std::move(data));
}

}  // namespace veskan::platform

// MPEG audio encoding through libavcodec, for generated demo and test files only.

namespace veskan::platform {
namespace {

struct Encoder {
  AVCodecContext* ctx = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Encoder() {
    ff::av_packet_free(&packet);
    ff::av_frame_free(&frame);
    ff::avcodec_free_context(&ctx);
  }
  // MPEG audio frames carry their own headers, so packets simply joined end to end form a playable
  // stream.
  void Drain(std::vector<uint8_t>& out) {
    while (ff::avcodec_receive_packet(ctx, packet) >= 0) {
      out.insert(out.end(), packet->data, packet->data + packet->size);
      ff::av_packet_unref(packet);
    }
  }
};

bool Supports(const AVCodec* codec, AVSampleFormat format) {
  // The list ends with AV_SAMPLE_FMT_NONE; a codec without a list counts as supporting nothing.
  for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == format) return true;
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeMp3(const std::vector<float>& stereo, int rate) {
  ff::Require();
  ff::av_log_set_level(AV_LOG_FATAL);
  const AVCodec* codec = ff::avcodec_find_encoder_by_name("libmp3lame");
  // Without the LAME encoder the result is Layer II audio, which mpg123 plays as well.
  if (!codec) codec = ff::avcodec_find_encoder(AV_CODEC_ID_MP2);
  if (!codec) throw std::runtime_error("no MPEG audio encoder available");
  Encoder e;
  e.ctx = ff::avcodec_alloc_context3(codec);
  e.frame = ff::av_frame_alloc();
  e.packet = ff::av_packet_alloc();
  if (!e.ctx || !e.frame || !e.packet) throw std::runtime_error("MPEG audio encoder: out of memory");
  // Planar float is preferred because it needs no conversion, then planar 16-bit, then interleaved
  // 16-bit. The fill loop below has one branch for each.
  AVSampleFormat format = Supports(codec, AV_SAMPLE_FMT_FLTP) ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16P;
  if (!Supports(codec, format)) format = AV_SAMPLE_FMT_S16;
  e.ctx->sample_fmt = format;
  e.ctx->sample_rate = rate;
  e.ctx->bit_rate = 160000;
  AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;
  ff::av_channel_layout_copy(&e.ctx->ch_layout, &layout);
  if (ff::avcodec_open2(e.ctx, codec, nullptr) < 0)
    throw std::runtime_error("MPEG audio encoder cannot be opened");
  int frameSize = e.ctx->frame_size > 0 ? e.ctx->frame_size : 1152;
  std::vector<uint8_t> out;
  size_t frames = stereo.size() / 2;
  // The last encoder frame is padded with silence. With 3000 frames of input and a frame size of
  // 1152 the third one starts at 2304 and holds 696 real frames and 456 zeros.
  for (size_t start = 0; start < frames; start += static_cast<size_t>(frameSize)) {
    e.frame->nb_samples = frameSize;
    e.frame->format = format;
    e.frame->sample_rate = rate;
    ff::av_channel_layout_copy(&e.frame->ch_layout, &layout);
    if (ff::av_frame_get_buffer(e.frame, 0) < 0) throw std::runtime_error("MPEG audio encoder: out of memory");
    for (int i = 0; i < frameSize; ++i) {
      size_t f = start + static_cast<size_t>(i);
      float l = f < frames ? stereo[2 * f] : 0.0f, r = f < frames ? stereo[2 * f + 1] : 0.0f;
      if (format == AV_SAMPLE_FMT_FLTP) {
        reinterpret_cast<float*>(e.frame->data[0])[i] = l;
        reinterpret_cast<float*>(e.frame->data[1])[i] = r;
      } else if (format == AV_SAMPLE_FMT_S16P) {
        reinterpret_cast<int16_t*>(e.frame->data[0])[i] = static_cast<int16_t>(l * 32767);
        reinterpret_cast<int16_t*>(e.frame->data[1])[i] = static_cast<int16_t>(r * 32767);
      } else {
        reinterpret_cast<int16_t*>(e.frame->data[0])[2 * i] = static_cast<int16_t>(l * 32767);
        reinterpret_cast<int16_t*>(e.frame->data[0])[2 * i + 1] = static_cast<int16_t>(r * 32767);
      }
    }
    e.frame->pts = static_cast<int64_t>(start);
    if (ff::avcodec_send_frame(e.ctx, e.frame) < 0) throw std::runtime_error("MPEG audio encoder failed");
    ff::av_frame_unref(e.frame);
    e.Drain(out);
  }
  // A null frame makes the encoder give up what it still holds; without this the end of the sound
  // would be missing.
  ff::avcodec_send_frame(e.ctx, nullptr);
  e.Drain(out);
  return out;
}

}  // namespace veskan::platform
