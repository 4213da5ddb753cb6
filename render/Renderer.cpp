#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/EngineComponents.h"
#include "platform/FlatMap.h"
#include "platform/Picking.h"
#include "platform/Scene.h"
#include "render/Gl.h"
#include "render/GlslText.h"
#include "render/UiShaders.h"
#include "render/Meshes.h"
#include "render/PictureDetail.h"
#include "render/RoomShape.h"

namespace ts {

namespace {

constexpr int kMaxPointLights = 8;
constexpr size_t kMaxCasters = 16;     // as the lit shader's arrays
constexpr float kFadeSeconds = 0.15f;  // a view change eases over this long
constexpr float kUnlitRoomAmbient = 0.12f;
constexpr size_t kUiFloats = 13;  // position, uv, colour, mode, shape
constexpr float kRippleSeconds = 0.45f;

bool Inside(const RoomShape& room, Vector3 p) {
  return p.x > room.min.x && p.x < room.max.x && p.y > room.min.y && p.y < room.max.y &&
         p.z > room.min.z && p.z < room.max.z;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

const char* kLitVertex = TS_GLSL(R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)");

// Surfaces, light and shade in one pass. Patterns are drawn in world coordinates on the
// two axes across the face, so they need no texture and no UVs; the shade of the room's
// corners and floor edges comes from the room's box, and the contact shadows from the
// footprints of the things standing in it, so neither needs data per vertex.
const char* kLitFragment = TS_GLSL(R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUnlit;
uniform bool uTextured;
uniform vec4 uTexRect;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform vec3 uPattern;
uniform float uTime;
uniform vec3 uRoomMin;
uniform vec3 uRoomMax;
uniform float uRoomShade;
uniform int uShadowCount;
uniform vec4 uShadowRect[16];
uniform float uShadowY[16];
uniform vec4 uFrame;
uniform bool uGlow;
out vec4 fragColor;

// A hash without trigonometry: cheaper on software drivers, and the same on every one.
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),
             mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

// Brightness of the pattern at q (face coordinates in pattern cells) and its gloss. A
// software driver runs every branch of a shader for every pixel, so the kinds share three
// noise lookups, each kind choosing where they are read: three octaves of one point (fbm),
// one noise, or two noises of their own.
float pattern(float kind, vec2 q, out float gloss) {
  float row = floor(q.y);
  vec2 grain = vec2(q.x * 0.35 + hash(vec2(row, 3.0)) * 9.0, q.y);
  bool stone = kind < 3.5;
  vec2 drift = vec2(uTime * 0.35, uTime * 0.2);
  vec2 p = kind < 1.5 ? q * 1.7
         : kind < 2.5 ? grain * vec2(1.5, 5.0)
         : kind < 3.5 ? q * 2.5
         : kind < 4.5 ? q * 9.0
         : kind < 5.5 ? vec2(q.x * 3.0, q.y * 80.0)
         : q * 2.5 + drift;
  float n0 = noise(p);
  float n1 = noise(kind < 5.5 ? p * 2.1 + 17.0 : q * 3.7 - drift.yx * 1.3);
  float n2 = noise(p * 4.3 + 5.0);
  float fbm = 0.55 * n0 + 0.3 * n1 + 0.15 * n2;
  gloss = 0.0;
  if (kind < 1.5) return 1.0 + (fbm - 0.5) * 0.9;
  if (kind < 2.5) {
    float ring = fract((grain.y + fbm * 1.4) * 4.0);
    float seam = smoothstep(0.0, 0.05, fract(q.y)) * smoothstep(1.0, 0.95, fract(q.y));
    gloss = 0.15;
    return (0.78 + 0.3 * hash(vec2(row, 1.0)) + 0.22 * abs(ring - 0.5)) * mix(0.55, 1.0, seam);
  }
  if (kind < 4.5) {
    vec2 g = stone ? vec2(q.x * 0.5 + 0.5 * row, q.y) : q;
    vec2 f = fract(g);
    float edge = min(min(f.x, 1.0 - f.x) * (stone ? 2.0 : 1.0), min(f.y, 1.0 - f.y));
    float joint = smoothstep(0.015, 0.06, edge);
    float rough = stone ? fbm - 0.5 : (n0 - 0.5) * 0.3;
    gloss = stone ? 0.05 : 0.5 * joint;
    return (0.85 + 0.3 * hash(floor(g)) + rough * 0.5) * mix(0.5, 1.0, joint);
  }
  if (kind < 5.5) {
    gloss = 0.9;
    return 1.0 + (n0 - 0.5) * 0.5;
  }
  gloss = 1.0;
  return 0.8 + 0.45 * (n0 * n1);
}

float roomShade(vec3 p, vec3 n) {
  if (uRoomShade <= 0.0) return 1.0;
  vec3 d = min(p - uRoomMin, uRoomMax - p);
  if (min(d.x, min(d.y, d.z)) < -0.3) return 1.0;
  vec3 e = 1.0 - smoothstep(0.0, 1.3, max(d, 0.0));
  return 1.0 - uRoomShade * clamp(dot(e * e, 1.0 - abs(n)), 0.0, 1.0);
}

float contactShade(vec3 p, vec3 n) {
  float s = 1.0;
  if (n.y < 0.5) return s;
  // Bounded by the uniform, not by the array: a constant bound has the compiler unroll
  // the loop, and a software driver then spends megabytes compiling the copies.
  for (int i = 0; i < uShadowCount; ++i) {
    float h = uShadowY[i] - p.y;
    if (h < -0.02 || h > 1.6) continue;
    h = max(h, 0.0);
    vec2 q = abs(p.xz - uShadowRect[i].xy) - uShadowRect[i].zw;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    float blur = 0.06 + 0.4 * h;
    s *= 1.0 - 0.6 * (1.0 - smoothstep(-blur, blur, outside)) * (1.0 - h / 1.6);
  }
  return s;
}

void main() {
  if (uGlow) {
    // A particle: a glow fading from its centre, its colour (by its strength squared) in
    // the normal. Alpha 0 over "one, one minus source alpha" adds it to what is behind.
    float a = clamp(1.0 - length(vUv), 0.0, 1.0);
    fragColor = vec4(vNormal * (a * a), 0.0);
    return;
  }
  vec4 base = uColor;
  if (uTextured) {
    vec2 uv = uTexRect.xy + clamp(vUv, 0.0, 1.0) * uTexRect.zw;
    base *= texture(uTexture, uv);
  }
  vec3 rgb = base.rgb;
  if (!uUnlit) {
    // Light the side that faces the eye, so walls of a room lit from inside work
    // whichever way their faces were built.
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    float gloss = 0.0;
    if (uPattern.x > 0.5) {
      vec3 a = abs(n);
      vec2 q = a.y > max(a.x, a.z) ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
      rgb *= mix(1.0, pattern(uPattern.x, q / uPattern.y, gloss), uPattern.z);
    }
    float shade = roomShade(vWorld, n) * contactShade(vWorld, n);
    // Light from the ceiling above, a darker bounce from the floor below.
    vec3 light = uAmbient * (0.8 + 0.3 * n.y) * shade;
    light += uLightColor * max(dot(n, uLightDir), 0.0) * mix(1.0, shade, 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist = length(d);
      vec3 l = d / max(dist, 1e-4);
      float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      fall *= fall;
      // Wrapped, so that faces turned a little away still catch some of the lamp.
      float diffuse = max(dot(n, l) * 0.8 + 0.2, 0.0);
      light += uPointColor[i] * fall * diffuse * mix(1.0, shade, 0.7);
      // The 24th power by squaring: a software driver's pow is a log and an exp.
      float h = max(dot(n, normalize(l + toEye)), 0.0), h2 = h * h, h4 = h2 * h2, h8 = h4 * h4;
      shine += uPointColor[i] * fall * gloss * (h8 * h8 * h8);
    }
    rgb = rgb * light + shine * 0.35;
  }
  rgb += uEmission;
  vec2 f = (gl_FragCoord.xy - uFrame.xy) * uFrame.zw - 0.5;
  rgb *= 1.0 - 0.45 * smoothstep(0.2, 0.75, length(f * vec2(0.9, 1.0)));
  fragColor = vec4(rgb * base.a, base.a);
}
)");

// A program whose compile and link have been asked for but not yet looked at: a GPU in
// another process (the browser's) compiles it meanwhile, and asking for its status waits
// until that is done.
struct PendingProgram {
  GLuint program = 0, vertex = 0, fragment = 0;
};

GLuint CompileLater(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

PendingProgram LinkLater(const char* vs, const char* fs) {
  PendingProgram p{glCreateProgram(), CompileLater(GL_VERTEX_SHADER, vs),
                   CompileLater(GL_FRAGMENT_SHADER, fs)};
  glAttachShader(p.program, p.vertex);
  glAttachShader(p.program, p.fragment);
  glLinkProgram(p.program);
  return p;
}

// The program once linked; 0 with the reason in `error` when it did not compile or link.
GLuint Linked(PendingProgram& p, std::string& error) {
  GLint ok = 0;
  glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
  char log[2048] = "";
  if (!ok) {
    for (GLuint s : {p.vertex, p.fragment}) {
      GLint compiled = 0;
      glGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
      if (compiled) continue;
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("shader does not compile: ") + log;
      break;
    }
    if (error.empty()) {
      glGetProgramInfoLog(p.program, sizeof log, nullptr, log);
      error = std::string("shaders do not link: ") + log;
    }
    glDeleteProgram(p.program);
  }
  glDeleteShader(p.vertex);
  glDeleteShader(p.fragment);
  const GLuint program = ok ? p.program : 0;
  p = {};
  return program;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
  PendingProgram p = LinkLater(vs, fs);
  return Linked(p, error);
}

int MipLevels(int width, int height) {
  int levels = 1;
  while (width > 1 || height > 1) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    ++levels;
  }
  return levels;
}

// Immutable storage sized for every level up front: a driver that grows a texture level
// by level would otherwise hold the old and the new copy at once.
GLuint Upload(const Image& image, bool mipmaps) {
  const bool grey = image.channels == 1;
  mipmaps = mipmaps && !grey;
  GLuint tex;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  const GLenum format = grey ? GL_RED : GL_RGBA;
  glTexStorage2D(GL_TEXTURE_2D, mipmaps ? MipLevels(image.width, image.height) : 1,
                 grey ? GL_R8 : GL_RGBA8, image.width, image.height);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, format, GL_UNSIGNED_BYTE,
                  image.pixels.data());
  if (mipmaps) {
    // Made here rather than by glGenerateMipmap, which software GL drivers run slowly.
    std::vector<uint8_t> a, b;
    const uint8_t* src = image.pixels.data();
    int w = image.width, h = image.height, level = 0;
    while (w > 1 || h > 1) {
      int nw, nh;
      HalveRgba(src, w, h, b, nw, nh);
      std::swap(a, b);
      src = a.data();
      w = nw;
      h = nh;
      glTexSubImage2D(GL_TEXTURE_2D, ++level, 0, 0, w, h, format, GL_UNSIGNED_BYTE, src);
    }
  }
  return tex;
}

// The lit program's vertex inputs, read from the bound buffer of MeshVertex into the bound
// vertex array.
void MeshAttributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

// The 3x3 normal matrix (inverse transpose of the upper left block), column-major.
std::array<float, 9> NormalMatrix(const Matrix4& model) {
  Matrix4 inv = model.Inverse();
  std::array<float, 9> n{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) n[c * 3 + r] = inv.At(c, r);
  return n;
}

// The lengths `model` gives a unit primitive's three axes.
std::array<float, 3> AxisLengths(const Matrix4& model) {
  std::array<float, 3> out;
  for (int c = 0; c < 3; ++c)
    out[size_t(c)] = std::sqrt(model.At(0, c) * model.At(0, c) + model.At(1, c) * model.At(1, c) +
                               model.At(2, c) * model.At(2, c));
  return out;
}

// The six planes of a view's frustum (Gribb and Hartmann), normalised, inside positive.
std::array<std::array<float, 4>, 6> FrustumPlanes(const Matrix4& viewProj) {
  std::array<std::array<float, 4>, 6> planes;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const float sign = side ? -1.0f : 1.0f;
      std::array<float, 4>& p = planes[size_t(axis * 2 + side)];
      for (int c = 0; c < 4; ++c) p[size_t(c)] = viewProj.At(3, c) + sign * viewProj.At(axis, c);
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (length > 0)
        for (float& v : p) v /= length;
    }
  return planes;
}

