/*
 * Builds the ticket screen in code and drives it from opening to printing. FormShow fills the
 * controls from the two settings files and the bank accounts; Button2Click then gathers amounts,
 * event and names from them and hands these to the cadIngressoRules functions for checking,
 * booking and ticket layout. Between clicks the controls themselves hold the state, with
 * ContaCodes running parallel to cbContas and the caption of Label9 telling whether the type
 * editor is open. A caller sets TicketMode and Member before showing the form and reads Printed
 * and PaidReceivable afterwards.
 */
#include "leisure/club/cadIngressoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "leisure/club/cadTriagemU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"

namespace {

namespace I = cadIngressoRules;

TFlatEdit* Field(QWidget* parent, const char* name, Tmiravtipo kind, vcl::TBounds b)
{
    auto* e = vcl::Make<TFlatEdit>(parent, QString::fromLatin1(name), b);
    e->SetMirav_Tipo(kind);
    return e;
}

// Has the edit refresh its value before reading it, then rounds to cents, so that checks, sums and
// booking work on whole cents: 19.999 counts as 20.00.
rtl::Currency MoneyOf(TFlatEdit* e)
{
    e->UpdateValue();
    return rtl::Currency(rtl::RoundCents(e->Mirav_Value()));
}

// A text column of the station's current row. No data module, a closed or empty query and an
// unknown column all give an empty text, so callers need no checks of their own.
QString StationText(const char* column)
{
    if (!dadosF || !dadosF->qryECF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return {};
    TField* f = dadosF->qryECF->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// True for an exact "S" in RECEBER alone. When the user's row or the column cannot be read the
// answer is no, which leads Button2Click to ask for the supervisor.
bool UserMayReceive()
{
    TDataSet* u = dadosF ? dadosF->qryUsuarios : nullptr;
    if (!u || !u->Active() || u->IsEmpty()) return false;
    TField* f = u->FindField(QStringLiteral("RECEBER"));
    return f && f->AsString() == QLatin1String("S");
}

} // namespace

// Without a db the connection is taken from dadosF, which must then already exist. The controls
// are created before the handlers are attached, since the handlers use them.
TcadIngressoF::TcadIngressoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadIngressoF"));
    SetCaption(QStringLiteral("Ingressos"));
    SetClientSize(640, 470);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::TLabels label(this, 18, 120);
    label(QStringLiteral("Data Evento"), 12, 10);
    FlatEdit1 = Field(this, "FlatEdit1", Tmiravtipo::Data, {12, 30, 110, 24});
    label(QStringLiteral("Nome do Evento"), 134, 10, 200);
    edtEvento = vcl::Make<TEdit>(this, QStringLiteral("edtEvento"), {134, 30, 300, 24});
    label(QStringLiteral("Atração"), 12, 60);
    edtAtracao = vcl::Make<TEdit>(this, QStringLiteral("edtAtracao"), {12, 80, 422, 24});
    label(QStringLiteral("Tipo Ingresso"), 12, 110);
    suiComboBox1 = vcl::Make<TComboBox>(this, QStringLiteral("suiComboBox1"), {12, 130, 200, 24});
    suiComboBox1->SetStyle(csDropDownList);
    label(QStringLiteral("Valor R$"), 224, 110);
    FlatEdit2 = Field(this, "FlatEdit2", Tmiravtipo::Moeda, {224, 130, 100, 24});
    label(QStringLiteral("Qtde"), 336, 110, 60);
    FlatEdit3 = Field(this, "FlatEdit3", Tmiravtipo::Numero, {336, 130, 98, 24});
    FlatEdit3->SetText(QStringLiteral("1"));
    label(QStringLiteral("Local"), 12, 160);
    edtLocal = vcl::Make<TEdit>(this, QStringLiteral("edtLocal"), {12, 180, 422, 24});
    label(QStringLiteral("Nome"), 12, 212);
    edtNome = vcl::Make<TEdit>(this, QStringLiteral("edtNome"), {12, 232, 320, 24});
    edtNome->SetCharCase(ecUpperCase);
    Button3 = vcl::Make<TButton>(this, QStringLiteral("Button3"), QStringLiteral("Adicionar"), {340, 230, 94, 28});
    ListBox1 = vcl::Make<TListBox>(this, QStringLiteral("ListBox1"), {12, 264, 422, 150});
    ListBox1->SetSorted(true);

    // One row of the payment column. It holds the address of the form's pointer, so the loop below
    // can create the edit and store it in the matching field.
    struct TPay {
        const char* name;
        const char* caption;
        TFlatEdit** edit;
    };
    // Each payment takes 48 pixels: the labels stand at 10, 58, 106, 154, 202 and 250. After the
    // loop top is 298, where the bank account goes, so another form of payment would push the
    // account down towards Button2 at 380.
    int top = 10;
    for (const TPay& p : {TPay{"edtDinheiro", "Dinheiro", &edtDinheiro}, TPay{"edtDebito", "Cartão Débito", &edtDebito},
                          TPay{"edtCredito", "Cartão Crédito", &edtCredito}, TPay{"edtCheque", "Cheque", &edtCheque},
                          TPay{"edtAPrazo", "À Prazo", &edtAPrazo}, TPay{"edtMultVale", "Mult Vale", &edtMultVale}}) {
        // The captions are narrow literals with accents, hence fromUtf8; the object names are
        // plain ASCII and get by with fromLatin1 in Field.
        label(QString::fromUtf8(p.caption), 450, top, 170);
        *p.edit = Field(this, p.name, Tmiravtipo::Moeda, {450, top + 18, 178, 24});
        (*p.edit)->SetMirav_Value(0);
        top += 48;
    }
    label(QStringLiteral("Conta Bancária"), 450, top, 170);
    cbContas = vcl::Make<TComboBox>(this, QStringLiteral("cbContas"), {450, top + 18, 178, 24});
    cbContas->SetStyle(csDropDownList);
    Button2 = vcl::Make<TButton>(this, QStringLiteral("Button2"), QStringLiteral("Imprimir"), {450, 380, 178, 34});
    Label9 = vcl::MakeLabel(this, QStringLiteral("Editar"), {150, 110, 60, 18});
    pnlTipos = vcl::Make<TPanel>(this, QStringLiteral("pnlTipos"), {12, 420, 616, 44});
    edtTipo = vcl::Make<TEdit>(pnlTipos, QStringLiteral("edtTipo"), {4, 10, 200, 24});
    edtTipo->SetCharCase(ecUpperCase);
    Button1 = vcl::Make<TButton>(pnlTipos, QStringLiteral("Button1"), QStringLiteral("ADD"), {210, 8, 60, 28});
    ListBox2 = vcl::Make<TListBox>(pnlTipos, QStringLiteral("ListBox2"), {278, 4, 334, 36});
    pnlTipos->SetVisible(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Label9->OnClick = [this](TObject* s) { Label9Click(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    ListBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) { ListBoxKeyDown(ListBox1, k); };
    ListBox2->OnKeyDown = [this](TObject*, Word& k, TShiftState) { ListBoxKeyDown(ListBox2, k); };
    suiComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) FlatEdit2->SetFocus();
        else if (k == VK_ESCAPE) edtLocal->SetFocus();
    };
    // The default is set during construction, so a replacement has to be assigned afterwards. The
    // printer's name is looked up at each ticket, not once for the form.
    PrintJob = [](const print::TReceipt& r, const QString& title) {
        return print::PrintReceipt(r, title, StationText("ECF_IMPRESSORA_NFCE").trimmed());
    };
    DoCreate();
}

rtl::TDateTime TcadIngressoF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Folder wins over the station's working folder, and a missing slash is added: "C:/app" gives
// "C:/app/ingressos.ini". With neither folder known the bare file name is left, relative to the
// current directory.
QString TcadIngressoF::EventFile() const
{
    QString folder = Folder.isEmpty() && dadosF ? dadosF->WorkingFolder() : Folder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + QStringLiteral("ingressos.ini");
}

// Derived from EventFile by cutting the four characters of ".ini": "ingressos.ini" becomes
// "ingressos2.ini". The cut relies on that name keeping a four-character extension.
QString TcadIngressoF::TypesFile() const
{
    QString file = EventFile();
    file.chop(4);
    return file + QStringLiteral("2.ini");
}

// Reloads the event, types and accounts at each showing. A blank Valor or Qtde in the file does
// not overwrite its field, so the quantity of "1" from the constructor survives a first use.
void TcadIngressoF::FormShow(TObject*)
{
    const I::TEvent e = I::ReadEvent(EventFile());
    FlatEdit1->SetText(e.Data);
    edtEvento->SetText(e.Evento);
    edtAtracao->SetText(e.Atracao);
    edtLocal->SetText(e.Local);
    if (!e.Valor.trimmed().isEmpty()) FlatEdit2->SetText(e.Valor);
    if (!e.Qtde.trimmed().isEmpty()) FlatEdit3->SetText(e.Qtde);
    suiComboBox1->Items().Clear();
    for (const QString& t : I::ReadTicketTypes(TypesFile())) suiComboBox1->Items().Add(t);
    // The remembered type may have been removed from the list since; then the first type is
    // chosen, or none (-1) when the list is empty.
    const int remembered = suiComboBox1->Items().IndexOf(e.Tipo);
    suiComboBox1->SetItemIndex(remembered >= 0 ? remembered : (suiComboBox1->Items().Count() > 0 ? 0 : -1));
    // The combo and ContaCodes are cleared and filled together because Button2Click uses the
    // combo's index to look up the code. Sorting the combo or adding to just one of them would
    // book on the wrong account.
    cbContas->Items().Clear();
    ContaCodes.clear();
    for (const I::TBankAccount& a : I::BankAccounts(*db_)) {
        cbContas->Items().Add(a.Text);
        ContaCodes << a.Code;
    }
    cbContas->SetItemIndex(ContaCodes.isEmpty() ? -1 : 0);
}

// The event as it stands on the screen, with the value and quantity as typed text. It serves both
// the tickets and the settings file.
I::TEvent TcadIngressoF::Event() const
{
    I::TEvent e;
    e.Data = FlatEdit1->Text();
    e.Evento = edtEvento->Text();
    e.Atracao = edtAtracao->Text();
    e.Local = edtLocal->Text();
    e.Tipo = suiComboBox1->ItemIndex() >= 0 ? suiComboBox1->Items()[suiComboBox1->ItemIndex()] : QString();
    e.Valor = FlatEdit2->Text();
    e.Qtde = FlatEdit3->Text();
    return e;
}

I::TPayments TcadIngressoF::Payments()
{
    I::TPayments p;
    p.Dinheiro = MoneyOf(edtDinheiro);
    p.Debito = MoneyOf(edtDebito);
    p.Credito = MoneyOf(edtCredito);
    p.Cheque = MoneyOf(edtCheque);
    p.APrazo = MoneyOf(edtAPrazo);
    p.MultVale = MoneyOf(edtMultVale);
    return p;
}

// Runs in a fixed order: check the amounts, obtain permission, book, print, remember the event.
// Each stage returns on failure, so the later ones can rely on the earlier ones having passed.
void TcadIngressoF::Button2Click(TObject*)
{
    const I::TPayments payments = Payments();
    const rtl::Currency value = MoneyOf(FlatEdit2);
    // Without the data module there is no company to look the profile up for, and the checks run
    // as for a company without profile A.
    const bool profileA = dadosF && cadContratoClubeRules::ReadClubProfiles(*db_, dadosF->CompanyCode).A;
    const I::TPaymentCheck check = I::CheckPayments(profileA, payments, value);
    if (check != I::TPaymentCheck::Ok) {
        ShowMessage(I::PaymentMessage(check));
        if (check == I::TPaymentCheck::NoValue) edtDinheiro->SetFocus();
        return;
    }
    // Money is taken in: whoever does not hold RECEBER needs the supervisor.
    if (payments.Any() && !UserMayReceive()) {
        TSenhaTecladoF keypad(this);
        keypad.Permission = QStringLiteral("RECEBER");
        keypad.RequestText = QStringLiteral("CONTAS A RECEBER");
        keypad.ShowModal();
        // A refusal leaves before anything is booked and keeps the typed amounts in the fields.
        if (keypad.Refused) return;
    }
    // What was paid is booked first: a failure books nothing and prints nothing.
    if (payments.Any()) {
        I::TBooking b;
        b.Payments = payments;
        b.TicketMode = TicketMode;
        // In ticket mode Member is passed on as it is, even when unset. Otherwise the company's
        // default consumer is used, but just when it is a code above 0; a NULL or 0 in EMPRESA
        // leaves Customer without a value.
        if (TicketMode) b.Customer = Member;
        else if (dadosF) {
            const QVariant consumer = data::CachedValue(
                *db_, QStringLiteral("SELECT EMPRESA_COD_CONSUMIDOR FROM EMPRESA WHERE COD_EMPRESA = ?"),
                {dadosF->CompanyCode});
            if (!consumer.isNull() && consumer.isValid() && consumer.toInt() > 0) b.Customer = consumer.toInt();
        }
        // ContaCodes is read at the combo's index; 0 stands for no account chosen.
        b.Account = cbContas->ItemIndex() >= 0 ? ContaCodes.value(cbContas->ItemIndex()) : 0;
        b.Department = dadosF ? dadosF->DepartmentCode : 0;
        const auto ctx = ClubFeeContext(Now());
        b.Writer = {ctx.User, ctx.Ecf, ctx.Now};
        const I::TBooked booked = I::Book(*db_, b);
        if (!booked.Action.Ok) {
            MessageDlg(QStringLiteral("Não foi possível lançar os ingressos; nada foi impresso.\n") +
                           booked.Action.Cause,
                       mtError, {mbOK});
            return;
        }
        PaidReceivable = booked.PaidReceivable;
        // Booked: a second printing books nothing again.
        for (TFlatEdit* e : {edtDinheiro, edtDebito, edtCredito, edtCheque, edtAPrazo, edtMultVale})
            e->SetMirav_Value(0);
    }
    I::TTicketText t;
    t.Event = Event();
    // The formatted value goes on the ticket, while Event.Valor keeps the text as typed for the
    // settings file.
    t.Valor = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), value);
    t.User = dadosF ? dadosF->UserLogin : QString();
    t.Footer = FuncoesU::MiravSetting(QStringLiteral("Site"), QStringLiteral("www.rivurudi.com.br"));
    t.LogoFile = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\logocupom.bmp");
    QStringList names;
    for (int i = 0; i < ListBox1->Items().Count(); ++i) names << ListBox1->Items()[i];
    // An empty, zero, negative or non-numeric quantity counts as 1. With three names and a
    // quantity of 2, six tickets are printed.
    const int copies = std::max(1, FlatEdit3->Text().trimmed().toInt());
    // The first error message ends the run; tickets already printed and the booking stand. The
    // lines after the loop are reached when all tickets went through, so the event is remembered
    // and Printed is set just then.
    for (const print::TReceipt& r : I::Tickets(t, names, copies)) {
        const QString error = PrintJob(r, QStringLiteral("INGRESSOS"));
        if (!error.isEmpty()) {
            ShowMessage(QStringLiteral("Os ingressos não foram impressos: ") + error);
            return;
        }
    }
    I::WriteEvent(EventFile(), Event());
    Printed = true;
    ShowMessage(QStringLiteral("Imgressos emitidos com sucesso!"));
}

