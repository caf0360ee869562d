#include <gtest/gtest.h>

#include "game/progression/character_creation_rules.h"
#include "support/test_game.h"

namespace sy {
namespace {

// The id a new hero stores as profession_id names that profession's class record.
TEST(ProfessionIds, CreationIdsNameTheShippedClassRecords) {
    test::TestGame g;
    g.start();
    for (const ProfessionEntry& e : PROFESSION_DATA) {
        const json cls = g.game().data_manager().get_class_data(e.id);
        EXPECT_EQ(get_text(cls, "name"), e.name) << e.id;
    }
}

} // namespace
} // namespace sy
