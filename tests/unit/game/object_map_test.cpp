// The object map grid's rules: which cell a position registers into, the put-back of an object
// whose cell is taken, the squeeze and line-up patterns of the scan and its debug text. The grid
// runs without a device here: it has no lines, but its cells work.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "debug/debug_text.h"
#include "game/base.h"
#include "game/object_map.h"

namespace {

// A grid object that counts the reactions the grid calls on it.
class Probe : public Base {
 public:
  explicit Probe(std::int32_t code = 2) : Base(code) {}
  void OnSqueeze() override { ++squeezes; }
  void OnLineUp() override { ++lineUps; }
  int squeezes = 0;
  int lineUps = 0;
};

using Cell = std::pair<int, int>;

Vector3 CentreOf(Cell cell) {
  return {-20.0f + 5.0f * static_cast<float>(cell.second), 0.0f, 20.0f - 5.0f * static_cast<float>(cell.first)};
}

class ObjectMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = CDebugText::Create();
    testing::internal::CaptureStderr();
    map_ = CObjectMap::Create();
    map_->Init(0);
    boxes_ = testing::internal::GetCapturedStderr();
  }
  void TearDown() override {
    map_->Uninit();
    CDebugText::ReleaseAll();
  }
  // The cell holding the object, or (-1, -1).
  Cell CellOf(const Base* object) const {
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 9; ++column) {
        if (map_->GetObject(row, column) == object) return {row, column};
      }
    }
    return {-1, -1};
  }

  CDebugText* text_ = nullptr;
  CObjectMap* map_ = nullptr;
  std::string boxes_;
};

TEST_F(ObjectMapTest, WithoutADeviceTheGridHasNoLinesButItsCellsWork) {
  EXPECT_NE(boxes_.find("[ DRAWLOGO VTXBUF ERROR !!] バッファへの書き込みに失敗しました!!"), std::string::npos) << boxes_;
  EXPECT_EQ(CObjectMap::Get(), map_);
  map_->Draw();  // nothing to draw, no device: no effect
  Probe probe;
  CObjectMap::Register(Vector3(), 2, &probe);
  EXPECT_EQ(map_->GetCode(4, 4), 2);
}

TEST_F(ObjectMapTest, PositionRegistersIntoTheFirstCellWithinReach) {
  const struct Case {
    Vector3 position;
    Cell cell;
  } cases[] = {
      {{0, 0, 0}, {4, 4}},           // the origin is the centre cell's centre
      {{-22.5f, 0, 22.5f}, {0, 0}},  // the corner: 3.54 from the first centre
      {{22.5f, 0, -22.5f}, {8, 8}},
      {{2.5f, 0, 0}, {4, 4}},        // on a border the row-major first cell wins
      {{0, 0, 2.5f}, {3, 4}},
      {{24.9f, 0, 0}, {4, 8}},       // off the grid lines but within reach of a centre
      {{7.4f, 0, 0}, {4, 5}},        // past the middle of (4, 5) yet closer than 5 to (4, 5) only
      {{0, 4.9f, 0}, {4, 4}},
      {{0, 6, 0}, {-1, -1}},         // 5 units or more above the ground never registers
      {{0, -5, 0}, {-1, -1}},
      {{25, 0, 0}, {-1, -1}},
      {{50, 0, 0}, {-1, -1}},
  };
  for (const Case& c : cases) {
    map_->Update();
    Probe probe(2);
    probe.SetPosition(c.position);
    CObjectMap::Register(c.position, 2, &probe);
    EXPECT_EQ(CellOf(&probe), c.cell) << c.position.x << "," << c.position.y << "," << c.position.z;
    if (c.cell.first >= 0) {
      EXPECT_EQ(map_->GetCode(c.cell.first, c.cell.second), 2);
    }
  }
}

TEST_F(ObjectMapTest, UpdateEmptiesEveryCell) {
  Probe a(1), b(2);
  CObjectMap::Register(CentreOf({0, 0}), 1, &a);
  CObjectMap::Register(CentreOf({8, 8}), 2, &b);
  map_->Update();
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      EXPECT_EQ(map_->GetCode(row, column), 0);
      EXPECT_EQ(map_->GetObject(row, column), nullptr);
    }
  }
}

