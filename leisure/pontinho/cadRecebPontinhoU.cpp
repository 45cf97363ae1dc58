/*
 * Shows the payment form for one debit and keeps its fields consistent while the operator fills
 * them. The exit handlers follow one path: Amounts reads the fields over the last amounts_, a rule
 * function recomputes them, and ShowAmounts stores and displays the result. CodCliente, Posicao
 * and ValorDebito must be set before the form is used, as FormShow starts from the debit and the
 * button posts with the other two. The button recomputes, checks, calls Finalizar and, on success,
 * refreshes the table and closes with mrOk.
 */
#include "leisure/pontinho/cadRecebPontinhoU.h"

#include "core/controls/TFlatEditUnit.h"
#include "leisure/pontinho/PontinhoMesa.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

using namespace cadRecebPontinhoRules;
using cadPontinhoRules::MoneyFromDouble;
using cadPontinhoRules::MoneyText;

namespace {

// The cast lets the const method Amounts read a field whose getter is not const.
double Value(const TFlatEdit* e) { return const_cast<TFlatEdit*>(e)->Mirav_Value(); }

} // namespace

TcadRecebPontinhoF::TcadRecebPontinhoF(QWidget* owner, TPontinhoMesa* table) : TForm(owner), table_(table)
{
    setObjectName(QStringLiteral("cadRecebPontinhoF"));
    SetCaption(QStringLiteral("Recebimento"));
    SetPosition(poScreenCenter);
    SetClientSize(520, 470);
    SetBorderStyle(bsSingle);
    SetColor(cadPontinhoLook::kScreen);

    // Counts the lines laid out so far, 38 pixels apart from a top of 12, so the third stands at
    // 12 + 2 * 38 = 88. The calls below must therefore follow the order on screen.
    int row = 0;
    auto label = [this](const QString& name, const QString& caption, int left, int top, int width) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetCaption(caption);
        l->SetBounds(left, top, width, 24);
        cadPontinhoLook::Bold(l, 16);
        return l;
    };
    auto edit = [this](const QString& name, int left, int top, int width, bool readOnly) {
        auto* e = new TFlatEdit(this);
        e->SetName(name);
        e->SetMirav_Tipo(Tmiravtipo::Moeda);
        e->SetText(QStringLiteral("0,00"));
        e->SetBounds(left, top, width, 30);
        e->SetReadOnly(readOnly);
        // Tab passes over a read-only field, so the keyboard goes from one editable field to the
        // next.
        if (readOnly) e->SetTabStop(false);
        cadPontinhoLook::Bold(e, 16);
        return e;
    };
    auto line = [&](const QString& labelName, const QString& caption, const QString& editName, bool readOnly) {
        const int top = 12 + row++ * 38;
        label(labelName, caption, 12, top + 4, 150);
        return edit(editName, 170, top, 160, readOnly);
    };
    FlatEdit1 = line(QStringLiteral("Label1"), QStringLiteral("Valor Bruto:"), QStringLiteral("FlatEdit1"), true);
    {
        const int top = 12 + row++ * 38;
        label(QStringLiteral("Label2"), QStringLiteral("Desconto"), 12, top + 4, 150);
        FlatEdit6 = edit(QStringLiteral("FlatEdit6"), 170, top, 70, false);
        label(QStringLiteral("Label3"), QStringLiteral("%"), 244, top + 4, 20);
        FlatEdit8 = edit(QStringLiteral("FlatEdit8"), 290, top, 120, false);
        label(QStringLiteral("Label4"), QStringLiteral("R$"), 414, top + 4, 30);
    }
    {
        const int top = 12 + row++ * 38;
        label(QStringLiteral("Label5"), QStringLiteral("Juros"), 12, top + 4, 150);
        FlatEdit9 = edit(QStringLiteral("FlatEdit9"), 170, top, 70, false);
        label(QStringLiteral("Label6"), QStringLiteral("%"), 244, top + 4, 20);
        FlatEdit10 = edit(QStringLiteral("FlatEdit10"), 290, top, 120, false);
        label(QStringLiteral("Label7"), QStringLiteral("R$"), 414, top + 4, 30);
    }
    FlatEdit11 = line(QStringLiteral("Label8"), QStringLiteral("Valor Débito:"), QStringLiteral("FlatEdit11"), true);
    editDinheiro = line(QStringLiteral("Label9"), QStringLiteral("Dinheiro:"), QStringLiteral("editDinheiro"), false);
    EditCheque = line(QStringLiteral("Label10"), QStringLiteral("Cheque:"), QStringLiteral("EditCheque"), false);
    EditDebito = line(QStringLiteral("Label11"), QStringLiteral("C. Débito:"), QStringLiteral("EditDebito"), false);
    EditCredito = line(QStringLiteral("Label12"), QStringLiteral("C. Crédito:"), QStringLiteral("EditCredito"), false);
    EditAprazo = line(QStringLiteral("Label13"), QStringLiteral("À prazo:"), QStringLiteral("EditAprazo"), true);
    FlatEdit12 = edit(QStringLiteral("FlatEdit12"), 350, 12, 100, true);
    // Hidden, but needed: ShowAmounts writes the change into it and reads the formatted text back
    // for the caption.
    FlatEdit12->SetVisible(false);
    Label14 = label(QStringLiteral("Label14"), QStringLiteral("TROCO: 0,00"), 12, 12 + row * 38 + 6, 300);
    cadPontinhoLook::Bold(Label14, 22);
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("Finalizar"));
    FlatButton1->SetBounds(350, 12 + row * 38, 158, 44);
    cadPontinhoLook::Bold(FlatButton1, 19);
    Label15 = label(QStringLiteral("Label15"), QStringLiteral("Conta Bancária"), 350, 60, 150);
    Label15->SetVisible(false);
    suiComboBox5 = new TComboBox(this);
    suiComboBox5->SetName(QStringLiteral("suiComboBox5"));
    suiComboBox5->SetVisible(false);
    // Runs parallel to suiComboBox5: the same index gives the account's text there and its code
    // here. Both stay hidden, and FormShow chooses the first account.
    suiComboBox6 = new TComboBox(this);
    suiComboBox6->SetName(QStringLiteral("suiComboBox6"));
    suiComboBox6->SetVisible(false);

    suiMessageDialog4 = std::make_unique<TMessageDialog>();
    suiMessageDialog4->Caption = QStringLiteral("Informação");
    suiMessageDialog4->Type = mtInformation;
    suiMessageDialog4->Buttons = {mbOK};

    OnShow = [this](TObject* s) { FormShow(s); };
    // Percentage fields share one handler and amount fields the other, since each handler
    // recomputes discount and interest together.
    FlatEdit6->OnExit = [this](TObject* s) { FlatEdit6Exit(s); };
    FlatEdit9->OnExit = [this](TObject* s) { FlatEdit6Exit(s); };
    FlatEdit8->OnExit = [this](TObject* s) { FlatEdit8Exit(s); };
    FlatEdit10->OnExit = [this](TObject* s) { FlatEdit8Exit(s); };
    for (TFlatEdit* e : {editDinheiro, EditCheque, EditDebito, EditCredito})
        e->OnExit = [this](TObject* s) { editDinheiroExit(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    DoCreate();
}

TcadRecebPontinhoF::~TcadRecebPontinhoF() = default;

TAmounts TcadRecebPontinhoF::Amounts() const
{
    // Starts from the last amounts because Bruto is not read back from its field; net, rest and
    // change are recomputed by the rules afterwards.
    TAmounts a = amounts_;
    a.DescontoPct = Value(FlatEdit6);
    a.JurosPct = Value(FlatEdit9);
    a.Desconto = MoneyFromDouble(Value(FlatEdit8));
    a.Juros = MoneyFromDouble(Value(FlatEdit10));
    a.Dinheiro = MoneyFromDouble(Value(editDinheiro));
    a.Cheque = MoneyFromDouble(Value(EditCheque));
    a.CartaoDebito = MoneyFromDouble(Value(EditDebito));
    a.CartaoCredito = MoneyFromDouble(Value(EditCredito));
    return a;
}

void TcadRecebPontinhoF::ShowAmounts(const TAmounts& a)
{
    // Kept as the base for the next Amounts call. The four forms of payment are not written back
    // to their fields, which belong to the operator.
    amounts_ = a;
    FlatEdit1->SetMirav_Value(a.Bruto.ToDouble());
    FlatEdit11->SetMirav_Value(a.Liquido.ToDouble());
    FlatEdit6->SetMirav_Value(a.DescontoPct);
    FlatEdit8->SetMirav_Value(a.Desconto.ToDouble());
    FlatEdit9->SetMirav_Value(a.JurosPct);
    FlatEdit10->SetMirav_Value(a.Juros.ToDouble());
    EditAprazo->SetMirav_Value(a.Aprazo.ToDouble());
    FlatEdit12->SetMirav_Value(a.Troco.ToDouble());
    // Must follow the line that sets FlatEdit12, whose text it shows.
    Label14->SetCaption(QStringLiteral("TROCO: ") + FlatEdit12->Text());
}

void TcadRecebPontinhoF::FormShow(TObject*)
{
    // Cash already in the field when the form opens counts at once: a debit of 80,00 with 50,00
    // filled in opens with a rest of 30,00.
    ShowAmounts(Inicial(ValorDebito, MoneyFromDouble(Value(editDinheiro))));
    suiComboBox5->Items().Clear();
    suiComboBox6->Items().Clear();
    for (const TAccount& a : CompanyAccounts(*table_->Database())) {
        suiComboBox5->Items().Add(a.Text);
        suiComboBox6->Items().Add(QString::number(a.Code));
    }
    if (suiComboBox5->Items().Count() > 0) {
        // Both lists were filled in one loop, so index 0 is the same account in each.
        suiComboBox5->SetItemIndex(0);
        suiComboBox6->SetItemIndex(0);
    }
    FlatEdit6->SetFocus();
}

void TcadRecebPontinhoF::FlatEdit6Exit(TObject*)
{
    TAmounts a = Amounts();
    // The percentages win here, and what the R$ fields held is replaced: 5 % of 200,00 puts 10,00
    // there.
    FromPercents(a);
    ShowAmounts(a);
    // The result is on screen before the message, and the focus goes to the discount in R$ even
    // when an interest field was left.
    if (!a.DescontoValido()) {
        suiMessageDialog4->ShowModal(Message(TRefusal::DescontoInvalido));
        FlatEdit8->SetFocus();
    }
}

void TcadRecebPontinhoF::FlatEdit8Exit(TObject*)
{
    TAmounts a = Amounts();
    // Here the amounts win and the percentages follow: 30,00 on a gross of 200,00 shows 15 %.
    FromAmounts(a);
    ShowAmounts(a);
    if (!a.DescontoValido()) {
        suiMessageDialog4->ShowModal(Message(TRefusal::DescontoInvalido));
        FlatEdit8->SetFocus();
    }
}

void TcadRecebPontinhoF::editDinheiroExit(TObject*) { CalculaRestante(); }

void TcadRecebPontinhoF::CalculaRestante()
{
    TAmounts a = Amounts();
    // Goes through FromAmounts, so the net is brought up to date before the rest is taken from it.
    FromAmounts(a);
    ShowAmounts(a);
}

void TcadRecebPontinhoF::FlatButton1Click(TObject*)
{
    // What the fields hold now, whichever field was left last.
    TAmounts a = Amounts();
    // At posting the R$ fields count, not the percentages.
    FromAmounts(a);
    ShowAmounts(a);
    const bool account = suiComboBox6->ItemIndex() >= 0;
    const TRefusal refusal = Check(a, CodCliente, account);
    if (refusal != TRefusal::None) {
        suiMessageDialog4->ShowModal(Message(refusal));
        // The focus goes to the field that can answer the refusal; a missing customer or account
        // has no field here.
        if (refusal == TRefusal::SemValor) editDinheiro->SetFocus();
        if (refusal == TRefusal::DescontoInvalido) FlatEdit8->SetFocus();
        return;
    }
    std::optional<int> conta;
    if (account) conta = suiComboBox6->Items()[suiComboBox6->ItemIndex()].toInt();
    try {
        const MoneyRows::TTableDebitRows rows = Finalizar(*table_->Database(), table_->Historico(), table_->Mesa(),
                                                          Posicao, a, table_->Posting(CodCliente), conta);
        // When both rows were written the open one is kept: 100,00 paid with 60,00 leaves the key
        // of the 40,00 instalment.
        UltimoReceber = rows.Aberto > 0 ? rows.Aberto : rows.Pago;
    } catch (const std::exception& e) {
        // Finalizar has put the board back by now. The form stays open with its values, so the
        // operator can try again or close it.
        suiMessageDialog4->ShowModal(QStringLiteral("Não foi possível finalizar o recebimento; nada foi gravado.\n%1")
                                         .arg(QString::fromUtf8(e.what())));
        return;
    }
    // Reached when posting and board are stored, so the table does not show a debit as settled
    // before it is.
    table_->ShowSaved(Posicao);
    table_->ShowDebitSettled(Posicao);
    SetModalResult(mrOk);
}
