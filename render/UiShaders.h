#pragma once

#include "render/GlslText.h"

namespace ts {

// The UI program's shaders: every 2D draw (fills, pictures, text, rounded plates) is one
// of its modes. The web page compiles them too, while the game's code loads
// (tools/ShaderText.cpp writes them into it).
inline const char* UiVertexShader() {
  return TS_GLSL(R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vShape = aShape;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)");
}

inline const char* UiFragmentShader() {
  return TS_GLSL(R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
flat in vec4 vShape;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
  if (vMode == 1) {
    c *= texture(uPictures, vUv);
  } else if (vMode == 2) {
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    c *= smoothstep(0.5 - w, 0.5 + w, d);
  } else if (vMode == 3) {
    // A rounded rectangle (half size, corner radius) in pixels from its centre, or only
    // the band of width w inside its edge.
    vec2 q = abs(vUv) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float a = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.w > 0.0) a *= clamp(d + vShape.w + 0.5, 0.0, 1.0);
    c *= a;
  } else if (vMode == 4) {
    c *= vec4(texture(uPictures, vUv).rgb, 1.0);
  }
  fragColor = c;
}
)");
}

}  // namespace ts
