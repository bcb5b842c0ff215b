// SPDX-License-Identifier: MIT
// The GLSL 3.30 programs: lit meshes, shadow depth, the sky and the unlit effects, which the UI
// also draws its shapes with.
#pragma once

namespace o17::shaders {

// Per vertex (the meshes are low-poly and lit flat or nearly so): the ambient, the sun's diffuse
// and specular terms, the light of the flashes and the fog. Per pixel only the shadow lookup and
// one blend, because a software rasteriser pays for every instruction (and every value carried
// across the triangle) a pixel runs. Without the shadow map the vertex sums it all and a pixel
// carries one colour, not nine values; the opacity is the instance's and is not carried at all.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in mat3 iNormal;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uFogColor;
// Short flashes that light what is near them (muzzle flashes, blasts): position and reach, colour.
uniform vec4 uFlash[4];
uniform vec3 uFlashColor[4];
uniform int uFlashCount;
#ifdef SUN_SHADOWS
out vec3 vShadow;
out vec3 vShaded;   // colour in shadow (and in the flashes' light), fog applied
out vec3 vSunlit;   // what the sun adds where it reaches, fog applied
#else
out vec3 vColor;
#endif
flat out float vAlpha;  // the instance's: the same at every vertex
vec3 flashLight(vec3 world, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uFlashCount; ++i) {
        vec3 to = uFlash[i].xyz - world;
        float fall = max(1.0 - length(to) / uFlash[i].w, 0.0);
        sum += uFlashColor[i] * fall * fall * max(dot(n, normalize(to)), 0.0);
    }
    return sum;
}
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vec3 toEye = uCameraPosition - world.xyz;
    float facing = dot(n, toEye) < 0.0 ? -1.0 : 1.0;  // thin parts seen from behind
    n *= facing;
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    vec3 halfway = normalize(normalize(toEye) - uSunDirection);
    float h = max(dot(n, halfway), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;  // h^32 without pow
    float specular = h * 0.12 * step(0.0001, diffuse);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float d = length(toEye) * uFogDensity;
    float fog = exp(-d * d);
    vec3 shaded = mix(uFogColor, iColor.rgb * (ambient + flashLight(world.xyz, n)), fog);
    vec3 sunlit = (iColor.rgb * uSunColor * diffuse + uSunColor * specular) * fog;
#ifdef SUN_SHADOWS
    vShaded = shaded;
    vSunlit = sunlit;
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.002);
#else
    vColor = shaded + sunlit;
#endif
    vAlpha = iColor.a;
    gl_Position = uViewProj * world;
}
)";

// Built twice: with SUN_SHADOWS for what lies inside the shadow map's volume, and without for the
// rest and for a view without shadows, so that those pixels skip the map's read (a quarter of a
// level's frame in a software rasteriser, which runs a texture read for every pixel even behind a
// branch on a uniform).
inline constexpr const char* kLitFragment = R"(#version 330 core
#ifdef SUN_SHADOWS
in vec3 vShadow;
in vec3 vShaded;
in vec3 vSunlit;
uniform sampler2DShadow uShadowMap;  // outside the map it reads lit (a white border; GLSL ES: below)
#else
in vec3 vColor;
#endif
flat in float vAlpha;
out vec4 fragColor;
void main() {
#ifdef SUN_SHADOWS
    // One compare; at fine detail the sampler filters linearly and blends four texels (2x2 PCF).
    float sun = texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
#ifdef GL_ES
    // WebGL2 has no border colour: outside the map is in the sun.
    if (any(greaterThan(abs(vShadow.xy - 0.5), vec2(0.5)))) sun = 1.0;
#endif
    fragColor = vec4(vShaded + vSunlit * sun, vAlpha);
#else
    fragColor = vec4(vColor, vAlpha);
#endif
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky is a coarse grid over the screen whose vertices work out its colour; the pixels only
// blend between them (a software rasteriser has little to spare per pixel, and big triangles fill
// whole tiles at a time). It is drawn after the meshes, on the far plane, so the depth test skips
// the blocks of pixels they cover.
inline constexpr int kSkyColumns = 12, kSkyRows = 7;  // built with COLUMNS and ROWS defined as these

inline constexpr const char* kSkyVertex = R"(#version 330 core
const int kColumns = COLUMNS;
const int kRows = ROWS;
const ivec2 kCorners[6] = ivec2[](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
    int cell = gl_VertexID / 6;
    vec2 corner = vec2(ivec2(cell % kColumns, cell / kColumns) + kCorners[gl_VertexID % 6]);
    vec2 p = corner / vec2(kColumns, kRows) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz - uCameraPosition * far.w);
    float up = clamp(dir.y, 0.0, 1.0);
    float down = clamp(-dir.y * 3.0, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, up * (2.0 - up));
    sky = mix(sky, uGround, down * (2.0 - down));
    float glow = pow(max(dot(dir, -uSunDirection), 0.0), 8.0);
    vColor = sky + uSunColor * glow * 0.3;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

// The scope's view is drawn in the square round its lens; the corners outside the lens are
// covered by the scope's black mask. A ring of triangles from the lens's edge out past the
// square's corners, on the near plane, fills their depth first, so the depth test rejects every
// pixel there before it is shaded.
inline constexpr int kLensRingSegments = 32;  // built with SEGMENTS defined as this

inline constexpr const char* kLensRingVertex = R"(#version 330 core
const int kSegments = SEGMENTS;
const int kCorner[6] = int[](0, 1, 2, 2, 1, 3);  // inner, outer, next inner, next outer
uniform vec2 uCenter;  // clip space
uniform vec2 uRadius;  // the lens's radius in clip units along x and y
void main() {
    int corner = kCorner[gl_VertexID % 6];
    float angle = float(gl_VertexID / 6 + corner / 2) * (6.2831853 / float(kSegments));
    float reach = (corner % 2 == 0) ? 1.0 : 1.5;  // past the corners at sqrt(2)
    gl_Position = vec4(uCenter + vec2(cos(angle), sin(angle)) * uRadius * reach, -1.0, 1.0);
}
)";

inline constexpr const char* kBackdropVertex = R"(#version 330 core
uniform vec3 uTop;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vColor = mix(uBottom, uTop, p.y * 0.5 + 0.5);  // linear, so right across the screen
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The 3D view drawn at a smaller size, stretched over the screen by one triangle; the sampler's
// linear filter does the bilinear blend.
inline constexpr const char* kUpscaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uView, vUv).rgb, 1.0); }
)";

inline constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
flat out vec4 vColor;  // the instance's: the same at every vertex
void main() {
    vColor = iColor;
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";

// A colour carried across the triangle (gradients).
inline constexpr const char* kUnlitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// An opaque colour carried across the triangle (the sky, the menus' backdrop): three values a
// pixel, not four.
inline constexpr const char* kOpaqueFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// One colour for the whole primitive, carried across nothing: the cheapest pixel a software
// rasteriser has.
inline constexpr const char* kFlatFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace o17::shaders
