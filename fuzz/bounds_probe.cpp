// A stand-in fuzz target for checking the replay driver's bounds: an input "sleep N" sleeps N
// seconds, "hold N" keeps N megabytes touched until it returns; anything else returns at once.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.rfind("sleep ", 0) == 0) std::this_thread::sleep_for(std::chrono::seconds(std::stoi(text.substr(6))));
  if (text.rfind("hold ", 0) == 0) {
    std::vector<char> held(std::size_t(std::stoi(text.substr(5))) << 20);
    std::memset(held.data(), 1, held.size());
  }
  return 0;
}
