/*
 * Parses scene JSON into a flat document, builds a Scene from it, and refuses a broken file with a
 * SceneLoadError that says where the mistake is. LoadText parses, checks the top-level keys and
 * builds one complete scene as a test; Build hands that scene out first and later builds fresh
 * ones from the kept document, then runs the creation steps. Builder works in passes (objects,
 * assets, components, fields), because fields refer to things by path or name and those must exist
 * by then. SettingVisitor connects a component's declared fields to its JSON. String tables use
 * the same parser, and Retext sets the noted texts of a live scene again in another language.
 */
#include "platform/SceneLoader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/EngineComponents.h"
#include "platform/JsonDoc.h"

#if TS_SCENE_JSON_NLOHMANN
#include <nlohmann/json.hpp>
#endif

namespace ts {

namespace {

using Json = JsonValue;

// Text of up to 48 characters is returned whole. From 49 on it becomes the first 45 plus three
// dots, so a quoted value never takes more than 48 characters of a message.
std::string Show(const Json& v) {
  std::string s = v.Dump(49);
  return s.size() > 48 ? s.substr(0, 45) + "..." : s;
}

// Where a value is read: the file, the object or asset, the component type and the field.
// The readers refuse a value through it, with no try and catch on the way: the web build
// catches exceptions only where the game starts.
struct Place {
  // Both strings are held by reference, so a Place must not outlive them. It is meant to be made
  // for one read and dropped.
  const std::string& file;
  const std::string& where;  // "object 'Hall/Table'", or empty at the top level
  // Null for object, asset and top-level fields, whose messages then show the bare field name.
  const char* type;          // the component's, or null
  const char* field;

