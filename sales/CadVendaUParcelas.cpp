// The document screen's money: the instalments of "Receber", the payable rows and the NF-e's payment
// forms. Each part below opens with what it holds.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaBuscas.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/CadVendaParcelasRules.h"
#include "sales/CadVendaPgtoNfeRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaU.h"
#include "sales/ControlKeys.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

#include <cmath>
#include <numeric>

// The tab "Receber": the payment-form combo and its effects by form, the payment plan, "&Gerar
// Parcelas" (the refusals, the rows of a sale or a purchase, the weekend questions, the blocked
// customer and the credit check), the manual changes of due dates and values, and what every
// insert and post of a receivable or payable row does. Every row stays in its dataset's cache
// until the document is saved, card rows included, so that a refusal leaves nothing stored.


namespace {

namespace L = CadVendaLeituras;
namespace GP = CadVendaParcelasPlano;
namespace PD = CadVendaParcelasDados;
namespace P = CadVendaParcelasRules;
namespace R = CadVendaRules;

const char* const kNaoGerar = "NÃO GERAR COBRANÇA";

QString ParText(const char* utf8) { return QString::fromUtf8(utf8); }

QString ParMoney(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

// The button comes back on every way out of the generation.
// The button is disabled while its work runs. Enabled again, it takes back the focus that the
// work took from every control, so that the next key (F4 to save) still reaches the screen.
class TParButtonBack {
public:
    explicit TParButtonBack(TButton* b) : b_(b) { b_->SetEnabled(false); }
    ~TParButtonBack()
    {
        b_->SetEnabled(true);
        if (!b_->window()->focusWidget() && b_->CanFocus()) b_->SetFocus();
    }
    TParButtonBack(const TParButtonBack&) = delete;
    TParButtonBack& operator=(const TParButtonBack&) = delete;

private:
    TButton* b_;
};

// Every row of a dataset, its filter lifted for the walk.
template <typename F> void ParEveryRow(TDataSet* s, F&& f)
{
    if (!s->Active()) return;
    const bool filtered = s->Filtered();
    s->SetFiltered(false);
    try {
        f();
    } catch (...) {
        s->SetFiltered(filtered);
        throw;
    }
    s->SetFiltered(filtered);
}

// Every row but a partial receipt's (STATUS "PARCIAL": money taken, which no new plan undoes),
// or the hidden rows (STATUS "OCULTA"), deleted from the cache, the filter lifted.
void ParDropAll(TDataSet* rows)
{
    ParEveryRow(rows, [rows] {
        for (rows->First(); !rows->Eof();) {
            if (CampoTexto(rows, "STATUS") == QLatin1String("PARCIAL")) rows->Next();
            else rows->Delete();
        }
    });
}

void ParDropHidden(TDataSet* rows)
{
    ParEveryRow(rows, [rows] {
        for (rows->First(); !rows->Eof();) {
            if (CampoTexto(rows, "STATUS") == QLatin1String("OCULTA")) rows->Delete();
            else rows->Next();
        }
    });
}

// The members over the controls of the tab's form file.
const vcl::TFieldEntry<TcadVendaF> kParcelasFields[] = {
    VCL_FIELD(TcadVendaF, edtNrParcelas),         VCL_FIELD(TcadVendaF, edtVlEntrada),
    VCL_FIELD(TcadVendaF, chkPrimeiraAVista),     VCL_FIELD(TcadVendaF, edtDiasVencimento),
    VCL_FIELD(TcadVendaF, edtDt1Vencimento),      VCL_FIELD(TcadVendaF, chkBoleto),
    VCL_FIELD(TcadVendaF, chkDeposito),           VCL_FIELD(TcadVendaF, btnSalvarAlteracoes),
    VCL_FIELD(TcadVendaF, btnCancelarAlteracoes), VCL_FIELD(TcadVendaF, lblValorParcela),
};

} // namespace

// ---- Controls -------------------------------------------------------------------------------------

void TcadVendaF::CreateParcelasControls()
{
    vcl::LoadFormFile(this, tsReceber->Widget(), QStringLiteral(":/forms/sales/CadVendaUParcelas.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kParcelasFields);
    int edit = 0;
    for (TControl* c : std::initializer_list<TControl*>{edtNrParcelas, edtVlEntrada, chkPrimeiraAVista,
                                                        edtDiasVencimento, edtDt1Vencimento})
        edtsParcelas[edit++] = c;
}

void TcadVendaF::WireParcelas()
{
    cbFormaPagamento->OnChange = [this](TObject* s) { cbFormaPagamentoChange(s); };
    cbFormaPagamento->OnExit = [this](TObject* s) { cbFormaPagamentoExit(s); };
    cbFormaPagamento->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbFormaPagamentoKeyDown(s, k, sh); };
    btnGerarParcelas->OnClick = [this](TObject* s) { btnGerarParcelasClick(s); };
    btnAlterarVencValores->OnClick = [this](TObject* s) { btnAlterarVencValoresClick(s); };
    btnSalvarAlteracoes->OnClick = [this](TObject* s) { btnSalvarAlteracoesClick(s); };
    btnCancelarAlteracoes->OnClick = [this](TObject* s) { btnCancelarAlteracoesClick(s); };
    btnCalcularAntecipacao->OnClick = [this](TObject* s) { btnCalcularAntecipacaoClick(s); };
    tbParcelas->BeforeInsert = [this](TDataSet* d) { tbParcelasBeforeInsert(d); };
    tbParcelas->AfterInsert = [this](TDataSet* d) { tbParcelasAfterInsert(d); };
    tbParcelas->BeforePost = [this](TDataSet* d) { tbParcelasBeforePost(d); };
    tbParcelas->AfterPost = [this](TDataSet* d) { tbParcelasAfterPost(d); };
    tbPagar->AfterInsert = [this](TDataSet* d) { tbPagarAfterInsert(d); };
    tbPagar->BeforePost = [this](TDataSet* d) { tbPagarBeforePost(d); };
    tbPagar->AfterScroll = [this](TDataSet* d) { tbPagarAfterScroll(d); };
    // Count, entry, days: a changed figure drops the rows made from the old ones.
    for (TDBEdit* e : {edtNrParcelas, edtVlEntrada, edtDiasVencimento}) {
        e->OnChange = [this](TObject*) {
            if (!Ocupado && !GerandoParcelas && HeaderEditing() && !IniciandoEdicao) ApagaParcelas();
        };
    }
    edtVlEntrada->OnExit = [this](TObject*) {
        if (HeaderEditing()) CampoGravaTodos(tbClientes, GP::EntradaAoSair(*tbClientes));
    };
    edtDt1Vencimento->OnExit = [this](TObject*) {
        if (HeaderEditing()) CampoGravaTodos(tbClientes, GP::VencimentoAoSair(*tbClientes));
    };
    edtDiasVencimento->OnExit = [this](TObject*) {
        if (HeaderEditing()) CampoGravaTodos(tbClientes, GP::DiasAoSair(*tbClientes, QDate::currentDate()));
    };
    gridParcelas->OnDrawColumnCell = [this](TObject*, const TRect& rect, int c, TColumn* col, TGridDrawState st) {
        const auto colour = PD::CorDaLinha(*tbParcelas, QDate::currentDate());
        if (TCanvas* canvas = gridParcelas->Canvas(); canvas && colour) canvas->Font().SetColor(TColor(*colour));
        gridParcelas->DefaultDrawColumnCell(rect, c, col, st);
    };
    gridParcelas->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        const bool rows = tbParcelas->Active() && !tbParcelas->IsEmpty();
        if (ControlKeys::TakeKey(key, VK_DELETE, HeaderEditing() && rows) &&
            CadVendaTela::Confirma(QStringLiteral("Tem certeza que deseja excluir os itens selecionados? ")))
            tbParcelas->Delete();
    };
    edtFormaPgto->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) EscolhePlano();
    };
    edtFormaPgto->OnClick = [this](TObject*) { edtFormaPgto->SelectAll(); };
    // A fixed plan is picked by its lookup, the other forms in the combo.
    for (TRadioButton* rb : {rbFixas, rbOutras})
        rb->OnClick = [this, fixed = rb == rbFixas](TObject*) {
            for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto}) c->SetVisible(fixed);
            CadVendaTela::Foco(fixed ? static_cast<TControl*>(edtFormaPgto) : cbFormaPagamento);
        };
    // The combo follows the document's payment form.
    const auto dataChange = dsClientes->OnDataChange;
    dsClientes->OnDataChange = [this, dataChange](TDataSource* s, TField* f) {
        if (dataChange) dataChange(s, f);
        if (!f || f->FieldName().compare(QLatin1String("FORMA_PAGAMENTO"), Qt::CaseInsensitive) == 0) {
            const QString form = CampoTexto(tbClientes, "FORMA_PAGAMENTO");
            if (cbFormaPagamento->Text() != form)
                cbFormaPagamento->SetItemIndex(cbFormaPagamento->Items().IndexOf(form));
        }
    };
}

