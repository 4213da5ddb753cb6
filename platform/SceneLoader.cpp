#include "platform/SceneLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/EngineComponents.h"

namespace ts {

namespace {

// Ordered, so that of several mistakes in one object the first in the file is reported.
using Json = nlohmann::ordered_json;

std::string Show(const Json& v) {
  std::string s = v.dump();
  return s.size() > 48 ? s.substr(0, 45) + "..." : s;
}

// Thrown by the value readers; whoever knows the object and field adds them.
struct BadValue {
  std::string what;
};

bool ReadBool(const Json& j) {
  if (!j.is_boolean()) throw BadValue{"expected true or false, got " + Show(j)};
  return j.get<bool>();
}

int ReadInt(const Json& j) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  throw BadValue{"expected an integer, got " + Show(j)};
}

float ReadFloat(const Json& j) {
  if (!j.is_number()) throw BadValue{"expected a number, got " + Show(j)};
  return j.get<float>();
}

std::string ReadString(const Json& j) {
  if (!j.is_string()) throw BadValue{"expected a string, got " + Show(j)};
  return j.get<std::string>();
}

void ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const char* shape) {
  bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
  for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
  if (!ok) throw BadValue{std::string("expected ") + shape + ", got " + Show(j)};
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
}

Vector3 ReadVector(const Json& j) {
  float v[3];
  ReadNumbers(j, v, 3, 3, "[x, y, z]");
  return {v[0], v[1], v[2]};
}

Color ReadColor(const Json& j) {
  float v[4] = {1, 1, 1, 1};
  ReadNumbers(j, v, 3, 4, "[r, g, b] or [r, g, b, a]");
  return {v[0], v[1], v[2], v[3]};
}

Rect ReadRect(const Json& j) {
  float v[4];
  ReadNumbers(j, v, 4, 4, "[x, y, width, height]");
  return {v[0], v[1], v[2], v[3]};
}

const Json& ReadList(const Json& j) {
  if (!j.is_array()) throw BadValue{"expected a list, got " + Show(j)};
  return j;
}

// Finds keys given twice in one JSON object, which the parser would silently merge. The
// names seen on the way ("name" keys of enclosing objects) say roughly where.
class DuplicateKeyFinder {
 public:
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        m_frames.push_back({});
        break;
      case Event::object_end:
      case Event::array_end:
        if (!m_frames.empty()) m_frames.pop_back();
        break;
      case Event::key: {
        Frame& f = m_frames.back();
        f.lastKey = parsed.get<std::string>();
        if (!f.keys.insert(f.lastKey).second && m_first.empty()) {
          m_first = "duplicate key '" + f.lastKey + "'";
          std::string near = Near();
          if (!near.empty()) m_first += " near '" + near + "'";
        }
        break;
      }
      case Event::value:
        if (!m_frames.empty() && m_frames.back().lastKey == "name" && parsed.is_string())
          m_frames.back().name = parsed.get<std::string>();
        break;
    }
    return true;
  }
  const std::string& first() const { return m_first; }

 private:
  std::string Near() const {
    std::string out;
    for (const Frame& f : m_frames)
      if (!f.name.empty()) out += (out.empty() ? "" : "/") + f.name;
    return out;
  }
  struct Frame {
    std::set<std::string> keys;
    std::string lastKey;
    std::string name;
  };
  std::vector<Frame> m_frames;
  std::string m_first;
};

Json ParseJson(const std::string& text, const std::string& file) {
  DuplicateKeyFinder duplicates;
  Json doc;
  try {
    doc = Json::parse(text, std::ref(duplicates));
  } catch (const Json::parse_error& e) {
    // The library's message reads "[json.exception.parse_error.101] parse error at line 3,
    // column 5: ..."; keep what follows "at ".
    std::string what = e.what();
    size_t at = what.find(" at line ");
    throw SceneLoadError(file + ": " + (at == std::string::npos ? what : what.substr(at + 4)));
  }
  if (!duplicates.first().empty()) throw SceneLoadError(file + ": " + duplicates.first());
  return doc;
}

std::string ReadFileText(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneLoadError(path + ": cannot open " + what);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SceneLoadError(path + ": cannot read " + what);
  return text.str();
}

// Building a scene from the parsed document. Every step checks what it reads, so a
// broken file is refused with the object and field it concerns.
class Builder {
 public:
  Builder(const ComponentRegistry& registry, const StringTable& strings, const std::string& file,
          const Json& doc)
      : m_registry(registry), m_strings(strings), m_file(file), m_doc(doc) {}

