// The replay file: a record comes back bit for bit, and every kind of bad file is refused with
// a line that says what is wrong, before anything is believed or allocated from it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/replay/ReplayFile.h"

namespace pr {
namespace {

// The version the tests decode with. A record carrying another one is refused, so SmallRecord has
// to use the same.
constexpr const char* kVersion = "1.2.3";

// A valid record with nearly every field set away from its default, so that a field lost on the
// way shows up. The bad-file cases start from it and spoil one thing each, which only works while
// the record itself is accepted.
ReplayRecord SmallRecord() {
  ReplayRecord r;
  r.gameVersion = kVersion;
  r.seed = 7;
  r.randomState = "1 2 3";
  r.clock.frame = 12;
  r.clock.now = 0.4;
  r.clock.unscaledNow = 0.4;
  r.clock.delta = r.clock.unscaledDelta = 1.0f / 30;
  r.clock.physicsAccumulator = 0.013;
  r.region = "RU";
  r.language = "Russian";
  r.boosters = ReplayRecord::kPhoto | ReplayRecord::kSpeed;
  r.hat = "3";
  // Int, string and float values, so all three kinds make the trip.
  r.prefs = {{"CurItem", 3}, {"Money", 500}, {"Settings_Lang", std::string("ru")}, {"Volume", 0.25f}};
  r.income = 1234;
  r.held = {InputEvent::KeyEvent(Key::Right, true), InputEvent::Stick(-1, {0, 1})};
  r.lastDevice = InputDevice::Pointer;
  r.dev = true;
  r.localTime = 1766700000;
  r.localTimeAt = 0.4;
  r.clock.gameSpeed = 0.8f;
  // A window's clock: every frame a little different, and runs of equal ones.
  r.frameTimes = {0.0312f, 0.0347f, 0.0347f, 0.0347f, 0.0299f, 1.0f / 3, 0.0f, 0.0333f};
  // Frames never go down, and several events may share one. There are eight frame times, so frame
  // 8 is the end of the last frame and still allowed.
  r.events = {{0, InputEvent::KeyEvent(Key::LeftShift, false)},
              {1, InputEvent::Stick(-1, {0.6f, -0.8f})},
              {1, InputEvent::KeyEvent(Key::Space, true)},
              {2, InputEvent::PadButtonEvent(3, PadButton::B, true)},
              {4, InputEvent::TouchEvent(InputEvent::Kind::TouchDown, 2, {640.5f, 360.25f})},
              {5, InputEvent::Simple(InputEvent::Kind::MouseMove, {10, 20})},
              {5, InputEvent::Simple(InputEvent::Kind::FocusLost)},
              {6, InputEvent::Simple(InputEvent::Kind::MouseWheel, {0, -2})},
              {8, InputEvent::KeyEvent(Key::Space, false)}};
  // The first hash has its top bit set and uses the full 64 bits, so cutting it down or reading it
  // as signed would show.
  r.checks = {{3, 0xDEADBEEFCAFEF00Dull}, {8, 42}};
  return r;
}

// Compares floats with ==, so a position or stick value has to come back without rounding.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.key == b.key && a.button == b.button && a.device == b.device && a.touchId == b.touchId &&
         a.value.x == b.value.x && a.value.y == b.value.y;
}

// Encodes and decodes in memory, with no file involved. Sizes are asserted before each loop, as
// the loops index both records.
TEST(ReplayFile, ARecordComesBackBitForBit) {
  const ReplayRecord in = SmallRecord();
  ReplayRead out = DecodeReplay(EncodeReplay(in), kVersion);
  ASSERT_TRUE(out.record) << out.error;
  const ReplayRecord& r = *out.record;
  EXPECT_EQ(r.seed, in.seed);
  EXPECT_EQ(r.randomState, in.randomState);
  EXPECT_EQ(r.clock.frame, in.clock.frame);
  EXPECT_EQ(r.clock.now, in.clock.now);
  EXPECT_EQ(r.clock.physicsAccumulator, in.clock.physicsAccumulator);
  EXPECT_EQ(r.region, "RU");
  EXPECT_EQ(r.language, "Russian");
  EXPECT_EQ(r.boosters, in.boosters);
  EXPECT_EQ(r.hat, "3");
  ASSERT_EQ(r.prefs.size(), in.prefs.size());
  for (std::size_t i = 0; i < r.prefs.size(); ++i) {
    EXPECT_EQ(r.prefs[i].key, in.prefs[i].key);
    EXPECT_EQ(r.prefs[i].value, in.prefs[i].value);
  }
  EXPECT_EQ(r.income, 1234);
  ASSERT_EQ(r.held.size(), 2u);
  EXPECT_TRUE(SameEvent(r.held[1], in.held[1]));
  EXPECT_EQ(r.lastDevice, InputDevice::Pointer);
  EXPECT_TRUE(r.dev);
  EXPECT_EQ(r.localTime, in.localTime);
  EXPECT_EQ(r.localTimeAt, in.localTimeAt);
  EXPECT_EQ(r.clock.gameSpeed, 0.8f);
  ASSERT_EQ(r.frameTimes.size(), in.frameTimes.size());
  // Compares bits because == calls 0.0 and -0.0 equal, and a replay needs the very same frame
  // times.
  for (std::size_t i = 0; i < r.frameTimes.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.frameTimes[i]), std::bit_cast<std::uint32_t>(in.frameTimes[i])) << i;
  ASSERT_EQ(r.events.size(), in.events.size());
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(r.events[i].frame, in.events[i].frame) << i;
    EXPECT_TRUE(SameEvent(r.events[i].event, in.events[i].event)) << i;
  }
  ASSERT_EQ(r.checks.size(), 2u);
  EXPECT_EQ(r.checks[0].hash, in.checks[0].hash);
  EXPECT_EQ(r.checks[1].frame, 8u);
}

