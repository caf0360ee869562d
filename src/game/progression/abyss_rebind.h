#pragma once

namespace sy {

// The abyss service as character creation sees it: it keeps its hold on the record's abyss
// progress, which new_game has replaced, so the new hero's record is taken up again before
// the first save.
class AbyssRebind {
public:
    virtual ~AbyssRebind() = default;
    virtual void reload_from_save() = 0;
};

} // namespace sy