  // Builds the message from the widest place to the narrowest. With file "a.json", where "object
  // 'Hall/Table'", type "Door" and field "open" it reads "a.json: object 'Hall/Table', Door.open:
  // ...". Being noreturn, it lets the readers go on as if the value were good.
  [[noreturn]] void Bad(const std::string& what) const {
    std::string out = file + ": " + where;
    if (!where.empty()) out += ", ";
    if (type) out.append(type).append(".");
    throw SceneLoadError(out.append(field).append(": ").append(what));
  }
};

// Strict: the numbers 0 and 1 and the string "true" are refused.
bool ReadBool(const Json& j, const Place& place) {
  if (!j.IsBool()) place.Bad("expected true or false, got " + Show(j));
  return j.AsBool();
}

// Accepts a number by its value, not its spelling: 3.0 gives 3, while 3.5 is refused.
int ReadInt(const Json& j, const Place& place) {
  if (j.IsNumber()) {
    double d = j.AsNumber();
    // The range is tested before the cast because converting a double outside int's range is
    // undefined behaviour. Both int limits are exact as doubles, so the comparison does not round.
    if (d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  place.Bad("expected an integer, got " + Show(j));
}

// Whole numbers are accepted too. The value is narrowed to float, so callers that limit a range
// test the narrowed result.
float ReadFloat(const Json& j, const Place& place) {
  if (!j.IsNumber()) place.Bad("expected a number, got " + Show(j));
  return static_cast<float>(j.AsNumber());
}

std::string ReadString(const Json& j, const Place& place) {
  if (!j.IsString()) place.Bad("expected a string, got " + Show(j));
  return std::string(j.AsString());
}

// Checks the count and every element before it writes anything, so `out` is either filled or
// untouched. `out` needs room for maxCount floats; when fewer are given, the rest keep what the
// caller put there.
void ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const char* shape,
                 const Place& place) {
  bool ok = j.IsArray() && j.size() >= minCount && j.size() <= maxCount;
  // The loop runs only once the value is known to be an array of an allowed length.
  if (ok)
    for (Json e : j) ok = ok && e.IsNumber();
  if (!ok) place.Bad(std::string("expected ") + shape + ", got " + Show(j));
  for (Json e : j) *out++ = static_cast<float>(e.AsNumber());
}

Vector3 ReadVector(const Json& j, const Place& place) {
  float v[3];
  ReadNumbers(j, v, 3, 3, "[x, y, z]", place);
  return {v[0], v[1], v[2]};
}

Color ReadColor(const Json& j, const Place& place) {
  // Alpha starts at 1 because the file may leave it out: [1, 0, 0] becomes (1, 0, 0, 1).
  float v[4] = {1, 1, 1, 1};
  ReadNumbers(j, v, 3, 4, "[r, g, b] or [r, g, b, a]", place);
  return {v[0], v[1], v[2], v[3]};
}

Rect ReadRect(const Json& j, const Place& place) {
  float v[4];
  ReadNumbers(j, v, 4, 4, "[x, y, width, height]", place);
  return {v[0], v[1], v[2], v[3]};
}

// Returns the very reference it was given, so a caller that loops over the result must keep `j`
// alive meanwhile.
const Json& ReadList(const Json& j, const Place& place) {
  if (!j.IsArray()) place.Bad("expected a list, got " + Show(j));
  return j;
}

#if TS_SCENE_JSON_NLOHMANN
// The desktop reads scene files with nlohmann-json: its parse events fill the same flat
// document the web build's own parser fills.
class NlohmannEvents {
 public:
  using Lib = nlohmann::ordered_json;
  using number_integer_t = Lib::number_integer_t;
  using number_unsigned_t = Lib::number_unsigned_t;
  using number_float_t = Lib::number_float_t;
  using string_t = Lib::string_t;
  using binary_t = Lib::binary_t;

  // Both arguments must outlive the parse. The text is kept only to word the message for nesting
  // that is too deep. Each event below returns true to go on; false makes sax_parse stop and
  // return false.
  NlohmannEvents(JsonDoc& doc, std::string_view text) : m_doc(doc), m_text(text) {}

  bool null() {
    m_doc.AddNull();
    return true;
  }
  bool boolean(bool v) {
    m_doc.AddBool(v);
    return true;
  }
  bool number_integer(number_integer_t v) {
    // The digits go along as text because a double holds every integer exactly only up to 2^53.
    // The last argument is true for the two integer events and false for number_float.
    m_doc.AddNumber(double(v), std::to_string(v), true);
    return true;
  }
  bool number_unsigned(number_unsigned_t v) {
    m_doc.AddNumber(double(v), std::to_string(v), true);
    return true;
  }
  bool number_float(number_float_t v, const string_t& text) {
    m_doc.AddNumber(v, text, false);
    return true;
  }
  bool string(string_t& v) {
    m_doc.AddString(v);
    return true;
  }
  bool binary(binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) {
    if (!Deeper()) return false;
    m_doc.BeginObject();
    return true;
  }
  bool key(string_t& k) {
    m_doc.AddKey(k);
    return true;
  }
  bool end_object() {
    // Gives back the level that Deeper took. Without this, siblings would add up as if nested:
    // [[], []] reaches depth 2, not 3.
    --m_depth;
    m_doc.End();
    return true;
  }
  bool start_array(std::size_t) {
    if (!Deeper()) return false;
    m_doc.BeginArray();
    return true;
  }
  bool end_array() {
    --m_depth;
    m_doc.End();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // The library's message reads "[json.exception.parse_error.101] parse error at line 3,
    // column 5: ..."; keep what follows "at ".
    std::string what = e.what();
    size_t at = what.find(" at line ");
    error = at == std::string::npos ? what : what.substr(at + 4);
    return false;
  }

  // Filled by parse_error or Deeper; ParseDocument reads it once sax_parse has returned false.
  std::string error;

 private:
  // The same limit and message as the web build's parser.
  bool Deeper() {
    // Tested before counting up, so exactly kJsonMaxDepth open levels are accepted and the next
    // one is refused, before anything is added to the document for it.
    if (m_depth >= kJsonMaxDepth) {
      error = JsonTooDeep(m_text);
      return false;
    }
    ++m_depth;
    return true;
  }

  JsonDoc& m_doc;
  std::string_view m_text;
  int m_depth = 0;
};
#endif

// Fills `doc` or throws with the file's name in front of the parser's message. After a throw `doc`
// may be partly filled and must not be used.
void ParseDocument(const std::string& text, const std::string& file, JsonDoc& doc) {
  std::string error;
#if TS_SCENE_JSON_NLOHMANN
  doc.Reserve(text.size());
  NlohmannEvents events(doc, text);
  bool ok = NlohmannEvents::Lib::sax_parse(text, &events);
  if (!ok) error = events.error;
  // A repeated key does not stop the parse events; the document notes it, and the note is turned
  // into a failure here. A syntax error takes precedence, since this is looked at only after a
  // good parse.
  if (ok && !doc.duplicate().empty()) {
    ok = false;
    error = doc.duplicate();
  }
#else
  bool ok = ParseJson(text, doc, error);
#endif
  if (!ok) throw SceneLoadError(file + ": " + error);
}

// `what` says which role the file has ("the scene file"), for messages such as "x.json: cannot
// open the scene file".
std::string ReadFileText(const std::string& path, const char* what) {
  // Binary mode keeps the bytes as they are on disk, with no line-end conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneLoadError(path + ": cannot open " + what);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not `text`: an empty file puts `text` in a failed state, because no
  // character was inserted, yet it is no read error. It comes back as an empty string and is left
  // to the parser.
  if (in.bad()) throw SceneLoadError(path + ": cannot read " + what);
  return text.str();
}

// The file's name without folder and extension ("content/GameScene.json" -> "GameScene"),
// as std::filesystem's stem() gives it, whose path parser the web build need not carry.
std::string FileStem(std::string_view file) {
  // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
  // kept.
  std::string_view name = file.substr(file.find_last_of('/') + 1);
  size_t dot = name.rfind('.');
  // Only the last extension goes: "a.b.json" gives "a.b". A leading dot starts no extension, so
  // ".json" stays as it is, and so does "..".
  if (dot != std::string_view::npos && dot != 0 && name != "..") name = name.substr(0, dot);
  return std::string(name);
}

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw SceneLoadError(file + ": " + where + ": " + what);
}

// Each behaviour's creation step, in scene order; one that throws is a load error naming
// its object and behaviour.
void RunAwake(Scene& scene, const std::string& file) {
  for (Behaviour* b : scene.behaviours()) {
    try {
      b->Awake();
    } catch (const SceneLoadError&) {
      // This error already carries its own message, so it passes on unchanged instead of getting a
      // second prefix.
      throw;
    } catch (const std::exception& e) {
      // The message then reads like "a.json: object 'Hall/Door', Door.Awake: ...", with the
      // original text last.
      Fail(file, "object '" + b->gameObject()->Path() + "', " + b->TypeName() + ".Awake", e.what());
    }
  }
}

// Building a scene from the parsed document. Every step checks what it reads, so a
// broken file is refused with the object and field it concerns.
class Builder {
 public:
  // Keeps references to the registry, the strings and the file name, and a view of the document,
  // so all four must stay alive during Run. One Builder serves one Run, as its entry lists are not
  // cleared.
  Builder(const ComponentRegistry& registry, const StringTable& strings, const std::string& file,
          Json doc)
      : m_registry(registry), m_strings(strings), m_file(file), m_doc(doc) {}