  std::unique_ptr<Scene> Run(const std::string& sceneName, Services& services, bool awake);

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SceneLoadError(m_file + ": " + where + ": " + what);
  }

  // Reference readers for the field visitor; they throw BadValue.
  SceneObject* ReadObject(const Json& j) const;
  Component* ReadComponent(const Json& j, const char* typeName, FieldVisitor::TypeTest test) const;
  template <class T>
  T* ReadAsset(const Json& j, const char* kind, T* (Scene::*find)(std::string_view) const) const {
    if (j.is_null()) return nullptr;
    std::string name = ReadString(j);
    T* asset = (m_scene->*find)(name);
    if (!asset) throw BadValue{std::string("no ") + kind + " '" + name + "'"};
    return asset;
  }
  Binding ReadBinding(const Json& j) const;
  std::string ReadText(const Json& j) const;

 private:
  struct ObjectEntry {
    const Json* json;
    SceneObject* object;
  };
  struct ComponentEntry {
    const Json* json;
    Component* component;
    std::string where;  // "object 'Hall/Table'"
  };

  void CheckKeys(const Json& obj, std::initializer_list<const char*> known,
                 const std::string& where) const;
  const Json* Member(const Json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  template <class F>
  void Read(const Json& obj, const char* key, const std::string& where, F&& read) const {
    const Json* j = Member(obj, key);
    if (!j) return;
    try {
      read(*j);
    } catch (const BadValue& e) {
      Fail(where.empty() ? key : where + ", " + key, e.what);
    }
  }

  void CreateObjects(const Json& list, SceneObject* parent, const std::string& listWhere);
  void CreateAssets();
  void CreateComponents();
  void SetFields();
  void RunAwake();

  const ComponentRegistry& m_registry;
  const StringTable& m_strings;
  const std::string& m_file;
  const Json& m_doc;
  Scene* m_scene = nullptr;
  std::vector<ObjectEntry> m_objects;
  std::vector<ComponentEntry> m_components;
};

// Sets each field that the component's JSON names; remembers which keys it used so that
// the rest can be reported as unknown.
class SettingVisitor : public FieldVisitor {
 public:
  SettingVisitor(const Builder& builder, const Json& json, std::string where, const char* type)
      : m_builder(builder), m_json(json), m_where(std::move(where)), m_type(type) {}

  void Field(const char* name, bool& v) override {
    Set(name, [&](const Json& j) { v = ReadBool(j); });
  }
  void Field(const char* name, int& v) override {
    Set(name, [&](const Json& j) { v = ReadInt(j); });
  }
  void Field(const char* name, float& v) override {
    Set(name, [&](const Json& j) { v = ReadFloat(j); });
  }
  void Field(const char* name, std::string& v) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadText(j); });
  }
  void Field(const char* name, Vector3& v) override {
    Set(name, [&](const Json& j) { v = ReadVector(j); });
  }
  void Field(const char* name, Color& v) override {
    Set(name, [&](const Json& j) { v = ReadColor(j); });
  }
  void Field(const char* name, Rect& v) override {
    Set(name, [&](const Json& j) { v = ReadRect(j); });
  }
  void Field(const char* name, SceneObject*& v) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadObject(j); });
  }
  void Field(const char* name, std::vector<SceneObject*>& v) override {
    Set(name, [&](const Json& j) {
      std::vector<SceneObject*> out;
      for (const Json& e : ReadList(j)) out.push_back(m_builder.ReadObject(e));
      v = std::move(out);
    });
  }
  void Field(const char* name, Material*& v) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadAsset(j, "material", &Scene::FindMaterial); });
  }
  void Field(const char* name, Picture*& v) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadAsset(j, "picture", &Scene::FindPicture); });
  }
  void Field(const char* name, std::vector<Picture*>& v) override {
    Set(name, [&](const Json& j) {
      std::vector<Picture*> out;
      for (const Json& e : ReadList(j))
        out.push_back(m_builder.ReadAsset(e, "picture", &Scene::FindPicture));
      v = std::move(out);
    });
  }
  void Field(const char* name, AudioClip*& v) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadAsset(j, "clip", &Scene::FindClip); });
  }
  void Field(const char* name, Binding& v) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadBinding(j); });
  }
  void ComponentField(const char* name, Component*& v, const char* typeName,
                      TypeTest test) override {
    Set(name, [&](const Json& j) { v = m_builder.ReadComponent(j, typeName, test); });
  }
  void ComponentListField(const char* name, std::vector<Component*>& v, const char* typeName,
                          TypeTest test) override {
    Set(name, [&](const Json& j) {
      std::vector<Component*> out;
      for (const Json& e : ReadList(j)) out.push_back(m_builder.ReadComponent(e, typeName, test));
      v = std::move(out);
    });
  }

  // Call after Fields: any key no field took is a mistake in the file.
  void CheckAllUsed() const {
    for (const auto& [key, value] : m_json.items())
      if (key != "type" && !m_used.count(key))
        m_builder.Fail(m_where + ", " + m_type + "." + key, "no such field");
  }

 private:
  template <class F>
  void Set(const char* name, F&& read) {
    auto it = m_json.find(name);
    if (it == m_json.end()) return;
    m_used.insert(name);
    try {
      read(*it);
    } catch (const BadValue& e) {
      m_builder.Fail(m_where + ", " + m_type + "." + name, e.what);
    }
  }

  const Builder& m_builder;
  const Json& m_json;
  std::string m_where;
  const char* m_type;
  std::set<std::string> m_used;
};

