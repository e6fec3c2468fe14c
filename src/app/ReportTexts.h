#pragma once
// The report's "texts" section: the interface texts on screen at the last frame, in drawing order.
namespace pr::app {

/// Adds the section once; later calls do nothing.
void AddTextsReport();

}  // namespace pr::app