// Whether a unit primitive placed by `model` lies wholly outside the frustum: a sphere
// round it behind any one plane. Every primitive fits in the unit cube, whose corners the
// half sum of the axis lengths reaches even when a parent's scale shears the axes.
bool OutsideFrustum(const std::array<std::array<float, 4>, 6>& planes, const Matrix4& model) {
  const std::array<float, 3> axes = AxisLengths(model);
  const float radius = 0.5f * (axes[0] + axes[1] + axes[2]);
  const float x = model.At(0, 3), y = model.At(1, 3), z = model.At(2, 3);
  for (const auto& p : planes)
    if (p[0] * x + p[1] * y + p[2] * z + p[3] < -radius) return true;
  return false;
}

#ifndef __EMSCRIPTEN__
// The winding in which a closed mesh placed by `model` shows its outer faces (GL_CCW or
// GL_CW), when the eye, with the near plane round it, is surely outside it; 0 when it may
// be inside, and for the plane and the quad (seen from both sides). Through the view's
// projection (the eye looks along +z) the box's outer faces reach the screen
// counter-clockwise and those of the meshes turned about y clockwise; a transform that
// mirrors swaps the two. The cylinder (whose top cap is wound the other way) and the cone
// are left out.
GLenum OuterWinding(MeshKind kind, const Matrix4& model, Vector3 eye, float nearClip) {
  if (kind != MeshKind::Sphere && kind != MeshKind::Torus && kind != MeshKind::Box) return 0;
  const std::array<float, 3> axes = AxisLengths(model);
  if (axes[0] <= 0 || axes[1] <= 0 || axes[2] <= 0) return 0;
  // The eye in the mesh's own space, outside its unit cube by twice the near distance
  // along one axis at least: the near plane then cuts nothing of it away.
  const Matrix4 inv = model.Inverse();
  bool outside = false;
  for (int a = 0; a < 3; ++a) {
    const float p = inv.At(a, 0) * eye.x + inv.At(a, 1) * eye.y + inv.At(a, 2) * eye.z + inv.At(a, 3);
    outside = outside || std::abs(p) > 0.5f + 2 * nearClip / axes[size_t(a)];
  }
  if (!outside) return 0;
  const float det = model.At(0, 0) * (model.At(1, 1) * model.At(2, 2) - model.At(1, 2) * model.At(2, 1)) -
                    model.At(0, 1) * (model.At(1, 0) * model.At(2, 2) - model.At(1, 2) * model.At(2, 0)) +
                    model.At(0, 2) * (model.At(1, 0) * model.At(2, 1) - model.At(1, 1) * model.At(2, 0));
  return (kind == MeshKind::Box) == (det > 0) ? GL_CCW : GL_CW;
}
#endif