std::unique_ptr<Scene> Builder::Run(const std::string& sceneName, Services& services, bool awake) {
  auto scene = std::make_unique<Scene>(sceneName, services);
  m_scene = scene.get();
  Read(m_doc, "ambient", "", [&](const Json& j) { m_scene->ambient = ReadColor(j); });
  if (const Json* objects = Member(m_doc, "objects")) {
    if (!objects->is_array()) Fail("objects", "expected a list, got " + Show(*objects));
    CreateObjects(*objects, nullptr, "objects");
  }
  CreateAssets();
  CreateComponents();
  SetFields();
  if (awake) RunAwake();
  m_scene = nullptr;
  return scene;
}

void Builder::CheckKeys(const Json& obj, std::initializer_list<const char*> known,
                        const std::string& where) const {
  for (const auto& [key, value] : obj.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) Fail(where, "unknown key '" + key + "'");
  }
}

void Builder::CreateObjects(const Json& list, SceneObject* parent, const std::string& listWhere) {
  std::set<std::string> siblings;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& j = list[i];
    std::string at = listWhere + "[" + std::to_string(i) + "]";
    if (!j.is_object()) Fail(at, "expected an object, got " + Show(j));
    const Json* name = Member(j, "name");
    if (!name) Fail(at, "missing name");
    if (!name->is_string()) Fail(at, "name: expected a string, got " + Show(*name));
    std::string n = name->get<std::string>();
    if (n.empty()) Fail(at, "empty name");
    if (n.find('/') != std::string::npos) Fail(at, "name '" + n + "' contains '/'");
    std::string path = parent ? parent->Path() + "/" + n : n;
    std::string where = "object '" + path + "'";
    if (!siblings.insert(n).second)
      Fail(where, "two objects of this name under " +
                      (parent ? "'" + parent->Path() + "'" : std::string("the scene root")));
    CheckKeys(j, {"name", "active", "position", "rotation", "scale", "components", "children"},
              where);

    SceneObject* o = m_scene->CreateObject(n, parent);
    m_objects.push_back({&j, o});
    Read(j, "position", where, [&](const Json& v) { o->localPosition = ReadVector(v); });
    Read(j, "rotation", where, [&](const Json& v) { o->SetLocalEulerAngles(ReadVector(v)); });
    Read(j, "scale", where, [&](const Json& v) { o->localScale = ReadVector(v); });
    Read(j, "active", where, [&](const Json& v) { o->SetActive(ReadBool(v)); });
    Read(j, "components", where, [&](const Json& v) { ReadList(v); });
    if (const Json* children = Member(j, "children")) {
      if (!children->is_array())
        Fail(where + ", children", "expected a list, got " + Show(*children));
      CreateObjects(*children, o, where + ", children");
    }
  }
}

