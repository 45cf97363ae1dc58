// The document screen's side of its satellite dialogs: "Corr.Pesagem", the garments of the current
// line, "Incluir Item Odonto", and the tab "Colunas" with "Notas à Lancar" and "Faturar".

#include "core/DadosU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaAcesso.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColunasRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "sales/cadCorrecaoPesagemU.h"
#include "sales/cadOdontoGramaU.h"

#include <QObject>

#include <memory>

namespace {

namespace CR = ColunasRules;

// Only the Sim button counts as consent: whatever else MessageDlg returns compares unequal to
// mrYes and reads as a refusal.
bool SatAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

// The garments dataset holds the document's pieces and shows those of the current line: its
// cached pieces of other lines stay in memory until the save (a detail re-read per line would
// drop them).
class TSatPecasLink : public QObject, public TDataLink {
public:
    // The form becomes the link's QObject parent, which deletes it with the form. Setting the data
    // source registers the link, so notifications can arrive from here on.
    explicit TSatPecasLink(TcadVendaF* sale) : QObject(sale), sale_(sale) { SetDataSource(sale->dsVendaItem); }
    // Three notifications lead to the same call, because the filter depends on whether the lines
    // are open, on the current line and on the state. Repeated calls cost little, as SeguePecas
    // returns early when nothing changed.
    void ActiveChanged() override { sale_->SeguePecas(); }
    void DataSetChanged() override { sale_->SeguePecas(); }
    void StateChanged() override { sale_->SeguePecas(); }

private:
    TcadVendaF* sale_;
};

} // namespace

void TcadVendaF::SeguePecas()
{
    QVariant key;
    // A line being inserted counts even when the dataset still reports itself empty, so pieces can
    // be shown for it as soon as its key is filled.
    if (tbVendaItem->Active() && (tbVendaItem->State() == dsInsert || !tbVendaItem->IsEmpty()))
        key = tbVendaItem->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
    const QString filter =
        QStringLiteral("COD_VENDAITEM=") + (key.isNull() ? QStringLiteral("-1") : QString::number(key.toInt()));
    // Both the text and the switch are compared: the text alone could match while filtering is
    // still off.
    if (tbPecas->Filter() == filter && tbPecas->Filtered()) return;
    // The filter must not move under a piece being edited or inserted. The old one stays until a
    // later notification finds tbPecas back in browse.
    if (tbPecas->Active() && tbPecas->State() != dsBrowse) return;
    // The condition is set before filtering is switched on, so the first switch already works with
    // the right key.
    tbPecas->SetFilter(filter);
    tbPecas->SetFiltered(true);
}

