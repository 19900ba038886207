// The command line: scene names in both spellings, the stats switch, help, and what is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"

namespace {

// Prepends a program name as argv[0], so each case lists only the real arguments. A lone "title"
// is refused as an unknown option, which shows the parser does read the first argument after it.
LaunchOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tarkvane");
  // args outlives the call, so the pointer from args.data() stays valid while the parser reads it.
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(LaunchOptions, ScenesHelpAndRefusals) {
  struct Case {
    std::vector<const char*> args;
    std::optional<SceneKind> scene;
    bool help;
    std::string error;
    // stats defaults to false, so the cases that leave it out expect the switch off.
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
    // The failure message labels a case by its first argument only, so cases such as the two
    // "--scene" ones share a label.
    const std::string line = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(options.error, c.error) << line;
    EXPECT_EQ(options.help, c.help) << line;
    // The scene and stats are compared only when parsing succeeded. A refused line such as
    // "--stats=yes" checks just the error text and the help flag.
    if (c.error.empty()) {
      EXPECT_EQ(options.firstScene, c.scene) << line;
      EXPECT_EQ(options.stats, c.stats) << line;
    }
  }
}

TEST(LaunchOptions, SessionOptionsAndTheirRefusals) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
    // record and replay default to empty, so the refusal cases need only give their arguments and
    // error text.
    std::string record{}, replay{};
    bool fast = false;
    // 0 is the expectation when --digest is absent. An explicit "0" is refused as not positive.
    std::uint32_t digestEvery = 0;
  } cases[] = {
      {{"--record", "a.session"}, "", "a.session", ""},
      {{"--replay", "a.session", "--fast", "--digest", "10"}, "", "", "a.session", true, 10},
      {{"--scene", "title", "--record", "t.session", "--digest", "1"}, "", "t.session", "", false, 1},
      {{"--digest", "5"}, "", "", "", false, 5},
      {{"--record"}, "--record needs a file name"},
      {{"--replay"}, "--replay needs a file name"},
      {{"--digest"}, "--digest needs a number of ticks"},
      {{"--digest", "0"}, "--digest needs a positive number of ticks, not '0'"},
      {{"--digest", "7x"}, "--digest needs a positive number of ticks, not '7x'"},
      {{"--digest", "-3"}, "--digest needs a positive number of ticks, not '-3'"},
      {{"--fast"}, "--fast goes with --replay"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay exclude each other"},
      {{"--replay", "b", "--scene", "title"}, "--replay plays the scene of its recording; --scene cannot choose another"},
  };
  for (const Case& c : cases) {
    const LaunchOptions options = Parse(c.args);
    // Every case here has at least one argument, so c.args[0] exists.
    const std::string line = c.args[0];
    EXPECT_EQ(options.error, c.error) << line;
    // Once an error is expected, none of the session fields are compared.
    if (!c.error.empty()) continue;
    EXPECT_EQ(options.record, c.record) << line;
    EXPECT_EQ(options.replay, c.replay) << line;
    EXPECT_EQ(options.fast, c.fast) << line;
    EXPECT_EQ(options.digestEvery, c.digestEvery) << line;
  }
}

namespace {

// The factory handed to registration returns no scene; this test only parses names and prints the
// listing.
Scene* CreateNoScene() { return nullptr; }

// Captures what PrintUsage prints as a string, by printing into a memory stream instead of a file.
std::string Usage() {
  char* text = nullptr;
  std::size_t size = 0;
  // open_memstream fills a buffer it allocates itself. text and size are settled only once the
  // stream is closed, which is why the string is built after the fclose.
  std::FILE* out = open_memstream(&text, &size);
  PrintUsage(out);
  std::fclose(out);
  std::string usage(text, size);
  // The caller owns the buffer and must release it with free.
  std::free(text);
  return usage;
}

}  // namespace

// A kind a game registers is started and listed by name like the built-in ones, and is unknown
// again once forgotten.
TEST(LaunchOptions, RegisteredScenesAreNamedAndListed) {
  // Clears kinds registered by earlier tests, so "hello" can be registered without clashing.
  SceneManager::ForgetRegisteredKinds();
  SceneKind kind = -1;
  ASSERT_EQ(SceneManager::RegisterKind({"hello", "a game's own scene", CreateNoScene, kRendererDX9}, &kind), "");
  const LaunchOptions options = Parse({"--scene", "hello"});
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.firstScene, kind);
  EXPECT_EQ(options.sceneName, "hello");
  const std::string usage = Usage();
  // Built-in and registered kinds share one layout: two spaces, the name padded to fourteen
  // characters ("play" plus ten spaces, "hello" plus nine), then the description.
  EXPECT_NE(usage.find("\n  play          the grid puzzle (the default)\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("\n  hello         a game's own scene\n"), std::string::npos) << usage;

  // Forgetting the kinds also leaves no "hello" behind for later tests. Both the parser and the
  // usage text lose the name.
  SceneManager::ForgetRegisteredKinds();
  EXPECT_EQ(Parse({"--scene", "hello"}).error, "unknown scene 'hello'");
  EXPECT_EQ(Usage().find("hello"), std::string::npos);
}
