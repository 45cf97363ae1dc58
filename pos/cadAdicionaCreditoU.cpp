/*
 * Books credit for a customer as receivable rows, cash or bank movements and a higher balance,
 * then prints a receipt. The functions in cadAdicionaCreditoRules work without the screen: the
 * form gathers a context and the amounts, and FlatButton10Click takes them through CheckCredit,
 * the supervisor's keypad for an on-term amount, SaveCredit and ImprimeComprovante, in that order.
 * SaveCredit does its writing in one transaction and printing starts only after it, so a printer
 * failure does not undo the credit. CustomerCode is -1 while no customer is chosen.
 */
#include "pos/cadAdicionaCreditoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "money/MoneyRows.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/ReciboPequeno.h"

#include <QThread>

#include <cmath>
#include <memory>

TcadAdicionaCreditoF* cadAdicionaCreditoF = nullptr;

namespace cadAdicionaCreditoRules {

namespace {

const QString kDescricao = QStringLiteral("CRÉDITO AO CLIENTE");

// Keeps "no value" apart from 0: a null department or register becomes an empty optional and not a
// key of 0.
std::optional<int> Int(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

// One RECEBER row.
int InsereReceber(TDatabase& db, const TCreditContext& c, const TCreditAmounts& a, bool paid)
{
    // The paid part is received today; only the on-term part falls due next month.
    const rtl::TDateTime due = paid ? rtl::DateOf(c.Now) : rtl::IncMonth(rtl::DateOf(c.Now), 1);
    // A mixed credit produces two rows, one call for the paid part and one for the on-term part,
    // so each row carries its own share and not the whole.
    const rtl::Currency value = paid ? a.Paid() : a.Aprazo;
    MoneyRows::TReceivable r;
    r.Cliente = c.Customer;
    r.Parcela = 1;
    // Set for the paid row only; the on-term row goes in without a payment date.
    if (paid) r.More.Set("DT_PGTO", MoneyRows::When(c.Now));
    // For a credit made on 10 March at 14:30 the paid row is due on 10 March and the on-term row
    // on 10 April, both without the time of day.
    r.Vencimento = due;
    r.More.Set("DT_PROGRAMACAO", MoneyRows::When(due));
    r.Valor = value;
    r.Descricao = kDescricao;
    r.Recebida = paid ? QStringLiteral("S") : QStringLiteral("N");
    r.More.Set("VL_RECEBER", MoneyRows::Money(value));
    // The paid row splits its value over the columns of the payment forms: debit card under
    // VL_REC_BANCO, credit card under VL_CARTAO_CREDITO, Mult Vale under VL_REC_OUTROS. The
    // on-term row has zero in all five, because nothing has been received.
    r.More.Set("VL_REC_DINHEIRO", MoneyRows::Money(paid ? a.Dinheiro : rtl::Currency()));
    r.More.Set("VL_REC_CHEQUE", MoneyRows::Money(paid ? a.Cheque : rtl::Currency()));
    r.More.Set("VL_REC_BANCO", MoneyRows::Money(paid ? a.Debito : rtl::Currency()));
    r.More.Set("VL_CARTAO_CREDITO", MoneyRows::Money(paid ? a.Credito : rtl::Currency()));
    r.More.Set("VL_REC_OUTROS", MoneyRows::Money(paid ? a.MultVale : rtl::Currency()));
    // These columns get an explicit zero and are not left out of the row.
    for (const char* zero : {"VL_DESCONTO", "VL_JUROS", "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO",
                             "VL_RESTANTE", "VL_REC_DEPOSITO", "VL_REC_BOLETO", "VL_REC_CREDCLI", "VL_TROCO_CREDITO",
                             "VL_REC_CONTRAVALE", "VL_TROCO_CONTRAVALE"})
        r.More.Set(zero, 0.0);
    r.Venda = c.Now;
    r.Departamento = Int(c.Department);
    // The same sector number is written to the receivable, the bank movement and the cash
    // movement, so the three places must change together.
    r.Setor = -16;
    r.Ecf = Int(c.Ecf);
    r.More.Set("RECEBER_APRAZO", paid ? QStringLiteral("N") : QStringLiteral("S"));
    r.More.Set("RECEBER_NRPARCELAS", 1).Set("RECEBER_DIASVENC", 30);
    r.Usuario = c.User;
    r.More.Set("REC_ADDCREDITO", QStringLiteral("S"));
    // The key returned here is what SaveCredit hands to the movements as their RectoCodigo.
    return MoneyRows::AddReceivable(db, r);
}

// One cash movement ("DINHEIRO", "CHEQUE", "ONLINE") or bank movement (the two card forms).
void InsereCaixa(TDatabase& db, const TCreditContext& c, const QString& form, rtl::Currency value, int receivable)
{
    // The start of the form's text decides the destination, so both card names must keep the
    // prefix "CARTÃO". The return at the end of this branch keeps a card amount from being booked
    // as cash too.
    if (form.startsWith(QStringLiteral("CARTÃO"))) {
        MoneyRows::TBankMovement m;
        m.Setor = -16;
        m.Cliente = c.Customer;
        m.Data = c.Now;
        m.Descricao = QStringLiteral("CRÉDITO ADICIONADO AO CLIENTE");
        m.Debito = rtl::Currency();
        m.Credito = value;
        m.Forma = form;
        m.More.Set("PARCELA", 1);
        m.Conta = Int(c.Account);
        m.Departamento = Int(c.Department);
        m.Ecf = Int(c.Ecf);
        m.Usuario = c.User;
        // Ties the movement to the receivable of the paid part, as the cash branch does.
        m.RectoCodigo = receivable;
        MoneyRows::AddBank(db, m);
        return;
    }
    MoneyRows::TCashMovement m;
    m.Data = c.Now;
    m.Descricao = kDescricao;
    m.Debito = rtl::Currency();
    m.Credito = value;
    m.Forma = form;
    m.Setor = -16;
    m.More.Set("PARCELA", 1);
    m.Cliente = c.Customer;
    m.Departamento = Int(c.Department);
    m.Ecf = Int(c.Ecf);
    m.Usuario = c.User;
    m.RectoCodigo = receivable;
    MoneyRows::AddCash(db, m);
}

} // namespace

bool TCreditAmounts::Any() const
{
    // One amount other than zero is enough, and an on-term amount alone counts.
    for (rtl::Currency v : {Dinheiro, Debito, Credito, Cheque, Aprazo, MultVale})
        if (v != rtl::Currency()) return true;
    return false;
}

QString CheckCredit(const TCreditContext& context, const TCreditAmounts& amounts)
{
    // The first failed test gives the message, and an empty string means accepted. The form
    // repeats this order to choose the field that gets the focus.
    if (context.Customer == -1) return QStringLiteral("Favor informar um cliente!");
    if (!amounts.Any()) return QStringLiteral("Favor informar um valor!");
    // A card amount is booked on a company account: without one the bank row cannot be written.
    if (amounts.Card() && (!context.Account.isValid() || context.Account.isNull()))
        return QStringLiteral("Favor selecionar uma conta bancária!");
    return QString();
}

TCreditResult SaveCredit(TDatabase& db, const TCreditContext& c, const TCreditAmounts& a)
{
    TCreditResult r;
    // Covers everything down to Commit: an exception on the way leaves neither rows nor a raised
    // balance behind.
    TTransactionGuard guard(&db, QStringLiteral("crédito ao cliente"));
    // Comes before the movements because they need its key. Take 30 in cash, 20 by debit card and
    // 50 on term: one paid and one on-term receivable, a cash movement of 30 and a bank movement
    // of 20, both movements pointing to the paid receivable.
    if (a.Paid() > rtl::Currency()) r.PaidReceivable = InsereReceber(db, c, a, true);
    if (a.Aprazo > rtl::Currency()) r.TermReceivable = InsereReceber(db, c, a, false);
    // The on-term amount is missing from this list on purpose of the booking: no money comes in
    // for it, so it gets no movement.
    const std::pair<rtl::Currency, const char*> forms[] = {{a.Dinheiro, "DINHEIRO"},
                                                           {a.Cheque, "CHEQUE"},
                                                           {a.MultVale, "ONLINE"},
                                                           {a.Debito, "CARTÃO DÉBITO"},
                                                           {a.Credito, "CARTÃO CRÉDITO"}};
    for (const auto& [value, form] : forms)
        if (value > rtl::Currency()) InsereCaixa(db, c, QString::fromUtf8(form), value, r.PaidReceivable);
    MoneyRows::GiveCredit(db, c.Customer, a.Total());
    // Read after GiveCredit and inside the same transaction, so the balance printed on the receipt
    // already contains this credit.
    r.Balance = rtl::Currency(
        db.QueryValue(QStringLiteral("select clientes.cli_credito from clientes where clientes.cod_cliente=?"),
                      {c.Customer})
            .toDouble());
    guard.Commit();
    return r;
}

QString Centred36(const QString& text) { return print::Centred(text, 36); }

QString PrintedName(const QString& taxId, const QString& name, const QString& tradeName)
{
    // A tax number of 11 characters is a person's CPF written as bare digits, which prints the
    // name. Another length, such as the 14 digits of a company's CNPJ or an empty text, prints the
    // trade name.
    return taxId.length() == 11 ? name : tradeName;
}

QString AccountText(const QString& bank, const QString& holder, const QString& agency, const QString& agencyDigit,
                    const QString& account, const QString& accountDigit)
{
    QString s = bank + QStringLiteral(" - ") + holder + QStringLiteral(" - AG:") + agency;
    // The agency digit is optional, the account digit is not: agency 1234 without a digit and
    // account 5678 with digit 9 end in "AG:1234 CONTA:5678 DÍG:9".
    if (!agencyDigit.isEmpty()) s += QStringLiteral(" DÍG:") + agencyDigit;
    return s + QStringLiteral(" CONTA:") + account + QStringLiteral(" DÍG:") + accountDigit;
}

void AddReceiptLines(print::TReceipt& r, const TReceiptData& d)
{
    const QString date = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d.When);
    // In this format "nn" stands for minutes, since "mm" is the month, as in the date above.
    const QString time = rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), d.When);
    // Alignment, weight and size are set on the receipt ahead of the lines they are meant for, so
    // moving an Add call across one of these assignments changes how its line prints.
    r.Align = print::TAlign::Left;
    r.Bold = false;
    r.Size = 12;
    r.Add(Centred36(d.TradeName)).Add(Centred36(d.Phone));
    r.Bold = true;
    r.Add(QStringLiteral(" ")).Add(QStringLiteral("    COMPROVANTE DE CRÉDITO    ")).Add(QStringLiteral("  "));
    r.Bold = false;
    r.Size = 10;
    r.Add(QStringLiteral("Data: ") + date + QLatin1Char(' ') + time);
    r.Add(QStringLiteral("Cliente: ") + d.PrintedName);
    // A club card adds two things, its number here and the notice about where the credit may be
    // used further down; without one both are left out.
    if (!d.ClubCard.isEmpty()) r.Add(QStringLiteral("Carteirinha: ") + d.ClubCard);
    r.Add(QStringLiteral("Valor Creditado: ") + FuncoesU::MoneyText(d.Credited));
    r.Add(QStringLiteral("Saldo Disponível: ") + FuncoesU::MoneyText(d.Balance));
    if (!d.ClubCard.isEmpty()) {
        r.Size = 7;
        r.Add(QStringLiteral(" "))
            .Add(QStringLiteral("O crédito deverá ser utilizado apenas na praça de alimentação!"));
    }
    r.Size = 4;
    r.Add(QStringLiteral("-"));
    r.Size = 8;
    r.Add(QStringLiteral(" DATA: ") + date + QLatin1Char(' ') + time);
    r.Add(QStringLiteral(" USUARIO: ") + d.UserLogin);
    if (!d.WebAddress.isEmpty()) r.Add(d.WebAddress);
}

} // namespace cadAdicionaCreditoRules

