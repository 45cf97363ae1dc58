/*
 * Settles a receivable: a request left in BaixaReceberPedido() is copied by the form's
 * constructor, turned into amounts when the form is shown, and handed to BaixaReceberGrava::Post
 * when the user confirms. Valores holds the working amounts; a box exit reads the boxes into it,
 * applies a rule from BaixaReceberRules, writes the boxes back and runs Calcula for the totals.
 * Cheques received and cheques given as change wait in the lists Recebidos and Troco until the
 * posting. The request must be filled before the form is created, and the openers at the end of
 * the code clear it once the form closes.
 */
#include "finance/receivables/cadBaixaReceberU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaMasterU.h"
#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/receivables/ReceberRules.h"
#include "finance/receivables/cadConsultaReceberGridRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FocusMove.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace BRR = BaixaReceberRules;
namespace BRG = BaixaReceberGrava;
using rtl::Currency;

// One request is shared by the whole program, created at the first call. The form works on its own
// copy, pedido_, so clearing this one does not disturb a form that is already open.
TBaixaReceberPedido& BaixaReceberPedido()
{
    static TBaixaReceberPedido p;
    return p;
}

namespace {

constexpr int kBxAltura = 560;      // without the change section
constexpr int kBxAlturaTroco = 760; // with it

QString BxMoney(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
Currency BxAmount(TEdit* e) { return FuncoesU::AmountFromText(e->Text()); }
// Null becomes -1, which keeps "no value" apart from a stored 0. Callers either test for values
// above zero or raise the result to 0 with std::max.
int BxIntOf(TField* f) { return f->IsNull() ? -1 : f->AsInteger(); }

TLabel* BxLabel(QWidget* parent, const QString& text, int x, int y, int w = 110)
{
    auto* l = new TLabel(parent);
    l->SetCaption(text);
    l->SetBounds(x, y, w, 16);
    return l;
}

// The y given is the label's top and the box sits 17 pixels lower. A row at y 60 therefore has its
// boxes at 77, the height set by hand for the combo boxes and plain edits that share the row.
TEdit* BxBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 110,
             bool readOnly = false)
{
    BxLabel(parent, caption, x, y, w);
    auto* e = new TEdit(parent);
    e->SetName(QLatin1String(name));
    e->SetBounds(x, y + 17, w, 24);
    e->SetReadOnly(readOnly);
    e->SetAlignment(taRightJustify);
    return e;
}

} // namespace

// Without a database argument the one in dadosF is used, so dadosF must exist in that case. The
// request is copied before the controls are built, and DoCreate runs last, when controls and
// handlers are in place. Data is not loaded here but in FormShow.
TcadBaixaReceberF::TcadBaixaReceberF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBaixaReceberF"));
    SetCaption(QStringLiteral("Baixar Parcela"));
    SetClientSize(720, kBxAltura);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    pedido_ = BaixaReceberPedido();
    Build();
    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) {
        // Cheques entered on a screen closed without posting never reach CHEQUES.
        if (!Settled) {
            Recebidos = {};
            Troco = {};
        }
        // The flag lives in dadosF, outside this form. A box that still had the focus at closing
        // may have left it raised, so it is lowered here too.
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    DoCreate();
}

TcadBaixaReceberF::~TcadBaixaReceberF() = default;

