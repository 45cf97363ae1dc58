#pragma once
// The fiscal book's screen in the main window's registry.

namespace SpedScreens {
// "SPED Fiscal" (TcadSpedF), shown modally; the main window asks for its right first, and the
// SPED-only start opens it at once.
void RegisterScreens();
} // namespace SpedScreens
