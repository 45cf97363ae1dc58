// The end-of-sale screen: its show runs the decisions of the sale once (slips, automatic NFC-e,
// the print of the sale document, the debt), its keys queue the prints asked by hand, and its close
// hands the point of sale its next sale.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/WindowTitle.h"
#include "pos/cadFinalVendaU.h"
#include "pos/cadImprimeFichaU.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoU.h"

#include <algorithm>

namespace EndRules = cadFinalVendaRules;
using rtl::Currency;

namespace cadFinalVenda {

// One instance for the whole run. The screen's constructor copies it into In, so the values must
// be filled before the screen is built; later changes here don't reach a screen that is already
// open.
TInputs& Inputs()
{
    static TInputs in;
    return in;
}

// Lives outside the screen because each recorded sale opens a new one: kept as a member, the day's
// state would be lost between sales.
EndRules::TNfceDay& NfceDay()
{
    static EndRules::TNfceDay day;
    return day;
}

namespace {

QString Column(TDataSet* d, const char* column)
{
    if (!d || !d->Active() || d->IsEmpty()) return QString();
    TField* f = d->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

const QString kSending = QStringLiteral("ENVIANDO IMPRESSÃO");
// The slips' pictures; a missing one leaves its slip without it.
const QString kSlipLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\logocupom.bmp");
const QString kPrizeLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\Corvel.bmp");
// kSent and kWaiting are more than captions: IssueByHand compares Label5 with both to learn that a
// job was already announced. A status text written any other way would escape that test.
const QString kSent = QStringLiteral("IMPRESSÃO ENVIADA");
const QString kWaiting = QStringLiteral("AGUARDANDO O FILA MIRAV");

TLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int size, TColor color)
{
    auto* l = new TLabel(parent);
    l->SetName(QLatin1String(name));
    l->SetCaption(caption);
    l->Font().SetSize(size);
    l->Font().SetBold(true);
    l->Font().SetColor(color);
    return l;
}

} // namespace

} // namespace cadFinalVenda

using namespace cadFinalVenda;

