/*
 * Settles one or more payable instalments on a modal form, where the amount due is split over
 * cash, bank, credit and cheques before it is posted. The handlers share Valores, the amounts, and
 * Ultimo, the last calculated totals: Calcula reads the boxes into Valores, runs the rules of R
 * over them and writes the boxes back. Cheques are held in two in-memory lists that lend their
 * rows to the cheque screens and go to G::Post when Confirm succeeds. The caller fills the public
 * fields before ShowModal, because FormShow loads the data and derives its defaults from them.
 */
#include "finance/payables/cadBaixaPagarU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/payables/PayablesScreens.h"
#include "finance/payables/ReciboPagarRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

#include <QTimer>

#include <cmath>

namespace R = cadBaixaPagarRules;
namespace G = cadBaixaPagarGrava;
using rtl::Currency;

namespace {

// Both pairs differ by 176 pixels, so the buttons stay 46 pixels above the lower edge in either
// state: 426 - 380 = 602 - 556. Change one value and its partner has to follow.
constexpr int kAltura = 426;      // the change section hidden
constexpr int kAlturaTroco = 602; // shown
constexpr int kTopo = 380;        // the buttons' top with the section hidden
constexpr int kTopoTroco = 556;   // shown

// The mask forces two decimals and at least one digit before them, so zero shows as a number and
// not as an empty box. Amount has to be able to read this text back, since Calcula takes the typed
// amounts from the boxes.
QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
Currency Amount(TEdit* e) { return FuncoesU::AmountFromText(e->Text()); }

// The label belongs to its Qt parent and is not deleted here. Being a child of the form is also
// what lets Build find the unnamed labels of the change section.
TLabel* PgLabel(QWidget* parent, const QString& text, int x, int y, int w = 110)
{
    auto* l = new TLabel(parent);
    l->SetCaption(text);
    l->SetBounds(x, y, w, 16);
    return l;
}

// Places the caption at y and the box 17 pixels below it, so y = 8 gives a box from 25 to 49. Just
// the box is returned; the caption can be reached afterwards through the parent's children.
TEdit* PgBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 110,
             bool readOnly = false)
{
    PgLabel(parent, caption, x, y, w);
    auto* e = new TEdit(parent);
    e->SetName(QLatin1String(name));
    e->SetBounds(x, y + 17, w, 24);
    e->SetReadOnly(readOnly);
    e->SetAlignment(taRightJustify);
    return e;
}

// Unlike PgBox, y is the top of the list itself and no caption is made. A list beside a box with y
// = 56 therefore needs 73.
TComboBox* PgList(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* c = new TComboBox(parent);
    c->SetName(QLatin1String(name));
    c->SetStyle(csDropDownList);
    c->SetBounds(x, y, w, 24);
    return c;
}

} // namespace

// Points to the form constructed last, and goes back to null when that one is destroyed.
TcadBaixaPagarF* cadBaixaPagarF = nullptr;

// Without a db the form works on dadosF->Dados, so dadosF must exist in that case. Nothing is
// queried here; the data waits for FormShow, when the caller's settings are in place.
TcadBaixaPagarF::TcadBaixaPagarF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBaixaPagarF"));
    SetCaption(QStringLiteral("Baixar Parcela a Pagar"));
    SetClientSize(640, kAltura);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    Build();
    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) {
        // Cheques entered on a screen closed without confirming never reach CHEQUES.
        if (!Settled) ChequesPagos = ChequesTroco = {};
        // The flag lives in dadosF and outlasts this form, so it is cleared here too, in case a
        // list still held the focus at closing.
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    DoCreate();
    cadBaixaPagarF = this;
}

TcadBaixaPagarF::~TcadBaixaPagarF()
{
    // A form opened later has already taken over the pointer; destroying the earlier one must not
    // clear it.
    if (cadBaixaPagarF == this) cadBaixaPagarF = nullptr;
}

