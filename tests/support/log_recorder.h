// Takes the platform log's lines while it lives, for tests that check what went to the log.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

class LogRecorder {
 public:
  LogRecorder() : previous_(platform::SetLogSink([](const char* line) { Lines().push_back(line); })) {
    Lines().clear();
  }
  ~LogRecorder() { platform::SetLogSink(previous_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::string>& lines() const { return Lines(); }
  // The lines since the last Take (or since the recorder began).
  std::vector<std::string> Take() { return std::exchange(Lines(), {}); }
  // Every line, each ended by a line feed.
  std::string All() const {
    std::string all;
    for (const std::string& line : Lines()) all += line + "\n";
    return all;
  }
  // The lines that contain the text.
  std::vector<std::string> Matching(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines()) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }

  platform::LogSink previous_;
};
