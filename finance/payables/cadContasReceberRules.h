#pragma once
// The entry of a payable or receivable account: the split of its total into instalments, the
// checks before a generation, the instalments generated, the duplicate-document warnings and
// the save of the header with its instalments. The form holds the entry until it is saved; the
// save reads no widget and writes everything in one transaction, so a cancelled, closed or
// regenerated entry leaves no row and a failure leaves no header without its instalments.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;
class TdadosF;

namespace ContasReceberRules {

// The group every receivable entry keeps ("VENDA MANUAL"), and the salary settlement's default
// group (setting GrupoAcertoSalario).
inline constexpr int kGrupoVendaManual = -14;
inline constexpr int kGrupoAcertoSalario = 32;
int SalaryGroup();

// The total split into `count` values: each the total divided by the count, cut to the cent
// toward zero; the last takes what is left. A count below 1 gives no value.
QList<rtl::Currency> CalcParcelas(int count, rtl::Currency total);

// `count` due dates from `first`, each one calendar month after the one before it (a day past
// the month's end falls back to its last day, and the later dates keep that day).
QList<rtl::TDateTime> DueDates(rtl::TDateTime first, int count);

// What the form collected; codes use -1 for "none".
struct TEntrada {
    bool Receber = false; // receivable mode: the instalments go to RECEBER
    QString Nf;           // NF/Documento
    rtl::TDateTime DataConta = 0, Vencimento1 = 0;
    QString Descricao;
    int Empresa = -1, Parte = -1, Funcionario = -1, Grupo = -1, Departamento = -1, Veiculo = -1, PlanoContas = -1;
    std::optional<int> Ecf;  // the header's register ("Caixa*")
    int CodDepartamento = 0; // header COD_DEPARTAMENTO: 0, or the department remembered from the last entry
    int Moeda = 1;           // MOEDA_ID of the chosen currency
    rtl::Currency Total, Entrada;
    int Parcelas = 1;
    bool Orcamento = false;        // "Orç.": the instalments are a budget
    QString Usuario;               // the logged-in user's name
    int UsuarioCodigo = -1;        // and code
    std::optional<int> EcfEstacao; // the station's register
};

// The field a refused generation puts the focus on.
enum class TCampo { Nenhum, Descricao, Empresa, Parte, Grupo, Total, Entrada, Parcelas };
struct TRecusa {
    QString Mensagem; // empty: only the focus moves
    TCampo Campo = TCampo::Nenhum;
};
// The checks of a generation in their order; none when it may go on.
std::optional<TRecusa> CheckGeneration(const TEntrada& e);
// The question asked when the first due date is in another year than `today`; empty otherwise.
QString YearQuestion(rtl::TDateTime vencimento1, rtl::TDateTime today);
// A down payment makes at least two instalments.
int CountWithDownPayment(rtl::Currency entrada, int parcelas);

struct TParcela {
    int Numero = 0;
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
    bool Entrada = false; // the down payment's row
};
// The instalments of a checked entry: the down payment first when there is one, then the split.
QList<TParcela> Generate(const TEntrada& e);
rtl::Currency Sum(const QList<TParcela>& rows);
// Edited instalments must add up to the total: the message when they do not, else empty.
QString CheckSums(rtl::Currency total, const QList<TParcela>& rows);

// ---- Duplicate documents ------------------------------------------------------------------------
// A receivable of document number `nf` exists.
bool NotaJaLancada(TDatabase& db, const QString& nf);
// A payable instalment of document `nf` for party `parte` (-1 when none) exists.
bool DocumentoJaLancado(TDatabase& db, const QString& nf, int parte);

// ---- Save ---------------------------------------------------------------------------------------
struct TSalvo {
    int Cabecalho = 0;   // CONTASPAGAR.CD_CONTASPAGAR
    QList<int> Parcelas; // PARCELAS_PAGAR.CD_CONTASPAGAR or RECEBER.REC_CODIGO, in order
};
// Writes the header and its instalments in one transaction (of the caller's when it holds one).
// `agora` is the moment of the save (a receivable dated today takes it as DT_VENDA). `replica`
// logs the receivables when given. Any failure writes nothing and propagates.
TSalvo Save(TDatabase& db, const TEntrada& e, const QList<TParcela>& rows, rtl::TDateTime agora,
            TdadosF* replica = nullptr);

} // namespace ContasReceberRules
