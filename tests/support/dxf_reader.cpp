// Running ezdxf from the tests and comparing what it read.
#include "support/dxf_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// Standard error is merged into the output, so a script's traceback reaches the caller. The status
// is what pclose returns, zero for success, or -1 when the pipe could not be opened.
std::string run_ezdxf_script(const std::string& script_and_arguments, int& status) {
  const std::string command = std::string(QV_EZDXF_PYTHON) + " " + script_and_arguments + " 2>&1";
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

Lines ezdxf_summary(const std::filesystem::path& dxf) {
  int status = 0;
  const std::string out = run_ezdxf_script(std::string(EZDXF_SUMMARY) + " '" + dxf.string() + "'", status);
  Lines lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (status != 0) {
    ADD_FAILURE() << "ezdxf could not read " << dxf << ":\n" << out;
    return {};
  }
  return lines;
}

namespace {

// The whole word has to parse: "12.5" is a number, "12.5mm" is not.
bool as_number(const std::string& word, double& value) {
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

}  // namespace

bool same_words(const std::string& a, const std::string& b, double tolerance) {
  std::istringstream in_a(a), in_b(b);
  std::string wa, wb;
  while (true) {
    // Both sides are read before either is tested, so a line with extra words is unequal, and "*"
    // stands for exactly one word, never for none.
    const bool more_a = bool(in_a >> wa), more_b = bool(in_b >> wb);
    if (more_a != more_b) return false;
    if (!more_a) return true;
    double va, vb;
    if (wa == "*" || wb == "*") continue;
    if (as_number(wa, va) && as_number(wb, vb)) {
      const double scale = std::max({1.0, std::fabs(va), std::fabs(vb)});
      // The test is negated so that a NaN on either side counts as a difference. At tolerance
      // 1e-5, 1000 and 1000.005 match, since the margin there is about 0.01.
      if (!(std::fabs(va - vb) <= tolerance * scale)) return false;
    } else if (wa != wb) {
      return false;
    }
  }
}

// A line shorter than the prefix does not match, and an empty prefix matches every line. The order
// of `got` is kept.
Lines starting_with(const Lines& got, const std::string& prefix) {
  Lines found;
  for (const std::string& line : got)
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  return found;
}
