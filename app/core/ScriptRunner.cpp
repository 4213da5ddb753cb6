/*
 * Plays a text script against a live game: each line becomes touches, keys, fixed frames, store
 * edits or a check on the game's state. `Run` and `RunText` both end in `RunLines`, which strips
 * comments, follows includes and hands every other line to `Impl::Command`. Commands report
 * trouble by throwing, and `RunLines` turns that into a message and an exit code: 0 when all held,
 * 1 for a failed check or tap, 2 for a malformed script. The first nonzero code ends the run,
 * through all levels of include. Commands act on the host's game in script order, so each line
 * sees the state the earlier ones left.
 */
#include "app/core/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/core/BackKey.h"
#include "app/core/Bindings.h"
#include "app/core/Reach.h"
#include "platform/Adverts.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/NumberText.h"
#include "platform/Picking.h"

namespace ts {

namespace {

// Reads one named field of a component, whatever its kind, for targets and expectations.
// Private state is read as well; nothing here writes a field.
class FieldReader : public FieldVisitor {
 public:
  // A reader serves one field name and one walk over a component: pass it to `Fields`, then look
  // at `kind` to learn which of the value members was filled.
  explicit FieldReader(std::string name) : m_name(std::move(name)) {}

  // `None` means no visited field had the name; `Other` means the field exists but has a type that
  // scripts cannot compare or tap. The two lead to different errors.
  enum class Kind { None, Bool, Int, Float, Object, ObjectList, IntList, Other };
  Kind kind = Kind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  SceneObject* object = nullptr;
  std::vector<SceneObject*> objects;
  std::vector<int> ints;

  // Narrows a list field to one entry (`field[index]`); the error says why it cannot.
  bool Select(int index, std::string& error) {
    // For a field that is no list this measures the empty `ints`, which does no harm because the
    // next test returns before the size is used.
    const size_t size = kind == Kind::ObjectList ? objects.size() : ints.size();
    if (kind != Kind::ObjectList && kind != Kind::IntList) {
      error = "is not a list";
      return false;
    }
    // The index counts from zero: with two entries, 1 is the last that passes and 2 gives "index
    // out of range (size 2)".
    if (index < 0 || index >= static_cast<int>(size)) {
      error = "index out of range (size " + std::to_string(size) + ")";
      return false;
    }
    // After this the reader looks as if it had read a plain object or int field, so `Resolve` and
    // `ExpectField` need no case for list entries. A null entry stays null, and `Resolve` reports
    // it as not set.
    if (kind == Kind::ObjectList) {
      kind = Kind::Object;
      object = objects[index];
    } else {
      kind = Kind::Int;
      i = ints[index];
    }
    return true;
  }

