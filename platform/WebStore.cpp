/*
 * Backs a RecordStore with the browser's localStorage. Small JavaScript functions make the storage
 * calls and hand strings back as heap memory, which the C++ side copies and frees. The slots turn
 * their return codes into a Status or a bool, and the constructor then settles whether this tab
 * may save.
 */
#include "platform/WebStore.h"

#include <emscripten.h>

#include <cstdlib>

namespace ts {

namespace {

// clang-format off
// Each call returns 1 (done), 0 (missing, reads only) or -1 (refused; *error holds why).
// Any access to localStorage may throw: disabled storage, private modes, a full quota.
EM_JS(int, TsStorageRead, (const char* key, char** text, char** error), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    // getItem gives null only for a missing key; a stored empty string goes on and returns 1 with
    // an empty text.
    if (v == null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    // HEAPU32 is indexed by 32-bit words, so the byte address is divided by four: address 64 is
    // word 16.
    HEAPU32[text >> 2] = p;
    return 1;
  } catch (e) {
    var m = String(e && e.name || e);
    var k = lengthBytesUTF8(m) + 1;
    var q = _malloc(k);
    stringToUTF8(m, q, k);
    HEAPU32[error >> 2] = q;
    return -1;
  }
});

EM_JS(int, TsStorageWrite, (const char* key, const char* text, char** error), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    var m = String(e && e.name || e);
    var k = lengthBytesUTF8(m) + 1;
    var q = _malloc(k);
    stringToUTF8(m, q, k);
    HEAPU32[error >> 2] = q;
    return -1;
  }
});

EM_JS(void, TsStorageAskPersist, (), {
  var s = navigator.storage;
  if (!s || !s.persist) return;
  s.persisted().then(function(p) { return p || s.persist(); }).catch(function(){});
});

// Whether another tab of this browser holds the saved game (web/shell.js).
EM_JS(int, TsSaveInUse, (), { return Module.tsSaveInUse ? 1 : 0; });

EM_JS(void, TsConsoleWarn, (const char* text), {
  console.warn("three-spells: " + UTF8ToString(text));
});
// clang-format on

std::string Take(char* p) {
  // A pointer the JavaScript side never set is still null: it reads as an empty string, and
  // freeing it does nothing.
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

class LocalStorageSlots : public RecordSlots {
 public:
  Status Read(const std::string& key, std::string& text, std::string& error) override {
    char* t = nullptr;
    char* e = nullptr;
    int r = TsStorageRead(key.c_str(), &t, &e);
    text = Take(t);
    error = Take(e);
    return r > 0 ? Status::Ok : r == 0 ? Status::Missing : Status::Refused;
  }
  bool Write(const std::string& key, const std::string& text, std::string& error) override {
    char* e = nullptr;
    int r = TsStorageWrite(key.c_str(), text.c_str(), &e);
    error = Take(e);
    return r > 0;
  }
};

}  // namespace

void ConsoleReport::operator()(std::string_view message) const {
  TsConsoleWarn(std::string(message).c_str());
}

WebStore::WebStore(Reporter report, std::string key)
    : WebStore(std::make_unique<LocalStorageSlots>(), std::move(report), std::move(key)) {}

// The base is built first, from a reference to the slots; moving the unique_ptr afterwards changes
// the owner but not the object's address, so that reference holds.
WebStore::WebStore(std::unique_ptr<RecordSlots> slots, Reporter report, std::string key)
    : RecordStore(*slots, std::move(report), std::move(key)), m_ownedSlots(std::move(slots)) {
  if (persistent() && TsSaveInUse())
    PlayWithoutSaving("the saved game '" + this->key() +
                      "' is in use in another tab; this one plays without saving");
  // Asked anew, so a store no longer persistent after the check above requests nothing.
  if (persistent()) TsStorageAskPersist();
}

WebStore::~WebStore() = default;

}  // namespace ts