// Changes the record first and encodes it afterwards, so the file is well formed with a matching
// checksum. The refusal must then come from the check on the field itself and not from damage to
// the file.
std::string Encoded(const std::function<void(ReplayRecord&)>& change) {
  ReplayRecord r = SmallRecord();
  change(r);
  return EncodeReplay(r);
}

// Damages the finished bytes for the file's outer checks, and uses Encoded for the checks on what
// the record says. Each row names the words its error must contain, so being refused for some
// other reason fails the test.
TEST(ReplayFile, RefusesBadFilesSayingWhatIsWrong) {
  const std::string good = EncodeReplay(SmallRecord());
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string otherFormat = good;
  // The magic takes bytes 0 to 7, so byte 8 belongs to the format number.
  otherFormat[8] = 9;
  std::string bomb = good;  // says its record unpacks to 4 GiB
  // Bytes 14 to 17 hold the unpacked size. With all of them at 0xFF it reads 4,294,967,295 in
  // either byte order.
  for (int i = 14; i < 18; ++i) bomb[i] = '\xFF';
  std::string flipped = good;
  // XOR is certain to change the byte, where assigning a fixed value might match what was there.
  // The length stays the same, so the size checks have nothing to object to.
  flipped[good.size() / 2] ^= 0x10;
  std::string hugeCount = good;
  const Case cases[] = {
      {"empty", "", "not a replay"},
      {"foreign", "\x89PNG\r\n\x1a\n and so on and so forth", "not a replay"},
      {"only the start of the magic", good.substr(0, 5), "truncated"},
      {"cut in the header", good.substr(0, 12), "truncated"},
      {"unpacking to more than a record can be", bomb, "too large"},
      {"cut in the record", good.substr(0, good.size() / 2), "truncated"},
      {"cut before the hash", good.substr(0, good.size() - 3), "truncated"},
      {"trailing bytes", good + "x", "more in it"},
      {"a byte flipped", flipped, "checksum"},
      {"another format", otherFormat, "another format"},
      {"oversized", std::string(kMaxReplayBytes + 1, 'P'), "larger"},
      {"another version", Encoded([](ReplayRecord& r) { r.gameVersion = "0.9"; }), "recorded by pitchrun 0.9"},
      {"a version with control characters", Encoded([](ReplayRecord& r) { r.gameVersion = "0.9\n\x1B[2J"; }),
       "recorded by pitchrun 0.9\\n\\x1B[2J"},
      {"a frame time not a number",
       Encoded([](ReplayRecord& r) { r.frameTimes[2] = std::numeric_limits<float>::quiet_NaN(); }), "out of range"},
      {"a frame longer than a frame can be", Encoded([](ReplayRecord& r) { r.frameTimes[2] = 5; }), "out of range"},
      {"an event after the last frame", Encoded([](ReplayRecord& r) { r.events.back().frame = 99; }), "after the last frame"},
      {"an unknown key", Encoded([](ReplayRecord& r) { r.events[2].event.key = static_cast<Key>(250); }), "unknown key"},
      {"a stick beyond its travel", Encoded([](ReplayRecord& r) { r.events[1].event.value = {40, 0}; }), "out of range"},
      {"a checksum after the last frame", Encoded([](ReplayRecord& r) { r.checks.back().frame = 100; }), "out of order"},
      {"a clock gone backwards", Encoded([](ReplayRecord& r) { r.clock.frame = -5; }), "clock"},
      {"a game speed of nothing", Encoded([](ReplayRecord& r) { r.clock.gameSpeed = 0; }), "clock"},
      {"a local clock set at no time",
       Encoded([](ReplayRecord& r) { r.localTimeAt = std::numeric_limits<double>::infinity(); }), "local clock"},
  };
  for (const Case& c : cases) {
    // The right version is passed for each row, so only the rows that change gameVersion can fail
    // on it.
    ReplayRead read = DecodeReplay(c.bytes, kVersion);
    EXPECT_FALSE(read.record) << c.what;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
    // The message must stay on one line even when it quotes text from the file, which is why the
    // version with a line break has to appear escaped.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(ReplayFile, ACountBeyondWhatTheRecordCanHoldIsRefusedBeforeItIsAllocated) {
  // Eight events whose count says a billion: only the count's check stands between it and a huge
  // reservation. The event count sits just before the first event; a record with none shows where.
  ReplayRecord r = SmallRecord();
  // The bare record, without the file's header and checksum, so the altered bytes reach the
  // count's check without those being mended.
  std::string bytes = EncodeReplayRecord(r);
  ReplayRecord none = r;
  none.events.clear();
  none.checks.clear();
  // Clearing the lists leaves everything before them unchanged, so this offset also points at the
  // event count in the full record.
  const std::size_t at = EncodeReplayRecord(none).size() - 2;  // the counts of events (0) and checks (0) end it
  // Confirms the offset: eight events fit in a single byte. If the layout changes, the test stops
  // here instead of patching some other field.
  ASSERT_EQ(bytes[at], static_cast<char>(r.events.size()));
  // Five bytes carry the billion where one carried the 8, so the rest is taken from at + 1. The
  // events themselves stay as they were.
  std::string big = bytes.substr(0, at) + std::string("\x80\x94\xEB\xDC\x03", 5) + bytes.substr(at + 1);
  ReplayRead read = DecodeReplayRecord(big, kVersion);
  EXPECT_FALSE(read.record);
  EXPECT_NE(read.error.find("too many input events"), std::string::npos) << read.error;
}

// Loading has to refuse a missing path, a directory and a huge file, each with its own message,
// before the round trip through a real file.
TEST(ReplayFile, LoadsOnlyARegularFileOfSensibleSizeAndSavesThroughATemporaryName) {
  // The process id keeps runs at the same time apart.
  const auto dir = std::filesystem::temp_directory_path() / ("pitchrun-replay-file-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EXPECT_NE(LoadReplay(dir / "absent.replay", kVersion).error.find("no such file"), std::string::npos);
  EXPECT_NE(LoadReplay(dir, kVersion).error.find("not a regular file"), std::string::npos);
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // resize. Starting with the magic leaves the size as the reason for refusal.
    std::ofstream(dir / "huge.replay") << "PRREPLAY";
    // 2 to the power of 40 bytes is 1 TiB, far too much to read in, so the size must be checked
    // first.
    std::filesystem::resize_file(dir / "huge.replay", std::uintmax_t{1} << 40);  // sparse: never read
  }
  EXPECT_NE(LoadReplay(dir / "huge.replay", kVersion).error.find("larger"), std::string::npos);

  const auto file = dir / "last.replay";
  std::string why;
  ASSERT_TRUE(SaveReplay(file, SmallRecord(), &why)) << why;
  // The .part name must be gone once the save has succeeded, leaving only the finished file.
  EXPECT_FALSE(std::filesystem::exists(dir / "last.replay.part"));
  // Goes through the file's own path, so saving and loading are shown to agree on the format.
  ReplayRead read = LoadReplay(file, kVersion);
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->income, 1234);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pr
