// What the machine-rental screen saves: the line ("SALVAR"), the rental ("F4 - SALVAR") and the
// received total, and the rental's receivables in the console. The writes are cadLocacaoRules'.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"

namespace LR = cadLocacaoRules;
using rtl::Currency;

namespace {

const QString kInvalidForm = QStringLiteral("Favor informar uma OS válida!");

// HeaderEntry takes both totals from label captions, so this turns the text written by MoneyText
// back into an amount rounded to cents. A caption that LR::ReadNumber cannot read counts as 0.
Currency LabelMoney(TLabel* l) { return rtl::RoundCents(Currency(LR::ReadNumber(l->Caption()).value_or(0))); }

QString MoneyText(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

} // namespace

// Gathers the header as typed: numbers and dates stay text for the rules to read, and remarks go
// in upper case. RemarksRead carries the copy of the customer's remarks kept by TakeHeader, next
// to the text now on the screen. After a successful save the same entry goes back through
// TakeHeader.
LR::THeaderEntry TcadLocacaoF::HeaderEntry() const
{
    LR::THeaderEntry h;
    h.NewRental = NewRental;
    h.Rental = RentalKey;
    h.Os = edtOS->Text();
    h.Letra = edtLetra->Text();
    h.NovaOs = edtNovaOS->Text();
    h.NovaLetra = edtNovaLetra->Text();
    h.Data = edtData->Text();
    h.Vencimento = edtVencimento->Text();
    h.Customer = CustomerCode;
    h.Seller = SellerCode;
    h.Department = DepartmentCode;
    h.Total = LabelMoney(lblTotal);
    h.Received = LabelMoney(lblTotalRecebido);
    h.Obs = mmObs->Text().toUpper();
    h.CustomerRemarks = mmObsCliente->Text().toUpper();
    h.RemarksRead = CustomerRemarks;
    return h;
}

// Takes back the header after a successful save, including the key the rental now has. The fields
// are written through SetProgrammatic so that this does not count as typing.
void TcadLocacaoF::TakeHeader(const LR::THeaderEntry& h)
{
    RentalKey = h.Rental;
    SetProgrammatic(edtOS, h.Os.trimmed());
    SetProgrammatic(edtLetra, h.Letra.trimmed());
    SetProgrammatic(edtNovaOS, h.NovaOs);
    SetProgrammatic(edtNovaLetra, h.NovaLetra);
    CustomerRemarks = h.RemarksRead;
    lblTotal->SetCaption(MoneyText(h.Total));
    lblTotalRecebido->SetCaption(MoneyText(h.Received));
    SetMode(h.NewRental);
}

LocacaoRules::TLine TcadLocacaoF::EntryLine() const
{
    LocacaoRules::TLine l;
    l.Rental = RentalKey;
    // LineKey keeps its last value when a new line is begun, so ChangingLine decides: with LineKey
    // 7 the code is 7 while changing and 0 otherwise.
    l.Code = ChangingLine ? LineKey : 0;
    // An unknown kind falls back to Horimetro, and the two times below fall back to 00:00, so a
    // bad text does not stop the conversion.
    l.Kind = LocacaoRules::KindOf(cbTipo->Text()).value_or(LocacaoRules::TKind::Horimetro);
    l.EntradaHora = LR::ParseTime(edtEntrada->Text()).value_or(QTime(0, 0));
    l.SaidaHora = LR::ParseTime(edtSaida->Text()).value_or(QTime(0, 0));
    l.TotalDiaria = Number(edtDiarias);
    l.EntradaValor = Number(edtInicio);
    l.SaidaValor = Number(edtFim);
    // Codes of 0 or less mean nothing chosen and become an empty QVariant: -1 gives no value, 12
    // gives 12.
    auto code = [](int c) { return c > 0 ? QVariant(c) : QVariant(); };
    l.Product = code(ProductCode);
    l.Unidade = edtUnidade->Text();
    l.Qtde = Number(edtQtde);
    l.Cargas = Number(edtCargas);
    l.Capacidade = Number(edtCapacidade);
    l.Origin = code(OriginCode);
    l.Driver = code(DriverCode);
    l.Vehicle = code(VehicleCode);
    l.Seller = code(SellerCode);
    l.VlUnitario = Money(edtValor);
    l.VlTotal = Money(edtTotalItem);
    l.ComissaoPorTipo = Money(edtComissaoTipo);
    l.VlComissao = Money(edtVlComissao);
    l.PcComissao = Number(edtPcComissao);
    l.PcComissaoVendedor = Number(edtPcVendedor);
    l.VlComissaoVendedor = Money(edtVlVendedor);
    return l;
}

void TcadLocacaoF::Refused(const LR::TRefusal& r)
{
    MessageDlg(r.Message, mtWarning, {mbOK});
    TEdit* to = nullptr;
    switch (r.Focus) {
    case LR::TFocus::Os: to = edtOS; break;
    case LR::TFocus::NovaOs: to = edtNovaOS; break;
    case LR::TFocus::Data: to = edtData; break;
    case LR::TFocus::Vencimento: to = edtVencimento; break;
    case LR::TFocus::DataItem: to = edtDataItem; break;
    case LR::TFocus::Valor: to = edtValor; break;
    case LR::TFocus::TotalItem: to = edtTotalItem; break;
    case LR::TFocus::DtEntrada: to = edtDtEntrada; break;
    case LR::TFocus::DtSaida: to = edtDtSaida; break;
    case LR::TFocus::None: break;
    }
    if (to) to->SetFocus();
}

LR::TLineSave TcadLocacaoF::LineEntry() const
{
    LR::TLineSave s;
    s.Header = HeaderEntry();
    s.Line = EntryLine();
    s.DataItem = edtDataItem->Text();
    s.DtEntrada = edtDtEntrada->Text();
    s.DtSaida = edtDtSaida->Text();
    s.Station = Station;
    s.User = UserCode;
    return s;
}

// Returns true when the caller has to stop, after the message and with the focus on the number
// field. Both save buttons ask this before they build an entry or touch the database.
bool TcadLocacaoF::FormNumberRefused()
{
    if (!FormRed) return false;
    MessageDlg(kInvalidForm, mtWarning, {mbOK});
    if (edtNovaOS->Enabled()) edtNovaOS->SetFocus();
    else edtOS->SetFocus();
    return true;
}

void TcadLocacaoF::btnSalvarItemClick(TObject*)
{
    if (FormNumberRefused()) return;
    LR::TLineSave s = LineEntry();
    // These copies are needed because btnNovoItemClick below empties the fields and sets the codes
    // to -1.
    const QString day = edtDataItem->Text();
    const QString kind = cbTipo->Text();
    const int driver = DriverCode, vehicle = VehicleCode, seller = SellerCode;
    const QString driverName = edtMotorista->Text(), vehicleText = edtVeiculo->Text(), sellerName = edtVendedor->Text();
    if (const std::optional<LR::TRefusal> refusal = LR::SaveLine(*Db(), s)) {
        Refused(*refusal);
        return;
    }
    // The order matters: TakeHeader sets RentalKey, AbreItens opens the list by that key, and
    // Recebidos looks at whether the list has lines.
    TakeHeader(s.Header);
    AbreItens();
    VerificaDebitos();
    Recebidos();
    // The next line starts from this one's day, driver, vehicle, seller and kind.
    btnNovoItemClick(this);
    const std::optional<QDate> d = LR::Day(day);
    SetProgrammatic(edtDataItem, d ? d->toString(QStringLiteral("dd/MM/yy")) : QString());
    SetProgrammatic(edtMotorista, driverName);
    if (driver > 0) DriverCode = driver;
    SetProgrammatic(edtVeiculo, vehicleText);
    if (vehicle > 0) VehicleCode = vehicle;
    if (seller > 0) {
        SellerCode = seller;
        SetProgrammatic(edtVendedor, sellerName);
    }
    // The kind comes after the codes because cbTipoChange looks up the last commissions with
    // SellerCode, DriverCode and VehicleCode, so the new line starts with their proposals.
    cbTipo->SetItemIndex(int(cbTipo->Items().IndexOf(kind)));
    cbTipoChange(cbTipo);
    edtDataItem->SetFocus();
}

void TcadLocacaoF::btnSalvarClick(TObject*)
{
    if (FormNumberRefused()) return;
    // Kept for the closing message, since TakeHeader calls SetMode before it is shown.
    const bool wasNew = NewRental;
    // The current line is written again from the list; without lines only the header is saved,
    // after the line's own message.
    qryItemAfterScroll();
    // With a row loaded, qryItemAfterScroll has set ChangingLine and LineKey, so SaveLine gets the
    // existing line's code and not 0.
    if (qryItens->Active() && !qryItens->IsEmpty()) {
        LR::TLineSave s = LineEntry();
        if (const std::optional<LR::TRefusal> refusal = LR::SaveLine(*Db(), s)) {
            Refused(*refusal);
            return;
        }
        TakeHeader(s.Header);
    } else {
        MessageDlg(QStringLiteral("Favor informar uma data válida!"), mtWarning, {mbOK});
        LR::THeaderEntry h = HeaderEntry();
        if (const std::optional<LR::TRefusal> refusal = LR::SaveRental(*Db(), h, Station, UserCode)) {
            Refused(*refusal);
            return;
        }
        TakeHeader(h);
    }
    MessageDlg(wasNew ? QStringLiteral("Salvo com sucesso!") : QStringLiteral("Alterado com sucesso!"), mtInformation,
               {mbOK});
    btnNovoClick(this);
}

void TcadLocacaoF::btnReceberClick(TObject*)
{
    if (!MayReceive) {
        // Without the permission, the keypad hook has to be installed and return true; otherwise
        // nothing opens.
        const PrincipalHooks::TKeypad& keypad = PrincipalHooks::Keypad();
        if (!keypad || keypad(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER"))) return;
    }
    TcadConsultaReceberF f(this, Db());
    f.edtNumero1->SetText(edtOS->Text().trimmed().isEmpty() ? edtNovaOS->Text() : edtOS->Text());
    f.FiltrarAoAbrir = true;
    f.ShowModal();
    Recebidos();
}

void TcadLocacaoF::Recebidos()
{
    // A closed or empty list shows 0 without asking the database, so AbreItens has to run before
    // this. HeaderEntry later reads the amount from this caption.
    const Currency received = qryItens->Active() && !qryItens->IsEmpty() ? LR::Received(*Db(), RentalKey) : Currency(0);
    lblTotalRecebido->SetCaption(MoneyText(received));
}