 protected:
  // Each override passes its copy step as a lambda, so a value is copied just for the field whose
  // name matches; the walk goes over the others without effect.
  void Visit(const char* n, bool& v, FieldUse) override { Take(n, Kind::Bool, [&] { b = v; }); }
  void Visit(const char* n, int& v, FieldUse) override { Take(n, Kind::Int, [&] { i = v; }); }
  void Visit(const char* n, float& v, FieldUse) override { Take(n, Kind::Float, [&] { f = v; }); }
  void Visit(const char* n, std::string&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, Vector3&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, Color&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, Rect&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, SceneObject*& v, FieldUse) override {
    Take(n, Kind::Object, [&] { object = v; });
  }
  void Visit(const char* n, std::vector<SceneObject*>& v, FieldUse) override {
    Take(n, Kind::ObjectList, [&] { objects = v; });
  }
  void Visit(const char* n, std::vector<int>& v, FieldUse) override {
    Take(n, Kind::IntList, [&] { ints = v; });
  }
  void Visit(const char* n, Material*&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, Picture*&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, std::vector<Material*>&, FieldUse) override {
    Take(n, Kind::Other, [] {});
  }
  void Visit(const char* n, std::vector<Picture*>&, FieldUse) override {
    Take(n, Kind::Other, [] {});
  }
  void Visit(const char* n, AudioClip*&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void Visit(const char* n, Binding&, FieldUse) override { Take(n, Kind::Other, [] {}); }
  void VisitComponent(const char* n, Component*& v, const char*, TypeTest, FieldUse) override {
    // A component reference is kept as the object that carries it, so a script can tap or place
    // `Component.field` whether the field holds an object or a component.
    Take(n, Kind::Object, [&] { object = v ? v->gameObject() : nullptr; });
  }
  void VisitComponentList(const char* n, std::vector<Component*>& v, const char*, TypeTest,
                          FieldUse) override {
    Take(n, Kind::ObjectList, [&] {
      // Null components are kept as null entries; dropping them would shift the later ones and
      // make `field[i]` name the wrong object.
      objects.clear();
      for (Component* c : v) objects.push_back(c ? c->gameObject() : nullptr);
    });
  }

 private:
  template <class F>
  void Take(const char* n, Kind k, F&& f) {
    // The first match wins: once `kind` is set, a later field of the same name is ignored. The
    // comparison is by text, as `m_name` is a std::string.
    if (kind != Kind::None || m_name != n) return;
    kind = k;
    f();
  }
  std::string m_name;
};

// The carriage return is in the set because getline leaves it at the end of a line in a file with
// CRLF endings. A line of blanks gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// There is no quoting: any white space ends a word, so a target with a blank in its name cannot be
// written as one argument.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number: "1.5x" converts but uses 3 of its 4 characters and is refused.
// The finite test is needed because stof accepts "inf" and "nan", and the catch covers words with
// no number or one out of range. `out` may have changed even when the result is false.
bool ParseFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// The stream's default of six significant digits keeps messages short: 0.5 prints as "0.5" and
// 1234.567 as "1234.57". A failed check can therefore show two values that differ less than their
// text suggests.
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// A malformed line: exit code 2.
struct SyntaxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// An expectation or a tap that did not hold: exit code 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// Holds references and no script state of its own, so each public entry point can build one on the
// stack. What a run must remember lives in the game or in `RunLines`.
struct ScriptRunner::Impl {
  RunnerHost& host;
  std::ostream& out;

  // Looked up on each use, because `reload` and the game's own steps can change the scene; a
  // reference kept across `Frames` could outlive its scene.
  Scene& scene() { return host.GameEngine().scene(); }

  // The game advances by the same fixed step each time, whatever the real clock does, so a
  // script's frame counts mean the same on every run. Zero runs nothing.
  void Frames(long n) {
    for (long k = 0; k < n; ++k) host.Frame(kFrameTime);
  }

  // Counts past the first match instead of stopping, so an ambiguous type fails with the number
  // found rather than silently using whichever comes first.
  Component* OneComponent(const std::string& type) {
    Component* found = nullptr;
    int count = 0;
    for (Component* c : scene().components())
      if (type == c->TypeName()) {
        found = c;
        ++count;
      }
    if (count == 0) throw Failure("no component " + type + " in the scene");
    if (count > 1) throw Failure(std::to_string(count) + " components " + type + ", need one");
    return found;
  }

  // Component.field or Component.field[i].
  FieldReader ReadField(const std::string& fieldPath) {
    // Splits at the first dot: `Type.list[2]` gives type "Type", field "list" and index 2.
    auto dot = fieldPath.find('.');
    if (dot == std::string::npos) throw SyntaxError("expected Component.field, got '" + fieldPath + "'");
    std::string type = fieldPath.substr(0, dot), field = fieldPath.substr(dot + 1);
    // -1 stands for "no index given". A script cannot produce it, since a negative index is
    // refused below.
    int index = -1;
    if (auto br = field.find('['); br != std::string::npos) {
      // The closing bracket is tested first, so the length given to substr cannot wrap: "list["
      // fails here, while "list[2]" passes on the "2".
      if (field.back() != ']' || !ParseInt(field.substr(br + 1, field.size() - br - 2), index) ||
          index < 0)
        throw SyntaxError("bad index in '" + fieldPath + "'");
      field.resize(br);
    }
    FieldReader reader(field);
    OneComponent(type)->Fields(reader);
    if (reader.kind == FieldReader::Kind::None) throw Failure(type + " has no field '" + field + "'");
    std::string error;
    // Without an index a list field comes back whole, and the callers refuse it as neither an
    // object nor a comparable value.
    if (index >= 0 && !reader.Select(index, error)) throw Failure(fieldPath + ": " + error);
    return reader;
  }

