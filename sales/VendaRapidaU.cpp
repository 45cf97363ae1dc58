/*
 * Runs the quick-sale dialog: it takes a code or description, a value and a payment choice, then
 * opens the document screen to make the sale. The kind buttons decide the layout, and through it
 * what Enter does: a product is confirmed straight from the first edit, any other kind goes
 * through the value edit first. Confirming copies the input into the main window's quick-sale
 * fields, raises its flags for as long as the document screen runs and lowers them afterwards. The
 * dialog then stays open, emptied for the next item. While an edit has the focus, a flag on dadosF
 * keeps the Enter key for it.
 */
#include "sales/VendaRapidaU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"

// Set by the screen's registration just before ShowModal and cleared right after it, also when an
// exception passes, so readers must expect null outside that time.
TVendaRapidaF* VendaRapidaF = nullptr;

TVendaRapidaF::TVendaRapidaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("VendaRapidaF"));
    SetCaption(QStringLiteral("Venda Rápida"));
    SetClientSize(760, 300);
    SetPosition(poScreenCenter);
    // Lets the form's own key handler see F6 whichever control has the focus.
    SetKeyPreview(true);
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Passe o leitor de código de barras ou digite o código e pressione enter."));
    Label1->SetBounds(12, 8, 600, 20);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(12, 30, 540, 34);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Valor"));
    Label2->SetBounds(564, 8, 184, 20);
    suiEdit2 = new TEdit(this);
    suiEdit2->SetName(QStringLiteral("suiEdit2"));
    suiEdit2->SetCharCase(ecUpperCase);
    suiEdit2->SetAlignment(taRightJustify);
    suiEdit2->SetBounds(564, 30, 184, 34);
    auto kind = [this](const char* name, const QString& caption, int x) {
        auto* r = new TRadioButton(this);
        r->SetName(QLatin1String(name));
        r->SetCaption(caption);
        r->SetBounds(x, 76, 140, 24);
        r->OnClick = [this](TObject* s) { TipoClick(s); };
        return r;
    };
    suiRadioButton1 = kind("suiRadioButton1", QStringLiteral("P&roduto"), 12);
    suiRadioButton2 = kind("suiRadioButton2", QStringLiteral("&Serviço"), 160);
    suiRadioButton4 = kind("suiRadioButton4", QStringLiteral("&Deslocamento"), 308);
    suiRadioButton3 = kind("suiRadioButton3", QStringLiteral("&Mão de Obra"), 456);
    suiRadioGroup1 = new TRadioGroup(this);
    suiRadioGroup1->SetName(QStringLiteral("suiRadioGroup1"));
    suiRadioGroup1->SetCaption(QStringLiteral("Forma de Pagamento"));
    suiRadioGroup1->SetColumns(5);
    for (const char* item :
         {"&Venda à Vista", "Cartão &Débito", "Cartão &Crédito", "C. Créd. &Parc.", "&Informar Depois"})
        suiRadioGroup1->Items().Add(QString::fromUtf8(item));
    // Index 4 is the fifth entry, "Informar Depois". suiButton1Click restores the same index after
    // a sale, so reordering the items means changing both places.
    suiRadioGroup1->SetItemIndex(4);
    suiRadioGroup1->SetBounds(12, 110, 736, 70);
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("F6 - CONSULTA PREÇO"));
    suiButton2->SetBounds(12, 200, 200, 48);
    suiButton2->SetEnabled(PrincipalScreens::Available(QStringLiteral("TConsultaPrecoF")));
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&OK"));
    suiButton1->SetBounds(588, 200, 160, 48);
    // Comes after both edits and Label2 exist, since the click handler of the kind buttons resizes
    // and hides them.
    suiRadioButton2->SetChecked(true);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit2KeyDown(s, k, sh); };
    // Enter stays with the code and value edits.
    for (TEdit* e : {suiEdit1, suiEdit2}) {
        e->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        e->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
    }
    suiRadioGroup1->OnClick = [this](TObject* s) { suiRadioGroup1Click(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    DoCreate();
}

bool TVendaRapidaF::Produto() const { return suiRadioButton1->Checked(); }

void TVendaRapidaF::FormShow(TObject*)
{
    // Only an explicit "N" moves the default from service to product; any other content leaves the
    // constructor's choice.
    if (dadosF && CampoTexto(dadosF->qryEmpresa, "EMPRESA_SERVICO") == QLatin1String("N"))
        suiRadioButton1->SetChecked(true);
    // The null sender asks for the layout only; the focus is set on the next line.
    TipoClick(nullptr);
    if (suiEdit1->CanFocus()) suiEdit1->SetFocus();
}

void TVendaRapidaF::FormClose(TObject*, TCloseAction&)
{
    // The flag lives on dadosF and would outlast the dialog, so closing drops it whichever control
    // had the focus.
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TVendaRapidaF::TipoClick(TObject* Sender)
{
    const bool product = Produto();
    Label2->SetVisible(!product);
    suiEdit2->SetVisible(!product);
    // A product takes the whole row: 12 + 736 = 748, the right edge of the value edit (564 + 184).
    // Otherwise the code edit ends at 552, leaving 12 pixels before the value.
    suiEdit1->SetWidth(product ? 736 : 540);
    if (product || !Sender) return;
    // After a change of kind the focus goes to what is still to be typed: the code while it is
    // blank, else the value.
    TEdit* target = suiEdit1->Text().trimmed().isEmpty() ? suiEdit1 : suiEdit2;
    if (target->CanFocus()) target->SetFocus();
}

void TVendaRapidaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F6) return;
    Key = 0;
    suiButton2Click(nullptr);
}

