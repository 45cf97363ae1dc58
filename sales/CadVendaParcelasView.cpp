/*
 * Runs the instalment tab of a sale or purchase document: it loads the controls, wires their
 * events and turns a chosen payment form or plan into rows. A choice is first written into the
 * header columns and the old rows are dropped; Gera then reads the header back, has the plan
 * worked out and appends the rows to the receivable set of a sale or the payable set of a
 * purchase. Rows edited by hand come back through the post events, which fill derived columns and
 * rebalance the last row. The handlers share state_ (the plan, the pending entry check, the
 * generating flag) and the host's busy flag, which keep writes made by code from being taken for
 * typing. The constructor finds the controls, and Liga must run before any event reaches this
 * code.
 */
#include "sales/CadVendaParcelasView.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/CadVendaParcelasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"
#include "sales/ControlKeys.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

#include <QDate>

#include <numeric>

namespace CadVendaParcelas {

namespace {

namespace L = CadVendaLeituras;
namespace GP = CadVendaParcelasPlano;
namespace PD = CadVendaParcelasDados;
namespace P = CadVendaParcelasRules;
namespace R = CadVendaRules;
namespace E = CadVendaDinheiroEscrita;

// One clock for the whole process, shared by all views; it starts empty.
TView::TClock& Relogio()
{
    static TView::TClock clock;
    return clock;
}

// An empty clock falls back to the system date. Date decisions on this tab take today from here,
// so a replaced clock moves them together.
QDate Hoje() { return Relogio() ? Relogio()() : QDate::currentDate(); }

// Held as UTF-8 bytes because of its accents, so comparisons go through QString::fromUtf8.
const char* const kNaoGerar = "NÃO GERAR COBRANÇA";

// The captions made here are more than display: saving and balancing read the sum and net captions
// back as text, so both sides must keep the same format.
QString Money(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

QString UserText(const char* column) { return CampoTexto(dadosF ? dadosF->qryUsuarios : nullptr, column); }

// The button is disabled while its work runs. Enabled again, it takes back the focus that the
// work took from every control, so that the next key (F4 to save) still reaches the screen.
class TButtonBack {
public:
    // The button is dereferenced at once and again on destruction, so it must exist and outlive
    // the guard.
    explicit TButtonBack(TButton* b) : b_(b) { b_->SetEnabled(false); }
    ~TButtonBack()
    {
        b_->SetEnabled(true);
        // Focus is taken back only when no control holds it; a field focused by the work, such as
        // the refused entry, keeps it.
        if (!b_->window()->focusWidget() && b_->CanFocus()) b_->SetFocus();
    }
    // A copy would enable the button again as soon as it died, while the work still ran.
    TButtonBack(const TButtonBack&) = delete;
    TButtonBack& operator=(const TButtonBack&) = delete;

private:
    TButton* b_;
};

// Every row of a dataset, its filter lifted for the walk.
template <typename F> void EveryRow(TDataSet* s, F&& f)
{
    if (!s->Active()) return;
    const bool filtered = s->Filtered();
    s->SetFiltered(false);
    // The walk can throw, for instance from a dataset event, and the user's filter has to come
    // back on that path too.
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
void DropAll(TDataSet* rows)
{
    EveryRow(rows, [rows] {
        // The loop has no step of its own: it counts on a removal leaving the cursor on the
        // following row, so Next is called only for rows that stay. With rows 1, 2 (PARCIAL) and
        // 3, row 1 is removed, 2 is stepped over and 3 is removed.
        for (rows->First(); !rows->Eof();) {
            if (CampoTexto(rows, "STATUS") == QLatin1String("PARCIAL")) rows->Next();
            else E::Remove(*rows);
        }
    });
}

// The opposite choice to DropAll: rows with any other status survive, so visible receivables stay
// when only the hidden ones must go.
void DropHidden(TDataSet* rows)
{
    EveryRow(rows, [rows] {
        for (rows->First(); !rows->Eof();) {
            if (CampoTexto(rows, "STATUS") == QLatin1String("OCULTA")) E::Remove(*rows);
            else rows->Next();
        }
    });
}

// One name serves for both the member and the form's component, so renaming a control means
// changing the form file and the call together.
template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(QObject* owner, TTabSheet* page)
{
    // The form file comes first, since the lookups below search the objects it creates.
    vcl::LoadFormFile(owner, page->Widget(), QStringLiteral(":/forms/sales/CadVendaUParcelas.dfm"));
    const QObject& o = *owner;
    Find(o, edtNrParcelas, "edtNrParcelas");
    Find(o, edtVlEntrada, "edtVlEntrada");
    Find(o, chkPrimeiraAVista, "chkPrimeiraAVista");
    Find(o, edtDiasVencimento, "edtDiasVencimento");
    Find(o, edtDt1Vencimento, "edtDt1Vencimento");
    Find(o, chkBoleto, "chkBoleto");
    Find(o, chkDeposito, "chkDeposito");
    Find(o, lblValorParcela, "lblValorParcela");
    Find(o, btnSalvarAlteracoes, "btnSalvarAlteracoes");
    Find(o, btnCancelarAlteracoes, "btnCancelarAlteracoes");
    Find(o, cbFormaPagamento, "cbFormaPagamento");
    Find(o, edtFormaPgto, "edtFormaPgto");
    Find(o, lblFormaPgto, "lblFormaPgto");
    Find(o, rbFixas, "rbFixas");
    Find(o, rbOutras, "rbOutras");
    Find(o, gridParcelas, "gridParcelas");
    Find(o, gridPagar, "gridPagar");
    Find(o, pnlParcelasAlterar, "pnlParcelasAlterar");
    Find(o, lblValorVenda, "lblValorVenda");
    Find(o, lblJurosParcelas, "lblJurosParcelas");
    Find(o, lblValorLiquido, "lblValorLiquido");
    Find(o, lblSomaParcelas, "lblSomaParcelas");
    Find(o, btnAlterarVencValores, "btnAlterarVencValores");
    Find(o, btnGerarParcelas, "btnGerarParcelas");
    Find(o, btnCalcularAntecipacao, "btnCalcularAntecipacao");
    Find(o, pnlPagarLateral, "pnlPagarLateral");
    const QList<TLabel*> labels =
        page->Widget()->findChildren<TLabel*>(QStringLiteral("lblParcelas"), Qt::FindDirectChildrenOnly);
    // These labels share one name and go into a fixed array, so their number is checked before the
    // copy, which would otherwise overrun the array or leave entries unset.
    if (labels.size() != qsizetype(std::size(lblParcelas)))
        throw vcl::EFormFileError(QStringLiteral("o formulário tem %1 controles lblParcelas, a aba espera %2")
                                      .arg(labels.size())
                                      .arg(std::size(lblParcelas)));
    std::copy(labels.begin(), labels.end(), lblParcelas);
    int edit = 0;
    // The typed inputs gathered here are enabled and disabled as a group when a form or plan is
    // chosen.
    for (TControl* c : std::initializer_list<TControl*>{edtNrParcelas, edtVlEntrada, chkPrimeiraAVista,
                                                        edtDiasVencimento, edtDt1Vencimento})
        edtsParcelas[edit++] = c;
}

TView::TView(QObject* owner, TTabSheet* page, TDatabase& db, TDataSet* header, TDataSource* headerSource,
             TDataSet* lines, TTable* receber, TTable* pagar, SaleDocument::TRowsDraft& receberDraft,
             SaleDocument::TRowsDraft& pagarDraft, TEstado& state, THost host)
    : db_(db), header_(header), headerSource_(headerSource), lines_(lines), receber_(receber), pagar_(pagar),
      receberEscrita_(*receber, receberDraft), pagarEscrita_(*pagar, pagarDraft), page_(page), state_(state),
      host_(std::move(host))
{
    Ui.Setup(owner, page);
}

// Read from the header on each call, so it follows the document shown. Any other value, an empty
// one included, counts as a sale.
bool TView::Compra() const { return CampoTexto(header_, "ENTRADA_SAIDA") == R::Valor::Entrada; }

// ---- Wiring ---------------------------------------------------------------------------------------

void TView::Liga()
{
    Ui.cbFormaPagamento->OnChange = [this](TObject*) { FormaMudou(); };
    Ui.cbFormaPagamento->OnExit = [this](TObject*) { FormaSaiu(); };
    Ui.cbFormaPagamento->OnKeyDown = [this](TObject*, Word& k, TShiftState) { FormaTecla(k); };
    Ui.btnGerarParcelas->OnClick = [this](TObject*) { Gera(); };
    Ui.btnAlterarVencValores->OnClick = [this](TObject*) { AlterarVencValores(); };
    Ui.btnSalvarAlteracoes->OnClick = [this](TObject*) { SalvarAlteracoes(); };
    Ui.btnCancelarAlteracoes->OnClick = [this](TObject*) { CancelarAlteracoes(); };
    Ui.btnCalcularAntecipacao->OnClick = [this](TObject*) { CalcularAntecipacao(); };
    // No row is appended from the grid.
    receber_->BeforeInsert = [this](TDataSet*) {
        // EAbort is the silent exception: the insert is cancelled without an error message.
        if (Ui.gridParcelas->Focused()) throw rtl::EAbort();
    };
    // A row carries the header's customer from the start (the closing would copy it anyway).
    receber_->AfterInsert = [this](TDataSet* d) {
        // The key is drawn at insertion, so a row that is later cancelled still uses up a number.
        CampoGravaTodos(d, GP::ReceberNovo(db_.GenId(QStringLiteral("GEN_RECEBER_ID")), *header_,
                                           dadosF ? CampoTexto(dadosF->qryECF, "ECF_CODIGO") : QString()));
    };
    receber_->BeforePost = [this](TDataSet* d) { ReceberAntesDeGravar(d); };
    receber_->AfterPost = [this](TDataSet* d) { ReceberGravado(d); };
    // Both grids show views of the document's rows: a typed cell changes its row through the
    // document's writer, with the events above.
    Ui.gridParcelas->Model()->OnViewEdit = [this](TField* f, const QString& text) { E::Digitado(*receber_, *f, text); };
    Ui.gridPagar->Model()->OnViewEdit = [this](TField* f, const QString& text) { E::Digitado(*pagar_, *f, text); };
    pagar_->AfterInsert = [this](TDataSet* d) {
        // Only an empty key is filled; a row that arrives with its number keeps it.
        if (CampoTexto(d, "CD_CONTASPAGAR").isEmpty())
            CampoGrava(d, "CD_CONTASPAGAR", QVariant::fromValue(db_.GenId(QStringLiteral("GEN_PARCELASPAGAR_ID"))));
    };
    // Count, entry, days: a changed figure drops the rows made from the old ones.
    for (TDBEdit* e : {Ui.edtNrParcelas, Ui.edtVlEntrada, Ui.edtDiasVencimento}) {
        e->OnChange = [this](TObject*) {
            // All four tests must pass: the figure has to change while the document is being
            // edited, outside busy work, generation and muted updates. Without them, a header
            // write made by code would throw away the rows.
            if (!host_.Ocupado() && !state_.Gerando && host_.Editando() && !host_.Calado()) ApagaParcelas();
        };
    }
    // Leaving this field, the first due date or the days writes back the columns worked out from
    // the header, and only while the document is being edited.
    Ui.edtVlEntrada->OnExit = [this](TObject*) {
        if (host_.Editando()) CadVendaCabecalhoEscrita::Grava(*header_, GP::EntradaAoSair(*header_));
    };
    Ui.edtDt1Vencimento->OnExit = [this](TObject*) {
        if (host_.Editando()) CadVendaCabecalhoEscrita::Grava(*header_, GP::VencimentoAoSair(*header_));
    };
    Ui.edtDiasVencimento->OnExit = [this](TObject*) {
        if (host_.Editando()) CadVendaCabecalhoEscrita::Grava(*header_, GP::DiasAoSair(*header_, Hoje()));
    };
    Ui.gridParcelas->OnDrawColumnCell = [this](TObject*, const TRect& rect, int c, TColumn* col, TGridDrawState st) {
        const auto colour = PD::CorDaLinha(*receber_, Hoje());
        // The font colour has to be set before the default drawing, which uses the canvas as it
        // stands. A row without a colour keeps the grid's own.
        if (TCanvas* canvas = Ui.gridParcelas->Canvas(); canvas && colour) canvas->Font().SetColor(TColor(*colour));
        Ui.gridParcelas->DefaultDrawColumnCell(rect, c, col, st);
    };
    Ui.gridParcelas->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        const bool rows = receber_->Active() && !receber_->IsEmpty();
        // The question comes last in the condition, so it is asked only when the document is being
        // edited and there is a row to delete.
        if (ControlKeys::TakeKey(key, VK_DELETE, host_.Editando() && rows) &&
            CadVendaTela::Confirma(QStringLiteral("Tem certeza que deseja excluir os itens selecionados? ")))
            receber_->Delete();
    };
    Ui.edtFormaPgto->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) EscolhePlano();
    };
    Ui.edtFormaPgto->OnClick = [this](TObject*) { Ui.edtFormaPgto->SelectAll(); };
    // A fixed plan is picked by its lookup, the other forms in the combo.
    for (TRadioButton* rb : {Ui.rbFixas, Ui.rbOutras})
        rb->OnClick = [this, fixed = rb == Ui.rbFixas](TObject*) {
            for (TControl* c : std::initializer_list<TControl*>{Ui.edtFormaPgto, Ui.lblFormaPgto}) c->SetVisible(fixed);
            CadVendaTela::Foco(fixed ? static_cast<TControl*>(Ui.edtFormaPgto) : Ui.cbFormaPagamento);
        };
    // The combo follows the document's payment form.
    const auto dataChange = headerSource_->OnDataChange;
    // The handler already installed is kept and called first, so its owner still gets its events.
    // Calling Liga twice would chain this handler onto itself.
    headerSource_->OnDataChange = [this, dataChange](TDataSource* s, TField* f) {
        if (dataChange) dataChange(s, f);
        // A null field means the whole record may have changed, for example after a scroll, so the
        // combo is checked then as well.
        if (!f || f->FieldName().compare(QLatin1String("FORMA_PAGAMENTO"), Qt::CaseInsensitive) == 0) {
            const QString form = CampoTexto(header_, "FORMA_PAGAMENTO");
            // The combo is touched only when its text differs. A form missing from the list gives
            // index -1, which clears the selection.
            if (Ui.cbFormaPagamento->Text() != form)
                Ui.cbFormaPagamento->SetItemIndex(Ui.cbFormaPagamento->Items().IndexOf(form));
        }
    };
}

// ---- Rows -----------------------------------------------------------------------------------------

void TView::ApagaParcelas(bool payables)
{
    E::Esvazia(*receber_);
    // Payables go only when the caller asks for it and the header has a NOTA_FISCAL.
    if (payables && !CampoTexto(header_, "NOTA_FISCAL").isEmpty()) E::Esvazia(*pagar_);
}

void TView::SomaParcelas()
{
    Ui.lblSomaParcelas->SetCaption(
        Money(Compra() ? PD::Soma(*pagar_, "VLR_PARCELA") : PD::Soma(*receber_, "VL_PARCELA")));
}

void TView::ReceberAntesDeGravar(TDataSet* d)
{
    CampoGravaTodos(d, GP::ReceberAoGravar(d, PD::AoGravar(*header_, *d, *lines_)));
}

void TView::ReceberGravado(TDataSet* d)
{
    // Generated rows arrive with their final values; balancing after each post would work on a set
    // that is still incomplete.
    if (state_.Gerando || host_.Ocupado()) return;
    const int posted = CampoTexto(d, "PARCELA").toInt();
    const std::vector<rtl::Currency> values = PD::Valores(*d, "VL_PARCELA");
    Ui.lblSomaParcelas->SetCaption(Money(std::accumulate(values.begin(), values.end(), rtl::Currency())));
    // The last row absorbs the difference from the net amount shown. With 100,00 split into 33,33,
    // 33,33 and 33,34, raising the first to 40,00 leaves 26,67 for the last.
    PD::BalanceiaUltima(*d, values, Ui.lblValorLiquido->Caption(), posted);
}

// ---- The payment form -----------------------------------------------------------------------------

void TView::FormaMudou()
{
    if (!header_->Active() || !host_.Editando()) return;
    TDataSet* h = header_;
    const QString form = Ui.cbFormaPagamento->Text();
    CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::PaymentForm(form));
    // All three start disabled for a new form; only the change button can be enabled again below,
    // when the plan asks for it.
    for (TButton* b : {Ui.btnAlterarVencValores, Ui.btnSalvarAlteracoes, Ui.btnCancelarAlteracoes})
        b->SetEnabled(false);
    GP::TFormaEntrada in = GP::FormaDoCabecalho(*h, Hoje());
    // The combo's text is the choice being judged, so it replaces whatever form was read from the
    // header.
    in.Forma = form;
    in.Changing = host_.Alterando();
    in.Purchase = principalF && principalF->PurchaseMode;
    in.NoCustomer = host_.SemCliente();
    in.Laundry = host_.Lavanderia();
    // The decision is made in one call, and the rest of this method only applies it. The order
    // below matters: message and clearing first, then the stop, then rows and columns, and
    // generation near the end.
    const GP::TFormaPlano plan = GP::FormaEscolhida(in);
    if (!plan.Message.isEmpty()) CadVendaTela::Aviso(plan.Message);
    if (plan.ClearForm) CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::NoPaymentForm());
    if (plan.ClearCombo) Ui.cbFormaPagamento->SetItemIndex(-1);
    if (plan.Focus == GP::TFoco::Cliente) host_.FocaCliente();
    // A stop leaves rows and the remaining columns untouched; the message, the cleared form and
    // the customer focus have already happened.
    if (plan.Stop) return;
    if (plan.ClearFinancing) CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::NoFinancing());
    // Edits is optional: unset leaves the inputs as they are, false disables them and turns their
    // labels blue.
    if (plan.Edits) {
        for (TControl* c : Ui.edtsParcelas) c->SetEnabled(*plan.Edits);
        Ui.btnGerarParcelas->SetEnabled(*plan.Edits);
        for (TLabel* l : Ui.lblParcelas) l->Font().SetColor(*plan.Edits ? clWindowText : clBlue);
    }
    if (plan.DropRows) ApagaParcelas();
    CadVendaCabecalhoEscrita::Grava(*h, plan.Columns);
    if (plan.ZeroDisplays) {
        Ui.lblValorVenda->SetCaption(QStringLiteral("0,00"));
        Ui.lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
    }
    if (plan.DropHidden) {
        // Only a sale loses its hidden receivables here, while the payables are emptied for both
        // kinds of document.
        if (in.Sale) DropHidden(receber_);
        E::Esvazia(*pagar_);
        Ui.btnGerarParcelas->SetEnabled(false);
    }
    if (plan.Alterar) Ui.btnAlterarVencValores->SetEnabled(*plan.Alterar);
    // Generation must follow the column writes, because Gera reads its figures from the header and
    // not from the plan.
    if (plan.Generate) Gera();
    if (plan.Focus == GP::TFoco::NrParcelas) CadVendaTela::Foco(Ui.edtNrParcelas);
    if (plan.Focus == GP::TFoco::Forma && !host_.DepartamentoFocado()) CadVendaTela::Foco(Ui.cbFormaPagamento);
}

