/*
 * Collects the choices for the members report and opens its preview. Leaving one of the two period
 * fields checks the typed date and sets the any-period box to match. OK packs the controls into a
 * TSociosFiltro through Filter and hands it, with the database, to the report, which gets a copy
 * of the choices and no reference to the form.
 */
#include "people/filSociosU.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/PeopleCommon.h"
#include "people/relSociosU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TfilSociosF::TfilSociosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("filSociosF"));
    SetCaption(QStringLiteral("Filtrar"));
    SetClientSize(420, 250);
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 20, 0);
    auto date = [this](const QString& name, int left, int top) {
        auto* e = vcl::Make<TMaskEdit>(this, name, {left, top, 80, 24});
        // The 1 in the mask keeps the slashes in Text, so a field without a date isn't an empty
        // string; edDataExit counts digits for that reason.
        e->SetEditMask(QStringLiteral("!99/99/00;1;_"));
        return e;
    };
    auto box = [this](const QString& name, const QString& caption, bool checked, int left, int top) {
        auto* c = vcl::Make<TCheckBox>(this, name, caption, {left, top, 160, 22});
        c->SetChecked(checked);
        return c;
    };
    label(QStringLiteral("Associado desde"), 10, 14);
    edDe = date(QStringLiteral("edDe"), 120, 10);
    label(QStringLiteral("à"), 208, 14);
    edAte = date(QStringLiteral("edAte"), 224, 10);
    chkQualquer = box(QStringLiteral("chkQualquer"), QStringLiteral("&Qualqer período"), true, 10, 42);
    chkAtivos = box(QStringLiteral("chkAtivos"), QStringLiteral("Ativos"), true, 10, 72);
    chkInativos = box(QStringLiteral("chkInativos"), QStringLiteral("Inativos"), false, 180, 72);
    chkDependentes = box(QStringLiteral("chkDependentes"), QStringLiteral("Dependentes"), true, 10, 100);
    chkEmDia = box(QStringLiteral("chkEmDia"), QStringLiteral("Em dia até"), true, 10, 128);
    edEmDia = date(QStringLiteral("edEmDia"), 180, 126);
    chkAgrupar = box(QStringLiteral("chkAgrupar"), QStringLiteral("Agrupar"), false, 10, 156);
    chkTelefone = box(QStringLiteral("chkTelefone"), QStringLiteral("Mostrar Telefone"), true, 180, 156);
    chkPagamento = box(QStringLiteral("chkPagamento"), QStringLiteral("Forma de Pagamento"), true, 180, 184);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(310, 210, 100, 30);

    edDe->OnExit = [this](TObject* s) { edDataExit(s); };
    edAte->OnExit = [this](TObject* s) { edDataExit(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    DoCreate();
}

// Serves both ends of the period: any Sender other than edAte is taken as edDe. The box follows
// the field left last, whatever the other one holds.
void TfilSociosF::edDataExit(TObject* Sender)
{
    auto* field = Sender == edAte ? edAte : edDe;
    QString digits;
    for (QChar c : field->Text())
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) {
        chkQualquer->SetChecked(true);
    } else if (!FuncoesU::IsDateTimeText(field->Text())) {
        // A bad date falls back to any period; the typed text stays in the field and Filter still
        // copies it.
        chkQualquer->SetChecked(true);
        ShowMessage(QStringLiteral("Data inválida!"));
    } else {
        chkQualquer->SetChecked(false);
    }
}

// Dates travel as the text of the fields, unparsed. From and To are filled even when AnyPeriod is
// on, so AnyPeriod has to be looked at before them.
TSociosFiltro TfilSociosF::Filter() const
{
    TSociosFiltro f;
    f.AnyPeriod = chkQualquer->Checked();
    f.From = edDe->Text();
    f.To = edAte->Text();
    f.Active = chkAtivos->Checked();
    f.Inactive = chkInativos->Checked();
    f.Dependants = chkDependentes->Checked();
    f.PaidUp = chkEmDia->Checked();
    f.PaidUpDate = edEmDia->Text();
    f.Group = chkAgrupar->Checked();
    f.ShowPhone = chkTelefone->Checked();
    f.PaymentColumn = chkPagamento->Checked();
    return f;
}

void TfilSociosF::btnOKClick(TObject*)
{
    // Disabled while the report is open, so a second click can't start another one. TEnable turns
    // the button on again at every way out, an exception included.
    btnOK->SetEnabled(false);
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnOK};
    TrelSociosF report(Filter(), db_);
    report.OpenRows();
    if (!report.Preview()) MessageDlg(report.ErrorText(), mtError, {mbOK});
}
