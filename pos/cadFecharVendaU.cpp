// The checkout dialog: its layout, the opening that prepares the payment row, the recomputation
// and the form-wide keys. The payment fields' handlers are in cadFecharVendaUCampos.cpp.

#include "pos/cadFecharVendaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadChequesTerceirosU.h"
#include "pos/cadFecharVendaClienteRules.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoU.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QMetaObject>

namespace FV = cadFecharVendaRules;
using FuncoesU::AmountFromText;
using FuncoesU::OnlyDigits;
using rtl::Currency;
using rtl::RoundCents;

namespace {

// The two masks serve the same columns: with a comma as the decimal sign, 1234.5 is shown as
// 1.234,50 but edited as 1234,50, so the cashier never types among grouping points.
const QString kCheckoutShown = QStringLiteral("###,###,##0.00");
const QString kCheckoutEdit = QStringLiteral("########0.00");
constexpr TColor kCheckoutBackground = 16442840;
constexpr TColor kCheckoutPanel = 13986304;
constexpr TColor kCheckoutDisabled = 16756318;

// The bounds count from the parent's corner, so a control placed in Panel1 sits 4 pixels further
// right and down in the form than its numbers say. The name must be plain Latin-1 text.
template <class C> C* MakeCheckout(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    return c;
}

// The money columns of the payment row, shown and edited in the dialog's formats.
const char* const kCheckoutMoneyColumns[] = {"VL_PARCELA",        "VL_RECEBER",          "VL_RESTANTE",
                                             "VL_JUROS",          "VL_DESCONTO",         "VL_REC_DINHEIRO",
                                             "VL_REC_BANCO",      "VL_CARTAO_CREDITO",   "VL_REC_CHEQUE",
                                             "VL_REC_CONTRAVALE", "VL_REC_OUTROS",       "VL_REC_CREDCLI",
                                             "VL_TROCO_DINHEIRO", "VL_TROCO_CONTRAVALE", "VL_TROCO_CREDITO",
                                             "VL_TROCO_BANCO",    "VL_TROCO_CHEQUE"};

} // namespace

// Holds one hook for the whole program, not one per dialog: the function-local static is created
// at the first call and returned by reference, so whoever installs the recording assigns to the
// result. It stays empty until then, and encerra tests for that.
std::function<void(TcadFecharVendaF&)>& TcadFecharVendaF::Recording()
{
    static std::function<void(TcadFecharVendaF&)> recording;
    return recording;
}

// The database is chosen in a fixed order: the point of sale's own, then db, then the default one
// of dadosF. With pos given, db is ignored; with neither, dadosF must already exist. A null pos
// also means that the sale's header is changed through ownRow_ instead of the screen.
TcadFecharVendaF::TcadFecharVendaF(TcadVendaMercadoF* pos, QWidget* owner, TDatabase* db)
    : TForm(owner), Pos(pos), Banco(pos  ? pos->BancoDefault
                                    : db ? db
                                         : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadFecharVendaF"));
    SetCaption(QStringLiteral("Fechar Venda"));
    SetClientSize(829, 616);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    SetColor(kCheckoutBackground);
    // A buffer of the payment row being typed: the recording writes it through MoneyRows.
    tbReceber = cadVendaMercadoDados::NewReceiptsBuffer(Banco);
    tbVenda = new TTable(Banco);
    tbVenda->Name = QStringLiteral("tbVenda");
    tbVenda->TableName = QStringLiteral("VENDA");
    tbVenda->SetUpdatesHandedOver(true);
    if (Pos) {
        // The point of sale's sale as its screen holds it: this row only shows it. The checkout's
        // changes are held and stored on the screen's row, whose store adds what every store of
        // the sale takes (its moment, user and register, the service number due); this row then
        // shows the screen's.
        tbVenda->SetViewOnly(true);
        // A payment row takes its key from the generator on insert, as the screen's did.
        tbReceber->OnNewRecord = [this](TDataSet* d) { cadVendaMercadoDadosTela::PutPaymentKey(*d, *Banco); };
        // The row is narrowed to the sale the screen has open at this moment. If nothing matches,
        // the table stays empty and the screen's held columns are not copied over it.
        tbVenda->SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(Pos->CurrentSale()));
        tbVenda->SetFiltered(true);
        tbVenda->Open();
        if (!tbVenda->IsEmpty()) PosHeaderWriter::ShowStored(*tbVenda, Pos->SaleRowColumns());
    } else {
        // The sale row without the point of sale only shows the sale: the header writer holds
        // the checkout's changes and stores them by the sale's key.
        ownRow_ = std::make_unique<PosHeaderWriter::TRowOfSale>(*tbVenda, *Banco, PosHeaderWriter::THooks{});
    }
    // Both sources must exist before Build, which binds the payment fields to dsReceber, and
    // before any use of Rows or SaleRow, which reach the tables through them.
    dsReceber = new TDataSource(tbReceber);
    dsVenda = new TDataSource(tbVenda);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    // Wire stores the control pointers in its handlers by value, so every control it names has to
    // be created by Build first.
    Build();
    Wire();
    BuildCustomerSide();
    // FormCreate
    KeysBlocked = true;
    InterestAmount = Currency();
    ReceiptNumber = 0;
}

TcadFecharVendaF::~TcadFecharVendaF()
{
    // The order matters. The header writer refers to tbVenda and goes before it; the change
    // handlers are cut so that tearing down the tables cannot call back into a dialog being
    // destroyed; the sources go before their tables. suiDBEdit11 is detached before the customer's
    // source is deleted, because the control itself is still alive here.
    ownRow_.reset();
    dsReceber->OnDataChange = nullptr;
    dsVenda->OnDataChange = nullptr;
    delete dsReceber;
    delete dsVenda;
    delete tbReceber;
    delete tbVenda;
    suiDBEdit11->SetDataSource(nullptr);
    delete dsCliente;
    delete tbCliente;
}

// Prepares the dialog to change the payment of a sale without the point of sale's row. It has to
// run before the dialog is shown: FormShow reads the sale's row from its first steps and tests
// ChangePaymentMode throughout, skipping the waiter's fee, the partial amount and the customer
// taken from the screen.
void TcadFecharVendaF::UseOwnRows(int sale)
{
    ChangePaymentMode = true;
    tbVenda->SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(sale));
    tbVenda->SetFiltered(true);
    tbVenda->Open();
    PosHeaderWriter::Touch(*tbVenda);
}

// Undoes the held changes where they are kept: in the header writer when the dialog works alone,
// otherwise on the screen's row. In the second case this dialog's row is only a copy and must be
// refreshed, or it would go on showing the dropped values.
void TcadFecharVendaF::DropSaleRowEdits()
{
    if (!Pos) {
        PosHeaderWriter::GiveUp(*SaleRow());
        return;
    }
    Pos->DropSaleEdits();
    ShowScreensRow();
}

void TcadFecharVendaF::BeginSaleChange()
{
    // The screen's row begins its change with the first column held on it.
    if (!Pos) PosHeaderWriter::Touch(*SaleRow());
}

// Applies the parts of a change in an order that must be kept: totals first, then figures already
// stored elsewhere, then the held columns, and the store last, so that it takes the columns held
// by this same change. A change with only held columns writes nothing to the database from here,
// and an empty one does nothing.
void TcadFecharVendaF::ChangeSale(const FV::TSaleChange& change)
{
    if (change.Store || change.Totals) BeginSaleChange();
    if (change.Totals) StoreSaleTotals(*change.Totals);
    if (!change.Shown.isEmpty()) ShowSaleStored(change.Shown);
    if (!change.Held.isEmpty()) HoldSaleColumns(change.Held);
    if (change.Store) StoreSale();
}