void TView::FormaSaiu()
{
    if (!host_.Editando() || Ui.cbFormaPagamento->Text() != QString::fromUtf8(kNaoGerar)) return;
    // The right is missing only when the user's column is exactly "N"; any other content, a blank
    // included, counts as granted.
    if (GP::SemCobrancaRecusada(db_, CampoTexto(header_, "COD_CFOP"),
                                UserText("VENDA_SEM_FINANCEIRO") != QLatin1String("N"))) {
        Ui.cbFormaPagamento->SetItemIndex(-1);
        CadVendaCabecalhoEscrita::Grava(*header_, SaleDocumentHeader::PaymentForm(QString()));
        CadVendaTela::Aviso(QStringLiteral("Você não tem permissões fazer venda sem cobrança!"));
    }
}

void TView::FormaTecla(Word& key)
{
    const QString form = Ui.cbFormaPagamento->Text();
    if (ControlKeys::TakeKey(key, VK_DELETE)) {
        if (host_.Editando()) CadVendaCabecalhoEscrita::Grava(*header_, SaleDocumentHeader::NoPaymentForm());
        Ui.cbFormaPagamento->SetItemIndex(-1);
        for (TControl* c : Ui.edtsParcelas) c->SetEnabled(false);
        if (host_.Editando()) ApagaParcelas();
        Ui.lblValorVenda->SetCaption(QStringLiteral("0,00"));
        Ui.lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
    } else if (ControlKeys::TakeKey(key, VK_RETURN)) {
        // Enter moves by form to the count or to the grid; for other forms the key is taken and
        // the focus stays.
        const GP::TFoco focus = GP::FocoAoConfirmar(form);
        if (focus == GP::TFoco::NrParcelas) CadVendaTela::Foco(Ui.edtNrParcelas);
        else if (focus == GP::TFoco::Parcelas) CadVendaTela::Foco(Ui.gridParcelas);
    } else if (ControlKeys::TakeKey(key, VK_ESCAPE)) {
        ::SelectNext(Ui.cbFormaPagamento, false, true);
    }
}

