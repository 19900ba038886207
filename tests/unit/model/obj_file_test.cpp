// The OBJ reader on small files: what it stores, the console lines it prints, the files it
// refuses (with the file and line named, and nothing kept), and the tokeniser underneath.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "debug/debug_console.h"
#include "model/obj_file.h"
#include "model/opengl/obj_model.h"
#include "support/test_files.h"

namespace {

// Three positions, one texture coordinate, one normal, one triangle.
constexpr const char* kTriangle =
    "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.25 0.75\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n";

// What the console received while `body` ran, after its banner.
template <typename Body>
std::string ConsoleOutput(Body body) {
  // Capture starts before Init, so the console banner is captured as well and cut off below at
  // bannerEnd; if the banner is not found the whole capture is returned, so the comparison still
  // shows it.
  testing::internal::CaptureStdout();
  DebugConsole::Init();
  body();
  DebugConsole::Uninit();
  const std::string all = testing::internal::GetCapturedStdout();
  const std::string bannerEnd = "-- Start DebugConsole -- \n\n\n > ";
  const std::size_t at = all.find(bannerEnd);
  return at == std::string::npos ? all : all.substr(at + bannerEnd.size());
}

// Files go to an "obj/" folder among the test files; the returned path is what LoadObjFile
// receives and what its console messages name.
std::string Write(const std::string& name, const std::string& text) { return test_files::Write("obj/" + name, text); }

// Indices as the reader stores them: zero-based, and -1 where a corner has no such index. The
// field order (position, normal, texcoord) differs from the file's v/vt/vn order.
struct Corner {
  int position, normal, texcoord;
  bool operator==(const Corner&) const = default;
};

// Copies only the first cornerCount entries, so a corner array longer than the count is not
// compared.
std::vector<Corner> CornersOf(const ObjData& data) {
  std::vector<Corner> corners;
  for (int i = 0; i < data.cornerCount; ++i) {
    corners.push_back({data.corners[i].position, data.corners[i].normal, data.corners[i].texcoord});
  }
  return corners;
}

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<Corner> corners;
  // The values are flat, three per position, so a short "v" line shows its missing value as 0.
  std::vector<float> positions;  // x, y, z of each position, in order
};

// Points shown by the rows: a face of four corners keeps its first three; faces may name positions
// written later in the file; "1//1" gives {0, 0, -1} and "2/1" gives {1, -1, 0}; numbers are read
// by their longest numeric prefix, so "2e1x" is 20 and face index "2.9" is position 2, stored as
// 1.
TEST(ObjFile, ReadsTheArraysOfEachFile) {
  const std::vector<Corner> firstThree = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const std::vector<float> nineValues = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const ReadCase cases[] = {
      {"triangle", kTriangle, firstThree, nineValues},
      {"four_corners_keep_the_first_three",
       "v 1 2 3\nv 4 5 6\nv 7 8 9\nv 0 0 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1 4/1/1\n", firstThree,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}},
      {"last_line_without_line_feed", "vt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\nv 1 2 3\nv 4 5 6\nv 7 8 9", firstThree,
       nineValues},
      {"keyword_in_a_comment_is_no_statement",
       "# v is a keyword\nv 1 2 3 # v 10 11 12\nv 4 5 6\n#v\nv 7 8 9\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n",
       firstThree, nineValues},
      {"long_comment", "#" + std::string(400, '=') + " v\n" + kTriangle, firstThree, nineValues},
      {"relative_indices", "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0 0\nvn 0 0 1\nf -3/-1/-1 -2/-1/-1 -1/1/1\n", firstThree,
       nineValues},
      {"carriage_returns", "v 1 2 3\r\nv 4 5 6\r\nv 7 8 9\r\nvt 0 0\r\nvn 0 0 1\r\nf 1/1/1 2/1/1 3/1/1\r\n",
       firstThree, nineValues},
      {"forward_references_and_other_statements",
       "o figure\ng body\ns off\nusemtl skin\nf 3/1/1 2/1/1 1/1/1\nv 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0 0\nvn 0 0 1\n",
       {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}, nineValues},
      {"short_line_leaves_the_rest_unset", "v 1 2\nv +4 5 6\nv 7 8 9\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n",
       firstThree, {1, 2, 0, 4, 5, 6, 7, 8, 9}},
      {"corners_without_texture_coordinate_or_normal",
       "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0 0\nvn 0 0 1\nf 1//1 2/1 3\nf 1// 2/1/ 3/-1\n",
       {{0, 0, -1}, {1, -1, 0}, {2, -1, -1}, {0, -1, -1}, {1, -1, 0}, {2, -1, 0}}, nineValues},
      {"positions_only", "v 1 2 3\nv 4 5 6\nv 7 8 9\nf 1 2 3\n", {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}},
       nineValues},
      {"keywords_after_the_first_word_are_no_statements",
       "usemtl f\ng v vt vn f\no f 1/1/1 2/1/1 3/1/1\n" + std::string(kTriangle), firstThree, nineValues},
      {"leading_spaces_and_tabs", "  v 1 2 3\n\tv\t4\t5\t6\nv 7 8 9\nvt 0 0\nvn 0 0 1\nf\t1/1/1 2/1/1\t3/1/1\n",
       firstThree, nineValues},
      {"numbers_by_their_longest_numeric_prefix",
       "v 1.5abc 3#c 2e1x\nv +4 5. -.5\nv 7 8 9\nvt 0 0\nvn 0 0 1\nf 1/1/1x 2.9/1/1 3#c/1/1\n", firstThree,
       {1.5f, 3, 20, 4, 5, -0.5f, 7, 8, 9}},
  };
  for (const ReadCase& c : cases) {
    ObjData data;
    ASSERT_TRUE(LoadObjFile(Write(std::string(c.name) + ".obj", c.text).c_str(), &data)) << c.name;
    EXPECT_EQ(CornersOf(data), c.corners) << c.name;
    ASSERT_NE(data.positions, nullptr) << c.name;
    // i / 3 picks the position and i % 3 the component; for example i = 5 compares positions[1].z
    // with 6.
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      const Vector3& p = data.positions[i / 3];
      EXPECT_FLOAT_EQ(i % 3 == 0 ? p.x : i % 3 == 1 ? p.y : p.z, c.positions[i]) << c.name << " value " << i;
    }
  }
}