  // Objects, assets, components and their fields; no creation steps.
  std::unique_ptr<Scene> Run(const std::string& sceneName, Services& services);

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    // The qualifier is needed: a plain Fail would find this member and not the free function.
    ts::Fail(m_file, where, what);
  }

  const std::string& file() const { return m_file; }

  // Reference readers for the field visitor.
  SceneObject* ReadObject(const Json& j, const Place& place) const;
  Component* ReadComponent(const Json& j, const char* typeName, FieldVisitor::TypeTest test,
                           const Place& place) const;
  // Looks an asset up by name through the given Scene finder, so pictures, materials and clips
  // share one reader. Null in the file means no asset; a name that is not found is an error. It
  // can find only what CreateAssets has already added.
  template <class T>
  T* ReadAsset(const Json& j, const char* kind, T* (Scene::*find)(std::string_view) const,
               const Place& place) const {
    if (j.IsNull()) return nullptr;
    std::string name = ReadString(j, place);
    T* asset = (m_scene->*find)(name);
    if (!asset) place.Bad(std::string("no ") + kind + " '" + name + "'");
    return asset;
  }
  Binding ReadBinding(const Json& j, const Place& place) const;
  std::string ReadText(const Json& j, const Place& place) const;
  // Const although it changes the scene: the builder's constness does not reach through the
  // m_scene pointer. SettingVisitor, which holds a const Builder, relies on that.
  void NoteText(Component* c, const char* field, std::string_view key) const {
    m_scene->NoteText(c, field, std::string(key));
  }

 private:
  struct ObjectEntry {
    // Kept so that CreateComponents can come back for the "components" list once all objects
    // exist.
    Json json;
    SceneObject* object;
    std::string path;   // "Hall/Table"
    std::string where;  // "object 'Hall/Table'"
  };
  struct ComponentEntry {
    Json json;
    // Not owned; the scene owns the component.
    Component* component;
    size_t object;  // in m_objects
  };

  void CheckKeys(const Json& obj, std::initializer_list<const char*> known,
                 const std::string& where) const;
  // Calls `read` only when the key is present, so an absent key leaves the target at its default.
  // The Place carries no component type, as this is for objects, assets and the top level.
  template <class F>
  void Read(const Json& obj, const char* key, const std::string& where, F&& read) const {
    Json j = obj.Find(key);
    if (j) read(j, Place{m_file, where, nullptr, key});
  }

  // `parent` is the index of the parent's entry, or -1 at the root.
  void CreateObjects(const Json& list, long parent, const std::string& listWhere);
  void CreateAssets();
  void CreateComponents();
  void SetFields();

  const ComponentRegistry& m_registry;
  const StringTable& m_strings;
  const std::string& m_file;
  Json m_doc;
  // Not owned, and set only while Run is at work. The readers and passes use it without a test, so
  // they may be called only from within Run.
  Scene* m_scene = nullptr;
  // In file order with a parent before its children. It grows only in CreateObjects, so references
  // into it hold during the later passes.
  std::vector<ObjectEntry> m_objects;
  std::vector<ComponentEntry> m_components;
};

// Sets each field that the component's JSON names; remembers which keys it used so that
// the rest can be reported as unknown, and refuses a required field left unset and a
// state field the file tries to set.
class SettingVisitor : public FieldVisitor {
 public:
  // `builder` and `where` are kept by reference and must outlive the visitor. `component` may be
  // null; string fields are then set but not noted for a later change of language.
  SettingVisitor(const Builder& builder, const Json& json, const std::string& where,
                 const char* type, Component* component = nullptr)
      : m_builder(builder), m_json(json), m_where(where), m_type(type), m_component(component) {}

  // Call after Fields: any key no field took is a mistake in the file.
  void CheckAllUsed() const {
    for (Json member : m_json) {
      // CreateComponents has already used "type" to choose the class, so no field takes it.
      if (member.key() == "type") continue;
      bool used = false;
      for (const Json& u : m_used) used = used || u == member;
      if (!used)
        m_builder.Fail(m_where + ", " + m_type + "." + std::string(member.key()), "no such field");
    }
  }