// ---- Rows -----------------------------------------------------------------------------------------

void TcadVendaF::ApagaParcelas(bool payables)
{
    CadVendaCabecalhoDados::Esvazia(tbParcelas);
    if (payables && !CampoTexto(tbClientes, "NOTA_FISCAL").isEmpty()) CadVendaCabecalhoDados::Esvazia(tbPagar);
}

void TcadVendaF::SomaParcelas()
{
    const bool purchase = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada;
    lblSomaParcelas->SetCaption(
        ParMoney(purchase ? PD::Soma(*tbPagar, "VLR_PARCELA") : PD::Soma(*tbParcelas, "VL_PARCELA")));
}

void TcadVendaF::tbParcelasBeforeInsert(TDataSet*)
{
    // No row is appended from the grid.
    if (gridParcelas->Focused()) throw rtl::EAbort();
}

void TcadVendaF::tbParcelasAfterInsert(TDataSet* d)
{
    // A row carries the header's customer from the start (the closing would copy it anyway).
    CampoGravaTodos(d, GP::ReceberNovo(db_->GenId(QStringLiteral("GEN_RECEBER_ID")), *tbClientes,
                                       dadosF ? CampoTexto(dadosF->qryECF, "ECF_CODIGO") : QString()));
}

void TcadVendaF::tbParcelasBeforePost(TDataSet* d)
{
    CampoGravaTodos(d, GP::ReceberAoGravar(d, PD::AoGravar(*tbClientes, *d, *tbVendaItem)));
}