void Builder::CreateAssets() {
  // Pictures first: materials name them as textures.
  auto each = [&](const char* listKey, const char* kind, std::initializer_list<const char*> keys,
                  auto&& make) {
    const Json* list = Member(m_doc, listKey);
    if (!list) return;
    if (!list->is_array()) Fail(listKey, "expected a list, got " + Show(*list));
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& j = (*list)[i];
      std::string at = std::string(listKey) + "[" + std::to_string(i) + "]";
      if (!j.is_object()) Fail(at, "expected an object, got " + Show(j));
      const Json* name = Member(j, "name");
      if (!name) Fail(at, "missing name");
      if (!name->is_string() || name->get<std::string>().empty())
        Fail(at, "name: expected a non-empty string, got " + Show(*name));
      std::string n = name->get<std::string>();
      std::string where = std::string(kind) + " '" + n + "'";
      if (!names.insert(n).second) Fail(where, "two " + std::string(listKey) + " of this name");
      CheckKeys(j, keys, where);
      make(j, n, where);
    }
  };

  each("pictures", "picture", {"name", "file"},
       [&](const Json& j, const std::string& n, const std::string& where) {
         Picture p;
         p.name = n;
         Read(j, "file", where, [&](const Json& v) { p.file = ReadString(v); });
         m_scene->AddPicture(std::move(p));
       });
  each("materials", "material", {"name", "color", "texture", "unlit", "emission"},
       [&](const Json& j, const std::string& n, const std::string& where) {
         Material m;
         m.name = n;
         Read(j, "color", where, [&](const Json& v) { m.color = ReadColor(v); });
         Read(j, "texture", where,
              [&](const Json& v) { m.texture = ReadAsset(v, "picture", &Scene::FindPicture); });
         Read(j, "unlit", where, [&](const Json& v) { m.unlit = ReadBool(v); });
         Read(j, "emission", where, [&](const Json& v) { m.emission = ReadColor(v); });
         m_scene->AddMaterial(std::move(m));
       });
  each("clips", "clip", {"name", "synth"},
       [&](const Json& j, const std::string& n, const std::string& where) {
         AudioClip c;
         c.name = n;
         Read(j, "synth", where, [&](const Json& v) { c.synth = ReadString(v); });
         m_scene->AddClip(std::move(c));
       });
}

void Builder::CreateComponents() {
  for (const ObjectEntry& e : m_objects) {
    const Json* list = Member(*e.json, "components");
    if (!list) continue;
    std::string where = "object '" + e.object->Path() + "'";
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& j = (*list)[i];
      std::string at = where + ", components[" + std::to_string(i) + "]";
      if (!j.is_object()) Fail(at, "expected an object, got " + Show(j));
      const Json* type = Member(j, "type");
      if (!type) Fail(at, "missing type");
      if (!type->is_string()) Fail(at, "type: expected a string, got " + Show(*type));
      std::unique_ptr<Component> c = m_registry.Create(type->get<std::string>());
      if (!c) Fail(at, "unknown component type '" + type->get<std::string>() + "'");
      Component* raw = c.get();
      m_scene->AddComponent(e.object, std::move(c));
      m_components.push_back({&j, raw, where});
    }
  }
}

void Builder::SetFields() {
  for (const ComponentEntry& e : m_components) {
    SettingVisitor v(*this, *e.json, e.where, e.component->TypeName());
    e.component->Fields(v);
    v.CheckAllUsed();
  }
}

void Builder::RunAwake() {
  for (Component* c : m_scene->components()) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) continue;
    try {
      b->Awake();
    } catch (const SceneLoadError&) {
      throw;
    } catch (const std::exception& e) {
      Fail("object '" + b->gameObject()->Path() + "', " + b->TypeName() + ".Awake", e.what());
    }
  }
}

SceneObject* Builder::ReadObject(const Json& j) const {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw BadValue{"expected an object path or null, got " + Show(j)};
  std::string path = j.get<std::string>();
  SceneObject* o = m_scene->FindPath(path);
  if (!o) throw BadValue{"no object '" + path + "'"};
  return o;
}

Component* Builder::ReadComponent(const Json& j, const char* typeName,
                                  FieldVisitor::TypeTest test) const {
  SceneObject* o = ReadObject(j);
  if (!o) return nullptr;
  Component* found = nullptr;
  int count = 0;
  for (Component* c : o->components())
    if (test(c)) {
      found = c;
      ++count;
    }
  if (count == 0) throw BadValue{"no " + std::string(typeName) + " on '" + o->Path() + "'"};
  if (count > 1)
    throw BadValue{std::to_string(count) + " " + typeName + " components on '" + o->Path() +
                   "'; a reference needs exactly one"};
  return found;
}