 protected:
  // As in the overrides below, the reader throws before the assignment, so a refused value leaves
  // the field as it was.
  void Visit(const char* name, bool& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) { v = ReadBool(j, place); });
  }
  void Visit(const char* name, int& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) { v = ReadInt(j, place); });
  }
  void Visit(const char* name, float& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) { v = ReadFloat(j, place); });
  }
  void Visit(const char* name, std::string& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) {
      v = m_builder.ReadText(j, place);
      // A text from the string table is remembered by its key, to be set again in another
      // language while the game runs.
      std::string_view s = j.AsString();
      // Follows the rules of ReadText: "@menu.play" is a key and is noted as "menu.play", while
      // "@@home" is the plain text "@home" and is not noted. AsString is usable here because
      // ReadText has already refused anything but a string.
      if (m_component && s.size() > 1 && s[0] == '@' && s[1] != '@')
        m_builder.NoteText(m_component, name, s.substr(1));
    });
  }
  void Visit(const char* name, Vector3& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) { v = ReadVector(j, place); });
  }
  void Visit(const char* name, Color& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) { v = ReadColor(j, place); });
  }
  void Visit(const char* name, Rect& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) { v = ReadRect(j, place); });
  }
  void Visit(const char* name, SceneObject*& v, FieldUse use) override {
    SetRef(name, use, v, [&](const Json& j, const Place& place) { return m_builder.ReadObject(j, place); });
  }
  void Visit(const char* name, Material*& v, FieldUse use) override {
    SetRef(name, use, v, [&](const Json& j, const Place& place) { return ReadMaterial(j, place); });
  }
  void Visit(const char* name, Picture*& v, FieldUse use) override {
    SetRef(name, use, v, [&](const Json& j, const Place& place) { return ReadPicture(j, place); });
  }
  void Visit(const char* name, AudioClip*& v, FieldUse use) override {
    SetRef(name, use, v, [&](const Json& j, const Place& place) {
      return m_builder.ReadAsset(j, "clip", &Scene::FindClip, place);
    });
  }
  void Visit(const char* name, Binding& v, FieldUse use) override {
    Set(name, use, [&](const Json& j, const Place& place) {
      v = m_builder.ReadBinding(j, place);
      // A null binding is read as an empty one, which an optional field may hold. A Binding is no
      // pointer and so does not go through SetRef, which makes this test for references.
      if (use == FieldUse::Required && !v) place.Bad("required field is not set");
    });
  }
  void Visit(const char* name, std::vector<int>& v, FieldUse use) override {
    SetList(name, use, v, [&](const Json& e, const Place& place) { return ReadInt(e, place); });
  }
  void Visit(const char* name, std::vector<SceneObject*>& v, FieldUse use) override {
    SetList(name, use, v,
            [&](const Json& e, const Place& place) { return m_builder.ReadObject(e, place); });
  }
  void Visit(const char* name, std::vector<Material*>& v, FieldUse use) override {
    SetList(name, use, v, [&](const Json& e, const Place& place) { return ReadMaterial(e, place); });
  }
  void Visit(const char* name, std::vector<Picture*>& v, FieldUse use) override {
    SetList(name, use, v, [&](const Json& e, const Place& place) { return ReadPicture(e, place); });
  }
  void VisitComponent(const char* name, Component*& v, const char* typeName, TypeTest test,
                      FieldUse use) override {
    SetRef(name, use, v, [&](const Json& j, const Place& place) {
      return m_builder.ReadComponent(j, typeName, test, place);
    });
  }
  void VisitComponentList(const char* name, std::vector<Component*>& v, const char* typeName,
                          TypeTest test, FieldUse use) override {
    // `test` and `typeName` describe the element type; every entry is an object path that
    // ReadComponent resolves on its own.
    SetList(name, use, v, [&](const Json& e, const Place& place) {
      return m_builder.ReadComponent(e, typeName, test, place);
    });
  }

 private:
  Material* ReadMaterial(const Json& j, const Place& place) const {
    return m_builder.ReadAsset(j, "material", &Scene::FindMaterial, place);
  }
  Picture* ReadPicture(const Json& j, const Place& place) const {
    return m_builder.ReadAsset(j, "picture", &Scene::FindPicture, place);
  }

  // Finds the field's value; a missing required field and a state field the file names
  // are refused here.
  Json Take(const char* name, FieldUse use) {
    Json j = m_json.Find(name);
    Place place{m_builder.file(), m_where, m_type, name};
    // Comes first, so a state field is never recorded as used or reported as missing. Left out of
    // the file, it yields an empty value and the setters do nothing.
    if (use == FieldUse::State) {
      if (j) place.Bad("the component's own state; a scene cannot set it");
      return j;
    }
    if (!j) {
      if (use == FieldUse::Required) place.Bad("required field is not set");
      return j;
    }
    // The record CheckAllUsed compares with. A field that read its value without passing through
    // here would be reported as unknown.
    m_used.push_back(j);
    return j;
  }
  template <class F>
  void Set(const char* name, FieldUse use, F&& read) {
    if (Json j = Take(name, use)) read(j, Place{m_builder.file(), m_where, m_type, name});
  }
  // A reference: a required one must also resolve to something (not null).
  template <class T, class F>
  void SetRef(const char* name, FieldUse use, T*& v, F&& read) {
    Json j = Take(name, use);
    if (!j) return;
    Place place{m_builder.file(), m_where, m_type, name};
    // For an optional field, null in the file replaces the component's default with null; leaving
    // the key out keeps the default.
    v = read(j, place);
    if (use == FieldUse::Required && !v) place.Bad("required field is not set (null)");
  }
  // The new list is collected apart and then moved in, so it replaces the default entries instead
  // of adding to them. Required asks only that the key is present: an empty list passes, and null
  // entries of reference lists are kept as null.
  template <class T, class F>
  void SetList(const char* name, FieldUse use, std::vector<T>& v, F&& read) {
    Json j = Take(name, use);
    if (!j) return;
    Place place{m_builder.file(), m_where, m_type, name};
    std::vector<T> out;
    for (Json e : ReadList(j, place)) out.push_back(read(e, place));
    v = std::move(out);
  }

  const Builder& m_builder;
  Json m_json;
  const std::string& m_where;
  const char* m_type;
  Component* m_component;
  std::vector<Json> m_used;
};

