#pragma once
// The FFmpeg functions the encoder calls, from libraries opened at the first
// recording instead of linked: FFmpeg and what it needs are about a hundred
// libraries that every start would otherwise load, though most runs never
// record. Without them only recording fails, with a message that names the
// missing file.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "helperlib/lazy_library.h"

#include <QString>

#include <memory>

// The functions of each library, as X(name) lists.
#define MIRUNE_AVUTIL_FUNCTIONS(X) \
    X(av_audio_fifo_alloc) \
    X(av_audio_fifo_free) \
    X(av_audio_fifo_read) \
    X(av_audio_fifo_size) \
    X(av_audio_fifo_write) \
    X(av_channel_layout_copy) \
    X(av_channel_layout_default) \
    X(av_dict_free) \
    X(av_dict_set) \
    X(av_frame_alloc) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_make_writable) \
    X(av_freep) \
    X(av_log_set_level) \
    X(av_samples_alloc_array_and_samples) \
    X(av_samples_set_silence) \
    X(av_strerror)

#define MIRUNE_SWRESAMPLE_FUNCTIONS(X) \
    X(swr_alloc_set_opts2) \
    X(swr_convert) \
    X(swr_free) \
    X(swr_get_out_samples) \
    X(swr_init)

#define MIRUNE_SWSCALE_FUNCTIONS(X) \
    X(sws_freeContext) \
    X(sws_getContext) \
    X(sws_scale)

#define MIRUNE_AVCODEC_FUNCTIONS(X) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_rescale_ts) \
    X(avcodec_alloc_context3) \
    X(avcodec_find_encoder_by_name) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame)

#define MIRUNE_AVFORMAT_FUNCTIONS(X) \
    X(av_interleaved_write_frame) \
    X(av_write_trailer) \
    X(avformat_alloc_output_context2) \
    X(avformat_free_context) \
    X(avformat_new_stream) \
    X(avformat_write_header) \
    X(avio_closep) \
    X(avio_flush) \
    X(avio_open)

namespace record {

struct FFmpegFunctions {
    MIRUNE_AVUTIL_FUNCTIONS(MIRUNE_LAZY_POINTER)
    MIRUNE_SWRESAMPLE_FUNCTIONS(MIRUNE_LAZY_POINTER)
    MIRUNE_SWSCALE_FUNCTIONS(MIRUNE_LAZY_POINTER)
    MIRUNE_AVCODEC_FUNCTIONS(MIRUNE_LAZY_POINTER)
    MIRUNE_AVFORMAT_FUNCTIONS(MIRUNE_LAZY_POINTER)
};

// The library files, in the order they are opened: each one needs those
// before it.
struct FFmpegFiles {
    QString avutil;
    QString swresample;
    QString swscale;
    QString avcodec;
    QString avformat;
};

// The functions, or why they could not be had.
struct FFmpegLibraries {
    std::unique_ptr<const FFmpegFunctions> functions;
    // When functions is null: in Japanese, with the file that failed.
    QString error;
};

// The files the program was built against.
FFmpegFiles installedFFmpegFiles();

// Opens the files in order and fills the table; stops at the first file
// that cannot be opened or lacks a function.
FFmpegLibraries openFFmpeg(const FFmpegFiles &files);

// The installed libraries, opened on the first call from any thread; later
// calls give the same result.
const FFmpegLibraries &installedFFmpeg();

} // namespace record