namespace CR = cadAdicionaCreditoRules;

namespace {

void Info(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação")); }

QString ModuleValue(TDataSet* d, const char* column)
{
    // A missing, closed or empty dataset, or an unknown column, gives an empty text, so the
    // receipt is printed with a blank in that place instead of failing.
    if (!d || !d->Active() || d->IsEmpty()) return QString();
    TField* f = d->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// The receipt as one job "RECIBO" on the station's receipt printer, the logo first when it is
// there; raises with the printer's answer when the job was not delivered.
void PrintCreditReceipt(const CR::TReceiptData& data, const QString& printerName)
{
    print::TReceipt receipt;
    ReciboPequeno::AddLogo(receipt);
    CR::AddReceiptLines(receipt, data);
    // The printer answers with a text, empty on success. It is turned into an exception so that
    // FlatButton10Click can report it apart from the save.
    const QString error = print::PrintReceipt(receipt, QStringLiteral("RECIBO"), printerName);
    if (!error.isEmpty()) throw rtl::Exception(error);
    // Holds the calling thread for a tenth of a second after a delivered job; since two copies are
    // printed in a row, this separates the first job from the second.
    QThread::msleep(100);
}

QVariant ModuleKey(TDataSet* d, const char* column)
{
    // Gives a null variant where ModuleValue gives an empty text, and Int later turns that into an
    // empty optional for the database row.
    if (!d || !d->Active() || d->IsEmpty()) return QVariant();
    TField* f = d->FindField(QLatin1String(column));
    return f && !f->IsNull() ? QVariant(f->AsInteger()) : QVariant();
}

} // namespace

TcadAdicionaCreditoF::TcadAdicionaCreditoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadAdicionaCreditoF"));
    SetCaption(QStringLiteral("Adicionar Crédito"));
    SetClientSize(560, 330);
    SetPosition(poScreenCenter);
    // Lets the form see keys before the focused control does, so F4 saves from whichever field the
    // operator is in.
    SetKeyPreview(true);

    const vcl::TLabels label(this, 18);
    label(QStringLiteral("Clientes"), 12, 10, 300);
    FlatEdit9 = new TEdit(this);
    FlatEdit9->SetName(QStringLiteral("FlatEdit9"));
    FlatEdit9->SetCharCase(ecUpperCase);
    FlatEdit9->SetColor(clYellow);
    FlatEdit9->SetBounds(12, 28, 440, 26);
    FlatButton2 = new TSpeedButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("NOVO"));
    FlatButton2->SetBounds(460, 28, 88, 26);

