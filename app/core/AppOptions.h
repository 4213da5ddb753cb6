#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Adverts.h"

namespace ts {

// The command line of `three-spells`, shared by the headless runner, the desktop window
// and the web build.
struct AppOptions {
  bool headless = false;
  std::string script;          // --script FILE
  std::string scenePath;       // --scene FILE; empty means content/GameScene.json
  std::string store;           // --store memory|PATH; empty: the user's save file when
                               // playing, memory when running a script
  bool trace = false;          // --trace
  std::string lang;            // --lang ja|en; empty: from the system locale
  std::string screenshot;      // --screenshot OUT.png (window + script)
  std::string record;          // --record FILE: the session as a play script
  bool noAds = false;          // --no-ads: no banner and no interstitial ever loads
  bool ads = false;            // --ads (headless): every advert loads, each interstitial
                               // is closed as soon as it shows
  std::string settingsPath;    // --settings FILE (advert unit identifiers)
  AdvertSettings adUnits;      // after the settings file and the --ad-* flags
  int windowWidth = 540;       // --size WxH
  int windowHeight = 960;
  bool saveCode = false;       // --save-code: print the saved game's code and quit
  bool help = false;
};

// Parses argv; on a bad command line returns nullopt and puts a message in `error`.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string& error);
const char* UsageText();

// "ja" or "en" from LC_ALL, LC_MESSAGES or LANG (in that order); English otherwise.
std::string LanguageFromLocale();

// The user's save file: $XDG_DATA_HOME/three-spells/save.sqlite3, by default under
// ~/.local/share. Creates the folder.
std::string DefaultSavePath();

}  // namespace ts