void TcadVendaF::tbParcelasAfterPost(TDataSet* d)
{
    if (GerandoParcelas || Ocupado) return;
    const int posted = CampoTexto(d, "PARCELA").toInt();
    const std::vector<rtl::Currency> values = PD::Valores(*d, "VL_PARCELA");
    lblSomaParcelas->SetCaption(ParMoney(std::accumulate(values.begin(), values.end(), rtl::Currency())));
    PD::BalanceiaUltima(*d, values, lblValorLiquido->Caption(), posted);
}

void TcadVendaF::tbPagarAfterInsert(TDataSet* d)
{
    if (CampoTexto(d, "CD_CONTASPAGAR").isEmpty())
        CampoGrava(d, "CD_CONTASPAGAR", QVariant::fromValue(db_->GenId(QStringLiteral("GEN_PARCELASPAGAR_ID"))));
}

void TcadVendaF::tbPagarAfterScroll(TDataSet* d)
{
    if (!d->Active() || d->State() != dsBrowse) return;
    if (d->IsEmpty()) {
        FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
        return;
    }
    const auto chosen = L::EscolhasPagar(*db_, d);
    // A row only in the cache is not found: the panel keeps what was chosen for the new rows.
    if (!chosen) return;
    auto show = [this](TEdit* picker, int& code, const L::TEscolha& e) {
        code = e.Code;
        SetPickerText(picker, e.Text);
    };
    show(FlatEdit20, FuncionarioEscolhido, chosen->Funcionario);
    show(FlatEdit7, GrupoEscolhido, chosen->Grupo);
    show(FlatEdit22, VeiculoEscolhido, chosen->Veiculo);
    show(FlatEdit8, DepartamentoEscolhido, chosen->Departamento);
}

void TcadVendaF::tbPagarBeforePost(TDataSet* d)
{
    CampoGravaTodos(d, GP::PagarAoGravar(FuncionarioEscolhido, GrupoEscolhido, DepartamentoEscolhido, VeiculoEscolhido,
                                         dadosF ? CampoTexto(dadosF->qryEmpresa, "COD_EMPRESA") : QString()));
}

// ---- The payment form -----------------------------------------------------------------------------

void TcadVendaF::cbFormaPagamentoChange(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const QString form = cbFormaPagamento->Text();
    CampoGrava(h, "FORMA_PAGAMENTO", form.isEmpty() ? QVariant() : QVariant(form));
    for (TButton* b : {btnAlterarVencValores, btnSalvarAlteracoes, btnCancelarAlteracoes}) b->SetEnabled(false);
    GP::TFormaEntrada in = GP::FormaDoCabecalho(*h, QDate::currentDate());
    in.Forma = form;
    in.Changing = AlterandoSalvo || ModoAlteracao;
    in.Purchase = principalF && principalF->PurchaseMode;
    in.NoCustomer = edtCliente->Text().trimmed().isEmpty();
    in.Laundry = RamoAtividade() == QLatin1String("LAVANDERIA");
    const GP::TFormaPlano plan = GP::FormaEscolhida(in);
    if (!plan.Message.isEmpty()) CadVendaTela::Aviso(plan.Message);
    if (plan.ClearForm) CampoGravaTodos(h, GP::SemForma());
    if (plan.ClearCombo) cbFormaPagamento->SetItemIndex(-1);
    if (plan.Focus == GP::TFoco::Cliente) CadVendaTela::Foco(edtCliente);
    if (plan.Stop) return;
    if (plan.ClearFinancing) CampoGrava(h, "VENDA_FINAN_CODIGO", QVariant());
    if (plan.Edits) {
        for (TControl* c : edtsParcelas) c->SetEnabled(*plan.Edits);
        btnGerarParcelas->SetEnabled(*plan.Edits);
        for (TLabel* l : lblParcelas) l->Font().SetColor(*plan.Edits ? clWindowText : clBlue);
    }
    if (plan.DropRows) ApagaParcelas();
    CampoGravaTodos(h, plan.Columns);
    if (plan.ZeroDisplays) {
        lblValorVenda->SetCaption(QStringLiteral("0,00"));
        lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
    }
    if (plan.DropHidden) {
        if (in.Sale) ParDropHidden(tbParcelas);
        CadVendaCabecalhoDados::Esvazia(tbPagar);
        btnGerarParcelas->SetEnabled(false);
    }
    if (plan.Alterar) btnAlterarVencValores->SetEnabled(*plan.Alterar);
    if (plan.Generate) btnGerarParcelasClick(nullptr);
    if (plan.Focus == GP::TFoco::NrParcelas) CadVendaTela::Foco(edtNrParcelas);
    if (plan.Focus == GP::TFoco::Forma && !edtDepartamento->Focused()) CadVendaTela::Foco(cbFormaPagamento);
}

