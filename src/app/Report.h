#pragma once
// The JSON report written at exit with --report.
#include <functional>
#include <string>
#include <vector>

namespace pr::app {

/// A small JSON object writer: keys in insertion order, values already encoded.
class JsonObject {
 public:
  void Add(const std::string& key, const std::string& encodedValue);
  void AddString(const std::string& key, const std::string& value);
  void AddNumber(const std::string& key, double value);
  void AddInt(const std::string& key, long long value);
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};
std::string JsonString(const std::string& text);
std::string JsonNumber(double value);

struct ReportFacts {
  std::string scene;
  long long frames = 0;
  double seconds = 0;  // real (unscaled) seconds since launch
};

/// Extra sections that later systems add to the report (the run, the tally).
void AddReportSection(std::string key, std::function<std::string()> encode);

/// The whole report: scene, frames, real time, every saved key as the game reads it, and the extra
/// sections.
std::string BuildReport(const ReportFacts& facts);

}  // namespace pr::app