TEST(ObjFile, TriangleGivesItsTextureCoordinateNormalAndOneConsoleLinePerValue) {
  ObjData data;
  const std::string path = Write("lines.obj", kTriangle);
  const std::string output = ConsoleOutput([&] { EXPECT_TRUE(LoadObjFile(path.c_str(), &data)); });
  EXPECT_EQ(data.cornerCount, 3);
  EXPECT_FLOAT_EQ(data.texcoords[0].x, 0.25f);
  EXPECT_FLOAT_EQ(data.texcoords[0].y, 0.75f);
  EXPECT_FLOAT_EQ(data.normals[0].z, 1.0f);
  std::string expected;
  for (int i = 0; i < 3; ++i) {
    for (char axis : {'x', 'y', 'z'}) {
      char line[64];
      // The value is 1 + 3i plus the axis offset; for example i = 1 and 'y' give 5, the middle
      // value of "v 4 5 6".
      std::snprintf(line, sizeof line, "pV[%d].%c : %f \n", i, axis, 1.0 + 3 * i + (axis - 'x'));
      expected += line;
    }
  }
  // A texture coordinate prints as u and v, a normal as x, y and z, each with %f's six decimals.
  expected += "pVt[0].u : 0.250000 \npVt[0].v : 0.750000 \n";
  expected += "pVn[0].x : 0.000000 \npVn[0].y : 0.000000 \npVn[0].z : 1.000000 \n";
  for (int i = 0; i < 3; ++i) {
    // Face lines print the zero-based indices: position i, texture coordinate 0 and normal 0 for
    // each of the three corners.
    expected += "pFace[" + std::to_string(i) + "].v : " + std::to_string(i) + " \n";
    expected += "pFace[" + std::to_string(i) + "].vt : 0 \npFace[" + std::to_string(i) + "].vn : 0 \n";
  }
  EXPECT_EQ(output, expected);
  // Checks that the captured text begins straight after the banner with the first position line.
  EXPECT_EQ(output.substr(0, 20), "pV[0].x : 1.000000 \n");
}

// How many console lines start with the text.
int LinesStartingWith(const std::string& output, const std::string& start) {
  std::istringstream lines(output);
  int count = 0;
  // rfind(start, 0) == 0 is a prefix test; the bool adds 0 or 1 to the count.
  for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
  return count;
}

struct EdgeCase {
  const char* name;
  std::string text;
  // The reader's rule that makes the result differ from reading the file token by token with
  // keywords wherever they stand; nullptr where both read the same.
  const char* rule;
  // Receives the loaded data and the console text after the banner; it runs under the trace of the
  // case's name and rule.
  std::function<void(const ObjData&, const std::string& console)> expect;
};