    // Creates a caption with its money field 18 pixels below it, starting at zero, so a field left
    // alone counts as no amount.
    auto money = [&](const char* name, const QString& caption, int left, int top) {
        label(caption, left, top, 170);
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(Tmiravtipo::Moeda);
        e->SetMirav_Value(0);
        e->SetText(QStringLiteral("0,00"));
        e->SetBounds(left, top + 18, 170, 26);
        return e;
    };
    editDinheiro = money("editDinheiro", QStringLiteral("Dinheiro"), 12, 66);
    EditDebito = money("EditDebito", QStringLiteral("Cartão Débito"), 194, 66);
    EditCredito = money("EditCredito", QStringLiteral("Cartão Crédito"), 376, 66);
    EditCheque = money("EditCheque", QStringLiteral("Cheque"), 12, 118);
    EditAprazo = money("EditAprazo", QStringLiteral("À Prazo"), 194, 118);
    EditMultVale = money("EditMultVale", QStringLiteral("Mult Vale"), 376, 118);

    label(QStringLiteral("Conta Bancária"), 12, 172, 300);
    suiComboBox5 = new TComboBox(this);
    suiComboBox5->SetName(QStringLiteral("suiComboBox5"));
    suiComboBox5->SetStyle(csDropDownList);
    suiComboBox5->SetBounds(12, 190, 536, 26);
    // Never shown: it holds the account keys in the same order as the descriptions in
    // suiComboBox5, so one index serves both lists.
    suiComboBox6 = new TComboBox(this);
    suiComboBox6->SetName(QStringLiteral("suiComboBox6"));
    suiComboBox6->SetVisible(false);

