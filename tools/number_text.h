// Numbers as the generated model files write them: six decimals, one spelling for zero, so the
// committed assets come out byte for byte the same on every run.
#pragma once
#include <cstdio>
#include <string>

namespace gen {

inline std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
  return std::string(buf) == "-0.000000" ? "0.000000" : buf;
}

}  // namespace gen
