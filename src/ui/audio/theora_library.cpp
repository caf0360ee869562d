/*
 * Loads the Theora decoder at run time into a table of function pointers that TheoraStream calls.
 * open() gives either a complete table or null with a reason, and shared() runs it once, prints a
 * failure and keeps the outcome for the whole process.
 */
#include "ui/audio/theora_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace sy::ui {

namespace {

// The field's type decides F, so dlsym's untyped address takes the signature theoradec.h declares.
template <typename F> bool resolve(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) error = std::string("no ") + name + " in the Theora library";
    return into != nullptr;
}

} // namespace

std::unique_ptr<TheoraLibrary> TheoraLibrary::open(const char* soname, std::string& error) {
    std::unique_ptr<TheoraLibrary> lib(new TheoraLibrary);
    // The handle goes into the object first, so that a null return further down lets the
    // destructor close what was opened.
    lib->_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib->_handle) {
        const char* why = dlerror();
        error = why ? why : std::string("cannot open ") + soname;
        return nullptr;
    }
    void* h = lib->_handle;
    const bool all = resolve(h, "th_info_init", lib->info_init, error) &&
                     resolve(h, "th_info_clear", lib->info_clear, error) &&
                     resolve(h, "th_comment_init", lib->comment_init, error) &&
                     resolve(h, "th_comment_clear", lib->comment_clear, error) &&
                     resolve(h, "th_decode_headerin", lib->decode_headerin, error) &&
                     resolve(h, "th_decode_alloc", lib->decode_alloc, error) &&
                     resolve(h, "th_setup_free", lib->setup_free, error) &&
                     resolve(h, "th_decode_packetin", lib->decode_packetin, error) &&
                     resolve(h, "th_decode_ycbcr_out", lib->decode_ycbcr_out, error) &&
                     resolve(h, "th_decode_free", lib->decode_free, error);
    if (!all) return nullptr;
    return lib;
}

TheoraLibrary::~TheoraLibrary() {
    if (_handle) dlclose(_handle);
}

const TheoraLibrary* TheoraLibrary::shared() {
    // Never closed: a video worker may still decode while the process ends.
    static const TheoraLibrary* const lib = [] {
        // A failure is kept as null: later callers get null at once and the message is not printed
        // again.
        std::string error;
        std::unique_ptr<TheoraLibrary> opened = open(SONAME, error);
        if (!opened) std::fprintf(stderr, "ERROR: 无法加载视频解码库 %s: %s\n", SONAME, error.c_str());
        return opened.release();
    }();
    return lib;
}

} // namespace sy::ui