Binding Builder::ReadBinding(const Json& j) const {
  if (j.is_null()) return {};
  if (!j.is_object()) throw BadValue{"expected {\"object\": PATH, \"step\": NAME}, got " + Show(j)};
  for (const auto& [key, value] : j.items())
    if (key != "object" && key != "step" && key != "arg" && key != "component")
      throw BadValue{"unknown key '" + key + "' in the binding"};
  auto member = [&](const char* key) -> const Json& {
    auto it = j.find(key);
    if (it == j.end()) throw BadValue{std::string("the binding has no \"") + key + "\""};
    return *it;
  };
  SceneObject* o = ReadObject(member("object"));
  if (!o) throw BadValue{"the binding's object is null"};
  std::string step = ReadString(member("step"));
  std::string only;
  if (j.contains("component")) only = ReadString(j["component"]);

  std::vector<Behaviour*> behaviours, withStep;
  for (Component* c : o->components())
    if (auto* b = dynamic_cast<Behaviour*>(c); b && (only.empty() || only == b->TypeName())) {
      behaviours.push_back(b);
      if (b->FindStep(step)) withStep.push_back(b);
    }
  std::string at = " at '" + o->Path() + "'";
  if (behaviours.empty()) throw BadValue{only.empty() ? "no behaviour" + at : "no " + only + at};
  if (withStep.empty()) {
    std::string types;
    for (Behaviour* b : behaviours)
      types += (types.empty() ? "" : ", ") + std::string(b->TypeName());
    throw BadValue{"no step '" + step + "' on " + types + at};
  }
  if (withStep.size() > 1)
    throw BadValue{"step '" + step + "' is on both " + withStep[0]->TypeName() + " and " +
                   withStep[1]->TypeName() + at + "; name one with \"component\""};

  Behaviour* target = withStep.front();
  const Behaviour::Step* s = target->FindStep(step);
  Binding out;
  out.target = target;
  out.step = step;
  if (j.contains("arg")) {
    out.arg = ReadInt(j["arg"]);
    out.hasArg = true;
    if (!s->withArg)
      throw BadValue{std::string(target->TypeName()) + "." + step + " takes no argument"};
  } else if (!s->plain) {
    throw BadValue{std::string(target->TypeName()) + "." + step +
                   " needs an argument; give \"arg\""};
  }
  return out;
}

std::string Builder::ReadText(const Json& j) const {
  std::string s = ReadString(j);
  if (s.empty() || s[0] != '@') return s;
  if (s.size() > 1 && s[1] == '@') return s.substr(1);
  auto it = m_strings.find(s.substr(1));
  if (it == m_strings.end()) throw BadValue{"no text for '" + s + "' in the string table"};
  return it->second;
}

}  // namespace

struct SceneLoader::Impl {
  const ComponentRegistry& registry;
  StringTable strings;
  std::string file;
  std::string sceneName;
  Json doc;
  bool loaded = false;
};

SceneLoader::SceneLoader(const ComponentRegistry& registry, StringTable strings)
    : m_impl(new Impl{registry, std::move(strings), {}, {}, {}, false}) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::LoadFile(const std::string& path) {
  LoadText(ReadFileText(path, "the scene file"), path);
}

void SceneLoader::LoadText(const std::string& text, const std::string& fileNameForMessages) {
  const std::string& file = fileNameForMessages;
  Json doc = ParseJson(text, file);
  if (!doc.is_object()) throw SceneLoadError(file + ": expected a JSON object at the top");
  for (const auto& [key, value] : doc.items())
    if (key != "scene" && key != "ambient" && key != "materials" && key != "pictures" &&
        key != "clips" && key != "objects")
      throw SceneLoadError(file + ": unknown top-level key '" + key + "'");
  std::string name = std::filesystem::path(file).stem().string();
  if (auto it = doc.find("scene"); it != doc.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      throw SceneLoadError(file + ": scene: expected a non-empty string, got " + Show(*it));
    name = it->get<std::string>();
  }

  // Check everything a build checks now, so a broken file is refused at load and not at
  // the first reload. Creation steps do not run here: they belong to real scenes.
  Services scratch;
  Builder(m_impl->registry, m_impl->strings, file, doc).Run(name, scratch, false);

  m_impl->file = file;
  m_impl->sceneName = std::move(name);
  m_impl->doc = std::move(doc);
  m_impl->loaded = true;
}

std::unique_ptr<Scene> SceneLoader::Build(Services& services) const {
  if (!m_impl->loaded) throw std::logic_error("SceneLoader::Build before a scene was loaded");
  return Builder(m_impl->registry, m_impl->strings, m_impl->file, m_impl->doc)
      .Run(m_impl->sceneName, services, true);
}

const std::string& SceneLoader::sceneName() const { return m_impl->sceneName; }

StringTable LoadStringTable(const std::string& path) {
  return ParseStringTable(ReadFileText(path, "the string table"), path);
}

StringTable ParseStringTable(const std::string& text, const std::string& path) {
  Json doc = ParseJson(text, path);
  if (!doc.is_object())
    throw SceneLoadError(path + ": expected a JSON object of key -> text at the top");
  StringTable table;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string())
      throw SceneLoadError(path + ": key '" + key + "': expected a string, got " + Show(value));
    table[key] = value.get<std::string>();
  }
  return table;
}

}  // namespace ts
