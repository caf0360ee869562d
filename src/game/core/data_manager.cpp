#include "game/core/data_manager.h"

#include "game/game.h"

namespace sy {

void DataManager::load_all_data() { game_.log().info("DataManager: 所有数据加载完成"); }

} // namespace sy
