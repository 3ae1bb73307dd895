// Files that Pictor reads (drawings, DXF): mapped whole, and only when that can end.
#pragma once
#include <cstddef>
#include <string_view>

namespace pictor {

// The whole text of a regular file, mapped read-only: nothing is copied, and a page is read
// only when the reader reaches it, so a file is judged by its first bytes before it is read
// whole. Only a regular file is mapped (a pipe or a device could block or never end), none
// larger than the machine's memory.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // False when the file is not mapped, logged as "File in <operation> cannot be read",
  // "... is not a regular file" or "... is too large" with the path.
  bool open(const char* path, const char* operation);
  std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace pictor
