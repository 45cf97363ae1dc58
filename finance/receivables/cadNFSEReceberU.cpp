/*
 * Asks for the number, value and date of an invoice and writes them to the instalments whose codes
 * the caller passed in. The button and F4 both lead to FlatButton2Click, which checks the three
 * boxes together and writes only when no message comes back. Callers learn of a save from Salvo or
 * from mrOk.
 */
#include "finance/receivables/cadNFSEReceberU.h"

#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReceberNfseRules.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadNFSEReceberF::TcadNFSEReceberF(QWidget* owner, TDatabase* db, const QList<int>& recCodigos)
    : TForm(owner), db_(db ? db : dadosF->Dados), codigos_(recCodigos)
{
    setObjectName(QStringLiteral("cadNFSEReceberF"));
    SetCaption(QStringLiteral("Informar NFSE"));
    SetClientSize(360, 120);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto label = [this](const QString& caption, int l) { vcl::MakeLabel(this, caption, {l, 8, 100, 18}); };
    label(QStringLiteral("Nr.Nota*"), 10);
    label(QStringLiteral("Vlr.Nota*"), 125);
    label(QStringLiteral("Data*"), 240);
    edtNumero = new TEdit(this);
    edtNumero->SetName(QStringLiteral("edtNumero"));
    edtNumero->SetBounds(10, 28, 105, 24);
    edtNumero->SetText(QStringLiteral("0"));
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(125, 28, 105, 24);
    edtValor->SetText(QStringLiteral("0,00"));
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    edtData->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    edtData->SetMaxLength(10);
    edtData->SetBounds(240, 28, 110, 24);
    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("F4 - SALVAR"));
    FlatButton2->SetBounds(230, 72, 120, 34);
    FlatButton2->OnClick = [this](TObject*) { FlatButton2Click(); };
    // SetKeyPreview lets the form see keys before its boxes do. Alt+F4 is let through so that it
    // can still close the window, and clearing key stops F4 from reaching the focused box.
    OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        if (key == VK_F4 && !shift.Contains(ssAlt)) {
            key = 0;
            FlatButton2Click();
        }
    };
    DoCreate();
}

void TcadNFSEReceberF::FlatButton2Click()
{
    bool ok = false;
    const qint64 numero = edtNumero->Text().trimmed().toLongLong(&ok);
    const rtl::Currency valor = CaixaRules::TypedAmount(edtValor->Text());
    // A number that doesn't parse is passed as 0, so one check covers both the unreadable and the
    // zero number.
    const QString erro = ReceberNfse::ValidaInformada(edtData->Text(), ok ? numero : 0, valor);
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtInformation, {mbOK});
        // The message text itself decides which box gets the focus, so it must stay identical to
        // the one ValidaInformada returns.
        if (erro == QStringLiteral("Data Inválida!")) edtData->SetFocus();
        return;
    }
    ReceberNfse::InformaNfse(*db_, codigos_, numero, valor, rtl::StrToDate(edtData->Text().trimmed()));
    Salvo = true;
    SetModalResult(mrOk);
}