// Clock, when set, replaces the system time for the payment date, the days late and the posting,
// so these agree on one moment's source.
rtl::TDateTime TcadBaixaReceberF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Creates the controls at fixed positions and connects their handlers, without reading any data.
// The positions fit the form without its change section; Calcula moves the two buttons and resizes
// the form when that section appears.
void TcadBaixaReceberF::Build()
{
    edtVencimento = BxBox(this, "edtVencimento", QStringLiteral("Vencimento"), 10, 8, 100, true);
    edtDiasVenc = BxBox(this, "edtDiasVenc", QStringLiteral("Dias Venc."), 120, 8, 70, true);
    edtVlParcela = BxBox(this, "edtVlParcela", QStringLiteral("Vlr. Parcela"), 200, 8, 100, true);
    edtJuros = BxBox(this, "edtJuros", QStringLiteral("Juros*"), 310, 8, 90);
    btnC = new TButton(this);
    btnC->SetName(QStringLiteral("btnC"));
    btnC->SetCaption(QStringLiteral("C"));
    btnC->SetBounds(402, 25, 22, 24);
    edtDescR = BxBox(this, "edtDescR", QStringLiteral("Desc (R$)"), 430, 8, 90);
    edtDescP = BxBox(this, "edtDescP", QStringLiteral("Desc (%)"), 530, 8, 70);
    edtReceber = BxBox(this, "edtReceber", QStringLiteral("Vlr. a Receber"), 610, 8, 100, true);

    edtDinheiro = BxBox(this, "edtDinheiro", QStringLiteral("Dinheiro*"), 10, 60, 110);
    edtBanco = BxBox(this, "edtBanco", QStringLiteral("Cartão/Dep."), 130, 60, 110);
    lblTipo = BxLabel(this, QStringLiteral("Tipo*"), 250, 60);
    cbTipo = new TComboBox(this);
    cbTipo->SetName(QStringLiteral("cbTipo"));
    cbTipo->SetStyle(csDropDownList);
    cbTipo->Items().AddStrings(BRR::Kinds());
    cbTipo->SetBounds(250, 77, 140, 24);
    lblParcelas = BxLabel(this, QStringLiteral("Parcelas"), 400, 60, 60);
    edtParcelas = new TEdit(this);
    edtParcelas->SetName(QStringLiteral("edtParcelas"));
    edtParcelas->SetBounds(400, 77, 60, 24);
    lblAutorizacao = BxLabel(this, QStringLiteral("C.Autoriz."), 470, 60, 100);
    edtAutorizacao = new TEdit(this);
    edtAutorizacao->SetName(QStringLiteral("edtAutorizacao"));
    edtAutorizacao->SetBounds(470, 77, 100, 24);
    lblConta = BxLabel(this, QStringLiteral("Banco*"), 10, 112, 100);
    cbConta = new TComboBox(this);
    cbConta->SetName(QStringLiteral("cbConta"));
    cbConta->SetStyle(csDropDownList);
    cbConta->SetBounds(10, 129, 560, 24);
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("Novo"));
    btnNovo->SetBounds(580, 129, 60, 24);

    edtBoleto = BxBox(this, "edtBoleto", QStringLiteral("Boleto:"), 10, 164, 110);
    BxLabel(this, QStringLiteral("Conta do boleto"), 130, 164, 200);
    cbContaBoleto = new TComboBox(this);
    cbContaBoleto->SetName(QStringLiteral("cbContaBoleto"));
    cbContaBoleto->SetStyle(csDropDownList);
    cbContaBoleto->SetBounds(130, 181, 440, 24);
    edtAparelho = BxBox(this, "edtAparelho", QStringLiteral("Bens:"), 10, 216, 110);
    edtPermuta = BxBox(this, "edtPermuta", QStringLiteral("Permuta:"), 130, 216, 110);
    edtCredito = BxBox(this, "edtCredito", QStringLiteral("Crédito"), 250, 216, 110);
    lblCredito = BxLabel(this, QString(), 250, 260, 460);
    edtTotalCheque = BxBox(this, "edtTotalCheque", QStringLiteral("Total Cheque"), 370, 216, 110, true);
    edtDtPgto = BxBox(this, "edtDtPgto", QStringLiteral("Dt. Receb.*"), 490, 216, 140);

    BxLabel(this, QStringLiteral("Usuário que recebeu"), 10, 280, 200);
    cbUsuario = new TComboBox(this);
    cbUsuario->SetName(QStringLiteral("cbUsuario"));
    cbUsuario->SetStyle(csDropDownList);
    cbUsuario->SetBounds(10, 297, 200, 24);
    lblUsuario = BxLabel(this, QString(), 10, 323, 340);
    BxLabel(this, QStringLiteral("Cobrador"), 360, 280, 200);
    cbCobrador = new TComboBox(this);
    cbCobrador->SetName(QStringLiteral("cbCobrador"));
    cbCobrador->SetStyle(csDropDownList);
    cbCobrador->SetBounds(360, 297, 200, 24);
    lblComissao = BxLabel(this, QStringLiteral("Cobrador Comissionado R$ 0,00"), 360, 323, 350);

    gbCheques = new TGroupBox(this);
    gbCheques->SetName(QStringLiteral("gbCheques"));
    gbCheques->SetCaption(QStringLiteral("RECEBIMENTO CHEQUE"));
    gbCheques->SetBounds(10, 345, 700, 130);
    grdCheques = new TStringGrid(gbCheques);
    grdCheques->SetName(QStringLiteral("grdCheques"));
    grdCheques->SetBounds(8, 20, 684, 102);
    grdCheques->SetColCount(5);
    grdCheques->SetFixedRows(1);
    pmCheques = new TPopupMenu(this);
    miIncluirCheque = pmCheques->Add(QStringLiteral("&Incluir Cheque"));
    miAlterarCheque = pmCheques->Add(QStringLiteral("&Alterar Cheque (Duplo clique)"));
    miExcluirCheque = pmCheques->Add(QStringLiteral("&Exluir Cheque (Delete)"));
    miIncluirCheque->OnClick = [this](TObject*) { IncluirCheque(); };
    miAlterarCheque->OnClick = [this](TObject*) { AlterarCheque(); };
    miExcluirCheque->OnClick = [this](TObject*) { ExcluirCheque(); };
    grdCheques->SetPopupMenu(pmCheques);
    grdCheques->OnDblClick = [this](TObject*) { AlterarCheque(); };
    grdCheques->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_DELETE) {
            // The key is zeroed so that the grid does not go on to handle Delete itself after the
            // cheque has been dealt with.
            key = 0;
            ExcluirCheque();
        }
    };

    lblRecebido = BxLabel(this, QStringLiteral("Recebido: 0,00"), 10, 485, 200);
    lblTroco = BxLabel(this, QStringLiteral("Troco: 0,00"), 220, 485, 150);
    lblRestante = BxLabel(this, QStringLiteral("Restante: 0,00"), 380, 485, 150);
    for (TLabel* l : {lblRecebido, lblTroco, lblRestante}) l->Font().SetBold(true);

    gbTroco = new TGroupBox(this);
    gbTroco->SetName(QStringLiteral("gbTroco"));
    gbTroco->SetCaption(QStringLiteral("TROCO"));
    // The section starts at 510 and the buttons at 515, so the two overlap as built. Calcula keeps
    // them apart: when the section is shown, ending at 510 + 195 = 705, the buttons go to 715.
    gbTroco->SetBounds(10, 510, 700, 195);
    edtTrocoDinheiro = BxBox(gbTroco, "edtTrocoDinheiro", QStringLiteral("Dinheiro*"), 8, 20, 110);
    edtTrocoCredito = BxBox(gbTroco, "edtTrocoCredito", QStringLiteral("Crédito"), 128, 20, 110);
    lblTotalTroco = BxLabel(gbTroco, QStringLiteral("Total Troco: 0,00"), 260, 40, 200);
    gbTrocoCheque = new TGroupBox(gbTroco);
    gbTrocoCheque->SetName(QStringLiteral("gbTrocoCheque"));
    gbTrocoCheque->SetCaption(QStringLiteral("TROCO EM CHEQUE"));
    gbTrocoCheque->SetBounds(8, 70, 684, 118);
    grdTrocoCheques = new TStringGrid(gbTrocoCheque);
    grdTrocoCheques->SetName(QStringLiteral("grdTrocoCheques"));
    grdTrocoCheques->SetBounds(8, 20, 668, 90);
    grdTrocoCheques->SetColCount(4);
    grdTrocoCheques->SetFixedRows(1);
    pmTroco = new TPopupMenu(this);
    miChequeEmpresa = pmTroco->Add(QStringLiteral("Incluir Cheque da &Empresa"));
    miChequeTerceiros = pmTroco->Add(QStringLiteral("Incluir Cheque de &Terceiros"));
    miExcluirTroco = pmTroco->Add(QStringLiteral("&Exluir Cheque"));
    // The company's cheque form and the picker of other people's cheques, once registered.
    miChequeEmpresa->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadLancaChequesF")));
    miChequeEmpresa->OnClick = [this](TObject*) { IncluirChequeEmpresa(); };
    miChequeTerceiros->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadChequeTerceiroF")));
    miChequeTerceiros->OnClick = [this](TObject*) {
        // A customers' cheque in hand given as change to the paying customer.
        if (dadosF) dadosF->KeepEnterKey = false;
        // The picker works directly on the Troco list through Pending; it is modal, so the list
        // outlives it. Without a customer on the row it is given -1 instead of 0. Calcula
        // afterwards counts whatever was added to the list.
        TcadChequeTerceiroF picker(nullptr, db_);
        picker.RecipientName = RowCopy.NomeRazao;
        picker.RecipientCustomer = RowCopy.CodCliente > 0 ? RowCopy.CodCliente : -1;
        picker.Pending = &Troco;
        picker.Document.RecCodigo = pedido_.RecCodigo;
        picker.Document.NotaFiscal = RowCopy.NotaFiscal;
        picker.Document.Parcela = RowCopy.Parcela;
        picker.ShowModal();
        Calcula();
    };
    miExcluirTroco->OnClick = [this](TObject*) {
        if (Troco.Rows.isEmpty()) return;
        if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // Row 0 of the grid holds the titles, so grid row 2 is cheque 1 of the list. The clamp
        // keeps the index within the list when the title row or a row past the last cheque is the
        // current one.
        const int r = std::clamp(grdTrocoCheques->Row() - 1, 0, int(Troco.Rows.size()) - 1);
        Troco.Rows.removeAt(r);
        Calcula();
    };
    grdTrocoCheques->SetPopupMenu(pmTroco);

    btnBaixar = new TButton(this);
    btnBaixar->SetName(QStringLiteral("btnBaixar"));
    btnBaixar->SetCaption(QStringLiteral("&BAIXAR"));
    btnBaixar->SetBounds(470, 515, 115, 36);
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&CANCELAR"));
    btnCancelar->SetBounds(595, 515, 115, 36);
    btnBaixar->OnClick = [this](TObject*) { btnBaixarClick(); };
    btnCancelar->OnClick = [this](TObject*) { Close(); };

    // The percentage box is left out because its text is not an amount: DescPercentLeft converts
    // it. The read-only boxes have no exit rule either.
    for (TEdit* e : {edtDinheiro, edtCredito, edtBanco, edtAparelho, edtBoleto, edtPermuta, edtTrocoDinheiro,
                     edtTrocoCredito, edtJuros, edtDescR})
        e->OnExit = [this, e](TObject*) { AmountLeft(e); };
    // DescPercentLeft compares with this text to tell an edited percentage from a box merely
    // passed through.
    edtDescP->OnEnter = [this](TObject*) { descPercentAtEntry_ = edtDescP->Text(); };
    edtDescP->OnExit = [this](TObject*) { DescPercentLeft(); };
    // Enter and Esc reach these boxes instead of moving the focus.
    for (TEdit* e : {edtBanco, edtBoleto, edtTotalCheque}) {
        e->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        // The exit handler set by the loop above is kept and called from the new one, so this loop
        // has to come second. edtTotalCheque has none, hence the test. The flag is lowered before
        // the old handler runs, because AmountLeft can move the focus from edtBanco to edtBoleto,
        // whose entry raises it again.
        TNotifyEvent left = e->OnExit;
        e->OnExit = [left](TObject* s) {
            if (dadosF) dadosF->KeepEnterKey = false;
            if (left) left(s);
        };
    }
    cbTipo->OnChange = [this](TObject*) { TipoChange(); };
    cbUsuario->OnChange = [this](TObject*) { ReceivingUser(); };
    cbCobrador->OnChange = [this](TObject*) { Commission(); };
    cbCobrador->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_DELETE) {
            // The list has no blank entry, so Delete is the way back to no collector. Commission()
            // then drops the previous collector's figures from the caption and from comissao_.
            cbCobrador->SetItemIndex(-1);
            Commission();
        }
    };
    btnC->OnClick = [this](TObject*) {
        // Puts back the interest the console calculated, after the user has typed over it. The new
        // value is written to the box before Calcula, which reads the boxes again and would
        // otherwise restore the typed amount.
        if (Origin == BRG::Origem::Console && pedido_.Juros > Currency()) {
            Valores.Juros = pedido_.Juros;
            edtJuros->SetText(BxMoney(Valores.Juros));
            Calcula();
        }
    };
    // The company form on its bank-account page, with a new account started.
    btnNovo->OnClick = [this](TObject*) {
        TCadEmpresaF company;
        company.PageControl1->SetActivePage(company.tsContas);
        // A timer of zero fires once the event loop of ShowModal is running, so the new account is
        // started on a form already on its way to the screen. Naming the form as context drops the
        // call if the form is destroyed first. LoadLists then brings the new account into both
        // lists.
        QTimer::singleShot(0, &company, [&company] { company.mnCadastrarContaClick(nullptr); });
        company.ShowModal();
        LoadLists();
    };
}

// A right counts as granted only on the exact value S; with no user row loaded the answer is no.
bool TcadBaixaReceberF::Right(const char* column) const
{
    return dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
           dadosF->qryUsuarios->FieldByName(QLatin1String(column))->AsString() == QLatin1String("S");
}

// The position in the combo box is also the position in accounts_, which LoadLists fills in step
// with it. No choice gives 0, the value the checks and the posting receive for "no account".
int TcadBaixaReceberF::Conta() const
{
    const int i = cbConta->ItemIndex();
    return i >= 0 && i < accounts_.size() ? accounts_[i] : 0;
}
// Both account lists carry the same entries in the same order, so one accounts_ serves the two.
int TcadBaixaReceberF::ContaBoleto() const
{
    const int i = cbContaBoleto->ItemIndex();
    return i >= 0 && i < accounts_.size() ? accounts_[i] : 0;
}

