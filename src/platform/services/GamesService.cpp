/*
 * Keeps one service for the whole process, created as the local one at the first Current call that
 * finds none. The display belongs to the service object, so a newly installed service starts
 * without one.
 */
#include "platform/services/GamesService.h"

#include "platform/services/LocalGamesService.h"

namespace pr {
namespace {

std::unique_ptr<GamesService>& Installed() {
  static std::unique_ptr<GamesService> service;
  return service;
}

}  // namespace

GamesService& GamesService::Current() {
  std::unique_ptr<GamesService>& service = Installed();
  if (!service) service = std::make_unique<LocalGamesService>();
  return *service;
}

void GamesService::Install(std::unique_ptr<GamesService> service) { Installed() = std::move(service); }

void GamesService::ShowLeaderboardUI(std::string_view board) {
  if (display_) display_(board);
}

}  // namespace pr
