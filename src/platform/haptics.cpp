/*
 * Turns a vibration request into one info line in the log.
 */
#include "platform/haptics.h"

#include "platform/log.h"

namespace sy {

void DesktopVibrator::vibrate(int duration_ms) { _log.info(strf("震动 %d ms", duration_ms)); }

} // namespace sy
