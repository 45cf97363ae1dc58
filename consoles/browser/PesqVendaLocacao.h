#pragma once
// The driver and delivery actions of the rental menu without widgets: the texts they show, what
// they hand to the dialogs, the attendance mark of a sale and the undo actions. Each action runs
// one row in one transaction: a failure leaves that row as it was. The sale's lines are written by
// services/stays/SaleLinesRental; these routines decide what it writes.

#include "consoles/browser/PesqVendaLocacaoMenu.h"
#include "services/stays/RentalDialogRequests.h"

#include <QDateTime>
#include <QPair>
#include <QString>

class TDatabase;
class TDataSet;

namespace PesqVendaLocacao {

// ---- Texts -------------------------------------------------------------------------------------

inline const char* MsgAcessoNegado = "Acesso negado! Deseja digitar a senha de um administrador?";
inline const char* MsgSenhaMaster = "Senha master";
inline const char* MsgSenhaInvalida = "SENHA INVÁLIDA!";
inline const char* MsgAtendidoPor = "Cliente sendo atendido por: ";
inline const char* MsgOutrosServicos = "Encontrado outros serviços p/ este cliente. Verifique com atenção!";
inline const char* MsgDesfazerMotorista = "Tem certeza que deseja desfazer motorista?";
inline const char* MsgTemCerteza = "Tem certeza?";
inline const char* MsgCacambasRetiradas = "A(s) Caçamba(s) já foram retiradas?";
inline const char* MsgDesfazerEntrega = "Tem certeza que deseja desfazer a entrega?";

// The title of the delivery dialog of a row: "TROCA " or "ENTREGA ", then "DE " and the service,
// or "DE CAÇAMBA " and the size while no container is chosen.
QString TituloEntrega(const TLinhaLocacao& l, bool troca);
// The digits of an order number and its other characters (the letter).
QPair<QString, QString> SeparaOs(const QString& numero);

// The date dialog's request of each rental entry on row `l` at `agora`: "Fazer Troca" (`nova`, the
// combination code given to an item without one), "Fazer Retirada", "Confirmar Troca"/"Confirmar
// Retirada" (`os` and `letra`, what the previous row's dialog returned; empty: the row's own
// letter) and the monthly plan.
TPedidoAdiarEntrega PedidoTroca(const TLinhaLocacao& l, int nova, const QDateTime& agora);
TPedidoAdiarEntrega PedidoRetirada(const TLinhaLocacao& l, const QDateTime& agora);
TPedidoAdiarEntrega PedidoConfirmacao(const TLinhaLocacao& l, bool troca, const QString& os, const QString& letra,
                                      const QDateTime& agora);
TPedidoAdiarEntrega PedidoMensalidade(const TLinhaLocacao& l);
// The filter of a driver list: the active carriers, or the driver the item has.
QString FiltroMotoristas(int motorista);

// ---- Partners and the attendance mark ------------------------------------------------------------

// The FIM of the first other item of the sale with the same combination code (by line) is set;
// false when there is none.
bool PrimeiraParceiraTemFim(TDatabase& db, int venda, int item, int codCombinada);

// The current row of the browser's grid `q` in rental mode, with whether a combined rental's first
// partner has ended.
TLinhaLocacao LinhaDe(TDatabase& db, const TDataSet& q);

// Who attends the sale's customer.
struct TAtendimento {
    bool Livre = true;     // the action may go on
    bool Colocada = false; // this call placed the mark
    QString Login;         // the colleague holding it, when not free
};
// Takes the mark for `usuario` on every item of the sale where it is empty, in one transaction;
// when another user holds it nothing is written. Two stations calling at once: one gets it.
TAtendimento TomaAtendimento(TDatabase& db, int venda, int usuario);
// The mark cleared on every item of the sale.
void LiberaAtendimento(TDatabase& db, int venda);

// ---- Writes of one row -------------------------------------------------------------------------

// "Desfazer Motorista": the pickup driver when the row has one, else the delivery driver, with
// its dispatch time, on the item and its running partners; a pickup without driver is a
// delivery again; the replaced item loses its pickup driver. The attendance mark is cleared.
void DesfazMotorista(TDatabase& db, const TLinhaLocacao& l);

// "Avisou que ...": the row's flag toggled on the value the browser read.
void TrocaAviso(TDatabase& db, const TLinhaLocacao& l, bool retirada);

// A zero-value delivery of goods whose containers were already picked up: the item a pickup at
// its delivery time, the delivery driver also the pickup's, and the sale closed by `usuario`.
void FechaEntregaValorZero(TDatabase& db, int venda, int item, int usuario);

// "Desfazer Entrega" of one row.
struct TDesfazEntrega {
    bool ControleOS = false; // the work-order booklets are in use
    int Usuario = 0;
    QDateTime Agora;
};
void DesfazEntrega(TDatabase& db, const TLinhaLocacao& l, const TDesfazEntrega& d);

} // namespace PesqVendaLocacao
