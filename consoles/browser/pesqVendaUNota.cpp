// "Adicionar na nota fiscal" of the rental menu: the checks, the goods of the selected item into
// the user's note-only quote (PesqVendaNota, SaleDocumentSave) and the sale screen on it.
#include "consoles/browser/PesqVendaNota.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

#include <QCoreApplication>

// Stores the goods of the selected rental row as a note-only quote and then opens the sale screen
// on it. A text returned by ChecaNota is shown and ends the command before StoreRentalNote is
// reached. NotaDestino and NotaDestinoNova are set as soon as the store returns, so they hold the
// result even when the sale screen is unavailable. The sale screen gets its target through fields
// of the main window, which therefore must be filled before Open.
void TpesqVendaF::Adicionarnanotafiscal1Click()
{
    namespace L = PesqVendaLocacao;
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    SaleDocumentSave::TRentalNoteResult r;
    try {
        const QString falta = L::ChecaNota(*db_, l.Referencia);
        if (!falta.isEmpty()) {
            MessageDlg(falta, mtInformation, {mbOK}, QStringLiteral("Informação"));
            return;
        }
        SaleDocumentSave::TRentalNote n = L::NotaDaLinha(*db_, l);
        n.User = dadosF ? dadosF->UserCode : 0;
        n.Now = Relogio ? Relogio() : QDateTime::currentDateTime();
        // With no data module, a closed departments query or no such column, n.Department keeps
        // the value NotaDaLinha gave it.
        if (dadosF && dadosF->qryDepartamentos && dadosF->qryDepartamentos->Active())
            if (TField* f = dadosF->qryDepartamentos->FindField(QStringLiteral("COD_DEPARTAMENTO")))
                n.Department = f->AsInteger();
        r = SaleDocumentSave::StoreRentalNote(*db_, n);
    } catch (const std::exception& e) {
        const auto* x = dynamic_cast<const rtl::Exception*>(&e);
        MessageDlg(x ? x->Message() : QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    NotaDestino = r.Target;
    NotaDestinoNova = r.New;
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    principalF->ShowSplash(QStringLiteral("Iniciando tela de venda!"));
    QCoreApplication::processEvents();
    principalF->OpenAsPurchase = false;
    principalF->OpenDocumentNumber = NotaDestino;
    principalF->OpenDocumentRequest = true;
    // ModoLocacao is meant for this one opening: the normal and the throwing path both clear it,
    // or the next sale screen would still find the rental mode set.
    principalF->ModoLocacao = true;
    try {
        PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    } catch (...) {
        principalF->ModoLocacao = false;
        principalF->HideSplash();
        throw;
    }
    principalF->ModoLocacao = false;
    principalF->HideSplash();
}