// How many pixels tall a unit primitive placed by `model` can be on a viewport
// `viewportHeight` pixels tall: its largest side facing the eye, at the depth of its
// centre; unbounded when the centre is at or behind the eye.
float OnScreenSize(const Matrix4& model, const Matrix4& projection, const Matrix4& viewProj,
                   float viewportHeight) {
  const float w = viewProj.At(3, 0) * model.At(0, 3) + viewProj.At(3, 1) * model.At(1, 3) +
                  viewProj.At(3, 2) * model.At(2, 3) + viewProj.At(3, 3);
  const std::array<float, 3> axes = AxisLengths(model);
  const float side = std::max({axes[0], axes[1], axes[2]});
  const float reach = side * std::abs(projection.At(1, 1)) * viewportHeight / 2;
  if (w <= 1e-4f) return std::numeric_limits<float>::infinity();
  return reach / w;
}

uint32_t NextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}
float Random01(uint32_t& s) { return float(NextRandom(s) & 0xFFFFFF) / float(0x1000000); }

}  // namespace

struct Renderer::Gpu {
  GLuint lit = 0, ui = 0;
  PendingProgram uiPending;  // until Complete
  bool litTried = false, meshesMade = false;
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  std::array<Mesh, size_t(MeshKind::Count)> meshes;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint pictures = 0, glyphs = 0;
  // Full-detail copies of pictures, by their place in the atlas, while the atlas is halved,
  // with the last frame the UI drew each (a view's are let go as the eye leaves the room).
  struct Copy {
    GLuint texture = 0;
    uint64_t shownInUi = 0;
    int level = 0;  // times halved (a picture with a texture of its own)
  };
  FlatMap<uint64_t, Copy> detail;
  // Uniform locations of the lit program.
  GLint model = -1, viewProj = -1, normalMatrix = -1, color = -1, emission = -1, unlit = -1,
        textured = -1, texRect = -1, texture = -1, eye = -1, ambient = -1, lightDir = -1,
        lightColor = -1, pointCount = -1, pointPos = -1, pointColor = -1, pattern = -1, time = -1,
        roomMin = -1, roomMax = -1, roomShade = -1, shadowCount = -1, shadowRect = -1, shadowY = -1,
        frame = -1, glow = -1;
  // The last frame's view at half size, and the one before a view change that fades out.
  struct Still {
    GLuint fbo = 0, texture = 0;
    int width = 0, height = 0;
  };
  Still stills[2];
  // On a software driver the still is shrunk on the CPU (KeepStill); this is its scratch.
  // A browser names no driver (its WebGL reports itself), so the web build always blits.
#ifdef __EMSCRIPTEN__
  static constexpr bool software = false;
#else
  bool software = false;
#endif
  std::vector<uint8_t> stillRows, stillPixels;
  GLint uiScreen = -1, uiPictures = -1, uiGlyphs = -1;

  static uint64_t Place(const AtlasEntry& e) {
    return uint64_t(uint32_t(e.x)) << 32 | uint32_t(e.y);
  }
  GLuint Detail(const AtlasEntry& e) const {
    auto it = detail.find(Place(e));
    return it == detail.end() ? 0 : it->second.texture;
  }
  void DropDetail() {
    for (auto& [place, copy] : detail) glDeleteTextures(1, &copy.texture);
    detail.clear();
  }
  // Every copy the UI has not drawn since frame `since`.
  void DropDetailNotShownSince(uint64_t since) {
    detail.EraseIf([&](auto& kv) {
      if (kv.second.shownInUi >= since) return false;
      glDeleteTextures(1, &kv.second.texture);
      return true;
    });
  }

  ~Gpu() {
    for (Mesh& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &uiVao);
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteBuffers(1, &particleVbo);
    glDeleteTextures(1, &pictures);
    glDeleteTextures(1, &glyphs);
    DropDetail();
    for (Still& st : stills) {
      glDeleteFramebuffers(1, &st.fbo);
      glDeleteTextures(1, &st.texture);
    }
    glDeleteProgram(lit);
    glDeleteProgram(ui);
    if (uiPending.program) {
      glDeleteProgram(uiPending.program);
      glDeleteShader(uiPending.vertex);
      glDeleteShader(uiPending.fragment);
    }
  }
};

// The meshes, made with the first 3D draw: the title draws none.
void Renderer::MakeMeshes() {
  Gpu& g = *m_gpu;
  if (g.meshesMade) return;
  g.meshesMade = true;
  for (int k = 0; k < int(MeshKind::Count); ++k) {
    MeshData data = BuildMesh(static_cast<MeshKind>(k));
    Gpu::Mesh& m = g.meshes[k];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(unsigned short)),
                 data.indices.data(), GL_STATIC_DRAW);
    MeshAttributes();
    m.count = GLsizei(data.indices.size());
  }
  glBindVertexArray(0);
}

bool Renderer::LitReady() {
  Gpu& g = *m_gpu;
  if (g.litTried) return g.lit != 0;
  g.litTried = true;
  std::string error;
  if (!(g.lit = Link(kLitVertex, kLitFragment, error))) {
    ReportOnce("3D drawing is off: " + error);
    return false;
  }
  GLuint p = g.lit;
  g.model = glGetUniformLocation(p, "uModel");
  g.viewProj = glGetUniformLocation(p, "uViewProj");
  g.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  g.color = glGetUniformLocation(p, "uColor");
  g.emission = glGetUniformLocation(p, "uEmission");
  g.unlit = glGetUniformLocation(p, "uUnlit");
  g.textured = glGetUniformLocation(p, "uTextured");
  g.texRect = glGetUniformLocation(p, "uTexRect");
  g.texture = glGetUniformLocation(p, "uTexture");
  g.eye = glGetUniformLocation(p, "uEye");
  g.ambient = glGetUniformLocation(p, "uAmbient");
  g.lightDir = glGetUniformLocation(p, "uLightDir");
  g.lightColor = glGetUniformLocation(p, "uLightColor");
  g.pointCount = glGetUniformLocation(p, "uPointCount");
  g.pointPos = glGetUniformLocation(p, "uPointPos");
  g.pointColor = glGetUniformLocation(p, "uPointColor");
  g.pattern = glGetUniformLocation(p, "uPattern");
  g.time = glGetUniformLocation(p, "uTime");
  g.roomMin = glGetUniformLocation(p, "uRoomMin");
  g.roomMax = glGetUniformLocation(p, "uRoomMax");
  g.roomShade = glGetUniformLocation(p, "uRoomShade");
  g.shadowCount = glGetUniformLocation(p, "uShadowCount");
  g.shadowRect = glGetUniformLocation(p, "uShadowRect");
  g.shadowY = glGetUniformLocation(p, "uShadowY");
  g.frame = glGetUniformLocation(p, "uFrame");
  g.glow = glGetUniformLocation(p, "uGlow");
  return true;
}

