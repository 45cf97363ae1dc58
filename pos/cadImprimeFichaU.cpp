// The order-ticket printer: the form, its two timers, the printing of a job and the registration.

#include "pos/cadImprimeFichaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PointOfSaleOpen.h"
#include "pos/cadImprimeFichaAcai.h"
#include "pos/cadImprimeFichaMacarrao.h"
#include "pos/cadImprimeFichaPedido.h"

#include <QImage>

namespace FichaRules = cadImprimeFichaRules;

// Sets up the window with both timers off; FormShow starts the first. The two composition hooks
// get defaults that a caller may replace before the show. They test Banco when they are called, so
// without a database an item block simply gets no composition.
TcadImprimeFichaF::TcadImprimeFichaF(QWidget* owner, TDatabase* db) : TForm(owner), Banco(db)
{
    setObjectName(QStringLiteral("cadImprimeFichaF"));
    SetCaption(QStringLiteral("Imprimindo"));
    SetClientSize(360, 110);
    SetPosition(poScreenCenter);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("ENVIANDO IMPRESSÃO"));
    Label1->Font().SetName(QStringLiteral("Tahoma"));
    Label1->Font().SetSize(14);
    Label1->Font().SetBold(true);
    Label1->SetAlignment(taCenter);
    Label1->SetBounds(10, 36, 340, 36);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer4 = new TTimer(this);
    Timer4->SetName(QStringLiteral("Timer4"));
    Timer4->SetInterval(1);
    Timer4->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer4->OnTimer = [this](TObject* s) { Timer4Timer(s); };
    ImprimeMacarrao = [this](FichaRules::TBlocks& b, const FichaRules::TItemRow& r) {
        if (!Banco || !dadosF) return;
        dadosF->PositionEmpresa();
        TField* lob = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
        cadImprimeFichaMacarrao::ImprimeMacarrao(*Banco, lob ? lob->AsString() : QString(), b, r);
    };
    ImprimeAcai = [this](FichaRules::TBlocks& b, const FichaRules::TItemRow& r) {
        if (Banco) cadImprimeFichaAcai::ImprimeAcai(*Banco, b, r);
    };
    DoCreate();
}

// The run is left to the timer so that the show can finish before printing occupies the event
// loop.
void TcadImprimeFichaF::FormShow(TObject*) { Timer1->SetEnabled(true); }

// Turns the form's fields into a run: copies the context, fills the hooks, executes, and starts
// the closing timer after success and after a caught error alike. Timer1 is switched off first,
// since another tick while an error message is open would start the run again.
void TcadImprimeFichaF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    // A local copy, because TRun keeps a reference to it and the order-pad hook captures it; it
    // has to live until Execute returns. The mode and footer texts set on the form override those
    // in Context.
    FichaRules::TRunContext c = Context;
    c.Reimpressao = Reimpressao;
    c.Mesa = Mesa;
    c.Comanda = Comanda;
    c.SenhaAtendimento = SenhaAtendimento;
    if (c.Now == 0) c.Now = rtl::Now();
    c.LogoFile = FichaRules::LogoFile();
    if (!c.LogoFile.isEmpty()) c.LogoRtf = FuncoesU::BitmapToRtf(QImage(c.LogoFile));
    FichaRules::THooks h;
    h.Print = PrintJob ? PrintJob : cadImprimeFicha::PrintTicket;
    // Without a database Claim, GiveBack and Mark stay unset, so every row is taken and no item is
    // marked.
    if (Banco) {
        TDatabase& db = *Banco;
        // At checkout an item marked N is pending as well as a null one; a reprint claims only
        // null.
        const bool pendingN = !c.Reimpressao;
        h.Claim = [&db, pendingN](int item) { return FichaRules::Claim(db, item, pendingN); };
        h.GiveBack = [&db](const QList<int>& items) { FichaRules::GiveBack(db, items); };
        h.Mark = [&db](int item) { FichaRules::Mark(db, item); };
        h.OrderPad = [&db, &c](bool highest, bool negative) {
            return FichaRules::OrderPadNumber(db, highest, negative, c.Options.TableRegisterCode, c.Station.EcfCodigo);
        };
    } else {
        h.OrderPad = [](bool, bool) { return 0; };
    }
    // Applied after both branches so that a caller's query wins with or without a database.
    if (OrderPad) h.OrderPad = OrderPad;
    h.ImprimeMacarrao = ImprimeMacarrao;
    h.ImprimeAcai = ImprimeAcai;
    FichaRules::TRun run(c, h);
    try {
        run.Execute();
    } catch (const std::exception& e) {
        // The window never stays open on an error: it is shown and filed, and the form closes.
        error_ = QString::fromUtf8(e.what());
        printed_ = run.Printed();
        if (principalF) principalF->ApplicationEvents1Exception(this, e);
        else Application->ShowException(e);
        Timer4->SetEnabled(true);
        return;
    }
    printed_ = run.Printed();
    Timer4->SetEnabled(true);
}

void TcadImprimeFichaF::Timer4Timer(TObject*)
{
    Timer4->SetEnabled(false);
    Close();
}

