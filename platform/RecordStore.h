#pragma once

#include <string>

#include "platform/Store.h"

namespace ts {

// Named text slots that can refuse: the browser's localStorage in the web build, a map in
// tests. Any operation may fail (storage disabled, quota, private mode).
class RecordSlots {
 public:
  enum class Status { Ok, Missing, Refused };
  virtual ~RecordSlots() = default;
  virtual Status Read(const std::string& key, std::string& text, std::string& error) = 0;
  virtual bool Write(const std::string& key, const std::string& text, std::string& error) = 0;
};

// The saved-value store kept as one text record in one slot. Values live in memory; the
// record is rewritten whole at the end of each frame that changed anything, so a reader
// never sees half a frame. A slot that refuses leaves the game playing in memory (with a
// report); a damaged record is copied to a new slot and reported, never overwritten.
class RecordStore : public Store {
 public:
  static constexpr const char* kDefaultKey = "three-spells.save";

  RecordStore(RecordSlots& slots, Reporter report = ReportToStderr, std::string key = kDefaultKey);

  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  int32_t GetInt(const std::string& key) override { return m_values.GetInt(key); }
  float GetFloat(const std::string& key) override { return m_values.GetFloat(key); }
  bool HasKey(const std::string& key) override { return m_values.HasKey(key); }
  void DeleteAll() override;
  void EndFrame() override;

  // False once the record must not or cannot be written: the game plays in memory.
  bool persistent() const { return m_persistent; }
  const std::string& key() const { return m_key; }

  // The record's text form, and its reading: false with a reason for a damaged one.
  static std::string Serialize(const MemoryStore& values);
  static bool Parse(const std::string& text, MemoryStore& values, std::string& reason);

  // Another copy of the game owns the record: its values stay readable (Continue works),
  // nothing is written over them, and the player is told.
  void PlayWithoutSaving(const std::string& why);

 private:
  void Open();

  RecordSlots& m_slots;
  Reporter m_report;
  std::string m_key;
  MemoryStore m_values;
  bool m_persistent = true;  // the slot may be written
  bool m_dirty = false;
  bool m_failing = false;  // the last write was refused (reported once per streak)
};

}  // namespace ts
