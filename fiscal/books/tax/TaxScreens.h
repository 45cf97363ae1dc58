#pragma once
// The tax classification in the main window's registry.

namespace TaxScreens {
// "Impostos" (TcadTributacaoF), shown modally.
void RegisterScreens();
} // namespace TaxScreens
