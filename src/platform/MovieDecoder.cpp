#include "platform/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>

#include "platform/AudioDevice.h"

namespace veskan::platform {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct CodecContextFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;

class FfmpegMovieDecoder final : public MovieDecoder {
 public:
  FfmpegMovieDecoder(const std::string& path, int width, int height) : width_(width), height_(height) {
    if (width_ <= 0 || height_ <= 0) throw std::runtime_error("movie: empty rectangle");
    AVDictionary* options = nullptr;
    // Only plain local files, and only containers that cannot name other files or URLs
    // (playlists and concatenation lists could otherwise reach outside the game folder).
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist",
                "avi,mpeg,mpegts,mpegvideo,m4v,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,asf,ogg,flv,h264,hevc", 0);
    int r = avformat_open_input(&format_, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (r < 0) throw std::runtime_error(path + ": " + AvError(r));
    try {
      if ((r = avformat_find_stream_info(format_, nullptr)) < 0) throw std::runtime_error(path + ": " + AvError(r));
      videoStream_ = OpenStream(AVMEDIA_TYPE_VIDEO, video_);
      audioStream_ = OpenStream(AVMEDIA_TYPE_AUDIO, audio_);
      if (videoStream_ < 0 && audioStream_ < 0) throw std::runtime_error(path + ": no picture and no sound");
      if (audio_) OpenResampler();
      packet_ = av_packet_alloc();
      frame_ = av_frame_alloc();
      if (!packet_ || !frame_) throw std::runtime_error("movie: out of memory");
    } catch (...) {
      Release();
      throw;
    }
  }

  ~FfmpegMovieDecoder() override { Release(); }

  bool HasVideo() const override { return videoStream_ >= 0; }

  bool NextFrame(std::vector<uint16_t>& pixels, double& seconds, const AudioSink& sink) override {
    while (true) {
      if (TakeVideoFrame(pixels, seconds)) return true;
      TakeAudioFrames(sink);
      if (ended_) return false;
      int r = av_read_frame(format_, packet_);
      if (r < 0) {
        // End of file: drain what the decoders still hold.
        if (video_) avcodec_send_packet(video_.get(), nullptr);
        if (audio_) avcodec_send_packet(audio_.get(), nullptr);
        TakeAudioFrames(sink);
        ended_ = true;
        return TakeVideoFrame(pixels, seconds);
      }
      if (packet_->stream_index == videoStream_) avcodec_send_packet(video_.get(), packet_);
      else if (packet_->stream_index == audioStream_) avcodec_send_packet(audio_.get(), packet_);
      av_packet_unref(packet_);
    }
  }

 private:
  int OpenStream(AVMediaType type, CodecPtr& context) {
    const AVCodec* codec = nullptr;
    int index = av_find_best_stream(format_, type, -1, -1, &codec, 0);
    if (index < 0 || !codec) return -1;
    context.reset(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), format_->streams[index]->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
      context.reset();
      return -1;
    }
    return index;
  }

  void OpenResampler() {
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout in{};
    if (audio_->ch_layout.nb_channels > 0) av_channel_layout_copy(&in, &audio_->ch_layout);
    else av_channel_layout_default(&in, 2);
    int r = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_FLT, kAudioRate, &in, audio_->sample_fmt,
                                audio_->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    if (r < 0 || swr_init(resampler_) < 0) {
      // A film whose sound we cannot convert still shows its picture.
      swr_free(&resampler_);
      audio_.reset();
      audioStream_ = -1;
    }
  }

  bool TakeVideoFrame(std::vector<uint16_t>& pixels, double& seconds) {
    if (!video_) return false;
    if (avcodec_receive_frame(video_.get(), frame_) < 0) return false;
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
                                   width_, height_, AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
      av_frame_unref(frame_);
      return false;
    }
    pixels.assign(static_cast<size_t>(width_) * height_, 0);
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 2, 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    AVRational base = format_->streams[videoStream_]->time_base;
    int64_t pts = frame_->best_effort_timestamp;
    seconds = pts == AV_NOPTS_VALUE ? lastSeconds_ : pts * av_q2d(base);
    lastSeconds_ = seconds;
    av_frame_unref(frame_);
    return true;
  }

  void TakeAudioFrames(const AudioSink& sink) {
    if (!audio_) return;
    while (avcodec_receive_frame(audio_.get(), frame_) >= 0) {
      int capacity = swr_get_out_samples(resampler_, frame_->nb_samples);
      if (capacity > 0) {
        converted_.resize(static_cast<size_t>(capacity) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(converted_.data())};
        int n = swr_convert(resampler_, out, capacity, const_cast<const uint8_t**>(frame_->extended_data),
                            frame_->nb_samples);
        if (n > 0 && sink) sink(converted_.data(), n);
      }
      av_frame_unref(frame_);
    }
  }

  void Release() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    swr_free(&resampler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    video_.reset();
    audio_.reset();
    if (format_) avformat_close_input(&format_);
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
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& path, int width, int height) {
  return std::make_unique<FfmpegMovieDecoder>(path, width, height);
}

}  // namespace veskan::platform