TEST(ObjFile, EdgeCasesOfTheFormat) {
  const std::vector<Corner> firstThree = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  // Nine position lines (3 × 3 values), two texture coordinate lines (u, v) and three normal
  // lines.
  const auto threePositionsOneTriangle = [&](const ObjData& data, const std::string& console) {
    EXPECT_EQ(LinesStartingWith(console, "pV["), 9);
    EXPECT_EQ(LinesStartingWith(console, "pVt["), 2);
    EXPECT_EQ(LinesStartingWith(console, "pVn["), 3);
    EXPECT_EQ(data.cornerCount, 3);
    EXPECT_EQ(CornersOf(data), firstThree);
  };
  const EdgeCase cases[] = {
      {"one_triangle_of_three_positions", kTriangle, nullptr, threePositionsOneTriangle},
      {"four_corners_give_one_triangle_of_the_first_three",
       "v 1 2 3\nv 4 5 6\nv 7 8 9\nv 0 0 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1 4/1/1\n", nullptr,
       [&](const ObjData& data, const std::string&) { EXPECT_EQ(CornersOf(data), firstThree); }},
      {"last_line_without_line_feed", "vt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\nv 1 2 3\nv 4 5 6\nv 7 8 9",
       "the last value of a file without a final line feed is stored",
       [](const ObjData& data, const std::string&) { EXPECT_FLOAT_EQ(data.positions[2].z, 9.0f); }},
      {"comment_line_with_the_word_v", "# v 10 11 12\n" + std::string(kTriangle), "comment lines are skipped",
       [&](const ObjData& data, const std::string& console) {
         threePositionsOneTriangle(data, console);
         EXPECT_FLOAT_EQ(data.positions[0].x, 1.0f);
       }},
      {"one_console_line_per_value", kTriangle, nullptr,
       [](const ObjData&, const std::string& console) {
         EXPECT_EQ(console.rfind("pV[0].x : 1.000000 \n", 0), 0u);
         // 9 position, 2 texture coordinate and 3 normal lines, plus 9 face lines for three
         // corners with three indices each.
         EXPECT_EQ(LinesStartingWith(console, "p"), 9 + 2 + 3 + 9);
       }},
  };
  for (const EdgeCase& c : cases) {
    // The trace puts the name and rule on every failure in this pass, including those raised
    // inside the expect function.
    SCOPED_TRACE(std::string(c.name) + (c.rule ? std::string(" (") + c.rule + ")" : ""));
    const std::string path = Write(std::string("edge_") + c.name + ".obj", c.text);
    ObjData data;
    // ASSERT_TRUE inside the lambda returns only from the lambda, so the check on corners below is
    // what stops the case before expect reads the arrays.
    const std::string console = ConsoleOutput([&] { ASSERT_TRUE(LoadObjFile(path.c_str(), &data)); });
    ASSERT_NE(data.corners, nullptr);
    c.expect(data, console);
  }
}

struct RefusalCase {
  const char* name;
  std::string text;
  std::string message;  // after "OBJ PATH, "
};

