#pragma once
// The people folder's screens made known to the main window's registry, from a unit none of the
// screens includes.

namespace PeopleScreens {

// Registers the main window's "Clientes / Fornecedores", "Grupos" of customers and "Clientes
// afastados", and the customer screen behind the lookup's "F2 - NOVO".
void RegisterScreens();

} // namespace PeopleScreens