// One label serves as both "Editar" and "Salvar", and its caption is the switch: the text compared
// here must match the one set in the constructor and on saving. Opening reloads the types from the
// file; saving writes the list, refills the combo and selects its first type.
void TcadIngressoF::Label9Click(TObject*)
{
    if (Label9->Caption() == QLatin1String("Editar")) {
        pnlTipos->SetVisible(true);
        Label9->SetCaption(QStringLiteral("Salvar"));
        ListBox2->Items().Clear();
        for (const QString& t : I::ReadTicketTypes(TypesFile())) ListBox2->Items().Add(t);
        return;
    }
    pnlTipos->SetVisible(false);
    Label9->SetCaption(QStringLiteral("Editar"));
    QStringList types;
    for (int i = 0; i < ListBox2->Items().Count(); ++i) types << ListBox2->Items()[i];
    I::WriteTicketTypes(TypesFile(), types);
    suiComboBox1->Items().Clear();
    for (const QString& t : types) suiComboBox1->Items().Add(t);
    suiComboBox1->SetItemIndex(types.isEmpty() ? -1 : 0);
}

// A full list (kMaxTicketTypes, 20) ignores the click and leaves the text in the field, because
// the settings file has no keys beyond TIPO20.
void TcadIngressoF::Button1Click(TObject*)
{
    const QString t = edtTipo->Text().trimmed();
    if (t.isEmpty() || ListBox2->Items().Count() >= I::kMaxTicketTypes) return;
    ListBox2->Items().Add(t);
    edtTipo->SetText(QString());
}

// The focus returns to the name field so that names can be typed one after another. A name is not
// compared with those already listed.
void TcadIngressoF::Button3Click(TObject*)
{
    const QString n = edtNome->Text().trimmed();
    if (n.isEmpty()) return;
    ListBox1->Items().Add(n);
    edtNome->SetText(QString());
    edtNome->SetFocus();
}

// Shared by the names and the ticket types. An index below 0 means no selection, and there is then
// nothing to delete. Types deleted here leave the file when the editor is saved.
void TcadIngressoF::ListBoxKeyDown(TListBox* list, Word& key)
{
    if (key != VK_DELETE || list->ItemIndex() < 0) return;
    list->Items().Delete(list->ItemIndex());
}

namespace cadIngressoScreens {

void RegisterScreens()
{
    // The form lives on the stack for the length of ShowModal, so each opening starts with a new
    // form and none outlives its closing.
    PrincipalScreens::Register(QStringLiteral("TcadIngressoF"), [](TprincipalF& main) {
        TcadIngressoF f(&main);
        f.ShowModal();
    });
}

} // namespace cadIngressoScreens
