#pragma once

namespace sy::ui {

class ScreenHost;

// Registers every screen of the game under its screen name. A new screen adds one line
// to all_screens.cpp.
void register_all_screens(ScreenHost& host);

} // namespace sy::ui
