/*
 * Checks the operator's cash session and prepares what the point of sale shows, working on
 * datasets the caller owns. CheckSession ties the session steps together: conflicts first, then a
 * fresh read of the session, its age, and last the cash in the drawer; the first three can end the
 * check early. Messages and the question go out through callbacks, while banners and labels come
 * back as looks for the caller to apply.
 */
#include "pos/cadVendaMercadoAbertura.h"

#include "core/DadosU.h"
#include "core/dmNFEU.h"
#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesTeclas.h"

namespace cadVendaMercadoAbertura {

void OpenStartTables(TDataSet& sale, TDataSet& openSale, const std::function<void(const QString& caption)>& step)
{
    step(QStringLiteral("Abrindo Tabela Vendas..."));
    if (!sale.Active()) sale.Open();
    step(QStringLiteral("Consultando Venda Aberta..."));
    cadVendaMercadoDadosTela::Reopen(openSale);
}

// Without a session per register the database is not asked, but the empty list still passes
// through SessionOutcome, which decides the answer.
cadVendaMercadoPosta::TSessionOutcome SessionConflicts(TDatabase& db, int user, const QString& cash, bool perRegister,
                                                       bool mayStay)
{
    return cadVendaMercadoPosta::SessionOutcome(
        perRegister ? cadVendaMercadoPlanos::SessionConflictMessages(db, user, cash) : QStringList(), mayStay);
}

bool SessionFound(TDataSet& session)
{
    cadVendaMercadoDadosTela::Reopen(session);
    return !session.IsEmpty();
}

QString StaleSession(const TDataSet& session, bool perRegister, rtl::TDateTime today)
{
    return cadVendaMercadoRules::StaleSessionMessage(
        perRegister, session.FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime(), today);
}

std::optional<bool> WithdrawalDue(TDatabase& db, TDataSet& session, int user, double limit, rtl::TDateTime now)
{
    if (!session.Active()) session.Open();
    // No value keeps "no session" apart from "not above the limit"; WithdrawalLook shows
    // NoWithdrawal for the second only.
    if (session.IsEmpty()) return std::nullopt;
    const rtl::TDateTime opened = session.FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime();
    // Reaching the limit is not enough: with a limit of 500, 500.00 in the drawer gives false and
    // 500.01 gives true.
    return cadVendaMercadoDados::CashInDrawerSince(db, user, opened, now) > rtl::Currency(limit);
}

TSessionResult CheckSession(TDatabase& db, TDataSet* session, const TSessionCheck& check, const TSessionAsk& ask)
{
    namespace P = cadVendaMercadoPlanos;
    TSessionResult r;
    // Carried over from the caller: finding an open session does not clear it, only the answer to
    // OpenNow changes it.
    r.CashClosed = check.CashClosed;
    const cadVendaMercadoPosta::TSessionOutcome conflicts =
        SessionConflicts(db, check.User, check.Cash, check.PerRegister, check.MayStay);
    for (const QString& message : conflicts.Told) ask.Tell(message);
    if (conflicts.Ends) {
        r.Ends = true;
        return r;
    }
    // SessionFound runs the query again, so the age and withdrawal checks below read the session
    // as it is now.
    if (!session || !SessionFound(*session)) {
        r.CashClosed = !ask.OpenNow();
        if (!r.CashClosed) {
            cadVendaMercadoDados::OpenCashSession(db, check.User, check.Cash, rtl::DateTimeToQDateTime(check.Now));
            if (session) SessionFound(*session);
        }
        r.Look = P::CashLook(r.CashClosed ? P::TCashMark::Closed : P::TCashMark::Opened, check.Supervisor);
        return r;
    }
    if (const QString stale = StaleSession(*session, check.PerRegister, check.Today); !stale.isEmpty()) {
        ask.Tell(stale);
        r.Look = P::CashLook(P::TCashMark::Stale);
        return r;
    }
    r.Look = WithdrawalLook(db, *session, check.User, check.WithdrawalLimit, r.CashClosed, check.Now);
    return r;
}

QList<vcl::TControlLook> WithdrawalLook(TDatabase& db, TDataSet& session, int user, double limit, bool cashClosed,
                                        rtl::TDateTime now)
{
    namespace P = cadVendaMercadoPlanos;
    if (limit <= 0) return {};
    const std::optional<bool> due = WithdrawalDue(db, session, user, limit, now);
    // An empty look changes nothing on the screen, so a closed register is overridden only by a
    // withdrawal that is due.
    if (!due || (!*due && cashClosed)) return {};
    return P::CashLook(*due ? P::TCashMark::Withdrawal : P::TCashMark::NoWithdrawal);
}

CertificadoPdvRules::TCertificadoLinha CertificateLine(TdmNFEF* module, rtl::TDateTime today)
{
    const QString serial = module ? module->NFeSettings().Configuracoes.NumeroSerie : QString();
    // A missing module also gives an empty serial, so this one test both avoids the null pointer
    // and skips reading a certificate when none is set.
    return CertificadoPdvRules::Linha(serial, serial.trimmed().isEmpty() ? 0 : module->CertificateExpiry(), today);
}

QList<vcl::TControlLook> CertificateLook(const CertificadoPdvRules::TCertificadoLinha& line)
{
    vcl::TControlLook label{QStringLiteral("Label8"), line.Visible};
    label.Caption = line.Text;
    label.FontColor = line.Expired ? clRed : clNavy;
    return {label};
}

void BindScaleRegister(TDataSet& scale, const QString& stationCash, const QString& cashNumber)
{
    // The cast is unchecked, so the dataset must really be a TQuery. A station cash of "7" wins
    // over a cash number of "3"; text that is not a number binds 0.
    static_cast<TQuery&>(scale)
        .ParamByName(QStringLiteral("pCaixa"))
        .SetAsInteger((stationCash.isEmpty() ? cashNumber : stationCash).toInt());
}

TProductShown ProductShown(const TDataSet& product)
{
    // FindField gives null for a column the query lacks, and its mark then stays false.
    const TField* ncm = product.FindField(QStringLiteral("NCMINVALIDO"));
    const TField* photo = product.FindField(QStringLiteral("FOTO"));
    return {ncm && ncm->AsInteger() == 1, photo && !product.IsEmpty() && !photo->IsNull()};
}

// The module keeps the callback, so whatever it captures must stay alive until LeaveStation drops
// it.
void EnterStation(TdadosF* station, std::function<void(double weight)> reading)
{
    if (!station) return;
    station->WeighForSaleItem = false;
    station->PosScaleReading = std::move(reading);
}

void LeaveStation(TdadosF* station)
{
    if (!station) return;
    station->KeepEnterKey = false;
    station->PosScaleReading = nullptr;
}

} // namespace cadVendaMercadoAbertura
