#include "platform/Input.h"

#include <array>
#include <utility>

namespace ts {

namespace {
constexpr std::array<std::pair<const char*, Key>, 19> kKeyNames{{
    {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Space", Key::Space},
    {"Backspace", Key::Backspace}, {"End", Key::End}, {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl}, {"Left", Key::Left}, {"Right", Key::Right},
    {"Up", Key::Up}, {"Down", Key::Down}, {"A", Key::A}, {"D", Key::D}, {"E", Key::E},
    {"Q", Key::Q}, {"S", Key::S}, {"W", Key::W},
}};
}  // namespace

const char* KeyName(Key key) {
  for (auto& [n, k] : kKeyNames)
    if (k == key) return n;
  return "?";
}

bool KeyFromName(std::string_view name, Key& out) {
  for (auto& [n, k] : kKeyNames)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

void Input::SetKey(Key key, bool down) {
  int k = static_cast<int>(key);
  if (m_observer && m_keys[k] != down) m_observer->OnKey(key, down);
  if (down && !m_keys[k]) m_keysDown[k] = true;
  m_keys[k] = down;
}

bool Input::GetKey(Key key) const {
  auto it = m_keys.find(static_cast<int>(key));
  return it != m_keys.end() && it->second;
}

bool Input::GetKeyDown(Key key) const {
  auto it = m_keysDown.find(static_cast<int>(key));
  return it != m_keysDown.end() && it->second;
}

float Input::GetAxis(std::string_view name) const {
  auto it = m_axes.find(std::string(name));
  return it == m_axes.end() ? 0.0f : it->second;
}

std::vector<TouchEvent> Input::TakeTouches() {
  std::vector<TouchEvent> out;
  out.swap(m_pending);
  return out;
}

void Input::BeginFrame(bool tapped) { m_tap = tapped; }

void Input::EndFrame() {
  m_keysDown.clear();
  // Mouse axes are per-frame deltas; keyboard axes are held values the app keeps setting.
  m_axes["Mouse X"] = 0;
  m_axes["Mouse Y"] = 0;
}

}  // namespace ts
