// "F6 - Excluir": the document shown is marked excluded with its lines, its unsent fiscal
// documents and its dental chart go, the stock it moved comes back and the merge it belonged to
// is released. Every write of the exclusion runs in one transaction: a failure leaves the
// document, its lines and the stock as they were and is shown; the cancellation ticket prints
// only after the commit.

#include "core/DadosEstoque.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentSave.h"

#include <QDate>
#include <QDateTime>

namespace {

namespace X = CadVendaExclusaoRules;

TModalResult ExcAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
}

void ExcNotice(const QString& text, TMsgDlgType type = mtInformation)
{
    MessageDlg(text, type, {mbOK}, QStringLiteral("ATENÇÃO"));
}

// True means the authorisation was refused, so callers stop on true. An installed keypad hook
// takes the place of the standard password keypad and must return its answer in the same sense.
bool ExcKeypadRefused(const QString& permission, const QString& text)
{
    auto& keypad = PrincipalHooks::Keypad();
    return keypad ? keypad(permission, text) : ExecutaSenhaTeclado(permission, text);
}

// Reads a setting of this station as trimmed text. No station row and an absent column both give
// an empty string, so callers need only one test.
QString ExcStation(const char* column)
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// An empty result means that the station has no receipt printer. The word NENHUMA in any letter
// case is turned into that same empty result.
QString TcadVendaF::ImpressoraCupom()
{
    const QString name = ExcStation("ECF_IMPRESSORA_NFCE");
    return name.toUpper() == QLatin1String("NENHUMA") ? QString() : name;
}

QString TcadVendaF::SiteFabricante()
{
    return FuncoesU::MiravSetting(QStringLiteral("Site"), QStringLiteral("www.rivurudi.com.br"));
}

