#pragma once
// The closing of a register shift without its widgets: the checks of "FECHAR CAIXA", the plan of
// the closing postings into the closing register, the closing write (the company counter, the
// shift row, the station's table-sale signals, the replaced postings: one transaction), the
// change handed to the next shift, and the manual opening of a shift.

#include "finance/cadCaixaNovoRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace cadFechamentoRules {

// The station that closes: its own register S (ECF_CODIGO), the register its shifts close into
// (ECF_CODIGO_FECHAMENTO, 0 when none), its company bank account and its register number.
struct TEstacao {
    int Ecf = 0;
    int EcfFechamento = 0;
    std::optional<int> Conta;
    int NrCaixa = 0;
};
// The CAD_ECF row of the register number, compared as a number ("01" is register 1; the first
// one by code); an empty one when none.
TEstacao ReadEstacao(TDatabase& db, const QString& nrCaixa);
// C: the closing register when it is 1 or more, else the station's own.
int ClosingRegister(const TEstacao& e);

// ---- The plan ------------------------------------------------------------------------------
enum class TLivro { Caixa, Banco };
struct TLancamento {
    TLivro Livro = TLivro::Caixa;
    rtl::TDateTime Data = 0;
    int Ecf = 0;
    QString Descricao;
    rtl::Currency Debito, Credito;
    QString Forma; // FORMAPGTO / FORMA_DEPOSITO
};
struct TPlano {
    cadCaixaNovoRules::TValores Sistema;   // the shift's totals as the cash screen read them
    cadCaixaNovoRules::TDeclarado Contado; // the counted amounts
    TEstacao Estacao;
    rtl::TDateTime Abertura = 0, Fechamento = 0;
    bool CaixaZeraAutomatico = false; // the postings are dated at the opening
};
// The closing postings in their order. Every figure is taken in whole cents before it is
// compared or subtracted, so that fractions below a cent make no shortage or surplus.
QList<TLancamento> Plan(const TPlano& p);

// ---- The checks ----------------------------------------------------------------------------
enum class TRecusa {
    Nenhuma,
    Troco,              // the change to leave is more than the counted cash
    ContadorFinalFalta, // the initial counter without a final one
    ContadorFinalMenor
};
struct TContadores {
    bool Ativo = false; // CONTADOR_MAQUINA = 'S'
    std::optional<qint64> Inicial, Final;
};
TRecusa Check(const cadCaixaNovoRules::TDeclarado& contado, const TContadores& c);
QString Message(TRecusa r);
// Leaving the final counter: a jump of 1000 or more asks the operator to check it.
bool CounterToCheck(const TContadores& c);
extern const QString kCounterToCheck; // "Favor conferir o contador digitado!"

// ---- The closing ---------------------------------------------------------------------------
struct TFechamento {
    int Fechamento = 0; // the shift row; 0: a new row, its code from the generator
    int Usuario = 0;    // the shift's user
    cadCaixaNovoRules::TDeclarado Contado;
    TContadores Contadores;
    rtl::TDateTime Abertura = 0, Data = 0;
    cadCaixaNovoRules::TValores Sistema;
    TEstacao Estacao;
    bool CentralClosing = false; // some register closes the others (ClosingStation above 0)
    bool CaixaZeraAutomatico = false;
    bool Corrigindo = false; // a closed shift corrected by an administrator
    int Empresa = 0;         // the company row that keeps the machine counter
    int UsuarioLogado = 0, Autorizou = 0;
    rtl::TDateTime Agora = 0;
};
// The shift was closed by another station meanwhile: nothing was written.
class EClosedElsewhere : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
extern const QString kClosedElsewhere; // "Este caixa já foi fechado em outra estação!"
// Writes the closing in one transaction (shift row first, so that it is locked) and returns the
// shift's code. A failure at any row writes nothing and is raised; the refusals of Check are the
// caller's to make first (a refused closing raises too).
int Close(TDatabase& db, const TFechamento& f);

// The change left goes to the first shift opened after the closing on the same register or by
// the same user. Runs on its own, after the closing.
int HandOverChange(TDatabase& db, rtl::Currency troco, int nrCaixa, int usuario, rtl::TDateTime fechamento);
extern const QString kHandOverFailed; // "Caixa fechado. Falha ao passar o troco para o próximo caixa: "

// Stores a new machine counter on every company row (the input box of "Cont. Maq. Inicial:").
void SetCompanyCounter(TDatabase& db, qint64 contador);

// ---- The manual opening --------------------------------------------------------------------
// The change left by the last closed shift of the register or of the user; 0 when none.
rtl::Currency LastChange(TDatabase& db, int nrCaixa, int usuario);
struct TAbertura {
    int Usuario = 0; // the shift's user
    int NrCaixa = 0;
    int UsuarioLogado = 0; // whose last change counts besides the register's
    rtl::TDateTime Abertura = 0;
};
// Inserts the open shift with every amount 0 and returns its code (from the generator).
int OpenManually(TDatabase& db, const TAbertura& a);

} // namespace cadFechamentoRules
