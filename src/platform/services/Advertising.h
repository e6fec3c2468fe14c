#pragma once
// The advertising service: a rewarded video shown on request, its result reported to a callback.
// The game reaches it through Advertising; the desktop service shows a sponsor reel drawn in the
// game (SponsorReel.h), and a test may put in its own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pr {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool IsSupported() const { return true; }
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  /// Shows `placement`; `done` is called once, on the main thread, when it ends.
  virtual void Show(std::string_view placement, std::function<void(ShowResult)> done) = 0;
};

/// What the game's reel says, in the player's language (the platform has no dictionary).
struct ReelTexts {
  std::string title = "A word from our sponsors";
  std::string skip = "SKIP";
  std::string endsIn = "Ends in {0}";
};

class Advertising {
 public:
  /// The service in use: the sponsor reel unless another was put in.
  static AdService& Service();
  static void SetService(std::unique_ptr<AdService> service);
  /// Off (--no-ads): the reel cannot be shown and every show reports Failed.
  static void SetAvailable(bool available);
  static bool Available();
  static void SetTexts(ReelTexts texts);
  static const ReelTexts& Texts();
};

}  // namespace pr
