/*
 * Builds one JSON object from pieces that are already encoded. JsonObject keeps each value as
 * finished JSON text, so nested objects and arrays go in through Add, while the typed adders
 * encode first. Other code registers a key and a callback with AddReportSection; BuildReport runs
 * the callbacks after its own fields, in registration order, so each section shows the state at
 * the moment of the build.
 */
#include "app/Report.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "platform/storage/Prefs.h"

namespace pr::app {
namespace {
// The local static is built on first use, so a section can be registered even during static
// initialization.
std::vector<std::pair<std::string, std::function<std::string()>>>& Sections() {
  static std::vector<std::pair<std::string, std::function<std::string()>>> sections;
  return sections;
}
}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned: a UTF-8 byte of 0x80 or more could otherwise be negative and pass for a
  // control character.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) return "null";
  char buf[40];
  // Nine significant digits identify any float exactly: 0.1f comes out as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", value);
  return buf;
}

// A repeated key is written twice, not replaced.
void JsonObject::Add(const std::string& key, const std::string& encodedValue) { fields_.emplace_back(key, encodedValue); }
void JsonObject::AddString(const std::string& key, const std::string& value) { Add(key, JsonString(value)); }
void JsonObject::AddNumber(const std::string& key, double value) { Add(key, JsonNumber(value)); }
void JsonObject::AddInt(const std::string& key, long long value) { Add(key, std::to_string(value)); }

std::string JsonObject::Encode() const {
  std::string out = "{";
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i) out += ", ";
    out += JsonString(fields_[i].first) + ": " + fields_[i].second;
  }
  return out + "}";
}

void AddReportSection(std::string key, std::function<std::string()> encode) {
  Sections().emplace_back(std::move(key), std::move(encode));
}

std::string BuildReport(const ReportFacts& facts) {
  JsonObject prefs;
  for (const auto& e : Prefs::All()) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            prefs.AddString(e.key, v);
          } else if constexpr (std::is_same_v<T, float>) {
            prefs.AddNumber(e.key, static_cast<double>(v));
          } else {
            prefs.AddInt(e.key, v);
          }
        },
        e.value);
  }
  JsonObject report;
  report.AddString("scene", facts.scene);
  report.AddInt("frames", facts.frames);
  report.AddNumber("seconds", facts.seconds);
  report.Add("prefs", prefs.Encode());
  for (const auto& [key, encode] : Sections()) report.Add(key, encode());
  return report.Encode() + "\n";
}

}  // namespace pr::app