// The live particles of one effect, moved on by the frame time.
struct Renderer::Particles {
  struct One {
    Vector3 position, velocity;
    float age, life;
  };
  std::vector<One> live;
  float toEmit = 0;
  uint32_t seed = 0x9E3779B9u;
  bool seen = false;
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(const AtlasSet& atlases, std::string& error) {
  Begin(atlases);
  return Complete(error);
}

void Renderer::Begin(const AtlasSet& atlases, const LinkedProgram& ui) {
  auto gpu = std::make_unique<Gpu>();
#ifndef __EMSCRIPTEN__
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  gpu->software =
      renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
#endif
  // Only the UI program now: the title draws over no view, so the 3D program (which also
  // draws the particles) waits for its first use (a software driver spends megabytes on
  // it). The UI program's status is asked for in Complete.
  gpu->uiPending = ui.program ? PendingProgram{ui.program, ui.vertex, ui.fragment}
                              : LinkLater(UiVertexShader(), UiFragmentShader());


  glGenVertexArrays(1, &gpu->uiVao);
  glBindVertexArray(gpu->uiVao);
  glGenBuffers(1, &gpu->uiVbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->uiVbo);
  const GLsizei uiStride = kUiFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(32));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(36));

  // Particles are drawn as meshes are, by the lit program (MeshVertex, built each frame).
  glGenVertexArrays(1, &gpu->particleVao);
  glBindVertexArray(gpu->particleVao);
  glGenBuffers(1, &gpu->particleVbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->particleVbo);
  MeshAttributes();
  glBindVertexArray(0);

  m_pictureIndex = atlases.pictures;
  m_fontIndex = atlases.font;
  m_pictureLevel = atlases.reread ? atlases.pictureLevel : 0;
  m_reread = atlases.reread;
#ifndef __EMSCRIPTEN__
  m_ownTextures = m_pictureLevel > 0 && !atlases.pictureTexture && atlases.pictureImage.pixels.empty();
#endif
  m_glyphLevel = atlases.rereadGlyphs ? atlases.glyphLevel : 0;
  m_rereadGlyphs = atlases.rereadGlyphs;
  if (!m_ownTextures)
    gpu->pictures =
        atlases.pictureTexture ? atlases.pictureTexture : Upload(atlases.pictureImage, true);
  else
    // Bound wherever no picture is drawn: a software driver builds its shaders anew for
    // every kind of texture bound (size a power of two or not, with levels or not), so this
    // is of the pictures' own kind, and each program is built once.
    gpu->pictures = Upload(Image(3, 3, 4), true);
  gpu->glyphs = atlases.glyphTexture ? atlases.glyphTexture : Upload(atlases.glyphImage, false);
  if (m_pictureLevel > 0)
    for (size_t i = 0; i < atlases.detailRects.size() && i < atlases.detailImages.size(); ++i)
      gpu->detail[Gpu::Place(atlases.detailRects[i])] = {Upload(atlases.detailImages[i], true), 0};
  m_gpu = std::move(gpu);
}

bool Renderer::Complete(std::string& error) {
  Gpu& g = *m_gpu;
  if (g.ui) return true;
  if (!(g.ui = Linked(g.uiPending, error))) return false;
  g.uiScreen = glGetUniformLocation(g.ui, "uScreen");
  g.uiPictures = glGetUniformLocation(g.ui, "uPictures");
  g.uiGlyphs = glGetUniformLocation(g.ui, "uGlyphs");
  return true;
}

void Renderer::ReplaceGlyphs(const AtlasSet& atlases) {
  Gpu& g = *m_gpu;
  FlushUi();
  glDeleteTextures(1, &g.glyphs);
  g.glyphs = atlases.glyphTexture ? atlases.glyphTexture : Upload(atlases.glyphImage, false);
  m_fontIndex = atlases.font;
  m_glyphLevel = atlases.rereadGlyphs ? atlases.glyphLevel : 0;
  m_rereadGlyphs = atlases.rereadGlyphs;
}

void Renderer::AddCopies(const std::vector<PictureNeed>& wanted) {
  Gpu& g = *m_gpu;
  std::vector<PictureNeed> missing;
  for (const PictureNeed& n : wanted) {
    auto have = g.detail.find(Gpu::Place(n.entry));
    if (have != g.detail.end() && have->second.level <= n.level) continue;
    auto again = std::find_if(missing.begin(), missing.end(), [&](const PictureNeed& m) {
      return m.entry.x == n.entry.x && m.entry.y == n.entry.y;
    });
    if (again == missing.end())
      missing.push_back(n);
    else
      again->level = std::min(again->level, n.level);
  }
  if (missing.empty() || !m_reread) return;
  std::vector<AtlasEntry> rects;
  for (const PictureNeed& n : missing) rects.push_back(n.entry);
  Image none;
  std::vector<Image> copies;
  std::string error;
  if (!m_reread(-1, rects, none, copies, error)) {
    // Over the atlas, drawn from its halved pictures then, a little soft; with textures of
    // their own, not drawn. No second try every frame.
    ReportOnce((m_ownTextures ? "pictures are missing: " : "pictures stay at reduced detail: ") +
               error);
    m_reread = nullptr;
    return;
  }
  for (size_t i = 0; i < missing.size() && i < copies.size(); ++i) {
    // Halved as the atlas would be: its pictures lie at even places, so the texels match.
    Image& image = copies[i];
    for (int k = 0; k < missing[i].level; ++k) {
      Image half;
      HalveRgba(image.pixels.data(), image.width, image.height, half.pixels, half.width,
                half.height);
      image = std::move(half);
    }
    Gpu::Copy& copy = g.detail[Gpu::Place(missing[i].entry)];
    glDeleteTextures(1, &copy.texture);
    copy = {Upload(image, true), m_frame, missing[i].level};
  }
}

void Renderer::MatchDetailToScreen(const Scene& scene, int width, int height) {
  if (!m_reread && !m_glyphLevel) return;
  Gpu& g = *m_gpu;
  const Rect area = UiArea(scene, width, height);
  const int wanted = AtlasLevelForScale(UiScale(area));
  if (wanted == 0 && m_glyphLevel > 0) {
    Image glyphs;
    std::string error;
    if (m_rereadGlyphs(glyphs, error)) {
      glDeleteTextures(1, &g.glyphs);
      g.glyphs = Upload(glyphs, false);
    } else {
      ReportOnce("text stays at reduced detail: " + error);
    }
    m_glyphLevel = 0;
  }
  if (!m_reread) return;
  if (m_ownTextures && wanted < m_pictureLevel && wanted > 0) {
    // The screen grew: the pictures are made again, less halved.
    m_pictureLevel = wanted;
    g.DropDetail();
  } else if (wanted < m_pictureLevel) {
    // The screen grew: the atlas gets the detail back. A screen that shrinks keeps it.
    Image atlas;
    std::vector<Image> none;
    std::string error;
    if (!m_reread(wanted, {}, atlas, none, error)) {
      ReportOnce("pictures stay at reduced detail: " + error);
      m_reread = nullptr;
      return;
    }
    glDeleteTextures(1, &g.pictures);
    g.pictures = Upload(atlas, true);
    m_pictureLevel = wanted;
#ifndef __EMSCRIPTEN__
    m_ownTextures = false;
#endif
    g.DropDetail();
  }
  if (m_pictureLevel == 0) return;
  if (m_ownTextures) {
    // What the UI shows now, made before it draws (in one read of the file).
    AddCopies(UiPictureNeeds(scene, m_pictureIndex, m_pictureLevel, area, true));
    return;
  }
  // Over the atlas: full-detail copies of what is drawn larger than the atlas allows.
  std::vector<PictureNeed> wantedDetail;
  for (const AtlasEntry& e :
       UiPicturesNeedingDetail(scene, m_pictureIndex, m_pictureLevel, area, true))
    wantedDetail.push_back({e, 0});
  for (const AtlasEntry& e : m_detailAsked) wantedDetail.push_back({e, 0});
  m_detailAsked.clear();
  AddCopies(wantedDetail);
}

