/*
 * Registers a section that lists the visible interface texts as a JSON array when the report is
 * built, or an empty array without a current engine.
 */
#include "app/ReportTexts.h"

#include "app/Report.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

namespace pr::app {

void AddTextsReport() {
  static bool added = false;
  if (added) return;
  added = true;
  AddReportSection("texts", [] {
    std::string list = "[";
    if (Engine::HasCurrent()) {
      for (const std::string& text : UiSystem::For(Engine::Current()).VisibleTexts()) {
        if (list.size() > 1) list += ", ";
        list += JsonString(text);
      }
    }
    return list + "]";
  });
}

}  // namespace pr::app
