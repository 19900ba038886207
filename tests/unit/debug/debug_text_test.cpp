// Debug text buffers and the debug manager registry, without a device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "debug/debug_manager.h"
#include "debug/debug_text.h"
#include "platform/core/utf8.h"

namespace {

// Each test starts from one freshly created CDebugText and ends by releasing every registered
// object, so the registry always starts at index 0 and holds only this test's object.
class DebugTextTest : public ::testing::Test {
 protected:
  void SetUp() override { text_ = CDebugText::Create(); }
  // The extra flag is static, so it is switched back off here; otherwise one test's setting would
  // carry into the next.
  void TearDown() override {
    CDebugText::SetShowExtra(false);
    CDebugText::ReleaseAll();
  }
  CDebugText* text_ = nullptr;
};

TEST_F(DebugTextTest, RegistryHoldsOneObject) {
  // The registry holds exactly one object, so index 0 answers it while 1 (one past the end) and -1
  // both answer null.
  EXPECT_EQ(CDebugText::Get(0), text_);
  EXPECT_EQ(CDebugText::Get(1), nullptr);
  EXPECT_EQ(CDebugText::Get(-1), nullptr);
}

TEST_F(DebugTextTest, PrintCollectsByCodeAndDrawEmpties) {
  text_->Print(0, "a\n");
  text_->Print(0, "%s\n", "b");
  // Codes 0, 1 and 2 each collect into their own buffer, while code 3 has no buffer at all, as
  // Buffer(3) answering null shows.
  text_->Print(2, "right %d", 7);
  text_->Print(1, "centre");  // collected although the extra flag is off
  text_->Print(3, "nowhere");
  EXPECT_STREQ(text_->Buffer(0), "a\nb\n");
  EXPECT_STREQ(text_->Buffer(2), "right 7");
  EXPECT_STREQ(text_->Buffer(1), "centre");
  EXPECT_EQ(text_->Buffer(3), nullptr);
  text_->Draw();  // no device, no font: nothing drawn, buffers still emptied
  for (int code : {0, 1, 2}) EXPECT_STREQ(text_->Buffer(code), "") << code;
}

TEST_F(DebugTextTest, OverlongTextIsCutWithoutOverflow) {
  const std::string chunk(300, 'x');
  text_->Print(0, "%s", chunk.c_str());
  // One Print keeps at most 255 bytes of its text; five more 300-byte prints then fill the whole
  // buffer, which stops at 1023 bytes.
  EXPECT_EQ(std::strlen(text_->Buffer(0)), 255u);
  for (int i = 0; i < 5; ++i) text_->Print(0, "%s", chunk.c_str());
  EXPECT_EQ(std::strlen(text_->Buffer(0)), 1023u);
}

TEST_F(DebugTextTest, LimitsCutBetweenCharacters) {
  std::string japanese = "a";
  for (int i = 0; i < 100; ++i) japanese += "終";
  text_->Print(0, "%s", japanese.c_str());
  // Worked: "終" is 3 bytes in UTF-8, so after the 1-byte "a" the 255-byte limit holds 84 whole
  // characters (1 + 252 = 253 bytes); an 85th would need 256, so the cut falls 2 bytes early
  // instead of inside a character.
  EXPECT_EQ(std::string(text_->Buffer(0)), japanese.substr(0, 1 + 84 * 3));  // 85 whole characters fit 255 bytes
  for (int i = 0; i < 5; ++i) text_->Print(0, "%s", japanese.c_str());
  const std::string full = text_->Buffer(0);
  // The buffer's own limit also cuts on a character boundary, so the length can land anywhere from
  // 1021 to 1023; Utf8CutLength answering the full size shows the end holds no partial character.
  EXPECT_GE(full.size(), 1021u);
  EXPECT_LE(full.size(), 1023u);
  EXPECT_EQ(platform::Utf8CutLength(full), full.size());
}

// Creating two managers numbers them 0 and 1; releasing the first shifts the second down to number
// 0 and registry slot 0.
TEST(CDebugManager, ReleasingTheFirstRenumbersTheRest) {
  CDebugManager* first = CDebugManager::Create();
  CDebugManager* second = CDebugManager::Create();
  EXPECT_EQ(first->Number(), 0);
  EXPECT_EQ(second->Number(), 1);
  EXPECT_EQ(CDebugManager::Get(CDebugManager::Count()), nullptr);  // shows its box, answers none
  first->Uninit();
  delete first;
  EXPECT_EQ(second->Number(), 0);
  EXPECT_EQ(CDebugManager::Get(0), second);
  CDebugManager::ReleaseAll();
  EXPECT_EQ(CDebugManager::Count(), 0);
}

}  // namespace