// Refills the two account lists and accounts_ together; adding an entry to one without the others
// would make Conta() return the wrong account. The inner join leaves out an account whose bank is
// not in BANCOS.
void TcadBaixaReceberF::LoadLists()
{
    accounts_.clear();
    cbConta->Items().Clear();
    cbContaBoleto->Items().Clear();
    TQuery q(db_);
    q.SQL.SetText(
        QStringLiteral("SELECT c.COD_CONTAS_EMPRESA, b.BANCO, c.TITULAR, c.AGENCIA, c.DIGITO, c.CONTA, c.DIGITO2 "
                       "FROM CONTAS_EMPRESAS c JOIN BANCOS b ON b.COD_BANCO = c.COD_BANCO ORDER BY b.BANCO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto s = [&](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
        const QString text = s("BANCO") + QStringLiteral(" - ") + s("TITULAR") + QStringLiteral(" - AG:") +
                             s("AGENCIA") + QStringLiteral(" DÍG:") + s("DIGITO") + QStringLiteral(" CONTA:") +
                             s("CONTA") + QStringLiteral(" DÍG:") + s("DIGITO2");
        accounts_ << q.FieldByName(QStringLiteral("COD_CONTAS_EMPRESA"))->AsInteger();
        cbConta->Items().Add(text);
        cbContaBoleto->Items().Add(text);
    }
    // With a single account there is nothing to choose, so it is selected for both the bank
    // payment and the boleto.
    if (accounts_.size() == 1) {
        cbConta->SetItemIndex(0);
        cbContaBoleto->SetItemIndex(0);
    }
}

// Copies the RECEBER row named in pedido_ into the form's fields and starts the amounts from it.
// FormShow must have loaded the users first, since the receiving user is looked up in users_.
void TcadBaixaReceberF::LoadRow()
{
    // Cleared before the query, so a row that is not found leaves a blank copy and the method
    // returns without touching the amounts.
    RowCopy = {};
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT r.*, c.NOME_RAZAO AS CLIENTE_NOME FROM RECEBER r LEFT JOIN CLIENTES c ON "
                                 "c.COD_CLIENTE = r.COD_CLIENTE WHERE r.REC_CODIGO = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(pedido_.RecCodigo);
    q.Open();
    if (q.IsEmpty()) return;
    auto f = [&](const char* n) { return q.FieldByName(QLatin1String(n)); };
    auto money = [&](const char* n) { return f(n)->IsNull() ? Currency() : Currency(f(n)->AsFloat()); };
    // Customer, invoice and department turn null into 0, and later code tests them with "> 0".
    // Parcela and the instalment count keep -1 for null.
    RowCopy.CodCliente = std::max(0, BxIntOf(f("COD_CLIENTE")));
    RowCopy.NotaFiscal = std::max(0, BxIntOf(f("NOTA_FISCAL")));
    RowCopy.Parcela = BxIntOf(f("PARCELA"));
    RowCopy.ReceberNrParcelas = BxIntOf(f("RECEBER_NRPARCELAS"));
    RowCopy.TpCobranca = BxIntOf(f("TPCOBRANCA_CODIGO"));
    RowCopy.CodDepartamento = std::max(0, BxIntOf(f("COD_DEPARTAMENTO")));
    RowCopy.Nf = f("NF")->AsString();
    RowCopy.NomeRazao = f("CLIENTE_NOME")->AsString();
    RowCopy.Status = f("STATUS")->AsString();
    RowCopy.Descricao = f("DESCRICAO")->AsString();
    RowCopy.NrCartao = f("NR_CARTAO")->IsNull() ? 0 : qint64(f("NR_CARTAO")->AsFloat());
    // What the row already says about its receipt, read before the posting. recibogrande() uses it
    // to keep the number and company; a null is held as -1.
    KeptReceipt.Recibo = BxIntOf(f("RECIBO"));
    KeptReceipt.EmpresaRecibo = BxIntOf(f("EMPRESA_RECIBO"));
    KeptReceipt.ReciboFiscal = BxIntOf(f("RECIBO_FISCAL"));
    KeptReceipt.EmpresaReciboFiscal = BxIntOf(f("EMPRESA_RECIBO_FISCAL"));
    KeptReceipt.VlFiscal = money("VL_FISCAL");
    DtVencimento = f("DT_VENCIMENTO")->IsNull() ? 0 : f("DT_VENCIMENTO")->AsDateTime();
    // The previous amounts are wiped as a whole, so interest, discount and payments start at zero.
    // Receber equals the instalment until BRR::Calcula works it out with interest and discount.
    Valores = {};
    Valores.Parcela = money("VL_PARCELA");
    Valores.Receber = Valores.Parcela;
    const int recebeu = BxIntOf(f("USUARIO_RECEBEU"));
    if (recebeu > 0) {
        // A user missing from the list gives -1, which leaves the box unselected; FormShow then
        // falls back to the logged user.
        const int i = users_.indexOf(recebeu);
        cbUsuario->SetItemIndex(i);
    }
    // Keeps the total from falling below the instalment's own number: instalment 3 with a null
    // count gives max(-1, 3) = 3, so it reads as 3 of 3.
    ConsoleInstalment.Parcela = std::max(0, RowCopy.Parcela);
    ConsoleInstalment.Total = std::max(RowCopy.ReceberNrParcelas, RowCopy.Parcela);
}

// Prepares the screen in a fixed order: users, origin, row or request, dates, amounts, customer
// credit, accounts, payment mode, and Calcula last. While showing_ is true Calcula does not read
// the boxes, which are still empty, and AmountLeft ignores focus changes. Valores is therefore the
// source until the final Calcula has written it out.
void TcadBaixaReceberF::FormShow()
{
    showing_ = true;
    if (dadosF) dadosF->KeepEnterKey = false;
    // The lists of users and collectors.
    users_.clear();
    cbUsuario->Items().Clear();
    TQuery u(db_);
    u.SQL.SetText(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    u.Open();
    for (; !u.Eof(); u.Next()) {
        users_ << u.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        cbUsuario->Items().Add(u.FieldByName(QStringLiteral("LOGIN"))->AsString());
    }
    // Codes, rates and fees are parallel lists indexed by the position in cbCobrador; Commission()
    // and btnBaixarClick rely on that, so a new entry must go into all of them.
    collectors_.clear();
    collectorRates_.clear();
    collectorFees_.clear();
    cbCobrador->Items().Clear();
    TQuery c(db_);
    c.SQL.SetText(QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO, PC_COBRANCA, VL_COBRANCA FROM FUNCIONARIO "
                                 "WHERE FUNC_STATUS = 'ATIVO' ORDER BY NM_FUNCIONARIO"));
    try {
        c.Open();
        for (; !c.Eof(); c.Next()) {
            collectors_ << c.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
            collectorRates_ << c.FieldByName(QStringLiteral("PC_COBRANCA"))->AsFloat();
            collectorFees_ << Currency(c.FieldByName(QStringLiteral("VL_COBRANCA"))->AsFloat());
            cbCobrador->Items().Add(c.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString());
        }
    } catch (const std::exception&) {
        // A register without the collector's rates lists no collector.
    }

    const bool fromSale = principalF && principalF->BaixaDaVenda;
    const bool fromOs = principalF && principalF->BaixaDaOS;
    // Origin, caller tag and payment mode set on the form before it is shown win over those of the
    // request. DeriveOrigin then settles the origin that the branches below, the checks and the
    // posting go by.
    if (Origin.isEmpty()) Origin = pedido_.Origin;
    if (CallerTag.isEmpty()) CallerTag = pedido_.CallerTag;
    Origin = BRR::DeriveOrigin(Origin, fromSale, fromOs, CallerTag);
    if (PaymentMode.isEmpty()) PaymentMode = pedido_.PaymentMode;
    QuoteReference = pedido_.QuoteReference;
    DocumentInstalments = pedido_.DocumentInstalments;
    if (Origin == BRG::Origem::Venda) {
        // A sale hands its row over through its own request, so the key must be copied into
        // pedido_ before LoadRow looks the row up.
        const SalesScreens::TSettlementRequest& s = SalesScreens::SettlementRequest();
        pedido_.RecCodigo = s.RowKey;
        pedido_.LockInterestAndDiscount = s.LockInterestAndDiscount;
        pedido_.CodDepartamento = s.Department;
    }
    const rtl::TDateTime now = Now();
    if (Origin == BRG::Origem::Parcial) {
        // A partial payment reads no RECEBER row here. The amount, customer and invoice come from
        // the request, and the due date is today with the time of day cut off.
        Valores = {};
        Valores.Parcela = Valores.Receber = pedido_.Amount;
        RowCopy.CodCliente = pedido_.Nova.CodCliente;
        RowCopy.NotaFiscal = pedido_.Nova.NotaFiscal;
        DtVencimento = std::floor(now);
    } else {
        LoadRow();
    }
    DtPgto = now;
    if (Origin == BRG::Origem::Venda && RowCopy.NotaFiscal > 0) {
        // The sale's day with the moment of the payment: a document dated another day is paid on
        // its day, one of today now, in the register shift open now.
        TQuery d(db_);
        d.SQL.SetText(QStringLiteral("SELECT DT_VENDA FROM VENDA WHERE NOTA_FISCAL = :pNota"));
        d.ParamByName(QStringLiteral("pNota")).SetAsInteger(RowCopy.NotaFiscal);
        d.Open();
        // Dates are day numbers with the time as the fraction: a sale on day 45000 paid at
        // 45010.75 gets 45000.75, the sale's day at 18:00. Without a sale date the payment stays
        // at the present moment.
        if (!d.IsEmpty() && !d.Fields(0)->IsNull())
            DtPgto = std::floor(d.Fields(0)->AsDateTime()) + (now - std::floor(now));
    }
    if (Origin == BRG::Origem::Console) {
        // These values replace the zero interest and discount left by LoadRow. ConsoleBase also
        // goes to BRR::Calcula through the context, and both console totals are passed on to the
        // posting.
        ConsoleBase = pedido_.ConsoleBase;
        ConsoleReceived = pedido_.ConsoleReceived;
        Valores.Juros = pedido_.Juros;
        Valores.Desconto = pedido_.Desconto;
        edtDiasVenc->SetText(QString::number(pedido_.DiasAtraso));
        // A selection of boleto instalments is received by boleto: its base and interest.
        if (pedido_.TodosComBoleto) {
            cbTipo->Items().Add(QStringLiteral("BOLETO"));
            cbTipo->SetItemIndex(cbTipo->Items().IndexOf(QStringLiteral("BOLETO")));
            edtParcelas->SetText(QStringLiteral("1"));
            // Base 500,00 with interest 12,50 puts 512,50 in the card and deposit box. Because
            // that box is then above zero, the cash box is not filled with the amount due further
            // down.
            Valores.Banco = ConsoleBase + Valores.Juros;
        }
    } else if (Origin == BRG::Origem::Manual && DtVencimento != 0) {
        // Both sides are cut to whole days, so the count goes by calendar day: due on day 45000
        // and opened at 45001.9 is 1 day late, not 1.9. A due date still ahead counts as 0.
        const int late = int(std::floor(now) - std::floor(DtVencimento));
        edtDiasVenc->SetText(QString::number(std::max(0, late)));
        // A manual settlement proposes the due date as payment date, joined to the present time of
        // day.
        DtPgto = std::floor(DtVencimento) + (now - std::floor(now));
    } else {
        edtDiasVenc->SetText(QStringLiteral("0"));
    }
    if (pedido_.LockInterestAndDiscount)
        for (TEdit* e : {edtJuros, edtDescR, edtDescP}) e->SetEnabled(false);

    if (dadosF) {
        // Takes the lowest closing register code above zero, or -1 when there is none. It is set
        // before ReceivingUser(), which puts it in the caption, and btnBaixarClick passes it to
        // the posting.
        const QVariant fech =
            db_->QueryValue(QStringLiteral("SELECT FIRST 1 ECF_CODIGO_FECHAMENTO FROM CAD_ECF "
                                           "WHERE ECF_CODIGO_FECHAMENTO > 0 ORDER BY ECF_CODIGO_FECHAMENTO"));
        dadosF->ClosingRegister = fech.isValid() && !fech.isNull() ? fech.toInt() : -1;
    }
    // Applies only when LoadRow did not find a receiving user for the row.
    if (cbUsuario->ItemIndex() < 0 && dadosF) cbUsuario->SetItemIndex(users_.indexOf(dadosF->UserCode));
    ReceivingUser();
    edtVencimento->SetText(DtVencimento != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DtVencimento)
                                             : QString());
    edtDiasVenc->Font().SetColor(edtDiasVenc->Text().toInt() > 0 ? clRed : clWindowText);
    edtVlParcela->SetText(BxMoney(Valores.Parcela));
    edtDescP->SetText(QStringLiteral("0,00"));
    edtDtPgto->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DtPgto));

    // This first run is made for what it does to Valores; its result is discarded. It works out
    // the amount due, which the next line proposes as cash unless the card box is already filled.
    // No cheques exist yet, so both lists in the context are empty.
    BRR::TContexto ctx{Origin, ConsoleBase, {}, {}, false};
    BRR::Calcula(Valores, ctx);
    if (Valores.Banco <= Currency()) Valores.Dinheiro = Valores.Receber;
    // The customer's stored credit.
    const bool cartaoEmpresa =
        dadosF && dadosF->qryEmpresa->Active() &&
        dadosF->qryEmpresa->FieldByName(QStringLiteral("RECEBER_CARTAOEMPRESA"))->AsString() == QLatin1String("S");
    Currency credito;
    bool posterior = false;
    if (RowCopy.CodCliente > 0) {
        TQuery cc(db_);
        cc.SQL.SetText(
            QStringLiteral("SELECT CLI_CREDITO, CLI_CREDITOPOSTERIOR FROM CLIENTES WHERE COD_CLIENTE = :pCliente"));
        cc.ParamByName(QStringLiteral("pCliente")).SetAsInteger(RowCopy.CodCliente);
        cc.Open();
        if (!cc.IsEmpty()) {
            credito = Currency(cc.FieldByName(QStringLiteral("CLI_CREDITO"))->AsFloat());
            posterior =
                cc.FieldByName(QStringLiteral("CLI_CREDITOPOSTERIOR"))->AsString().trimmed() == QLatin1String("1");
        }
    }
    // Comes after the cash proposal, because ApplyCredit works on the amounts as proposed so far.
    // Without a customer the credit passed is zero. The result also decides whether the credit box
    // can be used and how its caption looks.
    const BRR::TCredito cr = BRR::ApplyCredit(Valores, credito, posterior, cartaoEmpresa);
    edtCredito->SetEnabled(cr.Habilitado);
    lblCredito->SetVisible(cr.Visivel);
    lblCredito->SetCaption(cr.Legenda);
    lblCredito->Font().SetColor(cr.Vermelho ? clRed : clWindowText);

    // The payment date and the receiving user can be changed only by a user with this right;
    // others see the proposed values greyed out.
    const bool mayChange = Right("EXCLUIR_RECEBER");
    edtDtPgto->SetEnabled(mayChange);
    cbUsuario->SetEnabled(mayChange);
    // The accounts must be loaded before TipoChange below, which selects the only account when
    // there is just one.
    LoadLists();
    if (cartaoEmpresa) {
        edtTotalCheque->SetVisible(false);
        gbCheques->SetCaption(QStringLiteral("LISTA DE CHEQUES"));
    }
    if (PaymentMode == QLatin1String("cartao") || PaymentMode == QLatin1String("cheque")) {
        // The rule moves the amounts to suit the mode and names the payment kind, which is then
        // selected in the list. In cheque mode the kind, instalments and accounts are locked, and
        // TipoChange takes care not to unlock the instalments.
        const QString kind = BRR::ApplyPaymentMode(PaymentMode, Valores, ctx);
        cbTipo->SetItemIndex(cbTipo->Items().IndexOf(kind));
        edtParcelas->SetText(QStringLiteral("1"));
        if (PaymentMode == QLatin1String("cheque"))
            for (TControl* w : std::initializer_list<TControl*>{edtParcelas, cbConta, cbContaBoleto, cbTipo})
                w->SetEnabled(false);
    }
    TipoChange();
    for (TControl* w : std::initializer_list<TControl*>{cbTipo, lblTipo})
        w->SetVisible(Valores.Banco > Currency() || cbTipo->ItemIndex() >= 0);
    Calcula();
    // Lowered only after Calcula has written Valores into the boxes. Done earlier, Calcula would
    // read the empty boxes and wipe the proposed amounts.
    showing_ = false;
    if (edtDinheiro->Enabled()) edtDinheiro->SetFocus();
}