// A refused file was still opened and read: LoadObjFile answers true, and the model draws nothing.
TEST(ObjFile, RefusedFilesAreNamedWithTheirLineAndKeepNothing) {
  const std::string points = "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0 0\nvn 0 0 1\n";
  const RefusalCase cases[] = {
      {"position_out_of_range", points + "f 1/1/1 2/1/1 4/1/1\n",
       "line 6: face corner \"4/1/1\" refers to a position the file does not have (it has 3)"},
      {"texcoord_out_of_range", points + "f 1/1/1 2/2/1 3/1/1\n",
       "line 6: face corner \"2/2/1\" refers to a texture coordinate the file does not have (it has 1)"},
      {"normal_out_of_range", points + "f 1/1/1 2/1/1 3/1/9\n",
       "line 6: face corner \"3/1/9\" refers to a normal the file does not have (it has 1)"},
      {"relative_index_before_the_first", points + "f -4/1/1 2/1/1 3/1/1\n",
       "line 6: face corner \"-4/1/1\" refers to a position the file does not have (it has 3)"},
      {"relative_index_to_a_later_element", "v 1 2 3\nvt 0 0\nvn 0 0 1\nf -1/1/1 -2/1/1 1/1/1\nv 4 5 6\n",
       "line 4: face corner \"-2/1/1\" refers to a position the file does not have (it has 2)"},
      {"index_zero", points + "f 0/1/1 2/1/1 3/1/1\n",
       "line 6: face corner \"0/1/1\" is not position/texture coordinate/normal indices"},
      {"not_a_number", points + "f 1/1/1 2/x/1 3/1/1\n",
       "line 6: face corner \"2/x/1\" is not position/texture coordinate/normal indices"},
      {"four_fields", points + "f 1/1/1/1 2/1/1 3/1/1\n",
       "line 6: face corner \"1/1/1/1\" is not position/texture coordinate/normal indices"},
      {"no_position", points + "f /1/1 2/1/1 3/1/1\n", "line 6: face corner \"/1/1\" has no position index"},
      {"texcoord_index_without_texcoords", "v 1 2 3\nf 1/1 1 1\n",
       "line 2: face corner \"1/1\" refers to a texture coordinate the file does not have (it has 0)"},
      {"two_corners", points + "f 1/1/1 2/1/1\nf 1/1/1 2/1/1 3/1/1\n", "line 6: a face needs three corners"},
      {"token_too_long", points + "v 1 " + std::string(256, '2') + " 3\n", "line 6: a token longer than 255 characters"},
      {"keyword_too_long", points + std::string(300, 'v') + "\n", "line 6: a token longer than 255 characters"},
      {"positions_of_keywords", "v v v v v v v v v\n", "line 1: \"v\" stands where a value belongs"},
      {"faces_of_keywords", points + "f f f f f f f f f\n", "line 6: \"f\" stands where a value belongs"},
      {"keyword_as_a_texture_coordinate", points + "vt 0 vn 1\n", "line 6: \"vn\" stands where a value belongs"},
  };
  for (const RefusalCase& c : cases) {
    const std::string path = Write(std::string(c.name) + ".obj", c.text);
    ObjData data;
    bool loaded = true;
    const std::string output = ConsoleOutput([&] { loaded = LoadObjFile(path.c_str(), &data); });
    EXPECT_TRUE(loaded) << c.name;
    // find, not equality, so other console text around the refusal does not fail the case.
    const std::string message = "OBJ " + path + ", " + c.message + "\n";
    EXPECT_NE(output.find(message), std::string::npos) << c.name << ":\n" << output;
    // A refusal keeps nothing: all four arrays stay null and the count is 0.
    EXPECT_EQ(data.positions, nullptr) << c.name;
    EXPECT_EQ(data.texcoords, nullptr) << c.name;
    EXPECT_EQ(data.normals, nullptr) << c.name;
    EXPECT_EQ(data.corners, nullptr) << c.name;
    EXPECT_EQ(data.cornerCount, 0) << c.name;
  }
}

TEST(ObjFile, EveryStatementsFormIsCheckedBeforeAnyValueIsRead) {
  const std::string path = Write("checked_first.obj", "v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1/1/1 1/1/1 1/1/1\nf 1/1/1\n");
  ObjData data;
  const std::string output = ConsoleOutput([&] { LoadObjFile(path.c_str(), &data); });
  EXPECT_EQ(output, "OBJ " + path + ", line 5: a face needs three corners\n");
}

TEST(ObjFile, FileOverTheSizeLimitIsRefusedUnread) {
  const std::string path = Write("huge.obj", "v 1 2 3\n");
  // The file becomes one byte over the limit, so only its size can cause the refusal.
  std::filesystem::resize_file(path, kObjMaxFileBytes + 1);  // sparse: nothing is written
  ObjData data;
  bool loaded = false;
  const std::string output = ConsoleOutput([&] { loaded = LoadObjFile(path.c_str(), &data); });
  // Too large is a refusal, like a malformed file: true is returned and nothing is kept.
  EXPECT_TRUE(loaded);
  EXPECT_EQ(output, "OBJ " + path + ": the file is larger than " + std::to_string(kObjMaxFileBytes) +
                        " bytes\n");
  EXPECT_EQ(data.positions, nullptr);
}

TEST(ObjFile, MissingFileIsReportedAndKeepsNothing) {
  const std::string path = (test_files::ScratchDir() / "obj" / "gone.obj").string();
  ObjData data;
  bool loaded = true;
  const std::string output = ConsoleOutput([&] { loaded = LoadObjFile(path.c_str(), &data); });
  // Unlike a refusal, a file that cannot be opened makes LoadObjFile answer false.
  EXPECT_FALSE(loaded);
  // rfind at 0 checks that the output begins with this text; more may follow it.
  EXPECT_EQ(output.rfind("OBJ " + path + ": cannot be opened", 0), 0u) << output;
  EXPECT_EQ(data.positions, nullptr);
  EXPECT_EQ(data.cornerCount, 0);
}

