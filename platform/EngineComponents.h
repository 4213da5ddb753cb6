#pragma once

// The engine's own components: views, drawing, touch, UI, particles, sound and light.

#include <string>

#include "platform/Component.h"

namespace ts {

// A view. Exactly one view camera is meant to be active at a time; the UI camera
// (`ui` true) carries the layout viewport of the 1080 x 1920 reference UI instead.
class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  bool orthographic = false;
  float fieldOfView = 60;       // vertical, degrees
  float orthographicSize = 5;   // half the view height in world units
  float nearClip = 0.1f;
  float farClip = 100;
  Rect rect{0, 0, 1, 1};        // normalised viewport, origin bottom left
  Color background{0, 0, 0, 1};
  bool main = false;            // the scene's designated main camera
  bool ui = false;              // lays out the UI layer; never a view
  // Vertical lens shift, as a fraction of the half view height: the view stays level but
  // its horizon sits this much above the middle of the frame (an architect's shift lens).
  float lensShift = 0;

  // Projection of this camera for a viewport of the given pixel aspect (width / height).
  Matrix4 Projection(float aspect) const;
  Matrix4 View() const;  // world to camera space
};

class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  std::string mesh = "box";  // box, cylinder, sphere, cone, plane, quad, torus
  Material* material = nullptr;
};

// Whether touches reach an object: a box in the object's own space and the step it calls.
class TouchArea : public Component {
 public:
  static constexpr const char* kTypeName = "TouchArea";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  bool enabled = true;
  Vector3 center{};
  Vector3 size{1, 1, 1};
  Binding onTouch;
};

// An element of the UI layer, laid out in reference pixels (1080 x 1920, origin top left,
// absolute). It may draw an image (a picture tinted by `color`, or a plain colour), a
// text, and act as a button. Elements later in scene order are drawn over earlier ones.
class UIElement : public Component {
 public:
  static constexpr const char* kTypeName = "UIElement";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  Rect rect;
  bool image = false;
  Picture* picture = nullptr;
  Color color{1, 1, 1, 1};
  std::string text;  // resolved text, already looked up in the string table
  Color textColor{0, 0, 0, 1};
  float fontSize = 48;
  std::string align = "center";  // left, center or right
  bool button = false;
  Binding onClick;
  // Images and buttons stop touches from reaching what lies under them unless they are
  // marked pass-through (decorations over a touch area); a text alone never does.
  bool passThrough = false;

  bool BlocksTouches() const { return (image || button) && !passThrough; }
};

// Lays out the UI elements of its active children top to bottom from `top`, `gap`
// reference pixels apart, so that a hidden child leaves no hole. A child's own children
// move with it. The engine lays stacks out at the end of every frame.
class UIStack : public Component {
 public:
  static constexpr const char* kTypeName = "UIStack";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  float top = 0;
  float gap = 0;
  void Layout();
};

class ParticleEffect : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleEffect";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  Color startColor{1, 0.6f, 0.2f, 1};
  float rate = 20;       // particles per second
  float lifetime = 0.8f; // seconds
  float speed = 0.6f;    // units per second, upwards
  float size = 0.15f;
};

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  float volume = 1;
  void PlayOneShot(AudioClip* clip);
};

class Light : public Component {
 public:
  static constexpr const char* kTypeName = "Light";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  bool directional = false;  // else a point light at the object's position
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
};

}  // namespace ts