// Reopens the open-register query at each call, so the caption tells the present state. Nothing
// from the combo box is passed to that query: choosing another user changes the login in the
// caption, not the register looked up.
void TcadBaixaReceberF::ReceivingUser()
{
    const int i = cbUsuario->ItemIndex();
    const QString login = i >= 0 ? cbUsuario->Items()[i] : QString();
    // The open register of the row's user (the logged user, who entered the row into edit).
    bool open = false;
    if (dadosF) {
        try {
            dadosF->qryCaixaAberto->Close();
            dadosF->qryCaixaAberto->Open();
            open = !dadosF->qryCaixaAberto->IsEmpty();
            dadosF->qryCaixaAberto->Close();
        } catch (const std::exception&) {
            open = false; // a station without a register number has no open register
        }
    }
    lblUsuario->SetCaption(BRR::ReceivingUserCaption(open, dadosF ? dadosF->ClosingRegister : -1, login));
}

// The commission is based on the money received less the change, without goods or swaps: 100,00 in
// cash and 50,00 in swap with 10,00 of change gives 90,00. With no collector the rate is 0 and the
// fee empty. btnBaixarClick posts comissao_, so this must run after the amounts change; Calcula
// ends with it.
void TcadBaixaReceberF::Commission()
{
    const int i = cbCobrador->ItemIndex();
    const Currency liquido = Valores.Dinheiro + Valores.Cheque + Valores.Banco + Valores.Boleto + Valores.CredCli -
                             Valores.TrocoDinheiro - Valores.TrocoCheque - Valores.TrocoBanco - Valores.TrocoCredito;
    const BRR::TComissao c =
        i >= 0 ? BRR::Commission(collectorRates_[i], collectorFees_[i], liquido) : BRR::Commission(0, {}, liquido);
    lblComissao->SetCaption(c.Legenda);
    comissao_ = c;
}

