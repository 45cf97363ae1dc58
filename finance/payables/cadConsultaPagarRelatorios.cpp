// The payables console's reports: "&Visualizar" with its choice between the payables report and
// the cheque report, each built over what the console lists.

#include "core/DadosU.h"
#include "finance/cash/relChequesU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/relPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QCursor>

namespace G = ConsultaPagarGridRules;

namespace {

// Gives a trimmed company column, or an empty string when no company record is loaded, so the
// reports can be built without one.
QString CompanyText(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// Gives 0 for an empty or unreadable date, which leaves that end of the period unset.
rtl::TDateTime DateOf(const QString& typed)
{
    rtl::TDateTime d = 0;
    return rtl::TryStrToDate(typed.trimmed(), d) ? d : 0;
}

// The report previewed, then the button and the listing's own order back.
template <class TReport> void Mostra(TcadConsultaPagarF& c, TReport& report)
{
    // When ShowReport is set it takes the place of the preview. The report is a local object of
    // the caller, so it must not be kept after this call returns.
    if (c.ShowReport) c.ShowReport(*report.QuickRep1);
    else report.Preview();
    c.suiButton3->SetEnabled(true);
    // The listing is queried again only if the report changed its order.
    if (c.SavedSortColumn != c.SortColumn) {
        c.SortColumn = c.SavedSortColumn;
        c.Filtrar();
    }
}

} // namespace

// Puts the listing in the order the preview needs, then offers the menu or goes straight to a
// report. The button stays disabled from here until Mostra or the menu branch enables it again.
void TcadConsultaPagarF::Visualizar()
{
    if (!qryReceber->Active()) return;
    suiButton3->SetEnabled(false);
    // Has to be saved before the sorts below overwrite SortColumn, since both Mostra and the menu
    // branch restore from it.
    SavedSortColumn = SortColumn;
    G::TPreview p;
    p.AgruparFornecedor = cbAgruparFornec->Checked();
    p.ImprimirGrupo = cbImprimirGrupo->Checked();
    p.OrdenarPorValor = cbOrdenarValor->Checked();
    p.TipoData = Filtro().TipoData;
    if (const std::optional<QString> s = G::PreviewFirstSort(p, SortColumn)) {
        SortColumn = *s;
        Filtrar();
    }
    // Decided from the saved order, not from what the first sort left; when both apply, this one
    // prevails.
    if (const std::optional<QString> s = G::PreviewSecondSort(p, SavedSortColumn)) {
        SortColumn = *s;
        Filtrar();
    }
    // The choice is offered only while the cheque panel is visible and instalments are listed. A
    // report shown through Mostra has already restored the order, so the check after the menu then
    // finds nothing to do.
    if (Panel4->Visible() && !qryReceber->IsEmpty()) {
        const QPoint at = QCursor::pos();
        suiPopupMenu3->Popup(at.x(), at.y());
        // Closed without a choice: the listing's order and the button back.
        if (SortColumn != SavedSortColumn) {
            SortColumn = SavedSortColumn;
            Filtrar();
        }
        suiButton3->SetEnabled(true);
        return;
    }
    // Without listed cheques the payables report is the only candidate; otherwise the cheque
    // report is shown.
    if (!qryCheques->Active() || qryCheques->IsEmpty()) RelatorioContas();
    else RelatorioCheques();
}

void TcadConsultaPagarF::RelatorioContas()
{
    TrelPagarRequest r;
    r.Opcoes.ImprimirFornec = cbImprimirFornec->Checked();
    r.Opcoes.ImprimirDescricao = cbImprimirDescricao->Checked();
    r.Opcoes.ImprimirGrupo = cbImprimirGrupo->Checked();
    r.Opcoes.AgruparFornec = cbAgruparFornec->Checked();
    r.Opcoes.AgruparPlano = cbAgruparPlano->Checked();
    const ConsultaPagarRules::TFiltro f = Filtro();
    // The period is printed only when both ends are filled; a single date leaves both blank.
    if (!f.DataInicial.isEmpty() && !f.DataFinal.isEmpty()) {
        r.DataInicial = suiMaskEdit5->Text().trimmed();
        r.DataFinal = suiMaskEdit6->Text().trimmed();
    }
    r.UsuarioPagou = lstUsuarios.Texto();
    r.Funcionario = lstFuncionarios.Texto();
    r.DataPagamento = rbPagamento->Checked();
    r.Logo = CompanyText("IMAGEM");
    r.Usuario = dadosF ? dadosF->UserLogin : QString();
    r.Now = Agora();
    // The listing sorted as the groups need it.
    const QString sort = relPagarRules::SortColumn(relPagarRules::Agrupamento(r.Opcoes));
    // An empty result means the chosen groups need no order of their own, and the listing stays as
    // it is.
    if (!sort.isEmpty()) {
        SortColumn = sort;
        if (SavedSortColumn != sort) Filtrar();
    }
    // The report reads the console's own query, so the sorting has to be finished before this
    // point and may be undone only after the preview.
    TrelPagarF report(*qryReceber, r);
    Mostra(*this, report);
}

// Builds the cheque report from the statement of the cheque search, so it covers what that search
// selected. The filter's boxes and dates are passed alongside it.
void TcadConsultaPagarF::RelatorioCheques()
{
    TrelChequesRequest r;
    r.FromPayables = true;
    r.Statement = BuscaCheques.St;
    r.SortColumn = ChequeSortColumn;
    r.MostrarConta = suiCheckBox17->Checked();
    const ConsultaPagarRules::TFiltro f = Filtro();
    r.Boxes = {f.Vencidas, f.AVencer, f.Pagas, f.APagar, false};
    r.PreDe = DateOf(f.DataInicial);
    r.PreAte = DateOf(f.DataFinal);
    r.Funcionario = f.Funcionario;
    r.Ramo = CompanyText("EMPRESA_RAMOATIVIDADE");
    r.Logo = CompanyText("IMAGEM");
    r.Usuario = dadosF ? dadosF->UserLogin : QString();
    r.Now = Agora();
    // Takes a single row of the table; no row or a null gives a rate of 0.
    r.TaxaCheque = db_->QueryValue(QStringLiteral("SELECT FIRST 1 PC_CHEQUE FROM JUROS")).toDouble();
    TrelChequesF report(*db_, r);
    Mostra(*this, report);
}
