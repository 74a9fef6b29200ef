#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace Ixo2::test {

/// A path of its own in the system's temporary folder. Whatever is there at the end is removed.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { std::filesystem::remove(path_); }

  const char* path() const { return path_.c_str(); }

  std::vector<uint8_t> Read() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  void Write(const std::vector<uint8_t>& bytes) const {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  }

 private:
  std::string path_ =
      (std::filesystem::temp_directory_path() / ("ixo2_test_" + std::to_string(std::random_device()()))).string();
};

}  // namespace Ixo2::test
