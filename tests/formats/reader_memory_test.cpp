// Readers under an address-space limit, as prlimit sets one: a file that does not fit is
// refused as too large, never aborted, and leaves the store as it was.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"

using namespace pictor;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ASAN = true;
#else
constexpr bool UNDER_ASAN = false;
#endif
#else
constexpr bool UNDER_ASAN = false;
#endif

class ReaderMemory : public FreshStore {};

// The address space the process holds now, in bytes.
size_t address_space() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
  return 0;
}

// What `read` gives in a child whose address space may grow by `room` beyond what it holds
// and the file's size: 0 when it refused with `refusal` and added nothing, 1 when it read the
// file, 2 when it refused otherwise; -1 when the child did not end by itself (an abort).
int under_limit(size_t file_size, size_t room, int16_t (*read)(), const std::string& refusal) {
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t limit = address_space() + file_size + room;
    const rlimit at_most{limit, limit};
    if (setrlimit(RLIMIT_AS, &at_most) != 0) _exit(3);
    const int16_t read_it = read();
    if (read_it) _exit(1);
    const ErrorReport why = last_error();
    _exit(refusal == why.message && !structure_exists("S") ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ReaderMemory, AFileLargerThanTheMemoryLeftIsRefusedAsTooLarge) {
  if (UNDER_ASAN) GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, which a limit on it refuses";
  const int n = 400000;
  {
    std::ofstream dxf("big.dxf");
    std::ofstream qvd("big.qvd");
    dxf << "0\nSECTION\n2\nENTITIES\n";
    qvd << "QV drawing 1\nstructure \"S\"\n";
    for (int i = 0; i < n; ++i) {
      dxf << "0\nLINE\n10\n" << i << "\n20\n0\n11\n" << i + 1 << "\n21\n1\n";
      qvd << "line " << i << " 1 0 1 1 " << i << " 0 " << i + 1 << " 1\n";
    }
    dxf << "0\nENDSEC\n0\nEOF\n";
    qvd << "end\n";
  }
  struct Case {
    const char* file;
    int16_t (*read)();
    const char* refusal;
  } cases[] = {
      {"big.dxf", [] { return import_structure_dxf("S", "big.dxf"); }, "File in IMPORT STRUCTURE DXF is too large"},
      {"big.qvd", [] { return load_structure("S", "big.qvd"); }, "File in LOAD STRUCTURE is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const size_t size = std::ifstream(c.file, std::ios::ate).tellg();
    // The drawing alone takes more than this; the file is mapped within the limit.
    EXPECT_EQ(under_limit(size, 8 << 20, c.read, c.refusal), 0);
    // With room to spare it reads.
    EXPECT_EQ(under_limit(size, 1 << 30, c.read, c.refusal), 1);
  }
}

}  // namespace
