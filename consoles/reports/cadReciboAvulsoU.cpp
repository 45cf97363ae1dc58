/*
 * Runs the receipt screen: it collects the party and the amounts, prints them and posts the cash
 * part. Receipt() takes a snapshot of the fields, and both the print and the posting work from it
 * through ReciboAvulsoRules. Changing the customer field opens the lookup, whose result fills the
 * party's fields and the address kept in endereco_. The posting button doubles as state: a
 * successful posting disables it and Changed() enables it again, so the same receipt is not posted
 * twice in a row.
 */
#include "consoles/reports/cadReciboAvulsoU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace A = ReciboAvulsoRules;

namespace {

// Converts a typed amount; blank or unreadable text counts as zero, without a message.
rtl::Currency ParseMoney(const QString& text)
{
    double v = 0;
    QString t = text.trimmed();
    // Dots are dropped as thousands separators, so "1.234,56" is converted as "1234,56". A dot is
    // therefore no decimal mark: "12.50" is read as "1250".
    t.remove(QLatin1Char('.'));
    if (t.isEmpty() || !rtl::TryStrToFloat(t, v)) return rtl::Currency();
    return rtl::Currency(v);
}

void Info(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

} // namespace

// An explicit database wins; otherwise the one of dadosF is used. db_ stays null when neither
// exists, which is why Receipt and btnLancarClick test it.
TcadReciboAvulsoU::TcadReciboAvulsoU(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadReciboAvulsoU"));
    SetCaption(QStringLiteral("Recibo Avulso"));
    SetClientSize(600, 330);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto edit = [this](const char* name, const QString& caption, int x, int y, int w, TEditCharCase cc = ecUpperCase) {
        vcl::MakeLabel(this, caption, {x, y, w, 18});
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), {x, y + 18, w, 24});
        e->SetCharCase(cc);
        return e;
    };
    edtCliente = edit("edtCliente", QStringLiteral("Cliente"), 8, 8, 90);
    btnNovo = new TButton(this);
    btnNovo->SetCaption(QStringLiteral("NOVO"));
    btnNovo->SetBounds(104, 26, 60, 24);
    edtNome = edit("edtNome", QStringLiteral("Nome"), 170, 8, 420);
    edtEmail = edit("edtEmail", QStringLiteral("e-mail"), 8, 54, 250, ecLowerCase);
    edtCpfCnpj = edit("edtCpfCnpj", QStringLiteral("CPF/CNPJ"), 266, 54, 160);
    edtRgIe = edit("edtRgIe", QStringLiteral("RG/IE"), 434, 54, 156);
    edtDescricao = edit("edtDescricao", QStringLiteral("Descrição"), 8, 100, 582);
    edtDinheiro = edit("edtDinheiro", QStringLiteral("Vlr.Dinheiro"), 8, 146, 110);
    edtDebito = edit("edtDebito", QStringLiteral("Cartão Débito"), 126, 146, 110);
    edtCredito = edit("edtCredito", QStringLiteral("Cartão Crédito"), 244, 146, 110);
    edtCheque = edit("edtCheque", QStringLiteral("Vlr. Cheque"), 362, 146, 110);
    // The starting texts are set before the OnChange handlers are attached further down, so
    // filling them in does not run Changed().
    for (TEdit* e : {edtDinheiro, edtDebito, edtCredito, edtCheque}) e->SetText(QStringLiteral("0,00"));
    edtData = edit("edtData", QStringLiteral("Data:"), 8, 192, 150);
    edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), rtl::Now()));
    rbRecebimento = new TRadioButton(this);
    rbRecebimento->SetCaption(QStringLiteral("Recebimento de conta"));
    rbRecebimento->SetBounds(180, 210, 180, 22);
    rbRecebimento->SetChecked(true);
    rbPagamento = new TRadioButton(this);
    rbPagamento->SetCaption(QStringLiteral("Pagamento de conta"));
    rbPagamento->SetBounds(370, 210, 180, 22);
    btnImprimir = new TButton(this);
    btnImprimir->SetName(QStringLiteral("btnImprimir"));
    btnImprimir->SetCaption(QStringLiteral("F4 - Imprimir"));
    btnImprimir->SetBounds(8, 280, 140, 36);
    btnLancar = new TButton(this);
    btnLancar->SetName(QStringLiteral("btnLancar"));
    btnLancar->SetCaption(QStringLiteral("LANCAR CAIXA"));
    btnLancar->SetBounds(156, 280, 140, 36);

    btnImprimir->OnClick = [this](TObject*) { btnImprimirClick(); };
    btnLancar->OnClick = [this](TObject*) { btnLancarClick(); };
    // The customer form runs modally in lookup mode. Nothing is copied back from it; the focus
    // returns to the customer field, where the lookup starts on the next change.
    btnNovo->OnClick = [this](TObject*) {
        TCadClientesF form(this, db_);
        form.FromLookupMode = true;
        form.ShowModal();
        edtCliente->setFocus();
    };
    edtCliente->OnChange = [this](TObject*) { edtClienteChange(); };
    edtCpfCnpj->OnExit = [this](TObject*) { edtCpfCnpjExit(); };
    edtCpfCnpj->OnKeyPress = [](TObject*, QChar& key) {
        const ushort k = key.unicode();
        // Digits, Backspace and Ctrl+C, Ctrl+X, Ctrl+V.
        if (!key.isDigit() && k != 8 && k != 3 && k != 24 && k != 22) key = QChar();
    };
    // A paste keeps only the digits, the caret at the end.
    edtCpfCnpj->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        if (key == 'V' && shift.Contains(ssCtrl)) {
            // The key is consumed so that the edit does not also paste the raw text.
            // "123.456.789-09" on the clipboard is inserted as 12345678909 and gets its
            // punctuation on leaving the field.
            key = 0;
            edtCpfCnpj->insert(A::PasteDigits(Clipboard()->AsText()));
            edtCpfCnpj->setCursorPosition(int(edtCpfCnpj->Text().size()));
        }
    };
    // These fields feed the posted rows or the receipt's text, so a change in one of them allows a
    // new posting.
    for (TEdit* e : {edtDinheiro, edtDebito, edtCredito, edtCheque, edtData, edtDescricao, edtNome})
        e->OnChange = [this](TObject*) { Changed(); };
    rbRecebimento->OnClick = [this](TObject*) { Changed(); };
    rbPagamento->OnClick = [this](TObject*) { Changed(); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        // Alt+F4 is left alone so that it can still close the window.
        if (key == VK_F4 && !shift.Contains(ssAlt)) {
            key = 0;
            // The button's enabled state also guards the shortcut: while btnImprimirClick has it
            // disabled, another F4 does nothing.
            if (btnImprimir->isEnabled()) btnImprimirClick();
        }
    };
    DoCreate();
}

