#include "app/web/WebHooks.h"

#include <emscripten.h>

#include <cmath>
#include <vector>

#include "app/core/BackKey.h"
#include "app/core/Reach.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/JsonDoc.h"
#include "platform/NumberText.h"
#include "platform/Picking.h"
#include "render/HouseAdverts.h"
#include "render/Renderer.h"

namespace ts {

namespace {

WebHooks* g_hooks = nullptr;

std::string Quote(const std::string& s) { return JsonQuote(s); }

std::string Number(double v) { return std::isfinite(v) ? FormatNumber(v, 6) : "null"; }

// The answers are JSON, written piece by piece: a chain of string sums costs the web build
// a temporary, a move and a destructor for every piece.
std::string NameOrNull(const Component* c) { return c ? Quote(c->gameObject()->name()) : "null"; }

std::string RectJson(float x, float y, float width, float height) {
  std::string s = "{\"x\":";
  s += Number(x);
  s += ",\"y\":";
  s += Number(y);
  s += ",\"width\":";
  s += Number(width);
  s += ",\"height\":";
  s += Number(height);
  s += '}';
  return s;
}

// Reads one object reference field (or one entry of a list field) of a component.
class ObjectFieldReader : public FieldVisitor {
 public:
  ObjectFieldReader(std::string name, int index) : m_name(std::move(name)), m_index(index) {}
  SceneObject* found = nullptr;

 protected:
  void Visit(const char* name, SceneObject*& v, FieldUse) override {
    if (m_name == name && m_index < 0) found = v;
  }
  void Visit(const char* name, std::vector<SceneObject*>& v, FieldUse) override {
    if (m_name == name && m_index >= 0 && m_index < static_cast<int>(v.size())) found = v[m_index];
  }
  void VisitComponent(const char* name, Component*& v, const char*, TypeTest, FieldUse) override {
    if (m_name == name && m_index < 0 && v) found = v->gameObject();
  }
  void VisitComponentList(const char* name, std::vector<Component*>& v, const char*, TypeTest,
                          FieldUse) override {
    if (m_name == name && m_index >= 0 && m_index < static_cast<int>(v.size()) && v[m_index])
      found = v[m_index]->gameObject();
  }

