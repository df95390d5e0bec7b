/*
 * Plays a film through FFmpeg and, in the second half, writes a small test film with the same
 * library. The decoder opens the file, picks the best video and sound streams, and then reads
 * packets on demand: NextFrame pulls finished pictures out of the video decoder, hands converted
 * sound to the caller's sink and fetches another packet when neither gives a result. Both decoders
 * share one packet and one frame, so each user empties them before the next. The writer opens its
 * encoders, writes the header, alternates pictures with sound, flushes the encoders and closes
 * with the trailer.
 */
#include "platform/MovieDecoder.h"


#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/AudioDevice.h"
#include "platform/FfmpegLibrary.h"

namespace veskan::platform {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ff::av_strerror(code, text, sizeof text);
  return text;
}

// The pointer arrives by value, so avcodec_free_context clears just this local copy; the
// unique_ptr looks after its own.
struct CodecContextFree {
  void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;

class FfmpegMovieDecoder final : public MovieDecoder {
 public:
  FfmpegMovieDecoder(const std::string& path, int width, int height) : width_(width), height_(height) {
    // A damaged film is reported once by us, not frame by frame on stderr.
    ff::av_log_set_level(AV_LOG_FATAL);
    // The size is needed for the scaler and the pixel buffer. It is checked before anything is
    // allocated, so this throw has nothing to release.
    if (width_ <= 0 || height_ <= 0) throw std::runtime_error("movie: empty rectangle");
    AVDictionary* options = nullptr;
    // Only plain local files, and only containers that cannot name other files or URLs
    // (playlists and concatenation lists could otherwise reach outside the game folder).
    ff::av_dict_set(&options, "protocol_whitelist", "file", 0);
    ff::av_dict_set(&options, "format_whitelist",
                "avi,mpeg,mpegts,mpegvideo,m4v,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,asf,ogg,flv,h264,hevc",
                0);
    // On failure avformat_open_input frees the context and leaves format_ null, which is why this
    // error is thrown outside the try block. The dictionary is still ours and is freed either way.
    int r = ff::avformat_open_input(&format_, path.c_str(), nullptr, &options);
    ff::av_dict_free(&options);
    if (r < 0) throw std::runtime_error(path + ": " + AvError(r));
    // The destructor does not run for an object whose constructor throws, so the raw FFmpeg
    // pointers must be released here by hand.
    try {
      if ((r = ff::avformat_find_stream_info(format_, nullptr)) < 0)
        throw std::runtime_error(path + ": " + AvError(r));
      videoStream_ = OpenStream(AVMEDIA_TYPE_VIDEO, video_);
      audioStream_ = OpenStream(AVMEDIA_TYPE_AUDIO, audio_);
      // One usable stream is enough: a stream without a working decoder counts as absent.
      if (videoStream_ < 0 && audioStream_ < 0) throw std::runtime_error(path + ": no picture and no sound");
      if (audio_) OpenResampler();
      packet_ = ff::av_packet_alloc();
      frame_ = ff::av_frame_alloc();
      if (!packet_ || !frame_) throw std::runtime_error("movie: out of memory");
    } catch (...) {
      Release();
      throw;
    }
  }

  ~FfmpegMovieDecoder() override { Release(); }

  bool HasVideo() const override { return videoStream_ >= 0; }

