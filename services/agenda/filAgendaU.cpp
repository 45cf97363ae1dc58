/*
 * Asks for a period and a grouping choice, then previews the schedule report for them. FormShow
 * fills in today's default period, and btnVisualizarClick passes the fields, with Profissional and
 * the user's login, to a TrelHorariosF built for that one preview.
 */
#include "services/agenda/filAgendaU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/relHorariosU.h"

namespace P = AgendaPrintsRules;

TfilAgendaF::TfilAgendaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("filAgendaF"));
    SetCaption(QStringLiteral("Agenda de Profissional"));
    SetClientSize(330, 150);
    SetPosition(poMainFormCenter);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (dadosF) UserLogin = dadosF->UserLogin;
    // Without a database there is no logo to look up, and LogoFile keeps its initial value.
    if (db_) LogoFile = P::LogoFile(*db_);

    auto dataHora = [this](const char* name, const QString& caption, int x) {
        vcl::MakeLabel(this, caption, {x, 12, 140, 16});
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(Tmiravtipo::DataHora);
        e->SetBounds(x, 30, 146, 24);
        return e;
    };
    edtInicio = dataHora("edtInicio", QStringLiteral("Início"), 12);
    edtFim = dataHora("edtFim", QStringLiteral("Fim"), 170);
    cbAgrupar = vcl::Make<TCheckBox>(this, QStringLiteral("cbAgrupar"), QStringLiteral("&Agrupar"), {12, 70, 120, 22});
    cbAgrupar->SetChecked(true);
    btnVisualizar =
        vcl::Make<TButton>(this, QStringLiteral("btnVisualizar"), QStringLiteral("&Visualizar"), {190, 104, 126, 32});
    OnShow = [this](TObject*) { FormShow(); };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
}

// Runs at each showing, so a period typed earlier is replaced by today from 05:00 to 23:59.
void TfilAgendaF::FormShow()
{
    const QString hoje = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), Now());
    edtInicio->SetText(hoje + QStringLiteral(" 05:00"));
    edtFim->SetText(hoje + QStringLiteral(" 23:59"));
    if (edtInicio->CanFocus()) edtInicio->SetFocus();
}

void TfilAgendaF::btnVisualizarClick(TObject*)
{
    const rtl::TDateTime inicio = rtl::StrToDateTime(edtInicio->Text().trimmed());
    const rtl::TDateTime fim = rtl::StrToDateTime(edtFim->Text().trimmed());
    TrelHorariosF relatorio(db_);
    relatorio.Grouped = cbAgrupar->Checked();
    relatorio.From = inicio;
    relatorio.To = fim;
    relatorio.UserLogin = UserLogin;
    relatorio.PrintedAt = Now();
    relatorio.LoadLogo(LogoFile);
    // Open receives only the scope and the professional, so the period and the other fields have
    // to be set before it. ScopeOf gets the same check box state as Grouped, which keeps scope and
    // grouping in step.
    relatorio.Open(P::ScopeOf(Profissional, cbAgrupar->Checked()), Profissional);
    relatorio.QuickRep1->Preview();
}