void TcadVendaF::cbFormaPagamentoExit(TObject*)
{
    if (!HeaderEditing() || cbFormaPagamento->Text() != ParText(kNaoGerar)) return;
    if (GP::SemCobrancaRecusada(*db_, CampoTexto(tbClientes, "COD_CFOP"),
                                UserText("VENDA_SEM_FINANCEIRO") != QLatin1String("N"))) {
        cbFormaPagamento->SetItemIndex(-1);
        CampoGrava(tbClientes, "FORMA_PAGAMENTO", QVariant());
        CadVendaTela::Aviso(QStringLiteral("Você não tem permissões fazer venda sem cobrança!"));
    }
}

void TcadVendaF::cbFormaPagamentoKeyDown(TObject*, Word& key, TShiftState)
{
    const QString form = cbFormaPagamento->Text();
    if (ControlKeys::TakeKey(key, VK_DELETE)) {
        if (HeaderEditing()) CampoGravaTodos(tbClientes, GP::SemForma());
        cbFormaPagamento->SetItemIndex(-1);
        for (TControl* c : edtsParcelas) c->SetEnabled(false);
        if (HeaderEditing()) ApagaParcelas();
        lblValorVenda->SetCaption(QStringLiteral("0,00"));
        lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
    } else if (ControlKeys::TakeKey(key, VK_RETURN)) {
        const GP::TFoco focus = GP::FocoAoConfirmar(form);
        if (focus == GP::TFoco::NrParcelas) CadVendaTela::Foco(edtNrParcelas);
        else if (focus == GP::TFoco::Parcelas) CadVendaTela::Foco(gridParcelas);
    } else if (ControlKeys::TakeKey(key, VK_ESCAPE)) {
        SelectNext(cbFormaPagamento, false, true);
    }
}

// ---- The payment plan -----------------------------------------------------------------------------

void TcadVendaF::EscolhePlano()
{
    if (!tbClientes->Active() || !HeaderEditing() || !SalesScreens::PlanLookup()) return;
    TDataSet* h = tbClientes;
    SalesScreens::TPlanLookupRequest request = GP::PedidoDePlano(edtFormaPgto->Text(), qryListaClientes);
    SalesScreens::PlanLookup()(request);
    if (request.ChosenPlanCode < 0) return;
    PlanoEscolhido = GP::PlanoDe(request);
    EntradaExigida = request.PlanWithEntry;
    CampoGravaTodos(h, GP::PlanoNoCabecalho(request));
    edtVlEntrada->SetEnabled(false);
    {
        TcadVendaBusy busy(Ocupado);
        CampoGrava(h, "NR_PARCELAS", 1);
    }
    CampoGravaNumero(h, "NOTA_VL_OUTRAS_DESP", GP::JurosDoPlano(CampoNumero(h, "TOTAL_BRUTO"), PlanoEscolhido.Juros));
    RecalculaFrete();
    const GP::TPlanoEscolha plan = GP::PlanoEscolhido(
        PlanoEscolhido, request.PlanDescription,
        CampoData(h, "DT_VENDA").isValid() ? CampoData(h, "DT_VENDA") : QDate::currentDate(),
        PlanoEscolhido.Parcelas != 0 ? L::DiasSegundaParcela(*db_, PlanoEscolhido.Codigo) : QVariant());
    {
        TcadVendaBusy busy(Ocupado);
        CampoGravaTodos(h, plan.Busy);
    }
    ApagaParcelas(false);
    for (TControl* c : edtsParcelas) c->SetEnabled(plan.Typed && c != edtVlEntrada);
    CampoGravaTodos(h, plan.Columns);
    if (plan.Typed) CadVendaTela::Foco(edtNrParcelas);
    else btnGerarParcelasClick(nullptr);
}

// ---- "&Gerar Parcelas" ----------------------------------------------------------------------------