  // Finished frames are taken before more input is read, because one packet may yield no frame or
  // several. Sound is passed on in each round, so it reaches the sink ahead of the picture that a
  // later packet completes.
  bool NextFrame(std::vector<uint16_t>& pixels, double& seconds, const AudioSink& sink) override {
    while (true) {
      if (TakeVideoFrame(pixels, seconds)) return true;
      uint64_t before = audioFrames_;
      TakeAudioFrames(sink);
      if (!video_ && audioFrames_ != before) {
        // Sound only: each batch is a "frame" without a picture, timed a little ahead of its
        // sound so that the mixer never runs dry.
        pixels.clear();
        // `before` is where this batch starts. At 48 kHz a batch starting at frame 24000 is timed
        // 0.5 - 0.25 = 0.25 s; one starting at 4800 would give -0.15 and is held at 0.
        seconds = std::max(0.0, static_cast<double>(before) / kAudioRate - 0.25);
        return true;
      }
      if (ended_) return false;
      int r = ff::av_read_frame(format_, packet_);
      // A read error lands here too and ends the film like a normal end of file.
      if (r < 0) {
        // End of file: drain what the decoders still hold.
        if (video_) ff::avcodec_send_packet(video_.get(), nullptr);
        // A null packet switches a decoder to draining. Pictures still queued come out one per
        // call through the first check of the loop, and `ended_` gives false once they are gone.
        // In a film without pictures the last sound goes to the sink although this call returns
        // false.
        if (audio_) ff::avcodec_send_packet(audio_.get(), nullptr);
        TakeAudioFrames(sink);
        ended_ = true;
        return TakeVideoFrame(pixels, seconds);
      }
      // A missing stream has index -1, which no packet carries, so the null decoder is not
      // reached. Packets of other streams, such as subtitles or a second sound track, match
      // neither test and are dropped.
      if (packet_->stream_index == videoStream_)
        ff::avcodec_send_packet(video_.get(), packet_);
      else if (packet_->stream_index == audioStream_)
        ff::avcodec_send_packet(audio_.get(), packet_);
      // The packet is reused, so its data must be released before the next av_read_frame
      // overwrites the reference.
      ff::av_packet_unref(packet_);
    }
  }

 private:
  // Returns the stream's index, or -1 with `context` empty. An index of 0 or more therefore means
  // that the decoder is open, and OpenResampler keeps that pairing by clearing both.
  int OpenStream(AVMediaType type, CodecPtr& context) {
    const AVCodec* codec = nullptr;
    int index = ff::av_find_best_stream(format_, type, -1, -1, &codec, 0);
    if (index < 0 || !codec) return -1;
    context.reset(ff::avcodec_alloc_context3(codec));
    if (!context || ff::avcodec_parameters_to_context(context.get(), format_->streams[index]->codecpar) < 0 ||
        ff::avcodec_open2(context.get(), codec, nullptr) < 0) {
      context.reset();
      return -1;
    }
    return index;
  }

  void OpenResampler() {
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout in{};
    // Some files give no channel count; those are treated as stereo.
    if (audio_->ch_layout.nb_channels > 0)
      ff::av_channel_layout_copy(&in, &audio_->ch_layout);
    else
      ff::av_channel_layout_default(&in, 2);
    int r = ff::swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_FLT, kAudioRate, &in, audio_->sample_fmt,
                                audio_->sample_rate, 0, nullptr);
    // A custom channel layout can own memory, so the copy is released once the resampler has been
    // set up from it.
    ff::av_channel_layout_uninit(&in);
    // swr_init is skipped when the setup before it failed, since there may be no resampler to
    // start.
    if (r < 0 || ff::swr_init(resampler_) < 0) {
      // A film whose sound we cannot convert still shows its picture.
      ff::swr_free(&resampler_);
      audio_.reset();
      audioStream_ = -1;
    }
  }

