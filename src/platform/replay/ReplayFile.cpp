/*
 * Turns a replay record into a compressed, checksummed byte string and back, and moves those bytes
 * to and from disk. Saving writes the fields to a payload, packs it, puts a header and a hash
 * round it and renames a temporary file into place; loading undoes these steps and stops at the
 * first fault, giving its reason as text. The payload carries no field names, so the order of
 * writes in EncodeReplayRecord and of reads in DecodeReplayRecord and ReadRecord is the format
 * itself, and both sides must change together.
 */
#include "platform/replay/ReplayFile.h"

#include "platform/device/MessageText.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <stb_image.h>

// The PNG writer's deflate: built into the image library and exported by it, though its header
// declares it only among the writer's own workings.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);


namespace pr {
namespace {

constexpr char kMagic[8] = {'P', 'R', 'R', 'E', 'P', 'L', 'A', 'Y'};
// DecodeReplay refuses a file with any other number here, so a change of layout needs a new one.
constexpr std::uint16_t kFormat = 2;
// This comes to 18 bytes; with the 8 of the trailer, a file under 26 bytes is reported as
// truncated.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 2 + 4 + 4;  // magic, format, packed and unpacked lengths
constexpr std::size_t kTrailerBytes = 8;                     // the payload's hash
// The limits from here on are applied by the reader, to lengths and counts before memory is set
// aside for them.
constexpr std::size_t kMaxShortText = 64;
constexpr std::size_t kMaxRandomState = 16 * 1024;
constexpr std::size_t kMaxPrefs = 1024;
constexpr std::size_t kMaxKey = 256;
constexpr std::size_t kMaxValueText = 4096;
constexpr std::size_t kMaxHeld = 1024;
constexpr std::uint64_t kMaxScreen = 16384;

// FNV-1a in 64 bits: each byte is mixed in before the multiply, so the order of bytes counts. The
// loop variable is unsigned so that bytes above 0x7F are not sign-extended into the upper bits.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// --- writing ------------------------------------------------------------------------------------

class Writer {
 public:
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Lowest byte first, whatever the machine's own order: 0x1234 in two bytes is written 34 12.
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // Seven bits to a byte, lowest first, with the high bit set while more follow: 300 becomes AC
  // 02. Small numbers take one byte, a full 64-bit one takes ten.
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<std::uint8_t>(v));
  }
  // Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and small negative
  // numbers stay short as varints.
  void Signed(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  // Floats go out as their exact bits, so what is read back is identical and not merely close.
  void F32(float v) { Fixed(std::bit_cast<std::uint32_t>(v), 4); }
  void F64(double v) { Fixed(std::bit_cast<std::uint64_t>(v), 8); }
  void Text(std::string_view s) {
    Varint(s.size());
    out_.append(s);
  }
  // A reference, so EncodeReplay can append raw bytes without a length before them, and the
  // encoders can move the result out.
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// The kind's byte tells ReadEvent which fields follow, so the two switches must agree case by
// case. The enums' numeric values go into the file, which makes their order part of the format.
void WriteEvent(Writer& w, const InputEvent& e) {
  using Kind = InputEvent::Kind;
  w.U8(static_cast<std::uint8_t>(e.kind));
  switch (e.kind) {
    case Kind::KeyDown: case Kind::KeyUp: w.U8(static_cast<std::uint8_t>(e.key)); break;
    case Kind::PadButtonDown: case Kind::PadButtonUp:
      w.Signed(e.device);
      w.U8(static_cast<std::uint8_t>(e.button));
      break;
    case Kind::PadStick: w.Signed(e.device); w.F32(e.value.x); w.F32(e.value.y); break;
    case Kind::PadRemoved: w.Signed(e.device); break;
    case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: case Kind::TouchCancel:
      w.Signed(e.touchId);
      w.F32(e.value.x);
      w.F32(e.value.y);
      break;
    case Kind::MouseMove: w.F32(e.value.x); w.F32(e.value.y); break;
    // Just the vertical turn is stored; ReadEvent sets x to 0.
    case Kind::MouseWheel: w.F32(e.value.y); break;
    case Kind::MouseLeave: case Kind::FocusLost: break;
  }
}

void WriteEntry(Writer& w, const Prefs::Entry& entry) {
  w.Text(entry.key);
  // The variant's index is the type tag ReadEntry switches on: 0 for int, 1 for float, 2 for text.
  // Reordering the alternatives would change the format.
  w.U8(static_cast<std::uint8_t>(entry.value.index()));
  if (auto* i = std::get_if<int>(&entry.value)) w.Signed(*i);
  else if (auto* f = std::get_if<float>(&entry.value)) w.F32(*f);
  else w.Text(std::get<std::string>(entry.value));
}

// --- reading ------------------------------------------------------------------------------------

/// Reads from a span; the first fault sticks, and every later read gives zeros.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t left() const { return in_.size() - at_; }
  // Keeps the first reason, since later reads fail merely as a result of it. An empty message
  // would leave ok() true, so the reason must have text.
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

  std::uint8_t U8() {
    // After a fault this gives 0 without moving on, which also ends a Varint at once, as 0 has no
    // continuation bit.
    if (!ok() || left() < 1) return Fail("it ends in the middle of its record"), 0;
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t Fixed(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t{U8()} << (8 * i);
    return v;
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // Shifts run from 0 to 63, so ten bytes at most are taken; a tenth that still announces
    // another is a fault. AC 02 gives 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = U8();
      v |= std::uint64_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("a number in it is too long");
    return 0;
  }
  std::int64_t Signed() {
    std::uint64_t v = Varint();
    // Undoes the writer's folding: 3 is 1 with the sign bit set, and 1 ^ -1 is -2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  int Int32(const char* what) {
    std::int64_t v = Signed();
    if (v < INT32_MIN || v > INT32_MAX) Fail(std::string(what) + " is out of range");
    return ok() ? static_cast<int>(v) : 0;
  }
  float F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
  // A NaN has to be caught here because comparisons with it are false, so it would pass range
  // tests such as the stick's in ReadEvent.
  float Finite(const char* what) {
    float v = F32();
    if (!std::isfinite(v)) Fail(std::string(what) + " is not a number");
    return ok() ? v : 0.0f;
  }
  double F64() { return std::bit_cast<double>(Fixed(8)); }
  std::string Text(std::size_t max, const char* what) {
    std::uint64_t n = Varint();
    if (!ok()) return {};
    // The length is tested as a 64-bit number against the limit and against the bytes left before
    // the string is made, so a damaged length cannot ask for a huge allocation.
    if (n > max) return Fail(std::string(what) + " is too long"), std::string();
    if (n > left()) return Fail("it ends in the middle of its record"), std::string();
    std::string s(in_.substr(at_, static_cast<std::size_t>(n)));
    at_ += static_cast<std::size_t>(n);
    return s;
  }
  /// A count of items of at least `minBytes` each: never more than what is left could hold.
  std::size_t Count(std::size_t max, std::size_t minBytes, const char* what) {
    std::uint64_t n = Varint();
    if (!ok()) return 0;
    // Dividing what is left avoids a product that could overflow: with 100 bytes left and 9 per
    // item, 11 items pass and 12 fail.
    if (n > max || (minBytes > 0 && n > left() / minBytes)) return Fail(std::string("it holds too many ") + what), 0;
    return static_cast<std::size_t>(n);
  }

 private:
  // A view, not a copy: the bytes must outlive the reader.
  std::string_view in_;
  std::size_t at_ = 0;
  std::string error_;
};

void ReadClock(Reader& r, Clock& c) {
  c.delta = r.Finite("the clock");
  c.unscaledDelta = r.Finite("the clock");
  c.now = r.F64();
  c.unscaledNow = r.F64();
  c.scale = r.Finite("the time scale");
  c.gameSpeed = r.Finite("the game speed");
  c.frame = r.Signed();
  c.physicsAccumulator = r.F64();
  // The doubles come through F64 unchecked, so they are tested for being finite here; the floats
  // were tested by Finite. A time scale of 0 is allowed, but the game speed must be above 0 and at
  // most 1.
  if (!std::isfinite(c.now) || !std::isfinite(c.unscaledNow) || !std::isfinite(c.physicsAccumulator) || c.frame < 0 ||
      c.now < 0 || c.unscaledNow < 0 || c.scale < 0 || c.gameSpeed <= 0 || c.gameSpeed > 1 || c.physicsAccumulator < 0 || c.physicsAccumulator > 1)
    r.Fail("its clock is out of range");
}

void ReadEntry(Reader& r, std::vector<Prefs::Entry>& prefs) {
  Prefs::Entry entry;
  entry.key = r.Text(kMaxKey, "a saved key");
  switch (r.U8()) {
    case 0: entry.value = r.Int32("a saved number"); break;
    case 1: entry.value = r.Finite("a saved number"); break;
    case 2: entry.value = r.Text(kMaxValueText, "a saved text"); break;
    default: r.Fail("a saved key has an unknown type");
  }
  // Added once key, type and value have all been read, so a fault leaves no half-filled entry in
  // the list.
  if (r.ok()) prefs.push_back(std::move(entry));
}

void ReadFrameTimes(Reader& r, std::vector<float>& times) {
  std::size_t count = r.Count(kMaxReplayFrames, 1, "frames");
  times.reserve(count);
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < count && r.ok(); ++i) {
    // Unsigned addition wraps, which exactly reverses the writer's wrapped subtraction. The range
    // test below is on the resulting time, since a difference alone says nothing about it.
    bits += static_cast<std::uint32_t>(r.Signed());  // each one's bits from the last one's
    float t = std::bit_cast<float>(bits);
    if (!std::isfinite(t) || t < 0 || t > Time::kMaxFrameTime) return r.Fail("a frame time is out of range");
    times.push_back(t);
  }
}

bool ReadEvent(Reader& r, InputEvent& e) {
  using Kind = InputEvent::Kind;
  std::uint8_t kind = r.U8();
  // Tested before the cast. Kinds numbered above MouseWheel are refused, so adding one past it
  // means moving this bound.
  if (kind > static_cast<std::uint8_t>(Kind::MouseWheel)) return r.Fail("an input event is of an unknown kind"), false;
  e.kind = static_cast<Kind>(kind);
  auto key = [&] {
    std::uint8_t k = r.U8();
    if (k >= static_cast<std::uint8_t>(Key::Count)) r.Fail("an input event names an unknown key");
    // After a fault the value 0 is used, so the enum does not take a number outside its range; the
    // button below works the same way.
    return static_cast<Key>(r.ok() ? k : 0);
  };
  auto button = [&] {
    std::uint8_t b = r.U8();
    if (b >= static_cast<std::uint8_t>(PadButton::Count)) r.Fail("an input event names an unknown button");
    return static_cast<PadButton>(r.ok() ? b : 0);
  };
  auto point = [&] {
    float x = r.Finite("an input position");
    float y = r.Finite("an input position");
    return Vec2{x, y};
  };
  switch (e.kind) {
    case Kind::KeyDown: case Kind::KeyUp: e.key = key(); break;
    case Kind::PadButtonDown: case Kind::PadButtonUp: e.device = r.Int32("a device"); e.button = button(); break;
    case Kind::PadStick:
      e.device = r.Int32("a device");
      e.value = point();
      // Leaves a little room for rounding: 1.00005 passes and 1.001 does not.
      if (r.ok() && (std::abs(e.value.x) > 1.0001f || std::abs(e.value.y) > 1.0001f)) r.Fail("a stick is out of range");
      break;
    case Kind::PadRemoved: e.device = r.Int32("a device"); break;
    case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: case Kind::TouchCancel:
      e.touchId = r.Int32("a finger");
      e.value = point();
      break;
    case Kind::MouseMove: e.value = point(); break;
    case Kind::MouseWheel: e.value = {0, r.Finite("a wheel turn")}; break;
    case Kind::MouseLeave: case Kind::FocusLost: break;
  }
  return r.ok();
}

// Reads what follows the game version. Most fields are read without a check after each, because a
// fault sticks and turns the later reads into zeros; DecodeReplayRecord then drops the whole
// record.
void ReadRecord(Reader& r, ReplayRecord& rec) {
  rec.seed = r.Fixed(8);
  rec.randomState = r.Text(kMaxRandomState, "the generator's state");
  ReadClock(r, rec.clock);
  std::uint8_t headless = r.U8();
  if (headless > 1) r.Fail("its kind of run is unknown");
  rec.headless = headless == 1;
  std::uint64_t width = r.Varint(), height = r.Varint();
  // Compared while still 64 bits wide, so a huge value cannot be cut down to a plausible int
  // first.
  if (width > kMaxScreen || height > kMaxScreen) r.Fail("its window size is out of range");
  rec.screenWidth = r.ok() ? static_cast<int>(width) : 0;
  rec.screenHeight = r.ok() ? static_cast<int>(height) : 0;
  rec.region = r.Text(kMaxShortText, "the region");
  rec.language = r.Text(kMaxShortText, "the language");
  rec.boosters = r.U8();
  std::uint8_t dev = r.U8();
  if (dev > 1) r.Fail("its development aids are unknown");
  rec.dev = dev == 1;
  rec.localTime = r.Signed();
  rec.localTimeAt = r.F64();
  if (!std::isfinite(rec.localTimeAt) || rec.localTimeAt < 0) r.Fail("its local clock is out of range");
  rec.hat = r.Text(kMaxShortText, "the hat");
  // An entry takes at least 3 bytes: the key's length, the type and one byte of value.
  std::size_t prefs = r.Count(kMaxPrefs, 3, "saved keys");
  for (std::size_t i = 0; i < prefs && r.ok(); ++i) ReadEntry(r, rec.prefs);
  rec.income = r.Signed();
  std::size_t held = r.Count(kMaxHeld, 1, "held keys");
  for (std::size_t i = 0; i < held && r.ok(); ++i) {
    InputEvent e;
    if (ReadEvent(r, e)) rec.held.push_back(e);
  }
  std::uint8_t device = r.U8();
  if (device > static_cast<std::uint8_t>(InputDevice::Gamepad)) r.Fail("its last device is unknown");
  rec.lastDevice = static_cast<InputDevice>(device);
  ReadFrameTimes(r, rec.frameTimes);
  // The number of frames bounds what follows: neither an event nor a checksum may lie beyond it.
  const auto frames = static_cast<std::uint64_t>(rec.frameTimes.size());

  // No fixed limit here; the bytes left bound the count, as an event takes at least a frame step
  // and a kind, one byte each.
  std::size_t events = r.Count(SIZE_MAX, 2, "input events");
  rec.events.reserve(events);
  std::uint64_t frame = 0;
  for (std::size_t i = 0; i < events && r.ok(); ++i) {
    // Frames are stored as steps from the previous event: 3, 0, 4 stand for frames 3, 3 and 7. A
    // step of 0 is valid, as several events can share a frame.
    frame += r.Varint();
    ReplayEvent e;
    if (!ReadEvent(r, e.event)) break;
    if (frame > frames) return r.Fail("an input event comes after the last frame");
    e.frame = static_cast<std::uint32_t>(frame);
    rec.events.push_back(e);
  }
  // A checksum takes at least 9 bytes: one of frame step and eight of hash.
  std::size_t checks = r.Count(frames, 9, "checksums");
  rec.checks.reserve(checks);
  frame = 0;
  for (std::size_t i = 0; i < checks && r.ok(); ++i) {
    std::uint64_t step = r.Varint();
    std::uint64_t hash = r.Fixed(8);
    frame += step;
    if (!r.ok()) break;
    // Unlike events, checksums may not share a frame with the one before, so a step of 0 is a
    // fault and the first can be no earlier than frame 1.
    if (step == 0 || frame > frames) return r.Fail("its checksums are out of order");
    rec.checks.push_back({static_cast<std::uint32_t>(frame), hash});
  }
  // Bytes left over mean the payload was not laid out as it was read, so the values already taken
  // cannot be relied on.
  if (r.ok() && r.left() != 0) r.Fail("there is more in it than its record");
}


// The record packed as a zlib stream, by the image library's own deflate and inflate.
std::string Deflate(const std::string& record) {
  int size = 0;
  // The cast is needed because the function is declared with a non-const pointer.
  unsigned char* made = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(record.data())),
                                           static_cast<int>(record.size()), &size, 8);
  // A failed compression gives an empty string, which Inflate refuses. The bytes are copied before
  // the buffer, which is the caller's to free, is released.
  std::string packed = made && size > 0 ? std::string(reinterpret_cast<const char*>(made), static_cast<std::size_t>(size)) : std::string();
  std::free(made);
  return packed;
}