struct TokenCase {
  const char* name;
  std::string text;
  const char* separators;
  // The rows show the answers: the token's length, 0 for an empty token between two separators, -1
  // when the file ends during the call (the buffer still holds what was read, as "b" and "c"
  // show), and -2 when the token is longer than 255 characters, with 255 kept.
  std::vector<int> results;  // each ReadToken answer until the end
  std::vector<std::string> tokens;
};

TEST(ObjFile, ReadTokenSplitsAtSeparatorsAndStopsAtTheBuffer) {
  const std::string longest(255, 'a');
  // In "byte_ff_is_a_character", byte 0xFF counts as an ordinary character and does not end the
  // token.
  const TokenCase cases[] = {
      {"words", "v 1 2\n", " \n", {1, 1, 1, -1}, {"v", "1", "2", ""}},
      {"empty_tokens", "a  b", " \n", {1, 0, -1}, {"a", "", "b"}},
      {"slashes", "1/2/3 4", " /\n", {1, 1, 1, -1}, {"1", "2", "3", "4"}},
      {"byte_ff_is_a_character", "a\xff" "b c", " ", {3, -1}, {"a\xff" "b", "c"}},
      {"255_characters_fit", longest + " x", " ", {255, -1}, {longest, "x"}},
      {"256_characters_do_not", longest + "b", " ", {-2}, {longest}},
  };
  for (const TokenCase& c : cases) {
    const std::string path = Write(std::string(c.name) + ".txt", c.text);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Sized by the reader's own constant, the size ReadToken is given in every call here.
    char buffer[kObjTokenSize];
    for (std::size_t i = 0; i < c.results.size(); ++i) {
      EXPECT_EQ(ReadToken(file, c.separators, buffer), c.results[i]) << c.name << " token " << i;
      EXPECT_EQ(std::string(buffer), c.tokens[i]) << c.name << " token " << i;
    }
    std::fclose(file);
  }
}

TEST(ObjFile, CountTokenCountsStatementsOnlyAndReportsTheLineOfATokenTooLong) {
  // Only a line's first word counts: "v 1 2 3" and the final "v" without a line feed give 2, while
  // the commented line and the "v" after "vt 0 0 1" do not count.
  const std::string path = Write("count.obj", "v 1 2 3\n# v v v\nvt 0 0 1 v\nv");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(CountToken(file, "v", " \n"), 2);
  // The first count reads through the file, so it is rewound before the second.
  std::rewind(file);
  EXPECT_EQ(CountToken(file, "vt", " \n"), 1);
  std::fclose(file);

  file = std::fopen(Write("count_long.obj", "v 1 2 3\n\nv " + std::string(300, '1') + "\n").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  int line = 0;
  EXPECT_EQ(CountToken(file, "v", " \n", &line), -1);
  EXPECT_EQ(line, 3);
  std::fclose(file);
}

TEST(ObjFile, SampleFigureLoadsWithEveryCornerInRange) {
  ObjData data;
  ASSERT_TRUE(LoadObjFile(CObjModel::kModelPath, &data));
  // More than 2000 triangles, and a multiple of three, so the sample's corners form whole
  // triangles.
  EXPECT_GT(data.cornerCount, 3 * 2000);
  EXPECT_EQ(data.cornerCount % 3, 0);
}

TEST(ObjModel, UninitFreesTheArraysAndAModelWithoutTextureKeepsNone) {
  CObjModel* model = CObjModel::Create();
  // The texture path names no existing file; the geometry still loads and the model keeps no
  // texture.
  model->Load(Write("model.obj", kTriangle).c_str(), "data\\missing.tga");
  EXPECT_EQ(model->GetData().cornerCount, 3);
  EXPECT_EQ(model->GetTexture(), nullptr);
  // After Uninit the arrays are null and the count is 0; the model object itself is still deleted
  // by the caller.
  model->Uninit();
  EXPECT_EQ(model->GetData().positions, nullptr);
  EXPECT_EQ(model->GetData().corners, nullptr);
  EXPECT_EQ(model->GetData().cornerCount, 0);
  delete model;
}

}  // namespace
