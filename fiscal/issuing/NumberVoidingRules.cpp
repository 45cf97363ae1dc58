#include "fiscal/issuing/NumberVoidingRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>

namespace issuing::voiding {

namespace {

constexpr int kLastNumber = 999999999;

std::optional<int> Number(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

} // namespace

TDialogCheck CheckDialog(const QString& list, const QString& justification, const QString& series)
{
    if (list.trimmed().isEmpty()) return {TDialogField::List, QStringLiteral("Favor informar a(s) nota(s)!")};
    if (justification.size() <= 14)
        return {TDialogField::Justification, QStringLiteral("A justificativa deve ter no mínimo 15 letras!")};
    if (series.trimmed().isEmpty()) return {TDialogField::Series, QStringLiteral("Favor informar a série!")};
    return {};
}

std::optional<int> RequestYear(const QString& year)
{
    const QString y = year.size() == 4 ? year.right(2) : year;
    const std::optional<int> n = Number(y);
    if (!n || *n < 0 || *n > 99) return std::nullopt;
    return n;
}

TEntry ParseEntry(const QString& text)
{
    TEntry e;
    e.Text = text.trimmed();
    const int dash = e.Text.indexOf(QLatin1Char('-'));
    const std::optional<int> a = Number(dash < 0 ? e.Text : e.Text.left(dash));
    const std::optional<int> b = dash < 0 ? a : Number(e.Text.mid(dash + 1));
    if (!a || !b) {
        e.Error = QStringLiteral("'%1' não é um número de nota válido.").arg(e.Text);
        return e;
    }
    e.First = *a;
    e.Last = *b;
    if (e.First < 1 || e.Last > kLastNumber || e.First > e.Last)
        e.Error = QStringLiteral("Faixa inválida: %1 a %2.").arg(e.First).arg(e.Last);
    return e;
}

TEntry TakeEntry(QString& list)
{
    const int comma = list.indexOf(QLatin1Char(','));
    QString head;
    if (comma < 0) {
        head = list;
        list.clear();
    } else {
        head = list.left(comma);
        list = list.mid(comma + 1);
    }
    return ParseEntry(head);
}

QString AnswerText(const QString& retWS, const QString& retornoWS) { return retWS + QLatin1Char('\r') + retornoWS; }

bool HomologatedText(const QString& answer)
{
    return answer.toLower().contains(QLatin1String("nutilizacao de numero homologado"));
}

bool Accepted(int cStat, const QString& answer) { return cStat == 102 || HomologatedText(answer); }

bool ConnectionFailure(const QString& answer)
{
    return answer.contains(QLatin1String("limite")) || answer.contains(QLatin1String("econfigurada"));
}

QString RecordFileName(const QString& id) { return id.mid(2, 41) + QStringLiteral("-procInutNFe.xml"); }

void TFailureReport::Add(int first, int last)
{
    if (lines_.isEmpty()) lines_ << QStringLiteral("NOTAS NÃO INUTILIZADAS POR ERRO DE CONEXÃO");
    lines_ << QStringLiteral("INICIAL:%1 FINAL:%2").arg(first).arg(last);
}

QString TFailureReport::Text() const { return lines_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

void RecordVoidedNumbers(TDatabase& db, int companyCode, int model, int series, int first, int last)
{
    if (first < 1 || last > kLastNumber || first > last)
        throw rtl::Exception(QStringLiteral("Faixa inválida: %1 a %2.").arg(first).arg(last));
    TTransactionGuard guard(&db, QStringLiteral("inutilização de numeração"));
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = first; n <= last; ++n)
        db.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, "
                                  "NFE_CODIGO, INUTILIZADA, MOMENTO) VALUES (?, ?, ?, ?, NULL, 'S', ?) "
                                  "MATCHING (COD_EMPRESA, MODELO, SERIE, NUMERO)"),
                   {companyCode, model, series, n, now});
    guard.Commit();
}

bool IsVoided(TDatabase& db, int companyCode, int model, int series, int number)
{
    return db.QueryValue(QStringLiteral("SELECT INUTILIZADA FROM NFE_NUMERO_USADO WHERE COD_EMPRESA = ? AND MODELO = ? "
                                        "AND SERIE = ? AND NUMERO = ?"),
                         {companyCode, model, series, number})
               .toString() == QLatin1String("S");
}

TRunResult RunList(TDatabase* db, int companyCode, int model, int series, const QString& year, QString list,
                   bool noPrint, const TRunHooks& hooks)
{
    TRunResult r;
    while (!list.isEmpty()) {
        if (hooks.Stopped && hooks.Stopped()) break;
        try {
            const TEntry e = TakeEntry(list);
            const std::optional<int> y = RequestYear(year);
            if (!y) throw rtl::Exception(QStringLiteral("'%1' não é um ano válido.").arg(year));
            if (!e.Error.isEmpty()) throw rtl::Exception(e.Error);
            ++r.Requests;
            const TAnswer a = hooks.Request(*y, e.First, e.Last);
            const QString text = AnswerText(a.RetWS, a.RetornoWS);
            if (Accepted(a.CStat, text)) {
                ++r.Accepted;
                if (db) RecordVoidedNumbers(*db, companyCode, model, series, e.First, e.Last);
                if (!noPrint && hooks.Print) hooks.Print(e.First, e.Last);
            } else if (ConnectionFailure(text)) {
                r.Failures.Add(e.First, e.Last);
            } else if (hooks.Show) {
                hooks.Show(text);
            }
        } catch (const std::exception& ex) {
            if (hooks.Show) hooks.Show(QString::fromUtf8(ex.what()));
            if (hooks.ResetVersion) hooks.ResetVersion();
        }
    }
    if (hooks.ResetVersion) hooks.ResetVersion();
    return r;
}

} // namespace issuing::voiding