/// True when `packed` unpacks to exactly `record.size()` bytes.
bool Inflate(std::string_view packed, std::string& record) {
  if (record.empty() || packed.empty()) return false;
  // One byte of room more than the record, so a stream that unpacks longer is caught.
  std::string room(record.size() + 1, '\0');
  int made = stbi_zlib_decode_buffer(room.data(), static_cast<int>(room.size()), packed.data(), static_cast<int>(packed.size()));
  // The decoder returns the bytes it made, or -1 when the stream is bad or does not fit. For a
  // record of 100 bytes the room is 101, so a longer stream gives 101 or -1 and fails either way.
  if (made < 0 || static_cast<std::size_t>(made) != record.size()) return false;
  std::memcpy(record.data(), room.data(), record.size());
  return true;
}

}  // namespace

// Writes the unpacked payload. The game version comes first so that DecodeReplayRecord can refuse
// another version's record before reading fields that may be laid out differently.
std::string EncodeReplayRecord(const ReplayRecord& rec) {
  Writer p;
  p.Text(rec.gameVersion);
  p.Fixed(rec.seed, 8);
  p.Text(rec.randomState);
  p.F32(rec.clock.delta);
  p.F32(rec.clock.unscaledDelta);
  p.F64(rec.clock.now);
  p.F64(rec.clock.unscaledNow);
  p.F32(rec.clock.scale);
  p.F32(rec.clock.gameSpeed);
  p.Signed(rec.clock.frame);
  p.F64(rec.clock.physicsAccumulator);
  p.U8(rec.headless ? 1 : 0);
  p.Varint(static_cast<std::uint64_t>(rec.screenWidth));
  p.Varint(static_cast<std::uint64_t>(rec.screenHeight));
  p.Text(rec.region);
  p.Text(rec.language);
  p.U8(rec.boosters);
  p.U8(rec.dev ? 1 : 0);
  p.Signed(rec.localTime);
  p.F64(rec.localTimeAt);
  p.Text(rec.hat);
  p.Varint(rec.prefs.size());
  for (const Prefs::Entry& e : rec.prefs) WriteEntry(p, e);
  p.Signed(rec.income);
  p.Varint(rec.held.size());
  for (const InputEvent& e : rec.held) WriteEvent(p, e);
  p.U8(static_cast<std::uint8_t>(rec.lastDevice));

  // A window's frame times differ a little, a headless run's not at all: each is written as
  // the difference of its bits from the last one's.
  p.Varint(rec.frameTimes.size());
  std::uint32_t bits = 0;
  for (float t : rec.frameTimes) {
    auto now = std::bit_cast<std::uint32_t>(t);
    // The cast to a signed 32-bit value keeps a step down short: from 0x3C888889 to 0x3C888888 is
    // -1, which takes one byte, where the unsigned difference would take five. Equal times give 0,
    // also one byte.
    p.Signed(static_cast<std::int32_t>(now - bits));
    bits = now;
  }
  p.Varint(rec.events.size());
  std::uint32_t frame = 0;
  for (const ReplayEvent& e : rec.events) {
    // Events must be in frame order: the subtraction is unsigned, so a step back would wrap to a
    // huge number that the reader refuses.
    p.Varint(e.frame - frame);
    frame = e.frame;
    WriteEvent(p, e.event);
  }
  p.Varint(rec.checks.size());
  // The steps start again from 0 for the checksums, as they do in ReadRecord.
  frame = 0;
  for (const ReplayCheck& c : rec.checks) {
    p.Varint(c.frame - frame);
    frame = c.frame;
    p.Fixed(c.hash, 8);
  }

  // bytes() returns a reference, so without the move the whole payload would be copied.
  return std::move(p.bytes());
}

