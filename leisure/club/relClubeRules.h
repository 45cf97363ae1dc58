#pragma once
// Rules of the club's member reports without their widgets: the lines of the card, screening,
// members and blocked-customers reports read with statements built from fixed fragments chosen by
// the filter's ticks (every date and today a parameter), their titles and summaries, and the
// common footer.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace relClubeRules {

// "Relatório Impresso por: " + the login, its first character kept and the rest in lower case.
QString FooterText(const QString& login);
// The end a filled start date proposes: a month on, less a day.
rtl::TDateTime PeriodEnd(rtl::TDateTime start);

// A period: none ("Qualqer período") or from a start date to an end date, both inclusive.
struct TPeriod {
    std::optional<rtl::TDateTime> Start, End;
};

// ---- Cards ---------------------------------------------------------------------------------
struct TCardFilter {
    TPeriod Period;
    bool ByValidity = false; // " Ordernar por ": "Validade"
    bool Vencidas = true, Ativas = true, Pendentes = true;
    bool Entregues = true, NaoEntregues = true, NB = false;
};
struct TCardLine {
    QString Inicio, Valor, Validade, Tempo, Status, Cliente, Restante, Numero, Entregue;
    bool Pending = false; // CARTEIRINHA_NB
};
QList<TCardLine> CardLines(TDatabase& db, const TCardFilter& f, rtl::TDateTime today);
QString CardTitle(const TCardFilter& f);
// The counts of the printed cards.
struct TCardCounts {
    int Total = 0, Ativas = 0, Vencidas = 0, Pendentes = 0, Entregues = 0, NaoEntregues = 0, NB = 0;
    void Count(const TCardLine& l);
    QString Text() const; // total + " Ativas: " ... each "0000"
};

// ---- Screenings ----------------------------------------------------------------------------
enum class TGroupBy { Status, Associacao, Cobranca };
struct TScreeningFilter {
    TPeriod Period;
    bool ByValidity = false; // " Filtrar/Ordernar por Data ": "Validade"
    bool Recebidas = true, AReceber = true, SemCobranca = true;
    bool Aprovadas = true, Reprovadas = true, Aguardando = true;
    bool Vencidas = true, AVencer = true;
    bool Titular = true, Dependente = true, Parente = true, Convidado = true;
    TGroupBy GroupBy = TGroupBy::Status;
    bool NaoListar = false; // only each member's latest exam
};
struct TScreeningLine {
    QString Group; // the value the report groups by
    QString DtExame, Valor, Validade, Tempo, StatusColumn, Cliente, Restante, Carteirinha, AssociacaoColumn;
};
QList<TScreeningLine> ScreeningLines(TDatabase& db, const TScreeningFilter& f, rtl::TDateTime today);
QString ScreeningTitle(const TScreeningFilter& f);

// ---- Members -------------------------------------------------------------------------------
struct TMembersFilter {
    bool TitularesAtivos = true, DependentesAtivos = true, TitularesInativos = true, DependentesInativos = true,
         ConvidadosAmigo = true, ConvidadoParente = true;
};
struct TMemberLine {
    QString Tipo, Nome, Status, Carteirinha, Parentesco, UltimoAcesso, Titular;
};
QList<TMemberLine> MemberLines(TDatabase& db, const TMembersFilter& f);

// ---- Blocked customers ---------------------------------------------------------------------
struct TBlockedFilter {
    bool Portaria = true, Vencido = true, Cancelado = true, Transferido = true, Financeiro = true, Outros = true;
    bool ByReason = false; // " Ordem ": "Motivo / Nome"
};
struct TBlockedLine {
    QString Cliente, Telefone, Observacao, Motivo;
};
QList<TBlockedLine> BlockedLines(TDatabase& db, const TBlockedFilter& f);

} // namespace relClubeRules
