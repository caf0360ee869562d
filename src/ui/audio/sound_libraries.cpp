/*
 * Loads ALSA, mpg123, vorbisfile and Ogg at run time and fills a table of typed function pointers
 * for each. An open() call gets the shared object from open_handle, then looks up each name
 * through SY_RESOLVE, and hands the table out only when every name was found. The shared() calls
 * go through open_shared, which prints a failure and gives up ownership, and keep the result in a
 * function-local static. Callers must test that result for null.
 */
#include "ui/audio/sound_libraries.h"

#include <dlfcn.h>

#include <cstdio>

namespace sy::ui {

namespace {

// A header may rename a function to the name its library exports (a large-file or a newer
// variant): the name looked up is the one a direct call would bind to.
#define SY_NAME_OF(fn) SY_NAME_TEXT(fn)
// The second step lets the preprocessor expand the argument before # turns it into text. If a
// header has #define mpg123_seek mpg123_seek_64, the lookup is for "mpg123_seek_64"; # applied to
// the name directly would give "mpg123_seek".
#define SY_NAME_TEXT(fn) #fn
// Expects h, lib, what and error as locals where it is used.
#define SY_RESOLVE(field, fn) resolve(h, SY_NAME_OF(fn), lib->field, what, error)

// F is taken from the table field, so the untyped dlsym address gets the signature the header
// declares. error is written only on failure, as in "no snd_pcm_open in libasound.so.2".
template <typename F>
bool resolve(void* handle, const char* name, F& into, const char* what, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) error = std::string("no ") + name + " in " + what;
    return into != nullptr;
}

// RTLD_NOW binds the library's own undefined functions here, so a broken dependency fails at open
// and not in the middle of playback. RTLD_LOCAL keeps its names out of later global lookups.
void* open_handle(const char* soname, std::string& error) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message once read and may return null, so it is called once and
        // tested before it becomes a string.
        const char* why = dlerror();
        error = why ? why : std::string("cannot open ") + soname;
    }
    return handle;
}

template <class Library> const Library* open_shared() {
    std::string error;
    std::unique_ptr<Library> opened = Library::open(Library::SONAME, error);
    if (!opened) std::fprintf(stderr, "ERROR: 无法加载声音库 %s: %s\n", Library::SONAME, error.c_str());
    // Released on purpose: no destructor closes the library, so its pointers stay valid until the
    // process ends.
    return opened.release();
}

} // namespace

std::unique_ptr<AlsaLibrary> AlsaLibrary::open(const char* soname, std::string& error) {
    std::unique_ptr<AlsaLibrary> lib(new AlsaLibrary);
    // Stored in the object at once, so the early returns below close the handle through the
    // destructor.
    void* h = lib->_handle = open_handle(soname, error);
    if (!h) return nullptr;
    const char* what = soname;
    // && stops at the first missing name, so error names that one.
    const bool all = SY_RESOLVE(lib_error_set_handler, snd_lib_error_set_handler) &&
                     SY_RESOLVE(pcm_open, snd_pcm_open) && SY_RESOLVE(pcm_close, snd_pcm_close) &&
                     SY_RESOLVE(pcm_set_params, snd_pcm_set_params) &&
                     SY_RESOLVE(pcm_get_params, snd_pcm_get_params) &&
                     SY_RESOLVE(pcm_hw_params_malloc, snd_pcm_hw_params_malloc) &&
                     SY_RESOLVE(pcm_hw_params_free, snd_pcm_hw_params_free) &&
                     SY_RESOLVE(pcm_hw_params_current, snd_pcm_hw_params_current) &&
                     SY_RESOLVE(pcm_hw_params_can_pause, snd_pcm_hw_params_can_pause) &&
                     SY_RESOLVE(pcm_avail, snd_pcm_avail) && SY_RESOLVE(pcm_delay, snd_pcm_delay) &&
                     SY_RESOLVE(pcm_drop, snd_pcm_drop) && SY_RESOLVE(pcm_prepare, snd_pcm_prepare) &&
                     SY_RESOLVE(pcm_pause, snd_pcm_pause) && SY_RESOLVE(pcm_recover, snd_pcm_recover) &&
                     SY_RESOLVE(pcm_start, snd_pcm_start) && SY_RESOLVE(pcm_state, snd_pcm_state) &&
                     SY_RESOLVE(pcm_writei, snd_pcm_writei);
    if (!all) return nullptr;
    return lib;
}

// Unloading ends the life of the function pointers too: a table from open() must outlive the calls
// made through it.
AlsaLibrary::~AlsaLibrary() {
    if (_handle) dlclose(_handle);
}

