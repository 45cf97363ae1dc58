// The supplier NF-e import into a purchase: the two buttons that open the import screen and
// ImportaItens, which the import screen calls once it has staged the NF-e's items in
// CAD_PRECOMPRA: the document's lines are replaced by the staged items, the header takes the
// NF-e's data, each duplicate becomes a payable and the NF-e's expenses are spread over the lines.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/ImportaItensU.h"

#include <QDateTime>

#include <cmath>

namespace ImportaItens {

// The request lives in a function-local static, so the program holds one at a time. Both import
// buttons overwrite it just before they open the screen, with an empty key from suiButton35Click
// and with the key's digits from suiButton36Click.
TRequest& Request()
{
    static TRequest request;
    return request;
}

} // namespace ImportaItens

namespace {

namespace R = CadVendaRules;
namespace ER = CadVendaEntregasRules;

// The rows of a dataset dropped from its cache, a pending row cancelled first.
void ImpEmpty(TDataSet* rows)
{
    if (!rows->Active()) rows->Open();
    // An edit or insert in progress is given up before the deletions start. The loop then depends
    // on Delete bringing the next row under the cursor, and an empty dataset skips it.
    if (rows->State() != dsBrowse) rows->Cancel();
    rows->First();
    while (!rows->IsEmpty()) rows->Delete();
}

void ImportWarning(const QString& text) { MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

} // namespace

void TcadVendaF::suiButton35Click(TObject*)
{
    // Checked before btnNovo is clicked, so that no new document is begun for a screen that cannot
    // open.
    if (!principalF || !PrincipalScreens::Available(ImportaItens::kScreen)) return;
    if (tbClientes->State() == dsBrowse) ClickIfEnabled(btnNovo);
    {
        // Moving the focus to the grid leaves edtChave and would run its exit handler. The handler
        // is lifted for the move and put back before the import screen opens.
        const TNotifyEvent exit = edtChave->OnExit;
        edtChave->OnExit = nullptr;
        if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
        edtChave->OnExit = exit;
    }
    ImportaItens::Request() = {this, QString()};
    // ItemEmEdicao is held until the import screen returns, because tbVendaItemBeforeInsert aborts
    // an insertion when neither this flag nor ImportandoItens is set.
    TcadVendaBusy editing(ItemEmEdicao);
    PrincipalScreens::Open(ImportaItens::kScreen, *principalF);
}

void TcadVendaF::suiButton36Click(TObject* Sender)
{
    if (!principalF || !PrincipalScreens::Available(ImportaItens::kScreen)) return;
    // Read before btnNovo is clicked, so that starting a document cannot change what was typed.
    // The row, the check and the request below work from this copy.
    const QString typed = edtChave->Text();
    if (tbClientes->State() == dsBrowse) ClickIfEnabled(btnNovo);
    if (HeaderEditing()) CampoGrava(tbClientes, "NOTA_CHAVE_NFE", typed.isEmpty() ? QVariant() : QVariant(typed));
    // The key edit's exit handler is called by hand, after the key has reached the row and before
    // the key is checked.
    if (edtChave->OnExit) edtChave->OnExit(Sender);
    if (typed.trimmed().isEmpty()) {
        if (edtChave->CanFocus()) edtChave->SetFocus();
        return;
    }
    // Separators are tolerated: "12.34 56" is checked as "123456". The request carries these
    // digits, while NOTA_CHAVE_NFE was given the text as typed.
    const QString digits = FuncoesU::OnlyDigits(typed);
    if (!FuncoesU::IsValidAccessKey(digits)) {
        edtChave->SelectAll();
        if (edtChave->CanFocus()) edtChave->SetFocus();
        return;
    }
    ImportaItens::Request() = {this, digits};
    TcadVendaBusy editing(ItemEmEdicao);
    PrincipalScreens::Open(ImportaItens::kScreen, *principalF);
}

// The outcome goes back in nfe: Recusada becomes true when the staged lines are refused or fail.
// The function then returns before the supplier, the payables and the expenses are touched, but
// the old lines are already gone and the key is already in the header.
void TcadVendaF::ImportaItens(ImportaItens::TNFe& nfe)
{
    TcadVendaBusy importing(ImportandoItens);
    auto progress = [&nfe](bool visible, int maximum, int position) {
        if (nfe.Progresso) nfe.Progresso(visible, maximum, position);
    };
    XmlImportado = CadVendaImporta::ImportedFile(nfe);
    // A browsed document is put in edit, while one already being inserted or edited goes on as it
    // is, with its pending header values.
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
    TDataSet* h = tbClientes;
    const QString key = FuncoesU::OnlyDigits(nfe.Chave);
    CampoGravaTodos(h, CadVendaImporta::HeaderKey(nfe));

    // Every way out reopens the employee list and lets the line list follow again.
    struct TListsBack {
        TcadVendaF& f;
        ~TListsBack()
        {
            try {
                if (!f.tbFuncionarios->Active()) f.tbFuncionarios->Open();
            } catch (const std::exception&) {
                // A destructor must not throw; the list opens with the next screen.
            }
            f.tbVendaItem->EnableControls();
        }
    };
    tbFuncionarios->Close();
    tbVendaItem->DisableControls();
    // From here on a return or an exception runs the destructor above. It is declared after
    // importing and so is destroyed first: the lists come back while ImportandoItens is still
    // held.
    TListsBack back{*this};
    ImpEmpty(tbVendaItem);
    // Deleting a line leaves its values here, and a post moves the header totals by the difference
    // from them. The first imported line must be measured from zero, not from the last line
    // removed.
    ValoresAnteriores = R::TLineValues();

    int count = 0;
    try {
        const CadVendaImporta::TStaged staged = CadVendaImporta::StagedLines(*db_, key);
        count = staged.Count;
        {
            // Ocupado covers the header reset and ends with this block. The lines posted below
            // need it clear, since their posts carry the header totals along only then.
            TcadVendaBusy busy(Ocupado);
            CampoGravaTodos(h, CadVendaImporta::HeaderReset());
        }
        progress(true, count, 1);
        int step = 1;
        for (const TCampos& line : staged.Lines) {
            // The line of the previous turn is posted here, and the last one after the loop.
            if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
            tbVendaItem->Append();
            CampoGravaTodos(tbVendaItem, line);
            progress(true, count, ++step);
        }
        if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
        // The refusal is looked at after the staged lines have been posted, so the lines that came
        // with it stay in the document.
        if (!staged.Refusal.isEmpty()) {
            ImportWarning(staged.Refusal);
            nfe.Recusada = true;
            if (staged.HideProgress) progress(false, count, 0);
            return;
        }
    } catch (const std::exception&) {
        if (tbVendaItem->State() != dsBrowse) tbVendaItem->Cancel();
        ImportWarning(QStringLiteral("Favor fracionar todos os produtos!"));
        nfe.Recusada = true;
        return;
    }
    progress(false, count, 0);

    // The header from the NF-e.
    CampoGravaTodos(h, CadVendaImporta::HeaderFromNfe(nfe, rtl::Date()));
    {
        // The supplier's name is written with OnChange lifted, so that it is not handled as a
        // search typed by the user.
        const TNotifyEvent change = edtCliente->OnChange;
        edtCliente->OnChange = nullptr;
        edtCliente->SetText(CadVendaLeituras::NomeCliente(*db_, nfe.Fornecedor));
        edtCliente->OnChange = change;
    }

    // One payable per duplicate.
    ImpEmpty(tbPagar);
    if (!nfe.Duplicatas.empty()) {
        CampoGrava(h, "FORMA_PAGAMENTO", QStringLiteral("OUTRO"));
        QString department;
        // With the departments closed or empty, the name stays empty and the code -1; otherwise
        // the first row of the list is taken.
        int departmentCode = -1;
        if (tbDepartamentos->Active() && !tbDepartamentos->IsEmpty()) {
            tbDepartamentos->First();
            department = CampoTexto(tbDepartamentos, "DEPARTAMENTO");
            departmentCode = tbDepartamentos->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
        }
        const auto header =
            CadVendaImporta::TPayableHeader::FromRow(*h, dadosF ? QVariant(dadosF->UserLogin) : QVariant());
        for (const TCampos& payable : CadVendaImporta::Payables(nfe, header)) {
            tbPagar->Append();
            CampoGravaTodos(tbPagar, payable);
            tbPagar->Post();
            SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
            SetPickerText(FlatEdit8, department);
            DepartamentoEscolhido = departmentCode;
        }
    }

    // The NF-e's expenses spread over the lines, as their header edits do on leaving them.
    const struct {
        const char* column;
        TDBEdit* edit;
    } expenses[] = {{"NOTA_VL_FRETE", edtVlFrete},
                    {"NOTA_VL_SEGURO", edtVlSeguro},
                    {"NOTA_VL_OUTRAS_DESP", edtVlOutrasDesp},
                    {"NOTA_VL_IPI", edtVlIpi}};
    for (const auto& e : expenses) {
        if (CampoNumero(h, e.column) <= 0) continue;
        // DespesaExit does nothing when the edit's text equals the text on entry. No one entered
        // these edits, so the entry text is emptied to make the amount count as changed.
        TextoAoEntrar = QString();
        DespesaExit(e.edit);
    }
}