// Wires the satellite dialogs, the tab "Colunas" and their events. PopupMenu1, mnuIncluirItem,
// mnuColunas, tsColunas, the datasets and the buttons not bound here must exist before the call.
void TcadVendaF::CreateSatelites()
{
    // No pointer is kept, since the form owns the link as its parent.
    new TSatPecasLink(this);

    // "Incluir Item Odonto": hidden unless the company keeps dental charts.
    mnuIncluirItemOdonto = PopupMenu1->Add(QStringLiteral("Incluir Item Odonto"));
    mnuIncluirItemOdonto->SetVisible(false);
    mnuIncluirItemOdonto->OnClick = [this](TObject* s) { IncluirItemOdonto1Click(s); };
    // The handler already on the menu is copied before it is replaced. Calling PopupMenu1->OnPopup
    // from inside the new handler would call itself without end.
    const TNotifyEvent popup = PopupMenu1->OnPopup;
    // Visibility is decided at each opening of the menu, from the company row as it is then. The
    // earlier handler runs first, so the enabled state of mnuIncluirItem read at the end is the
    // one it left.
    PopupMenu1->OnPopup = [this, popup](TObject* s) {
        if (popup) popup(s);
        const bool chart = dadosF && CampoTexto(dadosF->qryEmpresa, "EMPRESA_ODONTOGRAMA") == QLatin1String("S");
        mnuIncluirItemOdonto->SetVisible(chart);
        mnuIncluirItemOdonto->SetEnabled(chart && mnuIncluirItem->Enabled());
    };

    // The tab "Colunas".
    vcl::LoadFormFile(this, tsColunas->Widget(), QStringLiteral(":/forms/sales/CadVendaUColunas.dfm"));
    // Binding has to follow the load: these members are matched by name to controls the form file
    // has just created, and the lines below use them at once.
    vcl::BindFields<TcadVendaF>(*this, {VCL_FIELD(TcadVendaF, gridColunas), VCL_FIELD(TcadVendaF, lblTotalColunas),
                                        VCL_FIELD(TcadVendaF, btnSomarColunas)});
    struct {
        const char* field;
        const char* title;
    } const columns[] = {{"COLUNAS_DESCRICAO", "Descrição"},
                         {"COLUNAS_TPVERGALHAO", "Vergalhões"},
                         {"COLUNAS_TPESTRIBO", "Estribos"},
                         {"COLUNAS_PESO", "Peso Coluna (KG)"},
                         {"COLUNAS_TAMANVERGA", "Metros Vergalhão"},
                         {"COLUNAS_TAMANESTRIBO", "Metros Estribo"},
                         {"COLUNAS_VALOR", "Valor"}};
    // "COLUNAS_" has eight characters, so index 8 is the first letter after the prefix. Only
    // COLUNAS_DESCRICAO has a D there and gets width 300; the other six get 100. A new column
    // starting with D would be wide too.
    for (const auto& c : columns)
        gridColunas->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.field[8] == 'D' ? 300 : 100);
    gridColunas->SetPopupMenu(PopupMenu1);
    btnSomarColunas->OnClick = [this](TObject*) { SomarColunas(); };
    btnLancarColunas->OnClick = [this](TObject* s) { LancarColunas(s); };
    mnuColunas[0]->OnClick = [this](TObject* s) { IncluirColunas1Click(s); };
    mnuColunas[1]->OnClick = [this](TObject* s) { AlterarColunas1Click(s); };
    mnuColunas[2]->OnClick = [this](TObject* s) { ExcluirColunas1Click(s); };
    // This guard sits on the dataset itself, so it also stops an insert started by the grid.
    tbColunas->BeforeInsert = [this](TDataSet* d) { tbColunasBeforeInsert(d); };
    // The total is recalculated after each event that changes the stored rows: a post, a delete or
    // a fresh open.
    tbColunas->AfterPost = [this](TDataSet*) { SomarColunas(); };
    tbColunas->AfterDelete = [this](TDataSet*) { SomarColunas(); };
    tbColunas->AfterOpen = [this](TDataSet*) { SomarColunas(); };

    btnCorrPesagem->OnClick = [this](TObject* s) { suiButton6Click(s); };
    btnNotasLancar->OnClick = [this](TObject* s) { btnNotasLancarClick(s); };
    btnFaturar->OnClick = [this](TObject* s) { btnFaturarClick(s); };
}

// ---- Weighing correction ------------------------------------------------------------------------

void TcadVendaF::suiButton6Click(TObject*)
{
    // The dialog works on a document's number and net total, so without a header row there is
    // nothing to open it with.
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    auto dialog = std::make_unique<TcadCorrecaoPesagemF>(this, this, db_);
    // The shared pointer is set only while the dialog is on screen. It goes back to null before
    // the unique_ptr destroys the dialog at the end of the method, so it is not left pointing at a
    // deleted form.
    cadCorrecaoPesagemF = dialog.get();
    // The values go in before ShowModal, which returns only when the dialog is closed.
    dialog->Abre(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                 CampoNumero(tbClientes, "TOTAL_LIQUIDO"));
    dialog->ShowModal();
    cadCorrecaoPesagemF = nullptr;
}

// ---- Dental chart -------------------------------------------------------------------------------

void TcadVendaF::IncluirItemOdonto1Click(TObject*)
{
    // An open dataset is left as it is; closing and reopening it could lose rows not yet saved.
    if (!tbOdontoGrama->Active()) tbOdontoGrama->Open();
    auto chart = std::make_unique<TcadOdontoGramaF>(this, this);
    cadOdontoGramaF = chart.get();
    chart->ShowModal();
    cadOdontoGramaF = nullptr;
}

// ---- Columns ------------------------------------------------------------------------------------

void TcadVendaF::tbColunasBeforeInsert(TDataSet*)
{
    // EAbort is the VCL's silent exception: the insert is dropped without a message. A column can
    // therefore be added only while EditandoColunas is raised, as IncluirColunas1Click does.
    if (!EditandoColunas) throw rtl::EAbort();
}

