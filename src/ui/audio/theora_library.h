#pragma once
#include <theora/theoradec.h>

#include <memory>
#include <string>

namespace sy::ui {

// libtheoradec, opened at the first video instead of at launch: the system's build pulls in
// a drawing library and the X libraries under it, which would be loaded before the first
// paint for nothing.
class TheoraLibrary {
public:
    static constexpr const char* SONAME = "libtheoradec.so.1";

    // The library for the whole process, opened by the first caller from any thread;
    // nullptr when it does not open, the reason written once to the error stream.
    static const TheoraLibrary* shared();
    // Opens the named library; nullptr and the reason in `error` when it does not open or
    // lacks a function the decoder needs.
    static std::unique_ptr<TheoraLibrary> open(const char* soname, std::string& error);

    ~TheoraLibrary();
    TheoraLibrary(const TheoraLibrary&) = delete;
    TheoraLibrary& operator=(const TheoraLibrary&) = delete;

    decltype(&th_info_init) info_init = nullptr;
    decltype(&th_info_clear) info_clear = nullptr;
    decltype(&th_comment_init) comment_init = nullptr;
    decltype(&th_comment_clear) comment_clear = nullptr;
    decltype(&th_decode_headerin) decode_headerin = nullptr;
    decltype(&th_decode_alloc) decode_alloc = nullptr;
    decltype(&th_setup_free) setup_free = nullptr;
    decltype(&th_decode_packetin) decode_packetin = nullptr;
    decltype(&th_decode_ycbcr_out) decode_ycbcr_out = nullptr;
    decltype(&th_decode_free) decode_free = nullptr;

private:
    TheoraLibrary() = default;
    void* _handle = nullptr;
};

} // namespace sy::ui