// Builds the controls and wires the handlers, but reads no sale row, prints nothing and leaves the
// three timers off; the work on the sale starts in FormShow. Clock, QueueRunning, PrintSlip and
// Points are only assigned here, so a replacement set between construction and show is used
// throughout.
TcadFinalVendaF::TcadFinalVendaF(TcadVendaMercadoF* pos, const TInputs& in, QWidget* owner)
    : TForm(owner), Pos(pos), In(in)
{
    setObjectName(QStringLiteral("cadFinalVendaF"));
    SetCaption(QString());
    SetBorderStyle(bsNone);
    SetClientSize(1024, 700);
    SetWindowState(wsMaximized);
    // The form sees the keys before Edit1, which holds the focus. Without this F6 to F12, Esc and
    // Space would go to the entry field first.
    SetKeyPreview(true);
    SetColor(clBlack);
    Clock = [] { return QDateTime::currentDateTime(); };
    QueueRunning = [] { return win::FindWindow(QStringLiteral("Fila Mirav")); };
    PrintSlip = [](const print::TReceipt& r, const QString& title, const QString& printer) {
        return print::PrintReceipt(r, title, printer);
    };
    Points = std::make_unique<cadFinalVendaPontos::TOutboxSink>();

    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetCaption(QString());
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(60);
    Panel1->SetColor(clBlack);
    Label1 = MakeLabel(Panel1, "Label1",
                       QStringLiteral("AGRADECEMOS A PREFERÊNCIA") + QString(40, QLatin1Char(' ')) +
                           QStringLiteral("OBRIGADO, VOLTE SEMPRE!"),
                       24, clYellow);
    Label1->SetBounds(20, 4, 1400, 52);

    Panel3 = new TPanel(this);
    Panel3->SetName(QStringLiteral("Panel3"));
    Panel3->SetCaption(QString());
    Panel3->SetAlign(alBottom);
    Panel3->SetHeight(190);
    Panel3->SetColor(clBlack);
    Panel2 = new TPanel(this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetCaption(QString());
    Panel2->SetAlign(alClient);
    Panel2->SetColor(clBlack);
    Label3 = MakeLabel(Panel2, "Label3", QStringLiteral("CAIXA"), 48, clWhite);
    Label3->SetBounds(40, 0, 300, 72);
    Label4 = MakeLabel(Panel2, "Label4", QStringLiteral("ABERTO"), 48, clWhite);
    Label4->SetBounds(40, 0, 300, 72);
    Label8 = MakeLabel(Panel2, "Label8", In.ChangeAsCredit ? QStringLiteral("CRÉDITO R$") : QStringLiteral("TROCO R$"),
                       36, clWhite);
    Label8->SetBounds(400, 30, 400, 60);
    Label2 = MakeLabel(Panel2, "Label2", QString(), 96, clLime);
    Label2->SetBounds(400, 90, 560, 140);
    {
        // The change, or the change less the donation taken from it.
        QString change = In.ChangeText.trimmed();
        // Example: a change of 10,00 with a donation of 0,35 shows 9,65. Without a donation the
        // checkout's text is shown as it came, trimmed but not parsed or formatted again.
        if (In.DonationAmount > Currency())
            change = EndRules::Plain(FuncoesU::AmountFromText(change) - In.DonationAmount);
        Label2->SetCaption(change.isEmpty() ? QStringLiteral("0,00") : change);
    }
    Image2 = new TImage(Panel2);
    Image2->SetName(QStringLiteral("Image2"));
    Image2->SetBounds(400, 240, 200, 140);
    Image2->SetStretch(true);
    Image2->SetProportional(true);
    Label5 = MakeLabel(Panel2, "Label5", QString(), 20, clRed);
    Label5->SetBounds(620, 260, 360, 36);
    Label5->SetVisible(false);

    Label6 = MakeLabel(Panel3, "Label6", QStringLiteral("F6/F7 - IMPRIMIR A4"), 14, clWhite);
    Label6->SetBounds(20, 10, 300, 28);
    Label7 = MakeLabel(Panel3, "Label7", QStringLiteral("F8 - EMITIR NFC-E"), 14, clWhite);
    Label7->SetBounds(20, 40, 300, 28);
    Label9 = MakeLabel(Panel3, "Label9", QStringLiteral("F9/F10 - IMPRIMIR ORÇ."), 14, clWhite);
    Label9->SetBounds(20, 70, 300, 28);
    Label10 = MakeLabel(Panel3, "Label10", QStringLiteral("F11 - REIMPRIMIR CUPOM"), 14, clWhite);
    Label10->SetBounds(20, 100, 300, 28);
    Label15 = MakeLabel(Panel3, "Label15", QString(), 12, clYellow);
    Label15->SetBounds(340, 10, 420, 28);
    Label15->SetVisible(false);
    FlatButton1 = new TButton(Panel3);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("F12 - CUPOM PRÊMIO"));
    FlatButton1->SetBounds(340, 90, 220, 32);
    FlatButton1->SetVisible(false);
    FlatButton1->SetTabStop(false);
    // A click takes the focus from Edit1, so it is given back for the next code. FormShow and F12
    // call FlatButton1Click directly and set the focus themselves afterwards.
    FlatButton1->OnClick = [this](TObject* s) {
        FlatButton1Click(s);
        Edit1->SetFocus();
    };
    FlatButton2 = new TButton(Panel3);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("Consultar total emitido mês"));
    FlatButton2->SetBounds(340, 45, 260, 32);
    FlatButton2->SetVisible(false);
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };

    Panel5 = new TPanel(Panel3);
    Panel5->SetName(QStringLiteral("Panel5"));
    Panel5->SetCaption(QString());
    Panel5->SetAlign(alRight);
    Panel5->SetWidth(300);
    Panel5->SetColor(clMaroon);
    Panel5->SetVisible(false);
    MakeLabel(Panel5, "Label13", QStringLiteral("Débito Atual"), 14, clWhite)->SetBounds(10, 30, 140, 28);
    MakeLabel(Panel5, "Label14", QStringLiteral("Juros"), 14, clWhite)->SetBounds(10, 90, 140, 28);
    Label11 = MakeLabel(Panel5, "Label11", QString(), 16, clWhite);
    Label11->SetBounds(150, 30, 140, 30);
    Label12 = MakeLabel(Panel5, "Label12", QString(), 16, clWhite);
    Label12->SetBounds(150, 90, 140, 30);
    FlatButton3 = new TButton(Panel5);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("VER DÉBITOS"));
    // Fills the whole debt panel and so covers the two amounts until the operator clicks it; the
    // click only hides the button, the figures are already in place.
    FlatButton3->SetAlign(alClient);
    FlatButton3->SetTabStop(false);
    FlatButton3->OnClick = [this](TObject*) {
        FlatButton3->SetVisible(false);
        Edit1->SetFocus();
    };

    Edit1 = new TEdit(Panel3);
    Edit1->SetName(QStringLiteral("Edit1"));
    Edit1->SetBounds(20, 140, 300, 32);
    Edit1->SetMaxLength(30);
    Edit1->OnKeyPress = [this](TObject* s, QChar& k) { Edit1KeyPress(s, k); };
    Button1 = new TButton(Panel3);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetCaption(QStringLiteral("&Letreiro Digital"));
    Button1->SetBounds(340, 140, 160, 30);
    Button1->SetVisible(false);
    // Only flips the flag: Timer1 keeps ticking and Timer1Timer skips the move, so the text
    // resumes from where it stopped.
    Button1->OnClick = [this](TObject*) { ScrollOn = !ScrollOn; };

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(90);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2 = new TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    Timer2->SetInterval(100);
    Timer2->SetEnabled(false);
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    Timer3 = new TTimer(this);
    Timer3->SetName(QStringLiteral("Timer3"));
    Timer3->SetInterval(100);
    Timer3->SetEnabled(false);
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };

    // A click on the frames, the change, the picture or the status closes the screen.
    for (TControl* c :
         std::initializer_list<TControl*>{Panel1, Panel2, Label1, Label2, Label3, Label4, Label8, Image2, Label5})
        c->OnClick = [this](TObject*) { Close(); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnClose = [this](TObject*, TCloseAction&) { Finish(); };
}