// A Clock given by the caller replaces the system time for the default dates and the year
// question, and is handed on to the cheque screens.
rtl::TDateTime TcadBaixaPagarF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Runs once, from the constructor. The order of creation matters: the change section is recognised
// by what was created between two points, and the handlers capture pointers to controls that must
// exist by then.
void TcadBaixaPagarF::Build()
{
    edtVencimento = PgBox(this, "edtVencimento", QStringLiteral("Vencimento"), 10, 8, 100, true);
    edtDtPgto = PgBox(this, "edtDtPgto", QStringLiteral("Dt. Pgto*"), 120, 8, 140);
    edtDias = PgBox(this, "edtDias", QStringLiteral("Dias Venc."), 270, 8, 70, true);
    edtVlParcela = PgBox(this, "edtVlParcela", QStringLiteral("Vlr. Parcela"), 350, 8, 90, true);
    edtJuros = PgBox(this, "edtJuros", QStringLiteral("Juros"), 450, 8, 80);
    edtDesconto = PgBox(this, "edtDesconto", QStringLiteral("Desconto"), 540, 8, 90);
    edtPagar = PgBox(this, "edtPagar", QStringLiteral("Vlr. Pagar"), 10, 56, 110, true);
    edtPagar->setStyleSheet(QStringLiteral("border: 2px solid red;"));
    PgLabel(this, QStringLiteral("Usu.Pagou*"), 130, 56);
    cbUsuario = PgList(this, "cbUsuario", 130, 73, 150);
    PgLabel(this, QStringLiteral("Caixa*"), 290, 56);
    cbCaixa = PgList(this, "cbCaixa", 290, 73, 70);
    chkCaixa = new TCheckBox(this);
    chkCaixa->SetName(QStringLiteral("chkCaixa"));
    chkCaixa->SetCaption(QStringLiteral("Caixa"));
    chkCaixa->SetBounds(370, 75, 70, 20);
    chkCaixa->SetChecked(true);
    lblDebito = PgLabel(this, QString(), 10, 104, 620);

    PgLabel(this, QStringLiteral("PAGAMENTO DINHEIRO / CARTÃO"), 10, 126, 300);
    edtDinheiro = PgBox(this, "edtDinheiro", QStringLiteral("Dinheiro*"), 10, 146, 100);
    edtBanco = PgBox(this, "edtBanco", QStringLiteral("Cartão/Deposito"), 120, 146, 100);
    lblTipo = PgLabel(this, QStringLiteral("Tipo*"), 230, 146, 150);
    cbTipo = PgList(this, "cbTipo", 230, 163, 150);
    // Load looks up the stored card type in this same R::Kinds() list and uses its position as the
    // item index, so the items must stay in that order.
    cbTipo->Items().AddStrings(R::Kinds());
    lblParcelas = PgLabel(this, QStringLiteral("Parcelas*"), 390, 146, 70);
    edtParcelas = new TEdit(this);
    edtParcelas->SetName(QStringLiteral("edtParcelas"));
    edtParcelas->SetBounds(390, 163, 60, 24);
    edtCredito = PgBox(this, "edtCredito", QStringLiteral("Crédito Cliente"), 460, 146, 100);
    lblConta = PgLabel(this, QStringLiteral("Conta Bancária*:"), 10, 194, 150);
    cbConta = PgList(this, "cbConta", 10, 211, 440);
    btnNova = new TButton(this);
    btnNova->SetName(QStringLiteral("btnNova"));
    btnNova->SetCaption(QStringLiteral("&Nova"));
    btnNova->SetBounds(455, 209, 55, 28);
    lblCredito = PgLabel(this, QString(), 460, 192, 170);

    PgLabel(this, QStringLiteral("PAGAMENTO CHEQUE"), 10, 244, 300);
    // Builds both cheque grids with the same columns. Row 0 holds the titles, and the second row
    // is there even without cheques. The column order is the one ShowCheques fills, so the two
    // must change together.
    auto grid = [this](const char* name, int y, int h) {
        auto* g = new TStringGrid(this);
        g->SetName(QLatin1String(name));
        g->SetBounds(10, y, 500, h);
        g->SetColCount(6);
        g->SetFixedCols(0);
        g->SetRowCount(2);
        g->SetFixedRows(1);
        g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
        const int widths[] = {65, 80, 80, 80, 105, 80};
        const char* titles[] = {"Nº Cheque", "Dt.Predatado", "Vlr.Cheque", "Cidade", "Titular", "Banco"};
        // The count 6 has to match both arrays and SetColCount. The widths add up to 490, which
        // fits the grid's 500 pixels.
        for (int c = 0; c < 6; ++c) {
            g->SetColWidths(c, widths[c]);
            g->SetCells(c, 0, QString::fromUtf8(titles[c]));
        }
        return g;
    };
    grdCheques = grid("grdCheques", 262, 86);
    edtTotalCheque = PgBox(this, "edtTotalCheque", QStringLiteral("Total Cheque"), 520, 262, 110, true);

    PgLabel(this, QStringLiteral("Pago:"), 10, 356, 50);
    lblPago = PgLabel(this, QStringLiteral("0,00"), 60, 356, 100);
    PgLabel(this, QStringLiteral("Troco:"), 170, 356, 50);
    lblTroco = PgLabel(this, QStringLiteral("0,00"), 220, 356, 100);
    PgLabel(this, QStringLiteral("Restante:"), 330, 356, 70);
    lblRestante = PgLabel(this, QStringLiteral("0,00"), 400, 356, 100);

    // The change section, shown only while change is due.
    const QList<QObject*> antes = children();
    PgLabel(this, QStringLiteral("TROCO"), 10, 380, 100);
    edtTrocoDinheiro = PgBox(this, "edtTrocoDinheiro", QStringLiteral("Dinheiro*"), 10, 400, 100);
    edtTrocoCredito = PgBox(this, "edtTrocoCredito", QStringLiteral("Crédito"), 120, 400, 100);
    edtTrocoCheque = PgBox(this, "edtTrocoCheque", QStringLiteral("Total Cheque"), 230, 400, 100, true);
    PgLabel(this, QStringLiteral("Total Troco:"), 340, 421, 90);
    lblTotalTroco = PgLabel(this, QStringLiteral("0,00"), 430, 421, 100);
    PgLabel(this, QStringLiteral("TROCO EM CHEQUE"), 10, 448, 300);
    grdTrocoCheques = grid("grdTrocoCheques", 466, 80);
    // Whatever was created since the snapshot in antes belongs to the change section, captions
    // included. A new control of that section must be created before this loop and after the
    // snapshot, and any other control outside that stretch, or it would be shown and hidden with
    // the change.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !antes.contains(o)) trocoWidgets_ << w;

    btnBaixar = new TButton(this);
    btnBaixar->SetName(QStringLiteral("btnBaixar"));
    btnBaixar->SetCaption(QStringLiteral("&BAIXAR"));
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&CANCELAR"));
    btnBaixar->SetBounds(390, kTopo, 115, 36);
    btnCancelar->SetBounds(515, kTopo, 115, 36);

    pmCheques = new TPopupMenu(this);
    miChequeEmpresa = pmCheques->Add(QStringLiteral("Incluir Cheque de &Empresa"));
    miChequeTerceiro = pmCheques->Add(QStringLiteral("Incluir Cheque de &Terceiro"));
    miExcluirCheque = pmCheques->Add(QStringLiteral("&Exluir Cheque"));
    miChequeEmpresa->OnClick = [this](TObject*) { IncluirChequeEmpresa(); };
    miChequeTerceiro->OnClick = [this](TObject*) { IncluirChequeTerceiro(); };
    miExcluirCheque->OnClick = [this](TObject*) { ExcluirChequePago(); };
    pmCheques->OnPopup = [this](TObject*) { miExcluirCheque->SetEnabled(!ChequesPagos.Rows.isEmpty()); };
    grdCheques->SetPopupMenu(pmCheques);
    pmTroco = new TPopupMenu(this);
    miIncluirTroco = pmTroco->Add(QStringLiteral("&Incluir Cheque"));
    miExcluirTroco = pmTroco->Add(QStringLiteral("&Exluir Cheque"));
    miIncluirTroco->OnClick = [this](TObject*) { IncluirChequeTroco(); };
    miExcluirTroco->OnClick = [this](TObject*) { ExcluirChequeTroco(); };
    pmTroco->OnPopup = [this](TObject*) { miExcluirTroco->SetEnabled(!ChequesTroco.Rows.isEmpty()); };
    grdTrocoCheques->SetPopupMenu(pmTroco);
    btnNova->OnClick = [this](TObject*) { NovaConta(); };

    // The keyboard: the cheque grids hand on to "&BAIXAR" or the cheque total; the lists move on
    // and back with Enter and Esc.
    for (TStringGrid* g : {grdCheques, grdTrocoCheques})
        g->OnKeyDown = [this, g](TObject*, Word& key, TShiftState) {
            vcl::FocusByKey(key, btnBaixar, g == grdCheques ? edtTotalCheque : edtTrocoCheque);
        };
    const std::pair<TComboBox*, std::pair<TControl*, TControl*>> listas[] = {{cbUsuario, {edtPagar, cbCaixa}},
                                                                             {cbCaixa, {cbUsuario, chkCaixa}}};
    // The pointers are copied to plain locals because a C++17 lambda cannot capture structured
    // bindings. The first neighbour is the target of Esc, the second that of Enter.
    for (const auto& [box, around] : listas) {
        TComboBox* b = box;
        TControl* antesDe = around.first;
        TControl* depois = around.second;
        b->OnKeyDown = [this, b, antesDe, depois](TObject*, Word& key, TShiftState) {
            // Delete empties the choice. A settlement without a user is refused by Confirm, while
            // an empty register is posted as 0. The debit line depends on the user and is
            // refreshed here by hand.
            if (key == VK_DELETE) {
                b->SetItemIndex(-1);
                if (b == cbUsuario) DebitLine();
            } else if (key == VK_ESCAPE) {
                antesDe->SetFocus();
            } else if (key == VK_RETURN) {
                depois->SetFocus();
            } else {
                // Leaving before key is zeroed lets the list handle arrows and letters itself; the
                // keys treated above are swallowed.
                return;
            }
            key = 0;
        };
    }
    cbTipo->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            // The next stop depends on what the chosen type left visible and enabled: the
            // instalments, else the account, else the cheque total. Without these tests the focus
            // could be sent to a hidden control.
            if (edtParcelas->isVisible() && edtParcelas->Enabled()) edtParcelas->SetFocus();
            else if (cbConta->isVisible() && cbConta->Enabled()) cbConta->SetFocus();
            else edtTotalCheque->SetFocus();
        } else if (key == VK_ESCAPE) {
            edtBanco->SetFocus();
        } else {
            return;
        }
        key = 0;
    };
    cbConta->OnKeyDown = [this](TObject*, Word& key, TShiftState) { vcl::FocusByKey(key, edtTotalCheque, cbTipo); };
    // Enter and Esc reach these lists instead of moving the focus on their own.
    for (TComboBox* b : {cbUsuario, cbCaixa, cbTipo, cbConta}) {
        b->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        b->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
    }
    btnBaixar->OnClick = [this](TObject*) { Confirm(); };
    btnCancelar->OnClick = [this](TObject*) { Close(); };

    // These boxes recalculate when they are left, not at each keystroke. Confirm therefore
    // calculates once more for itself.
    for (TEdit* e : {edtJuros, edtDesconto, edtCredito, edtTrocoDinheiro}) e->OnExit = [this](TObject*) { Calcula(); };
    edtTrocoCredito->OnExit = [this](TObject*) {
        // A change credit left blank also sets the cash change to zero before calculating. A typed
        // zero does not touch the cash change here.
        if (edtTrocoCredito->Text().trimmed().isEmpty()) edtTrocoDinheiro->SetText(Money(Currency()));
        Calcula();
    };
    edtDinheiro->OnExit = [this](TObject*) {
        // CashLeft works on Valores, so the typed amounts must be read in first. Its regra output
        // tells whether the returned visibility applies; if not, the bank controls stay as they
        // are.
        ReadBoxes();
        bool regra = false;
        const R::TBancoVisivel b = R::CashLeft(Valores, cbTipo->Text(), regra);
        if (regra) BankControls(b);
        // Needed before Calcula, which starts by reading the boxes: without it the old texts would
        // overwrite what the rule changed in Valores. The same order holds wherever Valores is
        // changed outside Calcula.
        WriteBoxes();
        Calcula();
    };
    edtBanco->OnExit = [this](TObject*) {
        ReadBoxes();
        // Whether the box was blank is passed separately, because a currency amount alone cannot
        // tell an empty box from a typed zero.
        BankControls(R::BankLeft(Valores, cbTipo->Text(), edtBanco->Text().trimmed().isEmpty()));
        WriteBoxes();
        Calcula();
    };
    // Applies the rules of the chosen type. When Alterar is false, the caption and number of
    // instalments stay as they were, while the visibility of the account group is set in either
    // case. Load calls this handler directly to show a stored type.
    cbTipo->OnChange = [this](TObject*) {
        const R::TTipo t = R::KindRules(cbTipo->Text());
        if (t.Alterar) {
            lblParcelas->SetCaption(t.ParcelasLegenda);
            lblParcelas->Font().SetColor(t.ParcelasAzul ? clBlue : clWindowText);
            edtParcelas->SetEnabled(t.ParcelasHabilitado);
            edtParcelas->SetText(QString::number(t.Parcelas));
        }
        for (QWidget* w :
             {static_cast<QWidget*>(lblParcelas), static_cast<QWidget*>(edtParcelas), static_cast<QWidget*>(lblConta),
              static_cast<QWidget*>(cbConta), static_cast<QWidget*>(btnNova)})
            w->setVisible(t.Conta);
    };
    cbUsuario->OnChange = [this](TObject*) { DebitLine(); };
    // Sets the starting visibility from a default TBancoVisivel. It comes last because the
    // controls it touches must have been created.
    BankControls({});
}

