#include "pitch/CommentSystem.h"

#include <utility>

namespace pr {

void CommentSystem::AddComment(std::string t, Color c) { RunFeeds::AddComment(std::move(t), c); }

}  // namespace pr
