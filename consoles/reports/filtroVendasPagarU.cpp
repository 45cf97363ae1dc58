/*
 * Collects the options of the financial movement report: a period, the kinds of movement and how
 * to group them. The constructor wires the controls, FormShow sets the starting choices, and
 * AgruparClick keeps the department list in step with its checkbox. OKClick checks the period and
 * the kinds, takes a snapshot through Opcoes, and runs the report through open, prepare and
 * preview. The chosen departments live in the form between the chooser and that snapshot.
 */
#include "consoles/reports/filtroVendasPagarU.h"

#include "consoles/reports/filSelecionaDepartamentosU.h"
#include "consoles/reports/relVendaPagarU.h"
#include "core/DadosU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TfiltroVendasPagarF::TPreview& TfiltroVendasPagarF::Preview()
{
    static TPreview p = [](TrelVendaPagarF& r) { r.Preview(); };
    return p;
}

// Without a db the form uses the connection of dadosF, which must then already exist.
TfiltroVendasPagarF::TfiltroVendasPagarF(QWidget* owner, TDatabase* db, QDate hoje)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("filtroVendasPagarF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(470, 300);
    SetPosition(poScreenCenter);
    Periodo.Cria(this,
                 {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                  QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"),
                  QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),
                  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")},
                 hoje, 10, 8);
    auto group = [this](const QString& caption, int left, int top, int w, int h) {
        auto* g = new TGroupBox(this);
        g->SetCaption(caption);
        g->SetBounds(left, top, w, h);
        return g;
    };
    auto check = [](TGroupBox* g, const QString& caption, int top) {
        auto* c = new TCheckBox(g);
        c->SetCaption(caption);
        c->SetBounds(10, top, 200, 20);
        return c;
    };
    gbTipo = group(QStringLiteral(" Tipo Movimentação "), 10, 116, 220, 100);
    ckPagas = check(gbTipo, QStringLiteral("Contas Pagas"), 22);
    ckRecebidas = check(gbTipo, QStringLiteral("Contas Recebidas"), 46);
    ckVales = check(gbTipo, QStringLiteral("Vales e Pgto.Salário"), 70);
    gbAgrupar = group(QStringLiteral(" Agrupar por "), 240, 116, 220, 100);
    ckDepartamento = check(gbAgrupar, QStringLiteral("Departamento"), 22);
    ckTipo = check(gbAgrupar, QStringLiteral("Tipo de Movimentação"), 46);
    btOK = new TButton(this);
    btOK->SetCaption(QStringLiteral("&OK"));
    btOK->SetBounds(360, 250, 100, 32);

    ckDepartamento->OnClick = [this](TObject*) { AgruparClick(); };
    btOK->OnClick = [this](TObject*) { OKClick(); };
    OnShow = [this](TObject*) { FormShow(); };
    // Enter forward and Esc back along the controls; Esc in the month list jumps to "&OK". An
    // open list keeps both keys for itself.
    const std::vector<TControl*> ordem{Periodo.cbMes,  Periodo.cbAno, Periodo.edData1, Periodo.edData2, ckPagas,
                                       ckDepartamento, btOK};
    for (size_t i = 0; i < ordem.size(); ++i) {
        // The list and the index are captured by value because the handlers outlive the
        // constructor's local vector.
        ordem[i]->OnKeyDown = [this, ordem, i](TObject*, Word& key, TShiftState) {
            if (key != VK_RETURN && key != VK_ESCAPE) return;
            // Enter on the button leaves the key untouched, so it is not swallowed before the
            // button can act on it.
            if (key == VK_RETURN && ordem[i] == btOK) return;
            size_t j = i;
            // With seven controls, Enter on edData2 (3) moves to ckPagas (4) and Esc there returns
            // to 3; Esc on cbMes (0) jumps to btOK (6).
            if (key == VK_RETURN) j = std::min(i + 1, ordem.size() - 1);
            else if (ordem[i] == Periodo.cbMes) j = ordem.size() - 1;
            else if (i > 0) j = i - 1;
            ordem[j]->SetFocus();
            // A zeroed key counts as handled, so Enter or Esc does nothing further after the focus
            // has moved.
            key = 0;
        };
    }
}

void TfiltroVendasPagarF::FormShow()
{
    ckPagas->SetChecked(true);
    ckRecebidas->SetChecked(true);
    ckVales->SetChecked(true);
    ckTipo->SetChecked(true);
    // With signals blocked, clearing the box does not run AgruparClick; its caption and
    // Departamentos are left as they stand.
    ckDepartamento->blockSignals(true);
    ckDepartamento->setChecked(false);
    ckDepartamento->blockSignals(false);
    Periodo.cbMes->SetItemIndex(0);
}

// Runs on both changes of the box: checking it opens the chooser modally, unchecking it drops the
// chosen departments and restores the plain caption.
void TfiltroVendasPagarF::AgruparClick()
{
    if (ckDepartamento->Checked()) {
        // The chooser works on the form's own list and checkbox; the result of ShowModal is not
        // looked at, so what counts afterwards is the state of those two.
        TfilSelecionaDepartamentosF chooser(this, *db_, Departamentos, ckDepartamento);
        chooser.ShowModal();
    } else {
        ckDepartamento->SetCaption(QStringLiteral("Departamento"));
        Departamentos.clear();
    }
}

// Reads the controls without checking them; OKClick validates the period before it calls this.
MovFinanceiraRules::TOpcoes TfiltroVendasPagarF::Opcoes() const
{
    MovFinanceiraRules::TOpcoes o;
    o.Pagas = ckPagas->Checked();
    o.Recebidas = ckRecebidas->Checked();
    o.Vales = ckVales->Checked();
    o.PorDepartamento = ckDepartamento->Checked();
    o.PorTipo = ckTipo->Checked();
    o.Departamentos = Departamentos;
    o.Data1 = Periodo.Data1();
    o.Data2 = Periodo.Data2();
    return o;
}

void TfiltroVendasPagarF::OKClick()
{
    // Takes the focus off the current control before the period is read, so that leaving an edit
    // comes before the check.
    SetActiveControl(nullptr);
    const QString erro = Periodo.Valida();
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        return;
    }
    const MovFinanceiraRules::TOpcoes o = Opcoes();
    // Grouping alone selects no movements: at least one of the three kinds must be checked, or the
    // form stays open with a warning.
    if (!o.Pagas && !o.Recebidas && !o.Vales) {
        MessageDlg(QStringLiteral("Selecione ao menos um tipo de movimentação!"), mtWarning, {mbOK},
                   QStringLiteral("Atenção"));
        return;
    }
    btOK->SetEnabled(false);
    // Restores the button however the run ends, after the report declared below it is gone.
    struct Reabilita {
        TButton* b;
        ~Reabilita() { b->SetEnabled(true); }
    } reabilita{btOK};
    TrelVendaPagarF report(db_);
    report.Data1Texto = Periodo.Texto1();
    report.Data2Texto = Periodo.Texto2();
    report.Abre(o);
    report.Prepara();
    Preview()(report);
}
