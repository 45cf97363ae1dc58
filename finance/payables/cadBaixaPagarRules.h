#pragma once
// The payable settlement without its widgets: the recomputation after every change (Calcula),
// the rules of the amount boxes and of "Tipo*", the debit line, the checks of "&BAIXAR", the
// share of each instalment in a console settlement, the remainder instalment's description and
// the plan of the cash-book and bank-ledger rows a settled instalment leaves.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cadBaixaPagarRules {

// The edited instalment's amounts as the screen holds them.
struct TValores {
    rtl::Currency Juros, Desconto, Receber;                             // VLR_JUROS, VLR_DESCONTO, VL_RECEBER
    rtl::Currency Dinheiro, Banco, Cheque, CredCli;                     // VL_REC_*
    rtl::Currency TrocoDinheiro, TrocoCheque, TrocoCredito, TrocoBanco; // VL_TROCO_*
};

struct TContexto {
    rtl::Currency Base;                              // BaseAmount
    QList<rtl::Currency> ChequesPagos, ChequesTroco; // VL_CHEQUE of the two cached lists
    bool SecaoTrocoVisivel = false;                  // the change section's state before
};

struct TCalculo {
    rtl::Currency Pago, Troco, Restante, TotalTroco;
    bool SecaoTroco = false;         // the change section is shown after
    bool ApagarChequesTroco = false; // hidden now: the change cheques are dropped
    bool LimparBanco = false;        // no bank amount: COD_BANCO emptied
    QString PagoTexto, TrocoTexto, RestanteTexto, TotalTrocoTexto;
};
// Recomputes the amounts in place.
TCalculo Calcula(TValores& v, const TContexto& c);

// ---- Creditor's credit at show ----------------------------------------------------------------
struct TCredito {
    bool Habilitado = false; // "Crédito Cliente" enabled and its line shown
    QString Legenda;         // "Crédito Disponível: ..."
};
// The credit used as far as it reaches the amount to pay; the whole credit comes off the cash.
TCredito ApplyCredit(TValores& v, rtl::Currency credito);

// ---- Boxes when left ---------------------------------------------------------------------------
struct TBancoVisivel {
    bool Tipo = false;  // "Tipo*" and its label
    bool Conta = false; // "Parcelas*", "Conta Bancária*:", the account list and "&Nova"
};
// "Cartão/Deposito" left (`vazio`: its text is empty).
TBancoVisivel BankLeft(TValores& v, const QString& tipo, bool vazio);
// "Dinheiro*" left; returns the bank controls when the bank rule followed.
TBancoVisivel CashLeft(TValores& v, const QString& tipo, bool& regraBanco);

// ---- "Tipo*" -----------------------------------------------------------------------------------
const QStringList& Kinds();
inline const QString kContabil = QStringLiteral("CONTÁBIL");
struct TTipo {
    bool Alterar = false; // the instalments label and box change (else left as they are)
    QString ParcelasLegenda;
    bool ParcelasAzul = false, ParcelasHabilitado = false;
    int Parcelas = 1;
    bool Conta = true; // card instalments, account label, list and "&Nova" shown
};
TTipo KindRules(const QString& tipo);

// ---- The debit line ----------------------------------------------------------------------------
QString DebitLine(bool turnoAberto, int caixaGeral, const QString& login);

// ---- "&BAIXAR" ---------------------------------------------------------------------------------
enum class TFoco { Nenhum, Usuario, Dinheiro, Tipo, Conta, TrocoDinheiro, Desconto };
struct TChecagem {
    int Usuario = 0; // 0: empty
    rtl::Currency Pago, Restante, Troco, TotalTroco, Banco;
    rtl::Currency Base, Juros, Desconto;
    QString Tipo, ContaTexto;
};
struct TVeredito {
    QString Mensagem;
    TFoco Foco = TFoco::Nenhum;
    bool Parar = false;
    bool PerguntarParcial = false; // "Valor recebido é menor..." is asked before going on
    bool Ok() const { return !Parar; }
};
// Every check that needs no answer, in the order of the confirmation (the year question is the
// form's, before this).
TVeredito Check(const TChecagem& c);
QString YearQuestion(int ano);

inline const QString kSemUsuario = QStringLiteral("Favor informar o usuário que pagou!");
inline const QString kDataPgtoInvalida =
    QStringLiteral("Data de pagamento inválida! Informe a data no formato DD/MM/AAAA HH:MM.");
inline const QString kNadaPago = QStringLiteral("O valor recebido deve ser maior que 0,00(Zero)!");
inline const QString kSemBandeira = QStringLiteral("Favor informar a bandeira do cartão!");
inline const QString kSemConta = QStringLiteral("Favor informar a conta bancária onde será creditado!");
inline const QString kParcial = QStringLiteral("Valor recebido é menor que o valor a receber. Está certo disso?");
inline const QString kTrocoErrado = QStringLiteral("Favor preencher corretamente as informações do troco!");
inline const QString kDescontoAlto = QStringLiteral("O desconto não pode ser maior que o valor a pagar!");
inline const QString kRestanteGerado = QStringLiteral("Uma nova parcela a pagar com o valor restante foi gerada!");
inline const QString kBaixada = QStringLiteral("Parcela Baixada com Sucesso!");
inline const QString kExcluirCheque = QStringLiteral("Tem certeza que deseja Excluir?");
inline const QString kContaAlterada = QStringLiteral("Esta conta foi alterada por outro usuário! Atualize a consulta.");
inline const QString kChequeAlterado =
    QStringLiteral("Este cheque foi alterado por outro usuário! Atualize a consulta.");

