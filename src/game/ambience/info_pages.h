#pragma once
#include <array>
#include <string_view>
#include <vector>

namespace sy {

// One notice of the announcement screen.
struct Announcement {
    const char* id;
    const char* title;
    const char* tag;
    unsigned char tag_rgb[3]; // colour of the tag text
    const char* content;
};

// The notices in display order.
const std::vector<Announcement>& announcements();
// The first notice with that id, or nullptr.
const Announcement* find_announcement(std::string_view id);

// The ways to reach the maker, in the contact screen's order. The values are settings the
// publisher fills in; the shipped ones are placeholders.
struct ContactItem {
    const char* label;
    const char* value;
};
extern const std::array<ContactItem, 3> CONTACT_ITEMS;

// The credits screen, top to bottom: a text row, or a separator line across the screen.
struct CreditsLine {
    const char* text;
    bool is_line;
};
extern const std::array<CreditsLine, 12> CREDITS_LINES;

} // namespace sy