// ---- The payment plan -----------------------------------------------------------------------------

void TView::EscolhePlano()
{
    if (!header_->Active() || !host_.Editando() || !SalesScreens::PlanLookup()) return;
    TDataSet* h = header_;
    SalesScreens::TPlanLookupRequest request = GP::PedidoDePlano(Ui.edtFormaPgto->Text(), host_.Clientes());
    SalesScreens::PlanLookup()(request);
    // The lookup fills the request in place, and a negative code means nothing was chosen. Nothing
    // has been changed up to here, so the return leaves the former plan intact.
    if (request.ChosenPlanCode < 0) return;
    state_.Plano = GP::PlanoDe(request);
    // Arms the minimum entry check, which the next generation carries out.
    state_.EntradaExigida = request.PlanWithEntry;
    // A plan without instalments skips the query, and the invalid value becomes an empty optional
    // below.
    const QVariant second = state_.Plano.Parcelas != 0 ? L::DiasSegundaParcela(db_, state_.Plano.Codigo) : QVariant();
    const SaleDocumentHeader::TPlanChoice plan =
        SaleDocumentHeader::PlanChosen(GP::PlanoEscolhido(request), rtl::Currency(CampoNumero(h, "TOTAL_BRUTO")),
                                       CampoData(h, "DT_VENDA").isValid() ? CampoData(h, "DT_VENDA") : Hoje(),
                                       second.isValid() ? std::optional<int>(second.toInt()) : std::nullopt);
    CadVendaCabecalhoEscrita::Grava(*h, plan.Plan);
    Ui.edtVlEntrada->SetEnabled(false);
    {
        // The busy flag covers this write alone, so the change events of the inputs do not drop
        // rows. It ends before the interest is written, whose events run normally.
        TcadVendaBusy busy(host_.Ocupado());
        CadVendaCabecalhoEscrita::Grava(*h, plan.Single);
    }
    CadVendaCabecalhoEscrita::Grava(*h, plan.Interest);
    // Freight is recalculated between the interest and the quiet columns; keep this order, as each
    // step may read what the one before left in the header.
    host_.RecalculaFrete();
    {
        TcadVendaBusy busy(host_.Ocupado());
        CadVendaCabecalhoEscrita::Grava(*h, plan.Quiet);
    }
    ApagaParcelas(false);
    // The entry stays closed even for a typed plan; Gera opens it when the required entry is
    // refused.
    for (TControl* c : Ui.edtsParcelas) c->SetEnabled(plan.Typed && c != Ui.edtVlEntrada);
    CadVendaCabecalhoEscrita::Grava(*h, plan.Columns);
    if (plan.Typed) CadVendaTela::Foco(Ui.edtNrParcelas);
    else Gera();
}

