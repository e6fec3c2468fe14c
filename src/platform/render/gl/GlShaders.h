#pragma once
// GLSL 3.30 sources of the GL renderer: lit meshes, shadow depth, sky, particles and 3D text,
// and the interface.

namespace pr::gl {

// One source, built per use by defines put in front of it (with the version line) when compiling:
// BAKED (an InstancedRenderer merged into one mesh) or instanced; DEPTH (the shadow map) or lit;
// GROUND, with DEPTH, flattens the mesh along the sun onto the ground (its shadow there);
// and, lit, what the material and the view need: PATTERN 1 … 3, UNLIT, MATTE, SHADOWED, FOG, MIX,
// WAVE, SWAY; and FACETED for a mesh of one normal a face, which needs no normal interpolated.
// A software renderer runs both sides of a branch for every pixel, so each program holds only the
// work it does.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef BAKED
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aOrigin;  // the instance's origin, object space
#else
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
#endif
uniform mat4 uViewProj;
uniform mat4 uObject;
uniform float uTime;
uniform vec2 uWave;   // radians per second, metres
uniform float uSway;  // metres of lean per metre above the instance's origin
uniform vec3 uSide;   // the way it leans: the batch's x, world space
#ifdef GROUND
uniform vec3 uToSun;       // its y above zero
uniform float uGroundY;
#endif
// The depth-only and the lit programs must put a vertex at the very same depth.
invariant gl_Position;
#ifndef DEPTH
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;  // metres: pushes the lookup off the surface, against acne
uniform vec4 uMixA;
uniform vec4 uMixB;
// Every output costs the rasteriser a plane per triangle: only what the fragment stage reads.
#ifdef FOG
out vec3 vWorld;
#endif
#ifdef FACETED
// One normal a face and the sun a direction: a face's light is the same all over it, so the
// vertices work it out and the pixels only read it.
#ifndef UNLIT
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uHalfway;
flat out vec3 vLight;  // ambient, and the sun's unless a shadow may fall
#ifdef SHADOWED
flat out vec3 vSun;
#endif
#ifndef MATTE
flat out vec3 vShine;
#endif
#endif
#else
out vec3 vNormal;
#endif
#if PATTERN > 0
out vec2 vUv;
#endif
flat out vec4 vColor;  // one per instance: nothing to interpolate
#ifdef SHADOWED
out vec3 vShadow;  // the sun's projection is orthographic: no divide
#endif
// Without a sine: a software renderer's sin is a long polynomial, and this runs for every vertex
// of thousands of fans.
float Hash(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}
#endif
void main() {
#ifdef BAKED
  mat4 m = uObject;
  vec4 w = m * vec4(aPos, 1.0);
  vec3 origin = (m * vec4(aOrigin, 1.0)).xyz;
#else
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 w = m * vec4(aPos, 1.0);
  vec3 origin = m[3].xyz;
#endif
#if defined(WAVE) || defined(SWAY)
  // One beat for the wave and the sway, rolling across the stands, each instance at its place in
  // it. A parabola stands in for the sine: a software renderer's sin is a long polynomial, and
  // this runs for every vertex of thousands of fans.
  float beat = fract(uTime * uWave.x * 0.159155 - origin.x * 0.0318 - origin.z * 0.0111) * 2.0 - 1.0;
  float wave = 4.0 * beat * (1.0 - abs(beat));
#endif
#ifdef SWAY
  // Side to side along the batch's x as the wave passes, more the higher the vertex.
  w.xyz += uSide * (uSway * (w.y - origin.y) * wave);
#endif
#ifdef WAVE
  w.y += uWave.y * max(0.0, wave);
#endif
#ifdef GROUND
  w.xyz -= uToSun * ((w.y - uGroundY) / uToSun.y);
#endif
  gl_Position = uViewProj * w;
#ifndef DEPTH
  vec4 color = aColor;
#ifdef MIX
  color *= mix(uMixA, uMixB, step(0.5, Hash(floor(origin * 8.0))));
#endif
#ifdef FOG
  vWorld = w.xyz;
#endif
#ifdef FACETED
  vec3 normal = normalize(mat3(m) * aNormal);
#ifndef UNLIT
  float ndl = max(dot(normal, uSunDir), 0.0);
  vLight = mix(uAmbGround, uAmbSky, normal.y * 0.5 + 0.5);
#ifdef SHADOWED
  vSun = uSunColor * ndl;
#else
  vLight += uSunColor * ndl;
#endif
#ifndef MATTE
  float x = max(dot(normal, uHalfway), 0.0);
  float x4 = x * x;
  x4 *= x4;
  float x16 = x4 * x4;
  x16 *= x16;
  vShine = uSunColor * (x16 * x16 * x16 * 0.2 * ndl);
#endif
#endif
#else
  vNormal = mat3(m) * aNormal;
  vec3 normal = vNormal;
#endif
#if PATTERN > 0
  vUv = aUv;
#endif
  vColor = color;
#ifdef SHADOWED
  vShadow = (uLightViewProj * vec4(w.xyz + normalize(normal) * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
#endif
}
)";

inline constexpr const char* kMeshFragment = R"(
#ifdef FOG
in vec3 vWorld;
#endif
#ifdef FACETED
#ifndef UNLIT
flat in vec3 vLight;
#ifdef SHADOWED
flat in vec3 vSun;
#endif
#ifndef MATTE
flat in vec3 vShine;
#endif
#endif
#else
in vec3 vNormal;
#endif
#if PATTERN > 0
in vec2 vUv;
#endif
flat in vec4 vColor;
#ifdef SHADOWED
in vec3 vShadow;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uPatternParams;
#ifndef FACETED
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowRadius;  // in shadow-map uv
uniform float uShadowStrength;
uniform vec3 uCameraPos;
// Halfway between the sun and the camera's view: highlights as seen by a viewer far off, which
// a figure a few degrees across cannot tell from the true one, and no position per pixel.
#ifndef FACETED
uniform vec3 uHalfway;
#endif
uniform float uFogDensity;
uniform vec3 uFogColor;

// Without a sine: a software renderer's sin is a long polynomial, run for every pixel.
float Hash2(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

#if PATTERN == 1
// Mown stripes; far away, where a pixel spans a stripe, they fade instead of shimmering.
vec3 Albedo(vec3 base) {
  float u = vUv.x * uPatternParams.x;
  float stripe = mod(floor(u), 2.0) * 2.0 - 1.0;
  float fade = clamp(1.5 - fwidth(u) * 2.0, 0.0, 1.0);
  float grain = Hash2(floor(vUv * 512.0)) * 0.05 - 0.025;
  return base * (1.0 + stripe * uPatternParams.y * fade + grain * fade);
}
#elif PATTERN == 2
// Rows of spectators: a head and a shirt per cell, now and then an empty seat.
vec3 Albedo(vec3 stand) {
  vec2 g = vUv * vec2(uPatternParams.y, uPatternParams.x);
  vec2 cell = floor(g);
  vec2 f = fract(g);
  float h = Hash2(cell);
  if (h < 0.12) return stand * 0.45;
  vec3 shirt = vec3(0.85, 0.15, 0.15);
  float k = fract(h * 7.31);
  if (k < 0.18) shirt = vec3(0.92, 0.92, 0.95);
  else if (k < 0.36) shirt = vec3(0.15, 0.3, 0.8);
  else if (k < 0.52) shirt = vec3(0.95, 0.8, 0.2);
  else if (k < 0.66) shirt = vec3(0.12, 0.12, 0.14);
  else if (k < 0.8) shirt = vec3(0.2, 0.65, 0.3);
  vec3 skin = mix(vec3(0.95, 0.78, 0.62), vec3(0.45, 0.3, 0.2), fract(h * 13.7));
  vec2 head = f - vec2(0.5, 0.3);
  if (dot(head, head) < 0.028) return skin;
  if (f.x > 0.18 && f.x < 0.82 && f.y > 0.42) return shirt;
  return stand * 0.45;
}
#elif PATTERN == 3
vec3 Albedo(vec3 base) {
  vec2 c = floor(vUv * uPatternParams.x);
  return base * (mod(c.x + c.y, 2.0) < 0.5 ? 1.0 : 0.6);
}
#else
vec3 Albedo(vec3 base) { return base; }
#endif

#ifdef SHADOWED
float Shadow() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float r = uShadowRadius;
  float z = p.z - 0.0005;
  // Two bilinear compares either side: eight texels, edges as soft as sixteen would give at a
  // figure's size on screen, for half the sampling.
  vec2 o = vec2(r, r * 0.35);
  return 0.5 * (texture(uShadowMap, vec3(p.xy + o, z)) + texture(uShadowMap, vec3(p.xy - o, z)));
}
#endif

void main() {
  vec4 base = uColor * vColor;
  vec3 color = Albedo(base.rgb);
#if defined(FACETED) && !defined(UNLIT)
  // Lit draws cull back faces: every face drawn faces the camera.
#ifdef SHADOWED
  float lit = mix(1.0 - uShadowStrength, 1.0, Shadow());
  color = color * (vLight + vSun * lit);
#ifndef MATTE
  color += vShine * lit;
#endif
#else
  color = color * vLight;
#ifndef MATTE
  color += vShine;
#endif
#endif
#elif !defined(UNLIT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, uSunDir), 0.0);
  float lit = 1.0;
#ifdef SHADOWED
  lit = mix(1.0 - uShadowStrength, 1.0, Shadow());
#endif
  vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
  color = color * (ambient + uSunColor * ndl * lit);
#ifndef MATTE
  // x^48 by squaring: a software renderer's pow is a log and an exp.
  float x = max(dot(n, uHalfway), 0.0);
  float x4 = x * x;
  x4 *= x4;
  float x16 = x4 * x4;
  x16 *= x16;
  float shine = x16 * x16 * x16 * 0.2 * ndl;
  color += uSunColor * shine * lit;
#endif
#endif
  color += uEmission;
#ifdef FOG
  float d = length(vWorld - uCameraPos) * uFogDensity;
  color = mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
#endif
  fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A silhouette: the depth build's vertices, one colour.
inline constexpr const char* kFlatFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The view direction is linear across the screen, so the vertices work it out once.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)";

// The sky's colour in a direction, without the sun's disc: the gradient from the horizon up to the
// top and down to the ground, and the sun's wide glow. Both skies are linked with it, so the
// gridded one and the one worked out per pixel cannot drift apart. A software renderer works out
// both sides of a choice and each pow as a log and an exp: one pow, and the glow by squaring.
inline constexpr const char* kSkyHaze = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uHasSun;
vec3 SkyHaze(vec3 d, out float s24) {
  bool up = d.y >= 0.0;
  vec3 c = mix(uHorizon, up ? uTop : uGround, pow(abs(d.y), up ? 0.6 : 0.4));
  s24 = 0.0;
  if (uHasSun == 1) {
    float s = max(dot(d, uSunDir), 0.0);
    float s8 = s * s;
    s8 *= s8;
    s8 *= s8;
    s24 = s8 * s8 * s8;
    c += uSunColor * (s24 * 0.18);
  }
  return c;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDir;
out vec4 fragColor;
void main() {
  float s24;
  vec3 c = SkyHaze(normalize(vDir), s24);
  // The disc: s^600 = (s^24)^25, by squaring.
  float s48 = s24 * s24;
  float s96 = s48 * s48;
  float s192 = s96 * s96;
  float s384 = s192 * s192;
  c += uSunColor * (s384 * s192 * s24 * 1.5);
  fragColor = vec4(c, 1.0);
}
)";

// The sky without the sun's disc in view: its gradient worked out at the corners of a grid of
// cells over the screen and blended across them, so each pixel only writes a colour. The view
// ray is linear across the screen: the four corners' rays give every vertex its own.
inline constexpr const char* kSkyGridVertex = R"(
uniform vec3 uCorner[4];  // rays through the screen's corners: bottom left, right; top left, right
uniform ivec2 uCells;
out vec3 vColor;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  // Two triangles a cell: corners 0 1 2 and 2 1 3 of (0,0) (1,0) (0,1) (1,1).
  int k = int[6](0, 1, 2, 2, 1, 3)[corner];
  vec2 at = vec2(float(cell % uCells.x + (k & 1)), float(cell / uCells.x + (k >> 1))) / vec2(uCells);
  vec3 d = normalize(mix(mix(uCorner[0], uCorner[1], at.x), mix(uCorner[2], uCorner[3], at.x), at.y));
  float s24;
  vColor = SkyHaze(d, s24);
  gl_Position = vec4(at * 2.0 - 1.0, 1.0, 1.0);  // on the far plane
}
)";

inline constexpr const char* kSkyGridFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Particles and 3D text: world-space quads with uv and colour.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform int uMode;  // 0 soft round particle, 1 flat piece, 2 text from the atlas
uniform sampler2D uTexture;
void main() {
  vec4 c = vColor;
  if (uMode == 0) c.a *= 1.0 - smoothstep(0.35, 1.0, length(vUv * 2.0 - 1.0));
  else if (uMode == 2) c.a *= texture(uTexture, vUv).a;
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain colour, for the interface's untextured quads: a software renderer's texture lookup costs
// as much as the rest of a pixel, and a tint or a panel may cover the whole window.
inline constexpr const char* kUiPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace pr::gl