void TcadVendaF::btnGerarParcelasClick(TObject*)
{
    if (!tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    SetActiveControl(nullptr);
    if (tsReceber->TabVisible()) suiPageControl1->SetActivePage(tsReceber);
    const bool planShown = edtFormaPgto->Visible();
    if ((planShown ? edtFormaPgto->Text() : CampoTexto(h, "FORMA_PAGAMENTO")) == ParText(kNaoGerar)) {
        ParDropHidden(tbParcelas);
        return;
    }
    const TParButtonBack buttonBack(btnGerarParcelas);
    if (h->State() == dsBrowse) h->Edit();
    const bool planMode = planShown && rbFixas->Checked() && PlanoEscolhido.Codigo > 0;
    if (planMode) {
        PD::GravaDespesaDoPlano(*h, PlanoEscolhido);
        RecalculaTotais();
    }
    if (EntradaExigida) {
        const GP::TEntradaRecusa refusal = GP::EntradaExigida(
            CampoMoeda(h, "VL_ENTRADA"), CampoMoeda(h, "NOTA_TOT_RESTANTE"), PlanoEscolhido.PcEntrada);
        if (!refusal.Message.isEmpty()) {
            CadVendaTela::Aviso(refusal.Message);
            if (refusal.FocusEntry) {
                edtVlEntrada->SetEnabled(true);
                CadVendaTela::Foco(edtVlEntrada);
            }
            return;
        }
        EntradaExigida = false;
    }
    if (tbParcelas->Active() && tbParcelas->State() != dsBrowse) tbParcelas->Cancel();
    if (CampoTexto(h, "COD_DEPARTAMENTO").isEmpty()) {
        CadVendaTela::Aviso(QStringLiteral("Favor informar um departamento!"));
        CadVendaTela::Foco(edtDepartamento);
        return;
    }
    const rtl::Currency rest = CampoMoeda(h, "NOTA_TOT_RESTANTE");
    const rtl::Currency other = CampoMoeda(h, "NOTA_VL_OUTRAS_DESP");
    lblValorVenda->SetCaption(ParMoney(rest - other));
    GP::TGeracaoEntrada in = GP::DoCabecalho(*h, QDate::currentDate());
    in.Figures.PlanMode = planMode;
    const bool sale = in.Figures.Sale;
    if (const QString refusal = P::PlanRefusal(in.Figures); !refusal.isEmpty()) {
        CadVendaTela::Aviso(refusal);
        return;
    }
    if (sale) ParDropAll(tbParcelas);
    else ApagaParcelas(true);
    const QString form = in.Forma;
    if (in.User.isNull()) in.User = dadosF ? dadosF->UserCode : 0;
    GP::DaEmpresa(in, dadosF ? dadosF->qryEmpresa : nullptr, qryListaClientes);
    in.PlanCode = PlanoEscolhido.Codigo;
    in.PlanEntry = PlanoEscolhido.Entrada;
    in.Limite = LimiteMensalCliente;
    ParcelasGeradas = 0;
    TcadVendaBusy generating(GerandoParcelas);
    const GP::TGeracao plan =
        GP::Gera(*db_, in, [](Qt::DayOfWeek day) { return CadVendaTela::Confirma(GP::PerguntaFimDeSemana(day)); });
    CampoGravaLinha(h, plan.Header);
    if (!sale) PickersCompra();
    for (const GP::TLinha& row : plan.Rows) {
        CampoAcrescentaLinha(sale ? static_cast<TDataSet*>(tbParcelas) : tbPagar, row.Values);
        ++ParcelasGeradas;
    }
    if (plan.Blocked) {
        CadVendaTela::Aviso(QStringLiteral("Bloqueado para vendas a prazo!"));
        return;
    }
    if (form == QLatin1String("OUTRO")) {
        pnlParcelasAlterar->SetVisible(true);
        btnAlterarVencValores->SetEnabled(true);
    }
    lblValorVenda->SetCaption(ParMoney(rest - other));
    lblJurosParcelas->SetCaption(ParMoney(other));
    lblValorLiquido->SetCaption(ParMoney(rest));
    lblSomaParcelas->SetCaption(ParMoney(rest));
    lblValorParcela->SetCaption(plan.ValorParcela);
    // The credit check of a sale.
    if (!plan.Credit || !tbParcelas->Active()) return;
    // A refusal always says why.
    if (!plan.Credit->Message.isEmpty()) CadVendaTela::Aviso(plan.Credit->Message);
    if (!plan.Credit->Refused) return;
    ParDropAll(tbParcelas);
    ParcelasGeradas = 0;
    lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
}

// ---- Manual changes -------------------------------------------------------------------------------

void TcadVendaF::btnAlterarVencValoresClick(TObject*)
{
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    if (UserText("EXCLUIR_RECEBER") != QLatin1String("S") &&
        CadVendaTela::SenhaRecusada(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("ALTERAR VENC.PARC.VENDA")))
        return;
    if (dadosF && dadosF->AuthorisingUserCode == -1) dadosF->AuthorisingUserCode = dadosF->UserCode;
    pnlPagarLateral->SetVisible(false);
    CadVendaTela::Foco(MostraAlteracao(true));
}

TDBGrid* TcadVendaF::MostraAlteracao(bool editing)
{
    ParcelasEmAlteracao = editing;
    vcl::SetEnabled(!editing, btnAlterarVencValores, btnGerarParcelas);
    vcl::SetEnabled(editing, btnSalvarAlteracoes, btnCancelarAlteracoes);
    TDBGrid* grid = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada ? gridPagar : gridParcelas;
    grid->SetReadOnly(!editing);
    grid->Font().SetColor(editing ? clBlack : clGray);
    return grid;
}

void TcadVendaF::btnSalvarAlteracoesClick(TObject*)
{
    const bool purchase = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada;
    TDataSet* rows = purchase ? static_cast<TDataSet*>(tbPagar) : tbParcelas;
    if (rows->Active() && rows->State() != dsBrowse) rows->Post();
    SomaParcelas();
    if (const QString refusal = GP::SomaRecusada(purchase, lblSomaParcelas->Caption(), lblValorLiquido->Caption());
        !refusal.isEmpty()) {
        CadVendaTela::Aviso(refusal);
        CadVendaTela::Foco(purchase ? static_cast<TControl*>(gridPagar) : gridParcelas);
        return;
    }
    MostraAlteracao(false);
}

void TcadVendaF::btnCancelarAlteracoesClick(TObject*)
{
    const bool purchase = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada;
    TDataSet* rows = purchase ? static_cast<TDataSet*>(tbPagar) : tbParcelas;
    PD::DesfazAlteracao(*rows, purchase);
    if (purchase) pnlPagarLateral->SetVisible(true);
    MostraAlteracao(false);
    if (rows->Active() && rows->IsEmpty() && HeaderEditing()) btnGerarParcelasClick(nullptr);
    MostraAlteracao(false);
}

void TcadVendaF::btnCalcularAntecipacaoClick(TObject*)
{
    // The right is the user's CUSTO_PRODUTO, not the button's look.
    if (UserText("CUSTO_PRODUTO") != QLatin1String("S") &&
        CadVendaTela::SenhaRecusada(QStringLiteral("CUSTO_PRODUTO"), QStringLiteral("ANTECIPAÇÃO DE CARTÃO")))
        return;
    if (SalesScreens::CardFeeCalculator())
        SalesScreens::CardFeeCalculator()(rtl::Currency(CampoNumero(tbClientes, "TOTAL_LIQUIDO")),
                                          rtl::Currency(CampoNumero(tbClientes, "TOTAL_CUSTO")));
}

// ---- Closing: the quick sale and the immediate settlement ----------------------------------------

void TcadVendaF::PreencheVendaRapida()
{
    if (!principalF || !principalF->VendaRapidaDocumento) return;
    if (tbParcelas->Active() && !tbParcelas->IsEmpty()) return;
    TDataSet* h = tbClientes;
    for (TControl* c : edtsParcelas) c->SetEnabled(false);
    for (TLabel* l : lblParcelas) l->Font().SetColor(clBlue);
    {
        TcadVendaBusy busy(Ocupado);
        ApagaParcelas();
        CampoGravaTodos(h, GP::VendaRapida(QDate::currentDate()));
    }
    btnAlterarVencValores->SetEnabled(true);
    suiPageControl1->SetActivePage(tsReceber);
    const QString form = GP::FormaVendaRapida(FormaVendaRapida);
    cbFormaPagamento->SetItemIndex(form.isEmpty() ? -1 : cbFormaPagamento->Items().IndexOf(form));
    cbFormaPagamentoChange(cbFormaPagamento);
    if (FormaVendaRapida == 2) btnGerarParcelasClick(nullptr);
    suiPageControl1->SetActivePageIndex(0);
}

void TcadVendaF::BaixaImediata()
{
    const QString dialog = PD::TelaDaBaixa(*tbClientes, UserText("BAIXA_RECEBER") == QLatin1String("S"));
    if (dialog.isEmpty() || !principalF || !PrincipalScreens::Available(dialog)) return;
    const auto request = PD::PedidoDeBaixa(*db_, *tbClientes, QDate::currentDate());
    if (!request) return;
    SalesScreens::SettlementRequest() = *request;
    principalF->BaixaDaVenda = true;
    principalF->BaixaDaOS = false;
    // The saving's splash would stay on top of the dialog and hide its middle.
    principalF->HideSplash();
    PrincipalScreens::Open(dialog, *principalF);
    for (TTable* rows : {tbParcelas, tbPagar})
        if (rows->Active()) rows->Refresh();
}

// The payables side panel of a purchase: four pickers whose chosen codes go into every payable
// row, and the payables grid's colours by due date and payment.


namespace {

struct TPagarPicker {
    const char* column;
    CadVendaBuscas::TBusca lookup;
};

CadVendaBuscas::TEscolha PagarFinance(const SalesScreens::TFinanceLookup& lookup, TDatabase* db, const QString& text)
{
    if (!lookup) return {};
    const SalesScreens::TFinanceChoice choice = lookup(db, text);
    return {choice.Code, choice.Code < 0 ? QString() : choice.Name, QString()};
}

// Every payable row takes the chosen code (none below 1), its scroll handler kept off.
void PagarStamp(TDataSet* rows, const char* column, int code)
{
    if (!rows->Active() || rows->IsEmpty()) return;
    const TDataSetNotifyEvent scroll = rows->AfterScroll;
    rows->AfterScroll = nullptr;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        TField* f = rows->FieldByName(QLatin1String(column));
        if (code < 1) f->Clear();
        else f->SetAsInteger(code);
        rows->Post();
    }
    rows->AfterScroll = scroll;
}

// The pickers by name: the payable column each fills and its lookup. The group and department
// lookups are registered by the finance screens; until then those two pickers stay disabled (see
// dsClientesStateChange).
const std::map<QString, TPagarPicker> kPagarPickers{
    {QStringLiteral("FlatEdit20"),
     {"COD_FUNCIONARIO", [](TDatabase* db, const QString& t) { return CadVendaBuscas::Funcionario(db, t, true); }}},
    {QStringLiteral("FlatEdit7"),
     {"COD_SETOR", [](TDatabase* db, const QString& t) { return PagarFinance(SalesScreens::GroupLookup(), db, t); }}},
    {QStringLiteral("FlatEdit22"), {"VEIC_CODIGO", CadVendaBuscas::Veiculo}},
    {QStringLiteral("FlatEdit8"),
     {"COD_DEPARTAMENTO",
      [](TDatabase* db, const QString& t) { return PagarFinance(SalesScreens::DepartmentLookup(), db, t); }}},
};

} // namespace

