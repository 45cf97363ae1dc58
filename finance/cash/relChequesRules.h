#pragma once
// The cheque report's texts and figures without the layout: the title and period lines, the
// account, holder and customer lines, the interest of returned cheques, and the group and
// report totals, computed from the rows before any page is drawn so that a preview drawn twice
// prints the same figures.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

namespace relChequesRules {

// "Filtrar Cheques" (or the payables console's "Filtrar Parcelas"): the first pair is
// " Vencidos"/" A Vencer", the second " Compensados"/" A Compensar" (or "Pagas"/"A Pagar").
struct TTitleBoxes {
    bool Vencidos = true, AVencer = true, Compensados = false, ACompensar = true;
    bool Repassado = false; // the cheque console only
};
// "CHEQUES - VENCIDOS E A VENCER / COMPENSADOS E A COMPENSAR / REPASSADOS" and its variants.
QString Title(const TTitleBoxes& b, bool fromPayables);
// "Período: 01/03/2026 à 31/03/2026" from the predated period when both dates are filled, else
// from the emission period, else "Período: Todos os Períodos". 0: an empty date.
QString PeriodLine(rtl::TDateTime preDe, rtl::TDateTime preAte, rtl::TDateTime emiDe, rtl::TDateTime emiAte);

struct TConta {
    QString Agencia, DigitoA, TipoConta, Conta, DigitoC, Banco, Desde;
};
// "AG.1234-5 C/C.56789-0 - X" with " C/P." for a savings account and " - DESDE: " last.
QString AccountLine(const TConta& c);
// "TITULAR - CPF" without a dangling separator.
QString HolderLine(const QString& titular, const QString& cpfCnpj);
// The customer group's name: NOME_RAZAO, the trade name when it has fewer than 2 characters,
// then DS_REPASSADO when still empty.
QString GroupName(const QString& nomeRazao, const QString& fantasia, const QString& dsRepassado);
struct TEndereco {
    QString Rua, Numero, Referencia, Bairro, Municipio, Uf, Cep;
};
QString AddressLine(const TEndereco& e);

// ---- Interest and totals ------------------------------------------------------------------
struct TRow {
    bool Empresa = false; // SN_EMPRESA 'S'
    QString Status;
    rtl::Currency Valor;          // VL_CHEQUE
    rtl::Currency Desconto;       // CHEQ_VL_JUROS
    rtl::Currency Comissao;       // VL_COMISSAO + VL_COMISSAO2
    rtl::TDateTime Movimento = 0; // DT_MOVIMENTO
};
struct TOptions {
    bool Juros = false;        // "Calcular juros de cheques devolvidos"
    bool MostrarConta = false; // "&Mostrar dados Conta": the "Banco" column is not printed
    bool FromPayables = false;
    double TaxaCheque = 0; // JUROS.PC_CHEQUE, monthly
    rtl::TDateTime Today = 0;
};
// Whether a row prints its interest under "Juros" (and "Dt.Devolvido").
bool ShowsInterest(const TRow& r, const TOptions& o);
// The row's interest: 0 unless ShowsInterest; the days from the return to today's midnight.
rtl::Currency RowInterest(const TRow& r, const TOptions& o);

struct TGroup {
    bool Empresa = false;
    QString Caption; // "CHEQUES DA EMPRESA" / "CHEQUES DE TERCEIROS"
    int Count = 0;
    rtl::Currency Valor, Juros, Desconto, Comissao;
};
struct TTotals {
    QList<TGroup> Groups; // in the order of the rows (grouped by SN_EMPRESA)
    int Count = 0;
    rtl::Currency Valor, Juros;
};
TTotals Totals(const QList<TRow>& rows, const TOptions& o);
// Counts with at least three digits.
QString CountText(int n);

} // namespace relChequesRules
