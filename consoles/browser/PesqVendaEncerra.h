#pragma once
// What the browser checks before it closes a document.

class TDatabase;

namespace PesqVendaEncerra {

inline const char* MsgCacambasNaoRetiradas = "Existem caçambas não retiradas. Apenas recebimentos parcial!";
// A rental customer with any open document holding a line without an end (a container not yet
// withdrawn) may only receive partially: none of the customer's documents is closed.
bool CacambasNaoRetiradas(TDatabase& db, int cliente);

} // namespace PesqVendaEncerra
