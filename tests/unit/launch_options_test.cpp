// The command line: scene names in both spellings, the stats switch, help, and what is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"

namespace {

// Puts a program name in front as argv[0], so the parser meets the test's arguments from index 1
// on, as in a real launch; with no arguments it then sees only that name and must report no error.
LaunchOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tarkvane");
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data());
}

}  // namespace

// Each row gives the arguments and the scene, help flag, error text and stats switch expected;
// stats defaults to false, so only the rows about it name it. "-h" with "--scene title" shows that
// help still records the scene.
TEST(LaunchOptions, ScenesHelpAndRefusals) {
  struct Case {
    std::vector<const char*> args;
    std::optional<SceneKind> scene;
    bool help;
    std::string error;
    bool stats = false;
  } cases[] = {
      {{}, std::nullopt, false, ""},
      {{"--scene", "play"}, std::nullopt, false, ""},
      {{"--scene", "title"}, kSceneKindTitle, false, ""},
      {{"--scene=null"}, kSceneKindNull, false, ""},
      {{"--scene", "gltest"}, kSceneKindGlTest, false, ""},
      {{"--scene", "demo"}, kSceneKindDemo, false, ""},
      {{"--scene", "title", "--scene", "play"}, std::nullopt, false, ""},  // the last one counts
      {{"--help"}, std::nullopt, true, ""},
      {{"-h", "--scene", "title"}, kSceneKindTitle, true, ""},
      {{"--scene", "credits"}, std::nullopt, false, "unknown scene 'credits'"},
      {{"--scene="}, std::nullopt, false, "unknown scene ''"},
      {{"--scene"}, std::nullopt, false, "--scene needs a scene name"},
      {{"--sceen", "title"}, std::nullopt, false, "unknown option '--sceen'"},
      {{"title"}, std::nullopt, false, "unknown option 'title'"},
      {{"--stats"}, std::nullopt, false, "", true},
      {{"--scene", "title", "--stats"}, kSceneKindTitle, false, "", true},
      {{"--stats", "--help"}, std::nullopt, true, "", true},
      {{"--stats=yes"}, std::nullopt, false, "unknown option '--stats=yes'"},
  };
  for (const Case& c : cases) {
    const LaunchOptions options = Parse(c.args);
    // The first argument labels a failing row; the empty row shows as "(none)".
    const std::string line = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(options.error, c.error) << line;
    EXPECT_EQ(options.help, c.help) << line;
    // Scene and stats are compared only on rows that expect no error; for refused command lines
    // only the error and help fields are checked.
    if (c.error.empty()) {
      EXPECT_EQ(options.firstScene, c.scene) << line;
      EXPECT_EQ(options.stats, c.stats) << line;
    }
  }
}