// The type and the account group are switched separately, as a payment may need the one without
// the other. Hiding a list keeps its chosen item, and Confirm reads the lists by index whatever
// their visibility.
void TcadBaixaPagarF::BankControls(const R::TBancoVisivel& b)
{
    lblTipo->SetVisible(b.Tipo);
    cbTipo->SetVisible(b.Tipo);
    for (QWidget* w : {static_cast<QWidget*>(lblParcelas), static_cast<QWidget*>(edtParcelas),
                       static_cast<QWidget*>(lblConta), static_cast<QWidget*>(cbConta), static_cast<QWidget*>(btnNova)})
        w->setVisible(b.Conta);
}

// Takes over the seven amounts a user can type. The amount to pay and the two cheque totals are
// left out because they are calculated. The boxes win over Valores, so a change made in Valores is
// lost here unless WriteBoxes came first.
void TcadBaixaPagarF::ReadBoxes()
{
    Valores.Juros = Amount(edtJuros);
    Valores.Desconto = Amount(edtDesconto);
    Valores.Dinheiro = Amount(edtDinheiro);
    Valores.Banco = Amount(edtBanco);
    Valores.CredCli = Amount(edtCredito);
    Valores.TrocoDinheiro = Amount(edtTrocoDinheiro);
    Valores.TrocoCredito = Amount(edtTrocoCredito);
}

// Writes the seven typed amounts plus the three calculated ones. Since ReadBoxes takes the texts
// back, an amount continues with the two decimals shown.
void TcadBaixaPagarF::WriteBoxes()
{
    edtJuros->SetText(Money(Valores.Juros));
    edtDesconto->SetText(Money(Valores.Desconto));
    edtPagar->SetText(Money(Valores.Receber));
    edtDinheiro->SetText(Money(Valores.Dinheiro));
    edtBanco->SetText(Money(Valores.Banco));
    edtCredito->SetText(Money(Valores.CredCli));
    edtTotalCheque->SetText(Money(Valores.Cheque));
    edtTrocoDinheiro->SetText(Money(Valores.TrocoDinheiro));
    edtTrocoCredito->SetText(Money(Valores.TrocoCredito));
    edtTrocoCheque->SetText(Money(Valores.TrocoCheque));
}

