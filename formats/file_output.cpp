// Writing whole text files in place of old ones.
#include "formats/file_output.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "qv/pictor.hpp"

namespace pictor {

void append_number(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void append_number(std::string& out, long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

bool replace_file(const char* path, const std::string& text, const char* operation) {
  const std::string temporary = std::string(path) + ".new";
  auto refuse = [&](int error) {
    const std::string message = std::string("File in ") + operation + " cannot be written";
    const std::string detail = std::string(path) + ": " + std::strerror(error);
    report_error(message.c_str(), detail.c_str());
    return false;
  };
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return refuse(errno);
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    return refuse(!written ? (write_error ? write_error : EIO) : close_error);
  }
  if (std::rename(temporary.c_str(), path) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    return refuse(error);
  }
  return true;
}

}  // namespace pictor
