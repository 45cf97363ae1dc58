#pragma once
// What each mode of the browser shows: the status boxes' captions, the direction list, the
// buttons' captions and which of them are shown. No widget: the screen applies it.

#include "consoles/browser/PesqVendaRules.h"

#include <QString>

#include <array>

namespace PesqVendaRules {

// The grid's popup menu of a mode.
enum class TMenuModo { Vendas, Locacao, Hotel, Estacionamento };

struct TAparencia {
    std::array<QString, 7> Status;  // the status boxes' captions
    std::array<QString, 2> Direcao; // the direction list (entries, then the mode's own)
    TMenuModo Menu = TMenuModo::Vendas;
    bool Especial = false;          // a mode with the units panel and the stay buttons
    bool Unidades = false;          // the units' captions below are set (else left as they are)
    QString Apartamentos, Ocupados; // the units panel's captions
    QString Titulo;                 // the units list's title
    QString Incluir, Encerrar;
    QString TelaEntrada;   // the screen "Incluir" opens in its registry, empty: the sale's own
    QString NomeEntrada;   // its title in the notice while it is not registered
    bool Servicos = false; // the service buttons' captions below are set
    QString ContasReceber, OutrosServicos, Produtos;
    bool AcoesDaEstadia = true; // "Reservas", "Data Entrada", "Alterar", "Encerrar", the receipts on
    bool Locacao = false;       // the delivery states, the drivers' counters and the rental boxes shown
    QString Agrupar, Filtro2;
};

TAparencia Aparencia(TModo modo, const QString& ramo);

} // namespace PesqVendaRules
