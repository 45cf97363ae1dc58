/*
 * Builds a dialog in code, lets callers preset its controls, and returns the answers by two
 * routes: the controls and flags left on the form, and the answer fields of dadosF. Showing it
 * fills the series and the dates, pressing OK stores the held keys and most answers, and closing
 * converts and stores the number. Key events keep a held Shift and Ctrl state that drives the mode
 * line and is read again by the OK handler. RegisterIssueDialog installs a callback that runs this
 * whole cycle for a transport document and copies the confirmed values into its request.
 */
#include "fiscal/issuing/cadNF_EmissorU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/issuing/SaleDocumentRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace {

// The issue date box's text when no date is entered. FormShow compares it exactly, so the spaces
// count.
const QString kEmptyDateTime = QStringLiteral("  /  /   00:00");

void IssueDigitsOnly(TObject*, QChar& key)
{
    // A cleared key drops the character. Code 8 is Backspace, let through so that typed digits can
    // be corrected.
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8)) key = QChar();
}

} // namespace

TcadNF_EmissorF::TcadNF_EmissorF(QWidget* owner) : TForm(owner)
{
    SetName(QStringLiteral("cadNF_EmissorF"));
    SetCaption(QStringLiteral("Nº NF"));
    SetClientSize(454, 312);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);

    const vcl::TLabels label(this, 18);
    // The digit filter acts on typed keys. Text set by code does not pass through it, so FormClose
    // still has to convert the number.
    auto edit = [this](const char* name, int left, int top, int width) {
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), {left, top, width, 24});
        e->OnKeyPress = IssueDigitsOnly;
        return e;
    };
    auto flat = [this](const char* name, Tmiravtipo kind, int maxLength, int left, int top, int width) {
        auto* e = vcl::Make<TFlatEdit>(this, QLatin1String(name), {left, top, width, 24});
        e->SetMirav_Tipo(kind);
        e->SetMaxLength(maxLength);
        return e;
    };
    label(QStringLiteral("Nº da NF"), 12, 10, 110);
    suiEdit1 = edit("suiEdit1", 12, 28, 110);
    label(QStringLiteral("Serie"), 132, 10, 60);
    suiEdit4 = edit("suiEdit4", 132, 28, 60);
    label(QStringLiteral("Data Emissão"), 202, 10, 130);
    FlatEdit10 = flat("FlatEdit10", Tmiravtipo::DataHora, 16, 202, 28, 130);
    label(QStringLiteral("Data Saída"), 342, 10, 100);
    FlatEdit1 = flat("FlatEdit1", Tmiravtipo::Data, 10, 342, 28, 100);
    label(QStringLiteral("CFOP"), 12, 60, 60);
    suiEdit2 = edit("suiEdit2", 12, 78, 70);
    suiEdit2->SetEnabled(false);
    label(QStringLiteral("CFOP"), 92, 60, 60);
    suiEdit3 = new TComboBox(this);
    suiEdit3->SetName(QStringLiteral("suiEdit3"));
    suiEdit3->SetStyle(csDropDownList);
    suiEdit3->SetBounds(92, 78, 350, 24);
    suiEdit3->Items().Add(QStringLiteral("TODOS"));
    suiEdit3->SetItemIndex(0);
    label(QStringLiteral("Obs Fiscal"), 12, 110, 100);
    suiEdit6 = new TMemo(this);
    suiEdit6->SetName(QStringLiteral("suiEdit6"));
    suiEdit6->SetBounds(12, 128, 430, 60);
    suiEdit6->Lines().Add(QStringLiteral("DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL "));
    suiEdit6->Lines().Add(QStringLiteral("E NAO GERA DIREITO A CREDITO FISCAL DE ICMS, DE IPI E DE ISS."));
    Label8 = new TLabel(this);
    Label8->SetName(QStringLiteral("Label8"));
    Label8->SetCaption(QStringLiteral("ATENÇÃO FALTAM 00 DIA(S) PARA VENCER SUA CND"));
    Label8->Font().SetColor(clRed);
    Label8->Font().SetBold(true);
    Label8->SetBounds(12, 194, 430, 18);
    Label8->SetVisible(false);
    auto box = [this](const char* name, const QString& caption, bool checked, int left, int top) {
        auto* c = vcl::Make<TCheckBox>(this, QLatin1String(name), caption, {left, top, 215, 20});
        c->SetChecked(checked);
        return c;
    };
    CheckBox1 = box("CheckBox1", QStringLiteral("Gerar Valor Aprox. Impostos."), true, 12, 216);
    CheckBox2 = box("CheckBox2", QStringLiteral("Gerar em Contingência"), false, 232, 216);
    CheckBox3 = box("CheckBox3", QStringLiteral("Desconto na Nota."), true, 12, 240);
    CheckBox4 = box("CheckBox4", QStringLiteral("Com carregamento posterior"), false, 232, 240);
    // Only the MDF-e branch of RegisterIssueDialog enables this box; a CT-e asked through that
    // callback therefore reports no later loading.
    CheckBox4->SetEnabled(false);
    lblModo = new TLabel(this);
    lblModo->SetName(QStringLiteral("lblModo"));
    lblModo->Font().SetColor(clBlue);
    lblModo->Font().SetBold(true);
    lblModo->SetBounds(12, 276, 320, 18);
    lblModo->SetVisible(false);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&OK"));
    suiButton1->SetBounds(342, 270, 100, 30);

    // The tab order follows this list, not the order of creation, so a new control needs its place
    // here.
    int order = 0;
    for (TControl* c :
         std::initializer_list<TControl*>{suiEdit1, suiEdit4, FlatEdit10, FlatEdit1, suiEdit2, suiEdit3, suiEdit6,
                                          CheckBox1, CheckBox2, CheckBox3, CheckBox4, suiButton1})
        c->SetTabOrder(order++);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    FlatEdit10->OnExit = [this](TObject* s) { DatesExit(s); };
    FlatEdit1->OnExit = [this](TObject* s) { DatesExit(s); };
    suiEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit3KeyDown(s, k, sh); };
    // Shift and Ctrl held in any box show the mode they would build the document in.
    SetKeyPreview(true);
    // The key going down is added to the shift set by hand, so the mode is right whether or not
    // the set already contains it.
    OnKeyDown = [this](TObject*, Word& k, TShiftState sh) {
        if (k == VK_SHIFT || k == VK_CONTROL)
            ShowHeldMode(sh.Contains(ssShift) || k == VK_SHIFT, sh.Contains(ssCtrl) || k == VK_CONTROL);
    };
    // The key going up is taken out of the set: releasing Shift while Ctrl is down leaves Ctrl
    // alone. suiEdit2 is absent because it is disabled and takes no keys.
    for (TControl* c : std::initializer_list<TControl*>{suiEdit1, suiEdit4, FlatEdit10, FlatEdit1, suiEdit3, suiEdit6,
                                                        CheckBox1, CheckBox2, CheckBox3, CheckBox4, suiButton1})
        c->OnKeyUp = [this](TObject*, Word& k, TShiftState sh) {
            if (k == VK_SHIFT || k == VK_CONTROL)
                ShowHeldMode(sh.Contains(ssShift) && k != VK_SHIFT, sh.Contains(ssCtrl) && k != VK_CONTROL);
        };
    DoCreate();
}

