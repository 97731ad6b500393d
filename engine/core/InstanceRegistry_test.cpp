/*
 * Tests the registry's order, its handling of unknown items and the separation of lists by type.
 * The items are locals while the lists are static, so every test takes out what it added and
 * leaves no dangling pointers behind.
 */
#include "engine/core/InstanceRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Each test has its own item type: the lists live as long as the program.
template <int N>
struct Item {
  // Plays no part in the registry, which compares addresses.
  int id;
};

TEST(InstanceRegistryTest, KeepsTheOrderOfAddingThroughRemovalsAndReadding) {
  using R = InstanceRegistry<Item<1>>;
  Item<1> a{1}, b{2}, c{3}, d{4};
  for (Item<1>* i : {&a, &b, &c, &d}) R::Add(i);
  EXPECT_EQ(R::list(), (std::vector<Item<1>*>{&a, &b, &c, &d}));
  // Taken from the middle, to show that the gap closes without reordering the others.
  R::Remove(&b);
  EXPECT_EQ(R::list(), (std::vector<Item<1>*>{&a, &c, &d}));
  R::Add(&b);  // enabled again: it comes last
  EXPECT_EQ(R::list(), (std::vector<Item<1>*>{&a, &c, &d, &b}));
  R::Remove(&a);
  R::Remove(&b);
  EXPECT_EQ(R::list(), (std::vector<Item<1>*>{&c, &d}));
  R::Remove(&c);
  R::Remove(&d);
  EXPECT_TRUE(R::list().empty());
}

TEST(InstanceRegistryTest, RemovingOneNeverAddedChangesNothing) {
  using R = InstanceRegistry<Item<2>>;
  Item<2> a{1}, b{2}, stranger{3};
  R::Remove(&stranger);  // on an empty list
  EXPECT_TRUE(R::list().empty());
  R::Add(&a);
  R::Add(&b);
  R::Remove(&stranger);
  EXPECT_EQ(R::list(), (std::vector<Item<2>*>{&a, &b}));
  R::Remove(&a);
  // The second removal finds nothing and must leave b alone.
  R::Remove(&a);  // a second time
  EXPECT_EQ(R::list(), (std::vector<Item<2>*>{&b}));
  R::Remove(&b);
}

// Item<3> and Item<4> have the same layout, so only the template argument separates their lists.
TEST(InstanceRegistryTest, EachClassHasItsOwnList) {
  using R3 = InstanceRegistry<Item<3>>;
  using R4 = InstanceRegistry<Item<4>>;
  Item<3> a{1};
  Item<4> b{2};
  R3::Add(&a);
  R4::Add(&b);
  EXPECT_EQ(R3::list(), (std::vector<Item<3>*>{&a}));
  EXPECT_EQ(R4::list(), (std::vector<Item<4>*>{&b}));
  R3::Remove(&a);
  EXPECT_TRUE(R3::list().empty());
  EXPECT_EQ(R4::list().size(), 1u);
  R4::Remove(&b);
}

}  // namespace
}  // namespace engine