  // Receives at most one picture, scales it into `pixels` and works out its time. False means that
  // no picture is ready or that it could not be scaled; `pixels` and `seconds` are then untouched.
  bool TakeVideoFrame(std::vector<uint16_t>& pixels, double& seconds) {
    if (!video_) return false;
    if (ff::avcodec_receive_frame(video_.get(), frame_) < 0) return false;
    // The cached context is kept while size and format stay the same and is replaced when the film
    // changes them midway. The old one is freed by the call, so its result must be stored back.
    scaler_ = ff::sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                   static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                   AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
      ff::av_frame_unref(frame_);
      return false;
    }
    pixels.assign(static_cast<size_t>(width_) * height_, 0);
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
    // Rows are packed without padding at two bytes a pixel: a width of 320 gives 640 bytes a row.
    int strides[4] = {width_ * 2, 0, 0, 0};
    ff::sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    AVRational base = format_->streams[videoStream_]->time_base;
    int64_t pts = frame_->best_effort_timestamp;
    // Timestamps count in units of the stream's time base: 45000 at 1/90000 is 0.5 s. A picture
    // without a timestamp repeats the time of the one before.
    seconds = pts == AV_NOPTS_VALUE ? lastSeconds_ : pts * av_q2d(base);
    lastSeconds_ = seconds;
    ff::av_frame_unref(frame_);
    return true;
  }

  // Empties the sound decoder, converting each frame to interleaved stereo floats. The sink gets a
  // pointer into `converted_`, which the next batch overwrites, so it must use or copy the samples
  // before it returns.
  void TakeAudioFrames(const AudioSink& sink) {
    if (!audio_) return;
    while (ff::avcodec_receive_frame(audio_.get(), frame_) >= 0) {
      // This is an upper bound that includes samples the resampler still holds; `n` below is the
      // number really written. The buffer needs two floats for each of them.
      int capacity = ff::swr_get_out_samples(resampler_, frame_->nb_samples);
      if (capacity > 0) {
        converted_.resize(static_cast<size_t>(capacity) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(converted_.data())};
        int n = ff::swr_convert(resampler_, out, capacity, const_cast<const uint8_t**>(frame_->extended_data),
                            frame_->nb_samples);
        if (n > 0) {
          // Counted even without a sink, because NextFrame times a film without pictures by this
          // number.
          audioFrames_ += static_cast<uint64_t>(n);
          if (sink) sink(converted_.data(), n);
        }
      }
      ff::av_frame_unref(frame_);
    }
  }

  // Serves both the destructor and a constructor that failed halfway, so members may still be
  // null; FFmpeg's free functions accept that.
  void Release() {
    ff::sws_freeContext(scaler_);
    scaler_ = nullptr;
    ff::swr_free(&resampler_);
    ff::av_frame_free(&frame_);
    ff::av_packet_free(&packet_);
    video_.reset();
    audio_.reset();
    if (format_) ff::avformat_close_input(&format_);
  }

  int width_, height_;
  AVFormatContext* format_ = nullptr;
  CodecPtr video_, audio_;
  int videoStream_ = -1, audioStream_ = -1;
  SwsContext* scaler_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  std::vector<float> converted_;
  double lastSeconds_ = 0;
  uint64_t audioFrames_ = 0;  // sound frames delivered so far
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& path, int width, int height) {
  // Must come before the first ff:: call, which the constructor makes.
  ff::Require();
  return std::make_unique<FfmpegMovieDecoder>(path, width, height);
}

}  // namespace veskan::platform

// A generated MPEG-1 program stream, so the movie path can be exercised without any film
// that we did not make ourselves.

