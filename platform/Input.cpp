/*
 * Turns raw key, axis and touch events into the state a frame reads. Held keys and keys that went
 * down are two bit masks; SetKey updates both, and EndFrame clears only the second. Touches queue
 * up until TakeTouches hands them over.
 */
#include "platform/Input.h"

#include <array>
#include <utility>

namespace ts {

namespace {
// Both name lookups scan this table, so a Key without an entry here reads as "?" and can't be
// found by name.
constexpr std::array<std::pair<const char*, Key>, 27> kKeyNames{{
    {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Space", Key::Space},
    {"Backspace", Key::Backspace}, {"End", Key::End}, {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl}, {"Left", Key::Left}, {"Right", Key::Right},
    {"Up", Key::Up}, {"Down", Key::Down}, {"A", Key::A}, {"D", Key::D}, {"E", Key::E},
    {"Q", Key::Q}, {"S", Key::S}, {"W", Key::W}, {"1", Key::Digit1}, {"2", Key::Digit2},
    {"3", Key::Digit3}, {"4", Key::Digit4}, {"5", Key::Digit5}, {"6", Key::Digit6},
    {"H", Key::H}, {"M", Key::M},
}};
static_assert(kKeyNames.size() <= 32, "Input keeps a key in one bit of a uint32_t");

// The enumerator's own value is the bit number: Space is 2, so its mask is 4.
uint32_t Bit(Key key) { return uint32_t(1) << static_cast<int>(key); }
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

// The observer and the down edge both compare with the old m_keys, so m_keys must change last. A
// repeated press is neither reported nor a new edge. A key pressed and released between frames
// still shows in GetKeyDown, though GetKey is already false.
void Input::SetKey(Key key, bool down) {
  if (m_observer && bool(m_keys & Bit(key)) != down) m_observer->OnKey(key, down);
  if (down && !(m_keys & Bit(key))) m_keysDown |= Bit(key);
  m_keys = down ? m_keys | Bit(key) : m_keys & ~Bit(key);
}

bool Input::GetKey(Key key) const { return (m_keys & Bit(key)) != 0; }

bool Input::GetKeyDown(Key key) const { return (m_keysDown & Bit(key)) != 0; }

namespace {
// The only axes there are; the mouse's two first.
constexpr std::string_view kAxes[] = {"Mouse X", "Mouse Y", "Horizontal", "Vertical"};
int AxisIndex(std::string_view name) {
  for (int i = 0; i < 4; ++i)
    if (kAxes[i] == name) return i;
  return -1;
}
}  // namespace

void Input::SetAxis(std::string_view name, float value) {
  // An unknown name is ignored.
  if (int i = AxisIndex(name); i >= 0) m_axes[i] = value;
}

float Input::GetAxis(std::string_view name) const {
  int i = AxisIndex(name);
  return i < 0 ? 0.0f : m_axes[i];
}

std::vector<TouchEvent> Input::TakeTouches() {
  std::vector<TouchEvent> out;
  // The swap empties the queue, so each touch is handed out once.
  out.swap(m_pending);
  return out;
}

void Input::BeginFrame(bool tapped) { m_tap = tapped; }

void Input::EndFrame() {
  m_keysDown = 0;
  // Mouse axes are per-frame deltas; keyboard axes are held values the app keeps setting.
  m_axes[0] = m_axes[1] = 0;
}

}  // namespace ts