    FlatButton10 = new TSpeedButton(this);
    FlatButton10->SetName(QStringLiteral("FlatButton10"));
    FlatButton10->SetCaption(QStringLiteral("F4 - SALVAR"));
    FlatButton10->SetBounds(398, 270, 150, 44);

    qryContas = new TQuery(db_);
    for (const QString& line : QStringList{QStringLiteral("select * from contas_empresas,bancos"),
                                           QStringLiteral("where contas_empresas.cod_banco= bancos.cod_banco"),
                                           QStringLiteral("order by bancos.banco")})
        qryContas->SQL.Add(line);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Each opening of the query refills both account lists, so FormShow only has to close and
    // reopen it.
    qryContas->AfterOpen = [this](TDataSet*) { qryContasAfterOpen(); };
    FlatEdit9->OnChange = [this](TObject* s) { FlatEdit9Change(s); };
    FlatEdit9->OnClick = [this](TObject*) { FlatEdit9->SelectAll(); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton10->OnClick = [this](TObject* s) { FlatButton10Click(s); };
    // The hint repeats the selected account, whose description can be longer than the box is wide.
    auto hint = [this](TObject*) { suiComboBox5->SetHint(suiComboBox5->Text()); };
    suiComboBox5->OnChange = hint;
    suiComboBox5->OnClick = hint;
    suiComboBox5->OnEnter = hint;
    // Escape goes back to the previous control; setting the key to 0 marks it as used, so it is
    // not handled any further.
    suiComboBox5->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        SelectNext(suiComboBox5, false, true);
    };
    cadAdicionaCreditoF = this;
    DoCreate();
}