Renderer::PictureTexture Renderer::TextureOf(const AtlasEntry& e, bool ui) {
  auto own = m_gpu->detail.find(Gpu::Place(e));
  if (own != m_gpu->detail.end()) {
    if (ui) own->second.shownInUi = m_frame;
    return {own->second.texture, {0, 0, 1, 1}};
  }
  const float w = float(m_pictureIndex.width), h = float(m_pictureIndex.height);
  return {m_gpu->pictures,
          {float(e.x) / w, float(e.y) / h, float(e.width) / w, float(e.height) / h}};
}

Rect Renderer::UiArea(const Scene& scene, int width, int height) {
  if (const Camera* ui = scene.UiCamera()) return ViewportPixels(*ui, width, height);
  return {0, 0, float(width), float(height)};
}

void Renderer::ReportOnce(const std::string& what) {
  if (std::find(m_reported.begin(), m_reported.end(), what) != m_reported.end()) return;
  m_reported.push_back(what);
  if (m_report) m_report(what);
}

void Renderer::ResolvePictures(const Scene& scene) {
  for (const auto& p : scene.pictures()) {
    if (p->atlasRect.width > 0) continue;
    std::string key = PictureKey(p->file, p->name);
    auto it = m_pictureIndex.entries.find(key);
    if (it == m_pictureIndex.entries.end()) {
      ReportOnce("picture '" + p->name + "' (" + p->file + "): not in the picture atlas");
      continue;
    }
    const AtlasEntry& e = it->second;
    float w = float(m_pictureIndex.width), h = float(m_pictureIndex.height);
    p->atlasRect = {float(e.x) / w, float(e.y) / h, float(e.width) / w, float(e.height) / h};
  }
}