TcadFinalVendaF::~TcadFinalVendaF()
{
    // Stopped before the members go, since the timer handlers use sale_, Points and the labels.
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer3->SetEnabled(false);
}

// The recorded sale as the database holds it (the point of sale's row may be behind it).
QString TcadFinalVendaF::SaleText(const char* column)
{
    // The query runs on the first request and stays open, so later columns come from the same row
    // without another round trip. A column needed by a new caller must be added to the select,
    // otherwise it reads as empty. Without a point of sale or a positive sale number nothing is
    // queried and every column is empty.
    if (!sale_ && Pos && In.Sale > 0) {
        sale_ = std::make_unique<TQuery>(Pos->BancoDefault);
        sale_->SQL.Add(
            QStringLiteral("select TOTAL_LIQUIDO, VENDA_ENTREGAR_TELEFONE, SENHA_PAINEL, NOTA_MESA, NOTA_MESACOMANDA "
                           "from VENDA where NOTA_FISCAL=:pNota"));
        sale_->ParamByName(QStringLiteral("pNota")).SetAsInteger(In.Sale);
        sale_->Open();
    }
    return Column(sale_.get(), column);
}

QString TcadFinalVendaF::Station(const char* column) const { return Column(dadosF ? dadosF->qryECF : nullptr, column); }
QString TcadFinalVendaF::Empresa(const char* column) const
{
    return Column(dadosF ? dadosF->qryEmpresa : nullptr, column);
}
bool TcadFinalVendaF::ReturnMode() const { return Pos && Pos->ReturnSale(); }
int TcadFinalVendaF::OwnRegister() const { return dadosF ? dadosF->RegisterNumber.toInt() : 0; }
// The register whose queue gets the job, worked out from the station's ECF_IMP_NRCAIXA and this
// register's own number. An empty or non-numeric setting goes into the rule as 0. ShowQueued
// compares the result with OwnRegister.
int TcadFinalVendaF::JobRegister() const
{
    return EndRules::JobRegister(Station("ECF_IMP_NRCAIXA").trimmed().toInt(), OwnRegister());
}

// Only an exact "S" switches a flag on; a blank, "N" or a lower-case "s" leaves it off. The
// station row is read again on each call.
EndRules::TStationFlags TcadFinalVendaF::Flags() const
{
    const auto on = [this](const char* c) { return Station(c) == QLatin1String("S"); };
    EndRules::TStationFlags s;
    s.NfceCartao = on("ECF_NFCE_CARTAO");
    s.NfceManha = on("ECF_NFCE_MANHA");
    s.NfceTarde = on("ECF_NFCE_ATARDE");
    s.NfceNoite = on("ECF_NFCE_ANOITE");
    s.NfceSempre = on("ECF_NFCE_SEMPRE");
    s.NfceImpManual = on("ECF_NFCE_IMPMANUAL");
    s.ImprimeCartao = on("ECF_IMPRIMECARTAO");
    s.Automatico = on("ECF_AUTOMATICO");
    s.ImprimeDireto = on("ECF_IMPRIMEDIRETO");
    return s;
}

// The POS job writer with this sale: never printed on this station, always queued.
void TcadFinalVendaF::Queue()
{
    // LookupSaleNumber has to be set before MandaImprimir, which takes no argument. What kind of
    // document is wanted travels the same way, in the request flags of principalF and Pos, so a
    // caller sets those before calling this.
    if (!Pos) return;
    Pos->LookupSaleNumber = In.Sale;
    Pos->TicketMode = false;
    Pos->MandaImprimir();
}

