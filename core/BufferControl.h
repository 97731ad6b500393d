// A queue of byte chunks read in order across chunk borders.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BufferControl {
 public:
  struct BufferInfo {
    std::shared_ptr<const std::vector<uint8_t>> buffer;
    int bufferLength = 0;
    int offset = 0;
    int readLength() const { return bufferLength - offset; }
  };

  // A copy of the first bufferLength bytes (all of them for -1); nothing for
  // 0 or fewer, and never more than the array holds.
  void AddBuffer(const std::vector<uint8_t>& buffer, int bufferLength = -1);
  // Shares the caller's array unless it is empty.
  void AddBufferNoCopy(std::shared_ptr<const std::vector<uint8_t>> buffer);
  bool IsHaveBuffer(int n) const;
  // The next n bytes, or nothing when fewer are available (or n is not positive).
  std::optional<std::vector<uint8_t>> GetBuffer(int n);
  int GetAllBufferLength() const;
  void Reset() { _buffers.clear(); }

 private:
  std::vector<BufferInfo> _buffers;  // oldest first
};