  // TARGET: an object name (unique), a path, or Component.field / Component.field[i].
  SceneObject* Resolve(const std::string& target) {
    // The forms are tried in a fixed order: a bound step, a unique name, a path, then a field. An
    // object whose own name holds a dot is thus found before the text is read as a field. The `@`
    // form also requires that a press reaches the object now, which the others do not.
    if (!target.empty() && target[0] == '@') return ReachableBound(target).object;
    if (SceneObject* o = scene().Find(target)) return o;
    if (target.find('/') != std::string::npos)
      if (SceneObject* o = scene().FindPath(target)) return o;
    // Without a dot it cannot be a field either, so the message speaks of the name; going on would
    // report a syntax error instead.
    if (target.find('.') == std::string::npos)
      throw Failure("no object named '" + target + "' (or it is not unique)");
    FieldReader r = ReadField(target);
    if (r.kind != FieldReader::Kind::Object) throw Failure(target + " is not an object reference");
    if (!r.object) throw Failure(target + " is not set");
    return r.object;
  }

  // A press, `hold` frames, the release, and the frame that takes the release, as a
  // finger would make them: an advert on top takes the touch before the game, so a tap
  // there is a failure, not a miss.
  void Touch(Vector2 screen, const std::string& what, long hold = 1) {
    // Asked before the press is queued, so a tap refused for an advert leaves no half-finished
    // touch in the input.
    if (std::string ad = host.AdvertAt(screen); !ad.empty())
      throw Failure(what + ": the touch at " + Num(screen.x) + "," + Num(screen.y) +
                    " lands on " + ad);
    host.GameEngine().services().input->PushTouch({TouchEvent::Kind::Press, screen});
    // With a hold of 0 the press and the release are queued for the same frame. A hold of 3 runs
    // four frames in all: three with the finger down and one that takes the release.
    Frames(hold);
    host.GameEngine().services().input->PushTouch({TouchEvent::Kind::Release, screen});
    Frames(1);
  }

  // The `ts::` is needed: inside this struct the bare name finds this member and hides the free
  // function.
  Reach ReachOf(SceneObject* o) { return ts::ReachOf(scene(), o, Adverts()); }

  // The callback captures `this`, so it must not be kept beyond the life of this `Impl`; here it
  // is passed straight down into a call.
  AdvertAt Adverts() {
    return [this](Vector2 p) { return host.AdvertAt(p); };
  }

  // Turns a badly written target into exit code 2. A well-formed one that nothing is bound to
  // fails later with code 1.
  static BoundTarget ParseBound(const std::string& target) {
    BoundTarget t;
    std::string error;
    if (!ParseBoundTarget(target, t, error)) throw SyntaxError(error);
    return t;
  }

  std::vector<SceneObject*> BoundObjects(const BoundTarget& t) {
    return ts::BoundObjects(scene(), t);
  }

  // The one object bound to the step that a press reaches now; fails naming every
  // candidate and why it cannot be reached, or the reachable ones when there are several.
  BoundReach ReachableBound(const std::string& target) {
    // A null object is the failure signal; the screen point has no meaning then. `ReachBound` has
    // already composed the full message, target included.
    BoundReach r = ReachBound(scene(), target, ParseBound(target), Adverts());
    if (!r.object) throw Failure(r.failure);
    return r;
  }