// ---- "&Gerar Parcelas" ----------------------------------------------------------------------------

void TView::Gera()
{
    if (!header_->Active()) return;
    TDataSet* h = header_;
    // Focus must leave the grid before rows are appended, or the BeforeInsert guard would abort
    // them.
    host_.SemFoco();
    if (page_->TabVisible()) page_->PageControl()->SetActivePage(page_);
    const bool planShown = Ui.edtFormaPgto->Visible();
    // While the plan field is visible its text decides, otherwise the header's form does. The
    // no-charge form ends here with only the hidden rows removed.
    if ((planShown ? Ui.edtFormaPgto->Text() : CampoTexto(h, "FORMA_PAGAMENTO")) == QString::fromUtf8(kNaoGerar)) {
        DropHidden(receber_);
        return;
    }
    // Lives to the end of the method, so each return below enables the button again.
    const TButtonBack buttonBack(Ui.btnGerarParcelas);
    CadVendaCabecalhoEscrita::Comeca(*h);
    // A plan drives the dates only when its field is shown, the fixed option is checked and a plan
    // code is held; a code left from an earlier choice is not enough.
    const bool planMode = planShown && Ui.rbFixas->Checked() && state_.Plano.Codigo > 0;
    if (planMode) {
        // The plan's expense changes the totals, so it is written and recalculated before the
        // remaining amount is read further down.
        PD::GravaDespesaDoPlano(*h, state_.Plano);
        host_.RecalculaTotais();
    }
    if (state_.EntradaExigida) {
        const GP::TEntradaRecusa refusal =
            GP::EntradaExigida(CampoMoeda(h, "VL_ENTRADA"), CampoMoeda(h, "NOTA_TOT_RESTANTE"), state_.Plano.PcEntrada);
        if (!refusal.Message.isEmpty()) {
            CadVendaTela::Aviso(refusal.Message);
            if (refusal.FocusEntry) {
                Ui.edtVlEntrada->SetEnabled(true);
                CadVendaTela::Foco(Ui.edtVlEntrada);
            }
            return;
        }
        // Cleared only once the entry passes; after a refusal the flag stays set and the next
        // attempt checks again.
        state_.EntradaExigida = false;
    }
    if (receber_->Active() && receber_->State() != dsBrowse) receber_->Cancel();
    if (CampoTexto(h, "COD_DEPARTAMENTO").isEmpty()) {
        CadVendaTela::Aviso(QStringLiteral("Favor informar um departamento!"));
        host_.FocaDepartamento();
        return;
    }
    const rtl::Currency rest = CampoMoeda(h, "NOTA_TOT_RESTANTE");
    const rtl::Currency other = CampoMoeda(h, "NOTA_VL_OUTRAS_DESP");
    // The sale value shown leaves out the other expenses: 110,00 remaining with 10,00 of expenses
    // shows 100,00.
    Ui.lblValorVenda->SetCaption(Money(rest - other));
    GP::TGeracaoEntrada in = GP::DoCabecalho(*h, Hoje());
    in.Figures.PlanMode = planMode;
    const bool sale = in.Figures.Sale;
    // The figures are judged before anything is deleted, so a refusal keeps the existing rows.
    if (const QString refusal = P::PlanRefusal(in.Figures); !refusal.isEmpty()) {
        CadVendaTela::Aviso(refusal);
        return;
    }
    // A sale keeps its partly received rows and its payables; a purchase goes through
    // ApagaParcelas instead.
    if (sale) DropAll(receber_);
    else ApagaParcelas(true);
    const QString form = in.Forma;
    if (in.User.isNull()) in.User = dadosF ? dadosF->UserCode : 0;
    GP::DaEmpresa(in, dadosF ? dadosF->qryEmpresa : nullptr, host_.Clientes());
    in.PlanCode = state_.Plano.Codigo;
    in.PlanEntry = state_.Plano.Entrada;
    in.Limite = state_.Limite;
    state_.Geradas = 0;
    // Holds until the method returns, so neither the appended rows nor the removal after a credit
    // refusal trigger rebalancing.
    TcadVendaBusy generating(state_.Gerando);
    // The weekend questions are asked inside this call, before any new row is appended.
    const GP::TGeracao plan =
        GP::Gera(db_, in, [](Qt::DayOfWeek day) { return CadVendaTela::Confirma(GP::PerguntaFimDeSemana(day)); });
    // The header goes first because each new receivable copies values from it on insertion.
    CadVendaCabecalhoEscrita::Grava(*h, plan.Header);
    if (!sale) host_.PickersCompra();
    for (const GP::TLinha& row : plan.Rows) {
        E::Acrescenta(sale ? *static_cast<TDataSet*>(receber_) : *pagar_,
                      [&row](TDataSet& r) { CampoGravaLinha(&r, row.Values); });
        ++state_.Geradas;
    }
    // The rows made before the block are already appended and stay, and Geradas counts them.
    if (plan.Blocked) {
        CadVendaTela::Aviso(QStringLiteral("Bloqueado para vendas a prazo!"));
        return;
    }
    if (form == QLatin1String("OUTRO")) {
        Ui.pnlParcelasAlterar->SetVisible(true);
        Ui.btnAlterarVencValores->SetEnabled(true);
    }
    Ui.lblValorVenda->SetCaption(Money(rest - other));
    Ui.lblJurosParcelas->SetCaption(Money(other));
    Ui.lblValorLiquido->SetCaption(Money(rest));
    Ui.lblSomaParcelas->SetCaption(Money(rest));
    Ui.lblValorParcela->SetCaption(plan.ValorParcela);
    // The credit check of a sale.
    if (!plan.Credit || !receber_->Active()) return;
    // A refusal always says why.
    if (!plan.Credit->Message.isEmpty()) CadVendaTela::Aviso(plan.Credit->Message);
    // A message without a refusal is only a warning, and the rows stand.
    if (!plan.Credit->Refused) return;
    DropAll(receber_);
    state_.Geradas = 0;
    Ui.lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
}

