/*
 * Shows one text message for a last look and hands it to the queue. Each change of the message
 * turns it to upper case and refreshes the counter, whose number and colour come from
 * cadSMSRules::Contador. Sending checks the phone, calls cadSMSRules::Enfileira, and only then
 * sets Queued and closes with mrOk, so the caller can tell a queued message from a dismissed
 * window.
 */
#include "services/stays/cadSMSU.h"

#include "core/DadosU.h"
#include "people/PeopleCommon.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadSMSRules.h"

#include <QFontDatabase>
#include <QTextCursor>

TcadSMSF::TcadSMSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    SetName(QStringLiteral("cadSMSF"));
    SetCaption(QStringLiteral("SMS"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::MakeLabel(this, QStringLiteral("Destinatário"), {12, 12, 200, 18});
    edtDestinatario = new TEdit(this);
    edtDestinatario->SetName(QStringLiteral("edtDestinatario"));
    edtDestinatario->SetBounds(12, 32, 300, 24);
    vcl::MakeLabel(this, QStringLiteral("Telefone"), {324, 12, 120, 18});
    edtTelefone = new TEdit(this);
    edtTelefone->SetName(QStringLiteral("edtTelefone"));
    edtTelefone->SetBounds(324, 32, 140, 24);
    vcl::MakeLabel(this, QStringLiteral("Mensagem "), {12, 64, 120, 18});
    lblContador = vcl::MakeLabel(this, QStringLiteral("(160)"), {404, 64, 60, 18});
    lblContador->SetName(QStringLiteral("lblContador"));
    lblContador->Font().SetColor(clBlue);
    memMensagem = new TMemo(this);
    memMensagem->SetName(QStringLiteral("memMensagem"));
    memMensagem->SetBounds(12, 84, 452, 110);
    memMensagem->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memMensagem->OnChange = [this](TObject* s) { memMensagemChange(s); };
    btnEnviar = new TButton(this);
    btnEnviar->SetName(QStringLiteral("btnEnviar"));
    btnEnviar->SetCaption(QStringLiteral("  Enviar SMS"));
    btnEnviar->SetHint(QStringLiteral("Tecla de Atalho = F4"));
    btnEnviar->SetShowHint(true);
    btnEnviar->SetBounds(324, 204, 140, 30);
    btnEnviar->OnClick = [this](TObject* s) { btnEnviarClick(s); };
    // Clearing the key marks F4 as handled; going through Click() keeps one path for key and
    // mouse.
    OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_F4) return;
        k = 0;
        btnEnviar->Click();
    };
    SetClientSize(476, 246);
    DoCreate();
}

void TcadSMSF::memMensagemChange(TObject*)
{
    // Writing the upper-case text back below changes the memo again. The flag makes that nested
    // call return at once, and the outer call goes on to update the counter.
    if (upper_) return;
    const QString texto = memMensagem->Text();
    const QString maiusculo = texto.toUpper();
    if (maiusculo != texto) {
        // Typed characters go in upper case; the cursor stays where it was.
        const int pos = memMensagem->textCursor().position();
        upper_ = true;
        memMensagem->SetText(maiusculo);
        upper_ = false;
        QTextCursor c = memMensagem->textCursor();
        // The position is capped at the new length because upper-casing need not keep the number
        // of characters.
        c.setPosition(std::min(pos, int(maiusculo.size())));
        memMensagem->setTextCursor(c);
    }
    const cadSMSRules::TContador n = cadSMSRules::Contador(maiusculo);
    lblContador->SetCaption(QStringLiteral("(%1)").arg(n.Valor));
    lblContador->Font().SetColor(n.Excedeu ? clRed : clBlue);
}

void TcadSMSF::btnEnviarClick(TObject*)
{
    if (edtTelefone->Text().trimmed().isEmpty()) {
        edtTelefone->SetFocus();
        return;
    }
    // Without a main data module the user is 0, which Enfileira stores as NULL.
    cadSMSRules::Enfileira(*db_, {edtDestinatario->Text(), edtTelefone->Text(), memMensagem->Text(),
                                  dadosF ? dadosF->UserCode : 0, QDateTime::currentDateTime()});
    // Set after the insert, so an exception from Enfileira leaves it false and the window open.
    Queued = true;
    MessageDlg(QStringLiteral("Mensagem encaminhada com sucesso!"), mtInformation, {mbOK});
    SetModalResult(mrOk);
}