void TcadFecharVendaF::StoreSale()
{
    if (!Pos) {
        // The checkout goes on changing the sale after a store.
        PosHeaderWriter::Post(*SaleRow());
        PosHeaderWriter::Touch(*SaleRow());
        return;
    }
    // No columns are passed because HoldSaleColumns has already left them on the screen's row. The
    // refresh that follows brings back what the store itself added.
    Pos->PostSaleColumns({});
    ShowScreensRow();
}

// Copies the screen's held columns onto this dialog's row. It does nothing without the point of
// sale, or while the row is closed or empty, so callers need not check.
void TcadFecharVendaF::ShowScreensRow()
{
    if (Pos && SaleRow()->Active() && !SaleRow()->IsEmpty())
        PosHeaderWriter::ShowStored(*SaleRow(), Pos->SaleRowColumns());
}

// With the point of sale the columns are kept on the screen's row and mirrored on this one at
// once. The mirror is needed because the dialog reads its own row straight after a change, as
// FormShow does with COD_CLIENTE to settle CustomerCode.
void TcadFecharVendaF::HoldSaleColumns(const SaleLines::TColumns& columns)
{
    if (!Pos) {
        PosHeaderWriter::Write(*SaleRow(), columns);
        return;
    }
    Pos->KeepSaleColumns(columns);
    PosHeaderWriter::ShowStored(*SaleRow(), columns);
}

// Writes the totals and then hands the same columns to the screen, so that its row and this one
// agree on what the database now has.
void TcadFecharVendaF::StoreSaleTotals(const SaleDocument::TTotalsWrite& w)
{
    cadVendaMercadoDadosTela::StoreShownTotals(*Banco, *SaleRow(), w);
    if (Pos) Pos->ShowStoredSaleColumns(SaleDocument::StoredColumns(w));
}

// Only refreshes the two rows; the figures must already be in the database when this is called.
void TcadFecharVendaF::ShowSaleStored(const SaleLines::TColumns& columns)
{
    cadVendaMercadoDadosTela::ShowSaleColumns(*SaleRow(), columns);
    if (Pos) Pos->ShowStoredSaleColumns(columns);
}

TDataSet* TcadFecharVendaF::Rows() const { return dsReceber->DataSet(); }

TDataSet* TcadFecharVendaF::SaleRow() const { return dsVenda->DataSet(); }

// Reads the number from the row on each call, so it follows the sale that the row's filter
// selects.
int TcadFecharVendaF::SaleNumber() const { return SaleRow()->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(); }