namespace cadImprimeFicha {

// Works on the shared printer object, and the choice stays for later jobs: one with an empty name
// goes to whichever printer is current by then.
QString PrintTicket(const FichaRules::TJob& job)
{
    TPrinter& printer = Printer();
    const QString wanted = job.Printer.trimmed().toUpper();
    // Both sides upper-cased: a name stored in lower case still reaches its printer.
    if (!wanted.isEmpty() && printer.PrinterName().toUpper() != wanted) printer.SetPrinterByName(wanted);
    if (!printer.PrintRichText(job.Title, job.Ticket.Html())) {
        // The answer must not be empty here, because TRun::Print takes an empty text as printed; a
        // general message fills in when the printer reports none.
        const QString why = printer.LastError();
        return why.isEmpty() ? QStringLiteral("Falha ao imprimir \"%1\".").arg(job.Title) : why;
    }
    return QString();
}

// Reads by column name without moving the list. A missing column gives an empty text or 0, so a
// list without the pizza or açaí columns still yields a row. The codes are read as floating point
// and cut to whole numbers.
FichaRules::TItemRow RowOf(TDataSet& list)
{
    const auto text = [&](const char* column) {
        TField* f = list.FindField(QLatin1String(column));
        return f ? f->AsString() : QString();
    };
    const auto number = [&](const char* column) {
        TField* f = list.FindField(QLatin1String(column));
        return f ? f->AsFloat() : 0.0;
    };
    FichaRules::TItemRow r;
    r.Item = int(number("COD_VENDAITEM"));
    r.Sale = int(number("NOTA_FISCAL"));
    r.Servico = text("SERVICO");
    r.Qtde = number("QTDE");
    r.VlUnit = number("VL_UNIT");
    r.VlVendido = rtl::Currency(number("VL_VENDIDO"));
    r.Printer[0] = text("GRUPO_IMPRESSORA");
    r.Printer[1] = text("GRUPO_IMPRESSORA2");
    r.Printer[2] = text("GRUPO_IMPRESSORA3");
    r.PizzaTamanho = text("PIZZA_TAMANHO");
    r.PizzaBorda = text("PIZZA_BORDA");
    r.PizzaSaborBorda = text("PIZZA_SABORBORDA");
    r.PizzaObs = text("PIZZA_OBS");
    r.PizzaPromocional = text("PIZZA_PROMOCIONAL");
    const char* sabores[5] = {"PIZZA_SABOR1", "PIZZA_SABOR2", "PIZZA_SABOR3", "PIZZA_SABOR4", "PIZZA_SABOR5"};
    for (int k = 0; k < 5; ++k) r.PizzaSabor[k] = text(sabores[k]);
    r.AcaiCodigo = int(number("ACAI_CODIGO"));
    r.Funcionario = text("NM_FUNCIONARIO");
    return r;
}

// With five records and the third current, asking for all gives records three to five and leaves
// the list at its end. A closed or empty list gives no rows, and the run then prints nothing.
QList<FichaRules::TItemRow> RowsOf(TDataSet& list, bool all)
{
    QList<FichaRules::TItemRow> rows;
    if (!list.Active() || list.IsEmpty()) return rows;
    if (!all) return {RowOf(list)};
    for (; !list.Eof(); list.Next()) rows << RowOf(list);
    return rows;
}

// Fills the screen texts, options and station only. Rows and mode are left to the caller, the time
// and logo to the form. Without dadosF every option keeps its default.
FichaRules::TRunContext ContextFromPointOfSale(const FichaRules::TScreenTexts& screen)
{
    FichaRules::TRunContext c;
    c.Screen = screen;
    if (dadosF) {
        FichaRules::TOptions& o = c.Options;
        o.TicketPerUnit = dadosF->TicketPerTicket;
        o.SinglePrinter = dadosF->SinglePrinter;
        o.TwoCopies = dadosF->TwoCopies;
        o.TicketsByGroup = dadosF->TicketPerGroup;
        o.TicketsWithoutValues = dadosF->TicketWithoutValue;
        o.ServiceNumberPanel = dadosF->ServiceNumberPanel;
        o.ServiceNumberTicket = dadosF->ServiceNumberTicket;
        o.NoTable = dadosF->NoTables;
        o.TableRegisterCode = dadosF->TablesPerRegister;
        // Without a current register row the station code stays 0 and both printer names stay
        // empty.
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()) {
            const auto station = [](const char* column) {
                TField* f = dadosF->qryECF->FindField(QLatin1String(column));
                return f ? f->AsString() : QString();
            };
            c.Station.EcfCodigo = station("ECF_CODIGO").toInt();
            c.Station.DeliveryPrinter = station("ECF_IMPRESSORA_ENTREGA");
            c.Station.ReceiptPrinter = station("ECF_IMPRESSORA_NFCE");
        }
        c.Station.UserName = dadosF->UserLogin;
    }
    c.Station.WebAddress = FuncoesU::ReceiptWebAddress();
    return c;
}

void RegisterScreens()
{
    // Request and answer travel through one shared ticket object: All and Rows are read from it
    // and Printed is written back. Printed is cleared first, so an exception on the way cannot
    // leave an earlier answer standing.
    PrincipalScreens::Register(QStringLiteral("TcadImprimeFichaF"), [](TprincipalF& main) {
        cadCancelaItemMercado::TTicket& ticket = cadCancelaItemMercado::Ticket();
        ticket.Printed = false;
        const PointOfSaleOpen::TScreen& pos = PointOfSaleOpen::Current();
        TcadImprimeFichaF form(&main, pos.Db ? pos.Db : (dadosF ? dadosF->Dados : nullptr));
        form.Reimpressao = true;
        form.Context = ContextFromPointOfSale(PointOfSaleOpen::TicketTexts());
        form.Context.ImprimeTodos = ticket.All;
        form.Context.Rows = ticket.Rows;
        form.ShowModal();
        // Needs a run without error and at least one job. Two tickets printed and a third failing
        // give false, and so does a run whose items were all claimed elsewhere.
        ticket.Printed = form.Error().isEmpty() && !form.Printed().isEmpty();
    });
}

} // namespace cadImprimeFicha
