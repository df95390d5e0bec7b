#pragma once
// FFmpeg, opened when a movie first plays (or a test file is written) instead of at start-up:
// its libraries and theirs are most of what the program would otherwise link, and cost every
// launch tens of milliseconds in the dynamic linker. Code that calls FFmpeg includes this header
// and calls the functions through `ff::` after `ff::Require()`.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <string>

namespace veskan::platform::ff {

// The five libraries by file name: avutil, swresample, swscale, avcodec, avformat.
using LibraryFiles = std::array<std::string, 5>;
// The files of the FFmpeg version the program was built with.
LibraryFiles DefaultLibraryFiles();

// Opens the libraries and takes their functions. Empty when they can be used; otherwise one
// line saying which file or function is missing, and nothing is changed.
std::string Load(const LibraryFiles& files);
// Load(DefaultLibraryFiles()) once; throws std::runtime_error with its line when it failed.
void Require();

#define VESKAN_FFMPEG_FUNCTIONS(X)                                                                     \
  X(0, av_channel_layout_copy) X(0, av_channel_layout_default) X(0, av_channel_layout_uninit)       \
  X(0, av_dict_free) X(0, av_dict_set) X(0, av_frame_alloc) X(0, av_frame_free)                     \
  X(0, av_frame_get_buffer) X(0, av_frame_unref) X(0, av_log_set_level) X(0, av_strerror)           \
  X(1, swr_alloc_set_opts2) X(1, swr_convert) X(1, swr_free) X(1, swr_get_out_samples) X(1, swr_init) \
  X(2, sws_freeContext) X(2, sws_getCachedContext) X(2, sws_scale)                                  \
  X(3, av_packet_alloc) X(3, av_packet_free) X(3, av_packet_rescale_ts) X(3, av_packet_unref)       \
  X(3, avcodec_alloc_context3) X(3, avcodec_find_encoder) X(3, avcodec_find_encoder_by_name)        \
  X(3, avcodec_free_context) X(3, avcodec_open2) X(3, avcodec_parameters_from_context)              \
  X(3, avcodec_parameters_to_context) X(3, avcodec_receive_frame) X(3, avcodec_receive_packet)      \
  X(3, avcodec_send_frame) X(3, avcodec_send_packet)                                                \
  X(4, av_find_best_stream) X(4, av_interleaved_write_frame) X(4, av_read_frame)                    \
  X(4, av_write_trailer) X(4, avformat_alloc_output_context2) X(4, avformat_close_input)            \
  X(4, avformat_find_stream_info) X(4, avformat_free_context) X(4, avformat_new_stream)             \
  X(4, avformat_open_input) X(4, avformat_write_header) X(4, avio_closep) X(4, avio_open)

#define VESKAN_FFMPEG_DECLARE(lib, name) extern decltype(&::name) name;
VESKAN_FFMPEG_FUNCTIONS(VESKAN_FFMPEG_DECLARE)
#undef VESKAN_FFMPEG_DECLARE

}  // namespace veskan::platform::ff