// Takes into Valores the amounts a user can type. The instalment, the amount due and the cheque
// totals are not read back, as they come from the row and the calculation. Anything put into
// Valores without being written to its box is lost at the next call.
void TcadBaixaReceberF::ReadBoxes()
{
    Valores.Juros = BxAmount(edtJuros);
    Valores.Desconto = BxAmount(edtDescR);
    Valores.Dinheiro = BxAmount(edtDinheiro);
    Valores.Banco = BxAmount(edtBanco);
    Valores.CredCli = BxAmount(edtCredito);
    Valores.Aparelho = BxAmount(edtAparelho);
    Valores.Permuta = BxAmount(edtPermuta);
    Valores.Boleto = BxAmount(edtBoleto);
    Valores.TrocoDinheiro = BxAmount(edtTrocoDinheiro);
    Valores.TrocoCredito = BxAmount(edtTrocoCredito);
}

// The counterpart of ReadBoxes: it also rewrites what was typed in the money format. A new amount
// box has to be added to both, or the box and Valores drift apart.
void TcadBaixaReceberF::ShowValues()
{
    edtJuros->SetText(BxMoney(Valores.Juros));
    edtDescR->SetText(BxMoney(Valores.Desconto));
    edtReceber->SetText(BxMoney(Valores.Receber));
    edtDinheiro->SetText(BxMoney(Valores.Dinheiro));
    edtBanco->SetText(BxMoney(Valores.Banco));
    edtCredito->SetText(BxMoney(Valores.CredCli));
    edtAparelho->SetText(BxMoney(Valores.Aparelho));
    edtPermuta->SetText(BxMoney(Valores.Permuta));
    edtBoleto->SetText(BxMoney(Valores.Boleto));
    edtTotalCheque->SetText(BxMoney(Valores.Cheque));
    edtTrocoDinheiro->SetText(BxMoney(Valores.TrocoDinheiro));
    edtTrocoCredito->SetText(BxMoney(Valores.TrocoCredito));
}

// Redraws both cheque grids from their lists and enables the menu items that need a cheque. Called
// from Calcula, so a change to a list shows once Calcula runs.
void TcadBaixaReceberF::ShowCheques()
{
    // The title row is fixed, so the grid keeps at least one row under it: an empty list gives 2
    // rows, three cheques give 4.
    grdCheques->SetRowCount(std::max(2, int(Recebidos.Rows.size()) + 1));
    const QStringList titles = {QStringLiteral("Nº Cheque"), QStringLiteral("Valor"), QStringLiteral("Bom Para"),
                                QStringLiteral("Titular"), QStringLiteral("Cidade")};
    for (int c = 0; c < titles.size(); ++c) grdCheques->SetCells(c, 0, titles[c]);
    // The cells are blanked first so that a deleted cheque does not leave its text in the blank
    // row.
    for (int r = 0; r < std::max(1, int(Recebidos.Rows.size())); ++r)
        for (int c = 0; c < titles.size(); ++c) grdCheques->SetCells(c, r + 1, QString());
    for (int r = 0; r < Recebidos.Rows.size(); ++r) {
        const ChequesRules::TCheque& q = Recebidos.Rows[r];
        grdCheques->SetCells(0, r + 1, QString::number(q.NrCheque));
        grdCheques->SetCells(1, r + 1, BxMoney(q.Valor));
        grdCheques->SetCells(
            2, r + 1, q.Predatado != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), q.Predatado) : QString());
        grdCheques->SetCells(3, r + 1, q.Titular);
        grdCheques->SetCells(4, r + 1, q.Cidade);
    }
    miAlterarCheque->SetEnabled(!Recebidos.Rows.isEmpty());
    miExcluirCheque->SetEnabled(!Recebidos.Rows.isEmpty());
    grdTrocoCheques->SetRowCount(std::max(2, int(Troco.Rows.size()) + 1));
    grdTrocoCheques->SetCells(0, 0, QStringLiteral("Nº Cheque"));
    grdTrocoCheques->SetCells(1, 0, QStringLiteral("Valor"));
    grdTrocoCheques->SetCells(2, 0, QStringLiteral("Bom Para"));
    grdTrocoCheques->SetCells(3, 0, QStringLiteral("Titular"));
    for (int r = 0; r < Troco.Rows.size(); ++r) {
        grdTrocoCheques->SetCells(0, r + 1, QString::number(Troco.Rows[r].NrCheque));
        grdTrocoCheques->SetCells(1, r + 1, BxMoney(Troco.Rows[r].Valor));
    }
    miExcluirTroco->SetEnabled(!Troco.Rows.isEmpty());
}

// A company cheque given as change: prepared into the change list, typed in the entry form,
// kept there until the settlement is confirmed.
void TcadBaixaReceberF::IncluirChequeEmpresa()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The change in cash may have been typed without leaving its box yet; the prepared cheque
    // depends on it.
    ReadBoxes();
    QString cidade;
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("CIDADE"))) cidade = f->AsString().trimmed();
    const rtl::TDateTime dia = DtPgto != 0 ? DtPgto : Now();
    const cadLancaChequesRules::TChangeCheque t = cadLancaChequesRules::CompanyChangeCheque(
        *db_, dia, RowCopy.CodDepartamento, ChangeDue, Valores.TrocoDinheiro, RowCopy.CodCliente, cidade);
    // Preparing the cheque may alter the change in cash. It is shown at once because Calcula below
    // reads the boxes again and would bring the old amount back.
    Valores.TrocoDinheiro = t.TrocoDinheiro;
    ShowValues();
    // The cheque enters the list before the form opens, and the form edits it there through the
    // pointer given to PrepareSettlement.
    Troco.Insert(t.Cheque);
    {
        TcadLancaChequesF form(this, db_);
        form.Clock = Clock;
        form.PrepareSettlement(&Troco, true);
        form.IssuerCustomer = RowCopy.CodCliente;
        form.RecipientCustomer = RowCopy.CodCliente;
        form.PresetIssuer(RowCopy.NomeRazao);
        form.PresetRecipient(RowCopy.NomeRazao);
        form.lblDestinatario->SetCaption(QStringLiteral("Cliente"));
        form.suiDBLookupComboBox3->SetEnabled(false);
        form.suiButton19->SetEnabled(false);
        form.ShowModal();
    }
    // A cheque still being edited when the form has closed was not confirmed, so the entry is
    // cancelled. This comes before Calcula, which would count its value as change.
    if (Troco.Editing()) Troco.Cancel();
    if (principalF) principalF->SettlementChangeCheque = false;
    Calcula();
}

// The one place where the totals, captions, layout, grids and commission are brought up to date.
// It reads the boxes, adds the cheque values of both lists, applies BRR::Calcula to Valores and
// writes everything back. Code that changes a box or a cheque list calls it afterwards.
void TcadBaixaReceberF::Calcula()
{
    // The button is disabled while btnBaixarClick checks and posts. Leaving here keeps the amounts
    // being posted from changing if a message or question in between moves the focus.
    if (!btnBaixar->Enabled()) return;
    if (!showing_) ReadBoxes();
    // The last value tells the rule that the user is in the change-as-credit box at this moment.
    BRR::TContexto ctx{Origin, ConsoleBase, {}, {}, edtTrocoCredito->hasFocus()};
    for (const ChequesRules::TCheque& c : Recebidos.Rows) ctx.ChequesRecebidos << c.Valor;
    for (const ChequesRules::TCheque& c : Troco.Rows) ctx.ChequesTroco << c.Valor;
    const BRR::TCalculo r = BRR::Calcula(Valores, ctx);
    // The rule can call for the change cheques to be dropped; the list is emptied before
    // ShowCheques draws it.
    if (r.ApagarChequesTroco) Troco = {};
    TotalReceived = r.TotalRecebido;
    ChangeDue = r.Troco;
    TotalChange = r.TotalTroco;
    Remaining = r.Restante;
    lblRecebido->SetCaption(QStringLiteral("Recebido: ") + r.Recebido);
    lblTroco->SetCaption(QStringLiteral("Troco: ") + r.TrocoTexto);
    lblRestante->SetCaption(QStringLiteral("Restante: ") + r.RestanteTexto);
    lblTotalTroco->SetCaption(QStringLiteral("Total Troco: ") + r.TotalTrocoTexto);
    gbTroco->SetVisible(r.SecaoTroco);
    // The form grows from 560 to 760 with the change section and the buttons move from 515 to 715,
    // so the 200 pixels added are the distance they travel.
    const int bottom = r.SecaoTroco ? kBxAlturaTroco : kBxAltura;
    SetClientSize(720, bottom);
    const int y = r.SecaoTroco ? 715 : 515;
    btnBaixar->SetBounds(470, y, 115, 36);
    btnCancelar->SetBounds(595, y, 115, 36);
    ShowValues();
    ShowCheques();
    Commission();
}

