// The remembered casts answer as dynamic_cast does, the first time and every time after.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/CachedCast.h"

namespace pr::test {
namespace {

// Checks CachedCast against dynamic_cast over a small class family that covers up, down and cross
// casts, a virtual base, and casts that fail. Each test walks its objects twice, so the second
// round asks again about pairs that the first round has already asked about.
struct Base {
  virtual ~Base() = default;
};
struct Middle : Base {};
struct Leaf : Middle {};
struct Other : Base {};
struct Mixin {
  virtual ~Mixin() = default;
};
struct WithMixin : Middle, Mixin {};  // the mixin is reached by a cross cast
struct Shared : virtual Base {};      // a virtual base: no static downcast
struct SharedLeaf : Shared {};
template <int N> struct Numbered : Base {};

// Comparing pointers checks the address as well as success: a cast to Mixin that found the right
// object but applied the wrong offset would fail here.
template <class T> bool SameAsDynamic(Base* p) { return CachedCast<T>(p) == dynamic_cast<T*>(p); }

TEST(CachedCast, AnswersAsDynamicCastForEveryPairAskedTwice) {
  std::vector<std::unique_ptr<Base>> objects;
  objects.push_back(std::make_unique<Base>());
  objects.push_back(std::make_unique<Middle>());
  objects.push_back(std::make_unique<Leaf>());
  objects.push_back(std::make_unique<Other>());
  objects.push_back(std::make_unique<WithMixin>());
  objects.push_back(std::make_unique<SharedLeaf>());
  for (int round = 0; round < 2; ++round) {
    for (auto& o : objects) {
      Base* p = o.get();
      EXPECT_TRUE(SameAsDynamic<Base>(p));
      EXPECT_TRUE(SameAsDynamic<Middle>(p));
      EXPECT_TRUE(SameAsDynamic<Leaf>(p));
      EXPECT_TRUE(SameAsDynamic<Other>(p));
      EXPECT_TRUE(SameAsDynamic<WithMixin>(p));
      EXPECT_TRUE(SameAsDynamic<Mixin>(p));
      EXPECT_TRUE(SameAsDynamic<Shared>(p));
      EXPECT_TRUE(SameAsDynamic<SharedLeaf>(p));
    }
  }
  // Agreement would also hold if both casts gave null, so the cross cast and the virtual base are
  // pinned as non-null.
  EXPECT_NE(CachedCast<Mixin>(objects[4].get()), nullptr);
  EXPECT_NE(CachedCast<Shared>(objects[5].get()), nullptr);
}

template <int... N> std::vector<std::unique_ptr<Base>> ManyKinds(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Base>> out;
  (out.push_back(std::make_unique<Numbered<N>>()), ...);
  return out;
}

TEST(CachedCast, StaysRightWithMoreConcreteTypesThanItRemembers) {
  // Numbered<7> must be among the generated types for the count below to reach 1, so kSlots has to
  // be at least 3: that gives types 0 to 8, while 2 would stop at 5.
  auto objects = ManyKinds(std::make_integer_sequence<int, 3 * detail::CastAnswers::kSlots>{});
  for (int round = 0; round < 2; ++round) {
    int found = 0;
    for (auto& o : objects) {
      EXPECT_TRUE(SameAsDynamic<Numbered<7>>(o.get()));
      found += CachedCast<Numbered<7>>(o.get()) != nullptr;
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
}  // namespace pr::test
