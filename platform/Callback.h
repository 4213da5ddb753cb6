#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace ts {

// A copyable callable of one signature, used as std::function is, without its run-time
// type information: each kind of callable held costs three small functions here, where
// std::function's costs a class with eight virtual functions, its typeinfo and its
// mangled name (about 1 KB of the web build, brotli, over the engine's callbacks).
// Calling an empty one is a programming error (std::function would throw).
template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() noexcept = default;
  Callback(std::nullptr_t) noexcept {}  // NOLINT: as std::function converts from nullptr

  template <class F, class T = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<T, Callback> &&
                                     std::is_invocable_r_v<R, T&, Args...>>>
  Callback(F&& f) {  // NOLINT: as std::function converts from any callable
    // A null pointer makes an empty one (a function named directly never is null).
    using Given = std::remove_reference_t<F>;
    if constexpr (std::is_pointer_v<Given> || std::is_member_pointer_v<Given>) {
      if (f == nullptr) return;
    }
    m_target = new T(std::forward<F>(f));
    m_ops = &kOps<T>;
  }

  Callback(const Callback& other)
      : m_target(other.m_ops ? other.m_ops->copy(other.m_target) : nullptr), m_ops(other.m_ops) {}
  Callback(Callback&& other) noexcept
      : m_target(std::exchange(other.m_target, nullptr)),
        m_ops(std::exchange(other.m_ops, nullptr)) {}
  // By value: copies, moves, callables and nullptr all come through the constructors.
  Callback& operator=(Callback other) noexcept {
    std::swap(m_target, other.m_target);
    std::swap(m_ops, other.m_ops);
    return *this;
  }
  ~Callback() {
    if (m_ops) m_ops->destroy(m_target);
  }

  explicit operator bool() const noexcept { return m_ops != nullptr; }
  friend bool operator==(const Callback& c, std::nullptr_t) noexcept { return !c; }

  R operator()(Args... args) const { return m_ops->call(m_target, std::forward<Args>(args)...); }

 private:
  struct Ops {
    R (*call)(void* target, Args... args);
    void* (*copy)(const void* target);
    void (*destroy)(void* target);
  };
  template <class T>
  static constexpr Ops kOps = {
      [](void* target, Args... args) -> R {
        if constexpr (std::is_void_v<R>)
          std::invoke(*static_cast<T*>(target), std::forward<Args>(args)...);
        else
          return std::invoke(*static_cast<T*>(target), std::forward<Args>(args)...);
      },
      [](const void* target) -> void* { return new T(*static_cast<const T*>(target)); },
      [](void* target) { delete static_cast<T*>(target); },
  };

  void* m_target = nullptr;
  const Ops* m_ops = nullptr;
};

}  // namespace ts
