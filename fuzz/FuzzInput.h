#pragma once
// Reads a fuzzer's bytes as little-endian values; past the end every value is 0,
// so any input decodes to something.
#include <cstddef>
#include <cstdint>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  std::int16_t Int16() {
    const std::uint16_t lo = Byte(), hi = Byte();
    return static_cast<std::int16_t>(lo | hi << 8);
  }

  std::uint32_t Word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return w;
  }

  // A bitmap side for a size change: -128 to 64, negative counting as 0.
  std::int32_t Side() {
    const auto v = static_cast<std::int8_t>(Byte());
    return v > 64 ? v % 65 : v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};
