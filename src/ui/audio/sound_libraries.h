#pragma once
#include <alsa/asoundlib.h>
#include <mpg123.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>

namespace sy::ui {

// The sound output and decoders, opened by soname when the first sound or video needs
// them instead of at launch: nothing plays before the first screen is up, and each one is a
// shared object loaded before the first paint for nothing. Each is opened once for the whole
// process, by the first caller from any thread; nullptr when it does not open (the reason
// written once to the error stream), and the sound stays off as on a machine without a
// sound device. Never closed: a worker may still play while the process ends.

class AlsaLibrary {
public:
    static constexpr const char* SONAME = "libasound.so.2";
    static const AlsaLibrary* shared();
    static std::unique_ptr<AlsaLibrary> open(const char* soname, std::string& error);
    ~AlsaLibrary();
    AlsaLibrary(const AlsaLibrary&) = delete;
    AlsaLibrary& operator=(const AlsaLibrary&) = delete;

    decltype(&snd_lib_error_set_handler) lib_error_set_handler = nullptr;
    decltype(&snd_pcm_open) pcm_open = nullptr;
    decltype(&snd_pcm_close) pcm_close = nullptr;
    decltype(&snd_pcm_set_params) pcm_set_params = nullptr;
    decltype(&snd_pcm_get_params) pcm_get_params = nullptr;
    decltype(&snd_pcm_hw_params_malloc) pcm_hw_params_malloc = nullptr;
    decltype(&snd_pcm_hw_params_free) pcm_hw_params_free = nullptr;
    decltype(&snd_pcm_hw_params_current) pcm_hw_params_current = nullptr;
    decltype(&snd_pcm_hw_params_can_pause) pcm_hw_params_can_pause = nullptr;
    decltype(&snd_pcm_avail) pcm_avail = nullptr;
    decltype(&snd_pcm_delay) pcm_delay = nullptr;
    decltype(&snd_pcm_drop) pcm_drop = nullptr;
    decltype(&snd_pcm_prepare) pcm_prepare = nullptr;
    decltype(&snd_pcm_pause) pcm_pause = nullptr;
    decltype(&snd_pcm_recover) pcm_recover = nullptr;
    decltype(&snd_pcm_start) pcm_start = nullptr;
    decltype(&snd_pcm_state) pcm_state = nullptr;
    decltype(&snd_pcm_writei) pcm_writei = nullptr;

private:
    AlsaLibrary() = default;
    void* _handle = nullptr;
};

class Mpg123Library {
public:
    static constexpr const char* SONAME = "libmpg123.so.0";
    static const Mpg123Library* shared();
    static std::unique_ptr<Mpg123Library> open(const char* soname, std::string& error);
    ~Mpg123Library();
    Mpg123Library(const Mpg123Library&) = delete;
    Mpg123Library& operator=(const Mpg123Library&) = delete;

    decltype(&mpg123_init) init = nullptr;
    decltype(&mpg123_new) make = nullptr;
    decltype(&mpg123_delete) destroy = nullptr;
    decltype(&mpg123_param) param = nullptr;
    decltype(&mpg123_open) open_file = nullptr;
    decltype(&mpg123_close) close = nullptr;
    decltype(&mpg123_getformat) getformat = nullptr;
    decltype(&mpg123_format_none) format_none = nullptr;
    decltype(&mpg123_format) format = nullptr;
    decltype(&mpg123_scan) scan = nullptr;
    decltype(&mpg123_length) length = nullptr;
    decltype(&mpg123_read) read = nullptr;
    decltype(&mpg123_seek) seek = nullptr;

private:
    Mpg123Library() = default;
    void* _handle = nullptr;
};

// libvorbisfile brings libvorbis and libogg in with it.
class VorbisFileLibrary {
public:
    static constexpr const char* SONAME = "libvorbisfile.so.3";
    static const VorbisFileLibrary* shared();
    static std::unique_ptr<VorbisFileLibrary> open(const char* soname, std::string& error);
    ~VorbisFileLibrary();
    VorbisFileLibrary(const VorbisFileLibrary&) = delete;
    VorbisFileLibrary& operator=(const VorbisFileLibrary&) = delete;

    decltype(&ov_fopen) fopen = nullptr;
    decltype(&ov_clear) clear = nullptr;
    decltype(&ov_info) info = nullptr;
    decltype(&ov_pcm_total) pcm_total = nullptr;
    decltype(&ov_read) read = nullptr;
    decltype(&ov_pcm_seek) pcm_seek = nullptr;

private:
    VorbisFileLibrary() = default;
    void* _handle = nullptr;
};

// The Ogg pages of the videos.
class OggLibrary {
public:
    static constexpr const char* SONAME = "libogg.so.0";
    static const OggLibrary* shared();
    static std::unique_ptr<OggLibrary> open(const char* soname, std::string& error);
    ~OggLibrary();
    OggLibrary(const OggLibrary&) = delete;
    OggLibrary& operator=(const OggLibrary&) = delete;

    decltype(&ogg_sync_init) sync_init = nullptr;
    decltype(&ogg_sync_clear) sync_clear = nullptr;
    decltype(&ogg_sync_buffer) sync_buffer = nullptr;
    decltype(&ogg_sync_wrote) sync_wrote = nullptr;
    decltype(&ogg_sync_pageout) sync_pageout = nullptr;
    decltype(&ogg_page_bos) page_bos = nullptr;
    decltype(&ogg_page_serialno) page_serialno = nullptr;
    decltype(&ogg_stream_init) stream_init = nullptr;
    decltype(&ogg_stream_clear) stream_clear = nullptr;
    decltype(&ogg_stream_pagein) stream_pagein = nullptr;
    decltype(&ogg_stream_packetout) stream_packetout = nullptr;

private:
    OggLibrary() = default;
    void* _handle = nullptr;
};

} // namespace sy::ui
