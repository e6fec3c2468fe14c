/*
 * Appends to the back of two static queues that readers empty from the front, so entries keep the
 * order in which they were scored.
 */
#include "core/RunFeeds.h"

#include <utility>

namespace pr {

std::deque<ComClass> RunFeeds::comments;
std::deque<float> RunFeeds::madness;

void RunFeeds::AddComment(std::string t, Color c) { comments.emplace_back(std::move(t), c); }

void RunFeeds::AddMaddnessPoints(float f) { madness.push_back(f); }

}  // namespace pr