// The order of the passes matters. Components need their objects, and every component must exist
// before any field is set, because a field may refer to a component on an object further down the
// file. An error in any pass throws, and the unfinished scene is destroyed with the local pointer.
std::unique_ptr<Scene> Builder::Run(const std::string& sceneName, Services& services) {
  auto scene = std::make_unique<Scene>(sceneName, services);
  m_scene = scene.get();
  // The empty place makes the message name just the file and "ambient".
  Read(m_doc, "ambient", "",
       [&](const Json& j, const Place& place) { m_scene->ambient = ReadColor(j, place); });
  if (Json objects = m_doc.Find("objects")) {
    if (!objects.IsArray()) Fail("objects", "expected a list, got " + Show(objects));
    CreateObjects(objects, -1, "objects");
  }
  CreateAssets();
  CreateComponents();
  SetFields();
  // The caller owns the scene from here on, so the builder drops its pointer.
  m_scene = nullptr;
  return scene;
}

// Refuses the first key that is not in `known`, so a misspelt optional key is an error and not a
// silently kept default.
void Builder::CheckKeys(const Json& obj, std::initializer_list<const char*> known,
                        const std::string& where) const {
  for (Json member : obj) {
    bool found = false;
    for (const char* k : known) found = found || member.key() == k;
    if (!found) Fail(where, "unknown key '" + std::string(member.key()) + "'");
  }
}

// Depth first: an object and its entry are made before its children, which find them through the
// index `parent`.
void Builder::CreateObjects(const Json& list, long parent, const std::string& listWhere) {
  // Messages are made only for a mistake: most of the file has none.
  std::vector<std::string_view> siblings;
  size_t i = 0;
  for (Json j : list) {
    const size_t index = i++;
    // Called only on failure; the index it captures gives places like "objects[2]" for entries
    // that have no usable name yet.
    auto at = [&] { return listWhere + "[" + std::to_string(index) + "]"; };
    if (!j.IsObject()) Fail(at(), "expected an object, got " + Show(j));
    Json name = j.Find("name");
    if (!name) Fail(at(), "missing name");
    if (!name.IsString()) Fail(at(), "name: expected a string, got " + Show(name));
    std::string_view n = name.AsString();
    if (n.empty()) Fail(at(), "empty name");
    // The slash separates the parts of a path. An object named "Hall/Table" could not be told from
    // a child "Table" of "Hall".
    if (n.find('/') != std::string_view::npos)
      Fail(at(), "name '" + std::string(n) + "' contains '/'");
    ObjectEntry e{j, nullptr, std::string(n), {}};
    // For a parent with path "Hall" and the name "Table" this gives "Hall/Table"; at the root the
    // path is the bare name.
    if (parent >= 0) e.path = m_objects[parent].path + "/" + e.path;
    e.where = "object '" + e.path + "'";
    // Names need to differ only under one parent: "Hall/Lamp" and "Yard/Lamp" may both exist. This
    // makes every path unique, so a reference by path has one meaning.
    for (std::string_view s : siblings)
      if (s == n)
        Fail(e.where,
             "two objects of this name under " + (parent >= 0 ? "'" + m_objects[parent].path + "'"
                                                              : std::string("the scene root")));
    siblings.push_back(n);
    CheckKeys(j, {"name", "active", "position", "rotation", "scale", "components", "children"},
              e.where);

    SceneObject* o =
        m_scene->CreateObject(std::string(n), parent >= 0 ? m_objects[parent].object : nullptr);
    e.object = o;
    m_objects.push_back(std::move(e));
    // An index and not a reference, because the recursion below appends to m_objects and may move
    // the entries.
    const long self = long(m_objects.size() - 1);
    // Good only until the recursive call, for the same reason. The reads that use it all come
    // before that.
    const std::string& where = m_objects[self].where;
    Read(j, "position", where,
         [&](const Json& v, const Place& place) { o->localPosition = ReadVector(v, place); });
    Read(j, "rotation", where,
         [&](const Json& v, const Place& place) { o->SetLocalEulerAngles(ReadVector(v, place)); });
    Read(j, "scale", where,
         [&](const Json& v, const Place& place) { o->localScale = ReadVector(v, place); });
    Read(j, "active", where,
         [&](const Json& v, const Place& place) { o->SetActive(ReadBool(v, place)); });
    // Checks only that it is a list. CreateComponents later loops over it without asking again.
    Read(j, "components", where, [&](const Json& v, const Place& place) { ReadList(v, place); });
    if (Json children = j.Find("children")) {
      // A copy: the entries may move as children are added.
      const std::string childrenWhere = m_objects[self].where + ", children";
      if (!children.IsArray()) Fail(childrenWhere, "expected a list, got " + Show(children));
      // Places of children then read like "object 'Hall', children[2]".
      CreateObjects(children, self, childrenWhere);
    }
  }
}