void TcadVendaF::IncluirColunas1Click(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadTrelicasF")) || !HeaderEditing()) return;
    if (!tbColunas->Active()) tbColunas->Open();
    // The flag has to be up before Append, or tbColunasBeforeInsert would abort it.
    TcadVendaBusy editing(EditandoColunas);
    tbColunas->Append();
    CampoGrava(tbColunas, "NOTA_FISCAL", tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    // The counter is raised first and then written: with 4 as the highest, the new column gets 5.
    // A cancelled column does not give its number back, so gaps can appear.
    CampoGrava(tbColunas, "COLUNAS_CODIGO", ++MaiorColuna);
    PrincipalScreens::Open(QStringLiteral("TcadTrelicasF"), *principalF);
    // A row still in insert when Open returns was not posted by the screen, so it is dropped
    // rather than left half filled.
    if (tbColunas->State() != dsBrowse) tbColunas->Cancel();
}

void TcadVendaF::AlterarColunas1Click(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadTrelicasF")) || !HeaderEditing()) return;
    // Unlike the insert, an alteration does not open the dataset: it needs a current row to work
    // on.
    if (!tbColunas->Active() || tbColunas->IsEmpty()) return;
    TcadVendaBusy editing(EditandoColunas);
    tbColunas->Edit();
    PrincipalScreens::Open(QStringLiteral("TcadTrelicasF"), *principalF);
    // Undoes the edit if the screen came back without posting; the column keeps its earlier
    // values.
    if (tbColunas->State() != dsBrowse) tbColunas->Cancel();
}

void TcadVendaF::ExcluirColunas1Click(TObject*)
{
    if (!SatAsk(QStringLiteral("Tem certeza que deseja EXCLUIR ESTA COLUNA?"))) return;
    // The delete fires AfterDelete, which refreshes the total.
    if (tbColunas->Active() && !tbColunas->IsEmpty()) tbColunas->Delete();
}

// Walks all columns and adds COLUNAS_VALOR. A closed or empty dataset gives a total of zero.
void TcadVendaF::SomarColunas()
{
    double total = 0;
    // The walk needs browse state, because moving the cursor during an edit would make the dataset
    // post it.
    if (tbColunas->Active() && !tbColunas->IsEmpty() && tbColunas->State() == dsBrowse) {
        // The bookmark brings the user back to the same column, and the disabled controls keep the
        // grid from scrolling along with the loop.
        const TBookmark mark = tbColunas->GetBookmark();
        tbColunas->DisableControls();
        for (tbColunas->First(); !tbColunas->Eof(); tbColunas->Next()) total += CampoNumero(tbColunas, "COLUNAS_VALOR");
        tbColunas->GotoBookmark(mark);
        tbColunas->EnableControls();
    }
    lblTotalColunas->SetCaption(QStringLiteral("Total: ") + rtl::FormatFloat(QStringLiteral("###,###,##0.00"), total));
}

// Replaces the document's column lines with new ones grouped from the current columns. Running it
// twice does not double them, since lines marked COLUNA = "S" are removed first.
void TcadVendaF::LancarColunas(TObject*)
{
    if (!SatAsk(QStringLiteral("Tem certeza que deseja LANÇAR AS COLUNAS NO PEDIDO?"))) return;
    if (!tbClientes->Active() || !tbVendaItem->Active()) return;
    const QVariant key = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    // A column still in edit is posted first; otherwise its values would not be in the cache and
    // would be missing from the weighing.
    if (tbColunas->Active() && tbColunas->State() != dsBrowse) tbColunas->Post();
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    // The columns are weighed as they stand in the cache: written in a transaction that is then
    // rolled back, so that they (and the lines) still reach the database only with the save.
    std::vector<CR::TSlot> rods, stirrups;
    {
        TTransactionGuard look(db_, QStringLiteral("pesar colunas"));
        if (tbColunas->Active() && tbColunas->UpdatesPending()) tbColunas->ApplyUpdates();
        // Both queries must run inside this block, while the applied columns are visible to the
        // database. The results are kept in vectors declared outside, so they outlive the
        // rollback.
        rods = CR::Slots(*db_, CR::SqlVergalhoes(), key);
        stirrups = CR::Slots(*db_, CR::SqlEstribos(), key);
    }
    TcadVendaBusy editing(ItemEmEdicao);
    // Earlier column lines go; lines typed by hand stay.
    for (tbVendaItem->First(); !tbVendaItem->Eof();) {
        // Delete already brings the following row under the cursor, so Next belongs to the other
        // branch only. With rows S, S, N, a Next after the first delete would skip the second S.
        if (CampoTexto(tbVendaItem, "COLUNA") == QLatin1String("S")) tbVendaItem->Delete();
        else tbVendaItem->Next();
    }
    const QVariant cfop = tbClientes->FieldByName(QStringLiteral("COD_CFOP"))->Value();
    auto post = [&](const CR::TLinha& l) {
        tbVendaItem->Append();
        CampoGravaTodos(tbVendaItem, CR::LinhaDoDocumento(l, key, cfop));
        tbVendaItem->Post();
    };
    // Rods are posted before stirrups. The flag tells Agrupa which kind it gets: false for rods,
    // true for stirrups.
    for (const CR::TLinha& l : CR::Agrupa(rods, false)) post(l);
    for (const CR::TLinha& l : CR::Agrupa(stirrups, true)) post(l);
    // Cleared before the page changes, so code that reacts to the change already sees the flag
    // down.
    ItemEmEdicao = false;
    suiPageControl1->SetActivePage(tsItens);
}

// ---- Purchase notes and invoicing -----------------------------------------------------------------

void TcadVendaF::btnNotasLancarClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadConfereEntradaF"))) return;
    ConfereEntradaCriada = true;
    // The caller is stored before the screen opens, so that the screen can find this form from its
    // start.
    SalesScreens::PurchaseCheckCaller() = this;
    PrincipalScreens::Open(QStringLiteral("TcadConfereEntradaF"), *principalF);
}