void TcadFinalVendaF::FormShow(TObject*)
{
    // A second show of the same screen must not repeat the slips, the jobs and the timers below.
    if (shown_) return;
    shown_ = true;
    FormResize(this);
    const EndRules::TStationFlags flags = Flags();
    // Both the automatic NFC-e decision and the print rule below get this same text, one line per
    // card entry.
    const QString memo = Pos ? Pos->MemoCartoesNFCe.join(QLatin1Char('\n')) : QString();
    // The point of sale stops asking for an NFC-e and looks up this sale.
    if (Pos) {
        // Cleared before any decision, so a request left from an earlier sale can't leak into this
        // one. TransmiteNFCE raises it again further down when this sale needs it, so this must
        // stay ahead of that call.
        Pos->NfceRequested = false;
        Pos->LookupSaleNumber = In.Sale;
    }
    NextSaleStarted = false;
    // F11 only where a coupon is printed to be printed again: elsewhere its key did nothing.
    Label10->SetVisible(CouponReprintable());
    // The prize draw, from the company's amount on.
    const double prizeFrom = Empresa("PROMOCAO_VALOR").toDouble();
    // Example with PROMOCAO_VALOR at 100: a sale of 99.99 shows the button but prints nothing by
    // itself, a sale of 100 prints the coupon at once. With the amount empty or 0 the button stays
    // hidden, and F12 does nothing because it checks that visibility.
    if (prizeFrom > 0) {
        FlatButton1->SetVisible(true);
        if (SaleText("TOTAL_LIQUIDO").toDouble() >= prizeFrom) FlatButton1Click(FlatButton1);
    }
    // The previous value is kept for Finish, which puts it back; the flag is shared through dadosF
    // and would otherwise stay raised after the screen closes.
    keptEnter_ = dadosF && dadosF->KeepEnterKey;
    if (dadosF) dadosF->KeepEnterKey = true;
    // The main window's picture, and the scrolling message.
    if (principalF && principalF->Image2) Image2->Picture() = principalF->Image2->Picture();
    Timer1->SetEnabled(true);
    // Hiding Label7 also disables F8, since IssueByHand starts by checking whether that label is
    // visible.
    if (ReturnMode()) {
        Label7->SetVisible(false);
        Label9->SetVisible(false);
    }
    PrintQueued = false;
    // The slips of the payment.
    PrintSlips();
    // Loyalty points, for a sale with a phone number.
    if (!Empresa("PONTOS_EMPRESA_ID").trimmed().isEmpty() && !In.PartialPayment &&
        SaleText("VENDA_ENTREGAR_TELEFONE").length() > 8)
        Timer2->SetEnabled(true);
    // A return gets no ticket, no automatic NFC-e and no sale document. The payment slips and the
    // loyalty question above, and the debt below, apply to it as well.
    if (!ReturnMode()) {
        // The register's ticket.
        if (Empresa("EMPRESA_FICHACAIXA") == QLatin1String("S") && !(dadosF && dadosF->NoTicketPrint))
            Timer3->SetEnabled(true);
        // The automatic NFC-e and the day's total.
        TDatabase* db = Pos ? Pos->BancoDefault : nullptr;
        // The day's total is passed in as a function, so the rules decide when the database is
        // asked for it; without a connection it answers zero. The result only says what to do: the
        // lines below show the total, mark the sale as printed and transmit.
        const EndRules::TAutoNfce d =
            EndRules::DecideAutoNfce(flags, In.Payment, memo, Clock(), In.DeferredAutoPrint, In.PartialPayment,
                                     Currency(dadosF ? dadosF->NfeLimit : 0.0), NfceDay(), [db](const QDate& day) {
                                         return db ? EndRules::TransmittedTotal(*db, day, day.addDays(1)) : Currency();
                                     });
        if (d.ShowDayTotal) {
            Label15->SetCaption(QStringLiteral("Cupom hoje: R$ ") + EndRules::Display(d.DayTotal));
            Label15->SetVisible(true);
            FlatButton2->SetVisible(true);
        }
        if (d.MarkPrinted) Printed = true;
        // Must come before the two print blocks: it normally sets Printed, which keeps them from
        // queuing a second document for the same sale.
        if (d.Transmit) TransmiteNFCE();
        // Example: with ECF_NFCE_IMPMANUAL at "S" and no deferred print, TransmiteNFCE leaves
        // Printed false. If this rule holds and MarkPrinted was not set either, the next block
        // queues a receipt and sets Printed, so the sale document after it is skipped.
        const bool rule = EndRules::PrintRuleHolds(flags, In.Payment, memo, In.DeferredAutoPrint);
        // The receipt of a station that prints its NFC-e by hand.
        if (!Printed && flags.NfceImpManual && rule) {
            Label5->SetCaption(kSending);
            Label5->SetVisible(true);
            if (principalF) {
                principalF->ReceiptRequested = true;
                principalF->FiscalCouponRequested = false;
            }
            PrintQueued = true;
            Queue();
            Printed = true;
        }
        // The sale document.
        if (!Printed && rule) {
            Label5->SetCaption(kSending);
            Label5->SetVisible(true);
            // "FISCAL" asks for the coupon and "NÃO FISCAL" for the receipt, each clearing the
            // other request. Any other value leaves both flags of the main window as they were.
            const QString on = Station("ECF_IMPRIMIR_EM");
            if (principalF && on == QLatin1String("FISCAL")) {
                principalF->FiscalCouponRequested = true;
                principalF->ReceiptRequested = false;
            } else if (principalF && on == QStringLiteral("NÃO FISCAL")) {
                principalF->ReceiptRequested = true;
                principalF->FiscalCouponRequested = false;
            }
            // From here on F9 and F10 find a job already queued and don't write another; they only
            // show its status.
            PrintQueued = true;
            Queue();
            Printed = true;
            Label5->SetVisible(false);
        }
    }
    // What the customer still owes.
    ShowDebt();
    // The focus on the next sale's first code.
    Edit1->SetFocus();
}

