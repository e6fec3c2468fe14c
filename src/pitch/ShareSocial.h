#pragma once
// Shares the run's picture with a localized message that quotes the run's time.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class ShareSocial : public Component {
 public:
  /// The run's time, "mm:ss", written at the payout.
  std::string time;

  /// Opens the share sheet with the picture, the subject and the message; logs its result.
  void Share();
  /// "shareMessage", the time, "shareMessage2", with nothing added between them.
  static std::string Message(const std::string& time);
  /// The one log line of a share's result.
  static std::string ResultLine(const std::string& result, const std::string& target);
};

}  // namespace pr