// ---- Manual changes -------------------------------------------------------------------------------

void TView::AlterarVencValores()
{
    // -1 marks that nobody has authorised yet. If it is still there after the check, the current
    // user counts as the authoriser.
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    if (UserText("EXCLUIR_RECEBER") != QLatin1String("S") &&
        CadVendaTela::SenhaRecusada(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("ALTERAR VENC.PARC.VENDA")))
        return;
    if (dadosF && dadosF->AuthorisingUserCode == -1) dadosF->AuthorisingUserCode = dadosF->UserCode;
    Ui.pnlPagarLateral->SetVisible(false);
    CadVendaTela::Foco(MostraAlteracao(true));
}

// The single switch between viewing and editing: buttons, read-only state and font change
// together, on the grid of the document's side, which is returned so the caller can focus it.
TDBGrid* TView::MostraAlteracao(bool editing)
{
    state_.EmAlteracao = editing;
    vcl::SetEnabled(!editing, Ui.btnAlterarVencValores, Ui.btnGerarParcelas);
    vcl::SetEnabled(editing, Ui.btnSalvarAlteracoes, Ui.btnCancelarAlteracoes);
    TDBGrid* grid = Compra() ? Ui.gridPagar : Ui.gridParcelas;
    grid->SetReadOnly(!editing);
    grid->Font().SetColor(editing ? clBlack : clGray);
    return grid;
}

