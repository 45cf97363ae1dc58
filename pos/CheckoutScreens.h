#pragma once
// The station settings and the small checkout dialogs the point of sale and the other screens
// open through the main window's registry.

namespace CheckoutScreens {
// "TcadECFF", "TcadQtdeF", "TcadAtalhosF", "TcadMultiplicaF" and "TcadTelaVermelhaF".
void RegisterScreens();
} // namespace CheckoutScreens