 private:
  std::string m_name;
  int m_index;
};

}  // namespace

void WebHooks::Attach(Engine& engine, const HouseAdverts& adverts,
                      Callback<void(const TouchEvent&)> deliver,
                      Callback<Rect()> screen) {
  m_engine = &engine;
  m_adverts = &adverts;
  m_deliver = std::move(deliver);
  m_screen = std::move(screen);
  g_hooks = this;
}

void WebHooks::Touch(bool press, float x, float y) {
  m_deliver({press ? TouchEvent::Kind::Press : TouchEvent::Kind::Release, {x, y}});
  ++(press ? m_presses : m_releases);
}

void WebHooks::KeyChange(int keyCode, int location, bool down) {
  // The DOM's key codes of the keys the game reads; location 2 is the right-hand one.
  struct DomKey {
    int code, location;
    ts::Key key;
  };
  static const DomKey kKeys[] = {
      {27, 0, Key::Escape},     {13, 0, Key::Enter},       {32, 0, Key::Space},
      {8, 0, Key::Backspace},   {35, 0, Key::End},         {16, 1, Key::LeftShift},
      {16, 2, Key::RightShift}, {17, 1, Key::LeftControl}, {17, 2, Key::RightControl},
      {37, 0, Key::Left},       {39, 0, Key::Right},       {38, 0, Key::Up},
      {40, 0, Key::Down},       {65, 0, Key::A},           {68, 0, Key::D},
      {69, 0, Key::E},          {81, 0, Key::Q},           {83, 0, Key::S},
      {87, 0, Key::W},          {49, 0, Key::Digit1},      {50, 0, Key::Digit2},
      {51, 0, Key::Digit3},     {52, 0, Key::Digit4},      {53, 0, Key::Digit5},
      {54, 0, Key::Digit6},     {72, 0, Key::H},           {77, 0, Key::M},
  };
  for (const DomKey& k : kKeys) {
    if (k.code != keyCode || (k.location && k.location != location)) continue;
    m_engine->services().input->SetKey(k.key, down);
    if (k.key == Key::Escape && down) {
      Back();
    } else if (down && !m_adverts->showing()) {
      PressKeyControl(m_engine->scene(), k.key, [this](const TouchEvent& e) {
        Touch(e.kind == TouchEvent::Kind::Press, e.position.x, e.position.y);
      });
    }
    return;
  }
}

bool WebHooks::Back() {
  if (m_adverts->showing()) return false;
  return PressBackKey(m_engine->scene(), [this](const TouchEvent& e) {
    Touch(e.kind == TouchEvent::Kind::Press, e.position.x, e.position.y);
  });
}

SceneObject* WebHooks::Resolve(const std::string& target) const {
  Scene& scene = m_engine->scene();
  if (SceneObject* o = scene.Find(target)) return o;
  if (SceneObject* o = scene.FindPath(target)) return o;
  auto dot = target.find('.');
  if (dot == std::string::npos) return nullptr;
  std::string type = target.substr(0, dot), field = target.substr(dot + 1);
  int index = -1;
  if (auto br = field.find('['); br != std::string::npos && field.back() == ']') {
    if (!ParseInt(std::string_view(field).substr(br + 1, field.size() - br - 2), index))
      return nullptr;
    field.resize(br);
  }
  for (Component* c : scene.components())
    if (type == c->TypeName()) {
      ObjectFieldReader reader(field, index);
      c->Fields(reader);
      return reader.found;
    }
  return nullptr;
}

std::string WebHooks::State() const {
  Scene& scene = m_engine->scene();
  const Services& s = scene.services();
  Camera* main = scene.mainCamera();
  std::string out = "{\"frame\":";
  out += std::to_string(m_engine->frameCount());
  out += ",\"time\":";
  out += Number(m_engine->time());
  out += ",\"view\":";
  out += NameOrNull(scene.ActiveView());
  out += ",\"mainView\":";
  out += NameOrNull(main);
  out += ",\"yaw\":";
  out += main ? Number(main->gameObject()->eulerAngles().y) : "null";
  out += ",\"ui\":[";
  bool first = true;
  for (UIElement* e : scene.ComponentsOf<UIElement>())
    if (e->gameObject()->activeInHierarchy()) {
      if (!first) out += ',';
      first = false;
      out += Quote(e->gameObject()->name());
    }
  out += "],\"presses\":";
  out += std::to_string(m_presses);
  out += ",\"releases\":";
  out += std::to_string(m_releases);
  out += ",\"screen\":[";
  out += std::to_string(s.screenWidth);
  out += ',';
  out += std::to_string(s.screenHeight);
  out += "],\"advert\":{\"showing\":";
  out += m_adverts->showing() ? "true" : "false";
  out += ",\"closable\":";
  out += m_adverts->closeControlShown() ? "true" : "false";
  out += "}}";
  return out;
}

std::string WebHooks::RectOf(const std::string& target) const {
  if (target == "advert.close") {
    if (!m_adverts->closeControlShown()) return "null";
    Rect r = m_adverts->CloseControlRect(m_screen());
    return RectJson(r.x, r.y, r.width, r.height);
  }
  SceneObject* o = Resolve(target);
  if (!o || !o->activeInHierarchy()) return "null";
  Scene& scene = m_engine->scene();
  Vector2 a, b;
  if (auto* ui = o->GetComponent<UIElement>()) {
    a = ReferenceToScreen(scene, {ui->rect.x, ui->rect.y});
    b = ReferenceToScreen(scene, {ui->rect.x + ui->rect.width, ui->rect.y + ui->rect.height});
  } else if (auto* area = o->GetComponent<TouchArea>()) {
    Vector3 world = o->LocalToWorld().MultiplyPoint(area->center);
    if (!ProjectToScreen(scene, world, a)) return "null";
    b = a;
  } else {
    return "null";
  }
  return RectJson(a.x, a.y, b.x - a.x, b.y - a.y);
}

std::string WebHooks::AdvertAt(Vector2 p) const {
  if (m_adverts->showing()) return "the interstitial advert";
  const Rect screen = m_screen();
  const Rect letterbox =
      Renderer::UiArea(m_engine->scene(), int(screen.width), int(screen.height));
  for (BannerPosition at : {BannerPosition::Top, BannerPosition::Bottom})
    if (m_adverts->bannerShown(at) && m_adverts->BannerRect(at, letterbox).Contains(p))
      return at == BannerPosition::Top ? "the top banner" : "the bottom banner";
  return {};
}

std::string WebHooks::ReachOf(const std::string& target) const {
  Scene& scene = m_engine->scene();
  ts::AdvertAt advertAt = [this](Vector2 p) { return AdvertAt(p); };
  Vector2 point;
  std::string failure;
  if (!target.empty() && target[0] == '@') {
    BoundTarget bound;
    if (ParseBoundTarget(target, bound, failure)) {
      BoundReach r = ReachBound(scene, target, bound, advertAt);
      point = r.screen;
      failure = r.failure;
    }
  } else if (SceneObject* o = Resolve(target)) {
    Reach r = ts::ReachOf(scene, o, advertAt);
    point = r.screen;
    failure = r.failure;
  } else {
    failure = "no object '" + target + "'";
  }
  std::string out;
  if (!failure.empty()) {
    out = "{\"failure\":";
    out += Quote(failure);
  } else {
    out = "{\"x\":";
    out += Number(point.x);
    out += ",\"y\":";
    out += Number(point.y);
  }
  out += '}';
  return out;
}

int WebHooks::Shown(const std::string& target) const {
  SceneObject* o = Resolve(target);
  return o ? (o->activeInHierarchy() ? 1 : 0) : -1;
}

}  // namespace ts

// The page's entry points into the game. Strings returned stay valid until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ts_touch(int press, float x, float y) {
  if (ts::g_hooks) ts::g_hooks->Touch(press != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE int ts_back() { return ts::g_hooks && ts::g_hooks->Back() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void ts_key(int keyCode, int location, int down) {
  if (ts::g_hooks) ts::g_hooks->KeyChange(keyCode, location, down != 0);
}

EMSCRIPTEN_KEEPALIVE const char* ts_state() {
  static std::string s;
  s = ts::g_hooks ? ts::g_hooks->State() : "null";
  return s.c_str();
}

EMSCRIPTEN_KEEPALIVE int ts_shown(const char* target) {
  return ts::g_hooks ? ts::g_hooks->Shown(target) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* ts_rect(const char* target) {
  static std::string s;
  s = ts::g_hooks ? ts::g_hooks->RectOf(target) : "null";
  return s.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ts_reach(const char* target) {
  static std::string s;
  s = ts::g_hooks ? ts::g_hooks->ReachOf(target) : "null";
  return s.c_str();
}
}