void TcadReciboAvulsoU::Changed() { btnLancar->SetEnabled(true); }

// Reads the fields afresh on each call and validates nothing. The date stays as text because each
// user treats a bad one differently: printing goes on without the place line, posting stops.
A::TReceipt TcadReciboAvulsoU::Receipt() const
{
    A::TReceipt r;
    r.Cliente = edtCliente->Text();
    r.Nome = edtNome->Text();
    r.Email = edtEmail->Text();
    r.CpfCnpj = edtCpfCnpj->Text();
    r.RgIe = edtRgIe->Text();
    r.Descricao = edtDescricao->Text();
    r.Endereco = endereco_;
    r.Dinheiro = ParseMoney(edtDinheiro->Text());
    r.Debito = ParseMoney(edtDebito->Text());
    r.Credito = ParseMoney(edtCredito->Text());
    r.Cheque = ParseMoney(edtCheque->Text());
    r.Data = edtData->Text();
    r.Pagamento = rbPagamento->Checked();
    // The city is queried from the company table each time; without a database it stays empty.
    if (db_) r.Cidade = db_->QueryValue(QStringLiteral("SELECT FIRST 1 CIDADE FROM EMPRESA")).toString();
    return r;
}

void TcadReciboAvulsoU::edtClienteChange()
{
    // The SetText on edtCliente below changes the very field this handler listens to; without the
    // flag the lookup would open again from inside itself.
    if (writing_) return;
    TcadBuscaClienteF lookup(this, db_);
    lookup.suiEdit1->SetText(edtCliente->Text());
    lookup.ShowModal();
    // A negative code means that no customer was chosen. The typed text stays, but the address is
    // dropped, since it belonged to the customer chosen before.
    if (lookup.CustomerCode < 0) {
        endereco_.clear();
        return;
    }
    writing_ = true;
    edtCliente->SetText(QString::number(lookup.CustomerCode));
    edtNome->SetText(lookup.CustomerName);
    edtEmail->SetText(lookup.Email);
    edtCpfCnpj->SetText(lookup.TaxId);
    edtRgIe->SetText(lookup.IdDocument);
    auto col = [&](const char* name) {
        // An inactive query or an absent column yields an empty string, and Endereco leaves out
        // blank pieces.
        TField* f = lookup.qryBusca->Active() ? lookup.qryBusca->FindField(QLatin1String(name)) : nullptr;
        return f ? f->AsString() : QString();
    };
    endereco_ = A::Endereco(col("ENDERECO_RESIDENCIAL"), col("NR_RESIDENCIAL"), col("REFERENCIA_RESIDENCIAL"),
                            col("BAIRRO_NOME"), col("BAIRRO_RESIDENCIAL"));
    // The number from the lookup is formatted as if the user had left the field, because Campos
    // tells a CNPJ by its slash.
    edtCpfCnpjExit();
    writing_ = false;
    // A newly chosen customer makes a new receipt, so posting is allowed again.
    Changed();
}

