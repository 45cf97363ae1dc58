/*
 * Keeps one shared TTicket, built on first call; its values stay until overwritten.
 */
#include "pos/cadImprimeFichaPedido.h"

namespace cadCancelaItemMercado {
TTicket& Ticket()
{
    static TTicket t;
    return t;
}
} // namespace cadCancelaItemMercado
