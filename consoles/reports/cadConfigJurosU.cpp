/*
 * Edits the interest settings in a modal dialog. Execute settles whether the user may enter, then
 * builds the form and blocks in ShowModal. FormShow fills the fields from the stored row, and
 * btnOKClick parses them into a fresh TJurosConfig, hands it to Save and closes. A field that
 * fails to parse keeps the dialog open with the focus on it, and nothing is saved.
 */
#include "consoles/reports/cadConfigJurosU.h"

#include "consoles/reports/cadConfigJurosRules.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace J = cadConfigJurosRules;

namespace {

// The display format groups thousands and the edit format does not, so 1234.5 shows as "1.234,5"
// and turns into "1234,5" on entering the field.
const QString kRateDisplay = QStringLiteral("###,###,#0.0");
const QString kRateEdit = QStringLiteral("#######0.0");

// A rate field: the display format while it is not being typed in, the edit format inside.
void RateField(TEdit* e)
{
    e->SetAlignment(taRightJustify);
    e->OnEnter = [e](TObject*) {
        double v = 0;
        // Dots are thousands separators here and must go before parsing. Text that does not parse
        // is left as typed, so ReadRate can still reject it when OK is pressed.
        if (rtl::TryStrToFloat(QString(e->Text()).remove(QLatin1Char('.')), v))
            e->SetText(rtl::FormatFloat(kRateEdit, v));
    };
    e->OnExit = [e](TObject*) {
        double v = 0;
        if (rtl::TryStrToFloat(QString(e->Text()).remove(QLatin1Char('.')), v))
            e->SetText(rtl::FormatFloat(kRateDisplay, v));
    };
}

// Reads a rate in either format: "1.234,5" gives 1234.5, an empty field gives 0, and a negative
// number or other text gives false. On false, out may already have been overwritten, so the caller
// must not use it.
bool ReadRate(const TEdit* e, double& out)
{
    const QString t = QString(e->Text()).remove(QLatin1Char('.')).trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    return rtl::TryStrToFloat(t, out) && out >= 0;
}

} // namespace

