#include "ui/audio/video_queue_limit.h"

#include <QVideoSink>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace sy::ui {

namespace {

// The few GLib and GStreamer calls used here, found at run time: the game links neither
// library itself, and Qt loads them only with its GStreamer backend.
using GType = std::size_t;
struct GValue {
    GType g_type;
    union {
        std::int64_t v_int64;
        void* v_pointer;
    } data[2];
};
using EmissionHook = int (*)(void* hint, unsigned n_params, const GValue* params, void* data);

struct GstCalls {
    void (*gst_init)(int*, char***) = nullptr;
    GType (*gst_bin_get_type)() = nullptr;
    char* (*gst_object_get_name)(void*) = nullptr;
    void* (*gst_element_get_factory)(void*) = nullptr;
    void* (*g_type_class_ref)(GType) = nullptr;
    unsigned (*g_signal_lookup)(const char*, GType) = nullptr;
    unsigned long (*g_signal_add_emission_hook)(unsigned, unsigned, EmissionHook, void*,
                                                void (*)(void*)) = nullptr;
    void* (*g_value_get_object)(const GValue*) = nullptr;
    void (*g_object_set)(void*, const char*, ...) = nullptr;
    void (*g_free)(void*) = nullptr;
};
GstCalls gst;

// Frames a video queue may hold: enough slack between the decoder and the screen.
constexpr unsigned FRAMES_HELD = 3;

// The bins Qt puts its video queues in.
bool is_video_bin(const char* name) {
    return name && (std::strcmp(name, "videoOutput") == 0 || std::strcmp(name, "videoSinkBin") == 0);
}

bool name_is(void* object, const char* want) {
    char* name = object ? gst.gst_object_get_name(object) : nullptr;
    const bool same = name && std::strcmp(name, want) == 0;
    gst.g_free(name);
    return same;
}

// Runs for every element added to any bin in the process.
int on_element_added(void*, unsigned n_params, const GValue* params, void*) {
    if (n_params < 2) return 1;
    void* bin = gst.g_value_get_object(&params[0]);
    void* element = gst.g_value_get_object(&params[1]);
    if (!bin || !element || !name_is(gst.gst_element_get_factory(element), "queue")) return 1;
    char* bin_name = gst.gst_object_get_name(bin);
    const bool video = is_video_bin(bin_name);
    gst.g_free(bin_name);
    if (video) {
        gst.g_object_set(element, "max-size-buffers", FRAMES_HELD, "max-size-bytes", 0U, "max-size-time",
                         std::uint64_t{0}, nullptr);
    }
    return 1; // stay hooked
}

template <class F> bool find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

bool load_calls() {
    void* gstreamer = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!gstreamer) return false; // Qt plays media without it here
    void* gobject = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!gobject || !glib) return false;
    return find(gstreamer, "gst_init", gst.gst_init) &&
           find(gstreamer, "gst_bin_get_type", gst.gst_bin_get_type) &&
           find(gstreamer, "gst_object_get_name", gst.gst_object_get_name) &&
           find(gstreamer, "gst_element_get_factory", gst.gst_element_get_factory) &&
           find(gobject, "g_type_class_ref", gst.g_type_class_ref) &&
           find(gobject, "g_signal_lookup", gst.g_signal_lookup) &&
           find(gobject, "g_signal_add_emission_hook", gst.g_signal_add_emission_hook) &&
           find(gobject, "g_value_get_object", gst.g_value_get_object) &&
           find(gobject, "g_object_set", gst.g_object_set) && find(glib, "g_free", gst.g_free);
}

void install() {
    {
        // A sink made and dropped loads Qt's media backend, and GStreamer with it where
        // Qt plays through it.
        QVideoSink loads_backend;
    }
    if (!load_calls()) return;
    gst.gst_init(nullptr, nullptr); // Qt does the same before its first pipeline
    const GType bin = gst.gst_bin_get_type();
    gst.g_type_class_ref(bin); // the class, and so its signals, exist from here on
    if (const unsigned added = gst.g_signal_lookup("element-added", bin))
        gst.g_signal_add_emission_hook(added, 0, on_element_added, nullptr, nullptr);
}

} // namespace

void limit_decoded_video_queues() {
    static std::once_flag once;
    std::call_once(once, install);
}

} // namespace sy::ui