// The central step after any change of an amount or cheque. It collects the cheque values afresh
// from both lists, so whoever changes a list needs no separate total, just a call to this method.
// Ultimo keeps the result for Confirm and the cheque methods.
void TcadBaixaPagarF::Calcula()
{
    ReadBoxes();
    R::TContexto c;
    c.Base = BaseAmount;
    for (const ChequesRules::TCheque& x : ChequesPagos.Rows) c.ChequesPagos << x.Valor;
    for (const ChequesRules::TCheque& x : ChequesTroco.Rows) c.ChequesTroco << x.Valor;
    // The rules are told whether the change section was visible before this calculation, so they
    // can take the previous state into account.
    c.SecaoTrocoVisivel = secaoTroco_;
    Ultimo = R::Calcula(Valores, c);
    // Must come before ShowCheques, so that the grid shows the emptied list and not the dropped
    // cheques.
    if (Ultimo.ApagarChequesTroco) ChequesTroco = {};
    // The form is resized and the buttons moved just when the section appears or disappears. Both
    // button positions and the height go together, or the buttons would end up over the section or
    // outside the form.
    if (Ultimo.SecaoTroco != secaoTroco_) {
        secaoTroco_ = Ultimo.SecaoTroco;
        SetClientSize(640, secaoTroco_ ? kAlturaTroco : kAltura);
        const int top = secaoTroco_ ? kTopoTroco : kTopo;
        btnBaixar->SetBounds(390, top, 115, 36);
        btnCancelar->SetBounds(515, top, 115, 36);
    }
    // Done on each call, not just on a change: Build creates these widgets without hiding them,
    // and the first calculation has to do so even if the flag stays the same.
    for (QWidget* w : trocoWidgets_) w->setVisible(secaoTroco_);
    ShowCheques();
    // Red starts at one day late. An instalment due today (0) or later (negative) keeps the normal
    // colour.
    edtDias->Font().SetColor(DiasAtraso >= 1 ? clRed : clWindowText);
    WriteBoxes();
    lblPago->SetCaption(Ultimo.PagoTexto);
    lblTroco->SetCaption(Ultimo.TrocoTexto);
    lblRestante->SetCaption(Ultimo.RestanteTexto);
    lblTotalTroco->SetCaption(Ultimo.TotalTrocoTexto);
}

// Finds out whether the chosen user has an open shift by putting that user's code in
// dadosF->UserCode while qryCaixaAberto runs. With nobody chosen, the query is skipped and the
// login is empty.
void TcadBaixaPagarF::DebitLine()
{
    const int i = cbUsuario->ItemIndex();
    const QString login = i >= 0 ? cbUsuario->Items()[i] : QString();
    bool open = false;
    if (dadosF && i >= 0) {
        const int logged = dadosF->UserCode;
        dadosF->UserCode = users_.value(i);
        try {
            dadosF->qryCaixaAberto->Close();
            dadosF->qryCaixaAberto->Open();
            open = !dadosF->qryCaixaAberto->IsEmpty();
            dadosF->qryCaixaAberto->Close();
        } catch (const std::exception&) {
            open = false; // a station without a register number has no open shift
        }
        // The user who is logged in must come back after a failed query too. The catch above makes
        // sure this line is reached; otherwise the rest of the program would go on under the
        // chosen user's code.
        dadosF->UserCode = logged;
    }
    lblDebito->SetCaption(R::DebitLine(open, dadosF ? dadosF->ClosingRegister : -1, login));
}

// Fills the lists, then the details of the edited instalment, and in a re-settlement the old
// payment. users_ and registers_ are appended to without being cleared, so it counts on running
// once per form.
void TcadBaixaPagarF::Load()
{
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // users_ runs parallel to the list's items: position i in one is position i in the other.
        // The same holds for registers_ and accounts_, so an item must not be added, sorted or
        // removed on one side alone.
        users_ << q.Fields(0)->AsInteger();
        cbUsuario->Items().Add(q.Fields(1)->AsString());
    }
    q.Close();
    q.SQL.SetText(QStringLiteral("SELECT ECF_CODIGO, ECF_NRCAIXA FROM CAD_ECF ORDER BY ECF_NRCAIXA"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        registers_ << q.Fields(0)->AsInteger();
        // The register number is padded to two digits: 3 shows as 03, 12 as 12.
        cbCaixa->Items().Add(QStringLiteral("%1").arg(q.Fields(1)->AsInteger(), 2, 10, QLatin1Char('0')));
    }
    q.Close();
    LoadAccounts();
    // A lone account is chosen in advance for a new settlement. A re-settlement gets the account
    // of its old payment further down instead.
    if (accounts_.size() == 1 && !AlterationMode) cbConta->SetItemIndex(0);
    q.SQL.SetText(QStringLiteral("SELECT COD_BANCO, BANCO FROM BANCOS"));
    q.Open();
    // Kept by code so that ShowCheques can show a bank's name without a query per row.
    for (; !q.Eof(); q.Next()) bancos_.insert(q.Fields(0)->AsInteger(), q.Fields(1)->AsString().trimmed());
    q.Close();
    if (Instalments.isEmpty()) return;
    q.SQL.SetText(QStringLiteral(
        "SELECT p.DT_VENCIMENTO, p.DESCRICAO, p.COD_CLIENTE, p.ECF_CODIGO, p.COD_CONTAS_EMPRESA, p.BANDEIRA, "
        "p.PARCELAS_CARTAO, p.DT_PAGAMENTO, p.COD_FUNCIONARIO, p.COD_DEPARTAMENTO, p.COD_SETOR, "
        "p.PARCPAGAR_COMISSOES_CODIGO, c.NOME_RAZAO FROM PARCELAS_PAGAR p "
        "LEFT JOIN CLIENTES c ON c.COD_CLIENTE = p.COD_CLIENTE WHERE p.CD_CONTASPAGAR = :pChave"));
    // The last instalment is the edited one. Its customer, department and sector serve for the
    // cheques entered here, even when several instalments are settled together.
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(Instalments.last().Chave);
    q.Open();
    if (q.IsEmpty()) return;
    vencimento_ = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsDateTime();
    descricao_ = q.Fields(1)->AsString();
    cliente_ = q.Fields(2)->IsNull() ? -1 : q.Fields(2)->AsInteger();
    const int ecf = q.Fields(3)->IsNull() ? 0 : q.Fields(3)->AsInteger();
    // A register that is no longer in the list gives -1 and leaves it without a choice; FormShow
    // then falls back on the station's own register.
    if (ecf > 0) cbCaixa->SetItemIndex(registers_.indexOf(ecf));
    funcionario_ = q.Fields(8)->IsNull() ? -1 : q.Fields(8)->AsInteger();
    // A department given by the caller (0 or more) wins over the stored one. With -1 from the
    // caller and null in the table the result is 0, and IncluirChequeEmpresa then leaves the
    // department open for choice.
    departamento_ = Departamento >= 0 ? Departamento : (q.Fields(9)->IsNull() ? 0 : q.Fields(9)->AsInteger());
    setor_ = q.Fields(10)->IsNull() ? -3 : q.Fields(10)->AsInteger();
    if (!q.Fields(11)->IsNull() && q.Fields(11)->AsInteger() > 0) comissoes_ = q.Fields(11)->AsInteger();
    credor_ = q.Fields(12)->AsString().trimmed();
    if (!AlterationMode) return;
    // A re-settlement shows the payment as it was: its date, account, type and card instalments.
    if (DtPagamento == 0 && !q.Fields(7)->IsNull()) DtPagamento = q.Fields(7)->AsDateTime();
    if (!q.Fields(4)->IsNull()) cbConta->SetItemIndex(accounts_.indexOf(q.Fields(4)->AsInteger()));
    cbTipo->SetItemIndex(R::Kinds().indexOf(q.Fields(5)->AsString().trimmed()));
    // Called by hand to make the captions and the account group follow the stored type. It must
    // precede the next line, because the handler may write its own number of instalments, which
    // the stored number then replaces.
    if (cbTipo->OnChange) cbTipo->OnChange(cbTipo);
    if (!q.Fields(6)->IsNull()) edtParcelas->SetText(QString::number(q.Fields(6)->AsInteger()));
    LoadPaymentCheques();
}

