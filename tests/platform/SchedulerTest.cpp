#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace ts {
namespace {

constexpr float kDt = 0.1f;

// A delayed-step request, made by the probe's start step (frame 0: the start step, which
// runs in frame 1) or by its per-frame step in the given frame.
struct Request {
  int frame;
  const char* step;
  float delay;
};

struct Log {
  int frame = 0;  // the frame being run, counted from 1
  std::vector<std::string> lines;
};

// Logs "frame:step" for every step it runs. "Again" requests itself until it has run
// `againTimes` times; "Spawn" requests "A" with no delay; "Reload" asks for a reload.
class Probe : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Probe";
  const char* TypeName() const override { return kTypeName; }
  static const ts::StepDef kSteps[];
  std::span<const ts::StepDef> Steps() const override { return {kSteps, 7}; }
  Probe(Log& log, std::vector<Request> requests, float againDelay, int againTimes)
      : m_log(log),
        m_requests(std::move(requests)),
        m_againDelay(againDelay),
        m_againTimes(againTimes) {
  }
  void Start() override { RequestFor(0); }
  void Update() override { RequestFor(m_log.frame); }

 private:
  void RequestFor(int frame) {
    for (const Request& r : m_requests)
      if (r.frame == frame) Invoke(r.step, r.delay);
  }
  void Record(const char* step) { m_log.lines.push_back(std::to_string(m_log.frame) + ":" + step); }
  void A() { Record("A"); }
  void B() { Record("B"); }
  void C() { Record("C"); }
  void Again() {
    Record("Again");
    if (++m_againRuns < m_againTimes) Invoke("Again", m_againDelay);
  }
  void Spawn() {
    Record("Spawn");
    Invoke("A", 0);
  }
  void Reload() {
    Record("Reload");
    scene().RequestReload(scene().name());
  }
  void Touched(int) {}

  Log& m_log;
  std::vector<Request> m_requests;
  float m_againDelay;
  int m_againTimes;
  int m_againRuns = 0;
};

const ts::StepDef Probe::kSteps[] = {
    ts::Step("A", &Probe::A),
    ts::Step("B", &Probe::B),
    ts::Step("C", &Probe::C),
    ts::Step("Again", &Probe::Again),
    ts::Step("Spawn", &Probe::Spawn),
    ts::Step("Reload", &Probe::Reload),
    ts::Step("Touched", &Probe::Touched, 0, 99),
};

// An engine whose first scene holds one probe with the given requests; every scene it
// builds after a reload holds a probe with none.
class ProbeEngine {
 public:
  explicit ProbeEngine(std::vector<Request> requests, float againDelay = 0, int againTimes = 1) {
    m_services.input = &m_input;
    m_engine = std::make_unique<Engine>(
        m_services,
        [=, this](const std::string& name, Services& s) {
          auto scene = std::make_unique<Scene>(name, s);
          m_probe = scene->Add<Probe>(scene->CreateObject("Probe"), m_log,
                                      m_builds++ == 0 ? requests : std::vector<Request>{},
                                      againDelay, againTimes);
          return scene;
        },
        "Test");
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++m_log.frame;
      m_engine->Frame(kDt);
    }
  }

  Log m_log;
  Input m_input;
  Services m_services;
  std::unique_ptr<Engine> m_engine;
  Probe* m_probe = nullptr;
  int m_builds = 0;
};

// Each case runs `frames` frames and reads back which step ran in which frame.
struct SchedulerCase {
  const char* name;
  std::vector<Request> requests;
  int frames;
  const char* expected;  // "frame:step" in the order run
  float againDelay = 0;
  int againTimes = 1;
};

void PrintTo(const SchedulerCase& c, std::ostream* os) { *os << c.name; }

const SchedulerCase kSchedulerCases[] = {
    {"DueTimeOrder", {{0, "C", 0.3f}, {0, "A", 0.1f}, {0, "B", 0.2f}}, 5, "1:A 2:B 3:C"},
    {"TiesInRequestOrder", {{0, "B", 0.2f}, {0, "C", 0.2f}, {0, "A", 0.2f}}, 4, "2:B 2:C 2:A"},
    {"EarlierDueOvertakesEarlierRequest",
     {{0, "A", 0.3f}, {0, "B", 0.1f}, {0, "C", 0.3f}},
     5,
     "1:B 3:A 3:C"},
    {"TheSameStepTwiceRunsTwice", {{1, "A", 0.1f}, {1, "A", 0.1f}}, 4, "2:A 2:A"},
    {"NoDelayRunsInTheFrameOfTheRequest", {{2, "B", 0}, {2, "A", -1}}, 4, "2:B 2:A"},
    // A delay counts from the frame that asked, so one frame's delay is never none; a
    // start step counts from the scene load, one frame before the first frame's time.
    {"OneFramesDelayFromAPerFrameStep", {{2, "A", kDt}}, 5, "3:A"},
    {"TwoFramesDelayFromAStartStep", {{0, "A", 2 * kDt}}, 4, "2:A"},
    {"ASelfRequestRunsAgainInALaterFrame", {{0, "Again", 0}}, 6, "1:Again 2:Again 3:Again", 0, 3},
    {"ASelfRequestKeepsItsDelay", {{0, "Again", 0.2f}}, 9, "2:Again 4:Again 6:Again", 0.2f, 3},
    {"AStepAskedForByADueStepWaitsForTheNextFrame", {{1, "Spawn", 0}}, 4, "1:Spawn 2:A"},
};

class SchedulerCases : public ::testing::TestWithParam<SchedulerCase> {};

TEST_P(SchedulerCases, StepsRunInTheirFrames) {
  const SchedulerCase& c = GetParam();
  ProbeEngine engine(c.requests, c.againDelay, c.againTimes);
  engine.Run(c.frames);
  std::string ran;
  for (const std::string& line : engine.m_log.lines) ran += (ran.empty() ? "" : " ") + line;
  EXPECT_EQ(ran, c.expected);
  EXPECT_EQ(engine.m_engine->scene().scheduler().pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scheduler, SchedulerCases, ::testing::ValuesIn(kSchedulerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, AnUnknownOrArgumentTakingStepThrowsAndSchedulesNothing) {
  for (const char* step : {"Nope", "a", "Touched"}) {
    SCOPED_TRACE(step);
    ProbeEngine engine({});
    try {
      engine.m_engine->scene().scheduler().Invoke(engine.m_probe, step, 0.5f);
      ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("Probe"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(step), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.m_engine->scene().scheduler().pending(), 0u);
  }
}

TEST(Scheduler, AReloadDropsEveryPendingStep) {
  // A running chain, a step asked for in the frame of the reload and a far one: none of
  // them may run once the scene is gone.
  ProbeEngine engine({{0, "Again", 0}, {2, "Reload", 0}, {2, "B", kDt}, {0, "C", 5}}, 0, 1000);
  engine.Run(2);
  EXPECT_EQ(engine.m_builds, 2);
  EXPECT_EQ(engine.m_engine->scene().scheduler().pending(), 0u);
  engine.Run(100);
  EXPECT_EQ(engine.m_log.lines, (std::vector<std::string>{"1:Again", "2:Again", "2:Reload"}));
}

}  // namespace
}  // namespace ts