std::string EncodeReplay(const ReplayRecord& rec) {
  std::string record = EncodeReplayRecord(rec);
  std::string packed = Deflate(record);
  Writer file;
  file.bytes().append(kMagic, sizeof kMagic);
  file.Fixed(kFormat, 2);
  file.Fixed(packed.size(), 4);
  // The unpacked length is stored because Inflate needs a buffer of exactly the record's size
  // before it starts.
  file.Fixed(record.size(), 4);
  file.bytes().append(packed);
  // The hash covers the packed bytes and not the header, whose fields DecodeReplay tests one by
  // one.
  file.Fixed(Fnv1a(packed), 8);
  return std::move(file.bytes());
}

// The tests run from cheap to costly: size, magic, format, lengths and hash all come before any
// unpacking, and each has its own message.
ReplayRead DecodeReplay(std::string_view bytes, std::string_view gameVersion) {
  ReplayRead result;
  if (bytes.size() > kMaxReplayBytes) {
    result.error = "it is larger than a replay can be (" + std::to_string(kMaxReplayBytes >> 20) + " MiB)";
    return result;
  }
  // Compares just as much of the magic as there is, so a file cut off after "PRRE" is reported as
  // truncated and not as something foreign. An empty file counts as not a replay.
  std::size_t magic = std::min(bytes.size(), sizeof kMagic);
  if (magic == 0 || std::memcmp(bytes.data(), kMagic, magic) != 0) {
    result.error = "it is not a replay of this game";
    return result;
  }
  if (bytes.size() < kHeaderBytes + kTrailerBytes) {
    result.error = "it is truncated: it ends before its record does";
    return result;
  }
  Reader header(bytes.substr(sizeof kMagic, kHeaderBytes - sizeof kMagic));
  auto format = static_cast<std::uint16_t>(header.Fixed(2));
  auto length = static_cast<std::size_t>(header.Fixed(4));
  auto unpacked = static_cast<std::size_t>(header.Fixed(4));
  // Tested before the lengths are used, since another format may give those bytes another meaning.
  if (format != kFormat) {
    result.error = "it is a replay of another format (" + std::to_string(format) + "; this game reads " +
                   std::to_string(kFormat) + ")";
    return result;
  }
  // The packed stream must fill this space exactly. In a file of 126 bytes it is 100, so a stated
  // length of 120 means truncated and 80 means extra bytes.
  std::size_t body = bytes.size() - kHeaderBytes - kTrailerBytes;
  if (length > body) {
    result.error = "it is truncated: it ends before its record does";
    return result;
  }
  if (length < body) {
    result.error = "it is damaged: there is more in it than its record";
    return result;
  }
  std::string_view packed = bytes.substr(kHeaderBytes, length);
  Reader trailer(bytes.substr(kHeaderBytes + length));
  if (trailer.Fixed(8) != Fnv1a(packed)) {
    result.error = "it is damaged: its checksum does not match";
    return result;
  }
  // The hash does not cover this length, so it is bounded before a string of that size is made.
  if (unpacked > kMaxRecordBytes) {
    result.error = "it is damaged: its record would be too large";
    return result;
  }
  std::string record(unpacked, '\0');
  if (!Inflate(packed, record)) {
    result.error = "it is damaged: its record does not unpack";
    return result;
  }
  return DecodeReplayRecord(record, gameVersion);
}