// The language runs the initialiser once even when threads race here. A null is kept as well, so a
// failed open is not tried again.
const AlsaLibrary* AlsaLibrary::shared() {
    static const AlsaLibrary* const lib = open_shared<AlsaLibrary>();
    return lib;
}

std::unique_ptr<Mpg123Library> Mpg123Library::open(const char* soname, std::string& error) {
    std::unique_ptr<Mpg123Library> lib(new Mpg123Library);
    void* h = lib->_handle = open_handle(soname, error);
    if (!h) return nullptr;
    const char* what = soname;
    const bool all = SY_RESOLVE(init, mpg123_init) && SY_RESOLVE(make, mpg123_new) &&
                     SY_RESOLVE(destroy, mpg123_delete) && SY_RESOLVE(param, mpg123_param) &&
                     SY_RESOLVE(open_file, mpg123_open) && SY_RESOLVE(close, mpg123_close) &&
                     SY_RESOLVE(getformat, mpg123_getformat) && SY_RESOLVE(format_none, mpg123_format_none) &&
                     SY_RESOLVE(format, mpg123_format) && SY_RESOLVE(scan, mpg123_scan) &&
                     SY_RESOLVE(length, mpg123_length) && SY_RESOLVE(read, mpg123_read) &&
                     SY_RESOLVE(seek, mpg123_seek);
    if (!all) return nullptr;
    // Once for the process, before any handle is made.
    if (lib->init() != MPG123_OK) {
        // The lookups all worked and left error untouched, so the reason is set here.
        error = "mpg123_init failed";
        return nullptr;
    }
    return lib;
}

Mpg123Library::~Mpg123Library() {
    if (_handle) dlclose(_handle);
}

const Mpg123Library* Mpg123Library::shared() {
    static const Mpg123Library* const lib = open_shared<Mpg123Library>();
    return lib;
}

std::unique_ptr<VorbisFileLibrary> VorbisFileLibrary::open(const char* soname, std::string& error) {
    std::unique_ptr<VorbisFileLibrary> lib(new VorbisFileLibrary);
    void* h = lib->_handle = open_handle(soname, error);
    if (!h) return nullptr;
    const char* what = soname;
    const bool all = SY_RESOLVE(fopen, ov_fopen) && SY_RESOLVE(clear, ov_clear) &&
                     SY_RESOLVE(info, ov_info) && SY_RESOLVE(pcm_total, ov_pcm_total) &&
                     SY_RESOLVE(read, ov_read) && SY_RESOLVE(pcm_seek, ov_pcm_seek);
    if (!all) return nullptr;
    return lib;
}

VorbisFileLibrary::~VorbisFileLibrary() {
    if (_handle) dlclose(_handle);
}

const VorbisFileLibrary* VorbisFileLibrary::shared() {
    static const VorbisFileLibrary* const lib = open_shared<VorbisFileLibrary>();
    return lib;
}

// TheoraStream splits a file into pages and packets with these functions.
std::unique_ptr<OggLibrary> OggLibrary::open(const char* soname, std::string& error) {
    std::unique_ptr<OggLibrary> lib(new OggLibrary);
    void* h = lib->_handle = open_handle(soname, error);
    if (!h) return nullptr;
    const char* what = soname;
    const bool all = SY_RESOLVE(sync_init, ogg_sync_init) && SY_RESOLVE(sync_clear, ogg_sync_clear) &&
                     SY_RESOLVE(sync_buffer, ogg_sync_buffer) && SY_RESOLVE(sync_wrote, ogg_sync_wrote) &&
                     SY_RESOLVE(sync_pageout, ogg_sync_pageout) && SY_RESOLVE(page_bos, ogg_page_bos) &&
                     SY_RESOLVE(page_serialno, ogg_page_serialno) &&
                     SY_RESOLVE(stream_init, ogg_stream_init) && SY_RESOLVE(stream_clear, ogg_stream_clear) &&
                     SY_RESOLVE(stream_pagein, ogg_stream_pagein) &&
                     SY_RESOLVE(stream_packetout, ogg_stream_packetout);
    if (!all) return nullptr;
    return lib;
}

OggLibrary::~OggLibrary() {
    if (_handle) dlclose(_handle);
}

const OggLibrary* OggLibrary::shared() {
    static const OggLibrary* const lib = open_shared<OggLibrary>();
    return lib;
}

#undef SY_RESOLVE
#undef SY_NAME_TEXT
#undef SY_NAME_OF

} // namespace sy::ui
