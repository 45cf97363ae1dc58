/*
 * Keeps one request object of each kind for the whole process, made on first use. Values stay from
 * one opening to the next, so the opener must reset the outputs, such as Confirmado, before each
 * use.
 */
#include "services/stays/RentalDialogRequests.h"

namespace PesqVendaLocacao {

TPedidoMotorista& PedidoMotorista()
{
    static TPedidoMotorista p;
    return p;
}

TPedidoAlterarMotorista& PedidoAlterarMotorista()
{
    static TPedidoAlterarMotorista p;
    return p;
}

TPedidoEntrega& PedidoEntrega()
{
    static TPedidoEntrega p;
    return p;
}

TPedidoAdiarEntrega& PedidoAdiarEntrega()
{
    static TPedidoAdiarEntrega p;
    return p;
}

TPedidoAlterarCacamba& PedidoAlterarCacamba()
{
    static TPedidoAlterarCacamba p;
    return p;
}

TPedidoQtdeTrocada& PedidoQtdeTrocada()
{
    static TPedidoQtdeTrocada p;
    return p;
}

} // namespace PesqVendaLocacao
