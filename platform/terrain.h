// SPDX-License-Identifier: MIT
// Terrain: a height field that a level designer shapes in the scene file. The ground rolls by a
// seeded noise, rises into hills (or sinks into hollows and ravines), is levelled where buildings,
// camps and roads sit, and climbs to a rim at its edges. When its object is first switched on the
// terrain makes its mesh (flat-shaded, ground and slope in two colours), a static triangle collider
// that the navigation mesh is baked from, and scatters its vegetation and rocks.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

struct HeightGrid;

class Terrain : public Behaviour {
public:
    Vec3 size{160, 10, 160};        ///< metres: x and z extent (centred on the object), y the noise relief
    int cells = 64;                  ///< quads along each side
    int seed = 1;                    ///< seed of the noise and of the scattering
    float noiseScale = 28.0f;        ///< metres between noise features
    float edgeRise = 14.0f;          ///< metres the ground climbs towards the outer rim
    std::vector<Vec4> hills;         ///< [x, z, radius, height]: a bump (a hollow when height < 0)
    std::vector<Vec4> flats;         ///< [x, z, radius, height]: ground levelled to height
    std::vector<Vec4> roads;         ///< [x1, z1, x2, z2]: a level band of `roadWidth`, at height 0
    float roadWidth = 7.0f;
    Vec4 color{0.42f, 0.52f, 0.3f, 1.0f};       ///< gentle ground
    Vec4 slopeColor{0.5f, 0.45f, 0.36f, 1.0f};  ///< steep ground
    bool walled = true;              ///< unseen walls at the four edges keep walkers on the field
    std::vector<ObjectRef> scatter;  ///< templates copied over the open ground (trees, bushes, rocks)
    std::vector<int> scatterCounts;  ///< how many copies of each template
    float scatterClearance = 4.0f;   ///< metres kept free around flats, roads and clearings
    std::vector<Vec4> clearings;     ///< [x1, z1, x2, z2]: lines kept free of props (a line of sight)

    /// Ground height (world y) under the world point (x, z), once built; the object's own height
    /// outside the field.
    float heightAt(float x, float z) const;

    void onCreate() override;
    /// While enabled, the navigation mesh is baked over this ground only (and whatever else is).
    void onEnable() override;
    void onDisable() override;

    static void bind(TypeBuilder<Terrain>& t);

private:
    void scatterProps(const HeightGrid& grid);
    void addEdgeWalls();
    std::vector<float> heights_;  ///< (cells + 1)² samples, row by row along z
};

}  // namespace o17
