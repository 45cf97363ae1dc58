#pragma once
// The posting of an instalment settlement: the received and change cheques, the kind of the
// card/deposit amount, the cash and bank movements of each settled row, the share-out of one
// payment over several instalments of the receivables console, the discount spread over the
// sale's lines, the sale's payment text, the remainder row of a partial payment, the member-card
// renewal and the partial payment of a quote. No widget: the settlement screen calls it.
//
// Everything is written in one transaction. Inside it every instalment is read again with a lock
// and must still be open and as it was read; otherwise nothing is written.

#include "finance/cash/ChequesRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TdadosF;
class TDatabase;

namespace BaixaReceberGrava {

namespace Origem {
inline const QString Venda = QStringLiteral("VENDA");
inline const QString Console = QStringLiteral("CONSULTA_RECEBER");
inline const QString OS = QStringLiteral("OS");
inline const QString Manual = QStringLiteral("RECEBER MANUAL");
inline const QString Parcial = QStringLiteral("PARCIAL");
} // namespace Origem

inline const QString kJaBaixada = QStringLiteral("Esta parcela já foi baixada por outro usuário! Atualize a consulta.");
inline const QString kFalhaCredito =
    QStringLiteral("Falha ao lançar o crédito do cliente. Nada foi gravado; baixe a parcela novamente.");
// An instalment another station still holds after every run: nothing was written.
inline const QString kParcelaPresa =
    QStringLiteral("Esta parcela está sendo alterada em outra estação. Tente novamente.");
// Runs while another station holds an instalment, each waiting out the lock time-out.
inline constexpr int kVezesParcelaPresa = 5;
inline constexpr int kPausaParcelaPresaMs = 200;
inline const QString kSucesso = QStringLiteral("Parcela Baixada com Sucesso!");

// An instalment of the console's selection as the console listed it.
struct TSelecionada {
    int RecCodigo = 0;
    rtl::Currency Juros, Desconto; // as the console showed them
};

// The new row of a quote's partial payment ("PARCIAL"), which the sales browser fills.
struct TNovaParcela {
    int NotaFiscal = 0, Parcela = 1, Nf = 0, CodCliente = 0, CodDepartamento = 0;
    QString Descricao;
};

// What the screen holds when "&BAIXAR" passes its checks.
struct TBaixa {
    QString Origem;
    int RecCodigo = 0;                // the working row (0 with PARCIAL: Nova is inserted)
    TNovaParcela Nova;                // PARCIAL
    QList<TSelecionada> Selecionadas; // CONSULTA_RECEBER, in the console's order
    rtl::Currency Parcela;            // VL_PARCELA of the working row (PARCIAL: the amount)
    rtl::Currency Juros, Desconto, Receber;
    rtl::Currency Dinheiro, Banco, Cheque, CredCli, Aparelho, Permuta, Boleto; // Banco: "Cartão/Dep."
    rtl::Currency TrocoDinheiro, TrocoCheque, TrocoCredito;
    QString Tipo; // "Tipo*": the kind of Banco
    int ParcelasCartao = 0;
    QString Autorizacao;
    int DiasAtraso = 0;
    rtl::TDateTime DtPgto = 0;
    int UsuarioRecebeu = 0;
    std::optional<int> Cobrador;
    double PcComissao = 0;
    rtl::Currency VlComissao;
    int Conta = 0, ContaBoleto = 0; // chosen accounts (0: none)
    QList<ChequesRules::TCheque> Recebidos, Troco;
    rtl::Currency ConsoleBase, ConsoleReceived, Restante;
    QString QuoteReference;
    int RectoCodigo = 0, RectoOrigem = 0; // 0: taken by the posting
    int UsuarioAutorizou = -1;            // the master password's user for a discount above the limit
};

struct TAmbiente {
    int Usuario = 0;        // the logged user
    int Departamento = 0;   // the login state's department
    std::optional<int> Ecf; // the station's register
    int ClosingRegister = -1;
    bool CaixaDepartamento = false; // EMPRESA.CAIXA_DEPARTAMENTO = 'S'
    bool DescricaoCaixa = false;    // EMPRESA.DESCRICAOCAIXA = 'S'
    QString Ramo;                   // EMPRESA.EMPRESA_RAMOATIVIDADE
    bool Replicacao = false;        // the login state's replication switch
    rtl::TDateTime Agora = 0;
};

// The description prompt of a movement (DESCRICAOCAIXA): the proposal in, the text to store out
// (upper-cased by the posting). `banco`: a bank movement.
using TDescrever = std::function<QString(bool banco, const QString& proposta)>;

struct TMovimento {
    bool Banco = false;
    QString Forma, Descricao;
    rtl::Currency Credito, Debito;
    int RecCodigo = 0; // the settled row it belongs to
    std::optional<int> NrSeqCheque, Conta;
    QString Nf; // empty: the settled row's
};

struct TResultado {
    QList<int> Baixadas;    // settled rows, in order
    QList<int> Abertas;     // console rows left open
    int RestanteCodigo = 0; // the remainder row
    int Renovacao = 0;      // the member card's new fee row
    int RectoCodigo = 0;
    QList<TMovimento> Movimentos; // as written
    QString FormaPgto;            // the sale's payment text when written
    QString Mensagem;             // the credit failure's message when it happened (nothing written)
};

// Posts the settlement. Raises rtl::Exception with the user's message on a refusal (kJaBaixada,
// the cash lock, kFalhaCredito) or a failure, with nothing written.
TResultado Post(TDatabase& db, const TBaixa& b, const TAmbiente& a, const TDescrever& descrever = {});

// ---- Pieces ------------------------------------------------------------------------------------
// The share-out of a console settlement over its instalments.
struct TCotaEntrada {
    rtl::Currency Base; // VL_PARCELA + VL_DESCONTO - what it holds (its part of ConsoleBase)
    rtl::Currency Juros, Desconto;
};
struct TCotas {
    QList<int> Baixadas; // positions settled, in order
    QList<int> Abertas;  // positions left open
    rtl::Currency Restante;
    rtl::Currency Peso; // S: the base the shares are taken of
};
// The leave-open pass: walks from the last instalment back while the unpaid amount covers its
// due share. At least the first instalment is settled.
TCotas LeaveOpen(const QList<TCotaEntrada>& rows, rtl::Currency base, rtl::Currency juros, rtl::Currency desconto,
                 rtl::Currency restante);
// round2(weight / total weight x amount) for each but the last, the last the rest.
QList<rtl::Currency> Shares(const QList<rtl::Currency>& weights, rtl::Currency peso, rtl::Currency amount);

// The discount spread over a sale's lines: each line round2(VL_VENDIDO / TOTAL_LIQUIDO x D) while
// the spread is below D; the last line that took a share takes the difference.
struct TLinhaVenda {
    int Item = 0;
    rtl::Currency Vendido;
};
QList<QPair<int, rtl::Currency>> SpreadDiscount(const QList<TLinhaVenda>& lines, rtl::Currency totalLiquido,
                                                rtl::Currency desconto);

// The payment text of a sale closing ("DIN+", "BENS+" ... "APRAZO+"; "DINHEIRO", "DEPOSITO").
struct TFormasVenda {
    rtl::Currency Dinheiro, Aparelho, Permuta, CartaoCredito, Debito, Cheque, Deposito, Boleto, CredCli, Promissoria;
    bool Aberta = false;
};
QString SalePaymentText(const TFormasVenda& f);

// The member card's next due date from the latest one, as of `today`.
rtl::TDateTime NextCardDue(rtl::TDateTime latest, rtl::TDateTime today);
// The card fee: 2,55 for a card expiring before 25/10/2015, else 2,95.
rtl::Currency CardFee(rtl::TDateTime vencimentoCartao);

} // namespace BaixaReceberGrava
