/*
 * Creates the shared period controls, keeps the dates in step with the month and year, and checks
 * them on request. Cria must run before any other method, since the control pointers are null
 * until then. The edits hold the period itself: the combo boxes only write into them, and Data1
 * and Data2 parse their text at each call.
 */
#include "consoles/reports/FiltroPeriodo.h"

#include "consoles/reports/MovFinanceiraRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace MF = MovFinanceiraRules;

void TFiltroPeriodo::Cria(TForm* form, const QStringList& meses, QDate hoje, int left, int top)
{
    const vcl::TLabels label(form, 18);
    label(QStringLiteral("Mês"), left, top, 120);
    cbMes = new TComboBox(form);
    cbMes->SetStyle(csDropDownList);
    cbMes->SetBounds(left, top + 20, 130, 24);
    cbMes->Items().Add(QStringLiteral("TODOS"));
    for (const QString& m : meses) cbMes->Items().Add(m);
    cbMes->SetItemIndex(0);
    label(QStringLiteral("Ano"), left + 140, top, 60);
    cbAno = new TComboBox(form);
    cbAno->SetStyle(csDropDownList);
    cbAno->SetBounds(left + 140, top + 20, 80, 24);
    for (int a = hoje.year() - 2; a <= hoje.year() + 2; ++a) cbAno->Items().Add(QString::number(a));
    // Index 2 is the current year: for 2024 the list runs from 2022 to 2026.
    cbAno->SetItemIndex(2);
    label(QStringLiteral("Período"), left, top + 52, 80);
    edData1 = new TMaskEdit(form);
    edData1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    edData1->SetBounds(left, top + 72, 90, 24);
    label(QStringLiteral("a"), left + 100, top + 76, 14);
    edData2 = new TMaskEdit(form);
    edData2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    edData2->SetBounds(left + 118, top + 72, 90, 24);
    // The mask takes a two-digit year, so 2005 has to be padded to "05".
    edData1->SetText(QStringLiteral("01/01/") + QString::number(hoje.year() % 100).rightJustified(2, QLatin1Char('0')));
    edData2->SetText(QStringLiteral("31/12/") + QString::number(hoje.year() % 100).rightJustified(2, QLatin1Char('0')));
    cbMes->OnChange = [this](TObject*) { AplicaMes(); };
    cbAno->OnChange = [this](TObject*) { AplicaMes(); };
    // Each handler captures its own edit by value, because the loop variable is gone by the time
    // it runs.
    for (TMaskEdit* e : {edData1, edData2})
        e->OnExit = [e](TObject*) {
            if (!MF::DataDigitada(e->Text()).isValid()) e->SetFocus();
        };
}

void TFiltroPeriodo::AplicaMes()
{
    const auto [d1, d2] = MF::PeriodoDoMes(cbMes->ItemIndex(), cbAno->Text().toInt());
    edData1->SetText(d1.toString(QStringLiteral("dd/MM/yy")));
    edData2->SetText(d2.toString(QStringLiteral("dd/MM/yy")));
}

QString TFiltroPeriodo::Valida()
{
    // ValidaPeriodo reports the edit to focus as 1 or 2; if it leaves 0, the focus stays where it
    // is.
    int foco = 0;
    const QString m = MF::ValidaPeriodo(edData1->Text(), edData2->Text(), &foco);
    if (foco == 1) edData1->SetFocus();
    if (foco == 2) edData2->SetFocus();
    return m;
}

QDate TFiltroPeriodo::Data1() const { return MF::DataDigitada(edData1->Text()); }
QDate TFiltroPeriodo::Data2() const { return MF::DataDigitada(edData2->Text()); }
QString TFiltroPeriodo::Texto1() const { return edData1->Text(); }
QString TFiltroPeriodo::Texto2() const { return edData2->Text(); }