namespace veskan::platform {
namespace {

// Owns what the writer allocates, so that a throw at any step frees it. The two streams belong to
// `format` and go with it; the output file is closed before the context that holds it is freed.
struct Output {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Output() {
    ff::av_packet_free(&packet);
    ff::av_frame_free(&frame);
    ff::avcodec_free_context(&video);
    ff::avcodec_free_context(&audio);
    if (format) {
      if (format->pb) ff::avio_closep(&format->pb);
      ff::avformat_free_context(format);
    }
  }
  // Sends one frame and writes the packets that come out, which may be none while the encoder is
  // still collecting. A null frame flushes the encoder.
  void Write(AVCodecContext* ctx, AVStream* stream, AVFrame* f) {
    if (ff::avcodec_send_frame(ctx, f) < 0) throw std::runtime_error("movie encoder failed");
    while (ff::avcodec_receive_packet(ctx, packet) >= 0) {
      // The muxer may choose its own time base when the header is written. Picture 5 at 25 fps has
      // time 5 in units of 1/25, which becomes 18000 in units of 1/90000.
      ff::av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, so the loop needs no
      // unref.
      if (ff::av_interleaved_write_frame(format, packet) < 0) throw std::runtime_error("movie cannot be written");
    }
  }
};

}  // namespace

void WriteTestMovie(const std::string& path, int width, int height, int frames, int fps, bool withSound) {
  ff::Require();
  ff::av_log_set_level(AV_LOG_FATAL);
  Output o;
  if (ff::avformat_alloc_output_context2(&o.format, nullptr, "mpeg", path.c_str()) < 0 || !o.format)
    throw std::runtime_error("movie: no MPEG muxer");
  bool withVideo = width > 0 && height > 0;
  if (withVideo) {
    const AVCodec* vcodec = ff::avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (!vcodec) throw std::runtime_error("movie: no MPEG-1 video encoder");
    o.video = ff::avcodec_alloc_context3(vcodec);
    o.video->width = width;
    o.video->height = height;
    o.video->time_base = AVRational{1, fps};
    o.video->framerate = AVRational{fps, 1};
    o.video->pix_fmt = AV_PIX_FMT_YUV420P;
    o.video->bit_rate = 800000;
    o.video->gop_size = 12;
    if (ff::avcodec_open2(o.video, vcodec, nullptr) < 0)
      throw std::runtime_error("movie: video encoder cannot be opened");
    o.videoStream = ff::avformat_new_stream(o.format, nullptr);
    // The parameters are copied after the encoder is opened, because opening fills in some of
    // them. Both streams must exist before the header is written.
    ff::avcodec_parameters_from_context(o.videoStream->codecpar, o.video);
    o.videoStream->time_base = o.video->time_base;
  }
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (withSound) {
    const AVCodec* acodec = ff::avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!acodec) throw std::runtime_error("movie: no MPEG audio encoder");
    o.audio = ff::avcodec_alloc_context3(acodec);
    o.audio->sample_fmt = AV_SAMPLE_FMT_S16;
    o.audio->sample_rate = 44100;
    o.audio->bit_rate = 128000;
    ff::av_channel_layout_copy(&o.audio->ch_layout, &stereo);
    o.audio->time_base = AVRational{1, 44100};
    if (ff::avcodec_open2(o.audio, acodec, nullptr) < 0)
      throw std::runtime_error("movie: audio encoder cannot be opened");
    o.audioStream = ff::avformat_new_stream(o.format, nullptr);
    ff::avcodec_parameters_from_context(o.audioStream->codecpar, o.audio);
    o.audioStream->time_base = o.audio->time_base;
  }
  if (ff::avio_open(&o.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
    throw std::runtime_error(path + ": cannot be created");
  if (ff::avformat_write_header(o.format, nullptr) < 0)
    throw std::runtime_error("movie: header cannot be written");
  o.frame = ff::av_frame_alloc();
  o.packet = ff::av_packet_alloc();
  int64_t audioSamples = 0;
  for (int i = 0; i < frames; ++i) {
    if (withVideo) {
      o.frame->format = AV_PIX_FMT_YUV420P;
      o.frame->width = width;
      o.frame->height = height;
      // Format and size must be set first, as they determine the planes. A new buffer is taken for
      // each picture because the encoder may still hold the previous one.
      ff::av_frame_get_buffer(o.frame, 0);
      // Brightness wraps at 256, so the bars repeat every 128 pixels; adding 8 per picture moves
      // them 4 pixels to the left.
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          o.frame->data[0][y * o.frame->linesize[0] + x] = static_cast<uint8_t>(x * 2 + i * 8);
      // The colour planes of YUV 4:2:0 have half the width and half the height.
      for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
          o.frame->data[1][y * o.frame->linesize[1] + x] = static_cast<uint8_t>(64 + y * 4);
          o.frame->data[2][y * o.frame->linesize[2] + x] = static_cast<uint8_t>(200 - i * 4);
        }
      o.frame->pts = i;
      o.Write(o.video, o.videoStream, o.frame);
      ff::av_frame_unref(o.frame);
    }
    // Sound up to the end of this picture, one encoder frame at a time.
    while (o.audio && audioSamples * fps < static_cast<int64_t>(i + 1) * 44100) {
      // The test is cross-multiplied to stay in whole numbers. At 25 fps the first picture ends at
      // sample 1764, so with encoder frames of 1152 samples two are written, 2304 in all, and the
      // surplus counts towards the next picture.
      int n = o.audio->frame_size;
      o.frame->format = AV_SAMPLE_FMT_S16;
      o.frame->nb_samples = n;
      o.frame->sample_rate = 44100;
      ff::av_channel_layout_copy(&o.frame->ch_layout, &stereo);
      ff::av_frame_get_buffer(o.frame, 0);
      auto* s = reinterpret_cast<int16_t*>(o.frame->data[0]);
      for (int k = 0; k < n; ++k) {
        // The phase comes from the running sample count, so the tone continues without a click
        // from one encoder frame to the next.
        auto v = static_cast<int16_t>(
            8000 * std::sin(2 * M_PI * 440 * static_cast<double>(audioSamples + k) / 44100));
        s[2 * k] = s[2 * k + 1] = v;
      }
      o.frame->pts = audioSamples;
      audioSamples += n;
      o.Write(o.audio, o.audioStream, o.frame);
      ff::av_frame_unref(o.frame);
    }
  }
  // Both encoders may hold back frames, and those must be written before the trailer closes the
  // file.
  if (o.video) o.Write(o.video, o.videoStream, nullptr);
  if (o.audio) o.Write(o.audio, o.audioStream, nullptr);
  ff::av_write_trailer(o.format);
}

}  // namespace veskan::platform