// Gives an empty text when the company's data is closed or lacks the column. Callers compare with
// "S", so a missing setting counts as switched off, and a number read from it becomes 0.
QString TcadFecharVendaF::Empresa(const QString& column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

// Works like Empresa for the register's settings, and also gives an empty text when there is no
// register row, which is how a station without one ends up with no waiter's fee.
QString TcadFecharVendaF::Station(const QString& column) const
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

// Creates the controls and ties the payment fields to their columns, with no events yet. The tab
// numbers run down the left column from 0 to 9 and then through the right one from 10 on, so a new
// field needs its number fitted into that path.
void TcadFecharVendaF::Build()
{
    Panel1 = MakeCheckout<TPanel>(this, "Panel1", 4, 4, 821, 608);
    Panel1->SetColor(kCheckoutPanel);
    Panel1->SetBevelOuter(bvNone);
    QWidget* p = Panel1;
    auto caption = [p](const char* name, const char* text, int left, int top, int width = 120) {
        // The height is fixed at 18. The name is read as Latin-1 but the text as UTF-8, because
        // the captions carry accents.
        TLabel* l = MakeCheckout<TLabel>(p, name, left, top, width, 18);
        // Bold first: the caption's size follows the font.
        l->Font().SetColor(clWhite);
        l->Font().SetBold(true);
        l->SetCaption(QString::fromUtf8(text));
        return l;
    };
    // Binds the field to a column of the payment row, so what is typed lands there and calcula can
    // read it back. Fields of other tables must not be made with this helper.
    auto edit = [this, p](const char* name, const char* column, int left, int top, int width, int tab) {
        TDBEdit* e = MakeCheckout<TDBEdit>(p, name, left, top, width, 30);
        e->SetDataSource(dsReceber);
        e->SetDataField(QString::fromLatin1(column));
        e->Font().SetSize(14);
        e->SetTabOrder(tab);
        return e;
    };

    // Left column.
    caption("Label5", "Dinheiro", 10, 10);
    suiDBEdit6 = edit("suiDBEdit6", "VL_REC_DINHEIRO", 10, 28, 180, 0);
    Label4 = caption("Label4", "Cartão", 10, 64);
    caption("Label6", "DÉBITO", 10, 82, 80);
    suiDBEdit1 = edit("suiDBEdit1", "VL_REC_BANCO", 10, 100, 120, 1);
    caption("Label7", "CRÉDITO", 136, 82, 80);
    suiDBEdit9 = edit("suiDBEdit9", "VL_CARTAO_CREDITO", 136, 100, 120, 2);
    caption("Label8", "PARC.", 262, 82, 50);
    suiDBEdit10 = edit("suiDBEdit10", "PARCELAS_CARTAO", 262, 100, 50, 3);
    caption("Label9", "Cód.Aut.Cartão:", 10, 136);
    suiDBEdit15 = edit("suiDBEdit15", "REC_AUTORIZACAO_CARTAO", 136, 134, 176, 4);
    caption("Label10", "Cheque", 10, 172);
    suiDBEdit2 = edit("suiDBEdit2", "VL_REC_CHEQUE", 10, 190, 180, 5);
    FlatButton8 = MakeCheckout<TButton>(p, "FlatButton8", 196, 190, 116, 30);
    FlatButton8->SetCaption(QStringLiteral("Terceiros"));
    FlatButton8->SetTabStop(false);
    caption("Label11", "Contra Vale", 10, 226);
    suiDBEdit13 = edit("suiDBEdit13", "VL_REC_CONTRAVALE", 10, 244, 180, 6);
    caption("Label12", "Online/MultVale", 10, 280, 180);
    suiDBEdit14 = edit("suiDBEdit14", "VL_REC_OUTROS", 10, 298, 180, 7);
    caption("Label13", "&Desconto", 10, 334);
    caption("Label14", "R$", 10, 352, 30);
    suiDBEdit4 = edit("suiDBEdit4", "VL_DESCONTO", 10, 370, 120, 8);
    caption("Label15", "%", 136, 352, 30);
    suiDBEdit3 = edit("suiDBEdit3", "PC_DESCONTO", 136, 370, 80, 9);
    FlatButton2 = MakeCheckout<TButton>(p, "FlatButton2", 222, 370, 90, 30);
    FlatButton2->SetCaption(QStringLiteral("F&idelidade"));
    FlatButton2->SetTabStop(false);

    // Right column.
    caption("Label16", "&Cliente:", 340, 10);
    FlatEdit8 = MakeCheckout<TEdit>(p, "FlatEdit8", 340, 28, 300, 28);
    FlatEdit8->SetTabOrder(10);
    suiButton2 = MakeCheckout<TButton>(p, "suiButton2", 646, 28, 80, 28);
    suiButton2->SetCaption(QStringLiteral("A&lterar"));
    suiButton13 = MakeCheckout<TButton>(p, "suiButton13", 730, 28, 80, 28);
    suiButton13->SetCaption(QStringLiteral("&Novo"));
    caption("Label17", "Identificação Cupom", 340, 62, 180);
    FlatEdit2 = MakeCheckout<TEdit>(p, "FlatEdit2", 340, 80, 230, 26);
    FlatEdit2->SetTabOrder(11);
    caption("Label19", "CPF/CNPJ:", 580, 62);
    FlatEdit1 = MakeCheckout<TEdit>(p, "FlatEdit1", 580, 80, 230, 26);
    FlatEdit1->SetTabOrder(12);
    suiCheckBox1 = MakeCheckout<TCheckBox>(p, "suiCheckBox1", 340, 114, 260, 20);
    suiCheckBox1->SetCaption(QStringLiteral(" DEIXAR TROCO COMO CRÉDITO"));
    suiCheckBox1->SetVisible(false);
    suiCheckBox2 = MakeCheckout<TCheckBox>(p, "suiCheckBox2", 610, 114, 200, 20);
    suiCheckBox2->SetCaption(QStringLiteral("NÃO GERAR COB."));
    suiCheckBox3 = MakeCheckout<TCheckBox>(p, "suiCheckBox3", 610, 136, 200, 20);
    suiCheckBox3->SetCaption(QStringLiteral("SEM JUROS"));
    for (TCheckBox* c : {suiCheckBox1, suiCheckBox2, suiCheckBox3}) c->SetTabStop(false);
    caption("Label20", "CRÉDITO ATUAL", 340, 164, 150);
    // Made without the edit helper, which would bind it to the payment row: this is the credit the
    // customer has, while suiDBEdit12 beside it holds the part used in this payment.
    suiDBEdit11 = MakeCheckout<TDBEdit>(p, "suiDBEdit11", 340, 182, 150, 28);
    suiDBEdit11->SetEnabled(false);
    suiDBEdit11->SetTabOrder(14);
    caption("Label21", "CRÉDITO UTILIZADO", 500, 164, 160);
    suiDBEdit12 = edit("suiDBEdit12", "VL_REC_CREDCLI", 500, 182, 150, 15);
    Panel7 = MakeCheckout<TPanel>(p, "Panel7", 660, 164, 150, 50);
    Panel7->SetCaption(QStringLiteral("Limite Total:\nLimite Disponível:"));
    Panel7->SetVisible(false);
    suiDBCheckBox1 = MakeCheckout<TDBCheckBox>(p, "suiDBCheckBox1", 340, 220, 200, 20);
    suiDBCheckBox1->SetCaption(QStringLiteral(" Para Entrega"));
    suiDBCheckBox1->SetDataSource(dsReceber);
    suiDBCheckBox1->SetDataField(QStringLiteral("RECEBER_ENTREGA_SN"));
    suiDBCheckBox1->ValueChecked = QStringLiteral("S");
    suiDBCheckBox1->ValueUnchecked = QStringLiteral("N");
    suiDBCheckBox1->SetTabOrder(16);
    suiDBMemo1 = MakeCheckout<TDBMemo>(p, "suiDBMemo1", 340, 242, 470, 60);
    suiDBMemo1->SetDataSource(dsReceber);
    suiDBMemo1->SetDataField(QStringLiteral("RECEBER_END_ENTREGA"));
    suiDBMemo1->SetEnabled(false);
    suiDBMemo1->SetColor(kCheckoutDisabled);
    suiDBMemo1->SetTabOrder(17);
    caption("Label30", "À prazo", 340, 312);
    // Read-only because the remaining amount is a result: calcula overwrites VL_RESTANTE on each
    // recomputation.
    suiDBEdit16 = edit("suiDBEdit16", "VL_RESTANTE", 340, 330, 150, 18);
    suiDBEdit16->SetReadOnly(true);
    caption("Label31", "Parc.", 500, 312, 60);
    suiDBEdit5 = edit("suiDBEdit5", "RECEBER_NRPARCELAS", 500, 330, 60, 19);
    suiDBEdit5->SetEnabled(false);
    FlatButton13 = MakeCheckout<TButton>(p, "FlatButton13", 660, 312, 150, 50);
    FlatButton13->SetCaption(QStringLiteral("FECHAR"));
    FlatButton13->SetTabOrder(20);
    suiDBCheckBox2 = MakeCheckout<TDBCheckBox>(p, "suiDBCheckBox2", 340, 370, 120, 20);
    suiDBCheckBox2->SetCaption(QStringLiteral("A PRAZO"));
    suiDBCheckBox2->SetDataSource(dsReceber);
    suiDBCheckBox2->SetDataField(QStringLiteral("RECEBER_APRAZO"));
    // The box stores the letters S and N, and the opening, CalcState, Finish and the timer compare
    // the column with "S". Changing the letters here means changing them there.
    suiDBCheckBox2->ValueChecked = QStringLiteral("S");
    suiDBCheckBox2->ValueUnchecked = QStringLiteral("N");
    suiDBCheckBox2->SetTabOrder(21);
    caption("Label32", "DIAS P/ VENC.:", 470, 370, 110);
    suiDBEdit7 = edit("suiDBEdit7", "RECEBER_DIASVENC", 580, 366, 50, 22);
    suiDBEdit7->SetEnabled(false);
    caption("Label34", "VENCIMENTO TODO DIA:", 340, 400, 190);
    suiDBEdit8 = edit("suiDBEdit8", "RECEBER_DIAD", 580, 398, 50, 23);
    suiDBEdit8->SetEnabled(false);
    suiDBEdit8->SetReadOnly(true);
    Label1 = caption("Label1", "", 640, 400, 170);

    // Bottom band: the black shadow first, the coloured figure over it.
    auto figure = [p](const char* name, int left, int top, int width, TColor colour) {
        // Each amount in the band is two labels with the same text, such as the black one at 212,
        // 472 and the coloured one at 210, 470. The 2 pixels between them make the shadow, and
        // right alignment keeps the pair together as the figure grows. SetShadow must be used to
        // change them.
        TLabel* l = MakeCheckout<TLabel>(p, name, left, top, width, 34);
        l->Font().SetSize(20);
        l->Font().SetBold(true);
        l->Font().SetColor(colour);
        l->SetAlignment(taRightJustify);
        return l;
    };
    Label24 = caption("Label24", "&TAXA GARÇON:", 10, 452, 150);
    Label2 = figure("Label2", 12, 472, 180, clBlack);
    Label29 = figure("Label29", 10, 470, 180, clWhite);
    Label22 = caption("Label22", "VALOR CONTA:", 210, 452, 150);
    vlCompra = figure("vlCompra", 212, 472, 180, clBlack);
    Label28 = figure("Label28", 210, 470, 180, clWhite);
    Label23 = caption("Label23", "TOTAL PAGO:", 410, 452, 150);
    vlPago = figure("vlPago", 412, 472, 180, clBlack);
    Label27 = figure("Label27", 410, 470, 180, clWhite);
    Label25 = figure("Label25", 612, 442, 200, clBlack);
    Label18 = figure("Label18", 610, 440, 200, FV::kRed);
    vlTroco = figure("vlTroco", 612, 482, 200, clBlack);
    // The colour of this label is also state: Owed reads it. Starting red means that the sale
    // counts as unpaid until calcula has run once.
    Label26 = figure("Label26", 610, 480, 200, FV::kRed);
    FlatButton1 = MakeCheckout<TButton>(p, "FlatButton1", 410, 530, 400, 40);
    FlatButton1->SetCaption(QStringLiteral("CLIQUE PARA O TROCO EM CONTRA-VALE"));
    FlatButton1->SetVisible(false);
    FlatButton1->SetTabStop(false);
    Panel6 = MakeCheckout<TPanel>(p, "Panel6", 10, 530, 300, 40);
    Panel6->SetCaption(QStringLiteral("DEVOLUÇÃO"));
    Panel6->SetColor(clRed);
    Panel6->SetVisible(false);
    // vlCompra is more than a display, since CalcState reads its caption back as the bill's
    // amount. It therefore needs a readable number from the start.
    for (TLabel* l : {Label2, Label29, vlCompra, Label28, vlPago, Label27, vlTroco, Label26})
        l->SetCaption(QStringLiteral("0,00"));
}

// Connects the controls built before. The payment fields share five handlers that receive the
// field itself, so the behaviour of a single field is chosen inside those handlers and not here.
void TcadFecharVendaF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // A payment field that is missing from this list gets no entry, exit or key handling at all.
    // suiDBEdit16 is left out because it is read-only.
    for (TDBEdit* f : {suiDBEdit6, suiDBEdit1, suiDBEdit9, suiDBEdit10, suiDBEdit15, suiDBEdit2, suiDBEdit13,
                       suiDBEdit14, suiDBEdit4, suiDBEdit3, suiDBEdit12, suiDBEdit5, suiDBEdit7, suiDBEdit8}) {
        f->OnEnter = [this, f](TObject*) { PaymentEnter(f); };
        f->OnExit = [this, f](TObject*) { PaymentExit(f); };
        f->OnKeyDown = [this, f](TObject*, Word& k, TShiftState sh) { PaymentKeyDown(f, k, sh); };
        f->OnKeyPress = [this, f](TObject*, QChar& k) { PaymentKeyPress(f, k); };
        f->OnClick = [this, f](TObject*) { PaymentClick(f); };
    }
    suiCheckBox2->OnClick = [this](TObject* s) { suiCheckBox2Click(s); };
    suiCheckBox3->OnClick = [this](TObject* s) { suiCheckBox2Click(s); };
    suiDBCheckBox1->OnClick = [this](TObject* s) { suiDBCheckBox1Click(s); };
    suiDBCheckBox2->OnClick = [this](TObject* s) { suiDBCheckBox2Click(s); };
    // The decision is put off to the timer, whose interval is 1 millisecond, so that it is taken
    // after the change of focus has finished and not in the middle of it.
    suiDBCheckBox2->OnExit = [this](TObject*) { Timer1->SetEnabled(true); };
    suiDBMemo1->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    FlatButton13->OnClick = [this](TObject* s) { FlatButton13Click(s); };
    FlatButton13->installEventFilter(this);
    FlatButton8->OnClick = [this](TObject* s) { FlatButton8Click(s); };
    FlatButton1->OnClick = [this](TObject*) {
        // The cashier chooses the kind of change by hand.
        ChangeKindChosen = true;
        // The button's caption is the only record of which way the next click goes, and it names
        // the kind not yet in force. With "CLIQUE PARA O TROCO EM CONTRA-VALE" a click turns the
        // band to "C.VALE" and offers cash; the next click turns it back to "TROCO". The text must
        // stay identical wherever it is written.
        const bool toVoucher = FlatButton1->Caption() == QLatin1String("CLIQUE PARA O TROCO EM CONTRA-VALE");
        SetShadow(Label25, Label18, toVoucher ? QStringLiteral("C.VALE") : QStringLiteral("TROCO"));
        FlatButton1->SetCaption(toVoucher ? QStringLiteral("CLIQUE PARA O TROCO EM DINHEIRO")
                                          : QStringLiteral("CLIQUE PARA O TROCO EM CONTRA-VALE"));
    };
    dsReceber->OnDataChange = [this](TDataSource* s, TField* f) { dsReceberDataChange(s, f); };
}