void Builder::CreateAssets() {
  // Pictures first: materials name them as textures.
  // One walk of the list for every kind of asset (a Callback, not a template: the walk is
  // most of the code).
  using Make = Callback<void(const Json&, const std::string& name, const std::string& where)>;
  // Checks the list, each entry's name and keys, and only then calls `make`, which can rely on a
  // non-empty name that is unique within its list. A list that is absent is skipped.
  auto each = [&](const char* listKey, const char* kind, std::initializer_list<const char*> keys,
                  const Make& make) {
    Json list = m_doc.Find(listKey);
    if (!list) return;
    if (!list.IsArray()) Fail(listKey, "expected a list, got " + Show(list));
    // One set per list, so a picture and a material may share a name.
    std::vector<std::string_view> names;
    size_t i = 0;
    for (Json j : list) {
      std::string at = std::string(listKey) + "[" + std::to_string(i++) + "]";
      if (!j.IsObject()) Fail(at, "expected an object, got " + Show(j));
      Json name = j.Find("name");
      if (!name) Fail(at, "missing name");
      if (!name.IsString() || name.AsString().empty())
        Fail(at, "name: expected a non-empty string, got " + Show(name));
      std::string n(name.AsString());
      std::string where = std::string(kind) + " '" + n + "'";
      for (std::string_view seen : names)
        if (seen == n) Fail(where, "two " + std::string(listKey) + " of this name");
      names.push_back(name.AsString());
      CheckKeys(j, keys, where);
      make(j, n, where);
    }
  };

  each("pictures", "picture", {"name", "file"},
       [&](const Json& j, const std::string& n, const std::string& where) {
         Picture p;
         p.name = n;
         Read(j, "file", where,
              [&](const Json& v, const Place& place) { p.file = ReadString(v, place); });
         m_scene->AddPicture(std::move(p));
       });
  each("materials", "material",
       {"name", "color", "texture", "unlit", "emission", "pattern", "patternScale",
        "patternStrength"},
       [&](const Json& j, const std::string& n, const std::string& where) {
         Material m;
         m.name = n;
         Read(j, "color", where,
              [&](const Json& v, const Place& place) { m.color = ReadColor(v, place); });
         // Null gives a material without a texture. A picture's name is found because the pictures
         // were added by the walk above.
         Read(j, "texture", where, [&](const Json& v, const Place& place) {
           m.texture = ReadAsset(v, "picture", &Scene::FindPicture, place);
         });
         Read(j, "unlit", where,
              [&](const Json& v, const Place& place) { m.unlit = ReadBool(v, place); });
         Read(j, "emission", where,
              [&](const Json& v, const Place& place) { m.emission = ReadColor(v, place); });
         Read(j, "pattern", where, [&](const Json& v, const Place& place) {
           std::string name = ReadString(v, place);
           if (!PatternFromName(name, m.pattern))
             place.Bad("unknown pattern '" + name + "' (" + kPatternNames + ")");
         });
         Read(j, "patternScale", where, [&](const Json& v, const Place& place) {
           m.patternScale = ReadFloat(v, place);
           // Tests the narrowed float: 1e-60 is above 0 in the file but becomes 0 as a float and
           // is refused.
           if (!(m.patternScale > 0)) place.Bad("expected a size above 0, got " + Show(v));
         });
         Read(j, "patternStrength", where, [&](const Json& v, const Place& place) {
           m.patternStrength = ReadFloat(v, place);
           // Both ends are allowed. Written as a negated range, the test would also refuse a NaN.
           if (!(m.patternStrength >= 0 && m.patternStrength <= 1))
             place.Bad("expected 0 to 1, got " + Show(v));
         });
         m_scene->AddMaterial(std::move(m));
       });
  each("clips", "clip", {"name", "synth"},
       [&](const Json& j, const std::string& n, const std::string& where) {
         AudioClip c;
         c.name = n;
         Read(j, "synth", where,
              [&](const Json& v, const Place& place) { c.synth = ReadString(v, place); });
         m_scene->AddClip(std::move(c));
       });
}

// Creates the components with their defaults and sets no field yet. Objects are taken in entry
// order and each list in file order, which is also the order in which SetFields visits them.
void Builder::CreateComponents() {
  for (size_t k = 0; k < m_objects.size(); ++k) {
    const ObjectEntry& e = m_objects[k];
    Json list = e.json.Find("components");
    if (!list) continue;
    size_t i = 0;
    for (Json j : list) {
      const size_t index = i++;
      auto at = [&] { return e.where + ", components[" + std::to_string(index) + "]"; };
      if (!j.IsObject()) Fail(at(), "expected an object, got " + Show(j));
      Json type = j.Find("type");
      if (!type) Fail(at(), "missing type");
      if (!type.IsString()) Fail(at(), "type: expected a string, got " + Show(type));
      std::string typeName(type.AsString());
      std::unique_ptr<Component> c = m_registry.Create(typeName);
      if (!c) Fail(at(), "unknown component type '" + typeName + "'");
      // Taken before the move, since `c` is empty afterwards. The pointer stays usable because the
      // scene now owns the component.
      Component* raw = c.get();
      m_scene->AddComponent(e.object, std::move(c));
      m_components.push_back({j, raw, k});
    }
  }
}

void Builder::SetFields() {
  for (const ComponentEntry& e : m_components) {
    SettingVisitor v(*this, e.json, m_objects[e.object].where, e.component->TypeName(),
                     e.component);
    // Fields calls the visitor for the component's fields, which sets them and records the keys it
    // took. CheckAllUsed makes sense only after that.
    e.component->Fields(v);
    v.CheckAllUsed();
  }
}

// Null is a valid answer and not an error; whether a field may be null is decided by the caller. A
// path that leads nowhere is refused.
SceneObject* Builder::ReadObject(const Json& j, const Place& place) const {
  if (j.IsNull()) return nullptr;
  if (!j.IsString()) place.Bad("expected an object path or null, got " + Show(j));
  std::string_view path = j.AsString();
  SceneObject* o = m_scene->FindPath(path);
  if (!o) place.Bad("no object '" + std::string(path) + "'");
  return o;
}