void TcadReciboAvulsoU::edtCpfCnpjExit() { edtCpfCnpj->SetText(A::TaxNumberOnExit(edtCpfCnpj->Text())); }

void TcadReciboAvulsoU::btnImprimirClick()
{
    if (!ReciboGerador::Disponivel()) {
        Info(ReciboGerador::kIndisponivel);
        return;
    }
    // Disabled for the duration of the preview, which also blocks F4 through the check in
    // OnKeyDown.
    btnImprimir->SetEnabled(false);
    ReciboGerador::Visualiza(A::Campos(Receipt()));
    btnImprimir->SetEnabled(true);
}

// Checks in order the database, the date, whether there is something to post and the user's right,
// and only then writes. Each failed check returns with the posting button still enabled.
void TcadReciboAvulsoU::btnLancarClick()
{
    if (!db_) return;
    const A::TReceipt r = Receipt();
    const std::optional<rtl::TDateTime> quando = A::ParseData(r.Data);
    if (!quando) {
        Info(A::kDataInvalida);
        return;
    }
    A::TContext ctx;
    if (dadosF) {
        // Codes of zero or below count as not set, so the rows carry no user or department instead
        // of a 0.
        if (dadosF->UserCode > 0) ctx.Usuario = dadosF->UserCode;
        if (dadosF->DepartmentCode > 0) ctx.Departamento = dadosF->DepartmentCode;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()) {
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                ctx.Ecf = f->AsInteger();
            // The open register the station closes into.
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO_FECHAMENTO")); f && !f->IsNull())
                ctx.EcfFechamento = f->AsInteger();
        }
    }
    const QList<MoneyRows::TCashMovement> rows = A::CashRows(r, *quando, ctx);
    // Empty when neither cash nor cheque is above zero. A receipt paid only by card ends here and
    // can be printed but not posted.
    if (rows.isEmpty()) {
        Info(A::kSemValor);
        return;
    }
    // Posting by hand needs the right, or a supervisor's keypad.
    const bool right =
        dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("USUARIOS_CAIXAMANUAL"))->AsString() == QLatin1String("S");
    // A true result from the keypad hook stops the posting and false lets it go on. Without the
    // right and without a hook installed, nothing is posted.
    if (!right && (!PrincipalHooks::Keypad() ||
                   PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_CAIXAMANUAL"), QStringLiteral("LANÇAR CAIXA"))))
        return;
    try {
        A::Post(*db_, rows);
    } catch (const rtl::Exception& e) {
        // A failure, such as a locked cash day, is shown as a message and leaves before the button
        // is disabled, so the user can try again.
        Info(e.Message());
        return;
    }
    btnLancar->SetEnabled(false); // posted once until something changes
    Info(A::kLancado);
}
