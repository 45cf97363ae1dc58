// "FECHAR": the checks read the dialog and write nothing; the questions are asked before any
// write; the recording runs in one transaction; the displays, the drawer and the next sale come
// after its commit. A failure leaves the dialog open with the sale open and the payment as typed.

#include "pos/cadFecharVendaUEncerra.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFinalVendaU.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SalesScreens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace G = cadFecharVendaGrava;
namespace GR = cadFecharVendaGravaRules;
using rtl::Currency;

namespace cadFecharVendaEncerra {

namespace {

QString Empresa(const QString& column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

QString Station(const QString& column)
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

TField* Rec(TcadFecharVendaF& f, const char* c) { return f.Rows()->FieldByName(QString::fromLatin1(c)); }
TField* Sale(TcadFecharVendaF& f, const char* c) { return f.SaleRow()->FieldByName(QString::fromLatin1(c)); }
Currency RecMoney(TcadFecharVendaF& f, const char* c) { return Rec(f, c)->AsCurrency(); }

void Focus(TControl* c)
{
    try {
        if (c && c->Visible() && c->Enabled()) c->SetFocus();
    } catch (...) {
        // A control that cannot take the focus leaves it where it is.
    }
}

void Stop(TcadFecharVendaF& f) { f.Closing = false; }

// The balance amount the dialog shows.
Currency Balance(TcadFecharVendaF& f) { return FuncoesU::AmountFromText(f.Label26->Caption()); }

bool VoucherCaption(TcadFecharVendaF& f) { return f.Label18->Caption() == QLatin1String("C.VALE"); }

void WriteErrorFile(const QString& label, const QString& message)
{
    QString form = label.trimmed();
    if (form.endsWith(QLatin1Char('-'))) form.chop(1);
    const QStringList lines = PrincipalServicesRules::ErrorFileLines(form.trimmed(), message);
    try {
        rtl::SaveToFile(lines, win::MapFileForWriting(PrincipalServicesRules::ErrorFileName(
                                   QStringLiteral("cadFecharVendaF"), rtl::Now())));
    } catch (...) {
        // The error file itself cannot be written: nowhere is left to tell.
    }
}

// The solidarity donation. False when the cashier cancelled the amount.
bool AskDonation(TcadFecharVendaF& f, Currency& donation)
{
    donation = Currency();
    const Currency change = FuncoesU::AmountFromText(f.vlTroco->Caption());
    if (Empresa(QStringLiteral("COD_CLIENTESOLIDARIO")).trimmed().isEmpty() ||
        Empresa(QStringLiteral("SOLIDARIO_INICIO")).trimmed().isEmpty() ||
        Empresa(QStringLiteral("SOLIDARIO_FIM")).trimmed().isEmpty() || f.vlTroco->Caption().trimmed().isEmpty() ||
        f.Owed() || change <= Currency())
        return true;
    if (MessageDlg(QStringLiteral("Deseja colaborar com o troco solidário?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Atenção"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return true;
    TcadInputBoxF box(&f);
    box.Label1->SetCaption(QStringLiteral("Valor Doado"));
    box.Label2->SetCaption(QString());
    box.FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
    box.MaxValue = change;
    box.FlatEdit1->SetText(rtl::FormatCurr(QStringLiteral("########0.00"), GR::DonationProposal(change)));
    if (dadosF) dadosF->KeepEnterKey = true;
    box.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    if (!box.Confirmed) return false;
    donation = GR::CapDonation(FuncoesU::AmountFromText(box.FlatEdit1->Text()), change);
    if (donation < Currency()) donation = Currency();
    return true;
}

// A voucher handed in: its number, which must name an unspent voucher of at least the amount.
bool AskVoucher(TcadFecharVendaF& f, TDatabase& db, int& number)
{
    number = 0;
    const Currency amount = RecMoney(f, "VL_REC_CONTRAVALE");
    if (amount <= Currency()) return true;
    TcadInputBoxF box(&f);
    box.Label1->SetCaption(QStringLiteral("Número do Contra Vale"));
    box.Label2->SetCaption(QString());
    box.FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    box.ShowModal();
    if (!box.Confirmed) return false;
    number = FuncoesU::OnlyDigits(box.FlatEdit1->Text()).left(9).toInt();
    if (!G::VoucherAvailable(db, number, amount)) {
        MessageDlg(G::kVoucherRefused, mtWarning, {mbOK});
        Focus(f.suiDBEdit13);
        return false;
    }
    return true;
}

// The checks before anything is recorded (authorisation code, blocked customer, amount received,
// a deferral to the consumer...): false stops the recording; nothing is written.
bool Checks(TcadFecharVendaF& f)
{
    const int consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    if (Empresa(QStringLiteral("ESTADO")) != QLatin1String("MT") &&
        (RecMoney(f, "VL_REC_BANCO") > Currency() || RecMoney(f, "VL_CARTAO_CREDITO") > Currency()) &&
        Rec(f, "REC_AUTORIZACAO_CARTAO")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar o código de autorização!"), mtWarning, {mbOK});
        Focus(f.suiDBEdit15);
        return false;
    }
    if (f.CustomerBlocked && RecMoney(f, "VL_RESTANTE") > Currency()) {
        MessageDlg(QStringLiteral("Cliente bloqueado. Somente venda à vista!"), mtWarning, {mbOK});
        // The deferral's interest goes back to the "SEM JUROS" handling.
        if (!f.suiCheckBox3->Checked()) f.suiCheckBox3->SetChecked(true);
        Focus(f.suiDBEdit6);
        return false;
    }
    // No customer name: the sale is the consumer's.
    if (f.FlatEdit8->Text().trimmed().isEmpty()) {
        f.OutOfStateCustomer = false;
        Rec(f, "COD_CLIENTE")->SetAsInteger(consumer);
        f.CustomerCardCode.clear();
        const auto change = f.FlatEdit8->OnChange;
        f.FlatEdit8->OnChange = nullptr;
        f.FlatEdit8->SetText(QStringLiteral("*CONSUMIDOR"));
        f.FlatEdit8->OnChange = change;
        f.FlatEdit2->SetText(QStringLiteral("*CONSUMIDOR"));
        f.FlatEdit1->SetText(QString());
    }
    const bool noCharge = f.suiCheckBox2->Checked();
    if (!f.CardCoversRest && !f.ReturnMode && f.Owed() &&
        (!f.CustomerCardCode.isEmpty() || (!f.suiDBCheckBox2->Checked() && !noCharge))) {
        f.SetEnabled(true);
        Focus(f.suiDBEdit6);
        f.suiDBEdit6->SelectAll();
        return false;
    }
    if (!f.ReturnMode && f.Owed() && Rec(f, "COD_CLIENTE")->AsInteger() == consumer && !noCharge) {
        MessageDlg(QStringLiteral("O valor recebido deve ser maior do que o devido!"), mtWarning, {mbOK});
        Focus(f.suiDBEdit6);
        f.suiDBEdit6->SelectAll();
        return false;
    }
    if (f.ChangePaymentMode && Rec(f, "COD_CLIENTE")->AsInteger() == consumer &&
        Rec(f, "RECEBER_APRAZO")->AsString() == QLatin1String("S")) {
        Rec(f, "RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
        MessageDlg(QStringLiteral("Venda a prazo não pode ser feita à consumidor!"), mtWarning, {mbOK});
        Focus(f.FlatEdit8);
        return false;
    }
    return true;
}

// The last recording met a sale another station had closed: the screen moves on.
bool closedElsewhere = false;

void CancelEdits(TDataSet* ds)
{
    if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Cancel();
}

} // namespace

G::TRetry& Retry()
{
    static G::TRetry r;
    return r;
}

G::TClosing Gather(TcadFecharVendaF& f)
{
    G::TClosing c;
    c.ChangePaymentMode = f.ChangePaymentMode;
    c.PartialPayment = f.PartialPayment;
    c.ReturnMode = f.ReturnMode;
    c.NoCharge = f.suiCheckBox2->Checked();
    c.ChangeAsCredit = f.suiCheckBox1->Checked();
    c.VoucherCaption = VoucherCaption(f) && Balance(f) > Currency();
    c.CardCoversRest = f.CardCoversRest;
    c.LoyaltyApplied = f.LoyaltyApplied;
    c.Sale = f.SaleNumber();
    c.Nf = Sale(f, "NF")->AsString().trimmed();
    c.Table = Sale(f, "NOTA_MESA")->AsString().trimmed().isEmpty() ? 0 : Sale(f, "NOTA_MESA")->AsInteger();
    c.Department = Sale(f, "COD_DEPARTAMENTO")->AsInteger();
    c.TotalBruto = Sale(f, "TOTAL_BRUTO")->AsCurrency();
    c.DescontoProdutos = Sale(f, "DESCONTO_PRODUTOS")->AsCurrency();
    c.TotalRecParcial = Sale(f, "NOTA_TOT_REC_PARCIAL")->AsCurrency();
    c.PcDesconto = Sale(f, "PC_DESCONTO")->AsFloat();
    c.CobrouJuros = Sale(f, "NOTA_COBROUJUROS")->AsString();
    c.SaleChargedInterest = c.CobrouJuros == QLatin1String("S");
    c.SaleCustomer = Sale(f, "COD_CLIENTE")->AsInteger();
    c.SaleDate = Sale(f, "DT_VENDA")->IsNull() ? 0 : Sale(f, "DT_VENDA")->AsDateTime();
    c.Identification = f.FlatEdit2->Text();
    c.CpfCnpj = f.FlatEdit1->Text();
    c.CaixaDepartamento = Empresa(QStringLiteral("CAIXA_DEPARTAMENTO")) == QLatin1String("S");
    c.StoreCardCompany = Empresa(QStringLiteral("RECEBER_CARTAOEMPRESA")) == QLatin1String("S");
    c.LineOfBusiness = Empresa(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
    c.SellerFromLines = Empresa(QStringLiteral("EMPRESA_VENDEDOR_PDV")) == QLatin1String("S");
    c.CharityCustomer = Empresa(QStringLiteral("COD_CLIENTESOLIDARIO")).toInt();
    c.Consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    c.Ecf = Station(QStringLiteral("ECF_CODIGO")).toInt();
    c.StationAccount = Station(QStringLiteral("COD_CONTAS_EMPRESA")).toInt();
    c.UserCode = dadosF ? dadosF->UserCode : 0;
    c.UserName = dadosF ? dadosF->UserLogin.trimmed() : QString();
    c.CashRegisterNumber = cadVendaMercadoRules::EffectiveCashNumber(dadosF ? dadosF->RegisterNumber : QString());
    // The payment row as typed.
    TDataSet* rec = f.Rows();
    for (int i = 0; i < rec->FieldCount(); ++i) {
        TField* field = rec->Fields(i);
        if (!field->IsNull()) c.Row[field->FieldName().toUpper()] = field->Value();
    }
    // The redo's own row: a covered sale is not deferred.
    if (f.ChangePaymentMode && !f.Owed()) c.Row[QStringLiteral("RECEBER_APRAZO")] = QStringLiteral("N");
    GR::TPagamento& p = c.Money;
    p.Parcela = RecMoney(f, "VL_PARCELA");
    p.Receber = RecMoney(f, "VL_RECEBER");
    p.Restante = RecMoney(f, "VL_RESTANTE");
    p.Juros = RecMoney(f, "VL_JUROS");
    p.Desconto = RecMoney(f, "VL_DESCONTO");
    p.Dinheiro = RecMoney(f, "VL_REC_DINHEIRO");
    p.Banco = RecMoney(f, "VL_REC_BANCO");
    p.CartaoCredito = RecMoney(f, "VL_CARTAO_CREDITO");
    p.Cheque = RecMoney(f, "VL_REC_CHEQUE");
    p.ContraVale = RecMoney(f, "VL_REC_CONTRAVALE");
    p.Outros = RecMoney(f, "VL_REC_OUTROS");
    p.CredCli = RecMoney(f, "VL_REC_CREDCLI");
    p.TrocoDinheiro = RecMoney(f, "VL_TROCO_DINHEIRO");
    p.TrocoContraVale = RecMoney(f, "VL_TROCO_CONTRAVALE");
    p.TrocoCredito = RecMoney(f, "VL_TROCO_CREDITO");
    c.CustomerCode = f.CustomerCode > 0 ? f.CustomerCode : c.Consumer;
    c.CustomerCardCode = f.CustomerCardCode;
    c.ClubCardText = f.ClubCardText;
    c.WaiterFee = f.WaiterFee;
    c.InstalmentValue =
        f.Label1->Caption().trimmed().isEmpty() ? Currency() : FuncoesU::AmountFromText(f.Label1->Caption());
    c.InstalmentCount = Rec(f, "RECEBER_NRPARCELAS")->AsInteger();
    c.DeferredFlag = Rec(f, "RECEBER_APRAZO")->AsString();
    c.FirstDue = Rec(f, "DT_VENCIMENTO")->IsNull() ? rtl::Date() : Rec(f, "DT_VENCIMENTO")->AsDateTime();
    // Nothing paid now: the first instalment falls due the days the deferred box shows ("DIAS P/
    // VENC.: 30") after the sale's day, not on it (with an entry paid now they start a month on).
    const Currency paidNow = p.Dinheiro + p.Banco + p.CartaoCredito + p.Cheque + p.ContraVale + p.Outros + p.CredCli;
    const int dueDays = Rec(f, "RECEBER_DIASVENC")->AsInteger();
    if (c.DeferredFlag == QLatin1String("S") && dueDays > 0 && paidNow <= Currency())
        c.FirstDue = rtl::DateOf(c.FirstDue) + dueDays;
    c.ChangeShown = f.Owed() ? Currency() : Balance(f);
    c.UsedVoucherNumber = f.UsedVoucherNumber;
    c.ReceiptNumber = f.ReceiptNumber;
    c.Cheques = f.ChequesTerceiros;
    if (f.PartialPayment && f.Pos) {
        c.PartialAmount = f.Pos->PartialAmount;
        c.Payer = cadVendaMercadoHandOver::Partial().Payer;
        for (const auto& l : cadVendaMercadoHandOver::Partial().PaidLines)
            if (l.Sale == c.Sale || l.Sale == 0) c.PaidLines << G::TPaidLine{l.Item, l.Quantity};
    }
    return c;
}

namespace {

// What the end-of-sale screen shows and decides from, read before the payment row is let go.
void HandOverToEndOfSale(TcadFecharVendaF& f, const G::TClosing& c, const G::TResult& r)
{
    cadFinalVenda::TInputs& in = cadFinalVenda::Inputs();
    in = cadFinalVenda::TInputs();
    in.Sale = c.Sale;
    in.OutOfStateCustomer = f.OutOfStateCustomer;
    in.DeferredAutoPrint =
        r.Deferred > Currency() && Station(QStringLiteral("ECF_APRAZOAUTOMATICO")) == QLatin1String("S");
    in.ChangeAsCredit = c.ChangeAsCredit;
    in.PartialPayment = f.PartialPayment;
    in.ChangeText = c.ChangeShown > Currency() ? f.Label26->Caption().trimmed() : QStringLiteral("0,00");
    in.CustomerName = f.SlipCustomerName;
    in.ClubCardText = f.ClubCardText;
    in.BalanceBefore = f.SearchCredit;
    in.CreditUsed = r.CreditUsed;
    in.DonationAmount = f.DonationAmount;
    in.Customer = c.CustomerCode;
    in.Payment.Banco = c.Money.Banco;
    in.Payment.CartaoCredito = c.Money.CartaoCredito;
    in.Payment.CardAdministrator = Rec(f, "COD_ADMCARTAO")->AsString();
}

} // namespace

void Encerra(TcadFecharVendaF& f)
{
    f.SetActiveControl(nullptr);
    TDataSet* venda = f.SaleRow();
    if (venda->Active() && !venda->IsEmpty()) f.BeginSaleChange();
    if (!Checks(f)) return Stop(f);
    TDatabase& db = *f.Banco;
    int voucher = 0;
    if (!AskVoucher(f, db, voucher)) return Stop(f);
    Currency donation;
    if (!AskDonation(f, donation)) return Stop(f);
    f.UsedVoucherNumber = voucher;
    f.DonationAmount = donation;

    G::TClosing c = Gather(f);
    c.Donation = donation;
    G::TResult r;
    try {
        r = G::RecordWaiting(db, c, Retry(), [](int ms) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
                QThread::msleep(10);
            }
        });
    } catch (const G::ESaleClosedElsewhere& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        // The sale is another station's now: this screen moves on to its next sale.
        CancelEdits(f.Rows());
        f.DropSaleRowEdits();
        closedElsewhere = true;
        f.Closing = false;
        f.Close();
        return;
    } catch (const G::ESaleBusy& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        return Stop(f);
    } catch (const G::ERefused& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        return Stop(f);
    } catch (const G::EStepFailed& e) {
        WriteErrorFile(e.Label, e.Message);
        MessageDlg(QStringLiteral("Não foi possível gravar a venda; nada foi gravado.\n") + e.Label +
                       G::ShownCause(e.Message),
                   mtError, {mbOK});
        return Stop(f);
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        WriteErrorFile(QStringLiteral("FECHAR VENDA - "), message);
        MessageDlg(QStringLiteral("Não foi possível gravar a venda; nada foi gravado.\n") + G::ShownCause(message),
                   mtError, {mbOK});
        return Stop(f);
    }

    // After the commit.
    f.ReceiptNumber = r.ReceiptNumber;
    f.DeferredAmount = r.Deferred;
    f.CreditUsed = r.CreditUsed;
    // The credit voucher of a return or of a change given as a voucher, now that it stands issued.
    const bool returned = f.ReturnMode && !f.ChangePaymentMode;
    const QString voucherAmount = returned           ? FuncoesU::MoneyDisplay(RecMoney(f, "VL_PARCELA"))
                                  : c.VoucherCaption ? f.Label26->Caption().trimmed()
                                                     : QString();
    const QString voucherNumber = Sale(f, "NF")->AsString();
    HandOverToEndOfSale(f, c, r);
    CancelEdits(f.Rows());
    f.DropSaleRowEdits();
    if (f.Pos) f.Pos->DropLineEdits();
    f.FeeLine.reset();
    if (principalF && Station(QStringLiteral("ECF_GAVETAFISCAL")) != QLatin1String("S"))
        principalF->Timer1->SetEnabled(true);
    if (!voucherAmount.isEmpty()) cadFinalVenda::ImprimeContravale(f, voucherAmount, voucherNumber);
    if (f.Pos && !f.PartialPayment && !f.ChangePaymentMode) f.Pos->ShowSaleRecorded();
    if (f.Pos && f.PartialPayment) f.Pos->PartialAmount = Currency();
    if (dadosF) {
        dadosF->StockSaleNumber = QString::number(c.Sale);
        dadosF->StockMode.clear();
    }
    f.Closing = false;
    f.SaleRecorded = true;
    f.Close();
}

void RegisterScreens()
{
    TcadFecharVendaF::Recording() = [](TcadFecharVendaF& f) { Encerra(f); };
    PrincipalScreens::Register(QStringLiteral("TcadFecharVendaF"), [](TprincipalF& main) {
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        if (!pos) return;
        bool recorded = false;
        int receipt = 0;
        const bool partial = cadVendaMercadoHandOver::Checkout().HideNoCharge;
        closedElsewhere = false;
        {
            TcadFecharVendaF dialog(pos, &main);
            dialog.PartialPayment = partial;
            dialog.ShowModal();
            recorded = dialog.SaleRecorded;
            receipt = dialog.ReceiptNumber;
            // The close handling: the fee line and the payment row typed go; a sale left open
            // loses the deferral's interest it was charged.
            pos->Closing = false;
            pos->DropLineEdits();
            CancelEdits(dialog.Rows());
            if (!recorded && !dialog.Closing && dialog.SaleRow()->Active() &&
                dialog.SaleRow()->FieldByName(QStringLiteral("NOTA_COBROUJUROS"))->AsString() == QLatin1String("S")) {
                dialog.DropSaleRowEdits();
                try {
                    RemoveSaleInterest(*pos->BancoDefault, dialog.SaleNumber(), dialog.InterestAmount);
                } catch (const std::exception& e) {
                    // The engine's text goes to the error file; the cashier reads the cause.
                    const QString message = QString::fromUtf8(e.what());
                    WriteErrorFile(QStringLiteral("FECHAR VENDA 14 - "), message);
                    MessageDlg(QStringLiteral("FECHAR VENDA 14 - ") + G::ShownCause(message), mtError, {mbOK});
                }
            }
        }
        cadVendaMercadoHandOver::Checkout().Paid = recorded;
        cadVendaMercadoHandOver::Checkout().ReceiptCode = receipt;
        // The paid lines went with the recording.
        if (recorded && partial) cadVendaMercadoHandOver::Partial().PaidLines.clear();
        if (recorded && !closedElsewhere && PrincipalScreens::Available(QStringLiteral("TcadFinalVendaF"))) {
            // The end-of-sale screen hands the point of sale its next sale when it closes.
            pos->DropSaleEdits();
            PrincipalScreens::Open(QStringLiteral("TcadFinalVendaF"), main);
        } else if ((recorded && !partial) || closedElsewhere) {
            // Without the end-of-sale screen the point of sale takes its next sale at once.
            pos->DropSaleEdits();
            pos->barra();
        }
    });
    // The sales browser's "Alterar Forma Pgto - PDV": the payment of a recorded sale redone on
    // the dialog's own rows; what is left typed when it closes is dropped.
    PrincipalScreens::Register(QStringLiteral("TcadFecharVendaF.FormaPgto"), [](TprincipalF& main) {
        const int sale = SalesScreens::PaymentChangeRequest().Sale;
        SalesScreens::PaymentChangeRequest() = {};
        if (sale <= 0) return;
        TcadFecharVendaF dialog(nullptr, &main);
        // A sale gone meanwhile (another station) opens nothing.
        if (dialog.Banco->QueryValue(QStringLiteral("select count(*) from venda where nota_fiscal=?"), {sale})
                .toInt() == 0)
            return;
        dialog.UseOwnRows(sale);
        dialog.ShowModal();
        CancelEdits(dialog.Rows());
        dialog.DropSaleRowEdits();
    });
}

} // namespace cadFecharVendaEncerra