// ---- Small helpers -------------------------------------------------------------------------

void TcadFecharVendaF::SetShadow(TLabel* shadow, TLabel* label, const QString& caption)
{
    shadow->SetCaption(caption);
    label->SetCaption(shadow->Caption());
}

TField* TcadFecharVendaF::Col(const char* name) const { return Rows()->FieldByName(QString::fromLatin1(name)); }

Currency TcadFecharVendaF::Money(const char* name) const { return Col(name)->AsCurrency(); }

// Skips the write when the column already has the value, so a recomputation that changes nothing
// does not touch the row. A null column is written even for zero: it reads as zero, and the
// comparison alone would leave it null.
void TcadFecharVendaF::SetMoney(const char* name, Currency value)
{
    // The columns are doubles: written already rounded to the four places of the sums.
    if (Col(name)->IsNull() || Money(name) != value) Col(name)->SetAsCurrency(value);
}

// An inserted row counts as well as an edited one. The row that FormShow prepares is in the insert
// state from the start.
bool TcadFecharVendaF::Editing() const
{
    const TDataSetState s = Rows()->State();
    return s == dsEdit || s == dsInsert;
}

int TcadFecharVendaF::Consumer() const { return Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt(); }

// Takes the answer from the colour that the last calcula gave the balance, so it is only as fresh
// as that call. Yellow or anything else but red counts as covered.
bool TcadFecharVendaF::Owed() const { return Label26->Font().Color() == FV::kRed; }

// One of the three is enough: a card code, a club card text or the blocked mark. A blocked
// customer is thus treated as identified even with both texts empty.
bool TcadFecharVendaF::IdentifiedCardCustomer() const
{
    return !CustomerCardCode.isEmpty() || !ClubCardText.isEmpty() || CustomerBlocked;
}

// Does nothing for a null, disabled or hidden control, so callers must not assume that the focus
// has moved. The opening relies on this, because it disables fields according to the company's
// settings before it sets the focus.
void TcadFecharVendaF::FocusSafe(TControl* control)
{
    if (control && control->Enabled() && control->Visible()) control->SetFocus();
}

// ---- Opening -------------------------------------------------------------------------------