// db_ may end up null when neither a database nor the data module exists; FormShow and btnOKClick
// both test it before use.
TcadConfigJurosF::TcadConfigJurosF(QWidget* owner, TDatabase* db, int user)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr)), user_(user)
{
    setObjectName(QStringLiteral("cadConfigJurosF"));
    SetCaption(QStringLiteral("Configurar Juros"));
    SetClientSize(420, 250);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);

    // Builds one row of the dialog at height y: caption, edit and unit. The labels sit 3 pixels
    // lower to line up with the text in the edit, which is returned for the member.
    auto line = [this](const QString& caption, const QString& unit, const char* name, int y) {
        auto* l = new TLabel(this);
        l->SetCaption(caption);
        l->SetBounds(12, y + 3, 140, 20);
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetBounds(156, y, 70, 24);
        auto* u = new TLabel(this);
        u->SetCaption(unit);
        u->SetBounds(232, y + 3, 180, 20);
        return e;
    };
    edtPcMes = line(QStringLiteral("Contas a Receber:"), QStringLiteral("%"), "edtPcMes", 12);
    edtPcCheque = line(QStringLiteral("Cheques:"), QStringLiteral("%"), "edtPcCheque", 42);
    edtJurosApos = line(QStringLiteral("Cobrar juros após:"), QStringLiteral("dias do vencimento"), "edtJurosApos", 72);
    edtJurosApos->SetAlignment(taRightJustify);
    ckComposto = new TCheckBox(this);
    ckComposto->SetName(QStringLiteral("ckComposto"));
    ckComposto->SetCaption(QStringLiteral("Juros Composto:"));
    ckComposto->SetBounds(12, 102, 200, 22);
    edtAposVencimento =
        line(QStringLiteral("Cobrar juros de:"), QStringLiteral("% após vencimento"), "edtAposVencimento", 130);
    edtAprazo = line(QStringLiteral("Cobrar juros de:"), QStringLiteral("% ao vender á prazo"), "edtAprazo", 160);
    ckImbutir = new TCheckBox(this);
    ckImbutir->SetName(QStringLiteral("ckImbutir"));
    ckImbutir->SetCaption(QStringLiteral("Imbutir nos produtos"));
    ckImbutir->SetBounds(12, 190, 200, 22);
    // Hidden, yet still filled by FormShow and read by btnOKClick, so confirming the dialog
    // carries a stored "S" through unchanged.
    ckImbutir->SetVisible(false);
    // edtJurosApos is left out because it holds whole days, not a rate.
    for (TEdit* e : {edtPcMes, edtPcCheque, edtAposVencimento, edtAprazo}) RateField(e);

    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(224, 210, 90, 30);
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&Cancelar"));
    btnCancelar->SetBounds(320, 210, 90, 30);

    OnShow = [this](TObject* s) { FormShow(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    DoCreate();
}

TcadConfigJurosF::~TcadConfigJurosF() = default;

void TcadConfigJurosF::FormShow(TObject*)
{
    // An empty table shows the struct's defaults: zero rates and simple interest.
    const J::TJurosConfig c = db_ ? J::Load(*db_).value_or(J::TJurosConfig{}) : J::TJurosConfig{};
    edtPcMes->SetText(rtl::FormatFloat(kRateDisplay, c.PcMes));
    edtPcCheque->SetText(rtl::FormatFloat(kRateDisplay, c.PcCheque));
    edtJurosApos->SetText(QString::number(c.Apos));
    // The column and the box have opposite senses: JUROS_SIMPLES "N" means compound and ticks the
    // box, and other values leave it clear. btnOKClick applies the same inversion on the way back.
    ckComposto->SetChecked(c.Simples == QLatin1String("N"));
    edtAposVencimento->SetText(rtl::FormatFloat(kRateDisplay, c.AposVencimento));
    edtAprazo->SetText(rtl::FormatFloat(kRateDisplay, c.Aprazo));
    ckImbutir->SetChecked(c.ImbutirVenda == QLatin1String("S"));
    edtPcMes->SetFocus();
}

void TcadConfigJurosF::btnOKClick(TObject*)
{
    J::TJurosConfig c;
    bool days = false;
    // toInt sets days to tell whether the text was a whole number. An empty field skips the
    // conversion, so the next line marks it valid with the value 0.
    c.Apos = edtJurosApos->Text().trimmed().isEmpty() ? 0 : edtJurosApos->Text().trimmed().toInt(&days);
    if (edtJurosApos->Text().trimmed().isEmpty()) days = true;
    const std::pair<TEdit*, double*> rates[] = {{edtPcMes, &c.PcMes},
                                                {edtPcCheque, &c.PcCheque},
                                                {edtAposVencimento, &c.AposVencimento},
                                                {edtAprazo, &c.Aprazo}};
    // Stops at the first bad rate, so one message appears at a time. The day count is checked
    // after the rates.
    for (const auto& [edit, value] : rates)
        if (!ReadRate(edit, *value)) {
            MessageDlg(QStringLiteral("Valor inválido: %1").arg(edit->Text()), mtError, {mbOK});
            edit->SetFocus();
            return;
        }
    if (!days || c.Apos < 0) {
        MessageDlg(QStringLiteral("Valor inválido: %1").arg(edtJurosApos->Text()), mtError, {mbOK});
        edtJurosApos->SetFocus();
        return;
    }
    c.Simples = ckComposto->Checked() ? QStringLiteral("N") : QStringLiteral("S");
    c.ImbutirVenda = ckImbutir->Checked() ? QStringLiteral("S") : QStringLiteral("N");
    // The result is ignored because confirming unchanged values also closes with mrOk; Save then
    // writes no row and no log entry.
    if (db_) J::Save(*db_, c, user_);
    SetModalResult(mrOk);
}

void TcadConfigJurosF::btnCancelarClick(TObject*) { SetModalResult(mrCancel); }

void TcadConfigJurosF::Execute(TDatabase* db)
{
    // Interest settings change what customers are charged: the right, or a supervisor.
    bool allowed = false;
    // An inactive or empty user query, or a missing field, leaves allowed false, so doubt about
    // the right leads to the keypad and not to the dialog.
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty())
        if (TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("CONFIGURA_JUROS")))
            allowed = f->AsString().trimmed() == QLatin1String("S");
    if (!allowed) {
        auto& keypad = PrincipalHooks::Keypad();
        // Without an installed keypad there is no one to ask, and the dialog stays closed.
        if (!keypad || keypad(QStringLiteral("CONFIGURA_JUROS"), QStringLiteral("CONFIGURAR JUROS"))) return;
    }
    TcadConfigJurosF form(nullptr, db, dadosF ? dadosF->UserCode : 0);
    form.ShowModal();
}