// Codes and items are cleared and refilled together to keep their positions equal. NovaConta calls
// this again after an account may have been added.
void TcadBaixaPagarF::LoadAccounts()
{
    accounts_.clear();
    cbConta->Items().Clear();
    for (const cadLancaChequesRules::TAccount& a : cadLancaChequesRules::Accounts(*db_)) {
        accounts_ << a.Codigo;
        cbConta->Items().Add(cadLancaChequesRules::AccountText(a));
    }
}

void TcadBaixaPagarF::LoadPaymentCheques()
{
    // The old payment's cheques stay where they are and go over to the new payment code.
    if (PreviousPaymentCode <= 0) return;
    // Both lists start empty so that the rows read below are not added to cheques already there.
    ChequesPagos = ChequesTroco = {};
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, CHEQUE_TROCO, DS_REPASSADO, "
                                 "COD_CLIENTE_REPASSADO, DT_PREDATADO, CIDADE, TITULAR, COD_BANCO FROM CHEQUES "
                                 "WHERE PGTO_CODIGO = :pPgto ORDER BY NR_SEQ"));
    q.ParamByName(QStringLiteral("pPgto")).SetAsInteger(PreviousPaymentCode);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        ChequesRules::TCheque c;
        c.NrSeq = q.Fields(0)->AsInteger();
        c.NrCheque = q.Fields(1)->AsInteger();
        c.Valor = Currency(q.Fields(2)->AsFloat());
        // Anything other than S counts as N, so the rows hold one of two values.
        c.SnEmpresa = q.Fields(3)->AsString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        // Together with a positive NrSeq this marks a stored cheque, which is what RemoveCheque
        // tests before it notes a withdrawal.
        c.EmMaos = true;
        c.DsRepassado = q.Fields(5)->AsString();
        if (!q.Fields(6)->IsNull()) c.CodClienteRepassado = q.Fields(6)->AsInteger();
        c.ChequeTroco = q.Fields(4)->AsString() == QLatin1String("S");
        c.Predatado = q.Fields(7)->IsNull() ? 0 : q.Fields(7)->AsDateTime();
        c.Cidade = q.Fields(8)->AsString();
        c.Titular = q.Fields(9)->AsString();
        if (!q.Fields(10)->IsNull()) c.CodBanco = q.Fields(10)->AsInteger();
        (c.ChequeTroco ? ChequesTroco : ChequesPagos).Rows << c;
    }
}

// The order matters: Load supplies the codes, then come the user, register and dates, then the
// amounts, and the calculation last, when the boxes are filled. An automatic settlement confirms
// itself at the end.
void TcadBaixaPagarF::FormShow()
{
    Load();
    if (dadosF) {
        const QVariant fech =
            db_->QueryValue(QStringLiteral("SELECT FIRST 1 ECF_CODIGO_FECHAMENTO FROM CAD_ECF "
                                           "WHERE ECF_CODIGO_FECHAMENTO > 0 ORDER BY ECF_CODIGO_FECHAMENTO"));
        // Holds the lowest positive closing register, or -1 if there is none. It is set before
        // DebitLine, which shows it, and Confirm passes it on to the posting.
        dadosF->ClosingRegister = fech.isValid() && !fech.isNull() ? fech.toInt() : -1;
        // A company that asks who paid leaves the choice to the user (an automatic settlement
        // has nobody to ask: the logged-in user).
        const bool perguntar =
            dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty() &&
            dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_PERGUNTARQUEMPAGOU")) &&
            dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_PERGUNTARQUEMPAGOU"))->AsString() ==
                QLatin1String("S");
        // A logged-in user who is not in the list gives -1 as well, and Confirm will then ask for
        // a choice.
        cbUsuario->SetItemIndex(perguntar && !AutoConfirm ? -1 : users_.indexOf(dadosF->UserCode));
        if (cbCaixa->ItemIndex() < 0 && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            cbCaixa->SetItemIndex(
                registers_.indexOf(dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger()));
    }
    DebitLine();
    // The console shows the earliest due date of its selection; each instalment keeps its own.
    const rtl::TDateTime mostrado = OpenedFromConsole && VencimentoConsole > 0 ? VencimentoConsole : vencimento_;
    edtVencimento->SetText(mostrado != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), mostrado) : QString());
    edtDias->SetText(QString::number(DiasAtraso));
    edtVlParcela->SetText(rtl::FormatCurr(QStringLiteral("##,###,###0.00"), BaseAmount));
    // A date from the caller or from the old payment is kept. Otherwise the console proposes now,
    // and other callers the due date with the present time: due on the 10th and opened at 14:30
    // gives the 10th at 14:30. floor drops the time part of the date number; without a due date,
    // today is used.
    if (DtPagamento == 0)
        DtPagamento = OpenedFromConsole
                          ? Now()
                          : (vencimento_ > 0 ? std::floor(vencimento_) : std::floor(Now())) + rtl::TimeOf(Now());
    edtDtPgto->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DtPagamento));
    R::TContexto c;
    c.Base = BaseAmount;
    // A first pass for the sake of Valores.Receber, which the cash proposal below needs. Its
    // returned totals are ignored, and Ultimo is set by the full calculation later on.
    R::Calcula(Valores, c);
    // A new settlement without cheques proposes to pay everything in cash: if Receber is 150.00,
    // the cash box starts at 150.00. A re-settlement keeps the amounts it was given.
    if (!AlterationMode && !(Valores.Cheque > Currency())) Valores.Dinheiro = Valores.Receber;
    Valores.CredCli = Currency();
    Valores.TrocoCredito = Currency();
    // Without a customer there is no query and the credit is zero; a customer who is not found
    // also ends up at zero, since an invalid QVariant converts to 0.
    const double credito =
        cliente_ > 0 ? db_->QueryValue(QStringLiteral("SELECT COALESCE(CLI_CREDITO_PAGAR, 0) FROM CLIENTES WHERE "
                                                      "COD_CLIENTE = ?"),
                                       {cliente_})
                           .toDouble()
                     : 0.0;
    const R::TCredito k = R::ApplyCredit(Valores, Currency(credito));
    edtCredito->SetEnabled(k.Habilitado);
    lblCredito->SetCaption(k.Legenda);
    lblCredito->SetVisible(k.Habilitado);
    // The boxes are still empty at this point, so Valores must be written out before Calcula reads
    // them.
    WriteBoxes();
    Calcula();
    // Shows the type and account of an old bank payment through the same rule as leaving the bank
    // box. The false says that the box is not blank.
    if (AlterationMode && Valores.Banco > Currency()) BankControls(R::BankLeft(Valores, cbTipo->Text(), false));
    if (AutoConfirm) {
        // An automatic settlement is dated on the due date, replacing any date set above, with
        // today's date if there is no due date.
        DtPagamento = (vencimento_ > 0 ? std::floor(vencimento_) : std::floor(Now())) + rtl::TimeOf(Now());
        edtDtPgto->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DtPagamento));
        Confirm();
        // The form is still being shown here, so closing waits for the event loop. It closes
        // whether or not Confirm succeeded; Settled tells the two apart. With this as context, the
        // timer is dropped if the form is destroyed first.
        QTimer::singleShot(100, this, [this] { Close(); });
        return;
    }
    if (edtDinheiro->Enabled()) edtDinheiro->SetFocus();
    edtDinheiro->SelectAll();
}