// Letters make no amount: "cem" read as 0,00 would settle nothing without a word.
static bool HasLetters(const QString& text)
{
    // Digits, signs, separators and an empty text pass. A currency prefix does not: "R$ 10,00"
    // contains the letter R and is refused.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Returns true when the box was refused, and the caller must then stop. The box gets the focus
// back with its text selected, so typing replaces it.
bool TcadBaixaReceberF::RefusedAmount(TEdit* box)
{
    if (!HasLetters(box->Text())) return false;
    // The box clicked or moved to may be left again by the refusal: its own exit rule (the card
    // box's move on to Boleto) must not take the focus away from the box refused.
    refusing_ = true;
    MessageDlg(QStringLiteral("Valor inválido!"), mtWarning, {mbOK});
    box->SetFocus();
    box->SelectAll();
    refusing_ = false;
    return true;
}

// The common exit rule of the amount boxes: read the boxes, apply the rule of the box just left,
// show the result, recalculate. Exits caused by the opening of the form or by a refusal message
// are ignored.
void TcadBaixaReceberF::AmountLeft(TEdit* box)
{
    if (showing_ || refusing_) return;
    // Going to BAIXAR, the button refuses the letters itself.
    if (QApplication::focusWidget() != btnBaixar->Widget() && RefusedAmount(box)) return;
    // The amount due before this change, kept for DiscountLeft, which needs it to adjust the
    // payment after a new discount.
    const Currency receberAntes = Valores.Receber;
    ReadBoxes();
    if (box == edtDinheiro || box == edtCredito) BRR::BoxLeft(BRR::TCaixa::Dinheiro, Valores);
    if (box == edtBanco) {
        BRR::BoxLeft(BRR::TCaixa::Banco, Valores);
        // An emptied card box takes its kind, instalments and account with it, so they are not
        // posted for a payment that no longer exists. A single account stays selected.
        if (Valores.Banco <= Currency()) {
            cbTipo->SetItemIndex(-1);
            edtParcelas->Clear();
            cbConta->SetItemIndex(accounts_.size() == 1 ? 0 : -1);
        }
    }
    if (box == edtAparelho) BRR::BoxLeft(BRR::TCaixa::Aparelho, Valores);
    if (box == edtBoleto) BRR::BoxLeft(BRR::TCaixa::Boleto, Valores);
    if (box == edtPermuta) BRR::BoxLeft(BRR::TCaixa::Permuta, Valores);
    if (box == edtJuros || box == edtDescR) {
        if (box == edtDescR) BRR::DiscountLeft(Valores, receberAntes);
        // The percentage depends on the interest as well as the discount, so leaving either box
        // refreshes it.
        edtDescP->SetText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"),
                                           BRR::PercentOf(Valores.Parcela, Valores.Juros, Valores.Desconto)));
    }
    // Needed before Calcula, which starts by reading the boxes: amounts the rules above changed
    // only in Valores would be overwritten by the old texts.
    ShowValues();
    const bool comBanco = Valores.Banco > Currency();
    for (TControl* w : std::initializer_list<TControl*>{cbTipo, lblTipo, edtParcelas, lblParcelas, edtAutorizacao,
                                                        lblAutorizacao, cbConta, lblConta, btnNovo})
        w->SetVisible(comBanco || cbTipo->ItemIndex() >= 0);
    if (comBanco) TipoChange();
    Calcula();
    // Leaving "Cartão/Dep." forward goes on to its kind, or to "Boleto:" when it holds nothing; a
    // click into another box keeps the focus where the user clicked.
    if (box == edtBanco && !vcl::FocusLeftByMouse() && !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        // The kind is disabled when the payment mode is cheque; the focus then goes to the posting
        // button.
        if (!comBanco) edtBoleto->SetFocus();
        else if (cbTipo->Enabled()) cbTipo->SetFocus();
        else btnBaixar->SetFocus();
    }
}

// Adapts the instalments, authorisation and account boxes to the payment kind. Also called by code
// after a kind is selected or the card amount changes, so it must give the same result when run
// twice for one kind.
void TcadBaixaReceberF::TipoChange()
{
    const BRR::TTipo t = BRR::KindRules(cbTipo->Text());
    const bool shown = Valores.Banco > Currency() || !cbTipo->Text().isEmpty();
    for (TControl* w : std::initializer_list<TControl*>{edtParcelas, lblParcelas, edtAutorizacao, lblAutorizacao,
                                                        cbConta, lblConta, btnNovo})
        w->SetVisible(shown && t.Mostrar);
    lblParcelas->SetCaption(t.ParcelasLegenda);
    // In cheque mode FormShow has locked this box, and the kind's rule must not open it again.
    if (PaymentMode != QLatin1String("cheque")) edtParcelas->SetEnabled(t.ParcelasHabilitado);
    edtAutorizacao->SetEnabled(t.AutorizacaoHabilitada);
    if (t.LimparAutorizacao) edtAutorizacao->Clear();
    // The kind's own number of instalments is only a proposal: a number already in the box is
    // kept.
    if (t.Parcelas > 0 && edtParcelas->Text().isEmpty()) edtParcelas->SetText(QString::number(t.Parcelas));
    // A kind without instalments clears both the number and the account. The account is reset
    // before the last line of the method, which may select the only account again.
    if (t.Parcelas == 0 && !cbTipo->Text().isEmpty()) {
        edtParcelas->Clear();
        cbConta->SetItemIndex(-1);
    }
    // The company's only account stays chosen for every kind that goes to an account.
    if (t.Mostrar && cbConta->ItemIndex() < 0 && accounts_.size() == 1) cbConta->SetItemIndex(0);
}

// Turns a typed percentage into a discount in reais, asking for a master password when it is above
// the user's limit. The discount and cash boxes are updated before Calcula, since Calcula takes
// its amounts from the boxes.
void TcadBaixaReceberF::DescPercentLeft()
{
    // The shown percentage is rounded to two decimals, so working from an untouched text could
    // alter a discount typed in reais: 10,00 on 300,00 shows as 3,33, and 3,33% of 300,00 is 9,99.
    if (edtDescP->Text() == descPercentAtEntry_) return;
    const double pct = FuncoesU::AmountFromText(edtDescP->Text()).ToDouble();
    const Currency receberAntes = Valores.Receber;
    ReadBoxes();
    // The discount is worked out from the instalment and the interest: with no interest, 5% on
    // 200,00 gives 10,00.
    Valores.Desconto = BRR::DiscountOf(BxAmount(edtVlParcela), Valores.Juros, pct);
    // With no user row loaded the limit passed to AboveLimit is 0.
    const double maximo = dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()
                              ? dadosF->qryUsuarios->FieldByName(QStringLiteral("DESCONTO_MAXIMO"))->AsFloat()
                              : 0;
    if (BRR::AboveLimit(pct, maximo)) {
        bool granted = false;
        if (MessageDlg(BRR::LimitQuestion(maximo), mtConfirmation, {mbYes, mbNo}) == mrYes) {
            SenhaMaster::TCheck check;
            check.Right = QStringLiteral("MOV_CAIXA");
            check.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
            granted = SenhaMaster::Ask(*db_, QStringLiteral("Senha Master"), QStringLiteral("Senha inválida!"),
                                       check) == SenhaMaster::TResult::Granted;
            // The user who gave the password is remembered for the posting, which records who
            // authorised the discount.
            if (granted && dadosF) autorizou_ = dadosF->AuthorisingUserCode;
        }
        if (!granted) {
            // A "no" or a failed password removes the discount and forgets an earlier
            // authorisation. The zero is written to the box before Calcula, which would otherwise
            // read the old discount back.
            autorizou_ = -1;
            Valores.Desconto = Currency();
            edtDescR->SetText(BxMoney(Valores.Desconto));
            edtDescP->SetText(QStringLiteral("0,00"));
            descPercentAtEntry_ = edtDescP->Text();
            edtDescR->SetFocus();
            Calcula();
            return;
        }
    }
    edtDescR->SetText(BxMoney(Valores.Desconto));
    BRR::DiscountLeft(Valores, receberAntes);
    edtDinheiro->SetText(BxMoney(Valores.Dinheiro));
    edtDescP->SetText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), pct));
    // The text set here becomes the new reference, so leaving the box again unchanged does not
    // repeat the limit question.
    descPercentAtEntry_ = edtDescP->Text();
    Calcula();
}