// Questions and checks come first, and each of them can end the method before Exclude is called.
// After the commit come the ticket, the success notice and the choice of the next screen.
void TcadVendaF::btnExcluirClick(TObject*)
{
    TTable* h = tbClientes;
    if (!h->Active() || h->IsEmpty() || HeaderEditing()) return;
    // Rereads the row before anything is asked, as it may have gone since it was shown.
    h->Refresh();
    if (h->IsEmpty()) return;
    // Cleared so that an authorisation given for an earlier action is not credited with this one;
    // the value is read again after the keypad.
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    const int user = dadosF ? dadosF->UserCode : 0;
    // Rights.
    if (UserText("EXCLUIR_VENDA") != QLatin1String("S")) {
        // A batch skips this question but not the keypad below, so a user without the right still
        // needs an authorisation.
        if (!ExclusaoEmLote && ExcAsk(QStringLiteral("Tem certeza que deseja excluir esta venda?")) != mrYes) return;
        if (ExcKeypadRefused(QStringLiteral("EXCLUIR_VENDA"), QStringLiteral("EXCLUIR VENDA"))) {
            if (dadosF) dadosF->AuthorisingUserCode = -1;
            return;
        }
    }
    int authorising = dadosF ? dadosF->AuthorisingUserCode : -1;
    // With no other authorising user the current one is recorded: user 7 with a code of -1 gives
    // 7, while a code of 3 stays 3.
    if (authorising <= 0) authorising = user;

    // Kind, key and number are taken before the second refresh, because the notice about a
    // vanished document still needs them when the row can no longer be read.
    X::TKind kind{CampoTexto(h, "BO_ORCAMENTO"), CampoTexto(h, "ENTRADA_SAIDA"), RamoAtividade()};
    // A row removed or replaced by another station.
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    const int number = CampoTexto(h, "NF").toInt();
    h->Refresh();
    // An empty table is not the only sign of a lost row: after the refresh the cursor may stand on
    // another document, and the key comparison keeps that one from being excluded.
    if (h->IsEmpty() || h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value() != key) {
        ExcNotice(X::VanishedText(kind, number));
        return;
    }
    // Read again, since the refresh may have brought different values for the same document.
    kind = {CampoTexto(h, "BO_ORCAMENTO"), CampoTexto(h, "ENTRADA_SAIDA"), RamoAtividade()};
    // The sales browser's batch was confirmed there: it asks nothing per document.
    if (!ExclusaoEmLote && ExcAsk(X::ConfirmText(kind)) != mrYes) return;
    const int nota = key.toInt();
    // Receipts: a payment dated before tomorrow (today included, whatever its hour).
    if (UserText("MOV_CAIXA") != QLatin1String("S")) {
        if (SaleDocumentSave::PaidBefore(*db_, nota, QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)))) {
            ExcNotice(QStringLiteral("Não é possível excluir esta venda pois já possui recebimento em outra data!"));
            return;
        }
    }
    // Reason.
    QString reason;
    const QString receiptPrinter = ImpressoraCupom();
    // A reason is asked only when the company requires it and the station has a receipt printer.
    // Otherwise it stays empty, which later also suppresses the ticket. A batch is asked as well.
    if (CompanyText("EMP_IMPCANCELAMENTO") == QLatin1String("S") && !receiptPrinter.isEmpty()) {
        TcadInputBoxF box(this);
        box.Label1->SetCaption(QStringLiteral("Motivo Cancelamento"));
        box.Label2->SetCaption(QStringLiteral("Mínimo 10 caracteres"));
        const bool confirmed = box.ShowModal() == mrOk || box.Confirmed;
        // A dismissed box yields an empty text, so cancelling goes through the same test as a
        // reason left blank.
        const QString typed = confirmed ? box.FlatEdit1->Text() : QString();
        if (!X::ReasonAccepted(typed)) {
            ExcNotice(QStringLiteral("Motivo cancelamento não informado corretamente!"));
            MotivoCancelamento.clear();
            return;
        }
        reason = typed.trimmed();
        MotivoCancelamento = reason;
    }

    // The ticket waits for the commit (below).
    const QString business = RamoAtividade();
    // Total and number are read while the row is still there, because the refresh after the
    // exclusion can take it out of the table.
    const rtl::Currency total = CampoMoeda(h, "TOTAL_LIQUIDO");
    // The number as shown on screen is preferred; a blank box falls back to the NF field.
    const QString shownNumber = DBEdit1->Text().trimmed().isEmpty() ? CampoTexto(h, "NF") : DBEdit1->Text().trimmed();
    QString failure;
    {
        // Both guards last only for this block. The exception is caught inside it and its text
        // kept, so the failure notice opens after the guards have ended.
        TcadVendaBusy busy(Ocupado);
        TcadVendaBusy excluding(Excluindo);
        try {
            SaleDocumentSave::Exclude(
                *db_, X::Exclusion(h, dadosF ? dadosF->qryEmpresa : nullptr, {user, authorising, reason, shownNumber}));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    if (!failure.isEmpty()) {
        ExcNotice(QStringLiteral("Não foi possível excluir o documento; nada foi alterado.\r") + failure, mtError);
        try {
            h->Refresh();
        } catch (const std::exception&) {
            // The failure is shown above; the header keeps the values it had.
        }
        return;
    }
    {
        // The excluded document may leave the table on this refresh, so Excluindo is marked again
        // while it runs.
        TcadVendaBusy excluding(Excluindo);
        h->Refresh();
    }
    // The ticket, after the commit: a printing failure is told and undoes nothing.
    if (!reason.isEmpty() && !receiptPrinter.isEmpty()) ImprimeCancelamento(reason, number, total);
    if (!ExclusaoEmLote) ExcNotice(X::SuccessText(kind));
    const bool stayBusiness = business == QLatin1String("HOTEL") || business == QStringLiteral("CAÇAMBAS") ||
                              business == QLatin1String("ESTACIONAMENTO");
    // The order of the tests matters: ModoEstadia wins over the rest and starts a new document.
    // Otherwise a "HOTEL" document closes the screen in a batch and opens the sales search when
    // excluded singly. Other businesses clear the customer box and start a new document, in a
    // batch too.
    if (dadosF && dadosF->ModoEstadia) {
        btnNovoClick(nullptr);
    } else if (ExclusaoEmLote && stayBusiness) {
        Close();
    } else if (stayBusiness) {
        if (principalF && PrincipalScreens::Available(QStringLiteral("TpesqVendaF")))
            PrincipalScreens::Open(QStringLiteral("TpesqVendaF"), *principalF);
    } else {
        edtCliente->SetText(QString());
        btnNovoClick(nullptr);
    }
}

// Fills the ticket from the station, the company and the values read before the exclusion, then
// sends it to the receipt printer. It returns nothing: a failure is only told, because the
// exclusion is already committed.
void TcadVendaF::ImprimeCancelamento(const QString& reason, int number, rtl::Currency total)
{
    X::TTicket t;
    // A blank or non-numeric margin becomes 0.
    t.Margin = ExcStation("ECF_MARGEM_ESQ").toInt();
    t.TradeName = CompanyText("FANTASIA");
    t.Reason = reason;
    // One reading of the clock serves both date and time, so they cannot fall on different sides
    // of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    t.Date = now.toString(QStringLiteral("dd/MM/yyyy"));
    t.Time = now.toString(QStringLiteral("hh:mm:ss"));
    t.Number = QString::number(number);
    t.Total = total;
    t.Operator = dadosF ? dadosF->UserLogin : QString();
    // Cut to 30 characters so that the padding below cannot become negative.
    const QString site = SiteFabricante().left(30);
    // Centres the text in 30 columns with spaces on the left only: 18 characters get (30 - 18) / 2
    // = 6 spaces, 19 get 5, and 30 get none.
    t.WebLine = QString((30 - site.size()) / 2, QLatin1Char(' ')) + site;
    const QStringList lines = X::TicketLines(t);
    TPrinter& printer = Printer();
    const QString station = ImpressoraCupom();
    // The printer is switched only if another one is selected; the comparison ignores letter case.
    if (printer.PrinterName().toUpper() != station.toUpper()) printer.SetPrinterByName(station);
    if (!printer.PrintText(QStringLiteral("CANCELAMENTO"), lines.join(QLatin1Char('\n')))) {
        ExcNotice(QStringLiteral("O documento foi excluído, mas o comprovante de cancelamento não foi impresso: ") +
                      printer.LastError(),
                  mtWarning);
        return;
    }
    // Reached only after a successful print. A blank ECF_GAVETAFISCAL counts as not "S", so the
    // main screen's timer is started in that case too.
    if (ExcStation("ECF_GAVETAFISCAL") != QLatin1String("S") && principalF) principalF->Timer1->SetEnabled(true);
}
