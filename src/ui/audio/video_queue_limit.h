#pragma once

namespace sy::ui {

// Qt Multimedia's GStreamer video path keeps two queues of decoded frames, each holding up
// to a second of them (about 11 MB apiece for a 540 x 960 video at 15 frames a second); a
// local file needs only a few frames of slack. From the first call on, every such queue
// Qt builds holds at most a few frames. Call it before making a video sink or player. Does
// nothing where Qt plays media without GStreamer; later calls do nothing.
void limit_decoded_video_queues();

} // namespace sy::ui