void TcadVendaF::PickersCompra()
{
    GrupoEscolhido = -2;
    SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
    if (const auto first = L::PrimeiroDepartamento(*db_)) {
        DepartamentoEscolhido = first->Code;
        SetPickerText(FlatEdit8, first->Text);
    }
}

void TcadVendaF::PickerChange(TEdit* picker)
{
    auto it = kPagarPickers.find(picker->Name());
    int* chosen = picker == FlatEdit20   ? &FuncionarioEscolhido
                  : picker == FlatEdit7  ? &GrupoEscolhido
                  : picker == FlatEdit22 ? &VeiculoEscolhido
                                         : &DepartamentoEscolhido;
    *chosen = -1;
    if (it != kPagarPickers.end()) EscolheNoPicker(picker, nullptr, *chosen, it->second.lookup);
    PagarStamp(tbPagar, it != kPagarPickers.end() ? it->second.column : "COD_DEPARTAMENTO", *chosen);
    SelectNext(picker, true, true);
}

void TcadVendaF::suiDBGrid1DrawColumnCell()
{
    const auto colour = PD::CorDaLinha(*tbPagar, QDate::currentDate(), clWindowText);
    if (TCanvas* canvas = gridPagar->Canvas(); canvas && colour) canvas->Font().SetColor(TColor(*colour));
}