// Adds a received cheque: a proposal goes into the list, the dialog edits it there, and an entry
// left unconfirmed is cancelled before the totals are worked out.
void TcadBaixaReceberF::IncluirCheque()
{
    ReadBoxes();
    // Cash equal to the whole amount due is usually the proposal made by FormShow. It is zeroed so
    // that the cheque can take its place: 300,00 due and 300,00 in cash become 0,00 in cash and
    // 300,00 remaining, which is the value proposed below.
    if (Valores.Dinheiro == Valores.Receber) {
        edtDinheiro->SetText(BxMoney(Currency()));
        Calcula();
    }
    if (principalF) principalF->ChequeEntryMode = QStringLiteral("RECEBER");
    ChequesRules::TCheque c;
    c.Emissao = std::floor(DtPgto);
    c.Predatado = std::floor(DtPgto);
    c.Valor = Remaining;
    c.CodCliente = RowCopy.CodCliente > 0 ? std::optional<int>(RowCopy.CodCliente) : std::nullopt;
    c.CodDepartamento = RowCopy.CodDepartamento;
    c.NrSeq = ChequesRules::NextNrSeq(*db_);
    // A further cheque continues the last one: number 1001 for 10/03 is followed by 1002 for
    // 10/04, with the same bank, holder and value rather than the remaining amount. last refers
    // into the list, so it is used up before Insert can move the rows.
    if (!Recebidos.Rows.isEmpty()) {
        const ChequesRules::TCheque& last = Recebidos.Rows.last();
        c.NrCheque = last.NrCheque + 1;
        c.CodBanco = last.CodBanco;
        c.Valor = last.Valor;
        c.Cidade = last.Cidade;
        c.Titular = last.Titular;
        c.CpfCnpj = last.CpfCnpj;
        c.Agencia = last.Agencia;
        c.DigitoA = last.DigitoA;
        c.Conta = last.Conta;
        c.DigitoC = last.DigitoC;
        c.Predatado = rtl::IncMonth(last.Predatado, 1);
    }
    Recebidos.Insert(c);
    TcadChequesRecebidosF dialog(nullptr, db_);
    dialog.Mode = QStringLiteral("RECEBER");
    dialog.Pending = &Recebidos;
    dialog.PresetEmitente(RowCopy.NomeRazao);
    dialog.ShowModal();
    if (Recebidos.Editing()) Recebidos.Cancel();
    Calcula();
}

void TcadBaixaReceberF::AlterarCheque()
{
    // Double-click reaches this method without passing through the menu item that is disabled for
    // an empty list, so the check is needed here as well.
    if (Recebidos.Rows.isEmpty()) return;
    if (principalF) principalF->ChequeEntryMode = QStringLiteral("RECEBER");
    // Edit opens the row for change in the list itself; leaving the dialog without confirming is
    // undone by the Cancel below.
    Recebidos.Edit(std::clamp(grdCheques->Row() - 1, 0, int(Recebidos.Rows.size()) - 1));
    TcadChequesRecebidosF dialog(nullptr, db_);
    dialog.Mode = QStringLiteral("RECEBER");
    dialog.Pending = &Recebidos;
    dialog.ShowModal();
    if (Recebidos.Editing()) Recebidos.Cancel();
    ReadBoxes();
    Currency cheques;
    for (const auto& c : Recebidos.Rows) cheques += c.Valor;
    // Cash becomes what the cheques, goods, swap and card leave open: 500,00 due with 200,00 in
    // cheques and 100,00 on the card gives 200,00. The cheques are summed from the list, because
    // Valores.Cheque is brought up to date only by the Calcula that follows.
    edtDinheiro->SetText(BxMoney(Valores.Receber - cheques - Valores.Aparelho - Valores.Permuta - Valores.Banco));
    Calcula();
}

// Reached from the menu and from the Delete key. After the removal the cash is worked out as in
// AlterarCheque, so the deleted cheque's value goes back to cash.
void TcadBaixaReceberF::ExcluirCheque()
{
    if (Recebidos.Rows.isEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    Recebidos.Rows.removeAt(std::clamp(grdCheques->Row() - 1, 0, int(Recebidos.Rows.size()) - 1));
    ReadBoxes();
    Currency cheques;
    for (const auto& c : Recebidos.Rows) cheques += c.Valor;
    edtDinheiro->SetText(BxMoney(Valores.Receber - cheques - Valores.Aparelho - Valores.Permuta - Valores.Banco));
    Calcula();
}

// Posts the settlement: refuses texts that are no amounts, recalculates, checks, collects the
// data, posts, prints the receipt and closes. Each refusal returns with the form still open and
// its entries kept.
void TcadBaixaReceberF::btnBaixarClick()
{
    // AmountLeft skips its letter check when the focus goes to this button, so it is made here.
    // Hidden boxes are passed over, because a refusal could not put the focus on them.
    for (TEdit* e : {edtJuros, edtDescR, edtDinheiro, edtBanco, edtBoleto, edtAparelho, edtPermuta, edtCredito,
                     edtTrocoDinheiro, edtTrocoCredito})
        if (e->Visible() && RefusedAmount(e)) return;
    // Has to come before the button is disabled, as Calcula does nothing after that.
    Calcula();
    btnBaixar->SetEnabled(false);
    // The destructor enables the button again on each way out of the method: a refused check, a
    // failed posting, an exception or success.
    struct TReenable {
        TButton* b;
        ~TReenable() { b->SetEnabled(true); }
    } reenable{btnBaixar};

    BRR::TChecagem ch;
    ch.Banco = Valores.Banco;
    ch.Boleto = Valores.Boleto;
    ch.Troco = ChangeDue;
    ch.TotalTroco = Valores.TrocoDinheiro + Valores.TrocoCheque + Valores.TrocoCredito + Valores.TrocoBanco;
    ch.Recebido = TotalReceived;
    ch.Restante = Remaining;
    ch.Receber = Valores.Receber;
    ch.Tipo = cbTipo->Text();
    ch.Origem = Origin;
    ch.ParcelasVisivel = edtParcelas->Visible();
    ch.ParcelasVazio = edtParcelas->Text().trimmed().isEmpty();
    ch.ContaVisivel = cbConta->Visible();
    ch.Conta = Conta();
    ch.ContaBoleto = ContaBoleto();
    const int u = cbUsuario->ItemIndex();
    // The combo position indexes users_; no selection is passed to the check as 0.
    ch.Usuario = u >= 0 ? users_[u] : 0;
    const BRR::TVeredito v = BRR::Check(ch);
    auto focus = [&](BRR::TFoco f) {
        switch (f) {
        case BRR::TFoco::Tipo: (cbTipo->Enabled() ? static_cast<TControl*>(cbTipo) : btnBaixar)->SetFocus(); break;
        case BRR::TFoco::Parcelas: edtParcelas->SetFocus(); break;
        case BRR::TFoco::Conta: cbConta->SetFocus(); break;
        case BRR::TFoco::ContaBoleto: cbContaBoleto->SetFocus(); break;
        case BRR::TFoco::TrocoDinheiro: edtTrocoDinheiro->SetFocus(); break;
        case BRR::TFoco::Usuario: cbUsuario->SetFocus(); break;
        case BRR::TFoco::Dinheiro: edtDinheiro->SetFocus(); break;
        case BRR::TFoco::Banco: edtBanco->SetFocus(); break;
        default: break;
        }
    };
    // Parar ends the attempt, with a message if there is one. Perguntar leaves the decision to the
    // user, and a "no" ends it in the same way. Both put the focus on the box the rule names.
    if (v.Parar) {
        if (!v.Mensagem.isEmpty()) MessageDlg(v.Mensagem, mtInformation, {mbOK});
        focus(v.Foco);
        return;
    }
    if (v.Perguntar && MessageDlg(v.Mensagem, mtConfirmation, {mbYes, mbNo}) != mrYes) {
        focus(v.Foco);
        return;
    }

    BRG::TBaixa b;
    b.Origem = Origin;
    b.RecCodigo = pedido_.RecCodigo;
    b.Nova = pedido_.Nova;
    b.Selecionadas = pedido_.Selecionadas;
    b.Parcela = Valores.Parcela;
    b.Juros = Valores.Juros;
    b.Desconto = Valores.Desconto;
    b.Receber = Valores.Receber;
    b.Dinheiro = Valores.Dinheiro;
    b.Banco = Valores.Banco;
    b.Cheque = Valores.Cheque;
    b.CredCli = Valores.CredCli;
    b.Aparelho = Valores.Aparelho;
    b.Permuta = Valores.Permuta;
    b.Boleto = Valores.Boleto;
    b.TrocoDinheiro = Valores.TrocoDinheiro;
    b.TrocoCheque = Valores.TrocoCheque;
    b.TrocoCredito = Valores.TrocoCredito;
    b.Tipo = cbTipo->Text();
    b.ParcelasCartao = edtParcelas->Text().toInt();
    b.Autorizacao = edtAutorizacao->Text();
    b.DiasAtraso = edtDiasVenc->Text().toInt();
    b.DtPgto = DtPgto;
    b.UsuarioRecebeu = ch.Usuario;
    const int cob = cbCobrador->ItemIndex();
    // Without a chosen collector the field keeps its default; comissao_ was worked out for no
    // collector as well.
    if (cob >= 0) b.Cobrador = collectors_[cob];
    b.PcComissao = comissao_.Percentual;
    b.VlComissao = comissao_.Valor;
    b.Conta = Conta();
    b.ContaBoleto = ContaBoleto();
    b.Recebidos = Recebidos.Rows;
    b.Troco = Troco.Rows;
    b.ConsoleBase = ConsoleBase;
    b.ConsoleReceived = ConsoleReceived;
    b.Restante = Remaining;
    b.QuoteReference = QuoteReference;
    // The authorising user goes along only while there is a discount. An authorisation left over
    // from a discount since set to zero is not recorded.
    if (Valores.Desconto > Currency()) b.UsuarioAutorizou = autorizou_;
    // The console can also hand over no list of rows; the single row then forms a list of one,
    // carrying the whole interest and discount.
    if (b.Origem == BRG::Origem::Console && b.Selecionadas.isEmpty())
        b.Selecionadas = {{b.RecCodigo, b.Juros, b.Desconto}};

    BRG::TAmbiente a;
    a.Agora = Now();
    // Without dadosF, or without a loaded station or company row, the related fields keep their
    // defaults. The station code is taken only when it is not null.
    if (dadosF) {
        a.Usuario = dadosF->UserCode;
        a.ClosingRegister = dadosF->ClosingRegister;
        a.Replicacao = dadosF->ReplicationOn;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty() &&
            !dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->IsNull())
            a.Ecf = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        if (dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty()) {
            auto e = [&](const char* n) { return dadosF->qryEmpresa->FieldByName(QLatin1String(n))->AsString(); };
            a.CaixaDepartamento = e("CAIXA_DEPARTAMENTO") == QLatin1String("S");
            a.DescricaoCaixa = e("DESCRICAOCAIXA") == QLatin1String("S");
            a.Ramo = e("EMPRESA_RAMOATIVIDADE");
        }
    }
    // Handed to Post, which calls it when the user may word the description of a bank or cash
    // entry. Cancelling the question returns the proposed text, so the posting goes on.
    const BRG::TDescrever ask = [](bool banco, const QString& proposta) {
        QString text = proposta;
        InputQuery(banco ? QStringLiteral("Movimentação bancária") : QStringLiteral("Movimentação de caixa"),
                   banco ? QStringLiteral("Descrição Banco") : QStringLiteral("Descrição no Caixa"), text);
        return text;
    };
    // Filled before the posting from the values that were checked, so the receipt shows what the
    // user confirmed. recibo() reads it afterwards.
    ReceiptCopy = {};
    ReceiptCopy.Origem = Origin;
    ReceiptCopy.Receber = BxMoney(Valores.Receber);
    ReceiptCopy.Dinheiro = BxMoney(Valores.Dinheiro);
    ReceiptCopy.Cartao = BxMoney(Valores.Banco);
    ReceiptCopy.Cheque = BxMoney(Valores.Cheque);
    ReceiptCopy.Recebido = BxMoney(TotalReceived);
    ReceiptCopy.TotalTroco = BxMoney(ch.TotalTroco);
    ReceiptCopy.PaymentMode = PaymentMode;
    ReceiptCopy.Restante = Remaining;
    ReceiptCopy.ValorReceber = Valores.Receber;
    ReceiptCopy.ValorRecebido = TotalReceived;
    try {
        Result = BRG::Post(*db_, b, a, ask);
    } catch (const rtl::Exception& e) {
        // After a failure the form stays open with amounts and cheques untouched, and Settled
        // stays false, so the user can correct the entry and press the button again.
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    // Set before the form closes, since OnClose empties the cheque lists of a settlement that was
    // not posted. A failed receipt is handled inside recibo() and does not take this back.
    Settled = true;
    recibo();
    if (!(principalF && principalF->QuickSaleMode)) MessageDlg(BRG::kSucesso, mtInformation, {mbOK});
    const bool gaveta =
        dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty() &&
        dadosF->qryECF->FieldByName(QStringLiteral("ECF_GAVETAFISCAL"))->AsString() == QLatin1String("S");
    // The timer is started unless the station's ECF_GAVETAFISCAL is S; a station row that is not
    // loaded counts as not S.
    if (!gaveta && principalF && principalF->Timer1) principalF->Timer1->SetEnabled(true);
    SetModalResult(mrOk);
}

namespace cadBaixaReceberU {

// Makes the screen available by name. The form copies the request when it is created, so the
// opener fills BaixaReceberPedido() first; it is cleared after closing so that the next opening
// does not pick up the same row.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadBaixaReceberF"), [](TprincipalF&) {
        TcadBaixaReceberF form(nullptr);
        form.ShowModal();
        BaixaReceberPedido() = {};
    });
}

