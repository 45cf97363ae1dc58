#pragma once
// The receivables console's writes on settled and open instalments: the undo of settlements and
// the exclusion. Each run is one transaction over every row it touches; a refusal anywhere in
// the run leaves every row as it was.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TdadosF;
class TDatabase;

namespace ReceberDesfazerRules {

// A row as the listing showed it; a row that no longer reads so was changed by another station.
struct TLinhaVista {
    int RecCodigo = 0;
    bool Baixada = false, Excluida = false;
};

struct TOperador {
    int Usuario = 0;   // the logged user
    int Autorizou = 0; // the keypad's user, else the logged user
    rtl::TDateTime Agora = 0;
};

// "Esta conta foi alterada por outro usuário! Atualize a consulta."
QString StaleMessage();

// "Existe cheque desta baixa já movimentado! Desfaça o movimento do cheque antes."
QString MovedChequeMessage();

// ---- Undo ------------------------------------------------------------------------------------
struct TDesfeitas {
    int Linhas = 0, Restantes = 0;
    // Their number + " parcela restante foi desfeita!", when remainders were excluded.
    QString Mensagem() const;
};
// The received cheques of the settlement still in hand are deleted with it. Raises rtl::Exception
// with the user's message on a refusal ("Favor desfazer a parcela nº...", the cash lock, a stale
// row, a received cheque that has moved on), with nothing written.
TDesfeitas UndoSettlements(TdadosF& dados, const QList<TLinhaVista>& rows, const TOperador& op);

// The sale's payment text from the sums of its receipts.
struct TFormas {
    rtl::Currency Dinheiro, Credito, Debito, Cheque, Deposito, Boleto, CredCli, Promissoria, Aprazo;
};
QString PaymentText(const TFormas& f);
// Rebuilds VENDA.NOTA_FORMAPGTO from the sale's instalments that are not excluded.
void RebuildPaymentText(TDatabase& db, int notaFiscal);

// Gives the discount spread over the sale's lines back: shares of VL_VENDIDO over TOTAL_LIQUIDO,
// the last line the rest; TOTAL_LIQUIDO grows and TOTAL_DESCONTO falls by it.
void GiveDiscountBack(TDatabase& db, int notaFiscal, rtl::Currency desconto);

// ---- Exclusion -------------------------------------------------------------------------------
struct TExclusao {
    int Excluidas = 0;
    QStringList Avisos; // rows skipped because another user settled them
    // "Excluído com sucesso!" or "Nenhuma conta excluída!".
    QString Mensagem() const;
};
// `caixaPorUsuario`: EMPRESA.CAIXAPORUSUARIO = 'S'. Raises rtl::Exception on a refusal ("Existe
// uma baixa parcial...", the cash lock, a stale row), with nothing written. A row whose boleto went
// to the bank in a remittance is excluded only when `confirmarBaixa` (called with the remittance's
// number, before the transaction) says yes; its boleto then stays marked "BAIXAR" and pending. Without it, yes.
TExclusao ExcludeRows(TdadosF& dados, const QList<TLinhaVista>& rows, const TOperador& op, bool caixaPorUsuario,
                      const std::function<bool(int remessa)>& confirmarBaixa = nullptr);

} // namespace ReceberDesfazerRules