// The tab "Forma de Pagamento" of a stay or container rental: how the document is paid, in the
// payment codes of the electronic fiscal note, one cached row of CAD_FORMAPGTONFE per payment.
// The rows are written by the document's save and thrown away by its cancel.


namespace {

namespace G = CadVendaPgtoNfeRules;

rtl::Currency PgtoMoney(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? rtl::Currency(v) : rtl::Currency();
}

QString PgtoMoneyText(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,#0.00"), v); }

// The members over the controls of the tab's form file.
const vcl::TFieldEntry<TcadVendaF> kPaymentFormFields[] = {
    VCL_FIELD(TcadVendaF, edtPgtoTotalLiquido), VCL_FIELD(TcadVendaF, edtPgtoValor),
    VCL_FIELD(TcadVendaF, edtPgtoVencimento),   VCL_FIELD(TcadVendaF, cbAdmCartao),
    VCL_FIELD(TcadVendaF, cbBandeira),          VCL_FIELD(TcadVendaF, edtPgtoAutorizacao),
    VCL_FIELD(TcadVendaF, btnPgtoAdicionar),    VCL_FIELD(TcadVendaF, btnPgtoNovo),
    VCL_FIELD(TcadVendaF, edtTotalPgto),        VCL_FIELD(TcadVendaF, gridPgtoNfe),
    VCL_MENU(TcadVendaF, PopupPgtoNfe),         VCL_MENU(TcadVendaF, mnuPgtoExcluir),
};

} // namespace

void TcadVendaF::CreatePaymentFormControls()
{
    vcl::LoadFormFile(this, tsFormaPagamento->Widget(), QStringLiteral(":/forms/sales/CadVendaUPgtoNfe.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kPaymentFormFields);
    cbPgtoNfe->Items().SetText(G::FormaItens().join(QLatin1Char('\n')));
    cbPgtoNfe->SetItemIndex(-1);
    cbBandeira->Items().SetText(G::BandeiraItens().join(QLatin1Char('\n')));
    cbBandeira->SetItemIndex(-1);

    // The grid shows the codes' names; the administrator is looked up each time a cell is drawn.
    tbPgtoNfe->AfterOpen = [this](TDataSet* d) { PD::TextosDosPagamentos(*d, *db_); };

    cbPgtoNfe->OnChange = [this](TObject* s) { cbPgtoNfeChange(s); };
    btnPgtoAdicionar->OnClick = [this](TObject* s) { btnPgtoAdicionarClick(s); };
    btnPgtoNovo->OnClick = [this](TObject* s) { btnPgtoNovoClick(s); };
    mnuPgtoExcluir->OnClick = [this](TObject* s) { mnuPgtoExcluirClick(s); };
    PopupPgtoNfe->OnPopup = [this](TObject*) {
        mnuPgtoExcluir->SetEnabled(tbPgtoNfe->Active() && !tbPgtoNfe->IsEmpty());
    };
    gridPgtoNfe->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { gridPgtoNfeKeyDown(s, k, sh); };
}


void TcadVendaF::SomaPgto()
{
    if (!(dadosF && dadosF->ModoEstadia) || VoltarAoNavegador) return;
    edtTotalPgto->SetText(PgtoMoneyText(PD::TotalPagamentos(*tbPgtoNfe)));
    cbPgtoNfe->SetItemIndex(-1);
    cbPgtoNfeChange(cbPgtoNfe);
    edtPgtoValor->SetText(QStringLiteral("0,00"));
}

void TcadVendaF::AdmCartao()
{
    if (!(dadosF && dadosF->ModoEstadia) || VoltarAoNavegador) return;
    const QString remembered = cbAdmCartao->ItemIndex() >= 0 ? cbAdmCartao->Text() : QString();
    cbAdmCartao->Items().Clear();
    AdmCartaoCnpj.clear();
    const CadVendaItemDados::TListaAdministradoras list =
        CadVendaItemDados::ListaAdministradoras(CadVendaItemDados::Administradoras(*db_), remembered);
    if (list.Nomes.isEmpty()) {
        MessageDlg(QStringLiteral("Favor cadastrar uma administradora de cartão!"), mtInformation, {mbOK});
        return;
    }
    for (const QString& name : list.Nomes) cbAdmCartao->Items().Add(name);
    AdmCartaoCnpj = list.Cnpjs;
    cbAdmCartao->SetItemIndex(list.Posicao);
}

// Any change of the form starts its card and date inputs afresh ("04" after "03" included).
void TcadVendaF::cbPgtoNfeChange(TObject*)
{
    cbAdmCartao->SetItemIndex(-1);
    cbBandeira->SetItemIndex(-1);
    edtPgtoAutorizacao->SetText(QString());
    edtPgtoVencimento->SetText(QString());
}

void TcadVendaF::btnPgtoAdicionarClick(TObject*)
{
    G::TEntrada e;
    e.NotaFiscal = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    e.Forma = cbPgtoNfe->ItemIndex() >= 0 ? cbPgtoNfe->Text().left(2) : QString();
    e.Valor = PgtoMoney(edtPgtoValor->Text());
    e.TotalPgto = PgtoMoney(edtTotalPgto->Text());
    e.Restante = CampoMoeda(tbClientes, "NOTA_TOT_RESTANTE");
    e.RestanteTexto = edtPgtoTotalLiquido->Text();
    e.Vencimento = edtPgtoVencimento->Text();
    const int adm = cbAdmCartao->ItemIndex();
    e.Administradora = adm >= 0;
    e.AdmCpfCnpj = adm >= 0 && adm < AdmCartaoCnpj.size() ? AdmCartaoCnpj.at(adm) : QString();
    e.Bandeira = cbBandeira->ItemIndex() >= 0 ? cbBandeira->Text().left(2) : QString();
    e.Autorizacao = edtPgtoAutorizacao->Text();
    const G::TRecusa r = G::ConfereAdicionar(e);
    if (!r.Mensagem.isEmpty()) {
        CadVendaTela::Aviso(r.Mensagem);
        // By the refusal's focus, in its order.
        TControl* const focus[] = {nullptr,     cbPgtoNfe,  edtPgtoValor,      edtPgtoVencimento,
                                   cbAdmCartao, cbBandeira, edtPgtoAutorizacao};
        static_assert(std::size(focus) == size_t(G::TFoco::Autorizacao) + 1);
        CadVendaTela::Foco(focus[int(r.Foco)]);
        return;
    }
    if (!G::FormaCartao(e.Forma)) {
        cbAdmCartao->SetItemIndex(-1);
        cbBandeira->SetItemIndex(-1);
        edtPgtoAutorizacao->SetText(QString());
    }
    if (!G::FormaVencimento(e.Forma)) edtPgtoVencimento->SetText(QString());
    if (!tbPgtoNfe->Active()) tbPgtoNfe->Open();
    CampoAcrescenta(tbPgtoNfe, G::Linha(e));
    SomaPgto();
    CadVendaTela::Foco(cbPgtoNfe);
}

void TcadVendaF::btnPgtoNovoClick(TObject*)
{
    AbreCadastroCliente(QVariant(), nullptr);
    AdmCartao();
}

void TcadVendaF::mnuPgtoExcluirClick(TObject*)
{
    if (!tbPgtoNfe->Active() || tbPgtoNfe->IsEmpty()) return;
    if (CadVendaTela::Pergunta(QStringLiteral("Tem certeza que deseja excluir?")) != mrYes) return;
    tbPgtoNfe->Delete();
    SomaPgto();
}

void TcadVendaF::gridPgtoNfeKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (ControlKeys::TakeKey(Key, VK_DELETE) && HeaderEditing()) mnuPgtoExcluirClick(Sender);
}
