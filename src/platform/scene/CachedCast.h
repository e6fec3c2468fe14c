#pragma once
// dynamic_cast for the scene's searches, remembering per target type which concrete types are one.
// A failed dynamic_cast walks the whole class chain comparing type names; the searches of
// components and systems ask the same few questions every frame.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace pr {
namespace detail {

/// Concrete types already asked about for one target type: whether each is one. A small open
/// table; once its probe run is full, a question goes to dynamic_cast unremembered.
struct CastAnswers {
  static constexpr std::size_t kSlots = 64;
  static constexpr std::size_t kProbes = 8;
  const std::type_info* types[kSlots] = {};
  bool isTarget[kSlots] = {};
};
template <class T> inline CastAnswers g_castAnswers;

}  // namespace detail

/// `dynamic_cast<T*>(p)` for a polymorphic, non-null `p`.
template <class T, class Base> T* CachedCast(Base* p) {
  if constexpr (requires { static_cast<T*>(p); }) {
    // Base is a plain (non-virtual) base of T: once the concrete type is known to be a T, the
    // static cast gives the same pointer.
    detail::CastAnswers& answers = detail::g_castAnswers<T>;
    const std::type_info* type = &typeid(*p);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % detail::CastAnswers::kSlots;
    for (std::size_t probe = 0; probe < detail::CastAnswers::kProbes; ++probe) {
      if (answers.types[slot] == type) return answers.isTarget[slot] ? static_cast<T*>(p) : nullptr;
      if (!answers.types[slot]) {
        T* cast = dynamic_cast<T*>(p);
        answers.types[slot] = type;
        answers.isTarget[slot] = cast != nullptr;
        return cast;
      }
      slot = (slot + 1) % detail::CastAnswers::kSlots;
    }
  }
  return dynamic_cast<T*>(p);
}

}  // namespace pr
