#include "platform/RecordStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ts {

namespace {

// The ordered flavour, as the scene loader uses: one copy of the JSON code in the web build.
using Json = nlohmann::ordered_json;

constexpr const char* kFormat = "three-spells-save";
constexpr int kVersion = 1;

// JSON has no NaN or infinity; the game never writes them, but a stray one must not turn
// the whole record into a damaged one at the next start.
Json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);
}

bool FloatFromJson(const Json& j, float& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "nan")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf")
    out = std::numeric_limits<float>::infinity();
  else if (s == "-inf")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

}  // namespace

RecordStore::RecordStore(RecordSlots& slots, Reporter report, std::string key)
    : m_slots(slots), m_report(std::move(report)), m_key(std::move(key)) {
  Open();
}

std::string RecordStore::Serialize(const MemoryStore& values) {
  Json ints = Json::object();
  Json floats = Json::object();
  for (const auto& [key, v] : values.values()) {
    if (v.isFloat)
      floats[key] = FloatToJson(v.f);
    else
      ints[key] = v.i;
  }
  Json record = {{"format", kFormat}, {"version", kVersion}, {"ints", ints}, {"floats", floats}};
  return record.dump();
}

bool RecordStore::Parse(const std::string& text, MemoryStore& values, std::string& reason) {
  Json record = Json::parse(text, nullptr, false);
  if (record.is_discarded()) {
    reason = "not valid JSON";
    return false;
  }
  if (!record.is_object() || record.value("format", Json()) != kFormat) {
    reason = "not a Three Spells save record";
    return false;
  }
  if (record.value("version", Json()) != kVersion) {
    reason = "unknown version " + record.value("version", Json()).dump();
    return false;
  }
  auto ints = record.find("ints");
  auto floats = record.find("floats");
  if (ints == record.end() || !ints->is_object() || floats == record.end() ||
      !floats->is_object()) {
    reason = "'ints' and 'floats' must be objects";
    return false;
  }
  MemoryStore read;
  for (auto it = ints->begin(); it != ints->end(); ++it) {
    const Json& v = it.value();
    bool fits = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
      reason = "ints." + it.key() + ": " + v.dump() + " is not a 32-bit integer";
      return false;
    }
    read.SetInt(it.key(), static_cast<int32_t>(v.get<int64_t>()));
  }
  for (auto it = floats->begin(); it != floats->end(); ++it) {
    float f = 0;
    if (!FloatFromJson(it.value(), f)) {
      reason = "floats." + it.key() + ": " + it.value().dump() + " is not a 32-bit float";
      return false;
    }
    if (read.HasKey(it.key())) {
      reason = "'" + it.key() + "' is both an int and a float";
      return false;
    }
    read.SetFloat(it.key(), f);
  }
  values = std::move(read);
  return true;
}

void RecordStore::Open() {
  std::string text, error;
  switch (m_slots.Read(m_key, text, error)) {
    case RecordSlots::Status::Missing:
      return;
    case RecordSlots::Status::Refused:
      m_persistent = false;
      m_report("cannot read the saved game '" + m_key + "' (" + error +
               "); playing without saving");
      return;
    case RecordSlots::Status::Ok:
      break;
  }
  std::string reason;
  if (Parse(text, m_values, reason)) return;

  // Keep the damaged record under the first free key, then start afresh. If it cannot be
  // kept, the record stays where it is and this game is not saved.
  for (int n = 1; n < 1000; ++n) {
    std::string aside = m_key + ".damaged." + std::to_string(n);
    std::string ignored;
    RecordSlots::Status status = m_slots.Read(aside, ignored, error);
    if (status == RecordSlots::Status::Ok) continue;
    if (status == RecordSlots::Status::Missing && m_slots.Write(aside, text, error)) {
      m_report("the saved game '" + m_key + "' is damaged (" + reason + "); kept it as '" + aside +
               "' and started a new one");
      return;
    }
    break;
  }
  m_persistent = false;
  m_report("the saved game '" + m_key + "' is damaged (" + reason +
           ") and could not be set aside (" + error + "); playing without saving");
}

void RecordStore::SetInt(const std::string& key, int32_t value) {
  m_values.SetInt(key, value);
  m_dirty = true;
}

void RecordStore::SetFloat(const std::string& key, float value) {
  m_values.SetFloat(key, value);
  m_dirty = true;
}

void RecordStore::DeleteAll() {
  m_values.DeleteAll();
  m_dirty = true;
}

void RecordStore::EndFrame() {
  if (!m_dirty || !m_persistent) return;
  std::string error;
  if (m_slots.Write(m_key, Serialize(m_values), error)) {
    m_dirty = false;
    if (m_failing) m_report("saving works again");
    m_failing = false;
    return;
  }
  // The record holds every value, so the next frame that changes something tries again
  // with all of them; retrying every frame would only repeat the refusal.
  if (!m_failing)
    m_report("cannot save the game (" + error + "); playing on, progress kept in memory");
  m_failing = true;
  m_dirty = false;
}

}  // namespace ts
