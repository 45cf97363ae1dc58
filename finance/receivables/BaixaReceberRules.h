#pragma once
// The settlement screen's rules without its widgets: the origin, the recomputation after every
// change (Calcula), the rules of the amount boxes when they are left, the customer's stored
// credit at opening, the company card and cheque modes, the discount percentage and its limit,
// the kinds of "Tipo*", the receiving user's caption, the collector's commission and the checks
// of "&BAIXAR".

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>

namespace BaixaReceberRules {

// "VENDA" when the sale screen opened it, else "CONSULTA_RECEBER"; then "OS" for the service
// order; then "RECEBER MANUAL" for the standalone entry. A caller's own origin ("PARCIAL") stays.
QString DeriveOrigin(const QString& preset, bool fromSale, bool fromServiceOrder, const QString& callerTag);

// The working row's amounts as the screen holds them.
struct TValores {
    rtl::Currency Parcela, Juros, Desconto, Receber;
    rtl::Currency Dinheiro, Banco, CredCli, Aparelho, Permuta, Boleto, Cheque; // Banco: "Cartão/Dep."
    rtl::Currency TrocoDinheiro, TrocoCheque, TrocoCredito, TrocoBanco;
};

struct TContexto {
    QString Origem;
    rtl::Currency ConsoleBase;
    QList<rtl::Currency> ChequesRecebidos, ChequesTroco; // VL_CHEQUE of the two lists
    bool TrocoCreditoComFoco = false;
};

struct TCalculo {
    rtl::Currency TotalRecebido, Troco, Restante, TotalTroco;
    bool SecaoTroco = false;         // the change section is shown
    bool ApagarChequesTroco = false; // the pending change cheques are dropped
    QString Recebido, TrocoTexto, RestanteTexto, TotalTrocoTexto;
};
// Recomputes the amounts in place (the twelve steps, from the amount due to the change section).
TCalculo Calcula(TValores& v, const TContexto& c);

// ---- Boxes when left ---------------------------------------------------------------------------
enum class TCaixa { Dinheiro, Credito, Banco, Aparelho, Boleto, Permuta };
// The box's amount equal to the amount due zeroes the other payment boxes.
void BoxLeft(TCaixa box, TValores& v);

// ---- Credit at opening -------------------------------------------------------------------------
struct TCredito {
    bool Aplicado = false, Habilitado = false, Visivel = false, Vermelho = false;
    QString Legenda; // "Crédito Disponível: ..." (+ " (DISPONÍVEL PARA A PRÓXIMA LOCAÇÃO)")
};
// `posterior`: CLI_CREDITOPOSTERIOR is "1"; `cartaoEmpresa`: RECEBER_CARTAOEMPRESA 'S'.
TCredito ApplyCredit(TValores& v, rtl::Currency credito, bool posterior, bool cartaoEmpresa);

// ---- Company card and cheque modes -------------------------------------------------------------
// "cartao": a 2,5 % card fee on the amount due, all of it by debit card. "cheque": all of it in
// "Cartão/Dep." as a cheque. Returns the kind for "Tipo*".
QString ApplyPaymentMode(const QString& mode, TValores& v, const TContexto& c);

// ---- Discount ----------------------------------------------------------------------------------
// The discount of a percentage over (instalment + interest), and the percentage of a discount.
rtl::Currency DiscountOf(rtl::Currency parcela, rtl::Currency juros, double percentual);
double PercentOf(rtl::Currency parcela, rtl::Currency juros, rtl::Currency desconto);
// A discount typed with cash above the amount due before the change takes it off the cash.
void DiscountLeft(TValores& v, rtl::Currency receberAntes);
// "O desconto máximo é de " + limit + "% Digite a senha master?"
QString LimitQuestion(double maximo);
bool AboveLimit(double percentual, double maximo);

// ---- "Tipo*" -----------------------------------------------------------------------------------
struct TTipo {
    bool Mostrar = true;     // card, authorisation and account controls shown
    QString ParcelasLegenda; // "Parcelas" / "Parcelas*"
    bool ParcelasHabilitado = false;
    bool AutorizacaoHabilitada = false;
    bool LimparAutorizacao = false;
    int Parcelas = 1; // 0: cleared
};
TTipo KindRules(const QString& tipo);
const QStringList& Kinds(); // "DEPÓSITO", "CARTÃO DÉBITO", "CARTÃO CRÉDITO", "CHEQUE"

// ---- Receiving user and collector --------------------------------------------------------------
QString ReceivingUserCaption(bool registerOpen, int closingRegister, const QString& login);
struct TComissao {
    rtl::Currency Valor;
    double Percentual = 0;
    QString Legenda;
};
// `liquido`: what was received less the change.
TComissao Commission(double pcCobranca, rtl::Currency vlCobranca, rtl::Currency liquido);

// ---- "&BAIXAR" ---------------------------------------------------------------------------------
enum class TFoco { Nenhum, Tipo, Parcelas, Conta, ContaBoleto, TrocoDinheiro, Usuario, Dinheiro, Banco };
struct TChecagem {
    rtl::Currency Banco, Boleto, Troco, TotalTroco, Recebido, Restante, Receber;
    QString Tipo, Origem;
    bool ParcelasVisivel = false, ParcelasVazio = false;
    bool ContaVisivel = false;
    int Conta = 0, ContaBoleto = 0, Usuario = 0;
};
struct TVeredito {
    QString Mensagem; // a refusal's text; empty when none
    TFoco Foco = TFoco::Nenhum;
    bool Perguntar = false; // "Valor recebido é menor..." asks before going on
    bool Parar = false;     // the settlement ends (refused, or nothing received)
    bool Ok() const { return !Parar; }
};
TVeredito Check(const TChecagem& c);
// Change is given from cash and cheques only: card, deposit and boleto amounts above what is due
// would be handed back in cash.
inline const QString kBancoAcimaDoValor =
    QStringLiteral("O valor em cartão, depósito ou boleto não pode ser maior que o valor a receber!");
inline const QString kMenorQueReceber =
    QStringLiteral("Valor recebido é menor que o valor a receber.\nEstá certo disso?");

} // namespace BaixaReceberRules
