#pragma once
// The rental menu's dialogs of the rental area that the browser opens by name: how each is opened
// with its typed request and what it gives back.

namespace PesqVendaLocacao {

// "Informar Motorista", "Alterar Motorista" and "Alterar Caçamba" in the main window's screen
// registry: the dialog made on the item of the request (the driver dialog over the rows marked
// with it), shown modally, its confirmation read back where the request has one.
void RegisterDriverAndContainerDialogs();

} // namespace PesqVendaLocacao
