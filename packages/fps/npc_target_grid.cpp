// SPDX-License-Identifier: MIT
// Implements the NPC target grid: the spatial index behind the closest-target search.
#include "packages/fps/npc_target_grid.h"

#include "platform/fps_npc.h"

#include <algorithm>

namespace o17::fps {

namespace {
/// About this many spots per cell: few enough that a search looks at a handful, enough that an
/// empty world does not become a huge grid.
constexpr float kSpotsPerCell = 1.0f;
constexpr float kSmallestCell = 1.0f;
/// The grid never has more cells than this many per spot (a few far-flung NPCs widen the cells).
constexpr int kCellsPerSpot = 4;
constexpr float kRoundingSlack = 0.001f;

int floorToInt(float x) {
    int i = static_cast<int>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

/// The distance the search compares: the same float for the grid and the scan.
float distanceBetween(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

inline NpcTargetGrid::Cell NpcTargetGrid::cellOf(const Vec3& p) const {
    // Points off the grid get the cell they would have in an endless grid, so rings stay rings; spots
    // on the far edge stay in the last cell.
    Cell c{floorToInt((p.x - minX_) * perCell_), floorToInt((p.z - minZ_) * perCell_)};
    return c;
}

inline void NpcTargetGrid::consider(int index, const Vec3& from, float range, int faction, const void* self,
                                    NpcFound& best) const {
    const NpcSpot& s = spots_[index];
    if (s.owner == self || !npcFactionsAreEnemies(faction, s.faction)) return;
    const float d = distanceBetween(from, s.position);
    if (!(d < range)) return;
    if (best.index < 0 || d < best.distance || (d == best.distance && index < best.index)) best = {index, d};
}

inline void NpcTargetGrid::visitCell(int x, int z, const Vec3& from, float range, int faction, const void* self,
                                     NpcFound& best) const {
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return;
    for (int i = head_[static_cast<size_t>(z) * columns_ + x]; i >= 0; i = next_[i])
        consider(i, from, range, faction, self, best);
}

void NpcTargetGrid::rebuild(std::vector<NpcSpot>& spots) {
    spots_.swap(spots);
    const size_t n = spots_.size();
    columns_ = rows_ = 0;
    if (n == 0) return;

    float maxX = spots_[0].position.x, maxZ = spots_[0].position.z;
    minX_ = maxX;
    minZ_ = maxZ;
    for (const NpcSpot& s : spots_) {
        minX_ = std::min(minX_, s.position.x);
        minZ_ = std::min(minZ_, s.position.z);
        maxX = std::max(maxX, s.position.x);
        maxZ = std::max(maxZ, s.position.z);
    }
    const float width = maxX - minX_, depth = maxZ - minZ_;
    cellSize_ = std::max(kSmallestCell, std::sqrt(width * depth * kSpotsPerCell / static_cast<float>(n)));
    // A line of NPCs has no area: cells along it then hold about one NPC each.
    cellSize_ = std::max(cellSize_, std::max(width, depth) / static_cast<float>(n * kCellsPerSpot));
    perCell_ = 1.0f / cellSize_;
    columns_ = static_cast<int>(width * perCell_) + 1;
    rows_ = static_cast<int>(depth * perCell_) + 1;

    // Each cell lists its spots through `next_`; filled from the back, every list runs in
    // registration order.
    head_.assign(static_cast<size_t>(columns_) * rows_, -1);
    next_.resize(n);
    for (size_t i = n; i-- > 0;) {
        const Cell c = cellOf(spots_[i].position);
        int& first = head_[static_cast<size_t>(c.z) * columns_ + c.x];
        next_[i] = first;
        first = static_cast<int>(i);
    }
}

NpcFound NpcTargetGrid::nearestEnemy(const Vec3& from, float range, int faction, const void* self) const {
    NpcFound best;
    if (spots_.empty() || !(range > 0.0f)) return best;
    const Cell q = cellOf(from);
    // Rings beyond this one lie wholly outside the grid.
    const int lastRing = std::max(std::max(q.x, columns_ - 1 - q.x), std::max(q.z, rows_ - 1 - q.z));
    for (int ring = 0; ring <= lastRing; ++ring) {
        if (ring == 0) {
            visitCell(q.x, q.z, from, range, faction, self, best);
        } else {
            for (int x = q.x - ring; x <= q.x + ring; ++x) {
                visitCell(x, q.z - ring, from, range, faction, self, best);
                visitCell(x, q.z + ring, from, range, faction, self, best);
            }
            for (int z = q.z - ring + 1; z <= q.z + ring - 1; ++z) {
                visitCell(q.x - ring, z, from, range, faction, self, best);
                visitCell(q.x + ring, z, from, range, faction, self, best);
            }
        }
        // Every spot of the next ring is at least `ring` whole cells away on the ground plane (less a
        // hair, for spots that rounding put in the cell beside the one their position falls in).
        const float nextRingDistance = (static_cast<float>(ring) - kRoundingSlack) * cellSize_;
        if (nextRingDistance >= range) break;
        if (best.index >= 0 && nextRingDistance > best.distance) break;
    }
    return best;
}

NpcFound NpcTargetGrid::nearestEnemyByScan(const Vec3& from, float range, int faction, const void* self) const {
    NpcFound best;
    if (!(range > 0.0f)) return best;
    for (int i = 0; i < static_cast<int>(spots_.size()); ++i) consider(i, from, range, faction, self, best);
    return best;
}

}  // namespace o17::fps