ReplayRead DecodeReplayRecord(std::string_view payload, std::string_view gameVersion) {
  ReplayRead result;
  Reader r(payload);
  ReplayRecord rec;
  rec.gameVersion = r.Text(kMaxShortText, "the game's version");
  if (r.ok() && rec.gameVersion != gameVersion) {
    // The version is the file's own text: quoted as printable, never as it stands.
    result.error = "it was recorded by pitchrun " + Printable(rec.gameVersion, 40) + ", and this is " + std::string(gameVersion) +
                   ": replays play only in the version that made them";
    return result;
  }
  if (r.ok()) ReadRecord(r, rec);
  // The record is handed over when it was read whole; after a fault the result carries the error
  // and no record.
  if (!r.ok()) {
    result.error = "it is damaged: " + r.error();
    return result;
  }
  result.record = std::move(rec);
  return result;
}

ReplayRead LoadReplay(const std::filesystem::path& file, std::string_view gameVersion) {
  ReplayRead result;
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file is accepted.
  auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    result.error = "there is no such file";
    return result;
  }
  // Directories, pipes and devices are turned away before their size is asked for or they are
  // opened; reading a pipe could block.
  if (!std::filesystem::is_regular_file(status)) {
    result.error = "it is not a regular file";
    return result;
  }
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    result.error = "it cannot be read: " + ec.message();
    return result;
  }
  // Tested before the buffer is made. DecodeReplay repeats the test for callers that pass it bytes
  // directly.
  if (size > kMaxReplayBytes) {
    result.error = "it is larger than a replay can be (" + std::to_string(kMaxReplayBytes >> 20) + " MiB)";
    return result;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Fails when fewer bytes arrive than the size promised, for instance when the file shrank in
  // between.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    result.error = "it cannot be read";
    return result;
  }
  return DecodeReplay(bytes, gameVersion);
}

// Writes beside the target and then renames, so a failed write leaves the previous replay as it
// was. The temporary file is removed on failure, and `error` may be null.
bool SaveReplay(const std::filesystem::path& file, const ReplayRecord& record, std::string* error) {
  std::filesystem::path temporary = file;
  temporary += ".part";
  std::string bytes = EncodeReplay(record);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out before the stream is tested; otherwise a full disk might show up
    // just in the destructor, where the failure is lost.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temporary.string();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  // The block above has closed the stream by now, which Windows needs before a file can be
  // renamed.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // The message is built first, because the removal below overwrites `ec`.
    if (error) *error = "cannot rename " + temporary.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace pr
