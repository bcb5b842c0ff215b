// The renderer's GLSL 3.30 programs: lit meshes, shadow depth, the sky and the unlit effects.
#pragma once

namespace o17::shaders {

// iModel fills attribute slots 2 to 5 and iNormal 7 to 9, one per matrix column, which is why
// iColor sits at 6. vNormal leaves here unnormalised; the fragment stage normalises it after
// interpolation.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in mat3 iNormal;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vLight = uLightViewProj * world;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as sunlit, and the map is not read where diffuse is 0.
// Taking 0.002 off the depth helps keep a surface from shadowing itself. Ambient runs from the
// ground colour at n.y = -1 to the sky colour at 1. Fog uses exp(-d * d): with density 0.01 at 100
// units, d is 1 and about 37% of the lit colour remains.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
in vec4 vColor;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
out vec4 fragColor;

float sunVisibility() {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    // One linear-filtered compare: the sampler blends four texels' results (2x2 PCF).
    return texture(uShadowMap, vec3(p.xy, p.z - 0.002));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uSunDirection;
    float diffuse = max(dot(n, toSun), 0.0);
    float sun = diffuse > 0.0 ? sunVisibility() : 1.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float h = max(dot(n, normalize(toSun + toEye)), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;  // h^32 without pow: this runs for every pixel
    float specular = h * 0.12 * step(0.0, diffuse);
    vec3 lit = vColor.rgb * (ambient + uSunColor * diffuse * sun) + uSunColor * specular * sun;
    float d = length(uCameraPosition - vWorld) * uFogDensity;
    float visible = exp(-d * d);
    fragColor = vec4(mix(uFogColor, lit, visible), vColor.a);
}
)";

// Applies the same iModel and uLightViewProj as the lit vertex stage, so the stored depths can be
// compared with its vLight.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Has no colour output: the depth written by the pipeline itself is the whole result.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3): one triangle that covers the screen
// without a vertex buffer. Its depth is exactly 1, so over a buffer cleared to 1 the depth test
// must accept equal values.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

// The view ray runs from the camera to the pixel's unprojected far-plane point. up * (2.0 - up)
// eases out, so 0.5 gives 0.75, and the ground colour is full from dir.y = -1/3 down. The step
// adds a sun disc about 1.8 degrees in radius.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    // Plain arithmetic only: this runs for every sky pixel.
    float up = clamp(dir.y, 0.0, 1.0);
    float down = clamp(-dir.y * 3.0, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, up * (2.0 - up));
    sky = mix(sky, uGround, down * (2.0 - down));
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    float glow = toSun * toSun;
    glow *= glow;
    glow *= glow;  // toSun^8
    sky += uSunColor * (glow * 0.25 + step(0.9995, toSun) * 3.0);
    fragColor = vec4(sky, 1.0);
}
)";

// Keeps the lit shader's slots 0, 2 and 6, so one instance layout can feed both.
inline constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = iColor;
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUnlitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace o17::shaders
