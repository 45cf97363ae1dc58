/*
 * Shows, for a span of months, what a customer's open instalments take from the monthly limit and
 * what is left. The caller fills Customer, and optionally Today and LineOfBusiness, before the
 * show, because FormShow sets a default period and queries at once. Both that first query and the
 * button go through btnConsultarClick, which has BalanceLines validate the period and format the
 * rows. The print takes the rows from the list box, so it repeats what is on screen without
 * another query.
 */
#include "people/SaldoLimiteU.h"

#include "people/PeopleCommon.h"
#include "people/relSaldoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/StdCtrls.h"

#include <QFont>

namespace {

// "MM/YYYY" as month and year; false when it is not a month of 1 to 12.
bool SaldoMonthOf(const QString& text, int& month, int& year)
{
    // An empty or non-numeric part fails toInt, so "/2024" is refused, as is "13/2024". month and
    // year are overwritten even when the result is false, so use them only after true.
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 2) return false;
    bool okMonth = false, okYear = false;
    month = parts[0].trimmed().toInt(&okMonth);
    year = parts[1].trimmed().toInt(&okYear);
    return okMonth && okYear && month >= 1 && month <= 12 && year > 0;
}

} // namespace

TSaldoLimiteF::TSaldoLimiteF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("SaldoLimiteF"));
    SetCaption(QStringLiteral("Consulta Saldo"));
    SetClientSize(460, 400);
    SetPosition(poScreenCenter);

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Mês / Ano Inicial:"));
    label->SetBounds(10, 14, 120, 20);
    edInicial = new TMaskEdit(this);
    edInicial->SetName(QStringLiteral("edInicial"));
    edInicial->SetEditMask(QStringLiteral("99/9999;1;_"));
    edInicial->SetBounds(130, 10, 80, 24);
    auto* to = new TLabel(this);
    to->SetCaption(QStringLiteral("à"));
    to->SetBounds(218, 14, 14, 20);
    edFinal = new TMaskEdit(this);
    edFinal->SetName(QStringLiteral("edFinal"));
    edFinal->SetEditMask(QStringLiteral("99/9999;1;_"));
    edFinal->SetBounds(236, 10, 80, 24);
    btnConsultar = new TButton(this);
    btnConsultar->SetName(QStringLiteral("btnConsultar"));
    btnConsultar->SetCaption(QStringLiteral("&Consultar"));
    btnConsultar->SetBounds(324, 8, 126, 28);
    lblCabecalho = new TLabel(this);
    lblCabecalho->SetCaption(QStringLiteral("Mês/Ano     Saldo Utilizado     Saldo Restante"));
    lblCabecalho->SetBounds(10, 48, 440, 20);
    lbSaldo = new TListBox(this);
    lbSaldo->SetName(QStringLiteral("lbSaldo"));
    lbSaldo->SetBounds(10, 70, 440, 280);
    QFont mono(fonts::Family(QStringLiteral("Courier New")));
    mono.setStyleHint(QFont::Monospace);
    // The rows are padded with spaces, so the columns line up only in a fixed-width font; the
    // heading gets the same one.
    lbSaldo->setFont(mono);
    lblCabecalho->setFont(mono);
    btnImprimir = new TButton(this);
    btnImprimir->SetName(QStringLiteral("btnImprimir"));
    btnImprimir->SetCaption(QStringLiteral("&Imprimir"));
    btnImprimir->SetBounds(324, 360, 126, 30);

    OnShow = [this](TObject* s) { FormShow(s); };
    btnConsultar->OnClick = [this](TObject* s) { btnConsultarClick(s); };
    btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
    DoCreate();
}

bool TSaldoLimiteF::BalanceLines(TDatabase& db, int customer, double limit, const QString& start, const QString& end,
                                 QStringList& lines)
{
    // Cleared before any check, so a refused period never leaves the caller with lines of an
    // earlier call.
    lines.clear();
    int month = 0, year = 0, lastMonth = 0, lastYear = 0;
    if (!SaldoMonthOf(start, month, year) || !SaldoMonthOf(end, lastMonth, lastYear)) return false;
    // Counting in months makes periods comparable across years: 11/2024 is 24299 and 02/2025 is
    // 24302. The loop below stops only when it meets the last month exactly, so this check is also
    // what guarantees that it ends.
    if (year * 12 + month > lastYear * 12 + lastMonth) return false;
    TQuery q(&db);
    // Open instalments only; excluded ones are owed by no one.
    q.SQL.Add(QStringLiteral("SELECT COALESCE(SUM(VL_PARCELA), 0) AS TOTAL FROM RECEBER"));
    q.SQL.Add(QStringLiteral("WHERE COD_CLIENTE = :pCliente AND BO_RECEBIDA = 'N' AND (USUARIO_EXCLUIU IS "
                             "NULL OR TRIM(USUARIO_EXCLUIU) = '')"));
    // The due date decides the month, whatever the day; an instalment without a due date matches
    // no month.
    q.SQL.Add(
        QStringLiteral("AND EXTRACT(MONTH FROM DT_VENCIMENTO) = :pMes AND EXTRACT(YEAR FROM DT_VENCIMENTO) = :pAno"));
    // Runs the same statement once per month, both ends included, so equal start and end give one
    // line. The query is closed before new parameters are set. A SUM without GROUP BY returns one
    // row even when nothing matches, and COALESCE turns its null into 0, so TOTAL can be read
    // without testing for an empty result.
    for (;;) {
        q.Close();
        q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
        q.ParamByName(QStringLiteral("pMes")).SetAsInteger(month);
        q.ParamByName(QStringLiteral("pAno")).SetAsInteger(year);
        q.Open();
        const double used = q.FieldByName(QStringLiteral("TOTAL"))->AsFloat();
        const QString usedText = rtl::FormatFloat(QStringLiteral("########0.00"), used);
        // Not held at zero: a limit of 500 with 620 used shows 120 below zero.
        const QString leftText = rtl::FormatFloat(QStringLiteral("########0.00"), limit - used);
        // The month takes 7 characters, the used amount is padded to 20 and the remainder to 19;
        // March 2025 starts as "03/2025".
        lines << QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0')) +
                     usedText.rightJustified(20) + leftText.rightJustified(19);
        if (month == lastMonth && year == lastYear) break;
        // After 12/2024 comes 01/2025.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

void TSaldoLimiteF::FormShow(TObject*)
{
    const double today = Today > 0 ? Today : rtl::Date();
    const QDate d = rtl::DateTimeToQDateTime(today).date();
    edInicial->SetText(QStringLiteral("%1/%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year()));
    // The default period runs from the current month to December of the same year: ten lines in
    // March, a single one in December.
    edFinal->SetText(QStringLiteral("12/%1").arg(d.year()));
    btnConsultarClick(nullptr);
}

void TSaldoLimiteF::btnConsultarClick(TObject*)
{
    // Emptied before the period is checked, so after the error message no rows of the previous
    // period remain to be read or printed.
    lbSaldo->Items().Clear();
    QStringList lines;
    if (!BalanceLines(*db_, Customer.Code, Customer.MonthlyLimit, edInicial->Text(), edFinal->Text(), lines)) {
        ShowMessage(QStringLiteral("Período inválido!"));
        return;
    }
    lbSaldo->Items().AddStrings(lines);
}

void TSaldoLimiteF::btnImprimirClick(TObject*)
{
    // The period fields are not read here: if they were changed without consulting again, the
    // print still carries the rows listed before.
    TrelSaldoF print(Customer, LineOfBusiness, lbSaldo->Items().ToStringList());
    if (!print.Preview()) MessageDlg(print.ErrorText(), mtError, {mbOK});
}
