#pragma once
// The screens of stays and rentals the main window opens.

namespace StaysScreens {

// "Comissão Diferenciada" and "Origem".
void RegisterScreens();

} // namespace StaysScreens