void TcadFecharVendaF::FormShow(TObject*)
{
    TDataSet* venda = SaleRow();
    auto V = [venda](const char* c) { return venda->FieldByName(QString::fromLatin1(c)); };
    const int consumer = Consumer();
    // Gives an empty text when the user's data is closed or has no such column. Only an explicit
    // "N" hides the box for closing without charging.
    const QString user = [] {
        TDataSet* u = dadosF ? dadosF->qryUsuarios : nullptr;
        return u && u->Active() && u->FindField(QStringLiteral("VENDA_SEM_FINANCEIRO"))
                   ? u->FieldByName(QStringLiteral("VENDA_SEM_FINANCEIRO"))->AsString()
                   : QString();
    }();
    suiCheckBox2->SetVisible(user != QLatin1String("N"));
    // A recorded sale drops its earlier interest.
    if (ChangePaymentMode)
        ChangeSale(FV::SaleTotals(cadFecharVendaClienteRules::LinesTotals(
            *Banco, SaleNumber(), cadFecharVendaClienteRules::TLinesTotals::EarlierInterest)));
    // Closing is raised for the length of the customer setup, which makes the form's key handlers
    // ignore input meanwhile, and it is lowered again before the sale is changed.
    Closing = true;
    Panel7->SetVisible(false);
    for (TDBEdit* e : {suiDBEdit11, suiDBEdit12}) {
        e->SetEnabled(false);
        e->SetColor(kCheckoutDisabled);
    }
    tbCliente->SetFilter(QStringLiteral("COD_CLIENTE=") + QString::number(CustomerCode));
    tbCliente->SetFiltered(true);
    tbCliente->Open();
    CustomerCardCode.clear();
    AccountDeclined = false;
    if (V("COD_CLIENTE")->AsInteger() == consumer) {
        SetCustomerName(QStringLiteral("*CONSUMIDOR"));
        FlatEdit2->SetText(QStringLiteral("*CONSUMIDOR"));
        FlatEdit1->SetText(QString());
    }
    Closing = false;
    BeginSaleChange();
    // The sale date is set by the recording in its transaction: a cancelled checkout leaves
    // the sale (and a delivery's order date) as it was.
    if (!ChangePaymentMode && Pos) {
        // Held only when it differs, so an unchanged customer causes no change of the sale.
        if (V("COD_CLIENTE")->AsInteger() != CustomerCode) ChangeSale(FV::SaleCustomer(CustomerCode));
        SetCustomerName(Pos->CustomerShown());
        Pos->Closing = true; // the screen ignores this sale being closed elsewhere
        ReturnMode = Pos->ReturnSale();
        if (ReturnMode) FlatButton1->SetVisible(false);
        PartialPayment = Pos->PartialAmount > Currency();
    }
    // Read again from the row after the possible change above. Zero, a negative code and the
    // consumer's own code all end as the consumer: if that is 1, a row with 0 gives 1 and a row
    // with 57 gives 57.
    CustomerCode = V("COD_CLIENTE")->AsInteger() != consumer && V("COD_CLIENTE")->AsInteger() > 0
                       ? V("COD_CLIENTE")->AsInteger()
                       : consumer;
    const bool fee = Station(QStringLiteral("ECF_COMISSAO")) == QLatin1String("S");
    // The same pair of labels serves two amounts. On a register that charges the waiter's fee it
    // shows the fee, otherwise it is titled as interest; calcula puts its interest text into the
    // same place.
    Label24->SetCaption(fee ? QStringLiteral("&TAXA GARÇON:") : QStringLiteral("VALOR JUROS:"));
    if (!ChangePaymentMode && Pos) {
        // Sales that must be paid at once keep cash and discount usable, while cards, cheque,
        // voucher, the other means and the customer search are closed.
        if (Empresa(QStringLiteral("EMPRESA_SOMENTEAVISTA")) == QLatin1String("S") || Pos->PaidAtOnceOnly())
            for (TControl* c : std::initializer_list<TControl*>{suiDBEdit1, suiDBEdit9, suiDBEdit10, suiDBEdit2,
                                                                suiDBEdit13, suiDBEdit14, FlatEdit8})
                c->SetEnabled(false);
        if (Empresa(QStringLiteral("EMPRESA_RAMOATIVIDADE")) == QLatin1String("HOTEL"))
            for (TControl* c : std::initializer_list<TControl*>{suiDBEdit13, suiDBEdit14, FlatEdit8})
                c->SetEnabled(false);
        // In a return the amounts are not the cashier's to type, so the payment, discount and
        // customer controls are closed and the red panel is shown. The finish button stays enabled
        // and gets the focus later.
        if (ReturnMode) {
            for (TControl* c : std::initializer_list<TControl*>{
                     suiDBEdit6, suiDBEdit1, suiDBEdit9, suiDBEdit10, suiDBEdit2, suiDBEdit13, suiDBEdit14, suiDBEdit4,
                     suiDBEdit3, FlatEdit8, FlatEdit2, FlatEdit1, suiButton2, suiButton13})
                c->SetEnabled(false);
            suiDBEdit6->SetReadOnly(true);
            Panel6->SetTop(456);
            Panel6->SetVisible(true);
        }
    }
    if (!ChangePaymentMode && Pos) {
        Pos->DropLineEdits();
        BeginSaleChange();
    }
    // The payment row.
    TDataSet* rec = Rows();
    // A row left over from an earlier showing is cancelled first, so that the insert below starts
    // empty and does not carry old amounts.
    if (Editing()) rec->Cancel();
    if (!rec->Active()) rec->Open();
    // Done after opening, when the row's fields can be found. FindField lets a column that the
    // table lacks be passed over.
    for (const char* c : kCheckoutMoneyColumns) {
        if (TField* f = rec->FindField(QString::fromLatin1(c))) {
            f->DisplayFormat = kCheckoutShown;
            f->EditFormat = kCheckoutEdit;
        }
    }
    // The handler is unhooked while the columns are filled one by one, since the half-filled row
    // would otherwise trigger it at each step. It is put back just before the first calcula.
    dsReceber->OnDataChange = nullptr;
    rec->Insert();
    // The number is drawn from the Firebird generator, which is outside transactions: a checkout
    // that is cancelled leaves a gap in the keys and the number is not given out again.
    // RDB$DATABASE serves as a table with exactly one row.
    ReceiptKey = Banco
                     ->QueryValue(QStringLiteral(
                         "SELECT FIRST 1 cast(GEN_ID(GEN_RECEBER_ID,1) as integer) AS NOVOID FROM RDB$DATABASE"))
                     .toInt();
    Col("REC_CODIGO")->SetAsInteger(ReceiptKey);
    Col("ECF_CODIGO")->SetAsInteger(Station(QStringLiteral("ECF_CODIGO")).toInt());
    Col("NOTA_FISCAL")->SetAsInteger(V("NOTA_FISCAL")->AsInteger());
    Col("NF")->SetAsVariant(V("NF")->Value());
    Col("BO_RECEBIDA")->SetAsString(QStringLiteral("S"));
    Col("USUARIO_RECEBEU")->SetAsVariant(V("USUARIO_CODIGO")->Value());
    Col("COD_DEPARTAMENTO")->SetAsInteger(0);
    if (!ChangePaymentMode && !V("VENDA_ENTREGAR_OBS")->AsString().isEmpty()) {
        Col("RECEBER_ENTREGA_SN")->SetAsString(QStringLiteral("S"));
        Col("RECEBER_END_ENTREGA")->SetAsString(V("VENDA_ENTREGAR_OBS")->AsString());
    }
    Col("USUARIO_CODIGO")->SetAsInteger(dadosF ? dadosF->UserCode : 0);
    const int saleCustomer = V("COD_CLIENTE")->AsInteger();
    // A sale to a known customer opens as deferred, and a sale to the consumer as paid at once.
    // Changing a recorded payment starts from the consumer and "N" even if the sale has a
    // customer, and leaves the customer of the sale untouched.
    if (!ChangePaymentMode && saleCustomer > 0 && saleCustomer != consumer) {
        Col("COD_CLIENTE")->SetAsInteger(saleCustomer);
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("S"));
    } else {
        Col("COD_CLIENTE")->SetAsInteger(consumer);
        if (!ChangePaymentMode && saleCustomer != consumer) ChangeSale(FV::SaleCustomer(consumer));
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
        if (ChangePaymentMode) {
            SetCustomerName(QStringLiteral("*CONSUMIDOR"));
            FlatEdit1->SetText(V("NOTA_CPFCNPJ")->AsString());
            FlatEdit2->SetText(V("NOTA_IDENTIFICACAO")->AsString());
        }
    }
    Col("COD_SETOR")->SetAsInteger(-16);
    // No installation keeps a branch name yet: every register is the head office's.
    const QString branch;
    Col("DESCRICAO")
        ->SetAsString(QStringLiteral("CAIXA: ") +
                      cadVendaMercadoRules::EffectiveCashNumber(dadosF ? dadosF->RegisterNumber : QString()) +
                      (branch.isEmpty() ? QStringLiteral(" - MATRIZ") : QStringLiteral(" - FILIAL: ") + branch));
    // A sale without a date takes the present moment. The payment and sale columns keep the time
    // of day, while the due and scheduled ones keep the date alone.
    const rtl::TDateTime saleDate = V("DT_VENDA")->IsNull() ? rtl::Now() : V("DT_VENDA")->AsDateTime();
    Col("DT_PGTO")->SetAsDateTime(saleDate);
    Col("DT_VENDA")->SetAsDateTime(saleDate);
    Col("DT_VENCIMENTO")->SetAsDateTime(rtl::DateOf(saleDate));
    Col("DT_PROGRAMACAO")->SetAsDateTime(rtl::DateOf(saleDate));
    const Currency partialPaid = V("NOTA_TOT_REC_PARCIAL")->AsCurrency();
    // After partial receipts this one takes the next number: with 1 and 2 already recorded it
    // becomes 3. Without any partial amount on the sale the table is not asked and the number is
    // 1.
    Col("PARCELA")->SetAsInteger(
        partialPaid > Currency()
            ? Banco->QueryValue(QStringLiteral("select max(parcela) from receber where nota_fiscal=?"),
                                {V("NOTA_FISCAL")->AsInteger()})
                      .toInt() +
                  1
            : 1);
    Col("USUARIO_CADASTROU")->SetAsString(dadosF ? dadosF->UserLogin : QString());
    // The column holds one character: the first of the sale's number.
    Col("PDV")->SetAsString(V("NF")->AsString().left(1));
    for (const char* c : {"VL_REC_CREDCLI", "VL_DESCONTO", "VL_CARTAO_CREDITO"}) SetMoney(c, Currency());
    Col("PARCELAS_CARTAO")->SetAsInteger(0);
    WaiterFee = Currency();
    FeeLine.reset();
    // The waiter's fee.
    const Currency total = V("TOTAL_LIQUIDO")->AsCurrency();
    if (!ChangePaymentMode && Pos && fee && !PartialPayment) {
        // The stored rate may use a point, so it is turned into a comma before the conversion. An
        // empty or unreadable rate gives 0.
        const Currency rate(
            Station(QStringLiteral("ECF_TAXA")).replace(QLatin1Char('.'), QLatin1Char(',')).isEmpty()
                ? 0.0
                : rtl::StrToFloatDef(Station(QStringLiteral("ECF_TAXA")).replace(QLatin1Char('.'), QLatin1Char(',')),
                                     0));
        // The product keeps four decimals and is rounded to cents only for the line: 10 percent of
        // 85.57 is 8.5570 and is charged as 8.56.
        const Currency feeAmount = total * rate / Currency(100);
        SetShadow(Label2, Label29, rtl::FormatCurr(kCheckoutShown, feeAmount));
        const Currency sold = RoundCents(feeAmount);
        // The fee is a line of the sale while the dialog is open; the recording drops it.
        FeeLine =
            SaleLines::ServiceChargeLine(*Banco, V("NOTA_FISCAL")->AsInteger(), sold, QStringLiteral("TAXA DO GARÇON"));
        // A blank table number would read as 0 and pass the limit, so the text is tested as well.
        // When either test fails WaiterFee stays zero, and VL_JUROS, set next, brings no fee into
        // the amount due.
        const int table = V("NOTA_MESA")->AsInteger();
        if (!V("NOTA_MESA")->AsString().trimmed().isEmpty() && table <= 499) WaiterFee = sold;
    }
    // The fee travels in the interest column. It has to be there before the amount due is summed,
    // because that sum reads it back from the row.
    SetMoney("VL_JUROS", WaiterFee);
    // The amount due.
    if (PartialPayment) {
        // A partial payment asks for exactly the amount given by the screen; neither the fee nor
        // the undoing of loyalty prices applies to it.
        SetMoney("VL_PARCELA", Pos->PartialAmount);
        SetMoney("VL_RECEBER", Pos->PartialAmount);
    } else {
        if (V("TOTAL_DESCONTO")->AsCurrency() > Currency()) {
            // Lines and header are written together; the row in edit shows them as stored.
            const Currency undone = SaleLines::UndoLoyaltyPrices(*Banco, V("NOTA_FISCAL")->AsInteger(), true);
            // What was taken off the lines returns to the total and leaves both discounts. With a
            // total of 95, discounts of 5 and 5 undone, the row shows a total of 100 and discounts
            // of 0.
            ChangeSale(FV::StoredFigures(SaleDocument::StoredColumns(
                SaleDocument::TTotalsWrite()
                    .Set(SaleDocument::TTotal::TotalLiquido, V("TOTAL_LIQUIDO")->AsCurrency() + undone)
                    .Set(SaleDocument::TTotal::DescontoProdutos, V("DESCONTO_PRODUTOS")->AsCurrency() - undone)
                    .Set(SaleDocument::TTotal::TotalDesconto, V("TOTAL_DESCONTO")->AsCurrency() - undone))));
        }
        // The total is read again because the step above may have raised it. With a total of 100,
        // a fee of 10 and 30 already received, 80 is due.
        const Currency due =
            V("TOTAL_LIQUIDO")->AsCurrency() + Money("VL_JUROS") - V("NOTA_TOT_REC_PARCIAL")->AsCurrency();
        SetMoney("VL_PARCELA", due);
        SetMoney("VL_RECEBER", due);
    }
    SetMoney("VL_REC_DINHEIRO", Currency());
    for (const char* c :
         {"VL_REC_BANCO", "VL_CARTAO_CREDITO", "VL_RESTANTE", "VL_REC_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CHEQUE",
          "VL_TROCO_DINHEIRO", "VL_TROCO_CONTRAVALE", "PC_DESCONTO", "VL_REC_CONTRAVALE", "VL_REC_OUTROS"})
        SetMoney(c, Currency());
    if (dadosF) dadosF->KeepEnterKey = false;
    // A return gives money back, so the whole amount starts out as change in the form of a
    // voucher.
    if (ReturnMode && !ChangePaymentMode) SetMoney("VL_TROCO_CONTRAVALE", Money("VL_RECEBER"));
    // A customer already chosen on the screen replaces the one settled above, in the dialog, in
    // the sale and in the payment row alike. All three must be changed together.
    if (!ChangePaymentMode && Pos && Pos->NextCustomer > 0) {
        CustomerCode = Pos->NextCustomer;
        ChangeSale(FV::SaleCustomer(CustomerCode));
        Col("COD_CLIENTE")->SetAsInteger(CustomerCode);
        SetCustomerName(Pos->CustomerShown());
        if (Empresa(QStringLiteral("EMPRESA_DESCONTOPORCLIENTE")) == QLatin1String("S")) {
            const double pc =
                Banco
                    ->QueryValue(QStringLiteral("select cli_pcdesconto from clientes where cod_cliente=?"),
                                 {CustomerCode})
                    .toDouble();
            // The customer's percentage also becomes the highest discount allowed. The exit
            // handler of the percentage field is called directly, as if the cashier had typed the
            // value and left the field.
            if (dadosF) dadosF->MaxDiscount = Currency(pc);
            Col("PC_DESCONTO")->SetAsFloat(pc);
            EntryText.clear();
            suiDBEdit3Exit(suiDBEdit3);
        }
    }
    if (ReturnMode) FocusSafe(FlatButton13);
    else {
        FocusSafe(suiDBEdit6);
        suiDBEdit6->SelectAll();
    }
    // Shows the bill without the fee: 110 due with a fee of 10 gives 100,00. It must be set before
    // calcula, which reads this caption as one of its inputs.
    SetShadow(vlCompra, Label28, rtl::FormatCurr(kCheckoutShown, Money("VL_RECEBER") - WaiterFee));
    dsReceber->OnDataChange = [this](TDataSource* s, TField* f) { dsReceberDataChange(s, f); };
    calcula();
    if (dadosF) dadosF->KeepEnterKey = true;
    // Cash is the starting kind; the finish button looks at this text to decide which field takes
    // the remaining amount.
    PaymentKind = QStringLiteral("DINHEIRO");
    // The Escape the original sends only leaves the debit field, as the platform's
    // Escape-to-previous does; it has no further meaning here.
    if (CustomerCode != consumer) {
        // Comes after calcula because Owed depends on its colour. An identified customer who still
        // owes is put on deferred payment.
        FilterCustomer(CustomerCode);
        CreditoCliente();
        if (Owed()) Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("S"));
        FocusSafe(suiDBEdit1);
        FocusSafe(suiDBEdit6);
    }
    if (!ChangePaymentMode && !V("NOTA_IDENTIFICACAO")->AsString().isEmpty())
        FlatEdit2->SetText(V("NOTA_IDENTIFICACAO")->AsString());
    // Keys have been swallowed by both key handlers since the constructor. They are let through
    // only now, when the row, the amounts and the focus are ready.
    KeysBlocked = false;
}