// Asks for the sale's NFC-e through the job queue. A partial payment queues nothing, though the
// request flags of the main window are set all the same.
void TcadFinalVendaF::TransmiteNFCE()
{
    if (principalF) {
        principalF->ReceiptRequested = true;
        principalF->FiscalCouponRequested = false;
    }
    if (Pos) Pos->LookupSaleNumber = In.Sale;
    if (!In.PartialPayment && Pos) {
        Pos->NfceRequested = true;
        Queue();
    }
    // Tells FormShow whether a sale document may still follow. Printed stays as it was only on a
    // station that prints its NFC-e by hand, and only when the sale isn't a deferred one.
    if (!Flags().NfceImpManual || In.DeferredAutoPrint) Printed = true;
}

EndRules::TSlipContext TcadFinalVendaF::SlipContext() const
{
    EndRules::TSlipContext c;
    c.TradeName = Empresa("FANTASIA");
    c.Phone = Empresa("TELEFONE");
    c.UserLogin = dadosF ? dadosF->UserLogin : QString();
    c.WebAddress = FuncoesU::ReceiptWebAddress();
    c.When = Clock();
    return c;
}

// Sends one slip and reports a failure in a dialog. The callers here ignore the result, so a
// printer error doesn't stop the rest of the show.
bool TcadFinalVendaF::Print(const print::TReceipt& r, const QString& title, bool drawer)
{
    const QString error = PrintSlip(r, title, Station("ECF_IMPRESSORA_NFCE"));
    if (!error.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi possível imprimir o comprovante: ") + error, mtError, {mbOK});
        return false;
    }
    // Reached only after the slip was delivered, so a failed print doesn't start the main window's
    // timer. ECF_GAVETAFISCAL at "S" also holds it back.
    if (drawer && principalF && Station("ECF_GAVETAFISCAL") != QLatin1String("S")) principalF->Timer1->SetEnabled(true);
    return true;
}

void TcadFinalVendaF::PrintSlips()
{
    // Built once, so both slips carry the same time. The two are independent: a sale that used
    // credit and gave a donation prints both, the credit slip first.
    const EndRules::TSlipContext c = SlipContext();
    if (In.CreditUsed > Currency()) {
        print::TReceipt r;
        r.AddImage(kSlipLogo);
        EndRules::AddCreditSlipLines(r, c, In.CustomerName, In.ClubCardText, In.CreditUsed, In.BalanceBefore);
        Print(r, QStringLiteral("RECIBO"), true);
    }
    if (In.DonationAmount > Currency()) {
        print::TReceipt r;
        r.AddImage(kSlipLogo);
        EndRules::AddDonationSlipLines(r, c, Empresa("SOLIDARIO_MSG"), In.DonationAmount, 21);
        Print(r, QStringLiteral("TROCO SOLIDARIO"), false);
    }
}

