#pragma once
// What the callers of the sales browser hand to it, each through its own small request, and the
// browser's registration with the main window ("TpesqVendaF.Create" after the login,
// "TpesqVendaF" from the sale screen, "TpesqVendaF.Locacao" and "TpesqVendaF.CheckIn" from the
// main window's pictures). The dialogs of the stays and rentals include this header to drive
// the browser; the browser opens them through the screen registry only.

#include <QString>

class TpesqVendaF;

namespace PesqVendaPedidos {

// One document shown alone (the receivables console, a sale number). A document number is never
// read as a customer code afterwards.
void AbrirDocumento(TpesqVendaF& f, qint64 notaFiscal);
// The general search restricted to a customer (the machine rental's "Ver Pedidos", the
// console's customer state).
void AbrirCliente(TpesqVendaF& f, qint64 codigoCliente);

// The check-in screen saving container rentals: its documents listed without the splash.
struct TNotasSalvas {
    QString Notas; // numbers joined by ","
};
void ListarNotas(TpesqVendaF& f, const TNotasSalvas& pedido);

// The rental date dialog after its own check-in: the document just created listed alone, and
// the kept list back when it closes.
struct TNotaCriada {
    qint64 NotaFiscal = 0;
    QString NotasGuardadas; // out: NotasFiltro before the call
};
void ListarNotaCriada(TpesqVendaF& f, TNotaCriada& pedido);
void RestaurarNotas(TpesqVendaF& f, const TNotaCriada& pedido);

// The selected row as the rental dialogs and the vehicle entry read it.
struct TLinhaSelecionada {
    bool Existe = false;
    qint64 Referencia = 0;
    qint64 Item = 0;
    qint64 Cliente = 0;
    qint64 CodCombinada = 0;
    QString Retirou1;
};
TLinhaSelecionada LinhaSelecionada(TpesqVendaF& f);

// The browser's entries in the main window's screen registry.
void RegisterScreens();

} // namespace PesqVendaPedidos