void Renderer::Draw(const Scene& scene, int width, int height, float dt) {
  if (!m_gpu || width <= 0 || height <= 0) return;
  m_width = width;
  m_height = height;
  ++m_frame;
  ResolvePictures(scene);
  MatchDetailToScreen(scene, width, height);
  m_time += dt;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // Bars outside the view and the UI take the tone of the room last seen; a title whose
  // bottom element is an opaque full-screen fill is cleared to that fill instead.
  const UIElement* backdrop = Backdrop(scene, width, height);
  const Color bars = backdrop ? backdrop->color : scene.ActiveView() ? m_tone : m_titleTone;
  glClearColor(bars.r, bars.g, bars.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Draw3D(scene, width, height, dt);
  glViewport(0, 0, width, height);
  DrawUi(scene, width, height, dt, backdrop);
}

void Renderer::Draw3D(const Scene& scene, int width, int height, float dt) {
  const Camera* view = scene.ActiveView();
  if (!view) {
    m_lastView = nullptr;
    m_fade = 0;
    return;
  }
  Rect vp = ViewportPixels(*view, width, height);
  int x0 = int(std::lround(vp.x)), x1 = int(std::lround(vp.x + vp.width));
  int y0 = int(std::lround(vp.y)), y1 = int(std::lround(vp.y + vp.height));
  x0 = std::clamp(x0, 0, width);
  x1 = std::clamp(x1, 0, width);
  y0 = std::clamp(y0, 0, height);
  y1 = std::clamp(y1, 0, height);
  if (x1 <= x0 || y1 <= y0) return;
  // GL counts rows from the bottom.
  glViewport(x0, height - y1, x1 - x0, y1 - y0);
  glScissor(x0, height - y1, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(view->background.r, view->background.g, view->background.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  MakeMeshes();
  if (!LitReady()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }

  const Matrix4 projection = view->Projection(float(x1 - x0) / float(y1 - y0));
  Matrix4 viewProj = projection * view->View();
  Vector3 eye = view->gameObject()->position();
  const Vector3 forward = view->gameObject()->forward();
  // Another view, a turn or a jump: the old picture fades out over the new one.
  const bool cut = m_lastView && (view != m_lastView || Dot(forward, m_lastForward) < 0.98f ||
                                  (eye - m_lastEye).Length() > 0.5f);
  // With reduced motion a cut stays a cut.
  if (cut && m_gpu->stills[0].texture && !scene.services().reducedMotion) {
    std::swap(m_gpu->stills[0], m_gpu->stills[1]);
    m_fade = kFadeSeconds;
  }
  m_lastView = view;
  m_lastForward = forward;
  m_lastEye = eye;
  const RoomShape room = FindRoom(scene, eye, kMaxCasters);
  if (room.found) m_tone = room.tone;
#ifndef __EMSCRIPTEN__
  // Into another room (or another game): the full-detail copies the last room's views
  // drew are let go before this one's are read, so that at most one room's are held. What
  // the UI showed last frame stays; the rest is read again if a view comes back to it.
  const std::array<float, 7> where{room.found ? 1.0f : 0.0f, room.min.x, room.min.y, room.min.z,
                                   room.max.x, room.max.y, room.max.z};
  if (where != m_lastRoom && m_reread && m_pictureLevel > 0)
    m_gpu->DropDetailNotShownSince(m_frame - 1);
  m_lastRoom = where;
#endif

  // Lights: the first directional light, and the point lights nearest the eye.
  Vector3 lightDir{0, 1, 0};
  Color lightColor{0, 0, 0, 1};
  bool haveDirectional = false;
  struct Point {
    Vector3 position;
    float range, distance;
    Color color;
  };
  std::vector<Point> points;
  for (const Light* light : scene.ComponentsOf<Light>()) {
    if (!light->gameObject()->activeInHierarchy()) continue;
    Color c{light->color.r * light->intensity, light->color.g * light->intensity,
            light->color.b * light->intensity, 1};
    if (light->directional) {
      if (haveDirectional) continue;
      haveDirectional = true;
      lightDir = -light->gameObject()->forward();
      lightColor = c;
    } else {
      Vector3 p = light->gameObject()->position();
      points.push_back({p, std::max(light->range, 1e-3f), (p - eye).Length(), c});
    }
  }
  // Walls cast no shadows here, so a lamp in the next room would shine through them: only
  // the room's own lamps light it (and cost their share of every pixel).
  if (room.found) std::erase_if(points, [&](const Point& p) { return !Inside(room, p.position); });
  // A room whose own lamps are all out is dark: only a trace of the ambient reaches it.
  const float ambient = room.found && points.empty() ? kUnlitRoomAmbient : 1;
  // Nearest first; a scene has a handful of lamps, so a plain insertion sort does.
  for (size_t i = 1; i < points.size(); ++i)
    for (size_t j = i; j > 0 && points[j].distance < points[j - 1].distance; --j)
      std::swap(points[j], points[j - 1]);
  if (points.size() > kMaxPointLights) points.resize(kMaxPointLights);

  struct Item {
    const Material* material;
    MeshKind mesh;
    Matrix4 model;
    float depth;
    GLenum front = 0;  // the winding of the faces shown, others culled; 0: none culled
  };
  std::vector<Item> opaque, blended;
  // Every room is in the scene at once; what the view cannot see is not sent, so a
  // software driver bins (and holds memory for) only the room in front of the eye.
  const auto planes = FrustumPlanes(viewProj);
#ifndef __EMSCRIPTEN__
  // Nor what lies beyond the room's walls, but for what shows through their openings (an
  // open door, a doorway, a hole in the floor).
  const RoomSight sight = view->orthographic
                              ? RoomSight()
                              : RoomSight(scene, room, scene.services().roomGrid, eye, viewProj);
#endif
  for (const MeshRenderer* r : scene.ComponentsOf<MeshRenderer>()) {
    if (!r->material || !r->gameObject()->activeInHierarchy()) continue;
    MeshKind kind;
    if (!MeshFromName(r->mesh, kind)) {
      ReportOnce("object '" + r->gameObject()->Path() + "': unknown mesh '" + r->mesh + "'");
      continue;
    }
    Item item{r->material, kind, r->gameObject()->LocalToWorld(), 0};
    if (OutsideFrustum(planes, item.model)) continue;
#ifndef __EMSCRIPTEN__
    if (sight.Hides(item.model)) continue;
    // A software driver bins every triangle it is given, those turned away too: of a
    // closed opaque mesh seen from outside they never show (and the binning memory of a
    // room's frame is mostly triangles), so they are culled.
    if (m_gpu->software && r->material->color.a >= 1)
      item.front = OuterWinding(kind, item.model, eye, view->nearClip);
#endif
    if (r->material->color.a < 1) {
      Vector3 p = r->gameObject()->position();
      item.depth = (p - eye).Length();
      blended.push_back(item);
    } else {
      opaque.push_back(item);
    }
  }
  // Fewest state changes: one material at a time, then one mesh at a time. Both orders
  // are plain functions, so the two sorts share one instantiation.
  using Order = bool (*)(const Item&, const Item&);
  std::sort(opaque.begin(), opaque.end(), Order([](const Item& a, const Item& b) {
              return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
            }));
  std::sort(blended.begin(), blended.end(),
            Order([](const Item& a, const Item& b) { return a.depth > b.depth; }));
  // A view can bring a texture as close as it likes: a texture it draws larger than the
  // halved atlas holds it gets its full-detail copy before that frame, and only then (the
  // other rooms', and what only shows small, wait until a view needs them).
  // With textures of their own, every picture drawn is made, at the level it needs.
  if (m_pictureLevel > 0) {
    std::vector<PictureNeed> wanted;
    for (const auto* items : {&opaque, &blended})
      for (const Item& it : *items) {
        AtlasEntry e;
        if (!it.material->texture || !PictureEntry(*it.material->texture, m_pictureIndex, e))
          continue;
        const float size = OnScreenSize(it.model, projection, viewProj, float(y1 - y0));
        const bool full = NeedsFullDetail(e, m_pictureLevel, size, size);
        if (full || m_ownTextures) wanted.push_back({e, full ? 0 : m_pictureLevel});
      }
    AddCopies(wanted);
  }

  Gpu& g = *m_gpu;
  glUseProgram(g.lit);
  glUniformMatrix4fv(g.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform3f(g.eye, eye.x, eye.y, eye.z);
  glUniform3f(g.ambient, scene.ambient.r * ambient, scene.ambient.g * ambient,
              scene.ambient.b * ambient);
  glUniform3f(g.lightDir, lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(g.lightColor, lightColor.r, lightColor.g, lightColor.b);
  glUniform1f(g.time, m_time);
  glUniform4f(g.frame, float(x0), float(height - y1), 1.0f / float(x1 - x0), 1.0f / float(y1 - y0));
  glUniform1f(g.roomShade, room.found ? 0.5f : 0.0f);
  glUniform3f(g.roomMin, room.min.x, room.min.y, room.min.z);
  glUniform3f(g.roomMax, room.max.x, room.max.y, room.max.z);
  glUniform1i(g.shadowCount, int(room.casters.size()));
  if (!room.casters.empty()) {
    float rects[kMaxCasters * 4], bottoms[kMaxCasters];
    for (size_t i = 0; i < room.casters.size(); ++i) {
      const RoomShape::Caster& c = room.casters[i];
      rects[i * 4 + 0] = c.x;
      rects[i * 4 + 1] = c.z;
      rects[i * 4 + 2] = c.halfX;
      rects[i * 4 + 3] = c.halfZ;
      bottoms[i] = c.bottom;
    }
    glUniform4fv(g.shadowRect, GLsizei(room.casters.size()), rects);
    glUniform1fv(g.shadowY, GLsizei(room.casters.size()), bottoms);
  }
  glUniform1i(g.pointCount, int(points.size()));
  if (!points.empty()) {
    float pos[kMaxPointLights * 4], col[kMaxPointLights * 3];
    for (size_t i = 0; i < points.size(); ++i) {
      pos[i * 4 + 0] = points[i].position.x;
      pos[i * 4 + 1] = points[i].position.y;
      pos[i * 4 + 2] = points[i].position.z;
      pos[i * 4 + 3] = points[i].range;
      col[i * 3 + 0] = points[i].color.r;
      col[i * 3 + 1] = points[i].color.g;
      col[i * 3 + 2] = points[i].color.b;
    }
    glUniform4fv(g.pointPos, GLsizei(points.size()), pos);
    glUniform3fv(g.pointColor, GLsizei(points.size()), col);
  }
  glUniform1i(g.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  GLuint boundTexture = g.pictures;
  glBindTexture(GL_TEXTURE_2D, boundTexture);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);

  auto drawItems = [&](const std::vector<Item>& items) {
    const Material* current = nullptr;
    int mesh = -1;
#ifndef __EMSCRIPTEN__
    GLenum front = 0;
#endif
    for (const Item& it : items) {
#ifndef __EMSCRIPTEN__
      if (it.front != front) {
        if (!it.front)
          glDisable(GL_CULL_FACE);
        else if (!front)
          glEnable(GL_CULL_FACE);
        if (it.front) glFrontFace(it.front);
        front = it.front;
      }
#endif
      if (it.material != current) {
        current = it.material;
        const Material& m = *current;
        glUniform4f(g.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(g.emission, m.emission.r, m.emission.g, m.emission.b);
        glUniform1i(g.unlit, m.unlit ? 1 : 0);
        glUniform3f(g.pattern, float(m.pattern), m.patternScale, m.patternStrength);
        AtlasEntry e;
        bool textured = m.texture && m.texture->atlasRect.width > 0 &&
                        PictureEntry(*m.texture, m_pictureIndex, e);
        glUniform1i(g.textured, textured ? 1 : 0);
        if (textured) {
          PictureTexture t = TextureOf(e, false);
          if (t.texture != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = t.texture);
          glUniform4f(g.texRect, t.rect.x, t.rect.y, t.rect.width, t.rect.height);
        }
      }
      if (int(it.mesh) != mesh) {
        mesh = int(it.mesh);
        glBindVertexArray(g.meshes[mesh].vao);
      }
      glUniformMatrix4fv(g.model, 1, GL_FALSE, it.model.m);
      std::array<float, 9> n = NormalMatrix(it.model);
      glUniformMatrix3fv(g.normalMatrix, 1, GL_FALSE, n.data());
      glDrawElements(GL_TRIANGLES, g.meshes[mesh].count, GL_UNSIGNED_SHORT, nullptr);
    }
#ifndef __EMSCRIPTEN__
    if (front) glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
#endif
  };
  glDisable(GL_BLEND);
  drawItems(opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(blended);

  DrawParticles(scene, dt);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  KeepStill(x0, height - y1, x1 - x0, y1 - y0);
  m_fadeRect = {vp.x, vp.y, vp.width, vp.height};
}

void Renderer::KeepStill(int x, int y, int w, int h) {
  Gpu::Still& st = m_gpu->stills[0];
  // A quarter of the size is plenty for a picture that is fading out.
  const int sw = w / 4, sh = h / 4;
  if (sw < 1 || sh < 1) return;
  if (st.width != sw || st.height != sh) {
    glDeleteFramebuffers(1, &st.fbo);
    glDeleteTextures(1, &st.texture);
    st.fbo = 0;
    glGenTextures(1, &st.texture);
    glBindTexture(GL_TEXTURE_2D, st.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, sw, sh);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!m_gpu->software) {
      glGenFramebuffers(1, &st.fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, st.fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, st.texture, 0);
    }
    st.width = sw;
    st.height = sh;
  }
  if (!m_gpu->software) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, st.fbo);
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // A software driver compiles shaders of its own for a scaled blit (megabytes of memory),
  // while reading back costs it no more than a copy: each pixel is the mean of the middle
  // 2 x 2 of its 4 x 4 block, what a linear blit samples, read two rows at a time. A GPU
  // would stall on every read, so it blits.
  std::vector<uint8_t>& rows = m_gpu->stillRows;
  std::vector<uint8_t>& out = m_gpu->stillPixels;
  rows.resize(size_t(w) * 8);
  out.resize(size_t(sw) * size_t(sh) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const size_t stride = size_t(w) * 4;
  for (int r = 0; r < sh; ++r) {
    glReadPixels(x, y + r * 4 + 1, w, 2, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    uint8_t* o = &out[size_t(r) * size_t(sw) * 4];
    for (int c = 0; c < sw; ++c) {
      const uint8_t* p = &rows[size_t(c * 4 + 1) * 4];
      for (int k = 0; k < 4; ++k)
        o[c * 4 + k] = uint8_t((p[k] + p[4 + k] + p[stride + k] + p[stride + 4 + k] + 2) / 4);
    }
  }
  glBindTexture(GL_TEXTURE_2D, st.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sw, sh, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

void Renderer::DrawParticles(const Scene& scene, float dt) {
  for (auto& [effect, p] : m_particles) p->seen = false;
  const Camera* view = scene.ActiveView();
  Vector3 right = view->gameObject()->right(), up = view->gameObject()->up();
  std::vector<MeshVertex> verts;
  for (const ParticleEffect* e : scene.ComponentsOf<ParticleEffect>()) {
    auto& slot = m_particles[e];
    if (!slot) slot = std::make_unique<Particles>();
    Particles& ps = *slot;
    ps.seen = true;
    bool active = e->gameObject()->activeInHierarchy();
    for (auto& one : ps.live) {
      one.age += dt;
      one.position += one.velocity * dt;
    }
    std::erase_if(ps.live, [](const Particles::One& o) { return o.age >= o.life; });
    if (active && e->lifetime > 0) {
      ps.toEmit += e->rate * dt;
      Vector3 origin = e->gameObject()->position();
      const size_t cap = 1000;
      while (ps.toEmit >= 1 && ps.live.size() < cap) {
        ps.toEmit -= 1;
        float jx = Random01(ps.seed) - 0.5f, jz = Random01(ps.seed) - 0.5f;
        float life = e->lifetime * (0.7f + 0.3f * Random01(ps.seed));
        Vector3 velocity{jx * e->speed * 0.4f, e->speed * (0.8f + 0.4f * Random01(ps.seed)),
                         jz * e->speed * 0.4f};
        ps.live.push_back({origin + Vector3{jx, 0, jz} * (e->size * 0.5f), velocity, 0, life});
      }
      if (ps.toEmit > 1) ps.toEmit = 1;
    }
    if (!active && ps.live.empty()) continue;
    const Color& c = e->startColor;
    for (const auto& one : ps.live) {
      float t = one.age / one.life;
      float s = e->size * (1 - 0.6f * t) * 0.5f;
      float a = c.a * (1 - t);
      a *= a;
      const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
      for (const auto& k : corners) {
        Vector3 q = one.position + right * (k[0] * s) + up * (k[1] * s);
        verts.push_back({{q.x, q.y, q.z}, {c.r * a, c.g * a, c.b * a}, {k[0], k[1]}});
      }
    }
  }
  m_particles.EraseIf([](const auto& kv) { return !kv.second->seen; });
  if (verts.empty()) return;
  // With the lit program and the blended draws' state as Draw3D leaves them: a software
  // driver then builds no program and no shader variant for particles alone. The glows
  // add up, as their alpha is 0.
  Gpu& g = *m_gpu;
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniformMatrix4fv(g.model, 1, GL_FALSE, kIdentity);
  glUniformMatrix3fv(g.normalMatrix, 1, GL_FALSE, kIdentity3);
  glUniform1i(g.glow, 1);
  glBindVertexArray(g.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(MeshVertex)), verts.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
  glUniform1i(g.glow, 0);
}

void Renderer::PushQuad(const Rect& r, float u0, float v0, float u1, float v1, Color c, float mode,
                        unsigned picturesTexture, const float* shape) {
  // Fills and glyphs draw with whichever pictures texture is bound; a picture from
  // another texture than the batch's starts a new batch.
  if (m_uiBatches.empty() || (picturesTexture && m_uiBatches.back().pictures &&
                              m_uiBatches.back().pictures != picturesTexture))
    m_uiBatches.push_back({m_uiVertices.size() / kUiFloats, picturesTexture});
  else if (picturesTexture)
    m_uiBatches.back().pictures = picturesTexture;
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  const float v[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                         {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
  static const float kNoShape[4] = {0, 0, 0, 0};
  const float* sh = shape ? shape : kNoShape;
  for (const auto& p : v)
    Append(m_uiVertices,
           {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a, mode, sh[0], sh[1], sh[2], sh[3]});
}

void Renderer::PushRounded(const Rect& r, Color c, float radius, float band) {
  if (c.a <= 0) return;
  const float hw = r.width / 2, hh = r.height / 2;
  const float shape[4] = {hw, hh, std::min(radius, std::min(hw, hh)), band};
  PushQuad(r, -hw, -hh, hw, hh, c, 3, 0, shape);
}

void Renderer::FillRect(const Rect& r, Color color) {
  if (color.a <= 0) return;
  PushQuad(r, 0, 0, 0, 0, color, 0);
}

bool Renderer::DrawPicture(const Rect& r, const std::string& key, Color tint) {
  auto it = m_pictureIndex.entries.find(key);
  if (it == m_pictureIndex.entries.end()) return false;
  const AtlasEntry& e = it->second;
  if (tint.a > 0) PushPicture(r, e, tint);
  return true;
}

void Renderer::PushPicture(const Rect& r, const AtlasEntry& e, Color tint) {
  // A picture the frame did not foresee (the overlay's): made now.
  if (m_ownTextures)
    AddCopies({{e, NeedsFullDetail(e, m_pictureLevel, r.width, r.height) ? 0 : m_pictureLevel}});
  PictureTexture t = TextureOf(e, true);
  // Drawn larger than the halved atlas allows: full detail from the next frame on.
  if (m_reread && t.texture == m_gpu->pictures &&
      NeedsFullDetail(e, m_pictureLevel, r.width, r.height))
    m_detailAsked.push_back(e);
  PushQuad(r, t.rect.x, t.rect.y, t.rect.x + t.rect.width, t.rect.y + t.rect.height, tint, 1,
           t.texture);
}

void Renderer::DrawText(const Rect& r, const std::string& text, float size, Color color,
                        TextAlign align) {
  if (color.a <= 0 || text.empty()) return;
  m_glyphScratch.clear();
  LayoutText(m_fontIndex, text, size, r, align, m_glyphScratch);
  float w = float(m_fontIndex.width), h = float(m_fontIndex.height);
  for (const GlyphQuad& q : m_glyphScratch) {
    const AtlasEntry& e = q.glyph->rect;
    PushQuad(q.dest, float(e.x) / w, float(e.y) / h, float(e.x + e.width) / w,
             float(e.y + e.height) / h, color, 2);
  }
}

void Renderer::SetTouches(const UIElement* held, const std::vector<Vector2>& presses) {
  m_held = held;
  for (Vector2 p : presses) m_ripples.push_back({p, 0});
}

// The bottom UI element when it is an opaque fill over the whole screen with no 3D view
// under it: the screen is cleared to its colour rather than filled twice (a software GL
// spends much of a title frame on full-screen fills).
const UIElement* Renderer::Backdrop(const Scene& scene, int width, int height) {
  if (scene.ActiveView()) return nullptr;
  Rect area = UiArea(scene, width, height);
  float sx = area.width / kReferenceWidth, sy = area.height / kReferenceHeight;
  for (const UIElement* ui : scene.ComponentsOf<UIElement>()) {
    if (!ui->gameObject()->activeInHierarchy()) continue;
    if (!ui->image || ui->picture || ui->color.a < 1) return nullptr;
    Rect r{area.x + ui->rect.x * sx, area.y + ui->rect.y * sy, ui->rect.width * sx,
           ui->rect.height * sy};
    const bool covers =
        r.x <= 0 && r.y <= 0 && r.x + r.width >= float(width) && r.y + r.height >= float(height);
    return covers ? ui : nullptr;
  }
  return nullptr;
}

void Renderer::DrawUi(const Scene& scene, int width, int height, float dt,
                      const UIElement* backdrop) {
  Rect area = UiArea(scene, width, height);
  float sx = area.width / kReferenceWidth, sy = area.height / kReferenceHeight;
  m_uiVertices.clear();
  m_uiBatches.clear();
  if (scene.services().reducedMotion) {
    m_fade = 0;
    m_ripples.clear();
  }
  if (m_fade > 0 && m_gpu->stills[1].texture) {
    // The picture before the cut, over the new one and under the controls.
    PushQuad(m_fadeRect, 0, 1, 1, 0, {1, 1, 1, m_fade / kFadeSeconds}, 4, m_gpu->stills[1].texture);
    m_fade -= dt;
  }
  const Color kEdge{0.95f, 0.8f, 0.45f, 1};
  // What a touch would reach, outlined over the view and under the controls: a dark band
  // with a light line inside, seen on light and dark walls alike.
  for (const Rect& o : m_outlines) {
    const float band = 7 * sy, radius = std::min(std::min(o.width, o.height) * 0.2f, 24 * sy);
    PushRounded(o, {0, 0, 0, 0.55f}, radius, band);
    PushRounded({o.x + band * 0.4f, o.y + band * 0.4f, o.width - band * 0.8f,
                 o.height - band * 0.8f},
                {1, 0.93f, 0.55f, 1}, radius, band * 0.45f);
  }
  const float textScale = scene.services().textScale;
  for (const UIElement* ui : scene.ComponentsOf<UIElement>()) {
    if (!ui->gameObject()->activeInHierarchy()) continue;
    Rect r{area.x + ui->rect.x * sx, area.y + ui->rect.y * sy, ui->rect.width * sx,
           ui->rect.height * sy};
    const bool held = ui == m_held && ui->button;
    if (ui->image && ui != backdrop) {
      if (ui->picture) {
        AtlasEntry e;
        Color tint = ui->color;
        if (held) {
          // Pressed in: a little smaller and darker while the touch stays on it.
          const float in = std::min(r.width, r.height) * 0.04f;
          r = {r.x + in, r.y + in, r.width - 2 * in, r.height - 2 * in};
          tint = Scaled(tint, 0.72f);
        }
        if (ui->picture->atlasRect.width > 0 && ui->color.a > 0 &&
            PictureEntry(*ui->picture, m_pictureIndex, e))
          PushPicture(r, e, tint);
      } else if (ui->button) {
        // A raised plate with a gold rim; held, it sits down on its shadow.
        const float radius = std::min(r.height * 0.22f, 28 * sy), drop = 6 * sy;
        PushRounded({r.x, r.y + drop, r.width, r.height}, {0, 0, 0, 0.35f * ui->color.a}, radius,
                    0);
        if (held) r.y += drop * 0.8f;
        Color fill = held ? Scaled(ui->color, 0.7f) : ui->color;
        PushRounded(r, fill, radius, 0);
        PushRounded(r, Mixed(fill, kEdge, held ? 0.35f : 0.6f), radius, 4 * sy);
      } else {
        FillRect(r, ui->color);
      }
    }
    if (!ui->text.empty())
      DrawText(r, ui->text, ui->fontSize * textScale * sy, ui->textColor,
               TextAlignFromName(ui->align));
  }
  // Where each touch landed: a ring that widens and fades.
  for (Ripple& rp : m_ripples) {
    const float t = rp.age / kRippleSeconds, radius = (24 + 70 * t) * sy;
    PushRounded({rp.at.x - radius, rp.at.y - radius, 2 * radius, 2 * radius},
                {1, 0.93f, 0.75f, 0.6f * (1 - t)}, radius, 5 * sy);
    rp.age += dt;
  }
  std::erase_if(m_ripples, [](const Ripple& r) { return r.age >= kRippleSeconds; });
  FlushUi();
}

void Renderer::SetGlyphs(FontIndex font, unsigned texture) {
  m_fontIndex = std::move(font);
  if (texture != m_gpu->glyphs) glDeleteTextures(1, &m_gpu->glyphs);
  m_gpu->glyphs = texture;
}

void Renderer::Prime(int width, int height) {
  BeginOverlay(width, height);
  // Fill, picture, glyph and rounded, nearly transparent: premultiplied, they leave every
  // pixel as it was.
  for (int mode = 0; mode < 4; ++mode)
    PushQuad({0, 0, 2, 2}, 0, 0, 1, 1, {0, 0, 0, 0.001f}, float(mode));
  EndOverlay();
}

void Renderer::BeginOverlay(int width, int height) {
  m_width = width;
  m_height = height;
  m_uiVertices.clear();
  m_uiBatches.clear();
}

void Renderer::EndOverlay() { FlushUi(); }

void Renderer::FlushUi() {
  if (m_uiVertices.empty() || !m_gpu) return;
  Gpu& g = *m_gpu;
  glViewport(0, 0, m_width, m_height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.ui);
  glUniform2f(g.uiScreen, float(m_width), float(m_height));
  glUniform1i(g.uiPictures, 0);
  glUniform1i(g.uiGlyphs, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.glyphs);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_uiVertices.size() * sizeof(float)),
               m_uiVertices.data(), GL_STREAM_DRAW);
  const size_t total = m_uiVertices.size() / kUiFloats;
  for (size_t i = 0; i < m_uiBatches.size(); ++i) {
    const size_t first = m_uiBatches[i].first;
    const size_t end = i + 1 < m_uiBatches.size() ? m_uiBatches[i + 1].first : total;
    if (end <= first) continue;
    glBindTexture(GL_TEXTURE_2D, m_uiBatches[i].pictures ? m_uiBatches[i].pictures : g.pictures);
    glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(end - first));
  }
  glBindVertexArray(0);
  m_uiVertices.clear();
  m_uiBatches.clear();
}

void Renderer::ReadPixels(int width, int height, Image& out) const {
  out = Image(width, height, 4);
  Image flipped(width, height, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.pixels.data());
  for (int y = 0; y < height; ++y)
    std::copy(flipped.At(0, height - 1 - y), flipped.At(0, height - 1 - y) + size_t(width) * 4,
              out.At(0, y));
  // The window has no use for alpha; a screenshot is opaque.
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
}

}  // namespace ts
