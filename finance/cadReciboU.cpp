/*
 * Builds a payment receipt from the boxes of one form and sends it to the report preview. The
 * print handler drives the whole path: it settles the company, then the number, calls the fill
 * handler to compose the text, copies text and number into the report, and closes the form.
 * FillFailed carries the fill's outcome back to it. The form is either shown modally, or created,
 * loaded with a caller's fields and printed without being shown.
 */
#include "finance/cadReciboU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadInputBoxU.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/receivables/ReciboGerador.h"
#include "finance/relReciboU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QFileInfo>

namespace R = cadReciboRules;

// Points at the form constructed last; destroying an earlier form leaves it alone, because the
// destructor clears it only when it still holds that form.
TcadReciboF* cadReciboF = nullptr;

// Without a db argument the data module's database is taken. db_ stays null when there is no data
// module either, so the queries below test it first.
TcadReciboF::TcadReciboF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
    cadReciboF = this;
}

TcadReciboF::~TcadReciboF()
{
    if (cadReciboF == this) cadReciboF = nullptr;
}

void TcadReciboF::Build()
{
    setObjectName(QStringLiteral("cadReciboF"));
    SetCaption(QStringLiteral("Gerador de Recibos"));
    SetClientSize(640, 470);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    // Running top of the current row: the boxes start at 10, 40, 70, 100, 130 and 160, the memo at
    // 192 and the buttons at 402, within the 470 of the client height.
    int y = 10;
    auto label = [this](const QString& caption, int left, int top, int width = 80) {
        // Three pixels down centres an 18-pixel label beside a 24-pixel box.
        return vcl::MakeLabel(this, caption, {left, top + 3, width, 18});
    };
    auto edit = [this](const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(this, name, {left, top, width, 24});
    };
    label(QStringLiteral("Empresa:"), 10, y);
    suiEdit7 = edit(QStringLiteral("suiEdit7"), 95, y, 535);
    y += 30;
    label(QStringLiteral("Cliente:"), 10, y);
    suiComboBox1 = new TComboBox(this);
    suiComboBox1->SetName(QStringLiteral("suiComboBox1"));
    suiComboBox1->SetCharCase(ecUpperCase);
    suiComboBox1->SetBounds(95, y, 535, 24);
    suiComboBox1->SetText(QStringLiteral("SELECIONE UM CLIENTE..."));
    y += 30;
    Label1 = label(QStringLiteral("CPF:"), 10, y);
    suiEdit1 = edit(QStringLiteral("suiEdit1"), 95, y, 200);
    Label4 = label(QStringLiteral("R.G.:"), 310, y, 50);
    suiEdit2 = edit(QStringLiteral("suiEdit2"), 365, y, 265);
    y += 30;
    label(QStringLiteral("Referente:"), 10, y);
    suiEdit4 = edit(QStringLiteral("suiEdit4"), 95, y, 535);
    y += 30;
    label(QStringLiteral("Moeda:"), 10, y);
    suiEdit6 = edit(QStringLiteral("suiEdit6"), 95, y, 50);
    suiEdit6->SetText(QStringLiteral("R$"));
    label(QStringLiteral("Valor:"), 160, y, 50);
    suiEdit3 = edit(QStringLiteral("suiEdit3"), 215, y, 120);
    // A placeholder, not an amount: suiButton1Click refuses the value as long as it contains '#'.
    suiEdit3->SetText(QStringLiteral("#.###,##"));
    label(QStringLiteral("Extenso:"), 350, y, 60);
    suiEdit8 = edit(QStringLiteral("suiEdit8"), 415, y, 70);
    suiEdit8->SetText(QStringLiteral("reais"));
    suiEdit9 = edit(QStringLiteral("suiEdit9"), 490, y, 65);
    suiEdit9->SetText(QStringLiteral("centavo"));
    suiEdit10 = edit(QStringLiteral("suiEdit10"), 560, y, 70);
    suiEdit10->SetText(QStringLiteral("centavos"));
    for (TEdit* e : {suiEdit8, suiEdit9, suiEdit10}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    y += 30;
    label(QStringLiteral("Localidade:"), 10, y);
    suiEdit5 = edit(QStringLiteral("suiEdit5"), 95, y, 535);
    y += 32;
    suiMemo1 = new TMemo(this);
    suiMemo1->SetName(QStringLiteral("suiMemo1"));
    suiMemo1->SetBounds(10, y, 620, 200);
    MemoCheques = new TMemo(this);
    MemoCheques->SetName(QStringLiteral("MemoCheques"));
    MemoCheques->SetVisible(false);
    MemoCheques->Lines().SetText(QStringLiteral("\n\n\n"));
    MaskEdit1 = new TMaskEdit(this);
    MaskEdit1->SetName(QStringLiteral("MaskEdit1"));
    MaskEdit1->SetVisible(false);
    y += 210;
    // y is captured by copy, so this helper has to be created after the last step of y; made
    // earlier, it would place the buttons over the memo.
    auto button = [this, y](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, y, 170, 28});
    };
    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("&Preencher Recibo"), 10);
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral(" &Visualizar Impressão"), 235);
    suiButton6 = button(QStringLiteral("suiButton6"), QStringLiteral("&Cancelar"), 460);

    OnShow = [this](TObject* s) { FormShow(s); };
    suiComboBox1->OnClick = [this](TObject* s) { suiComboBox1Change(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton6->OnClick = [this](TObject*) { Close(); };
    // Lets through digits, the decimal comma and backspace (character 8); for another key it beeps
    // and clears k, which drops the key. The thousands point is dropped too, so 1.234,56 is typed
    // as 1234,56.
    suiEdit3->OnKeyPress = [](TObject*, QChar& k) {
        if (!k.isDigit() && k != u',' && k != QChar(8)) {
            QApplication::beep();
            k = QChar();
        }
    };
}

// Reads a field of the data module's current company row. A missing module, a closed or empty
// query and an unknown field all give an empty string, so callers need no checks of their own; a
// code read this way becomes 0.
QString TcadReciboF::CompanyField(const char* field) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// Captions and mask change together. Label1's caption is also passed to the receipt text as the
// document's label, so it is more than decoration.
void TcadReciboF::SetDocumentKind(bool cnpj)
{
    Label1->SetCaption(cnpj ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"));
    Label4->SetCaption(cnpj ? QStringLiteral("I.E.:") : QStringLiteral("R.G.:"));
    MaskEdit1->SetEditMask(cnpj ? R::kMascaraCnpj : R::kMascaraCpf);
}

void TcadReciboF::Localidade(rtl::TDateTime dia)
{
    suiEdit5->SetText(ReciboCamposRules::Localidade(CompanyField("CIDADE"), dia));
}

void TcadReciboF::FormShow(TObject*)
{
    suiEdit7->SetText(CompanyField("RAZAO_SOCIAL"));
    // With this main-form button enabled, showing the form goes straight to printing and the
    // customer list is not loaded.
    if (principalF && principalF->suiButton13 && principalF->suiButton13->Enabled()) {
        suiButton3Click(nullptr);
        return;
    }
    suiComboBox1->Items().Clear();
    // Entry 0 is the prompt, so the customers from the query start at index 1.
    suiComboBox1->Items().Add(QStringLiteral("Selecione um cliente..."));
    if (db_) {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral("SELECT NOME_RAZAO FROM CLIENTES ORDER BY NOME_RAZAO"));
        q.Open();
        for (; !q.Eof(); q.Next()) suiComboBox1->Items().Add(q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
    }
    suiComboBox1->SetItemIndex(0);
}

void TcadReciboF::suiComboBox1Change(TObject*)
{
    if (!db_) return;
    const R::TCliente c = R::LeCliente(*db_, CustomerCode);
    // The mask has to be set before the digits go in: MaskEdit1 then returns the document in its
    // CPF or CNPJ layout, and that text is what suiEdit1 receives.
    SetDocumentKind(!c.Fisica);
    MaskEdit1->SetText(FuncoesU::OnlyDigits(c.Documento));
    suiEdit1->SetText(MaskEdit1->Text());
    suiEdit2->SetText(c.Registro);
    Localidade(Clock ? Clock() : rtl::Date());
}

// Gathers the boxes into one record, from which R::Texto composes the receipt. Runs from its own
// button and from suiButton3Click, which reads FillFailed afterwards to decide whether there is
// anything to preview.
void TcadReciboF::suiButton1Click(TObject*)
{
    R::TTexto t;
    t.EmitidoPelaEmpresa = IssuedByCompany;
    t.RazaoEmpresa = CompanyField("RAZAO_SOCIAL");
    t.CnpjEmpresa = CompanyField("CNPJ");
    t.Cliente = suiComboBox1->Text();
    t.RotuloDocumento = Label1->Caption();
    t.Documento = suiEdit1->Text();
    t.Registro = suiEdit2->Text();
    t.Moeda = suiEdit6->Text();
    t.Valor = suiEdit3->Text();
    t.Referente = suiEdit4->Text();
    t.Localidade = suiEdit5->Text();
    t.Cheques = MemoCheques->Lines().Text().split(u'\n');
    // Text that ends in a line break splits into one entry too many: "A\nB\n" gives A, B and an
    // empty string, and the last is dropped. The size test keeps one entry for an empty memo.
    if (t.Cheques.size() > 1 && t.Cheques.last().isEmpty()) t.Cheques.removeLast();
    t.IncluiCheques = IncludeCheques;
    t.DocumentoMascarado = MaskEdit1->Text();
    t.Empresa = suiEdit7->Text();
    // The placeholder is still there, so no amount was entered. The memo keeps its earlier text,
    // since it is cleared only after this test.
    if (t.Valor.contains(u'#')) {
        if (suiEdit3->CanFocus()) suiEdit3->SetFocus();
        FillFailed = true;
        return;
    }
    FillFailed = false;
    suiMemo1->Clear();
    if (CustomerAddress) AddressText += ReciboCamposRules::Endereco(*CustomerAddress);
    t.Endereco = AddressText;
    suiMemo1->SetText(*R::Texto(t));
}

// Repeats the prompt until a whole number is confirmed or the user cancels. Returns false only on
// cancel, with ReceiptNumber and PrintedNumber untouched.
bool TcadReciboF::AskNumber()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    for (;;) {
        // Each round opens a new box showing ReceiptNumber again, so rejected text is not carried
        // over.
        TcadInputBoxF box(this);
        box.SetCaption(QStringLiteral("Recibo Nº"));
        box.Label1->SetCaption(QStringLiteral("Recibo Nº"));
        box.Label2->SetCaption(QString());
        box.FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
        box.FlatEdit1->SetText(QString::number(ReceiptNumber));
        box.ShowModal();
        // A cancelled prompt leaves the number as it was and prints nothing.
        if (!box.Confirmed) return false;
        bool ok = false;
        // Empty text, letters and numbers beyond the int range all leave ok false and lead to the
        // message and another round; " 12 " is trimmed and reads as 12.
        const int n = box.FlatEdit1->Text().trimmed().toInt(&ok);
        if (ok) {
            ReceiptNumber = PrintedNumber = n;
            return true;
        }
        MessageDlg(R::kNumeroInvalido, mtInformation, {mbOK});
    }
}

void TcadReciboF::suiButton3Click(TObject*)
{
    // The data module's company is put back as it was, whatever happens here.
    struct TEmpresaDeVolta {
        // Taken when volta is constructed, before the choice below changes the company. The
        // destructor then runs on every way out of the method, early returns included.
        int codigo = dadosF ? dadosF->CompanyCode : 0;
        ~TEmpresaDeVolta()
        {
            if (!dadosF) return;
            dadosF->CompanyCode = codigo;
            dadosF->PositionEmpresa();
        }
    } volta;
    // Cheques are switched on for this run only; the reference lets the destructor switch them off
    // on every exit.
    struct TCheques {
        bool& f;
        ~TCheques() { f = false; }
    } cheques{IncludeCheques};
    IncludeCheques = true;
    // The question is put only when the table has more than one company and the caller has not
    // settled it. Cancelling closes the form with nothing printed.
    if (!SkipCompanyChoice && db_ && db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM EMPRESA")).toInt() > 1) {
        TcadSelecionaEmpresaF chooser(this);
        chooser.CompanyMode = true;
        if (CompanyCode > 0) chooser.PreselectedCompany = QString::number(CompanyCode);
        chooser.ShowModal();
        if (!chooser.Confirmed || chooser.ChosenCompany <= 0) {
            Close();
            return;
        }
        CompanyCode = chooser.ChosenCompany;
    }
    if (dadosF) {
        // The company row must be positioned before the steps below, as the number, name and logo
        // are read from it through CompanyField.
        dadosF->CompanyCode = CompanyCode;
        if (CompanyCode > 0) dadosF->PositionEmpresa();
    }
    // A number above 0 handed in by the caller is kept. Otherwise the next one is proposed from
    // the payable sequence for receipts the company issues, or from the receivable sequence.
    if (ReceiptNumber <= 0 && db_) {
        const int empresa =
            IssuedByCompany ? CompanyCode : (dadosF ? CompanyField("COD_EMPRESA").toInt() : CompanyCode);
        ReceiptNumber = IssuedByCompany ? R::ProximoNumeroPagar(*db_, empresa) : R::ProximoNumeroReceber(*db_, empresa);
    }
    // PrintedNumber has three sources: a fiscal receipt keeps what the caller set, a fixed number
    // copies ReceiptNumber, and otherwise AskNumber sets both. Cancelling there returns without
    // closing the form.
    if (!FiscalReceipt && !NumberFixed && !AskNumber()) return;
    if (NumberFixed && !FiscalReceipt) PrintedNumber = ReceiptNumber;
    // Has to come before the fill, which takes the company name from this box.
    suiEdit7->SetText(CompanyField("RAZAO_SOCIAL"));
    LogoPath = CompanyField("IMAGEM");
    suiButton1Click(nullptr);
    if (!FillFailed) {
        TrelReciboF rel(db_);
        if (!LogoPath.trimmed().isEmpty() && QFileInfo::exists(LogoPath)) rel.QRImage1->LoadFromFile(LogoPath);
        rel.FiscalReceipt = FiscalReceipt;
        rel.IssuedByCompany = IssuedByCompany;
        rel.QRLabel2->Caption = suiEdit6->Text().trimmed() + u' ' + suiEdit3->Text().trimmed();
        rel.ReceiptNumber = PrintedNumber;
        QString texto = suiMemo1->Text();
        // Pairs are replaced before lone carriage returns; the other way round, "A\r\nB" would
        // become "A\n\nB" and print a blank line.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        rel.QRLabel3->Lines = texto.split(u'\n');
        // Converts 179 pixels at 96 per inch to millimetres: 179 * 25.4 / 96 is about 47.4.
        rel.TitleBand1->Height = 179 * 25.4 / 96;
        Previewed = false;
        // Called once the report is complete, so the callback sees the page as it will be
        // previewed and can still change it.
        if (BeforePreview) BeforePreview(rel);
        if (rel.Preview()) Previewed = true;
        else if (!rel.ErrorText().isEmpty()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
    }
    Close();
}

namespace cadReciboU {

void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadReciboF"), [](TprincipalF&) {
        TcadReciboF form(nullptr);
        form.ShowModal();
    });
    // This form is never shown: FormShow does not run, so the fields set here are not reset by it,
    // and suiButton3Click is called directly.
    ReciboGerador::Registra([](const ReciboGerador::TCampos& c) {
        TcadReciboF form(nullptr);
        form.SkipCompanyChoice = c.SemEscolhaEmpresa;
        form.ReceiptNumber = c.NumeroProposto;
        form.PrintedNumber = c.NumeroImpresso;
        form.FiscalReceipt = c.Fiscal;
        // The receivables numbered their rows before handing the receipt over.
        form.NumberFixed = c.NumeroImpresso > 0;
        form.CustomerCode = c.CodCliente;
        form.CompanyCode = c.CodEmpresa > 0 ? c.CodEmpresa : (dadosF ? dadosF->CompanyCode : 0);
        form.suiComboBox1->SetText(c.Cliente);
        // An empty label keeps the caption from Build, "CPF:" here and "R.G.:" below.
        if (!c.RotuloDocumento.isEmpty()) form.Label1->SetCaption(c.RotuloDocumento);
        if (!c.RotuloRegistro.isEmpty()) form.Label4->SetCaption(c.RotuloRegistro);
        form.suiEdit1->SetText(c.Documento);
        form.suiEdit2->SetText(c.Registro);
        form.suiEdit3->SetText(c.Valor);
        form.suiEdit4->SetText(c.Referente);
        form.suiEdit5->SetText(c.Localidade);
        form.suiEdit7->SetText(c.Empresa);
        if (!c.Cheques.isEmpty()) form.MemoCheques->Lines().SetText(c.Cheques.join(u'\n'));
        form.AddressText = c.Endereco;
        form.suiButton3Click(nullptr);
    });
}

} // namespace cadReciboU
