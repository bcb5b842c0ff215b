#include "packages/fps/npc_target_grid.h"

#include "platform/fps_npc.h"

#include <algorithm>
#include <cmath>

namespace o17::fps {

namespace {
/// About this many spots per cell: few enough that a search looks at a handful, enough that an
/// empty world does not become a huge grid.
constexpr float kSpotsPerCell = 1.0f;
constexpr float kSmallestCell = 1.0f;
/// The grid never has more cells than this many per spot (a few far-flung NPCs widen the cells).
constexpr int kCellsPerSpot = 4;
constexpr float kRoundingSlack = 0.001f;
}  // namespace

void NpcTargetGrid::rebuild(std::vector<NpcSpot> spots) {
    spots_ = std::move(spots);
    order_.clear();
    cellStart_.assign(1, 0);
    columns_ = rows_ = 0;
    if (spots_.empty()) return;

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
    const float n = static_cast<float>(spots_.size());
    cellSize_ = std::max(kSmallestCell, std::sqrt(width * depth * kSpotsPerCell / n));
    // A line of NPCs has no area: cells along it then hold about one NPC each.
    cellSize_ = std::max(cellSize_, std::max(width, depth) / (n * kCellsPerSpot));
    columns_ = static_cast<int>(width / cellSize_) + 1;
    rows_ = static_cast<int>(depth / cellSize_) + 1;

    // Counting sort by cell: spots keep their registration order within a cell.
    std::vector<int> cellOfSpot(spots_.size());
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (size_t i = 0; i < spots_.size(); ++i) {
        Cell c = cellOf(spots_[i].position);
        cellOfSpot[i] = c.z * columns_ + c.x;
        ++cellStart_[cellOfSpot[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    order_.resize(spots_.size());
    for (size_t i = 0; i < spots_.size(); ++i) order_[fill[cellOfSpot[i]]++] = static_cast<int>(i);
}

NpcTargetGrid::Cell NpcTargetGrid::cellOf(const Vec3& p) const {
    // Points off the grid get the cell they would have in an endless grid, so rings stay rings.
    return {static_cast<int>(std::floor((p.x - minX_) / cellSize_)),
            static_cast<int>(std::floor((p.z - minZ_) / cellSize_))};
}

void NpcTargetGrid::consider(int index, const Vec3& from, float range, int faction, const void* self,
                             NpcFound& best) const {
    const NpcSpot& s = spots_[index];
    if (s.owner == self || !npcFactionsAreEnemies(faction, s.faction)) return;
    float d = math::distance(from, s.position);
    if (!(d < range)) return;
    if (best.index < 0 || d < best.distance || (d == best.distance && index < best.index)) best = {index, d};
}

void NpcTargetGrid::visitCell(int x, int z, const Vec3& from, float range, int faction, const void* self,
                              NpcFound& best) const {
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return;
    const int c = z * columns_ + x;
    for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) consider(order_[k], from, range, faction, self, best);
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
