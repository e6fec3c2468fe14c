/*
 * Turns each custom event into one JSON line and appends it to a log in the data directory, with
 * one older log kept beside it. CustomEvent has EventLine build the text, moves a full log aside,
 * then writes.
 */
#include "platform/services/Analytics.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/services/LocalClock.h"
#include "platform/storage/Paths.h"

namespace pr {
namespace {

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += esc;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string Encode(const Analytics::Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const long long* i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&v)) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(*d)) return "null";
    char text[32];
    // 17 significant digits are enough to read the same double back; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", *d);
    return text;
  }
  return Quoted(std::get<std::string>(v));
}

}  // namespace

std::filesystem::path Analytics::LogFile() { return Paths::DataDir() / "analytics.jsonl"; }
std::filesystem::path Analytics::OlderLogFile() { return Paths::DataDir() / "analytics.jsonl.1"; }

std::string Analytics::EventLine(std::string_view name, const Values& values, std::string_view time) {
  std::string line = "{\"event\":" + Quoted(name) + ",\"time\":" + Quoted(time) + ",\"values\":{";
  bool first = true;
  for (const auto& [key, value] : values) {
    line += (first ? "" : ",") + Quoted(key) + ":" + Encode(value);
    first = false;
  }
  return line + "}}\n";
}

void Analytics::CustomEvent(std::string_view name, const Values& values) {
  const std::string line = EventLine(name, values, LocalClock::Format(LocalClock::Now()));
  const std::filesystem::path file = LogFile();
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A missing file sets ec and skips this. A 1048500-byte log and a 100-byte line exceed 1048576,
  // so the log replaces the older one and the open below starts a new file.
  if (!ec && size + line.size() > kMaxBytes) std::filesystem::rename(file, OlderLogFile(), ec);
  // Analytics never stops the game: a file that cannot be written loses the line.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line;
}

}  // namespace pr
