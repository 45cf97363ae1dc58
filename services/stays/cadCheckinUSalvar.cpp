// "F4 - Concluir": the checks in their order, the moments of the stay or rental, the write of a
// container order in one transaction, the follow-up of the opener, and the next rental of the
// same customer.
#include "core/DadosU.h"
#include "core/SplashU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StayDates.h"
#include "services/stays/StayModel.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadCheckinSave.h"
#include "services/stays/cadCheckinU.h"

#include <exception>

namespace R = cadCheckinRules;

namespace {

void Inform(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação")); }

// Also handed to R::WriteRentals as its progress callback, so it must keep working when there is
// no splash window; the text is then dropped.
void Status(const QString& text)
{
    if (SplashF) SplashF->ShowStatus(text);
}

// Tells an untouched masked date from one that was begun: "  /  /    " gives an empty string,
// while "12/05/" gives "1205". btnConcluirClick takes a non-empty result as a delivery date being
// given, so a half-typed date is refused there instead of being ignored.
QString Digits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}

} // namespace

// Runs in stages that each return on refusal: the field checks, the three moments, then for a stay
// the order of dates and the reservations. A stay leaves through HandStayOver; a container order
// goes on to be written here. The fields are copied into plain structures first, so the rules in R
// work on values and not on controls.
void TcadCheckinF::btnConcluirClick()
{
    R::TSaveCheck c;
    c.Containers = Containers();
    c.CustomerCode = CustomerCode;
    c.CustomerText = edtCliente->Text();
    c.Rental = cbLocacao->Checked();
    c.Others = cbOutros->Checked();
    c.Empty = cbVazia->Checked();
    c.Size = cbTamanho->Text();
    c.Size2 = cbTamanho2->Text();
    c.Size2Shown = cbTamanho2->Visible();
    c.Form = cbFormaPgto->Text();
    c.Days = cbDias->Text();
    c.Value = edtValor->Text();
    c.Value2 = edtValor2->Text();
    c.Value2Shown = edtValor2->Visible();
    c.PlannedExitDate = edtDtSaida->Text();
    c.Room = edtApartamento->Text();
    c.Guests = edtPessoas->Text();
    // The room test is passed in as a function, so Validate decides whether and when the database
    // is asked. The refusal names a field, which the switch below turns into the control to
    // correct.
    if (const auto refusal = R::Validate(c, [this](int room) { return R::RoomFree(*db_, room); })) {
        Inform(refusal->Message);
        using F = R::TCheckField;
        TControl* focus = nullptr;
        switch (refusal->Field) {
        case F::Customer: focus = edtCliente; break;
        case F::Kind: focus = cbLocacao; break;
        case F::Size: focus = cbTamanho; break;
        case F::Size2: focus = cbTamanho2; break;
        case F::Form: focus = cbFormaPgto; break;
        case F::Days: focus = cbDias; break;
        case F::Value: focus = edtValor; break;
        case F::Value2: focus = edtValor2; break;
        case F::PlannedExit: focus = edtDtSaida; break;
        case F::Room: focus = edtApartamento; break;
        case F::Guests: focus = edtPessoas; break;
        }
        // The control may be hidden or disabled in the current mode, in which case the message
        // alone has to do.
        if (focus && focus->CanFocus()) focus->SetFocus();
        return;
    }

    // The moments: the entry (or the delivery when one is given) and the planned exit.
    const bool delivery = !Digits(edtDtEntrega->Text()).isEmpty();
    const auto entry = R::Moment(edtDtEntrada->Text(), edtHrEntrada->Text());
    const auto deliveryAt = delivery ? R::Moment(edtDtEntrega->Text(), edtHrEntrega->Text()) : std::nullopt;
    const auto exit = R::Moment(edtDtSaida->Text(), edtHrSaida->Text());
    // Picks the first moment that could not be read, in the order entry, delivery, exit. A null
    // result means that entry and exit both hold a value, and the delivery too when one was given;
    // the dereferences further down rely on this.
    TMaskEdit* wrong = !entry ? edtDtEntrada : (delivery && !deliveryAt) ? edtDtEntrega : !exit ? edtDtSaida : nullptr;
    if (wrong) {
        Inform(QStringLiteral("Favor corrigir o horário!"));
        wrong->SetFocus();
        return;
    }
    // A stay's planned exit comes after its start, and its room is not let over another's
    // reservation.
    const QDateTime start = deliveryAt ? *deliveryAt : *entry;
    QString refusal;
    if (!Containers() && !StayDates::InOrder(start, *exit))
        refusal = StayDates::OrderMessage(QStringLiteral("Previsão de Saída"), QStringLiteral("Entrada"));
    // The reservation lookup needs a period that runs forwards, so it is skipped once the order of
    // dates was refused. It works with the product code behind the room number, not with the
    // number typed.
    if (refusal.isEmpty() && !Containers()) {
        const int room = R::FreeRoomProduct(*db_, edtApartamento->Text().trimmed().toInt());
        if (const auto reserved = StayDates::ReservedOver(*db_, room, start, *exit))
            refusal = StayDates::ReservedMessage(*reserved);
    }
    if (!refusal.isEmpty()) {
        Inform(refusal);
        edtDtSaida->SetFocus();
        return;
    }
    if (!Containers()) {
        // A stay is stored by the sale screen.
        HandStayOver(deliveryAt ? *deliveryAt : *entry, *exit);
        return;
    }

    // From here until the end of the save the button stays disabled, so a second click cannot
    // write the order twice. The ways out below put KeepEnterKey back to false, and those that
    // leave the form in use also enable the button again.
    if (dadosF) dadosF->KeepEnterKey = true;
    btnConcluir->SetEnabled(false);
    btnConcluir->Repaint();
    R::TRentalOrder o;
    o.Customer = CustomerCode;
    o.User = UserCode;
    o.UserName = UserName;
    // Remarks are passed on when they differ from the text loaded with the customer; otherwise the
    // order keeps its default there.
    if (mmObsCliente->Text() != LoadedRemarks) o.Remarks = mmObsCliente->Text();
    o.Credit = R::ReadMoney(edtAdicCredito->Text());
    o.Containers = edtQtde->Text().trimmed().toInt();
    o.Rental = cbLocacao->Checked();
    o.Combined = cbCombinada->Checked();
    o.Empty = cbVazia->Checked();
    o.Size = cbTamanho->Text();
    o.Size2 = cbTamanho2->Text();
    o.Value = R::ReadMoney(edtValor->Text());
    o.Value2 = R::ReadMoney(edtValor2->Text());
    o.Days = cbDias->Text().toInt();
    o.PriceCode = PriceCode;
    o.Quota = QuotaRental;
    o.FormNumber = edtOS->Text();
    o.Letter = edtLetra->Text();
    // The entry is stored even when a delivery is given. The delivery travels in its own field,
    // which keeps its default when there is none.
    o.Entry = *entry;
    if (deliveryAt) o.Delivery = *deliveryAt;
    o.PlannedExit = *exit;
    o.Address = edtHospedes->Text();
    o.NeighbourhoodText = edtBairro->Text();
    o.Neighbourhood = NeighbourhoodCode;
    o.Cep = edtCep->Text();
    o.Contact = edtFalarCom->Text();
    o.Phone = edtTelefone->Text().trimmed();
    o.Phone2 = edtTelefone2->Text().trimmed();
    o.Remarks2 = edtObs->Text();
    o.Movement = cbMovimento->Text();
    o.SwapSale = SwapSale;
    o.SwapPair = SwapPair;
    o.FormNumberControl = FormNumberControl;
    o.Now = QDateTime::currentDateTime();
    Status(QStringLiteral("Salvando Caçambas..."));
    try {
        // SavedSales is assigned after WriteRentals returns, so an exception leaves the earlier
        // list untouched and skips the follow-up below.
        SavedSales = R::WriteRentals(*db_, o, Status).Sales;
    } catch (const std::exception& e) {
        // Nothing was written: the cause is shown and the order can be saved again.
        if (SplashF) SplashF->Hide();
        btnConcluir->SetEnabled(true);
        if (dadosF) dadosF->KeepEnterKey = false;
        MessageDlg(QStringLiteral("Não foi possível gravar a locação:\n") + QString::fromUtf8(e.what()), mtError,
                   {mbOK});
        return;
    }
    if (SwapSale > 0) CheckinSaved = true;
    Status(QStringLiteral("Gerando Finaceiro..."));
    // The opener's follow-up needs the codes of the stored sales, so it comes after the write.
    if (AfterSave) AfterSave(SavedSales);
    if (SplashF) SplashF->Hide();
    if (dadosF) dadosF->KeepEnterKey = false;
    grdProdutos->SetVisible(false);
    qryProdutos->Close();
    // A swap concerns one given rental, so the form closes with mrOk without offering another one.
    if (SwapMode) {
        btnConcluir->SetEnabled(true);
        SetModalResult(mrOk);
        Close();
        return;
    }
    // Closing the question without an answer counts as "Não", because mrYes alone continues.
    if (MessageDlg(QStringLiteral("Deseja continuar incluindo?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Atenção"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes) {
        SetModalResult(mrOk);
        Close();
        return;
    }
    ResetForNext();
}

// Empties the terms, the product line and the service list but leaves the customer as entered, so
// that the next rental can be typed at once.
void TcadCheckinF::ResetForNext()
{
    // The stored entries go first; OpenList then reads an empty list and unticks cbOutros
    // accordingly.
    StayModel::ClearEntries(*db_, UserCode);
    OpenList();
    btnMensalista->SetVisible(false);
    QuotaRental = false;
    // With the flag set, change handlers that test silent_ do not look up prices or recompute
    // totals from a half-cleared form.
    silent_ = true;
    for (TComboBox* box : {cbTamanho, cbFormaPgto, cbDias}) box->SetItemIndex(-1);
    cbCombinada->SetChecked(false);
    for (TControl* c : std::initializer_list<TControl*>{lblTamanho2, cbTamanho2, lblValor2, edtValor2})
        c->SetVisible(false);
    edtValor->SetText(QStringLiteral("0,00"));
    edtValor2->SetText(QStringLiteral("0,00"));
    edtQtde->SetText(QStringLiteral("1"));
    edtProduto->Clear();
    for (TEdit* e : {edtQtdProduto, edtUnitario, edtTotalProduto}) e->SetText(QStringLiteral("0,00"));
    cbUnidade->SetItemIndex(-1);
    cbLocacao->SetChecked(false);
    cbOutros->SetChecked(false);
    edtCreditoAtual->SetText(QStringLiteral("0,00"));
    edtAdicCredito->SetText(QStringLiteral("0,00"));
    // The flag must be down before Totals, which returns at once while it is set. ServiceTotals
    // comes second because Totals still adds the old services text: with 50,00 left there and no
    // containers, Totals writes 50,00 and ServiceTotals then corrects both fields from the emptied
    // list.
    silent_ = false;
    Totals();
    ServiceTotals();
    btnConcluir->SetEnabled(true);
    PickFirst = true;
    if (cbTamanho->CanFocus()) cbTamanho->SetFocus();
}
