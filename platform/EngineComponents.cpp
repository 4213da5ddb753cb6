/*
 * Gives the engine's components their field lists, camera matrices, stack layout and one-shot
 * sounds. Each Fields method hands its members by name to a visitor, and RegisterEngineComponents
 * adds each of these types to a registry. Layout works on absolute rects, so it shifts whole
 * subtrees instead of single elements.
 */
#include "platform/EngineComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace ts {

void Camera::Fields(FieldVisitor& v) {
  v.Field("orthographic", orthographic);
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographicSize", orthographicSize);
  v.Field("nearClip", nearClip);
  v.Field("farClip", farClip);
  v.Field("rect", rect);
  v.Field("background", background);
  v.Field("main", main);
  v.Field("ui", ui);
  v.Field("lensShift", lensShift);
}

Matrix4 Camera::Projection(float aspect) const {
  // An orthographic camera ignores both fieldOfView and lensShift; a perspective one ignores
  // orthographicSize.
  if (orthographic) return Matrix4::Orthographic(orthographicSize, aspect, nearClip, farClip);
  Matrix4 p = Matrix4::Perspective(fieldOfView, aspect, nearClip, farClip);
  p.At(1, 2) = lensShift;  // clip y gains shift * w: every point moves up by the shift
  return p;
}

Matrix4 Camera::View() const {
  const SceneObject* o = gameObject();
  // Cameras ignore scale: the view is the inverse of position and rotation only.
  return Matrix4::TRS(o->position(), o->rotation(), Vector3::One()).Inverse();
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v.Field("mesh", mesh);
  v.Field("material", material);
}

void TouchArea::Fields(FieldVisitor& v) {
  v.Field("enabled", enabled);
  v.Field("center", center);
  v.Field("size", size);
  v.Field("onTouch", onTouch);
}

void UIElement::Fields(FieldVisitor& v) {
  v.Field("rect", rect);
  v.Field("image", image);
  v.Field("picture", picture);
  v.Field("color", color);
  v.Field("text", text);
  v.Field("textColor", textColor);
  v.Field("fontSize", fontSize);
  v.Field("align", align);
  v.Field("button", button);
  v.Field("onClick", onClick);
  v.Field("passThrough", passThrough);
}

void UIStack::Fields(FieldVisitor& v) {
  v.Field("top", top);
  v.Field("gap", gap);
}

namespace {
// Adds dy to the element of this object and of every descendant, hidden ones included. An object
// without a UIElement is passed through, so elements below it still move.
void MoveDown(SceneObject* o, float dy) {
  if (auto* ui = o->GetComponent<UIElement>()) ui->rect.y += dy;
  for (SceneObject* c : o->children()) MoveDown(c, dy);
}
}  // namespace

// With top 100, gap 10 and children of height 50, hidden, and 30, the visible ones land at y 100
// and 160.
void UIStack::Layout() {
  float y = top;
  for (SceneObject* child : gameObject()->children()) {
    auto* ui = child->GetComponent<UIElement>();
    // A skipped child adds neither its height nor a gap.
    if (!ui || !child->activeSelf()) continue;
    // Moves by the difference, so descendants keep their offset from the child. A child already in
    // place costs no walk, and a repeated layout changes nothing.
    if (ui->rect.y != y) MoveDown(child, y - ui->rect.y);
    y += ui->rect.height + gap;
  }
}

void ParticleEffect::Fields(FieldVisitor& v) {
  v.Field("startColor", startColor);
  v.Field("rate", rate);
  v.Field("lifetime", lifetime);
  v.Field("speed", speed);
  v.Field("size", size);
}

void AudioSource::Fields(FieldVisitor& v) { v.Field("volume", volume); }

void AudioSource::PlayOneShot(AudioClip* clip) {
  if (!clip) return;
  Services& s = services();
  // Traced before the volume and device checks, so a muted or silent run still records the sound.
  if (s.trace) s.trace("sound " + clip->name);
  if (s.audio && s.masterVolume > 0) s.audio->PlayOneShot(*clip, volume * s.masterVolume);
}

void Light::Fields(FieldVisitor& v) {
  v.Field("directional", directional);
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("range", range);
}

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Camera>();
  registry.Add<MeshRenderer>();
  registry.Add<TouchArea>();
  registry.Add<UIElement>();
  registry.Add<UIStack>();
  registry.Add<ParticleEffect>();
  registry.Add<AudioSource>();
  registry.Add<Light>();
}

}  // namespace ts