  void Tap(const std::string& target, long hold = 1) {
    // A bound target brings its own screen point from the reachability test, so it is touched
    // there directly; `Resolve` would return the object and lose the point.
    if (!target.empty() && target[0] == '@')
      return Touch(ReachableBound(target).screen, "tap " + target, hold);
    SceneObject* o = Resolve(target);
    Reach r = ReachOf(o);
    if (!r.failure.empty()) {
      std::string what = "tap " + target + " ('" + o->Path() + "'): ";
      // `ReachOf` reports a hidden object as a bare "inactive", so this prefix completes the
      // sentence: "not reachable, it is inactive (a parent is hidden)".
      if (!o->activeInHierarchy()) what += "not reachable, it is ";
      throw Failure(what + r.failure);
    }
    Touch(r.screen, "tap " + target, hold);
  }

  void ExpectActive(const std::string& kind, const std::string& target) {
    bool want = kind == "active";
    if (target[0] == '@') {
      // Active: a tap would reach one bound object; inactive: it would reach none. A step
      // nothing is bound to is a mistake in the script, not an inactive target.
      if (want) return static_cast<void>(ReachableBound(target));
      std::vector<SceneObject*> objects = BoundObjects(ParseBound(target));
      if (objects.empty()) throw Failure(target + ": nothing is bound to that step");
      std::string reached;
      // Goes through every bound object instead of stopping at the first, so the message lists all
      // that a tap would reach.
      for (SceneObject* o : objects)
        if (ReachOf(o).failure.empty())
          reached += (reached.empty() ? "'" : ", '") + o->Path() + "'";
      if (!reached.empty())
        throw Failure("expected " + target + " inactive, found reachable: " + reached);
      return;
    }
    // A plain target is judged by its own active flag and not by its parents: an object switched
    // on under a hidden parent counts as active here, though a tap on it would fail.
    SceneObject* o = Resolve(target);
    if (o->activeSelf() != want)
      throw Failure("expected " + target + " " + kind + ", found " +
                    (o->activeSelf() ? "active" : "inactive"));
  }

  void ExpectPose(const std::vector<std::string>& w) {
    // The words include `expect` and `pose`: six without a yaw, seven with one.
    if (w.size() != 6 && w.size() != 7)
      throw SyntaxError("expected: expect pose TARGET X Y Z [YAW]");
    float want[4] = {};
    // Words 3 to 6 land in slots 0 to 3, X Y Z and yaw. They are parsed before the target is
    // looked up, so a bad number is a syntax error even when the object is absent.
    for (size_t k = 3; k < w.size(); ++k)
      if (!ParseFloat(w[k], want[k - 3])) throw SyntaxError("not a number: '" + w[k] + "'");
    SceneObject* o = Resolve(w[2]);
    Vector3 p = o->position();
    float yaw = o->eulerAngles().y;
    // Yaw compares on the circle: 359.999 and -0.001 are the same heading.
    float turn = w.size() == 7 ? std::remainder(yaw - want[3], 360.0f) : 0;
    // Each axis may be off by 0.001 and the heading by 0.01 degrees. Wanting 359.999 and finding
    // 0.001 gives a turn of 0.002, which passes. Without a yaw the turn is 0 and cannot fail.
    bool ok = std::fabs(p.x - want[0]) <= 1e-3f && std::fabs(p.y - want[1]) <= 1e-3f &&
              std::fabs(p.z - want[2]) <= 1e-3f && std::fabs(turn) <= 0.01f;
    if (!ok) {
      std::string found = Num(p.x) + " " + Num(p.y) + " " + Num(p.z);
      std::string expected = w[3] + " " + w[4] + " " + w[5];
      if (w.size() == 7) {
        found += " yaw " + Num(yaw);
        expected += " yaw " + w[6];
      }
      throw Failure("expected " + w[2] + " at " + expected + ", found " + found);
    }
  }