// ---- Console split -----------------------------------------------------------------------------
// The eight amounts a payment spreads over its instalments.
struct TParte {
    rtl::Currency Dinheiro, Banco, Cheque, TrocoDinheiro, TrocoCredito, TrocoCheque, Juros, Desconto;
    bool operator==(const TParte&) const = default;
};
// An instalment's value in reais: VLR_PARCELA times its currency's rate (1 without one).
rtl::Currency ConvertedValue(rtl::Currency vlrParcela, double moedaReal);
// Each instalment's share (its converted value over `base`, rounded to cents), in selection order;
// the last takes what the others leave of each amount.
QList<TParte> Split(const QList<rtl::Currency>& convertidos, rtl::Currency base, const TParte& total);

// ---- The console's openers ---------------------------------------------------------------------
// A row of the payables console's listing as the openers read it.
struct TLinhaConsole {
    int Chave = 0;      // CD_CONTASPAGAR
    int Fornecedor = 0; // the creditor, COD_CLIENTE, null as 0
    bool Paga = false;  // BO_RECEBIDA 'S'
    int PgtoCodigo = 0;
    rtl::Currency Parcela, Convertido; // VLR_PARCELA, its value in reais
    double Vencimento = 0;             // DT_VENCIMENTO
    int Departamento = -1;
    TValores Valores; // the payment's columns of a settled row
};
struct TPedidoConsole {
    QString Recusa; // not empty: shown, and the settlement is not opened
    QList<int> Chaves;
    QList<rtl::Currency> Convertidos;
    rtl::Currency Base;
    double Vencimento = 0; // the earliest due date
    int DiasAtraso = 0;
    int Departamento = -1; // the edited (last) row's
    int PgtoCodigo = 0;    // a re-settlement's payment
    TValores Presets;      // a re-settlement's sums of the payment columns
};
inline const QString kMultiplosPagas = QStringLiteral("Multiplos nao deve conter parcelas ja pagas!");
inline const QString kMultiplosCliente = QStringLiteral("Multiplos recebimentos somente do mesmo cliente!");
inline const QString kSomentePagas = QStringLiteral("Selecionar somente parcelas pagas!");
inline const QString kTodasJuntas = QStringLiteral("Favor selecionar todas parcelas baixadas juntas com esta parcela!");
// "&Baixar Parcela": the selected rows (in selection order) of one creditor, none settled; the
// reference creditor is the current row's. The days late add up over the rows.
TPedidoConsole ConsoleSettlement(const QList<TLinhaConsole>& rows, int fornecedorAtual, double hoje);
// "Alterar Bai&xa": every live instalment of one payment (`vivas` counted in the database for
// the last row's payment) and nothing else; the base (by value in reais) and the payment columns
// are their sums.
TPedidoConsole ConsoleResettlement(const QList<TLinhaConsole>& rows, int vivas);

// ---- Remainder ---------------------------------------------------------------------------------
QString RemainderDescription(const QString& descricao, const QString& nf);

// ---- Change cheque -----------------------------------------------------------------------------
// A change cheque takes the change in cash, which becomes 0.
rtl::Currency TakeCashChange(TValores& v);

// ---- Posting plan ------------------------------------------------------------------------------
enum class TTabela { Caixa, CaixaBanco };
struct TLancamento {
    TTabela Tabela = TTabela::Caixa;
    QString Forma; // FORMAPGTO / FORMA_DEPOSITO
    QString Descricao;
    rtl::Currency Debito, Credito;
    bool LinhaCredito = false; // a credit row: carries PARCELA and NOTA_FISCAL, no PGTO_CODIGO
    bool operator==(const TLancamento&) const = default;
};
struct TPostagem {
    QList<TLancamento> Linhas;
    rtl::Currency CreditoDelta; // change of CLI_CREDITO_PAGAR
};
struct TInstalmentPost {
    TValores Valores;
    QString Tipo, Descricao;
    int NrParcela = 0;
    bool Caixa = true; // "Caixa" checked
};
// The rows of one settled instalment. The credit changes and their rows stand also with "Caixa"
// unchecked; change in cash above the cash paid is netted; "CONTÁBIL" writes its cash once.
TPostagem PlanInstalment(const TInstalmentPost& p);

struct TChequePlano {
    QString Numero;
    rtl::Currency Valor;
    bool Empresa = false; // SN_EMPRESA 'S'
};
// Rows of the change cheques (when VL_TROCO_CHEQUE > 0) and of the payment cheques (when
// VL_REC_CHEQUE > 0), in every mode.
QList<TLancamento> PlanChangeCheques(const QList<TChequePlano>& cheques, rtl::Currency trocoCheque,
                                     const QString& descricao);
QList<TLancamento> PlanPaymentCheques(const QList<TChequePlano>& cheques, rtl::Currency recCheque,
                                      const QString& descricao);

constexpr int kCaixaDescricao = 122;
constexpr int kCaixaBancoDescricao = 100;

} // namespace cadBaixaPagarRules