QString TcadNF_EmissorF::ConsistentExitDate(const QString& issueText, const QString& exitText)
{
    // Eight characters are the dd/mm/yy part, so the time in the issue box is ignored. Issue
    // "15/03/24 10:30" with exit "14/03/24" gives "15/03/24"; an exit on the same day is kept as
    // typed.
    const rtl::TDateTime issue = rtl::StrToDate(issueText.left(8));
    const rtl::TDateTime exit = rtl::StrToDate(exitText.left(8));
    return exit < issue ? issueText.left(8) : exitText;
}

void TcadNF_EmissorF::FormShow(TObject*)
{
    // The series is overwritten at each showing, so a value preset by a caller does not survive;
    // without dadosF it is 0.
    suiEdit4->SetText(QString::number(dadosF ? dadosF->FiscalSeries : 0));
    const rtl::TDateTime now = TCustomFlatEdit::ClockNow();
    // A preset issue date is kept and only a blank box takes the clock. RegisterIssueDialog relies
    // on this when it passes the document's own date.
    if (FlatEdit10->Text() == kEmptyDateTime || FlatEdit10->Text().trimmed().isEmpty())
        FlatEdit10->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), now));
    // The exit date has no such test: it becomes today's date at each showing, and DatesExit
    // compares it with the issue date once a date box is left.
    FlatEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), now));
    if (dadosF) {
        if (!dadosF->qryEmpresa->Active()) dadosF->PositionEmpresa();
        // Punctuation is dropped before counting. Eleven digits are a CPF, while a CNPJ has
        // fourteen; for a CPF the approximate taxes start unticked.
        QString digits;
        for (QChar c : dadosF->qryEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString())
            if (c.isDigit()) digits += c;
        if (digits.size() == 11) CheckBox1->SetChecked(false);
    }
}

void TcadNF_EmissorF::DatesExit(TObject*)
{
    // Both date boxes share this handler, because a change to either one can put the exit before
    // the issue.
    FlatEdit1->SetText(ConsistentExitDate(FlatEdit10->Text(), FlatEdit1->Text()));
}