  void ExpectStoreKey(const std::vector<std::string>& w) {
    Store& store = *host.GameEngine().services().store;
    const std::string& kind = w[1];
    if (kind == "nokey") {
      if (w.size() != 3) throw SyntaxError("expected: expect nokey KEY");
      if (store.HasKey(w[2])) throw Failure("expected no key \"" + w[2] + "\", found one");
      return;
    }
    if (w.size() != 4) throw SyntaxError("expected: expect " + kind + " KEY VALUE");
    const std::string& key = w[2];
    if (kind == "int") {
      int want;
      if (!ParseInt(w[3], want)) throw SyntaxError("not an integer: '" + w[3] + "'");
      // A missing key is a failure of its own. Without this test the value `GetInt` gives for an
      // absent key could be taken for a stored one.
      if (!store.HasKey(key)) throw Failure("expected int \"" + key + "\" = " + w[3] + ", found no key");
      int got = store.GetInt(key);
      if (got != want)
        throw Failure("expected int \"" + key + "\" = " + w[3] + ", found " + std::to_string(got));
    } else {
      // Here the kind must be `float`, as `Command` sends only `int`, `float` and `nokey` to this
      // method.
      float want;
      if (!ParseFloat(w[3], want)) throw SyntaxError("not a number: '" + w[3] + "'");
      if (!store.HasKey(key)) throw Failure("expected float \"" + key + "\" = " + w[3] + ", found no key");
      float got = store.GetFloat(key);
      // Floats compare within 0.0001, so a stored 0.50005 matches an expected 0.5, and 0.501 does
      // not.
      if (std::fabs(got - want) > 1e-4f)
        throw Failure("expected float \"" + key + "\" = " + w[3] + ", found " + Num(got));
    }
  }

  // The field's own type decides how VALUE is read: `1` matches a true bool, an int 1 or a float
  // 1. The field is therefore read first, and a missing component or field is reported before a
  // badly written value.
  void ExpectField(const std::vector<std::string>& w) {
    if (w.size() != 4) throw SyntaxError("expected: expect field Component.field VALUE");
    FieldReader r = ReadField(w[2]);
    const std::string& v = w[3];
    std::string found;
    bool ok = false;
    switch (r.kind) {
      case FieldReader::Kind::Bool: {
        if (v != "true" && v != "false" && v != "1" && v != "0")
          throw SyntaxError("not a boolean: '" + v + "'");
        ok = r.b == (v == "true" || v == "1");
        found = r.b ? "true" : "false";
        break;
      }
      case FieldReader::Kind::Int: {
        int want;
        if (!ParseInt(v, want)) throw SyntaxError("not an integer: '" + v + "'");
        ok = r.i == want;
        found = std::to_string(r.i);
        break;
      }
      case FieldReader::Kind::Float: {
        float want;
        if (!ParseFloat(v, want)) throw SyntaxError("not a number: '" + v + "'");
        ok = std::fabs(r.f - want) <= 1e-4f;
        found = Num(r.f);
        break;
      }
      // Object references, whole lists and the types read as `Other` end here; a list of ints can
      // be checked one entry at a time with `field[i]`.
      default:
        throw Failure(w[2] + " is not an integer, boolean or float field");
    }
    if (!ok) throw Failure("expected " + w[2] + " = " + v + ", found " + found);
  }

  // An optional hold in frames at w[at] (default one frame between press and release).
  static long Hold(const std::vector<std::string>& w, size_t at) {
    // The count is optional and last, so a line that stops before `at` gets 1. A written 0 is
    // allowed, a negative count is not.
    if (w.size() <= at) return 1;
    int n;
    if (!ParseInt(w[at], n) || n < 0) throw SyntaxError("not a frame count: '" + w[at] + "'");
    return n;
  }

  // Gives the numbers as written, in reference units; the callers convert them with
  // `ReferenceToScreen` at the moment of the touch, so they follow the current screen size.
  static Vector2 Point(const std::string& x, const std::string& y) {
    Vector2 p;
    if (!ParseFloat(x, p.x) || !ParseFloat(y, p.y))
      throw SyntaxError("expected two numbers, got '" + x + " " + y + "'");
    return p;
  }

