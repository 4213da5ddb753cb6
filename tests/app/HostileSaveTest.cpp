#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"
#include "core/SavedKeys.h"
#include "inventory/WarpManager.h"
#include "platform/SceneObject.h"

namespace ts {
namespace {

// A value someone could leave in the save file for a key of one type.
struct Hostile {
  const char* name;
  bool missing = false;
  bool asFloat = false;  // the value's own type, which may not be the key's
  int32_t i = 0;
  float f = 0;
};

const Hostile kForInts[] = {
    {"missing", true},
    {"a float", false, true, 0, 1.5f},
    {"-1", false, false, -1},
    // Outside every flag's values, every picture table and the empty memory slot (100).
    {"101", false, false, 101},
    {"INT_MIN", false, false, INT_MIN},
    {"INT_MAX", false, false, INT_MAX},
};

const Hostile kForFloats[] = {
    {"missing", true},
    {"an int", false, false, 1},
    {"-1", false, true, 0, -1},
    {"45", false, true, 0, 45},
    {"1e30", false, true, 0, 1e30f},
    {"FLT_MAX", false, true, 0, FLT_MAX},
    {"-FLT_MAX", false, true, 0, -FLT_MAX},
    {"NaN", false, true, 0, std::numeric_limits<float>::quiet_NaN()},
    {"inf", false, true, 0, std::numeric_limits<float>::infinity()},
    {"-inf", false, true, 0, -std::numeric_limits<float>::infinity()},
    {"denormal", false, true, 0, std::numeric_limits<float>::denorm_min()},
};

bool OnRoomGrid(Vector3 p, float yaw) {
  bool atCentre = false;
  for (const Vector3& c : WarpManager::kRoomCentres)
    atCentre |= std::fabs(p.x - c.x) <= 1e-3f && std::fabs(p.z - c.z) <= 1e-3f;
  float off = std::remainder(yaw, 90.0f);
  return atCentre && std::isfinite(yaw) && std::fabs(off) <= 0.01f;
}

// Every key of the table, every hostile value of its type, one at a time on an
// otherwise sound save: Continue brings up a game on the room grid that takes a turn, and
// a non-finite float is told.
TEST(HostileSave, EveryKeyWithEveryHostileValueContinuesIntoAPlayableGame) {
  AppOptions options;
  options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
  options.lang = "en";
  options.store = "memory";
  std::ostringstream trace, out, err;
  HeadlessHost host(options, trace);
  std::vector<std::string> reports;
  host.Session().services().report = [&](std::string_view m) { reports.emplace_back(m); };
  Store& store = *host.Session().services().store;

  for (const saved::KeyInfo& key : saved::kAllKeys) {
    for (int index = key.first; index <= key.last; ++index) {
      const std::string name = key.family ? key.name + std::to_string(index) : key.name;
      for (const Hostile& h : key.isFloat ? std::span<const Hostile>(kForFloats)
                                          : std::span<const Hostile>(kForInts)) {
        SCOPED_TRACE(name + " = " + h.name);
        store.DeleteAll();
        // A saved game: one turn made, so Continue is offered (unless that key is missing).
        if (!h.missing || name != saved::kSaveCameraRot.name)
          store.SetFloat(saved::kSaveCameraRot.name, 90);
        if (!h.missing) {
          if (h.asFloat)
            store.SetFloat(name, h.f);
          else
            store.SetInt(name, h.i);
        }
        reports.clear();
        const bool offered = store.HasKey(saved::kSaveCameraRot.name);
        std::string script = "reload\nwait 1.1\n";
        if (offered) script += "tap ContinueButton\nwait 0.6\nexpect active MainCamera\n";
        ScriptRunner runner("hostile.txt", host, out, err);
        ASSERT_EQ(runner.RunText(script), 0) << err.str();
        if (!offered) continue;

        SceneObject* view = host.Session().scene().Find("MainCamera");
        ASSERT_NE(view, nullptr);
        const float yaw = view->eulerAngles().y;
        EXPECT_TRUE(OnRoomGrid(view->position(), yaw))
            << view->position().x << " " << view->position().z << " yaw " << yaw;
        ASSERT_EQ(ScriptRunner("hostile.txt", host, out, err).RunText("tap RightButton\n"), 0)
            << err.str();
        EXPECT_NEAR(std::remainder(view->eulerAngles().y - yaw - 90, 360.0f), 0, 0.01f);

        if (key.isFloat && h.asFloat && !std::isfinite(h.f)) {
          bool told = false;
          for (const std::string& r : reports) told |= r.find(name) != std::string::npos;
          EXPECT_TRUE(told) << "no report names " << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ts
