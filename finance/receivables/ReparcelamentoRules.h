#pragma once
// Renegotiation of open instalments into a new plan: the plan itself (down payment, monthly rows,
// cents, due dates, descriptions) as a pure rule, and its confirmation and undo, each one
// transaction, for receivables (RECEBER) and payables (PARCELAS_PAGAR).

#include "finance/receivables/ReceberDesfazerRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace ReparcelamentoRules {

// ---- The plan -------------------------------------------------------------------------------
struct TPedido {
    rtl::Currency Total, Entrada;
    int Parcelas = 1;
    rtl::TDateTime PrimeiroVencimento = 0, Hoje = 0;
    bool PrimeiraAVista = false;
    QStringList Referencias; // the NF of every selected row, in selection order
};
struct TParcelaPlano {
    int Parcela = 0;
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
    QString Descricao;
};
enum class TCampo { Nenhum, Entrada, Parcelas };
struct TPlano {
    QList<TParcelaPlano> Linhas;
    QString Erro; // the check that refused the request; empty when the plan was made
    TCampo Campo = TCampo::Nenhum;
};
// "&Gerar Parcelas": the checks in their order, then the rows. The split is cut to cents and the
// last row carries the rest; each due date is one month after the previous one.
TPlano GeraPlano(const TPedido& p);
// ", REF OS:" and the references joined by ".".
QString Referencia(const QStringList& nfs);
rtl::Currency Soma(const QList<TParcelaPlano>& linhas);
// "&Salvar Alterações": the sum as shown must equal the debt as shown; the message, else empty.
QString ConfereSoma(const QList<TParcelaPlano>& linhas, rtl::Currency total);

// ---- The writes -----------------------------------------------------------------------------
enum class TModo { Receber, Pagar };
// What the new rows copy from the console's current row, and who posts them.
struct TContexto {
    TModo Modo = TModo::Receber;
    int Usuario = 0, CodCliente = 0, CodDepartamento = 0, CodSetor = 0, MoedaId = 0;
    rtl::TDateTime Agora = 0;
};
extern const char* const kSomenteAbertas; // "Somente parcelas em aberto podem ser reparceladas!"
extern const char* const kPlanoRecebido;  // the undo of a plan with a settled instalment
extern const char* const kPlanoPago;      // the same, of payables
// "&Confirmar": the old rows (read again under a lock: still open, visible and as listed, else
// StaleMessage) get the new renegotiation number and STATUS 'OCULTA', and the plan is inserted.
// Returns the number. `antesDaLinha` runs before each plan row is written (tests force faults).
int Confirma(TDatabase& db, const TContexto& c, const QList<ReceberDesfazerRules::TLinhaVista>& antigas,
             const QList<TParcelaPlano>& plano, const std::function<void(int parcela)>& antesDaLinha = {});
// "Desfa&zer Reparcelamento" of the renegotiation the row belongs to: the plan rows are deleted and
// the old rows shown again. False when the row belongs to none.
bool Desfaz(TDatabase& db, TModo modo, int codigo);

} // namespace ReparcelamentoRules