  void Command(const std::string& line) {
    std::vector<std::string> w = Words(line);
    // Refers into `w`, which must stay unchanged for the rest of the method. `RunLines` skips
    // lines without words, so there is a first one.
    const std::string& verb = w[0];
    // `n` counts the verb too: `frames N` needs 2.
    auto need = [&](size_t n, const char* form) {
      if (w.size() != n) throw SyntaxError(std::string("expected: ") + form);
    };
    if (verb == "wait") {
      need(2, "wait SECONDS");
      float s;
      if (!ParseFloat(w[1], s) || s < 0) throw SyntaxError("not a duration: '" + w[1] + "'");
      // Rounds to the nearest whole step: 2.4 steps' worth of seconds runs 2 frames and 2.6 runs
      // 3, while a wait under half a step runs none.
      Frames(std::lround(s / kFrameTime));
    } else if (verb == "frames") {
      need(2, "frames N");
      int n;
      if (!ParseInt(w[1], n) || n < 0) throw SyntaxError("not a frame count: '" + w[1] + "'");
      Frames(n);
    } else if (verb == "tap") {
      if (w.size() != 2 && w.size() != 3) throw SyntaxError("expected: tap TARGET [HOLD_FRAMES]");
      // The hold is parsed before `Tap` starts, so a bad count stops the line before anything is
      // pressed.
      Tap(w[1], Hold(w, 2));
    } else if (verb == "tapat") {
      if (w.size() != 3 && w.size() != 4) throw SyntaxError("expected: tapat X Y [HOLD_FRAMES]");
      Touch(ReferenceToScreen(scene(), Point(w[1], w[2])), "tapat " + w[1] + " " + w[2], Hold(w, 3));
    } else if (verb == "press" || verb == "release") {
      need(3, "press|release X Y");
      const auto kind = verb == "press" ? TouchEvent::Kind::Press : TouchEvent::Kind::Release;
      // Only queues the event and runs no frame. The script steps the game itself, which lets a
      // press and its release have other commands between them or land at different points.
      host.GameEngine().services().input->PushTouch(
          {kind, ReferenceToScreen(scene(), Point(w[1], w[2]))});
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      if (verb == "key" ? w.size() != 2 && w.size() != 3 : w.size() != 2)
        throw SyntaxError("expected: key NAME [HOLD_FRAMES] | keydown NAME | keyup NAME");
      Key k;
      if (!KeyFromName(w[1], k)) throw SyntaxError("unknown key '" + w[1] + "'");
      Input& in = *host.GameEngine().services().input;
      if (verb != "keyup") {
        in.SetKey(k, true);
        // Runs in the same frame as the key press: touches that `PressKeyControl` hands to the
        // callback join the same input queue.
        PressKeyControl(scene(), k, [&in](const TouchEvent& e) { in.PushTouch(e); });
      }
      if (verb != "key") return;
      // Like a tap, `key NAME 3` takes four frames: three with the key down, then one in which the
      // game sees it up.
      Frames(Hold(w, 2));
      in.SetKey(k, false);
      Frames(1);
    } else if (verb == "expect") {
      // Three words are the least any kind needs, which makes `w[1]` and `w[2]` valid in all the
      // branches below; each then checks its own exact count.
      if (w.size() < 3) throw SyntaxError("expect needs a kind and a target");
      const std::string& kind = w[1];
      if (kind == "active" || kind == "inactive") {
        need(3, "expect active|inactive TARGET");
        ExpectActive(kind, w[2]);
      } else if (kind == "pose") {
        ExpectPose(w);
      } else if (kind == "int" || kind == "float" || kind == "nokey") {
        ExpectStoreKey(w);
      } else if (kind == "field") {
        ExpectField(w);
      } else if (kind == "banners") {
        need(3, "expect banners N");
        int want;
        if (!ParseInt(w[2], want)) throw SyntaxError("not an integer: '" + w[2] + "'");
        if (int got = host.BannersShown(); got != want)
          throw Failure("expected " + w[2] + " banners shown, found " + std::to_string(got));
      } else {
        throw SyntaxError("unknown expectation '" + kind + "'");
      }
    } else if (verb == "store") {
      Store& store = *host.GameEngine().services().store;
      if (w.size() == 2 && w[1] == "clear") {
        store.DeleteAll();
      } else if (w.size() == 4 && w[1] == "int") {
        int v;
        if (!ParseInt(w[3], v)) throw SyntaxError("not an integer: '" + w[3] + "'");
        store.SetInt(w[2], v);
      } else if (w.size() == 4 && w[1] == "float") {
        float v;
        if (!ParseFloat(w[3], v)) throw SyntaxError("not a number: '" + w[3] + "'");
        store.SetFloat(w[2], v);
      } else {
        throw SyntaxError("expected: store int KEY V | store float KEY V | store clear");
      }
      // No frame is run by this command, so the store's end-of-frame step is called by hand after
      // the change.
      store.EndFrame();
      // The number tells the host how many frames the command steps itself, none here. It must
      // agree with the `Frames` call of the same branch, or a recording would drift from what was
      // played.
      host.Recorded(line, 0);
    } else if (verb == "reload") {
      need(1, "reload");
      host.GameEngine().LoadScene(scene().name());
      host.Recorded("reload", 0);
    } else if (verb == "restart") {
      need(1, "restart");
      host.Restart();
    } else if (verb == "advert") {
      need(2, "advert load|fail|close");
      FakeAdverts* ads = host.ScriptedAdverts();
      // A host without scripted adverts returns null; asking for them is then a mistake in the
      // script, with code 2.
      if (!ads) throw SyntaxError("advert: this host's adverts are not scripted");
      if (w[1] == "load") {
        // The flag is set before the call below, so a load started there already meets the new
        // outcome.
        ads->loadsSucceed = true;
        ads->LoadAgain();
      } else if (w[1] == "fail") {
        ads->loadsSucceed = false;
        ads->Unload();
      } else if (w[1] == "close") {
        // Well written but not true of the game at this point, hence a failure with code 1 and not
        // a syntax error.
        if (!ads->showing()) throw Failure("advert close: no interstitial is shown");
        ads->Close();
      } else {
        throw SyntaxError("expected: advert load|fail|close");
      }
      host.Recorded("advert " + w[1], 1);
      // One frame lets the game react before the next line runs, and it is the 1 reported to the
      // host just above.
      Frames(1);
    } else if (verb == "screen") {
      need(3, "screen WIDTH HEIGHT");
      int sw, sh;
      // Zero is refused as well as negatives: the viewport is worked out from these sizes, and
      // `TouchableOutlines` divides its width by its height.
      if (!ParseInt(w[1], sw) || !ParseInt(w[2], sh) || sw <= 0 || sh <= 0)
        throw SyntaxError("screen needs two positive integers");
      Services& s = host.GameEngine().services();
      s.screenWidth = sw;
      s.screenHeight = sh;
      host.Recorded("screen " + w[1] + " " + w[2], 0);
    } else {
      throw SyntaxError("unknown command '" + verb + "'");
    }
  }
};

// Nothing is opened here: `Run` reads the file. The streams cannot be copied, so they are held by
// reference and must outlive the runner.
ScriptRunner::ScriptRunner(std::string path, RunnerHost& host, std::ostream& out,
                           std::ostream& err)
    : m_path(std::move(path)), m_host(host), m_out(out), m_err(err) {}

int ScriptRunner::Run() {
  std::ifstream in(m_path);
  if (!in) {
    m_err << m_path << ": cannot read the script\n";
    return 2;
  }
  return RunStream(in);
}

// Lists what could be tapped by path, in scene order, without testing whether a touch gets there
// now; `Reaches` answers that for one target.
std::vector<std::string> ScriptRunner::TapCandidates() {
  Impl impl{m_host, m_out};
  std::vector<std::string> out;
  std::vector<SceneObject*> seen;
  for (Component* c : impl.scene().components()) {
    auto* ui = dynamic_cast<UIElement*>(c);
    auto* area = ui ? nullptr : dynamic_cast<TouchArea*>(c);
    if (!(ui && ui->button) && !(area && area->enabled)) continue;
    SceneObject* o = c->gameObject();
    // An object can carry both a button and a touch area; `seen` keeps it from being listed twice.
    if (!o->activeInHierarchy() || std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
    seen.push_back(o);
    // A blank would split the path in `Words`, and a `#` would cut the line short in `RunLines`.
    std::string path = o->Path();
    // Only what a script line can name in one word.
    if (path.find_first_of(" \t#@") == std::string::npos) out.push_back(std::move(path));
  }
  return out;
}

// A query: it sends no touch and runs no frame. A target that is missing, ambiguous or badly
// written throws inside and counts as not reached.
bool ScriptRunner::Reaches(const std::string& target) {
  Impl impl{m_host, m_out};
  try {
    return impl.ReachOf(impl.Resolve(target)).failure.empty();
  } catch (const std::exception&) {
    return false;
  }
}

// The text has no file of its own, so `m_path` still names it in messages and is the base for its
// relative includes.
int ScriptRunner::RunText(const std::string& text) {
  std::istringstream lines(text);
  return RunStream(lines);
}

// The include stack starts empty for each run; `RunLines` enters the main script itself.
int ScriptRunner::RunStream(std::istream& lines) {
  Impl impl{m_host, m_out};
  std::vector<std::string> including;
  return RunLines(impl, lines, m_path, including);
}

namespace {
// Gives one spelling per file, so the loop check sees through "./a" against "a" and through
// symbolic links. When the path cannot be resolved the text itself is compared.
std::string Identity(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}
}  // namespace

// Calls itself for includes. `including` holds the scripts now open, outermost first; each call
// adds its own entry and takes it off at the end, so errors in the loop use `break` and not
// `return`.
int ScriptRunner::RunLines(Impl& impl, std::istream& lines, const std::string& path,
                           std::vector<std::string>& including) {
  including.push_back(Identity(path));
  std::string raw;
  int number = 0;
  int code = 0;
  while (code == 0 && std::getline(lines, raw)) {
    ++number;
    std::string line = raw;
    // A `#` starts a comment anywhere, even inside a word.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;  // blanks Trim keeps, such as a form feed
    // Handled here and not in `Command`, because it needs this script's path and the stack of open
    // ones.
    if (w[0] == "include") {
      if (w.size() != 2) {
        m_err << where << "expected: include FILE in: " << line << "\n";
        code = 2;
        break;
      }
      // Relative to the including script, wherever the runner was started.
      std::filesystem::path file = std::filesystem::path(path).parent_path() / w[1];
      const std::string name = file.lexically_normal().string();
      // Only scripts still being played count, so a shared script may be included several times in
      // a row; it is refused just where it would contain itself.
      if (std::find(including.begin(), including.end(), Identity(name)) != including.end()) {
        m_err << where << "include loop: " << name << " is already being played\n";
        code = 2;
        break;
      }
      // A folder or a device (/dev/zero) is no script: it would play nothing or never end.
      std::error_code ec;
      std::ifstream in;
      if (std::filesystem::is_regular_file(file, ec)) in.open(file);
      if (!in.is_open()) {
        m_err << where << "cannot read the included file " << name << "\n";
        code = 2;
        break;
      }
      // The same `impl` is passed on, so the included lines carry on with the game as it stands,
      // and their exit code stops this script too.
      code = RunLines(impl, in, name, including);
      // Printed at each level on the way out: the failing line comes first, then its includers
      // from the inside outwards.
      if (code != 0) m_err << "  included from " << path << ":" << number << "\n";
      continue;
    }
    try {
      // `SyntaxError` and `Failure` are themselves std exceptions, so their handlers must stay
      // ahead of the general one or every error would read as a game failure.
      impl.Command(line);
    } catch (const SyntaxError& e) {
      m_err << where << e.what() << " in: " << line << "\n";
      code = 2;
    } catch (const Failure& e) {
      m_err << where << e.what() << "\n";
      code = 1;
    } catch (const std::exception& e) {
      // A fault inside the game (an unknown step name, a broken reference) stops the run.
      m_err << where << "the game failed: " << e.what() << "\n";
      code = 1;
    }
  }
  including.pop_back();
  return code;
}

}  // namespace ts