// ---- calcula -------------------------------------------------------------------------------

FV::TCalcState TcadFecharVendaF::CalcState() const
{
    // Gathers everything that Calcula needs besides the row, as a copy: changes made to it reach
    // the dialog only if the caller takes them back, as calcula does with InterestAmount.
    FV::TCalcState s;
    s.ValorConta = AmountFromText(vlCompra->Caption());
    s.WaiterFee = WaiterFee;
    s.InterestAmount = InterestAmount;
    s.CardChargeAmount = CardChargeAmount;
    s.CardCoversRest = CardCoversRest;
    // The rate is queried on each call, so a changed rate takes effect at the next recomputation.
    // With no row in the table it is 0.
    s.DeferredInterestPercent = Banco->QueryValue(QStringLiteral("select first 1 juros_aprazo from juros")).toDouble();
    s.NoInterest = suiCheckBox3->Checked();
    s.Deferred = Col("RECEBER_APRAZO")->AsString() == QLatin1String("S");
    s.SaleChargedInterest =
        SaleRow()->FieldByName(QStringLiteral("NOTA_COBROUJUROS"))->AsString() == QLatin1String("S");
    s.ChangeAsCredit = suiCheckBox1->Checked();
    s.ChangeKindChosen = ChangeKindChosen;
    // A return is calculated as such only at the point of sale, never while the payment of a
    // recorded sale is being changed.
    s.ReturnMode = ReturnMode && !ChangePaymentMode;
    return s;
}

