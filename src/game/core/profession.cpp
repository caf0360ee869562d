/*
 * Builds a profession from its data record and manages its special resource. The constructor fills
 * the resource to its maximum, and spending and restoring then move the current amount. The
 * remaining methods look up parts of the record or convert values for display.
 */
#include "game/core/profession.h"

#include <algorithm>

namespace sy {

Profession::Profession(const json& data) {
    // A value that is no object, or an empty one, leaves the defaults of the header in place.
    if (!data.is_object() || data.empty()) return;
    id = get_text(data, "id");
    name = get_text(data, "name");
    description = get_text(data, "description");
    if (data.contains("color") && data["color"].is_object()) color = data["color"];
    special_resource = get_object(data, "special_resource");
    potential_system = get_object(data, "potential_system");
    potentials = get_object(data, "potentials");
    equipment_slots = get_object(data, "equipment_slots");
    skills = get_object(data, "skills");
    base_attributes = get_object(data, "base_attributes");
    max_special_resource = get_real(special_resource, "max_base", 0.0);
    current_special_resource = max_special_resource;
}

json Profession::get_potential(const std::string& potential_name) const {
    return get_object(potentials, potential_name);
}

json Profession::get_skill(const std::string& skill_name) const { return get_object(skills, skill_name); }

// An empty optional means the attribute is absent, which differs from one present with a null
// value.
std::optional<json> Profession::get_base_attribute(const std::string& attr_name) const {
    auto it = base_attributes.find(attr_name);
    if (it == base_attributes.end()) return std::nullopt;
    return *it;
}

bool Profession::consume_special_resource(double amount) {
    // Spending is all or nothing: 30 from 30 succeeds and leaves 0, while 31 from 30 changes
    // nothing.
    if (current_special_resource < amount) return false;
    current_special_resource -= amount;
    return true;
}

void Profession::restore_special_resource(double amount) {
    // With 80 of 100 left, restoring 50 stops at 100.
    current_special_resource = std::min(current_special_resource + amount, max_special_resource);
}

double Profession::get_special_resource_ratio() const {
    return max_special_resource > 0.0 ? current_special_resource / max_special_resource : 0.0;
}

DisplayColor Profession::get_display_color() const {
    DisplayColor c;
    // Channels are stored from 0 to 255, so 51 becomes 0.2. A missing channel counts as full, and
    // alpha is fixed at 1.
    c.r = get_real(color, "r", 255.0) / 255.0;
    c.g = get_real(color, "g", 255.0) / 255.0;
    c.b = get_real(color, "b", 255.0) / 255.0;
    c.a = 1.0;
    return c;
}

} // namespace sy
