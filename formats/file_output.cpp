// Writing whole text files in place of old ones.
#include "formats/file_output.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "platform/safe_file.hpp"
#include "qv/pictor.hpp"

namespace pictor {

void append_number(std::string& out, double value) {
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
  return replace_file(
      path, [&](std::FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); }, operation);
}

bool replace_file(const char* path, const std::function<bool(std::FILE*)>& fill, const char* operation) {
  const qv::platform::FileError error = qv::platform::write_file(path, fill);
  if (!error) return true;
  const std::string message = std::string("File in ") + operation + " cannot be written";
  report_error(message.c_str(), (std::string(path) + ": " + error.reason).c_str());
  // For the caller that says why: the log's own writing must not change it.
  errno = error.code;
  return false;
}

}  // namespace pictor