// Checks in order the date, the user, the year and the amounts, asks about a partial payment, and
// then posts. Each refusal before the posting leaves the form open with nothing saved.
void TcadBaixaPagarF::Confirm()
{
    auto ask = [this](const QString& m) {
        // The settlement asks in its information dialog ("Informação") too.
        return Ask ? Ask(m) : MessageDlg(m, mtInformation, {mbYes, mbNo}) == mrYes;
    };
    auto tell = [this](const QString& m) {
        if (Tell) Tell(m);
        else MessageDlg(m, mtInformation, {mbOK});
    };
    // Confirming can happen while an amount box still holds the focus, so the totals are brought
    // up to date before they are checked.
    Calcula();
    // A date that does not parse is refused, never replaced by the one shown before.
    const QDateTime typed = QDateTime::fromString(edtDtPgto->Text().trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
    // Date and time are both required: a date without hours and minutes is invalid. As the box
    // shows no seconds, a proposal made at 14:30:45 is posted as 14:30:00.
    if (!typed.isValid()) {
        tell(R::kDataPgtoInvalida);
        edtDtPgto->SetFocus();
        return;
    }
    DtPagamento = rtl::QDateTimeToDateTime(typed);
    // No choice gives 0, which the next test refuses.
    const int usuario = cbUsuario->ItemIndex() >= 0 ? users_.value(cbUsuario->ItemIndex()) : 0;
    if (usuario <= 0) {
        tell(R::kSemUsuario);
        cbUsuario->SetFocus();
        return;
    }
    const int ano = rtl::DateTimeToQDateTime(DtPagamento).date().year();
    // A payment date in another year, earlier or later, needs a yes. The clock of the form decides
    // what the current year is.
    if (ano != rtl::DateTimeToQDateTime(Now()).date().year() && !ask(R::YearQuestion(ano))) return;
    R::TChecagem ch;
    ch.Usuario = usuario;
    ch.Pago = Ultimo.Pago;
    ch.Restante = Ultimo.Restante;
    ch.Troco = Ultimo.Troco;
    ch.TotalTroco = Ultimo.TotalTroco;
    ch.Banco = Valores.Banco;
    ch.Base = BaseAmount;
    ch.Juros = Valores.Juros;
    ch.Desconto = Valores.Desconto;
    // The text is passed on just for a chosen item, so that Check sees an empty string when
    // nothing is selected. The account below works the same way.
    ch.Tipo = cbTipo->ItemIndex() >= 0 ? cbTipo->Text() : QString();
    ch.ContaTexto = cbConta->ItemIndex() >= 0 ? cbConta->Text() : QString();
    const R::TVeredito v = R::Check(ch);
    if (v.Parar) {
        tell(v.Mensagem);
        TEdit* foco = v.Foco == R::TFoco::Dinheiro        ? edtDinheiro
                      : v.Foco == R::TFoco::TrocoDinheiro ? edtTrocoDinheiro
                      : v.Foco == R::TFoco::Desconto      ? edtDesconto
                                                          : nullptr;
        // The edits share one pointer, while the two lists are of another type and are handled
        // apart. A verdict with any other focus leaves it where it is.
        if (foco) foco->SetFocus();
        else if (v.Foco == R::TFoco::Tipo) cbTipo->SetFocus();
        else if (v.Foco == R::TFoco::Conta) cbConta->SetFocus();
        return;
    }
    // Asked after the checks have passed. A no leads back to the cash box to complete the amount.
    if (v.PerguntarParcial && !ask(R::kParcial)) {
        edtDinheiro->SetFocus();
        return;
    }
    G::TBaixa b;
    b.Parcelas = Instalments;
    // A re-settlement of several instalments shares the payment out again as the console does.
    b.Console = OpenedFromConsole || Instalments.size() > 1;
    // The earliest due date was only shown: the edited instalment takes its own back, which it
    // never lost here.
    b.VencimentoConsole = 0;
    b.Base = BaseAmount;
    b.Valores = Valores;
    b.Restante = Ultimo.Restante;
    b.Tipo = ch.Tipo;
    // A 0 stands for no account chosen, as it does for the register below.
    b.Conta = cbConta->ItemIndex() >= 0 ? accounts_.value(cbConta->ItemIndex()) : 0;
    // Blank or non-numeric text converts to 0 and a negative number is raised too, so at least one
    // instalment is posted: "" gives 1, "3" gives 3.
    b.ParcelasCartao = std::max(1, edtParcelas->Text().toInt());
    b.Caixa = chkCaixa->Checked();
    b.DtPagamento = DtPagamento;
    b.Usuario = usuario;
    b.Ecf = cbCaixa->ItemIndex() >= 0 ? registers_.value(cbCaixa->ItemIndex()) : 0;
    b.DiasAtraso = DiasAtraso;
    b.Alteracao = AlterationMode;
    b.PgtoCodigoAnterior = PreviousPaymentCode;
    b.ChequesPagos = ChequesPagos.Rows;
    b.ChequesTroco = ChequesTroco.Rows;
    // Stored cheques taken out of a re-settlement are no longer in the two lists, so the posting
    // learns of them through this one.
    b.ChequesRetirados = ChequesRetirados;
    G::TAmbiente a;
    if (dadosF) {
        a.UsuarioLogado = dadosF->UserCode;
        a.NomeUsuario = dadosF->UserLogin;
        a.CaixaGeral = dadosF->ClosingRegister;
    }
    G::TResultado r;
    try {
        // If this throws, the message is shown and the form stays open with its amounts and
        // cheques, and Settled is not set, so the user can correct and confirm again.
        r = G::Post(*db_, b, a);
    } catch (const rtl::Exception& e) {
        tell(e.Message());
        return;
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
        return;
    }
    // Set straight after the posting, before any message or the receipt: from here on OnClose
    // keeps the cheque lists, whatever happens to the receipt.
    Settled = true;
    if (r.Restante > 0) tell(R::kRestanteGerado);
    // The settlement is saved: a receipt that fails or is abandoned does not hold it back.
    const bool recibo =
        dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty() &&
        dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_RECIBOVENDA")) &&
        dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RECIBOVENDA"))->AsString() == QLatin1String("S");
    if (recibo && ask(ReciboPagarRules::kPergunta)) {
        try {
            Recibo();
        } catch (const rtl::Exception& e) {
            tell(e.Message());
        } catch (const std::exception& e) {
            tell(QString::fromUtf8(e.what()));
        }
    }
    tell(R::kBaixada);
    // In an automatic settlement FormShow's timer closes the form instead.
    if (!AutoConfirm) SetModalResult(mrOk);
}

// ---- Cheques ------------------------------------------------------------------------------------

void TcadBaixaPagarF::ShowCheques()
{
    const std::pair<const ChequesRules::TPendingCheques*, TStringGrid*> grids[] = {{&ChequesPagos, grdCheques},
                                                                                   {&ChequesTroco, grdTrocoCheques}};
    for (const auto& [list, grid] : grids) {
        // One row for the titles and one per cheque, but at least two: no cheques give 2 rows,
        // three cheques give 4.
        grid->SetRowCount(std::max(2, int(list->Rows.size()) + 1));
        // With an empty list the first data row remains and would go on showing the cheque just
        // removed.
        for (int c = 0; c < grid->ColCount(); ++c) grid->SetCells(c, 1, QString());
        for (int r = 0; r < list->Rows.size(); ++r) {
            const ChequesRules::TCheque& c = list->Rows[r];
            // Cheque numbers are padded to four digits, so 57 shows as 0057; longer ones are shown
            // whole.
            grid->SetCells(0, r + 1, QStringLiteral("%1").arg(c.NrCheque, 4, 10, QLatin1Char('0')));
            grid->SetCells(1, r + 1,
                           c.Predatado != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.Predatado)
                                            : QString());
            grid->SetCells(2, r + 1, Money(c.Valor));
            grid->SetCells(3, r + 1, c.Cidade);
            grid->SetCells(4, r + 1, c.Titular);
            // A cheque without a bank, or with a code missing from bancos_, shows an empty cell.
            grid->SetCells(5, r + 1, c.CodBanco ? bancos_.value(*c.CodBanco) : QString());
        }
    }
    miExcluirCheque->SetEnabled(!ChequesPagos.Rows.isEmpty());
    miExcluirTroco->SetEnabled(!ChequesTroco.Rows.isEmpty());
}

