#pragma once
// The exchange, withdrawal, monthly plan and combination actions of the rental menu without
// widgets: their texts, the plan price, the typed value, and one row of each undo written in one
// transaction (the sale's columns by SaleDocumentSave). Every value is a parameter.

#include "consoles/browser/PesqVendaLocacaoMenu.h"
#include "consoles/browser/PesqVendaRules.h"
#include "platform/rtl/Currency.h"
#include "services/stays/SaleDocumentRentalExchange.h"

#include <QDateTime>
#include <QString>

#include <optional>

class TDatabase;

namespace PesqVendaLocacao {

inline const char* MsgDesfazerTroca = "Tem certeza que deseja desfazer troca?";
inline const char* MsgDesfazerRetirada = "Tem certeza que deseja desfazer retirada";
inline const char* MsgDesfazerConfirmacao = "Tem certeza que deseja desfazer confirmação?";
inline const char* MsgConfigurarMensalidade = "Favor configurar o valor da mensalidade e a quantidade de trocas!";
inline const char* MsgTransacaoNaoEfetuada = "Transação nao efetuada!";
inline const char* MsgValorInvalido = "Valor inválido!";
inline const char* MsgTransformarCombinada = "Tem certeza que deseja transformar em combinadas?";

// The question of "Desfazer Troca/Retirada" for the row.
QString PerguntaDesfazer(const TLinhaLocacao& l);
// The entry "Colocar na Mensalidade" (with either of its hot keys), else "Tirar da Mensalidade".
bool ColocaNaMensalidade(const QString& titulo);

// The plan of a customer: "MENSAL" (CLI_VLCOMBINADO) and CLI_MAXTROCA, 0 when empty.
struct TPlano {
    rtl::Currency Mensal{};
    int MaxTrocas = 0;
    bool Configurado() const { return Mensal != rtl::Currency(0) && MaxTrocas != 0; }
};
TPlano PlanoDoCliente(TDatabase& db, int cliente);
// The price of one exchange of the plan, to the cent.
rtl::Currency PrecoMensal(const TPlano& p);
// The value typed in "Tirar da Mensalidade": its digits, commas and minus signs read as a value
// ("1.234,50" is 1234,50); none when it is not one.
std::optional<rtl::Currency> ValorDigitado(const QString& texto);
// What the value box proposes: the agreed value with two decimals.
QString ValorProposto(rtl::Currency valor);

// "Desfazer Troca/Retirada" of one row: the work-order booklets first when in use.
struct TDesfazTroca {
    bool ControleOS = false;
    int Usuario = 0;
    QDateTime Agora;
};
void DesfazTroca(TDatabase& db, const TLinhaLocacao& l, const TDesfazTroca& d);

// "Exibir troca": the search's extra condition for the row (none when it names no exchange).
PesqVendaRules::TCondicaoExtra CondicaoTroca(const TLinhaLocacao& l);

} // namespace PesqVendaLocacao