void TView::SalvarAlteracoes()
{
    const bool purchase = Compra();
    TDataSet* rows = purchase ? static_cast<TDataSet*>(pagar_) : receber_;
    // A cell still being edited is posted first, so its value counts in the sum.
    if (rows->Active() && rows->State() != dsBrowse) rows->Post();
    SomaParcelas();
    // The sum and the net amount are compared through their captions, which is why the sum is
    // refreshed just above. A refusal leaves the editing mode on.
    if (const QString refusal =
            GP::SomaRecusada(purchase, Ui.lblSomaParcelas->Caption(), Ui.lblValorLiquido->Caption());
        !refusal.isEmpty()) {
        CadVendaTela::Aviso(refusal);
        CadVendaTela::Foco(purchase ? static_cast<TControl*>(Ui.gridPagar) : Ui.gridParcelas);
        return;
    }
    MostraAlteracao(false);
}

void TView::CancelarAlteracoes()
{
    const bool purchase = Compra();
    TDataSet* rows = purchase ? static_cast<TDataSet*>(pagar_) : receber_;
    PD::DesfazAlteracao(*rows, purchase);
    if (purchase) Ui.pnlPagarLateral->SetVisible(true);
    MostraAlteracao(false);
    // When undoing leaves no rows, the plan is generated again, with the editing mode already off.
    if (rows->Active() && rows->IsEmpty() && host_.Editando()) Gera();
    // Gera switches some of these buttons itself, so the viewing state is set once more.
    MostraAlteracao(false);
}

