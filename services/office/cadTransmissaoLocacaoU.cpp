/*
 * Shows a small dialog with a progress bar and one button that sends the rental history to the web
 * site. The constructor settles which local database and remote connection to use, and the button
 * passes both to Transmit, whose callbacks move the bar. RegisterScreens offers the dialog only
 * when a host is configured.
 */
#include "services/office/cadTransmissaoLocacaoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/cadTransmissaoLocacaoRules.h"

#include <QCoreApplication>

namespace T = cadTransmissaoLocacaoRules;

TcadTransmissaoLocacaoF::TcadTransmissaoLocacaoF(QWidget* owner, TDatabase* db, TZConnection* remote)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr)), remote_(remote)
{
    setObjectName(QStringLiteral("cadTransmissaoLocacaoF"));
    SetCaption(QStringLiteral("Transmissão de locações para o site"));
    SetClientSize(420, 110);
    SetPosition(poScreenCenter);
    // A connection given by the caller is used as it is; only the data module's own is configured
    // from the settings section.
    if (!remote_ && dadosF) {
        dadosF->ConfigureRemote(QStringLiteral("LocacoesSite"));
        remote_ = dadosF->ZConnection1;
    }
    ProgressBar1 = vcl::Make<TProgressBar>(this, QStringLiteral("ProgressBar1"), {10, 14, 400, 22});
    btnTransmitir =
        vcl::Make<TButton>(this, QStringLiteral("btnTransmitir"), QStringLiteral("Transmitir"), {145, 56, 130, 34});
    btnTransmitir->OnClick = [this](TObject* s) { btnTransmitirClick(s); };
}

void TcadTransmissaoLocacaoF::btnTransmitirClick(TObject*)
{
    // Without a remote connection the button does nothing.
    if (!remote_) return;
    const T::TResult r = T::Transmit(
        *db_, *remote_,
        [this](int done, int total) {
            // The maximum is kept at 1 or more, so a site without customers does not give the bar
            // an empty range. It is set before the position, which must fit within it.
            ProgressBar1->SetMax(std::max(total, 1));
            ProgressBar1->SetPosition(done);
            // Transmit runs in the window's own thread; without this the bar would not repaint
            // until the end.
            QCoreApplication::processEvents();
        },
        AfterRow);
    if (!r.Ok) {
        MessageDlg(T::FailureMessage(r.Error), mtError, {mbOK});
        return;
    }
    MessageDlg(T::DoneMessage(r.Count), mtInformation, {mbOK});
}

namespace cadTransmissaoLocacaoU {

void RegisterScreens()
{
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    // The host is read at registration, so a later change of the setting has no effect until
    // screens are registered again.
    if (ini.ReadString(QStringLiteral("LocacoesSite"), QStringLiteral("Host"), QString()).trimmed().isEmpty()) return;
    PrincipalScreens::Register(QStringLiteral("TcadTransmissaoLocacaoF"), [](TprincipalF&) {
        // Each opening builds a new form, which ends with the modal call.
        TcadTransmissaoLocacaoF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadTransmissaoLocacaoU
