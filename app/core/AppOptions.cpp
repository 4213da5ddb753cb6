/*
 * Turns the command line into an AppOptions and finds the defaults that depend on the user's
 * environment. ParseCommandLine walks the arguments once, then reads the settings file, lays the
 * --ad-* values over it and checks options that need each other. A failure at any stage gives
 * nullopt with a message, so a caller gets complete options or none. The locale and save path
 * lookups stand apart from parsing: they read environment variables, and an empty variable counts
 * as unset.
 */
#include "app/core/AppOptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ts {

const char* UsageText() {
  return "usage: three-spells [options]\n"
         "  (no options)            play GameScene in a window with your saved game\n"
         "  --headless              no window\n"
         "  --script FILE           run a play script (one command per line)\n"
         "  --scene FILE            scene file (default: the game's GameScene)\n"
         "  --store memory|PATH     saved-value store (default: your save file when playing,\n"
         "                          memory when running a script)\n"
         "  --trace                 print views, shown/hidden objects, store writes, sounds, steps\n"
         "  --lang ja|en            language of the texts (default: the one chosen in the\n"
         "                          settings, else the system locale)\n"
         "  --screenshot OUT.png    with --script in a window: save the last frame\n"
         "  --record FILE           write the session as a play script that --headless\n"
         "                          --script FILE plays back exactly\n"
         "  --size WxH              window size in pixels (default 540x960)\n"
         "  --settings FILE         advert settings (lines: banner_top=ID, banner_bottom=ID,\n"
         "                          interstitial=ID)\n"
         "  --ad-top ID, --ad-bottom ID, --ad-interstitial ID   advert unit identifiers\n"
         "  --no-ads                no adverts: empty banners, no interstitial\n"
         "  --ads                   headless: adverts load (banners shown); each interstitial\n"
         "                          is closed as soon as it shows\n"
         "  --save-code             print the saved game (your save file, or --store PATH) as\n"
         "                          the code that Menu > Enter code restores on any device\n"
         "  --help                  this text\n";
}

namespace {

// Adds the file's identifiers to `ads`, leaving those it does not name as they were. Lines before
// a bad one are already stored when it returns false; ParseCommandLine then drops the whole
// AppOptions, so half-read settings go no further.
bool ReadSettings(const std::string& path, AdvertSettings& ads, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read settings file '" + path + "'";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and # lines are skipped, so the number in a message is the line's place
    // in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first '=' and trims nothing: `banner_top=a=b` gives the value `a=b`, while
    // `banner_top =a` fails as the unknown setting 'banner_top '.
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      error = path + ":" + std::to_string(number) + ": expected key=value";
      return false;
    }
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "banner_top") {
      ads.bannerTopUnit = value;
    } else if (key == "banner_bottom") {
      ads.bannerBottomUnit = value;
    } else if (key == "interstitial") {
      ads.interstitialUnit = value;
    } else {
      error = path + ":" + std::to_string(number) + ": unknown setting '" + key + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string& error) {
  AppOptions o;
  std::string adTop, adBottom, adInter;
  // Kept apart from the strings so that an empty identifier still counts as given: `--ad-top ""`
  // clears the one from the settings file.
  bool haveTop = false, haveBottom = false, haveInter = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves `i` onto it, so the loop does not
    // read it as an option. `a` stays bound to the option itself, which the message needs.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scenePath)) return std::nullopt;
    } else if (a == "--store") {
      if (!value(o.store)) return std::nullopt;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
      if (o.lang != "ja" && o.lang != "en") {
        error = "--lang must be ja or en, not '" + o.lang + "'";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--size") {
      std::string size;
      if (!value(size)) return std::nullopt;
      int w = 0, h = 0;
      char x = 0;
      std::istringstream in(size);
      // For `540x960` the first read stops at the x, the char takes it and the last read gives
      // 960. Each side must be 64 to 8192, so `540x40` is refused.
      if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--size must look like 540x960, not '" + size + "'";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--settings") {
      if (!value(o.settingsPath)) return std::nullopt;
    } else if (a == "--ad-top") {
      if (!value(adTop)) return std::nullopt;
      haveTop = true;
    } else if (a == "--ad-bottom") {
      if (!value(adBottom)) return std::nullopt;
      haveBottom = true;
    } else if (a == "--ad-interstitial") {
      if (!value(adInter)) return std::nullopt;
      haveInter = true;
    } else if (a == "--no-ads") {
      o.noAds = true;
    } else if (a == "--ads") {
      o.ads = true;
    } else if (a == "--save-code") {
      o.saveCode = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Read after the loop, so --settings and the --ad-* flags may come in any order.
  if (!o.settingsPath.empty() && !ReadSettings(o.settingsPath, o.adUnits, error))
    return std::nullopt;
  // Flags override the settings file.
  if (haveTop) o.adUnits.bannerTopUnit = adTop;
  if (haveBottom) o.adUnits.bannerBottomUnit = adBottom;
  if (haveInter) o.adUnits.interstitialUnit = adInter;
  // Waits for the whole command line, as --script may follow --screenshot.
  if (!o.screenshot.empty() && o.script.empty()) {
    error = "--screenshot needs --script";
    return std::nullopt;
  }
  return o;
}

std::string LanguageFromLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is set and not empty decides, even when it is not Japanese: LC_ALL=C
    // with LANG=ja_JP.UTF-8 gives "en".
    if (v && *v) return std::string(v).rfind("ja", 0) == 0 ? "ja" : "en";
  }
  return "en";
}

std::string DefaultSavePath() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  fs::path dir = base / "three-spells";
  std::error_code ec;
  // The error code keeps a failure from throwing; the path is returned either way.
  fs::create_directories(dir, ec);
  return (dir / "save.sqlite3").string();
}

}  // namespace ts