TcadAdicionaCreditoF::~TcadAdicionaCreditoF()
{
    if (cadAdicionaCreditoF == this) cadAdicionaCreditoF = nullptr;
    // The handler captures the form, so it is detached before the query is deleted.
    qryContas->AfterOpen = nullptr;
    delete qryContas;
}

void TcadAdicionaCreditoF::FormShow(TObject*)
{
    // Customer choice starts empty on each showing; the accounts are read again as well.
    CustomerCode = -1;
    qryContas->Close();
    qryContas->Open();
    // Refilling leaves nothing selected, so the first account is chosen here. With an empty list
    // none is selected, and CheckCredit then refuses card amounts.
    if (suiComboBox5->Items().Count() > 0) suiComboBox5->SetItemIndex(0);
    suiComboBox5->SetHint(suiComboBox5->Text());
    FlatEdit9->SetFocus();
}

void TcadAdicionaCreditoF::qryContasAfterOpen()
{
    suiComboBox5->Items().Clear();
    suiComboBox6->Items().Clear();
    for (qryContas->First(); !qryContas->Eof(); qryContas->Next()) {
        auto v = [this](const char* c) { return qryContas->FieldByName(QLatin1String(c))->AsString(); };
        // Text and key are added in the same pass. Sorting or filtering only one of the lists
        // would book card amounts on the wrong account.
        suiComboBox5->Items().Add(
            CR::AccountText(v("BANCO"), v("TITULAR"), v("AGENCIA"), v("DIGITO"), v("CONTA"), v("DIGITO2")));
        suiComboBox6->Items().Add(v("COD_CONTAS_EMPRESA"));
    }
    suiComboBox5->SetItemIndex(-1);
    suiComboBox6->SetItemIndex(-1);
}

void TcadAdicionaCreditoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is let through, since Windows uses it to close the window.
    if (Key != VK_F4 || Shift.Contains(ssAlt)) return;
    Key = 0;
    // The button is disabled while a save runs, so pressing F4 again cannot start a second one.
    if (FlatButton10->Enabled()) FlatButton10->Click();
}

void TcadAdicionaCreditoF::FlatEdit9Change(TObject*)
{
    // Setting the text below raises this event again; without the flag the lookup would open a
    // second time.
    if (settingName_) return;
    // Forgets the earlier customer before the lookup opens, so an old code cannot remain under a
    // newly typed name.
    CustomerCode = -1;
    TcadBuscaClienteF lookup(nullptr, db_);
    // The first character typed already opens the lookup, which takes over that text as its
    // search.
    lookup.suiEdit1->SetText(FlatEdit9->Text());
    lookup.ShowModal();
    PrintedName = CR::PrintedName(lookup.TaxId, lookup.CustomerName, lookup.TradeName);
    ClubCardText = lookup.ClubCardText;
    CustomerCode = lookup.CustomerCode;
    settingName_ = true;
    // Leaving the lookup without a choice returns -1, and the field is emptied so that it does not
    // show a name without a customer.
    FlatEdit9->SetText(lookup.CustomerCode == -1 ? QString() : lookup.CustomerName);
    settingName_ = false;
    FlatEdit9->SetHint(FlatEdit9->Text());
    SelectNext(FlatEdit9, true, true);
}

void TcadAdicionaCreditoF::FlatButton2Click(TObject*)
{
    // Nothing is taken over from the registration form; a customer entered there still has to be
    // chosen through the name field.
    TCadClientesF form(nullptr, db_);
    form.ShowModal();
}

CR::TCreditAmounts TcadAdicionaCreditoF::Amounts() const
{
    // Reads the text as it stands in the field; what cannot be read as a number counts as 0.
    auto value = [](TFlatEdit* e) { return rtl::Currency(rtl::StrToFloatDef(FuncoesU::NumericChars(e->Text()), 0)); };
    CR::TCreditAmounts a;
    a.Dinheiro = value(editDinheiro);
    a.Debito = value(EditDebito);
    a.Credito = value(EditCredito);
    a.Cheque = value(EditCheque);
    a.Aprazo = value(EditAprazo);
    a.MultVale = value(EditMultVale);
    return a;
}

