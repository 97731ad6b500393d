/*
 * Exercises the queue through its public methods: reads that span chunks, the length limits of the
 * copying add, and the sharing add. Unread length is checked alongside the bytes, so a read that
 * consumed too much or too little would show.
 */
#include "core/BufferControl.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BufferControlTest, GetBufferReadsAcrossChunks) {
  BufferControl b;
  b.AddBuffer({1, 2, 3});
  b.AddBuffer({4, 5, 6, 7, 8});
  EXPECT_EQ(b.GetAllBufferLength(), 8);
  // Uses up the first chunk and one byte of the second, which leaves 8 - 4 = 4.
  EXPECT_EQ(b.GetBuffer(4), Bytes({1, 2, 3, 4}));
  EXPECT_EQ(b.GetAllBufferLength(), 4);
  EXPECT_FALSE(b.GetBuffer(5).has_value());
  EXPECT_EQ(b.GetAllBufferLength(), 4) << "a refused read takes nothing";
  EXPECT_EQ(b.GetBuffer(4), Bytes({5, 6, 7, 8}));
  EXPECT_EQ(b.GetAllBufferLength(), 0);
}

TEST(BufferControlTest, AddBufferCopiesTheAskedLength) {
  BufferControl b;
  Bytes source{9, 8, 7, 6};
  b.AddBuffer(source, 2);
  b.AddBuffer(source, 0);
  b.AddBuffer(source, -5);
  b.AddBuffer(source, 99);  // never past the end of the array
  // Changing the source after the adds shows that the queue holds its own copy.
  source[0] = 0;
  // The four adds contribute 2, 0, 0 and 4 bytes.
  EXPECT_EQ(b.GetAllBufferLength(), 6);
  EXPECT_EQ(b.GetBuffer(6), Bytes({9, 8, 9, 8, 7, 6}));
}

TEST(BufferControlTest, NoCopySharesAndEmptyIsSkipped) {
  BufferControl b;
  auto shared = std::make_shared<const Bytes>(Bytes{1, 2});
  b.AddBufferNoCopy(shared);
  b.AddBufferNoCopy(std::make_shared<const Bytes>());
  b.AddBufferNoCopy(nullptr);
  // One reference is held here and one by the queue; a copy of the bytes would leave the count at
  // 1.
  EXPECT_EQ(shared.use_count(), 2);
  EXPECT_EQ(b.GetAllBufferLength(), 2);
  EXPECT_FALSE(b.IsHaveBuffer(0));
  EXPECT_FALSE(b.IsHaveBuffer(-1));
  EXPECT_TRUE(b.IsHaveBuffer(2));
  EXPECT_FALSE(b.IsHaveBuffer(3));
  EXPECT_FALSE(b.GetBuffer(0).has_value());
  b.Reset();
  EXPECT_EQ(b.GetAllBufferLength(), 0);
}

}  // namespace