// Two ticks: in the first every object registers where it stands (which becomes its previous
// position); in the second the objects move and register again in order.
TEST_F(ObjectMapTest, ObjectEnteringATakenCellIsPutBack) {
  const struct Case {
    const char* name;
    std::vector<Vector3> first;   // positions in the first tick
    std::vector<Vector3> second;  // positions tried in the second tick
    std::vector<Cell> cells;      // cells after the second tick
    std::vector<Vector3> ends;    // positions after the second tick
  } cases[] = {
      {"second into a taken cell goes back and registers there",
       {CentreOf({4, 4}), CentreOf({4, 5})},
       {CentreOf({4, 4}), {4, 0, 0}},
       {{4, 4}, {4, 5}},
       {CentreOf({4, 4}), CentreOf({4, 5})}},
      {"first to arrive keeps the cell",
       {CentreOf({4, 3}), CentreOf({4, 5})},
       {{1, 0, 0}, {2, 0, 0}},
       {{4, 4}, {4, 5}},
       {{1, 0, 0}, CentreOf({4, 5})}},
      {"previous cell taken as well: off the grid for this tick, no endless retry",
       {CentreOf({4, 4}), {50, 0, 0}, CentreOf({4, 5})},
       {CentreOf({4, 4}), CentreOf({4, 5}), {1, 0, 0}},
       {{4, 4}, {4, 5}, {-1, -1}},
       {CentreOf({4, 4}), CentreOf({4, 5}), CentreOf({4, 5})}},
      {"an object whose previous place lies in the taken cell too never registers",
       {CentreOf({4, 4}), {0.5f, 0, 0}},
       {CentreOf({4, 4}), {0.5f, 0, 0}},
       {{4, 4}, {-1, -1}},
       {CentreOf({4, 4}), {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Probe> probes(c.first.size());
    map_->Update();
    for (std::size_t i = 0; i < probes.size(); ++i) {
      probes[i].SetPosition(c.first[i]);
      probes[i].Update();  // registers and remembers the position
    }
    map_->Update();
    for (std::size_t i = 0; i < probes.size(); ++i) {
      probes[i].SetPosition(c.second[i]);
      probes[i].Update();
    }
    for (std::size_t i = 0; i < probes.size(); ++i) {
      EXPECT_EQ(CellOf(&probes[i]), c.cells[i]) << i;
      EXPECT_FLOAT_EQ(probes[i].GetPosition().x, c.ends[i].x) << i;
      EXPECT_FLOAT_EQ(probes[i].GetPosition().z, c.ends[i].z) << i;
    }
  }
}

TEST_F(ObjectMapTest, ScanReportsSqueezesAndLineUps) {
  struct Expect {
    Cell cell;
    std::int32_t code;
    int squeezes;
    int lineUps;
  };
  const struct Case {
    const char* name;
    std::vector<Expect> objects;
  } cases[] = {
      {"row of three", {{{2, 2}, 2, 0, 1}, {{2, 3}, 2, 1, 0}, {{2, 4}, 2, 0, 1}}},
      {"no line-up from the first two rows", {{{0, 2}, 2, 0, 0}, {{0, 3}, 2, 1, 0}, {{0, 4}, 2, 0, 0}}},
      {"column of three", {{{2, 2}, 2, 0, 1}, {{3, 2}, 2, 1, 0}, {{4, 2}, 2, 0, 1}}},
      {"no line-up from the first two columns", {{{4, 0}, 2, 0, 0}, {{4, 1}, 2, 1, 0}, {{4, 2}, 2, 0, 1}}},
      {"a row does not wrap into the next", {{{3, 8}, 2, 0, 0}, {{4, 0}, 2, 0, 0}, {{4, 1}, 2, 0, 0}}},
      {"a pinched fixed object is never tested", {{{4, 3}, 2, 0, 1}, {{4, 4}, 1, 0, 0}, {{4, 5}, 2, 0, 1}}},
      {"code 3 is tested for squeezes only", {{{2, 2}, 2, 0, 1}, {{2, 3}, 3, 1, 0}, {{2, 4}, 3, 0, 0}}},
      {"side by side is neither", {{{4, 4}, 1, 0, 0}, {{4, 5}, 2, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_->Update();
    std::deque<Probe> probes;
    for (const Expect& e : c.objects) {
      probes.emplace_back(e.code);
      CObjectMap::Register(CentreOf(e.cell), e.code, &probes.back());
    }
    CObjectMap::Scan();
    for (std::size_t i = 0; i < probes.size(); ++i) {
      EXPECT_EQ(probes[i].squeezes, c.objects[i].squeezes) << i;
      EXPECT_EQ(probes[i].lineUps, c.objects[i].lineUps) << i;
    }
  }
}

TEST_F(ObjectMapTest, ChecksCountOutsideCellsAsEmpty) {
  Probe a, b, c;
  CObjectMap::Register(CentreOf({0, 0}), 2, &a);
  CObjectMap::Register(CentreOf({0, 1}), 2, &b);
  CObjectMap::Register(CentreOf({1, 0}), 2, &c);
  for (Cell cell : {Cell{0, 0}, Cell{0, 8}, Cell{8, 0}, Cell{8, 8}}) {
    EXPECT_FALSE(CObjectMap::CheckSqueeze(cell.first, cell.second));
    EXPECT_FALSE(CObjectMap::CheckLineUp(cell.first, cell.second));
  }
  EXPECT_EQ(a.squeezes + b.squeezes + c.squeezes, 0);
}

TEST_F(ObjectMapTest, ScanPrintsNineRowsOfCodes) {
  Probe fixed(1), block(2);
  CObjectMap::Register(CentreOf({4, 4}), 1, &fixed);
  CObjectMap::Register(CentreOf({4, 5}), 2, &block);
  CObjectMap::Scan();
  std::string expected = "map data \n";
  for (int row = 0; row < 9; ++row) {
    expected += row == 4 ? " 0 0 0 0 1 2 0 0 0" : " 0 0 0 0 0 0 0 0 0";
    expected += "\n";
  }
  EXPECT_EQ(std::string(text_->Buffer(2)), expected);
}

TEST_F(ObjectMapTest, SecondGridReplacesTheFirst) {
  CObjectMap* second = CObjectMap::Create();  // deletes the first
  EXPECT_EQ(CObjectMap::Get(), second);
  map_ = second;
  map_->Init(0);
  second->Uninit();
  EXPECT_EQ(CObjectMap::Get(), nullptr);
  // Without a grid nothing registers and the scan prints nothing.
  Probe probe;
  CObjectMap::Register(Vector3(), 2, &probe);
  CObjectMap::Scan();
  EXPECT_STREQ(text_->Buffer(2), "");
  EXPECT_FALSE(CObjectMap::CheckSqueeze(4, 4));
  map_ = CObjectMap::Create();  // for the fixture's teardown
}

}  // namespace
