#include "platform/RecordStore.h"

#include <cmath>
#include <limits>

#include "platform/JsonDoc.h"
#include "platform/NumberText.h"

namespace ts {

namespace {

constexpr const char* kFormat = "three-spells-save";
constexpr int kVersion = 1;

// JSON has no NaN or infinity; the game never writes them, but a stray one must not turn
// the whole record into a damaged one at the next start.
std::string FloatToJson(float f) {
  if (std::isnan(f)) return "\"nan\"";
  if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
  return FormatFloat(f);
}

bool FloatFromJson(const JsonValue& j, float& out) {
  if (j.IsNumber()) {
    double d = j.AsNumber();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.IsString()) return false;
  std::string_view s = j.AsString();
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
  std::string ints, floats;
  for (const auto& [key, v] : values.values()) {
    std::string& list = v.isFloat ? floats : ints;
    if (!list.empty()) list += ',';
    list += JsonQuote(key) + ":" + (v.isFloat ? FloatToJson(v.f) : std::to_string(v.i));
  }
  return std::string("{\"format\":\"") + kFormat + "\",\"version\":" + std::to_string(kVersion) +
         ",\"ints\":{" + ints + "},\"floats\":{" + floats + "}}";
}

bool RecordStore::Parse(const std::string& text, MemoryStore& values, std::string& reason) {
  JsonDoc doc;
  std::string error;
  if (!ParseJson(text, doc, error)) {
    reason = "not valid JSON (" + error + ")";
    return false;
  }
  JsonValue record = doc.root();
  JsonValue format = record.IsObject() ? record.Find("format") : JsonValue();
  if (!format || format.AsString() != kFormat) {
    reason = "not a Three Spells save record";
    return false;
  }
  JsonValue version = record.Find("version");
  if (!version || !version.IsNumber() || version.AsNumber() != kVersion) {
    reason = "unknown version " + (version ? version.Dump() : std::string("null"));
    return false;
  }
  JsonValue ints = record.Find("ints");
  JsonValue floats = record.Find("floats");
  if (!ints || !ints.IsObject() || !floats || !floats.IsObject()) {
    reason = "'ints' and 'floats' must be objects";
    return false;
  }
  MemoryStore read;
  for (JsonValue v : ints) {
    std::string key(v.key());
    bool fits = v.IsInteger() && v.AsNumber() >= std::numeric_limits<int32_t>::min() &&
                v.AsNumber() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
      reason = "ints." + key + ": " + v.Dump() + " is not a 32-bit integer";
      return false;
    }
    read.SetInt(key, static_cast<int32_t>(v.AsNumber()));
  }
  for (JsonValue v : floats) {
    std::string key(v.key());
    float f = 0;
    if (!FloatFromJson(v, f)) {
      reason = "floats." + key + ": " + v.Dump() + " is not a 32-bit float";
      return false;
    }
    if (read.HasKey(key)) {
      reason = "'" + key + "' is both an int and a float";
      return false;
    }
    read.SetFloat(key, f);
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
      Notify(StoreNotice::NotKept);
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
      Notify(StoreNotice::SetAside);
      return;
    }
    break;
  }
  m_persistent = false;
  m_report("the saved game '" + m_key + "' is damaged (" + reason +
           ") and could not be set aside (" + error + "); playing without saving");
  Notify(StoreNotice::NotKept);
}

void RecordStore::PlayWithoutSaving(const std::string& why) {
  if (!m_persistent) return;
  m_persistent = false;
  m_report(why);
  Notify(StoreNotice::InUse);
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
    if (m_failing) {
      m_report("saving works again");
      Notify(StoreNotice::Recovered);
    }
    m_failing = false;
    return;
  }
  // The record holds every value, so the next frame that changes something tries again
  // with all of them; retrying every frame would only repeat the refusal.
  if (!m_failing) {
    m_report("cannot save the game (" + error + "); playing on, progress kept in memory");
    Notify(StoreNotice::NotKept);
  }
  m_failing = true;
  m_dirty = false;
}

}  // namespace ts