namespace {

// Gives an empty city when the company data is closed, empty or has no CIDADE field, so a cheque
// can be started without it.
QString CompanyCity()
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("CIDADE"));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// Puts a draft cheque in ChequesPagos, lets the cheque screen complete it there, and afterwards
// gives the cash box whatever the cheques and the bank do not cover.
void TcadBaixaPagarF::IncluirChequeEmpresa()
{
    // The flag is shared through dadosF, so it is cleared before another screen takes over the
    // keyboard.
    if (dadosF) dadosF->KeepEnterKey = false;
    Calcula();
    ChequesRules::TCheque c;
    c.Emissao = DtPagamento != 0 ? DtPagamento : Now();
    c.CodDepartamento = departamento_;
    c.CodSetor = setor_;
    c.SnEmpresa = QStringLiteral("S");
    // Proposes what is still open, or the whole amount if nothing is: with Restante at 300.00 the
    // cheque starts at 300.00, with Restante at zero it starts at Receber.
    c.Valor = Ultimo.Restante != Currency() ? Ultimo.Restante : Valores.Receber;
    c.DsRepassado = cliente_ > 0 ? credor_ : QString();
    // The recipient is recorded as a customer or as an employee, not both; the customer takes
    // precedence.
    if (cliente_ > 0) c.CodClienteRepassado = cliente_;
    else if (funcionario_ > 0) c.CodFuncionario = funcionario_;
    c.CdContasPagar = Instalments.isEmpty() ? std::nullopt : std::optional<int>(Instalments.last().Chave);
    c.Cidade = CompanyCity();
    TcadLancaChequesF form(this, db_);
    form.Clock = Clock;
    // A second cheque starts from the last one of the list.
    if (!ChequesPagos.Rows.isEmpty()) {
        const ChequesRules::TCheque& u = ChequesPagos.Rows.last();
        form.RepeatPrevious = true;
        form.PreviousValue = u.Valor;
        form.PreviousPredatedDate = u.Predatado;
        form.PreviousChequeNumber = u.NrCheque;
        form.PreviousGroup = u.CodSetor;
        form.PreviousAccount = u.CodContasEmpresa.value_or(0);
    }
    // Inserted after the previous cheque was read above, so that the repeated values come from a
    // cheque entered earlier and not from this draft.
    ChequesPagos.Insert(c);
    form.PrepareSettlement(&ChequesPagos, true);
    form.RecipientCustomer = cliente_ > 0 ? cliente_ : -1;
    form.PresetIssuer(QStringLiteral("EMPRESA"));
    form.PresetRecipient(c.DsRepassado);
    form.FlatEdit1->SetReadOnly(true);
    form.FlatEdit9->SetReadOnly(true);
    // The payable's department goes with its cheque; a payable entered without one lets the
    // department be chosen here (the cheque cannot be stored without it).
    form.suiDBLookupComboBox3->SetEnabled(departamento_ <= 0);
    // The user list is locked from the first company cheque on unless the user's row grants
    // EXCLUIR_PAGAR. Missing or closed user data locks it as well, and cancelling the cheque does
    // not unlock it.
    if (!(dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
          dadosF->qryUsuarios->FieldByName(QStringLiteral("EXCLUIR_PAGAR"))->AsString() == QLatin1String("S")))
        cbUsuario->SetEnabled(false);
    form.ShowModal();
    // A list still in editing means the screen closed without completing the draft, which is
    // dropped here so that it does not count as paid.
    if (ChequesPagos.Editing()) ChequesPagos.Cancel();
    if (principalF) principalF->SettlementChangeCheque = false;
    Calcula();
    // The Calcula before this has brought the cheque total up to date. With 500.00 to pay, 300.00
    // in cheques and 50.00 by bank, cash becomes 150.00; it is then written out and calculated
    // again.
    Valores.Dinheiro = Valores.Receber - Valores.Cheque - Valores.Banco;
    WriteBoxes();
    Calcula();
}

// Works like IncluirChequeEmpresa, but the picker gets the list itself, with no draft inserted or
// cancelled here.
void TcadBaixaPagarF::IncluirChequeTerceiro()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    TcadChequeTerceiroF picker(nullptr, db_);
    picker.ForPayablePayment = true;
    picker.Clock = Clock;
    picker.RecipientName = credor_;
    // The customer code goes along just when there is a name to go with it; otherwise -1 is
    // passed.
    picker.RecipientCustomer = credor_.isEmpty() || cliente_ <= 0 ? -1 : cliente_;
    picker.Pending = &ChequesPagos;
    if (!Instalments.isEmpty()) picker.Document.CdContasPagar = Instalments.last().Chave;
    if (funcionario_ > 0) picker.Document.Funcionario = funcionario_;
    picker.ShowModal();
    Calcula();
    // The cheques reduce the means of payment in use. For 500.00 and a cheque of 200.00, a payment
    // with cash and no bank amount goes to 300.00 cash; with the cash box at zero, the bank amount
    // becomes 300.00.
    if (Valores.Dinheiro > Currency()) Valores.Dinheiro = Valores.Receber - Valores.Cheque - Valores.Banco;
    else Valores.Banco = Valores.Receber - Valores.Cheque;
    WriteBoxes();
    Calcula();
}

