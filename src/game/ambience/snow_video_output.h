#pragma once
#include <string>

namespace sy {

// Where the winter snow video is shown: the UI's layer over the screens in the game, a
// recording fake in tests. Without one the rules only keep whether the video shows.
class SnowVideoOutput {
public:
    virtual ~SnowVideoOutput() = default;
    // Shows the layer and plays the file from its beginning, looped. False when the file
    // cannot be used; one that fails later is reported to Ambience::_on_snow_video_load_failed.
    virtual bool play_from_start(const std::string& abs_path) = 0;
    // Stops the picture and hides the layer.
    virtual void stop() = 0;
    virtual bool is_playing() const = 0;
};

} // namespace sy
