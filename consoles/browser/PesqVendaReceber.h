#pragma once
// The receivables of one browser row: brings the RECEBER instalments of a sale line into line with
// the line's value (VL_BRUTO - DESCONTO). No widget: the browser hands the row and its state in and
// shows what comes back. Every instalment is written through finance/MoneyRows, the whole pass in
// one transaction, and money rows are excluded (marked), never deleted.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;

namespace PesqVendaReceber {

// The columns of the browser's row (qryLocaliza) the pass reads.
struct TLinha {
    int Referencia = 0; // REFERENCIA: the sale
    int Item = 0;       // COD_VENDAITEM
    QString Mensalista; // MENSALISTA
    int Cliente = 0;
    QDateTime DtVenda, NotaDtEntrada, Inicio, Fim; // invalid when null
    QString Servico;
    bool ProdApto = false; // PROD_APTO set
    std::optional<int> Departamento;
    QString NotaFiscal; // the displayed number
    int CodCombinada = 0;
};

struct TContexto {
    QString Ramo;
    bool SegundaLinha = false; // line 2 of a combined rental instead of the row's own
    int MesaPorCaixa = 0;      // CONFIG.INI "MESAPORCAIXA="
    int EcfCodigo = 0;         // the station's CAD_ECF.ECF_CODIGO
    int Usuario = 0;           // who excludes the instalments taken away
    QDate Hoje;
    // The 365-day question; true for "Sim". Unset: "Sim".
    std::function<bool(const QString&)> Pergunta;
};

// The derived amounts of the line's instalments still counted (not excluded).
struct TParcela {
    int Codigo = 0;
    rtl::Currency Valor;
    bool Recebida = false, Cobranca = false, Boleto = false, Restante = false, RestanteDe = false;
    rtl::Currency Recebimentos, Trocos, DescontoMenosJuros;
    rtl::Currency Liquido() const { return Recebimentos - Trocos; }
    bool TemRecebimento() const { return Recebimentos != rtl::Currency(); }
};
struct TMontantes {
    rtl::Currency T; // counted total (no remainder links)
    int N = 0;
    rtl::Currency O, R, S; // open, received, billed
    int C = 0;
};
TMontantes Montantes(const QList<TParcela>& parcelas);

// The line key K: 2 for the second line of a combined rental, else the row's line.
int Chave(const TLinha& l, const TContexto& c);
// The new instalment's description; the remainder of a rental is "RESTANTE LOCAÇÃO " and the
// digits of SERVICO as "000" (SERVICO itself when it holds no digit).
QString Descricao(const TLinha& l, const TContexto& c, bool restante);

inline const char* MsgValorNegativo = "Valor da locação negativo: contas a receber não alteradas.";
inline const char* TituloPergunta = "ATENÇÃO";
QString Pergunta365(const QDateTime& dtVenda);

struct TResultado {
    bool Alterou = false;
    QString Aviso; // a message for the user (the negative value), empty otherwise
};
// The pass over the line. Database errors raise, leaving every instalment as it was.
TResultado Receber(TDatabase& db, const TLinha& l, const TContexto& c);

// tbReceberBeforePost / tbParcelasBeforePost: the scheduling date follows the due date.
QVariant Programacao(const QVariant& vencimento, const QVariant& programacao);

} // namespace PesqVendaReceber