void TcadFinalVendaF::FlatButton1Click(TObject*)
{
    const QString receipt = Station("ECF_IMPRESSORA_NFISCAL").trimmed();
    // A station with this printer blank or set to "NENHUMA" gets no coupon and no message, because
    // FormShow calls this without the operator asking.
    if (receipt.isEmpty() || receipt == QLatin1String("NENHUMA")) return;
    EndRules::TPrizeCoupon p;
    p.Name = Empresa("PROMOCAO_NOME");
    TField* drawing = dadosF && dadosF->qryEmpresa->Active()
                          ? dadosF->qryEmpresa->FindField(QStringLiteral("PROMOCAO_SORTEIO"))
                          : nullptr;
    // Read as a date and formatted here, so the coupon shows day, month and year with leading
    // zeros whatever text form the field has. A null date leaves the text empty.
    if (drawing && !drawing->IsNull())
        p.Drawing = rtl::DateTimeToQDate(drawing->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
    p.Prize = Empresa("PROMOCAO_PREMIO");
    p.Margin = Station("ECF_MARGEM_ESQ").toInt() + 1;
    p.FeedLines = Station("ECF_LINHAS_SALTAR").toInt() + 1;
    print::TReceipt r;
    // AddImage answers false when the picture can't be added; the general slip logo then takes its
    // place.
    if (!r.AddImage(kPrizeLogo)) r.AddImage(kSlipLogo);
    EndRules::AddPrizeCouponLines(r, SlipContext(), p);
    Print(r, QStringLiteral("PROMOÇÃO"), true);
}

void TcadFinalVendaF::ShowDebt()
{
    if (!Pos || In.Customer <= 0) return;
    // The company's generic consumer code stands for no particular customer, so no debt is looked
    // up for it. The setting is text, hence the comparison as strings: customer 1 matches "1" but
    // not "01".
    if (QString::number(In.Customer) == Empresa("EMPRESA_COD_CONSUMIDOR").trimmed()) return;
    const EndRules::TDebt d = EndRules::OpenDebt(*Pos->BancoDefault, In.Customer, Clock().date());
    // The panel was created hidden and stays so when nothing is owed. Interest is shown only along
    // with a debt above zero.
    if (d.Debt <= Currency()) return;
    Label11->SetCaption(EndRules::Display(d.Debt));
    Label12->SetCaption(EndRules::Display(d.Interest));
    FlatButton3->SetVisible(true);
    Panel5->SetVisible(true);
}

void TcadFinalVendaF::FlatButton2Click(TObject*)
{
    if (!Pos) return;
    Label15->SetCaption(Label15->Caption() + QStringLiteral(" Cupom mês: R$ ") +
                        EndRules::Display(EndRules::MonthTransmittedTotal(*Pos->BancoDefault, Clock().date())));
    Edit1->SetFocus();
}

void TcadFinalVendaF::IssueByHand()
{
    if (!Label7->Visible()) return;
    // Hidden before the checks below, so F8 acts once per screen, even when it ends without a job.
    Label7->SetVisible(false);
    if (principalF) {
        principalF->ReceiptRequested = true;
        principalF->FiscalCouponRequested = false;
    }
    if (Pos) {
        Pos->LookupSaleNumber = In.Sale;
        if (!In.PartialPayment) Pos->NfceRequested = true;
    }
    // Example: after F9 the status reads kSent or kWaiting, so F8 gets this far, with the request
    // flags already set, and writes no further job.
    if (Label5->Caption() == kSent || Label5->Caption() == kWaiting) return;
    if (In.OutOfStateCustomer) {
        MessageDlg(QStringLiteral("CLIENTE FORA DO ESTADO! FAVOR EMITIR UMA NF-E!"), mtWarning, {mbOK});
        return;
    }
    if (!Pos) return;
    // Writes the job row directly, without MandaImprimir. The station flags choose its kind, and
    // it is addressed to JobRegister, which may be another register than this one.
    EndRules::QueueJob(*Pos->BancoDefault, In.Sale, EndRules::NfceJobKind(Flags()), JobRegister(),
                       dadosF ? dadosF->UserLogin : QString());
    ShowQueued();
}

void TcadFinalVendaF::ShowQueued()
{
    // Jobs printed at another register are taken by that register's program.
    const bool here = JobRegister() == OwnRegister();
    // Example: a job for register 5 sent from register 2 shows kSent without looking for a queue
    // program here. The search, and with it kWaiting, concerns only jobs that this register takes
    // itself.
    Label5->SetCaption(here && QueueRunning && !QueueRunning() ? kWaiting : kSent);
    Label5->SetVisible(true);
}

// F10 passes true and F9 false. The fiscal coupon is asked for only when the station names a
// fiscal printer and ECF_FISCALSOGAVETA isn't "S"; otherwise F10 falls back to the receipt, just
// like F9.
void TcadFinalVendaF::PrintKey(bool fiscal)
{
    if (principalF) {
        const QString printer = Station("ECF_IMPRESSORA_FISCAL").trimmed();
        const bool hasFiscal = fiscal && !printer.isEmpty() && printer != QLatin1String("NENHUMA") &&
                               Station("ECF_FISCALSOGAVETA") != QLatin1String("S");
        principalF->FiscalCouponRequested = hasFiscal;
        principalF->ReceiptRequested = !hasFiscal;
    }
    if (Pos) Pos->TicketMode = false;
    if (!PrintQueued && Pos) {
        // The number comes from the station's last recorded sale. When none is found, the one
        // FormShow put into LookupSaleNumber stays in force.
        const EndRules::TLastSale last = EndRules::LastSale(*Pos->BancoDefault, Station("ECF_CODIGO").toInt());
        if (last.Sale > 0) Pos->LookupSaleNumber = last.Sale;
        // A last sale that already has an issuer is sent with PrintOnly set next to the NFC-e
        // request.
        if (!last.Issuer.trimmed().isEmpty()) {
            Pos->PrintOnly = true;
            Pos->NfceRequested = true;
        }
        Pos->MandaImprimir();
    }
    Printed = true;
    // Cleared once the job is written, so that the next print doesn't inherit this key's choice.
    if (principalF) {
        principalF->FiscalCouponRequested = false;
        principalF->ReceiptRequested = false;
    }
    ShowQueued();
}

void TcadFinalVendaF::A4(bool twoCopies)
{
    // F6 prints two copies and F7 one. The choice reaches the sale screen only through a flag of
    // the main window, raised for the length of the OpenSaleScreen call and lowered right after,
    // so that opening that screen later doesn't print again.
    if (!principalF || !Pos) return;
    (twoCopies ? principalF->ImprimirDuasVias : principalF->ImprimirVenda) = true;
    Pos->LookupSaleNumber = In.Sale;
    if (Pos->OpenSaleScreen) Pos->OpenSaleScreen();
    principalF->ImprimirDuasVias = false;
    principalF->ImprimirVenda = false;
}

bool TcadFinalVendaF::CouponReprintable() const
{
    // Decides both whether the F11 label is shown and whether the key does anything, so the two
    // can't disagree.
    return Station("ECF_LUCROECF").toDouble() > 0 || Station("ECF_SOFISCAL") == QLatin1String("S");
}

void TcadFinalVendaF::ReprintCoupon()
{
    if (!Pos) return;
    if (!CouponReprintable()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja reimprimir cupom?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Addressed to this register itself, not to JobRegister, unlike the NFC-e job of F8.
    EndRules::QueueCouponReprint(*Pos->BancoDefault, In.Sale, OwnRegister(), dadosF ? dadosF->UserLogin : QString());
}

void TcadFinalVendaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    // In a return F6 to F10 and F12 are swallowed without effect. F11 has no such check here and
    // depends on the station alone.
    const bool returned = ReturnMode();
    bool handled = true;
    switch (Key) {
    case VK_F6:
    case VK_F7:
        if (!returned) A4(Key == VK_F6);
        break;
    case VK_F8:
        if (!returned) IssueByHand();
        break;
    case VK_F9:
    case VK_F10:
        if (!returned) PrintKey(Key == VK_F10);
        break;
    case VK_F11: ReprintCoupon(); break;
    case VK_F12:
        if (!returned && FlatButton1->Visible()) FlatButton1Click(FlatButton1);
        break;
    case VK_ESCAPE:
    case VK_SPACE:
        // Zeroed before closing so that the key doesn't travel on to Edit1. Leaving this way keeps
        // NextSaleStarted false, so no code is handed over.
        Key = 0;
        Close();
        return;
    default: handled = false;
    }
    // Keys not listed keep their value and go on to Edit1, which is how the digits of the next
    // code get there.
    if (!handled) return;
    Key = 0;
    if (!PrintQueued) Printed = false;
    if (Visible()) Edit1->SetFocus();
}

void TcadFinalVendaF::Edit1KeyPress(TObject*, QChar& Key)
{
    // Digits and backspace edit the code; any other character closes the screen. Example: "123"
    // and Enter set NextSaleCode to "123" and NextSaleStarted to true, while a letter, or Enter in
    // an empty field, closes without a code.
    if (Key.isDigit() || Key == QChar(8)) return;
    if (Key == QChar(13) && !Edit1->Text().trimmed().isEmpty()) {
        // Filtered again because pasted text doesn't pass through the key check above.
        NextSaleCode = FuncoesU::OnlyDigits(Edit1->Text());
        NextSaleStarted = true;
    }
    Key = QChar(0);
    Close();
}

void TcadFinalVendaF::FormResize(TObject*)
{
    // The change column starts at two fifths of the panel but never left of 340, which keeps it
    // clear of "CAIXA" and "ABERTO" (40 + 300 wide). Example: a width of 1024 gives 409; below 850
    // the floor of 340 applies.
    const int left = std::max(340, Panel2->Width() * 2 / 5);
    Label8->SetLeft(left);
    Label2->SetLeft(left);
    Image2->SetLeft(left);
    Label5->SetLeft(left + Image2->Width() + 20);
    Label3->SetTop(Panel2->Height() / 2 - 110);
    Label4->SetTop(Label3->Top() + 77);
}

void TcadFinalVendaF::Timer1Timer(TObject*)
{
    if (!ScrollOn) return;
    Label1->SetLeft(Label1->Left() - 15);
    // Once the text has left the panel completely on the left, it enters again at the right edge.
    if (Label1->Left() + Label1->Width() < 0) Label1->SetLeft(Panel1->Width());
}

void TcadFinalVendaF::Timer2Timer(TObject*)
{
    // Switched off before the question: the dialog keeps processing events, and a timer of 100 ms
    // would ask again while it is open.
    Timer2->SetEnabled(false);
    if (MessageDlg(QStringLiteral("Deseja pontuar cliente?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    cadFinalVendaPontos::TMov m;
    m.When = Clock();
    m.Phone = cadFinalVendaPontos::PhoneDigits(SaleText("VENDA_ENTREGAR_TELEFONE"));
    m.CompanyId = Empresa("PONTOS_EMPRESA_ID").trimmed();
    m.UserId = dadosF ? dadosF->UserCode : 0;
    m.Value = Currency(SaleText("TOTAL_LIQUIDO").toDouble());
    // The sale is already recorded, so a failure to store the points is only reported and the
    // screen goes on.
    try {
        Points->Append(m);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Não foi possível pontuar o cliente: ") + QString::fromUtf8(e.what()), mtError,
                   {mbOK});
    }
}

void TcadFinalVendaF::Timer3Timer(TObject*)
{
    // One shot as well: the modal ticket window below runs its own event loop, in which the timer
    // would fire again.
    Timer3->SetEnabled(false);
    if (!Pos) return;
    // The service number needs the sale's job even if FormShow queued none, on an automatic
    // station or for a deferred sale. Printed guards against queuing it twice.
    if (dadosF && (dadosF->ServiceNumberPanel || dadosF->ServiceNumberTicket) &&
        (Flags().Automatico || In.DeferredAutoPrint) && !Printed) {
        Queue();
        ShowQueued();
    }
    if (In.PartialPayment) return;
    TQuery q(Pos->BancoDefault);
    q.SQL.Add(EndRules::SoldLinesSql(Empresa("EMPRESA_IMPGRUPOCAIXA") == QLatin1String("S")));
    q.ParamByName(QStringLiteral("pNotafiscal")).SetAsInteger(In.Sale);
    // The same setting shapes the SQL above. This condition must match it, because the pEcf
    // parameter is bound only for the query by register group.
    if (Empresa("EMPRESA_IMPGRUPOCAIXA") == QLatin1String("S"))
        q.ParamByName(QStringLiteral("pEcf")).SetAsInteger(Station("ECF_CODIGO").toInt());
    q.Open();
    if (q.IsEmpty()) return;
    TcadImprimeFichaF tickets(this, Pos->BancoDefault);
    tickets.Context = cadImprimeFicha::ContextFromPointOfSale(Pos->TicketTexts());
    // The rows are read from q before the window opens; a sale whose query finds no lines has
    // already returned above and shows no window.
    tickets.Context.Rows = cadImprimeFicha::RowsOf(q, true);
    tickets.Mesa = SaleText("NOTA_MESA");
    if (Pos->TakesComanda()) tickets.Comanda = SaleText("NOTA_MESACOMANDA");
    tickets.SenhaAtendimento = SaleText("SENHA_PAINEL");
    tickets.ShowModal();
}

void TcadFinalVendaF::Finish()
{
    // Runs from OnClose and again from the opener in RegisterScreens; without this guard the point
    // of sale would be told twice to start its next sale.
    if (finished_) return;
    finished_ = true;
    Timer1->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = keptEnter_;
    if (!Pos) return;
    // The order matters: the lookup goes back to the point of sale's own sale and its pending
    // edits are dropped before NextSaleAfterEnd moves it on to another sale.
    Pos->LookupSaleNumber = Pos->CurrentSale();
    // The recorded sale row is the database's now: nothing of it is posted again.
    Pos->DropSaleEdits();
    Pos->NextSaleAfterEnd(NextSaleStarted, NextSaleCode, In.PartialPayment);
}

namespace cadFinalVenda {

// The opener reads Inputs() when the screen is opened, not at registration, so the checkout must
// fill them first. Without a point of sale it does nothing. The screen lives on the stack for the
// length of ShowModal, takes over the point of sale's border style, and the explicit Finish covers
// a modal end that didn't pass through OnClose.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadFinalVendaF"), [](TprincipalF& main) {
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        if (!pos) return;
        TcadFinalVendaF screen(pos, Inputs(), &main);
        screen.SetBorderStyle(pos->BorderStyle());
        screen.ShowModal();
        screen.Finish();
    });
}

} // namespace cadFinalVenda