void TcadVendaF::btnFaturarClick(TObject*)
{
    // The page comes first, since a control on a hidden page cannot take the focus.
    suiPageControl1->SetActivePage(tsReceber);
    if (cbFormaPagamento->CanFocus()) cbFormaPagamento->SetFocus();
}

// ---- The screen as its satellites reach it ---------------------------------------------------------

namespace CadVendaAcesso {

// These functions hand out the form's own objects, which remain the form's: callers may use them
// but must not delete them.
TTable* tbClientes(TcadVendaF& f) { return f.tbClientes; }
TDataSource* dsClientes(TcadVendaF& f) { return f.dsClientes; }
TTable* tbVendaItem(TcadVendaF& f) { return f.tbVendaItem; }
TTable* tbParcelas(TcadVendaF& f) { return f.tbParcelas; }
TTable* tbColunas(TcadVendaF& f) { return f.tbColunas; }
TTable* tbFrete(TcadVendaF& f) { return f.tbFrete; }
TDataSource* dsFrete(TcadVendaF& f) { return f.dsFrete; }
TTable* tbPecas(TcadVendaF& f) { return f.tbPecas; }
TDataSource* dsPecas(TcadVendaF& f) { return f.dsPecas; }
TTable* tbOdontoGrama(TcadVendaF& f) { return f.tbOdontoGrama; }
TQuery* qryListaClientes(TcadVendaF& f) { return f.qryListaClientes; }
TEdit* edtCliente(TcadVendaF& f) { return f.edtCliente; }
TButton* btnImportarChave(TcadVendaF& f) { return f.btnImportarChave; }
TButton* btnNovo(TcadVendaF& f) { return f.btnNovo; }
TButton* btnAlterar(TcadVendaF& f) { return f.btnAlterar; }
TButton* btnCancelar(TcadVendaF& f) { return f.btnCancelar; }
// Returned by reference, so a satellite can set the flag as well as read it.
bool& AbertoComoVenda(TcadVendaF& f) { return f.AbertoComoVenda; }
bool& PesquisarAoMostrar(TcadVendaF& f) { return f.PesquisarAoMostrar; }
bool& VoltarAoNavegador(TcadVendaF& f) { return f.VoltarAoNavegador; }
bool& AlterandoSalvo(TcadVendaF& f) { return f.AlterandoSalvo; }
bool& OdontoContinuar(TcadVendaF& f) { return f.OdontoContinuar; }
bool& SomenteHospedagem(TcadVendaF& f) { return f.SomenteHospedagem; }
const QStringList& QuantidadesPendentes(const TcadVendaF& f) { return f.QuantidadesPendentes; }
QString RamoAtividade(const TcadVendaF& f) { return f.RamoAtividade(); }
int ProximoNumeroA1(TcadVendaF& f) { return f.ProximoNumeroA1(); }
QString SiteFabricante() { return TcadVendaF::SiteFabricante(); }
void SeguePecas(TcadVendaF& f) { f.SeguePecas(); }
void MostraUnificada(TcadVendaF& f, int notaFiscal) { f.MostraUnificada(notaFiscal); }
// The leading :: is needed because this function hides the global namespace of the same name.
void ImportaItens(TcadVendaF& f, ::ImportaItens::TNFe& nfe) { f.ImportaItens(nfe); }
// The event handlers are called with a null sender here, so they must not come to depend on it.
void CadastrarConta1Click(TcadVendaF& f) { f.CadastrarConta1Click(nullptr); }
void btnAlterarClick(TcadVendaF& f) { f.btnAlterarClick(nullptr); }
void Label1DblClick(TcadVendaF& f) { f.Label1DblClick(nullptr); }
void tbClientesAfterScroll(TcadVendaF& f) { f.tbClientesAfterScroll(f.tbClientes); }
void DesabilitaTodos(TcadVendaF& f) { f.DesabilitaTodos(); }
void TrocaLabel(TcadVendaF& f) { f.TrocaLabel(); }
void ImprimeA4(TcadVendaF& f, bool duasVias, bool segundaSemValor, bool comoF8, bool daPesquisa)
{
    f.ImprimeA4(duasVias, segundaSemValor, comoF8, daPesquisa);
}
bool isVisible(const TcadVendaF& f) { return f.isVisible(); }
void Show(TcadVendaF& f) { f.Show(); }

} // namespace CadVendaAcesso
