#pragma once
// The share sheet: shares a picture file with a subject and a text, and reports a result and the
// target that was chosen. On a desktop the text goes to the clipboard and the picture opens in
// the desktop's default viewer when there is one.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pr {

struct ShareRequest {
  std::filesystem::path file;
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// The installed share sheet; the desktop one until another is installed.
  static ShareSheet& Current();
  /// Replaces it (null puts the desktop one back).
  static void Install(std::unique_ptr<ShareSheet> sheet);

  /// `done(result, target)`: "Shared" with the program that got the picture, or "Failed" with why.
  using Done = std::function<void(const std::string& result, const std::string& target)>;
  virtual void Share(const ShareRequest& request, Done done) = 0;
};

class DesktopShareSheet : public ShareSheet {
 public:
  void Share(const ShareRequest& request, Done done) override;

  /// The text last put on the clipboard (headless runs have no system clipboard: it stays here).
  static const std::string& clipboardText();
  /// The viewer program found on PATH ("" when there is none).
  static std::string FindViewer();
};

}  // namespace pr
