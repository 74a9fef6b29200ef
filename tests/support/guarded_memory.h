#pragma once

#include <cstddef>
#include <cstdint>

namespace Ixo2::test {

/// Which end of a block touches an inaccessible page.
enum class Guard { After, Before };

/// A block of zeros. Reading or writing the byte beyond its guarded end stops the program.
class GuardedMemory {
 public:
  explicit GuardedMemory(size_t size, Guard guard = Guard::After);
  GuardedMemory(const GuardedMemory&) = delete;
  GuardedMemory& operator=(const GuardedMemory&) = delete;
  ~GuardedMemory();

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  size_t size_;
  size_t mappedSize_;
  uint8_t* mapped_;
  uint8_t* data_;
};

}  // namespace Ixo2::test
