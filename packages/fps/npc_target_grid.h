// SPDX-License-Identifier: MIT
// The spatial index behind the NPC registry's closest-target search: the NPCs' positions bucketed in
// a grid on the ground plane, searched ring by ring outwards from the searcher until no nearer NPC can
// be left. It gives exactly the answer of a scan over every NPC (ties go to the earlier registered).
#pragma once

#include "platform/math.h"

#include <vector>

namespace o17::fps {

/// One registered NPC as the search sees it; its index is its place in the registry.
struct NpcSpot {
    Vec3 position{0, 0, 0};
    int faction = 0;
    void* owner = nullptr;  ///< who it is, so that a searcher never finds itself
};

/// The nearest enemy found: `index` into the spots (-1: none) and its distance.
struct NpcFound {
    int index = -1;
    float distance = 0.0f;
};

class NpcTargetGrid {
public:
    /// Rebuilds the grid over `spots` (their order is the tie-break). The grid keeps them and hands
    /// back its previous list in `spots`, so that refilling it every frame allocates nothing.
    void rebuild(std::vector<NpcSpot>& spots);
    const std::vector<NpcSpot>& spots() const { return spots_; }

    /// The spot nearest to `from` that is an enemy of `faction`, strictly closer than `range`, and not
    /// `self`.
    NpcFound nearestEnemy(const Vec3& from, float range, int faction, const void* self) const;
    /// The same answer by looking at every spot: the reference the grid must agree with.
    NpcFound nearestEnemyByScan(const Vec3& from, float range, int faction, const void* self) const;

private:
    struct Cell {
        int x = 0, z = 0;
    };
    Cell cellOf(const Vec3& p) const;
    /// Looks at the spots of cell (x, z), if that cell is inside the grid.
    void visitCell(int x, int z, const Vec3& from, float range, int faction, const void* self, NpcFound& best) const;
    void consider(int index, const Vec3& from, float range, int faction, const void* self, NpcFound& best) const;

    std::vector<NpcSpot> spots_;  ///< every spot, in registration order
    std::vector<int> head_;       ///< per cell: its first spot (-1: none)
    std::vector<int> next_;       ///< per spot: the next spot of its cell (-1: none), ascending
    float minX_ = 0, minZ_ = 0, cellSize_ = 1, perCell_ = 1;
    int columns_ = 0, rows_ = 0;
};

}  // namespace o17::fps