// The file gives just an object's path; which component is meant follows from the field's type. So
// the object must have exactly one match, and with two the reference is refused instead of taking
// the first.
Component* Builder::ReadComponent(const Json& j, const char* typeName, FieldVisitor::TypeTest test,
                                  const Place& place) const {
  SceneObject* o = ReadObject(j, place);
  if (!o) return nullptr;
  Component* found = nullptr;
  int count = 0;
  for (Component* c : o->components())
    if (test ? test(c) : std::string_view(c->TypeName()) == typeName) {
      found = c;
      ++count;
    }
  if (count == 0) place.Bad("no " + std::string(typeName) + " on '" + o->Path() + "'");
  if (count > 1)
    place.Bad(std::to_string(count) + " " + typeName + " components on '" + o->Path() +
              "'; a reference needs exactly one");
  return found;
}

// Resolves an object, a step name and an optional argument to a behaviour and its step definition.
// All checks happen now, so a wrong step or argument is a load error and not a surprise when the
// binding is used.
Binding Builder::ReadBinding(const Json& j, const Place& place) const {
  if (j.IsNull()) return {};
  if (!j.IsObject()) place.Bad("expected {\"object\": PATH, \"step\": NAME}, got " + Show(j));
  for (Json member : j) {
    std::string_view key = member.key();
    if (key != "object" && key != "step" && key != "arg" && key != "component")
      place.Bad("unknown key '" + std::string(key) + "' in the binding");
  }
  auto member = [&](const char* key) {
    Json v = j.Find(key);
    if (!v) place.Bad(std::string("the binding has no \"") + key + "\"");
    return v;
  };
  SceneObject* o = ReadObject(member("object"), place);
  // To bind nothing, the whole binding is null; a binding object whose "object" is null is
  // refused.
  if (!o) place.Bad("the binding's object is null");
  std::string step = ReadString(member("step"), place);
  std::string only;
  if (Json component = j.Find("component")) only = ReadString(component, place);

  // Two lists, so that the message can tell an object without a fitting behaviour from one whose
  // behaviours lack the step.
  std::vector<Behaviour*> behaviours, withStep;
  for (Component* c : o->components())
    if (Behaviour* b = c->AsBehaviour(); b && (only.empty() || only == b->TypeName())) {
      behaviours.push_back(b);
      if (b->FindStep(step)) withStep.push_back(b);
    }
  std::string on = " at '" + o->Path() + "'";
  if (behaviours.empty()) place.Bad(only.empty() ? "no behaviour" + on : "no " + only + on);
  if (withStep.empty()) {
    std::string types;
    for (Behaviour* b : behaviours)
      types += (types.empty() ? "" : ", ") + std::string(b->TypeName());
    place.Bad("no step '" + step + "' on " + types + on);
  }
  // The step name alone does not decide between several behaviours, so the file must narrow the
  // choice and none is picked by order.
  if (withStep.size() > 1)
    place.Bad("step '" + step + "' is on both " + withStep[0]->TypeName() + " and " +
              withStep[1]->TypeName() + on + "; name one with \"component\"");

  Behaviour* target = withStep.front();
  const StepDef* s = target->FindStep(step);
  const std::string full = std::string(target->TypeName()) + "." + step;
  Binding out;
  out.target = target;
  out.step = s;
  Json arg = j.Find("arg");
  // An argument for a step that takes none is refused instead of ignored.
  if (!s->TakesArg()) {
    if (arg) place.Bad(full + " takes no argument");
    return out;
  }
  const std::string range = std::to_string(s->min) + ".." + std::to_string(s->max);
  if (!arg) place.Bad(full + " needs an argument in " + range + "; give \"arg\"");
  // A step with a Bool argument takes true and false as 1 and 0. A number for it goes on to the
  // integer path and its range check, while true for any other step is refused by ReadInt.
  if (s->arg == StepDef::Arg::Bool && arg.IsBool()) {
    out.arg = arg.AsBool() ? 1 : 0;
    return out;
  }
  out.arg = ReadInt(arg, place);
  if (!s->Accepts(out.arg))
    place.Bad(full + ": argument " + std::to_string(out.arg) + " is outside " + range);
  return out;
}

// Text without a leading '@' is used as it is. "@@home" stands for the literal "@home", and
// "@menu.play" is replaced by the table's text for "menu.play"; a key the table lacks is an error.
std::string Builder::ReadText(const Json& j, const Place& place) const {
  if (!j.IsString()) place.Bad("expected a string, got " + Show(j));
  std::string_view s = j.AsString();
  if (s.empty() || s[0] != '@') return std::string(s);
  if (s.size() > 1 && s[1] == '@') return std::string(s.substr(1));
  auto it = m_strings.find(s.substr(1));
  if (it == m_strings.end()) place.Bad("no text for '" + std::string(s) + "' in the string table");
  return it->second;
}

}  // namespace

struct SceneLoader::Impl {
  Impl(const ComponentRegistry& r, StringTable s) : registry(r), strings(std::move(s)) {}

  // Only a reference: the registry must outlive the loader. The string table is the loader's own.
  const ComponentRegistry& registry;
  StringTable strings;
  std::string file;
  std::string sceneName;
  // Kept after loading so that later builds need no second read or parse of the file.
  JsonDoc doc;
  bool loaded = false;
  // The scene built to check the file, handed to the first Build so that starting the game
  // builds it once; its services until then.
  Services checkServices;
  // Declared after checkServices and therefore destroyed before it, so the services outlast the
  // scene that was built with them.
  std::unique_ptr<Scene> checked;
};

SceneLoader::SceneLoader(const ComponentRegistry& registry, StringTable strings)
    : m_impl(std::make_unique<Impl>(registry, std::move(strings))) {}

// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
SceneLoader::~SceneLoader() = default;

