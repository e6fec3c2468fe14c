#include "pitch/CommentSystem.h"

#include <utility>

namespace pr {

std::deque<ComClass> CommentSystem::com;

void CommentSystem::AddComment(std::string t, Color c) { com.emplace_back(std::move(t), c); }

}  // namespace pr
