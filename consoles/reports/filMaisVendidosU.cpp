/*
 * Asks for a sales period and a report variant, then opens, prepares and previews the best-seller
 * report. FormShow proposes the period, InicioExit moves the end after the start, and
 * VisualizarClick validates both before it builds the report. Date rules come from
 * MaisVendidosRules and MovFinanceiraRules, so the form only carries text between them and the
 * fields. The last step goes through the replaceable function held by Preview().
 */
#include "consoles/reports/filMaisVendidosU.h"

#include "consoles/reports/MaisVendidosRules.h"
#include "consoles/reports/MovFinanceiraRules.h"
#include "consoles/reports/relMaisVendidosU.h"
#include "core/DadosU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");
}

// Returns a reference to one function shared by all instances, so assigning to it replaces the
// preview for the whole program. By default it calls the report's own Preview.
TfilMaisVendidosF::TPreview& TfilMaisVendidosF::Preview()
{
    static TPreview p = [](TrelMaisVendidosF& r) { r.Preview(); };
    return p;
}

TfilMaisVendidosF::TfilMaisVendidosF(QWidget* owner, TDatabase* db, QDate hoje)
    : TForm(owner), db_(db ? db : dadosF->Dados), hoje_(hoje)
{
    setObjectName(QStringLiteral("filMaisVendidosF"));
    SetCaption(QStringLiteral("Produtos Mais Vendidos"));
    SetClientSize(420, 250);
    SetPosition(poScreenCenter);
    gbPeriodo = new TGroupBox(this);
    gbPeriodo->SetCaption(QStringLiteral(" Período de Vendas "));
    gbPeriodo->SetBounds(10, 8, 400, 70);
    auto campo = [this](const QString& caption, int left) {
        auto* l = new TLabel(gbPeriodo);
        l->SetCaption(caption);
        l->SetBounds(left, 20, 50, 18);
        auto* e = new TMaskEdit(gbPeriodo);
        e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        e->SetBounds(left + 50, 18, 110, 24);
        return e;
    };
    edInicio = campo(QStringLiteral("Início"), 10);
    edFim = campo(QStringLiteral("Fim"), 210);
    rgTipo = new TRadioGroup(this);
    rgTipo->SetCaption(QStringLiteral(" Tipo Relatório "));
    // The order matters: VisualizarClick casts the item's index straight to TVariante.
    rgTipo->Items().Assign({QStringLiteral("Todos produtos vendidos"),
                            QStringLiteral("Produtos vendidos que ainda tem no estoque"),
                            QStringLiteral("Produtos que tem no estoque e não venderam")});
    rgTipo->SetBounds(10, 84, 400, 104);
    rgTipo->SetItemIndex(0);
    btVisualizar = new TButton(this);
    btVisualizar->SetCaption(QStringLiteral("Visualizar"));
    btVisualizar->SetBounds(290, 200, 120, 34);
    edInicio->OnExit = [this](TObject*) { InicioExit(); };
    btVisualizar->OnClick = [this](TObject*) { VisualizarClick(); };
    OnShow = [this](TObject*) { FormShow(); };
}

void TfilMaisVendidosF::FormShow()
{
    // Runs at every show, so showing the form again puts the proposed period back over typed
    // dates.
    const auto [d1, d2] = MaisVendidosRules::MesAnterior(hoje_);
    edInicio->SetText(d1.toString(kFormato));
    edFim->SetText(d2.toString(kFormato));
}

void TfilMaisVendidosF::InicioExit()
{
    const QDate inicio = MovFinanceiraRules::DataDigitada(edInicio->Text());
    // An unreadable start leaves the end as it is; the error is reported only on Visualizar.
    if (inicio.isValid()) edFim->SetText(MaisVendidosRules::FimSeguinte(inicio).toString(kFormato));
}

void TfilMaisVendidosF::VisualizarClick()
{
    int foco = 0;
    const QString erro = MovFinanceiraRules::ValidaPeriodo(edInicio->Text(), edFim->Text(), &foco);
    if (!erro.isEmpty()) {
        (foco == 1 ? edInicio : edFim)->SetFocus();
        MessageDlg(erro, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        return;
    }
    btVisualizar->SetEnabled(false);
    // The destructor enables the button again on every way out, exceptions included. It is
    // declared before the report, so the report is destroyed first.
    struct Reabilita {
        TButton* b;
        ~Reabilita() { b->SetEnabled(true); }
    } reabilita{btVisualizar};
    TrelMaisVendidosF report(db_);
    // The index is -1 when nothing is selected; max turns that into the first variant.
    report.Abre(MaisVendidosRules::TVariante(std::max(0, rgTipo->ItemIndex())),
                MovFinanceiraRules::DataDigitada(edInicio->Text()), MovFinanceiraRules::DataDigitada(edFim->Text()));
    report.Prepara();
    Preview()(report);
}