// The path serves for opening the file, for messages, and for the scene's name when the file gives
// none.
void SceneLoader::LoadFile(const std::string& path) {
  LoadText(ReadFileText(path, "the scene file"), path);
}

// Everything is built in locals first. If any check throws, the loader keeps the scene it had
// before, and Build still works with that one.
void SceneLoader::LoadText(const std::string& text, const std::string& fileNameForMessages) {
  const std::string& file = fileNameForMessages;
  JsonDoc doc;
  ParseDocument(text, file, doc);
  Json top = doc.root();
  if (!top.IsObject()) throw SceneLoadError(file + ": expected a JSON object at the top");
  for (Json member : top) {
    std::string_view key = member.key();
    if (key != "scene" && key != "ambient" && key != "materials" && key != "pictures" &&
        key != "clips" && key != "objects")
      throw SceneLoadError(file + ": unknown top-level key '" + std::string(key) + "'");
  }
  // A "scene" key overrides the name taken from the file.
  std::string name = FileStem(file);
  if (Json scene = top.Find("scene")) {
    if (!scene.IsString() || scene.AsString().empty())
      throw SceneLoadError(file + ": scene: expected a non-empty string, got " + Show(scene));
    name = std::string(scene.AsString());
  }

  // Check everything a build checks now, so a broken file is refused at load and not at
  // the first reload. Creation steps do not run here: they belong to real scenes.
  std::unique_ptr<Scene> scene =
      Builder(m_impl->registry, m_impl->strings, file, top).Run(name, m_impl->checkServices);

  // Nothing is refused from here on. The Builder was a temporary and is gone, and `top` is not
  // used again, so the document can be moved away.
  m_impl->file = file;
  m_impl->sceneName = std::move(name);
  m_impl->doc = std::move(doc);
  m_impl->checked = std::move(scene);
  m_impl->loaded = true;
}

// Const for the caller, but the first call takes the checked scene out of Impl, so calls must not
// run at the same time.
std::unique_ptr<Scene> SceneLoader::Build(Services& services) const {
  // A logic_error and not a SceneLoadError: the mistake is in the calling code and not in a file.
  if (!m_impl->loaded) throw std::logic_error("SceneLoader::Build before a scene was loaded");
  // Leaves `checked` null, so the next call goes to the other branch and builds a new scene.
  std::unique_ptr<Scene> scene = std::move(m_impl->checked);
  if (scene)
    scene->UseServices(services);
  else
    scene = Builder(m_impl->registry, m_impl->strings, m_impl->file, m_impl->doc.root())
                .Run(m_impl->sceneName, services);
  // Runs for both branches, after the scene has the caller's services, so creation steps never see
  // checkServices. If a step throws, the scene is destroyed and the next Build starts from the
  // document.
  RunAwake(*scene, m_impl->file);
  return scene;
}

// Empty until a scene has been loaded.
const std::string& SceneLoader::sceneName() const { return m_impl->sceneName; }

// Affects scenes built from now on; one already handed out changes through Retext. The new table
// is not compared with the scene here, so a text it lacks shows up as an error at the next build.
void SceneLoader::SetStrings(StringTable strings) {
  m_impl->strings = std::move(strings);
  // A scene built to check the file holds the old texts; the next build makes a fresh one.
  m_impl->checked.reset();
}

namespace {
// Writes one named text field of a component.
class TextSetter : public FieldVisitor {
 public:
  // The field name is only viewed and the text only referenced, so both must last through the
  // Fields call.
  TextSetter(const char* field, const std::string& text) : m_field(field), m_text(text) {}
  void Visit(const char* name, std::string& v, FieldUse) override {
    // Fields offers every string field in turn; those with another name are left alone.
    if (std::string_view(name) == m_field) v = m_text;
  }

 private:
  std::string_view m_field;
  const std::string& m_text;
};
}  // namespace

// Returns the keys the table lacks; an empty result means the texts were changed.
std::vector<std::string> Retext(Scene& scene, const StringTable& strings) {
  // All or nothing: a table that lacks a text leaves the scene in its language.
  std::vector<std::string> missing;
  // A key is listed once for each field that uses it, so it can appear more than once.
  for (const Scene::TextRef& t : scene.texts())
    if (!strings.count(t.key)) missing.push_back(t.key);
  if (!missing.empty()) return missing;
  for (const Scene::TextRef& t : scene.texts()) {
    // at() cannot throw here, as the loop above found every key in the table.
    TextSetter setter(t.field, strings.at(t.key));
    t.component->Fields(setter);
  }
  // A separate loop, so that a behaviour that looks at other components' texts finds them all in
  // the new language.
  for (Behaviour* b : scene.behaviours()) b->TextsChanged();
  return missing;
}

StringTable LoadStringTable(const std::string& path) {
  return ParseStringTable(ReadFileText(path, "the string table"), path);
}

// Expects one flat object. The first value that is not a string is refused with its key, so a
// caller gets a complete table or an exception.
StringTable ParseStringTable(const std::string& text, const std::string& path) {
  JsonDoc doc;
  ParseDocument(text, path, doc);
  Json top = doc.root();
  if (!top.IsObject())
    throw SceneLoadError(path + ": expected a JSON object of key -> text at the top");
  StringTable table;
  for (Json value : top) {
    if (!value.IsString())
      throw SceneLoadError(path + ": key '" + std::string(value.key()) +
                           "': expected a string, got " + Show(value));
    table.emplace(value.key(), value.AsString());
  }
  return table;
}

}  // namespace ts