void TcadNF_EmissorF::suiEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    // Setting Key to 0 consumes it. Enter moves on to CheckBox1, passing over the remark memo, and
    // Esc goes back to the exit date.
    if (Key == VK_RETURN) {
        Key = 0;
        CheckBox1->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        FlatEdit1->SetFocus();
    }
}

void TcadNF_EmissorF::ShowHeldMode(bool shift, bool ctrl)
{
    using issuing::sale::TValueMode;
    // ValueMode takes the reduced rate's availability as text, "S" or empty, hence the conversion.
    const TValueMode mode =
        issuing::sale::ValueMode(ModeKeysAllowed, shift, ctrl, ReducedModeAvailable ? QStringLiteral("S") : QString());
    // Kept for suiButton1Click, which records the mode keys when OK is pressed.
    heldShift_ = shift;
    heldCtrl_ = ctrl;
    // In Normal mode the promotional caption is assigned too, but the line is hidden.
    lblModo->SetVisible(mode != TValueMode::Normal);
    lblModo->SetCaption(mode == TValueMode::Reduced ? QStringLiteral("MODO: 30% DO VALOR VENDIDO")
                                                    : QStringLiteral("MODO: PREÇO PROMOCIONAL"));
}

void TcadNF_EmissorF::suiButton1Click(TObject*)
{
    // The state tracked from key events is combined with the keyboard's state at this moment, so
    // either one is enough to count a key as held.
    ShiftAtOk = heldShift_ || IsKeyDown(VK_SHIFT);
    CtrlAtOk = heldCtrl_ || IsKeyDown(VK_CONTROL);
    // The field has the opposite sense of the box: a ticked box stores false.
    dadosF->NoApproxTaxes = !CheckBox1->Checked();
    dadosF->IssueDialogCancelled = false;
    dadosF->IssueDateTimeText = FlatEdit10->Text();
    dadosF->ExitDateText = FlatEdit1->Text();
    dadosF->IssueKeyText.clear();
    dadosF->IssueSeriesText = suiEdit4->Text();
    // Set before closing, since callers test it once ShowModal returns.
    Confirmed = true;
    if (IsModal()) SetModalResult(mrOk);
    else Close();
}

void TcadNF_EmissorF::FormClose(TObject*, TCloseAction& Action)
{
    // The number box must convert: the error is reported and the dialog stays.
    Action = caNone;
    // StrToInt raises on text that is not a number, leaving Action at caNone. Only a successful
    // conversion reaches the store and caHide.
    const int number = rtl::StrToInt(suiEdit1->Text());
    if (dadosF) dadosF->IssueNumber = number;
    Action = caHide;
}

void RegisterIssueDialog()
{
    SalesScreens::TransportHandOver().Emissor = [](SalesScreens::TEmissorRequest& request) {
        TcadNF_EmissorF dialog;
        // The presets go in before ShowModal, and the answers are read before the dialog, a local
        // object, is destroyed at the end of the callback.
        dialog.suiEdit1->SetText(request.Numero);
        dialog.FlatEdit10->SetText(
            rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), rtl::QDateTimeToDateTime(request.DataEmissao)));
        if (request.Mdfe) {
            // The MDF-e asks for its number, issue date and the later loading only.
            for (TControl* c :
                 std::initializer_list<TControl*>{dialog.FlatEdit1, dialog.suiEdit2, dialog.suiEdit3, dialog.suiEdit6,
                                                  dialog.CheckBox1, dialog.CheckBox2, dialog.CheckBox3})
                c->SetEnabled(false);
            dialog.CheckBox4->SetEnabled(true);
        } else {
            dialog.suiEdit2->SetText(request.Cfop);
            if (!request.Natureza.isEmpty()) {
                dialog.suiEdit3->Items().Clear();
                dialog.suiEdit3->Items().Add(request.Natureza);
                dialog.suiEdit3->SetItemIndex(0);
            }
            dialog.CheckBox1->SetChecked(false);
        }
        dialog.ShowModal();
        // Leaving without OK changes nothing in the request.
        if (!dialog.Confirmed) return false;
        request.Numero = dialog.suiEdit1->Text();
        // A date that cannot be read leaves DataEmissao as the caller passed it.
        rtl::TDateTime issue = 0;
        if (rtl::TryStrToDateTime(dialog.FlatEdit10->Text(), issue))
            request.DataEmissao = rtl::DateTimeToQDateTime(issue);
        request.CarregamentoPosterior = dialog.CheckBox4->Checked();
        return true;
    };
    RegisterTransportManager();
}
