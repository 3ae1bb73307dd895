// Every file the programs write: written whole to a fresh temporary file beside it and renamed
// into place, so that a name holds the old file or the new one and never anything else.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace qv::platform {

// Why a file was not written or opened: errno's code and the reason in words.
struct FileError {
  int code = 0;
  std::string reason;
  explicit operator bool() const { return code != 0; }
};

enum class Existing {
  replace,  // an existing regular file the user may write is replaced, its owner and mode kept
  refuse,   // the name must be free: any file or link there (a dangling one too) is EEXIST
};

// Writes the file through `fill`, which writes the whole content to the stream it is given
// and says whether it could. A symbolic link (also /dev/stdout and /proc/*/fd) is written
// through to the regular file it names; a link to nothing, a link whose text does not name
// its file, and anything but a regular file are refused. A name that was free is created only
// if it is still free (EEXIST otherwise). Before writing, temporary files of this writer left
// beside the file by a run that ended before this one began are removed. On failure the old
// file is as it was and nothing is left beside it.
FileError write_file(const std::string& path, const std::function<bool(std::FILE*)>& fill,
                     Existing existing = Existing::replace);

// Opens a log for writing at its end, emptied first when `fresh`: created when missing, never
// through a symbolic link, never blocking, a regular file only.
FileError open_log_file(const std::string& path, bool fresh, std::FILE*& file);

}  // namespace qv::platform