void TView::CalcularAntecipacao()
{
    // The right is the user's CUSTO_PRODUTO, not the button's look.
    if (UserText("CUSTO_PRODUTO") != QLatin1String("S") &&
        CadVendaTela::SenhaRecusada(QStringLiteral("CUSTO_PRODUTO"), QStringLiteral("ANTECIPAÇÃO DE CARTÃO")))
        return;
    if (SalesScreens::CardFeeCalculator())
        SalesScreens::CardFeeCalculator()(rtl::Currency(CampoNumero(header_, "TOTAL_LIQUIDO")),
                                          rtl::Currency(CampoNumero(header_, "TOTAL_CUSTO")));
}

// ---- Closing: the quick sale and the immediate settlement ----------------------------------------

void TView::PreencheVendaRapida(int forma)
{
    if (!principalF || !principalF->VendaRapidaDocumento) return;
    // Rows that already exist are never replaced by the quick sale.
    if (receber_->Active() && !receber_->IsEmpty()) return;
    for (TControl* c : Ui.edtsParcelas) c->SetEnabled(false);
    for (TLabel* l : Ui.lblParcelas) l->Font().SetColor(clBlue);
    {
        // Clearing the rows and filling the header run as busy work, so the inputs' change events
        // stay quiet.
        TcadVendaBusy busy(host_.Ocupado());
        ApagaParcelas();
        CadVendaCabecalhoEscrita::Grava(*header_, GP::VendaRapida(Hoje()));
    }
    Ui.btnAlterarVencValores->SetEnabled(true);
    TPageControl* pages = page_->PageControl();
    pages->SetActivePage(page_);
    const QString form = GP::FormaVendaRapida(forma);
    Ui.cbFormaPagamento->SetItemIndex(form.isEmpty() ? -1 : Ui.cbFormaPagamento->Items().IndexOf(form));
    FormaMudou();
    // Form 2 is generated explicitly, after FormaMudou has written its columns.
    if (forma == 2) Gera();
    // Generation brings this tab to the front, so the first page is shown again at the end.
    pages->SetActivePageIndex(0);
}

void TView::BaixaImediata()
{
    const QString dialog = PD::TelaDaBaixa(*header_, UserText("BAIXA_RECEBER") == QLatin1String("S"));
    // An empty name means there is nothing to settle now; the dialog must also be available.
    if (dialog.isEmpty() || !principalF || !PrincipalScreens::Available(dialog)) return;
    const auto request = PD::PedidoDeBaixa(db_, *header_, Hoje());
    if (!request) return;
    // The request is left in a shared slot before the dialog opens, and the two flags mark it as
    // coming from a sale and not from a service order.
    SalesScreens::SettlementRequest() = *request;
    principalF->BaixaDaVenda = true;
    principalF->BaixaDaOS = false;
    // The saving's splash would stay on top of the dialog and hide its middle.
    principalF->HideSplash();
    PrincipalScreens::Open(dialog, *principalF);
    // The settlement may have changed the stored rows, so the open sets are read again.
    for (TTable* rows : {receber_, pagar_})
        if (rows->Active()) rows->Refresh();
}

// Affects every view in the process; passing an empty clock brings the system date back.
void TView::SetClock(TClock clock) { Relogio() = std::move(clock); }

} // namespace CadVendaParcelas
