/*
 * Declares a profession as public data taken from a record, with lookups and a spendable resource,
 * plus the colour type used to show it.
 */
#pragma once
#include <optional>
#include <string>

#include "platform/json.h"

namespace sy {

// A colour with channels from 0 to 1.
struct DisplayColor {
    // The defaults give opaque white.
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;
};

// A profession built from its data record.
class Profession {
public:
    Profession() = default;
    explicit Profession(const json& data);

    json get_potential(const std::string& potential_name) const;
    json get_skill(const std::string& skill_name) const;
    std::optional<json> get_base_attribute(const std::string& attr_name) const;
    bool consume_special_resource(double amount);
    void restore_special_resource(double amount);
    double get_special_resource_ratio() const;
    DisplayColor get_display_color() const;

    std::string id;
    std::string name;
    std::string description;
    // Stays white unless the record brings a colour object; get_display_color divides these
    // channels by 255.
    json color = {{"r", 255}, {"g", 255}, {"b", 255}};
    json special_resource = json::object();
    json potential_system = json::object();
    json potentials = json::object();
    json equipment_slots = json::object();
    json skills = json::object();
    json base_attributes = json::object();
    // Consuming and restoring change this amount, and the constructor starts it at the maximum
    // read from special_resource's "max_base".
    double current_special_resource = 0.0;
    double max_special_resource = 0.0;
};

} // namespace sy