void TcadBaixaPagarF::RemoveCheque(ChequesRules::TPendingCheques& list, TStringGrid* grid)
{
    // Must come first: with an empty list the upper bound of the clamp below would be -1, under
    // its lower bound 0, which std::clamp does not allow.
    if (list.Rows.isEmpty()) return;
    const bool sim =
        Ask ? Ask(R::kExcluirCheque) : MessageDlg(R::kExcluirCheque, mtInformation, {mbYes, mbNo}) == mrYes;
    if (!sim) return;
    // Nothing of the cache is stored yet: dropping it deletes an own cheque and leaves a
    // customers' cheque in hand. A stored one of a re-settlement is dealt with at confirmation.
    const int r = std::clamp(grid->Row() - 1, 0, int(list.Rows.size()) - 1);
    // Grid row 1 is list index 0, because row 0 holds the titles; the clamp keeps any other row
    // within the list. The cheque is copied out so that it can still be examined after its
    // removal.
    const ChequesRules::TCheque c = list.Rows.takeAt(r);
    if (c.EmMaos && c.NrSeq > 0 && AlterationMode) ChequesRetirados << c;
}

void TcadBaixaPagarF::ExcluirChequePago()
{
    const int antes = int(ChequesPagos.Rows.size());
    RemoveCheque(ChequesPagos, grdCheques);
    // An unchanged size means an empty list or a no to the question. The typed cash amount then
    // stays as it is.
    if (ChequesPagos.Rows.size() == antes) return;
    Calcula();
    Valores.Dinheiro = Valores.Receber - Valores.Cheque - Valores.Banco;
    WriteBoxes();
    Calcula();
}

// The roles are the reverse of a company cheque: the creditor issues it and the company receives
// it, so the customer goes into CodCliente and not into the recipient's field.
void TcadBaixaPagarF::IncluirChequeTroco()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    Calcula();
    ChequesRules::TCheque c;
    c.Emissao = DtPagamento != 0 ? DtPagamento : Now();
    c.SnEmpresa = QStringLiteral("N");
    c.ChequeTroco = true;
    // The amount comes out of the cash change. WriteBoxes further down has to follow before the
    // next Calcula, or the old text would bring the cash change back beside the cheque.
    c.Valor = R::TakeCashChange(Valores);
    c.CodDepartamento = departamento_;
    c.CodSetor = setor_;
    if (cliente_ > 0) c.CodCliente = cliente_;
    c.CdContasPagar = Instalments.isEmpty() ? std::nullopt : std::optional<int>(Instalments.last().Chave);
    WriteBoxes();
    ChequesTroco.Insert(c);
    {
        TcadLancaChequesF form(this, db_);
        form.Clock = Clock;
        form.PrepareSettlement(&ChequesTroco, false);
        form.IssuerCustomer = cliente_ > 0 ? cliente_ : -1;
        if (cliente_ > 0) {
            form.PresetIssuer(credor_);
            form.FlatEdit1->SetReadOnly(true);
        }
        form.PresetRecipient(QStringLiteral("EMPRESA"));
        form.FlatEdit9->SetReadOnly(true);
        form.ShowModal();
    }
    if (ChequesTroco.Editing()) ChequesTroco.Cancel();
    if (principalF) principalF->SettlementChangeCheque = false;
    Calcula();
}

// Unlike removing a payment cheque, this leaves the cash payment alone and just recalculates.
void TcadBaixaPagarF::ExcluirChequeTroco()
{
    const int antes = int(ChequesTroco.Rows.size());
    RemoveCheque(ChequesTroco, grdTrocoCheques);
    if (ChequesTroco.Rows.size() != antes) Calcula();
}

void TcadBaixaPagarF::NovaConta()
{
    {
        TCadEmpresaF company;
        company.PageControl1->SetActivePage(company.tsContas);
        // Queued before ShowModal blocks, this runs once the modal loop is going, so the new
        // account is started on a screen already open. The reference stays valid because ShowModal
        // returns before company goes out of scope.
        QTimer::singleShot(0, &company, [&company] { company.mnCadastrarContaClick(nullptr); });
        company.ShowModal();
    }
    LoadAccounts();
    // With several accounts the choice is left to the user, as nothing here tells which one was
    // just added.
    if (accounts_.size() == 1) cbConta->SetItemIndex(0);
}

namespace cadBaixaPagarU {

// Registers the function that opens this screen by name. It takes its input from two shared
// requests: the payables one has precedence, then the sales one, and without a key in either no
// form is shown.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadBaixaPagarF"), [](TprincipalF&) {
        TcadBaixaPagarF form(nullptr);
        PayablesScreens::TSettlementRequest& p = PayablesScreens::SettlementRequest();
        SalesScreens::TSettlementRequest& s = SalesScreens::SettlementRequest();
        if (p.Key > 0) {
            form.OpenedFromEntryForm = p.OpenedFromEntryForm;
            form.OpenedFromConsole = p.OpenedFromConsole;
            form.AlterationMode = p.AlterationMode;
            form.AutoConfirm = p.AutoConfirm;
            form.BaseAmount = p.BaseAmount;
            // A single instalment is the default; a selection from the console replaces it
            // entirely.
            form.Instalments = {{p.Key, p.BaseAmount}};
            if (!p.Instalments.isEmpty()) {
                // The console's selection in its order; the last one is the edited instalment.
                form.Instalments.clear();
                for (const auto& [key, value] : p.Instalments) form.Instalments << G::TParcela{key, value};
            }
            form.DiasAtraso = p.DiasAtraso;
            form.DtPagamento = p.DtPagamento;
            form.VencimentoConsole = p.Vencimento;
            form.Departamento = p.Department;
            form.PreviousPaymentCode = p.PreviousPaymentCode;
            form.Clock = p.Clock;
            // Presets carry the amounts of the old payment, so a new settlement ignores them and
            // lets FormShow propose the cash.
            if (p.AlterationMode) form.Valores = p.Presets;
        } else if (s.RowKey > 0) {
            // The sale screen's purchase: its instalment with its amount, days late and department.
            form.BaseAmount = s.Amount;
            form.Instalments = {{s.RowKey, s.Amount}};
            form.DiasAtraso = s.DaysLate;
            form.Departamento = s.Department;
        } else {
            return;
        }
        // p and s are references to the shared requests, and all that is needed has been copied to
        // the form by now. Emptying them before ShowModal keeps a later opening, even one during
        // this dialog, from settling the same instalment again.
        p = {};
        s = {};
        form.ShowModal();
    });
}

} // namespace cadBaixaPagarU