// Copies only the amounts that feed the calculation. The remaining amount and the three kinds of
// change are left at zero, since they are results, and the number of card instalments is not
// copied.
FV::TPayment TcadFecharVendaF::Typed() const
{
    FV::TPayment p;
    p.Parcela = Money("VL_PARCELA");
    p.Receber = Money("VL_RECEBER");
    p.Juros = Money("VL_JUROS");
    p.Desconto = Money("VL_DESCONTO");
    p.Dinheiro = Money("VL_REC_DINHEIRO");
    p.Banco = Money("VL_REC_BANCO");
    p.CartaoCredito = Money("VL_CARTAO_CREDITO");
    p.Cheque = Money("VL_REC_CHEQUE");
    p.ContraVale = Money("VL_REC_CONTRAVALE");
    p.Outros = Money("VL_REC_OUTROS");
    p.CredCli = Money("VL_REC_CREDCLI");
    return p;
}

// Answers what would remain if the given card field were empty, by running the whole calculation
// on copies. Neither the row nor the band changes, and the altered interest in the local state is
// thrown away. Any name other than VL_REC_BANCO is taken as the credit card.
Currency TcadFecharVendaF::RestBesides(const char* card) const
{
    FV::TPayment p = Typed();
    (QLatin1String(card) == QLatin1String("VL_REC_BANCO") ? p.Banco : p.CartaoCredito) = Currency();
    FV::TCalcState s = CalcState();
    FV::Calcula(p, s);
    return p.Restante;
}

// Reads the row, lets Calcula work on copies and writes the results back to the row and the band.
// It does nothing when the row is not in edit, leaving the band as it was, so callers that change
// amounts must have the row in edit. A call made during a running recomputation is ignored.
void TcadFecharVendaF::calcula()
{
    if (!Editing() || calculating_) return;
    calculating_ = true;
    FV::TPayment p = Typed();
    FV::TCalcState s = CalcState();
    const FV::TBand band = FV::Calcula(p, s);
    // Must be carried over, or the next recomputation would not know of interest that has already
    // been charged.
    InterestAmount = s.InterestAmount;
    // The handler is taken away while the results are written, since they are not entries by the
    // cashier, and then put back as it was.
    const auto change = dsReceber->OnDataChange;
    dsReceber->OnDataChange = nullptr;
    SetMoney("VL_TROCO_DINHEIRO", p.TrocoDinheiro);
    SetMoney("VL_TROCO_CONTRAVALE", p.TrocoContraVale);
    SetMoney("VL_REC_CREDCLI", p.CredCli);
    SetMoney("VL_RESTANTE", p.Restante);
    SetMoney("VL_PARCELA", p.Parcela);
    SetMoney("VL_JUROS", p.Juros);
    SetMoney("VL_RECEBER", p.Receber);
    SetMoney("VL_TROCO_CREDITO", p.TrocoCredito);
    dsReceber->OnDataChange = change;
    if (!band.InterestText.isEmpty()) SetShadow(Label2, Label29, band.InterestText);
    SetShadow(vlPago, Label27, band.TotalPago);
    SetShadow(vlTroco, Label26, band.Balance);
    Label26->Font().SetColor(band.Colour);
    Label18->Font().SetColor(band.Colour);
    if (!band.Caption.isEmpty()) SetShadow(Label25, Label18, band.Caption);
    if (!band.ButtonCaption.isEmpty()) FlatButton1->SetCaption(band.ButtonCaption);
    // Once the cashier has chosen the kind of change, the button is left as it is while the sale
    // is covered. If the balance turns red again, the calculated visibility applies once more. A
    // return never shows it.
    if (band.Colour == FV::kRed || !ChangeKindChosen) FlatButton1->SetVisible(band.ButtonVisible && !ReturnMode);
    // Cleared before the two calls below, so that a recomputation started from them is carried out
    // and not ignored.
    calculating_ = false;
    suiDBEdit5Exit(suiDBEdit5);
    CreditoCliente();
}