void TVendaRapidaF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    // The value edit's visibility stands for the kind. A product's code plus Enter confirms at
    // once; a service needs Enter here and again in the value edit.
    if (suiEdit2->Visible()) {
        if (suiEdit2->CanFocus()) suiEdit2->SetFocus();
    } else {
        suiButton1Click(nullptr);
    }
}

void TVendaRapidaF::suiEdit2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    suiButton1Click(nullptr);
}

void TVendaRapidaF::suiRadioGroup1Click(TObject*)
{
    if (suiEdit1->CanFocus()) suiEdit1->SetFocus();
}

void TVendaRapidaF::suiButton2Click(TObject*)
{
    // Tested again although the button is disabled without that screen, because F6 calls this
    // method directly.
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TConsultaPrecoF"))) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    PrincipalScreens::Open(QStringLiteral("TConsultaPrecoF"), *principalF);
    // The flag was dropped for the price screen, and the edit may get the focus back without a new
    // OnEnter, so it is worked out from the actual focus.
    if (dadosF) dadosF->KeepEnterKey = suiEdit1->Focused() || suiEdit2->Focused();
}

void TVendaRapidaF::suiButton1Click(TObject*)
{
    // One quick sale at a time: the button stays disabled while the document screen runs.
    if (!suiButton1->Enabled() || !principalF) return;
    SetActiveControl(nullptr);
    suiButton1->SetEnabled(false);
    suiButton1->Repaint();
    // The flags go up before Open, which returns only after the document screen has closed; that
    // screen reads them while it runs.
    principalF->VendaRapidaItem = true;
    principalF->VendaRapidaDocumento = true;
    principalF->VendaRapidaPrimeiraLinha = false;
    // What the sale item form's first line takes.
    principalF->VendaRapidaProduto = Produto();
    principalF->VendaRapidaTexto = suiEdit1->Text();
    // A hidden value edit can still hold text typed for a service, so a product passes an empty
    // value instead.
    principalF->VendaRapidaValor = Produto() ? QString() : suiEdit2->Text();
    try {
        PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    } catch (...) {
        // After a failure the flags drop and the button works again, but the edits keep their
        // text, so the user can retry without typing it anew.
        principalF->VendaRapidaItem = false;
        principalF->VendaRapidaDocumento = false;
        suiButton1->SetEnabled(true);
        throw;
    }
    principalF->VendaRapidaItem = false;
    principalF->VendaRapidaDocumento = false;
    suiButton1->SetEnabled(true);
    // Only a normal return clears the input. The kind stays selected, so several items of one kind
    // can follow each other.
    suiEdit1->Clear();
    suiEdit2->Clear();
    suiRadioGroup1->SetItemIndex(4);
    if (suiEdit1->CanFocus()) suiEdit1->SetFocus();
}