// Turns the console's selected rows, or the current one, into a single request, opens the screen
// and refreshes the console afterwards. The rows are read again from RECEBER, so the amounts
// handed over are those in the database and not those displayed.
void SettleFromConsole(TcadConsultaReceberF& console)
{
    TQuery* q = console.qryReceber;
    if (!q->Active() || q->IsEmpty() || !principalF) return;
    std::vector<int> rows = console.suiDBGrid1->SelectedRows();
    // Grid rows count from 0 and RecNo from 1, hence the - 1 here and the + 1 in the loop below.
    if (rows.empty()) rows = {q->RecNo() - 1};
    // The loop moves the query the grid is showing. The record number is kept to return to it, and
    // the current row's code and department are read before the first move.
    const int keep = q->RecNo();
    const int current = q->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    const int department = q->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->IsNull()
                               ? -1
                               : q->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
    QList<int> codes;
    for (int r : rows) {
        q->SetRecNo(r + 1);
        const int code = q->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
        if (code > 0) codes << code;
    }
    q->SetRecNo(keep);
    TDatabase& db = *dadosF->Dados;
    const ReceberRules::TJuros juros = ReceberRules::ReadJuros(db);
    const rtl::TDateTime today = console.Hoje != 0 ? console.Hoje : rtl::Date();
    QList<ConsultaReceberGridRules::TLinhaBaixa> linhas;
    TBaixaReceberPedido p;
    for (int code : codes) {
        TQuery r(&db);
        r.SQL.SetText(QStringLiteral("SELECT * FROM RECEBER WHERE REC_CODIGO = :pCodigo"));
        r.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
        r.Open();
        // A row no longer in the table is skipped; if that leaves none, nothing is opened.
        if (r.IsEmpty()) continue;
        const ReceberRules::TParcela x = ReceberRules::ReadParcela(r);
        ConsultaReceberGridRules::TLinhaBaixa l;
        l.Baixada = x.BoRecebida == QLatin1String("S");
        l.Restante = ReceberRules::ShownRemaining(x);
        l.VlDesconto = x.VlDesconto;
        l.RecDinheiro = x.VlRecDinheiro;
        l.RecCheque = x.VlRecCheque;
        l.RecBanco = x.VlRecBanco;
        l.RecDeposito = x.VlRecDeposito;
        l.RecBoleto = x.VlRecBoleto;
        l.RecCredcli = x.VlRecCredcli;
        l.CartaoCredito = x.VlCartaoCredito;
        l.TrocoDinheiro = x.VlTrocoDinheiro;
        l.TrocoCheque = x.VlTrocoCheque;
        l.TrocoCredito = x.VlTrocoCredito;
        l.DtVencimento = ReceberRules::ReferenceDueDate(x);
        // Interest is counted only when the settings have it joined to the amount; otherwise the
        // row goes on with 0.
        l.Juros = juros.Joined ? ReceberRules::InterestAmount(x, juros, today) : 0;
        l.ComBoleto = x.BoletoCodigo.value_or(0) > 0;
        l.Parcela = x.Parcela.value_or(0);
        l.Nf = x.Nf ? QString::number(*x.Nf) : QString();
        linhas << l;
        // Filled in step with linhas, so each row keeps its own interest, rounded to cents, and
        // its own discount beside the totals worked out below.
        p.Selecionadas.append({code, rtl::RoundCents(Currency(l.Juros)), x.VlDesconto});
    }
    if (linhas.isEmpty()) return;
    // The rules for combining rows matter from two rows up. A single row already settled is turned
    // away further down without a message.
    const QString refusal = linhas.size() > 1 ? ConsultaReceberGridRules::HandOverRefusal(linhas) : QString();
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtInformation, {mbOK});
        return;
    }
    if (linhas.size() == 1 && linhas[0].Baixada) return;
    const ConsultaReceberGridRules::TRepasse t =
        ConsultaReceberGridRules::HandOver(linhas, today, juros.Apos, juros.PcMes.value_or(0) > 0);
    p.Origin = BaixaReceberGrava::Origem::Console;
    // The current row leads when it is among the selected ones, otherwise the first selected row
    // does. codes cannot be empty here, because linhas is not.
    p.RecCodigo = codes.contains(current) ? current : codes.first();
    // The totals arrive as raw currency units, so FromRaw takes them as they are; converting them
    // as ordinary numbers would change their scale.
    p.ConsoleBase = Currency::FromRaw(t.Base);
    p.ConsoleReceived = Currency::FromRaw(t.Recebido);
    p.Juros = Currency::FromRaw(t.Juros);
    p.Desconto = Currency::FromRaw(t.Desconto());
    p.DiasAtraso = t.DiasAtraso;
    p.TodosComBoleto = t.TodosComBoleto;
    p.CodDepartamento = department;
    BaixaReceberPedido() = p;
    // Cleared so that a mark left by a sale does not enter into the origin worked out in FormShow.
    principalF->BaixaDaVenda = false;
    // Raised only while the screen is open. recibogrande() reads it to choose the change shown on
    // the receipt, so it must be set before Open and lowered after the modal form has closed.
    principalF->ReceivablesConsoleTask = true;
    PrincipalScreens::Open(QStringLiteral("TcadBaixaReceberF"), *principalF);
    principalF->ReceivablesConsoleTask = false;
    // Open returns here even when the screen did not run, so the request is cleared here too and
    // cannot be taken up by a later opening.
    BaixaReceberPedido() = {};
    console.Filtrar();
}

} // namespace cadBaixaReceberU
