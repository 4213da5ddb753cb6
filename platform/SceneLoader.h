#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"

namespace ts {

// A scene file that cannot be built. The message names the file, the object and the
// field: "content/GameScene.json: object 'Hall/Table', TouchArea.onTouch: no step
// 'TouchTabel' on GameManager".
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The texts of one language: key -> string. A UI text written "@key" in a scene file is
// looked up here.
using StringTable = FlatMap<std::string, std::string>;

// Reads a JSON scene file once and builds fresh scenes from it (a reload rebuilds from
// the parsed data without touching the disk again).
class SceneLoader {
 public:
  SceneLoader(const ComponentRegistry& registry, StringTable strings);
  ~SceneLoader();

  // Parses and checks the file; throws SceneLoadError.
  void LoadFile(const std::string& path);
  // The same from text already read; `fileNameForMessages` names it in errors.
  void LoadText(const std::string& text, const std::string& fileNameForMessages);

  // Builds the scene: objects, assets, components with their fields, then each
  // behaviour's creation step (Awake). Throws SceneLoadError.
  std::unique_ptr<Scene> Build(Services& services) const;
  const std::string& sceneName() const;
  // The texts of every scene built from now on (a language switched while the game runs).
  void SetStrings(StringTable strings);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Sets every text of `scene` that came from a string table again from `strings`, then
// lets each behaviour redo the texts it set itself (Behaviour::TextsChanged). Returns the
// keys `strings` lacks; when there are any, nothing is changed.
std::vector<std::string> Retext(Scene& scene, const StringTable& strings);

// Reads a string table file ({"key": "text", ...}); throws SceneLoadError.
StringTable LoadStringTable(const std::string& path);
// The same from text already read; `fileNameForMessages` names it in errors.
StringTable ParseStringTable(const std::string& text, const std::string& fileNameForMessages);

}  // namespace ts
