/*
 * Keeps byte chunks in arrival order and hands them out as one continuous stream. Each chunk
 * carries its own read offset, and a read checks the total unread length before it drains chunks
 * from the front. No stored chunk is ever empty: both add methods turn empty input away, and a
 * read erases a chunk once it is used up.
 */
#include "core/BufferControl.h"

#include <algorithm>

void BufferControl::AddBuffer(const std::vector<uint8_t>& buffer, int bufferLength) {
  int n = bufferLength == -1 ? static_cast<int>(buffer.size()) : std::min(bufferLength, static_cast<int>(buffer.size()));
  if (n <= 0) return;
  auto copy = std::make_shared<std::vector<uint8_t>>(buffer.begin(), buffer.begin() + n);
  _buffers.push_back({copy, n, 0});
}

void BufferControl::AddBufferNoCopy(std::shared_ptr<const std::vector<uint8_t>> buffer) {
  if (!buffer || buffer->empty()) return;
  // The size is read before the pointer is moved into the list, since buffer is null after the
  // move.
  int n = static_cast<int>(buffer->size());
  _buffers.push_back({std::move(buffer), n, 0});
}

bool BufferControl::IsHaveBuffer(int n) const { return n > 0 && GetAllBufferLength() >= n; }

int BufferControl::GetAllBufferLength() const {
  int total = 0;
  for (const BufferInfo& b : _buffers) total += b.readLength();
  return total;
}

std::optional<std::vector<uint8_t>> BufferControl::GetBuffer(int n) {
  if (!IsHaveBuffer(n)) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(n);
  int wanted = n;
  // The length check above ensures the list cannot run out here. With chunks of 3 and 5 bytes and
  // n = 4, the loop takes the first chunk whole and leaves wanted at 1.
  while (_buffers.front().readLength() < wanted) {
    BufferInfo& b = _buffers.front();
    out.insert(out.end(), b.buffer->begin() + b.offset, b.buffer->begin() + b.bufferLength);
    wanted -= b.readLength();
    _buffers.erase(_buffers.begin());
  }
  BufferInfo& b = _buffers.front();
  out.insert(out.end(), b.buffer->begin() + b.offset, b.buffer->begin() + b.offset + wanted);
  b.offset += wanted;
  if (b.readLength() == 0) _buffers.erase(_buffers.begin());
  return out;
}
