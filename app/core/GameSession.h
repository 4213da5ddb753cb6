#pragma once

#include <memory>
#include <string>

#include "app/core/AppOptions.h"
#include "platform/Callback.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace ts {

// One running game: the component registry, the parsed scene file with its string table,
// the services and the engine. Every entry point (headless runner, window, web) makes one
// and then drives `engine().Frame(dt)` in its own way.
class GameSession {
 public:
  // The rooms' grid (content/tools/README.md): a touch reaches nothing beyond the walls.
  static constexpr float kRoomGrid = 10;

  // Throws SceneLoadError for a broken scene or string table.
  // `trace`, when set, receives one line per view change, shown or hidden object, sound
  // and delayed step, from the first object the scene builds.
  GameSession(const AppOptions& options, Store& store, AudioOut& audio, Adverts& adverts,
              Input& input, Callback<void(const std::string&)> trace = {});
  // The same from the scene file and its string table already in memory (the web build
  // has no file system); `sceneFile` names the scene in messages.
  GameSession(const std::string& sceneText, const std::string& sceneFile, StringTable strings,
              const AppOptions& options, Store& store, AudioOut& audio, Adverts& adverts,
              Input& input, Callback<void(const std::string&)> trace = {});

  Engine& engine() { return *m_engine; }
  Scene& scene() { return m_engine->scene(); }
  Services& services() { return m_services; }
  const std::string& language() const { return m_language; }
  // Sets every text of the running game in `language` ("ja", "en") and builds later scenes
  // (reloads) in it too; false with the reason (no such table, a text it lacks), and then
  // nothing changes. The game's own settings ask for it through Services::switchLanguage.
  bool SwitchLanguage(const std::string& language, std::string& error);
  // Where the string table of a language comes from (the file constructor reads the one
  // beside the scene file); a host without one cannot switch.
  using StringSource = Callback<bool(const std::string& language, StringTable& out,
                                     std::string& error)>;
  void SetStringSource(StringSource source) { m_strings = std::move(source); }
  // Told after a switch, so the host loads what drawing the new texts needs (glyphs).
  Callback<void(const std::string&)> onLanguage;

  // Switches to another store (the runner's restart reopens the file).
  void SetStore(Store& store) { m_services.store = &store; }

  static std::string DefaultScenePath();  // content/GameScene.json of this build

 private:
  void Start(const AppOptions& options, Store& store, AudioOut& audio, Adverts& adverts,
             Input& input, Callback<void(const std::string&)> trace);

  ComponentRegistry m_registry;
  std::string m_language;
  StringSource m_strings;
  std::unique_ptr<SceneLoader> m_loader;
  Services m_services;
  std::unique_ptr<Engine> m_engine;
};

}  // namespace ts