// ---- Recording -----------------------------------------------------------------------------

void TcadFecharVendaF::encerra()
{
    // The installed hook receives the whole dialog and takes over from here, including what
    // becomes of Closing, which callers have already raised.
    if (Recording()) {
        Recording()(*this);
        return;
    }
    // Without a hook nothing is recorded. Closing is lowered again because the key handlers ignore
    // input while it is set, and the dialog stays open.
    Closing = false;
    MessageDlg(QStringLiteral("A gravação da venda ainda não está disponível."), mtInformation, {mbOK});
}

// ---- Form keys -----------------------------------------------------------------------------

void TcadFecharVendaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (KeysBlocked) {
        Key = 0;
        return;
    }
    if (Closing) {
        Key = 0;
        return;
    }
    // F10 records directly, without the choice that Finish makes. Taking the focus away first
    // makes the active field run its exit handling, so the amount just typed is counted; Closing
    // is raised only afterwards so that this handling still runs normally.
    if (Key == VK_F10) {
        Key = 0;
        SetActiveControl(nullptr);
        Closing = true;
        encerra();
    }
}

void TcadFecharVendaF::Finish()
{
    // The field is left first so that its last entry reaches the row and the balance; only then
    // does Owed below give the right answer.
    SetActiveControl(nullptr);
    auto record = [this] {
        // Leaving the field may already have started the recording, and this keeps the sale from
        // being recorded twice.
        if (Closing) return;
        Closing = true;
        encerra();
    };
    const bool covered = !Owed();
    const FV::TFinish action =
        FV::FinishAction(ReturnMode, !ClubCardText.isEmpty(), covered,
                         Col("RECEBER_APRAZO")->AsString() == QLatin1String("S"), suiCheckBox2->Checked());
    if (action == FV::TFinish::Record) record();
    else FocusSafe(suiDBEdit6);
}

void TcadFecharVendaF::FormKeyPress(TObject*, QChar& Key)
{
    if (KeysBlocked) {
        Key = QChar();
        return;
    }
    if (Closing) return;
    TControl* active = ActiveControl();
    auto is = [active](std::initializer_list<TControl*> list) {
        for (TControl* c : list)
            if (c == active) return true;
        return false;
    };
    // The shortcuts work in either case. Each list names the controls in which that letter is left
    // to the control itself, such as the delivery memo, where it is ordinary text. Keys that were
    // used are cleared so that they are not typed as well.
    const QChar k = Key.toUpper();
    if (k == QLatin1Char('C') && !is({FlatEdit8, suiDBMemo1, FlatEdit2})) {
        Key = QChar();
        FocusSafe(FlatEdit8);
        FlatEdit8->SelectAll();
    } else if (k == QLatin1Char('D') && !is({suiDBEdit4, suiDBMemo1, FlatEdit2})) {
        Key = QChar();
        FocusSafe(suiDBEdit4);
        suiDBEdit4Click(suiDBEdit4);
    } else if (k == QLatin1Char('I') && !is({FlatEdit8, suiDBMemo1, FlatEdit2})) {
        Key = QChar();
        if (FlatButton2->Enabled()) FlatButton2->Click();
    } else if (k == QLatin1Char('X') && !is({FlatEdit8, suiDBMemo1, FlatEdit2})) {
        Key = QChar();
        Close();
    } else if (k == QLatin1Char('F') && !is({FlatEdit8, suiDBMemo1, FlatEdit2})) {
        // A payment field's own "F" (the field receives the remainder and the sale is recorded)
        // takes the key from the form's finish.
        if (auto* field = dynamic_cast<TDBEdit*>(active); field && HasFinishKey(field)) {
            FinishKey(field);
            Key = QChar();
            return;
        }
        Finish();
        if (!Owed()) Key = QChar();
    }
}

void TcadFecharVendaF::Timer1Timer(TObject*)
{
    // Switched off first, because a timer that repeats after 1 millisecond could fire again while
    // the recording is still running.
    Timer1->SetEnabled(false);
    // Records at once only when the sale is not deferred and the hook confirms that Enter moved
    // the focus. A deferred sale stays open, so that its instalments and due days can be filled
    // in.
    if (Col("RECEBER_APRAZO")->AsString() != QLatin1String("S") && EnterMovedFocus && EnterMovedFocus()) {
        Closing = true;
        encerra();
    }
}

void TcadFecharVendaF::FlatButton8Click(TObject*)
{
    // The cheque is kept for the recording of the sale, and its value joins the cheque payment.
    TcadChequesTerceirosF dialog(this, nullptr, Banco);
    dialog.ShowModal();
    if (!dialog.Confirmed) return;
    ChequesTerceiros << dialog.Cheque;
    // The row has to be in edit before the amount is written. The values add up: a cheque of 50
    // followed by one of 30 makes 80, and both stay in the list.
    if (!Editing()) Rows()->Edit();
    SetMoney("VL_REC_CHEQUE", Money("VL_REC_CHEQUE") + dialog.Cheque.Valor);
}

// A click on "FECHAR" first leaves the payment field, whose question ("Tem certeza que pagou além do
// restante?", the bank account) takes the button's release: the button then gets the focus with
// the mouse already up and no click coming. The click is done once the question is answered, so
// "Continuar" goes on to close the sale; "Corrigir" puts the focus back and nothing is done.
bool TcadFecharVendaF::eventFilter(QObject* watched, QEvent* e)
{
    // An ordinary click gives the focus while the left button is still down, and its own click
    // event follows. Focus from the mouse with the button already up means that the release went
    // elsewhere, so only that case is completed here and no click is done twice.
    if (watched == FlatButton13 && e->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason &&
        !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        // Queued so that it runs after the focus change and its handlers are over. The conditions
        // are tested when it runs, since by then the focus may have gone back to the field or the
        // closing may have begun.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FlatButton13->Focused() && FlatButton13->Enabled() && !Closing && !KeysBlocked)
                    FlatButton13Click(FlatButton13);
            },
            Qt::QueuedConnection);
    }
    return TForm::eventFilter(watched, e);
}

void TcadFecharVendaF::FlatButton13Click(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // For the consumer the field of the last payment kind finishes the sale, as its finish key
    // would. With "DEBITO" that is always the debit field; with cash it is so only while the cash
    // amount is zero, and once 50 has been typed the sale goes straight to recording. Returns and
    // identified customers skip this.
    if (!ReturnMode && Col("COD_CLIENTE")->AsInteger() == Consumer()) {
        TDBEdit* field = suiDBEdit6;
        if (PaymentKind == QLatin1String("DEBITO")) field = suiDBEdit1;
        else if (PaymentKind == QLatin1String("CREDITO")) field = suiDBEdit9;
        else if (PaymentKind == QLatin1String("CHEQUE")) field = suiDBEdit2;
        else if (PaymentKind == QLatin1String("CONTRAVALE")) field = suiDBEdit13;
        else if (PaymentKind == QLatin1String("OUTROS")) field = suiDBEdit14;
        if (field != suiDBEdit6 || Money("VL_REC_DINHEIRO") == Currency()) {
            FinishKey(field);
            return;
        }
    }
    // Raised before the recording starts, so that keys and a queued click that arrive meanwhile
    // are ignored.
    Closing = true;
    encerra();
}