void TcadAdicionaCreditoF::FlatButton10Click(TObject*)
{
    // The button comes back however the save ends: a refused or rolled-back save may be tried again.
    struct TEnableAgain {
        // Runs at each way out of the handler, also after Close at its end, so the form and this
        // button must still exist at that point.
        TSpeedButton* b;
        ~TEnableAgain() { b->SetEnabled(true); }
    } enableAgain{FlatButton10};
    FlatButton10->SetEnabled(false);

    CR::TCreditContext context;
    context.Customer = CustomerCode;
    context.Department = ModuleKey(dadosF ? dadosF->qryDepartamentos : nullptr, "COD_DEPARTAMENTO");
    context.Ecf = ModuleKey(dadosF ? dadosF->qryECF : nullptr, "ECF_CODIGO");
    context.User = dadosF ? dadosF->UserCode : 0;
    const int index = suiComboBox5->ItemIndex();
    // The account stays null when nothing is selected, which CheckCredit accepts as long as there
    // is no card amount.
    if (index >= 0 && index < suiComboBox6->Items().Count()) context.Account = suiComboBox6->Items()[index].toInt();
    // Taken once, so the receivables and movements of one credit all carry the same moment.
    context.Now = rtl::Now();
    const CR::TCreditAmounts amounts = Amounts();

    const QString refusal = CR::CheckCredit(context, amounts);
    if (!refusal.isEmpty()) {
        Info(refusal);
        // Follows the order of the tests in CheckCredit, so the focus lands on the field that the
        // message is about.
        if (context.Customer == -1) FlatEdit9->SetFocus();
        else if (!amounts.Any()) editDinheiro->SetFocus();
        else suiComboBox5->SetFocus();
        return;
    }
    // Credit that nobody paid for yet is a supervisor's decision.
    if (amounts.Aprazo > rtl::Currency() &&
        PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("CRÉDITO À PRAZO")))
        return;

    // With an on-term amount this point is reached only if the keypad returned false; a true
    // answer ends the handler above with nothing saved.
    CR::TCreditResult result;
    try {
        // Only ELocked becomes a message here. Another exception passes on to the caller, and the
        // button is still enabled again on the way.
        result = CR::SaveCredit(*db_, context, amounts);
    } catch (const MoneyRows::ELocked& e) {
        Info(e.Message()); // a movement inside the cash or the account's lock: nothing was written
        return;
    }
    // With both receivables present the on-term one is kept; the paid one counts only when there
    // is no other.
    ReceivableCode = result.TermReceivable ? result.TermReceivable : result.PaidReceivable;
    // Kept in the form because ImprimeComprovante takes the credited amount and the balance from
    // these fields.
    credited_ = amounts.Total();
    balance_ = result.Balance;

    // From here on the credit is committed, so a printing error is only remembered and reported
    // after the success message.
    QString printError;
    try {
        // Two copies are printed; an exception in the first also skips the second.
        ImprimeComprovante();
        ImprimeComprovante();
    } catch (const rtl::Exception& e) {
        printError = e.Message();
    } catch (const std::exception& e) {
        printError = QString::fromUtf8(e.what());
    }
    // Done here as well as in enableAgain, so that the button is already active while the messages
    // are open.
    FlatButton10->SetEnabled(true);
    Info(QStringLiteral("Crédito adicionado com sucesso!"));
    // The credit is stored; the operator still learns that the receipt did not come out.
    if (!printError.isEmpty())
        MessageDlg(QStringLiteral("Não foi possível imprimir o comprovante: ") + printError, mtWarning, {mbOK});
    Application->ProcessMessages();
    Close();
}

void TcadAdicionaCreditoF::ImprimeComprovante()
{
    CR::TReceiptData receipt;
    receipt.TradeName = ModuleValue(dadosF ? dadosF->qryEmpresa : nullptr, "FANTASIA");
    receipt.Phone = ModuleValue(dadosF ? dadosF->qryEmpresa : nullptr, "TELEFONE");
    receipt.PrintedName = PrintedName;
    receipt.ClubCard = ClubCardText;
    receipt.Credited = credited_;
    receipt.Balance = balance_;
    receipt.UserLogin = dadosF ? dadosF->UserLogin : QString();
    receipt.WebAddress = FuncoesU::ReceiptWebAddress();
    // The receipt shows the time of printing, taken anew for each copy, which can be slightly
    // later than the time in the saved rows.
    receipt.When = rtl::Now();
    // Raises if the job fails, and the timer below is then not started.
    PrintCreditReceipt(receipt, ModuleValue(dadosF ? dadosF->qryECF : nullptr, "ECF_IMPRESSORA_NFCE"));
    // Any value other than "S" starts the timer, an empty one included, provided the main form
    // exists.
    if (ModuleValue(dadosF ? dadosF->qryECF : nullptr, "ECF_GAVETAFISCAL") != QLatin1String("S") && principalF)
        principalF->Timer1->SetEnabled(true);
}
