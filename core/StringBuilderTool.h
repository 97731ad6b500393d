// Two shared, reusable text builders for putting display texts together
// without allocating a new string each frame. Main thread only.
#pragma once
#include <concepts>
#include <string>
#include <string_view>

class StringBuilderTool {
 public:
  // A growable text that keeps its storage when emptied.
  class Builder {
   public:
    Builder();
    Builder& Append(std::string_view text);
    Builder& Append(char c);
    Builder& Append(long long value);
    Builder& Append(std::integral auto value) { return Append(static_cast<long long>(value)); }
    Builder& Append(float value);
    Builder& Append(double value);
    Builder& Clear();
    std::string ToString() const { return text_; }
    const std::string& str() const { return text_; }
    std::size_t length() const { return text_.size(); }

   private:
    std::string text_;
  };

  // Copy a text out (ToString) before calling anything else that may empty the
  // same builder. Code that calls an operation which itself uses sb builds its
  // own text in sb2.
  static Builder sb;
  static Builder sb2;

  static Builder& empty() { return Empty(sb); }
  static Builder& Empty() { return Empty(sb); }
  static Builder& empty2() { return Empty(sb2); }
  static Builder& Empty2() { return Empty(sb2); }
  static Builder& Empty(Builder& builder) { return builder.Clear(); }
};
