#pragma once
// The screens of stays and rentals the main window opens.

namespace StaysScreens {

// "Comissão Diferenciada", "Origem" and "Controle de OS".
void RegisterScreens();

} // namespace StaysScreens
