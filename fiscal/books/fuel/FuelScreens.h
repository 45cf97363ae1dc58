#pragma once
// The fuel station's screens in the main window's registry.

namespace FuelScreens {
// "Bombas / Tanques / Bicos" (TcadBombasF) and "LMC" (TcadLMCF), each shown modally.
void RegisterScreens();
} // namespace FuelScreens
