/*
 * Edits the label printer settings of one station in a small dialog. The constructor builds the
 * controls and fills the lists with fixed choices, FormShow loads the stored values into them, and
 * btnSalvarClick gathers them into one TLabelSettings that goes back to the same file. Both
 * directions use the path kept in configFile_, so what is read and what is written can't drift
 * apart. The values travel as text, the check box included, which is stored as SIM or NÃO.
 */
#include "catalog/cadConfiguraEtiquetaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadConfiguraEtiquetaF* cadConfiguraEtiquetaF = nullptr;

namespace {

// The model is stored as this text and found again by exact match in FormShow, so rewording an
// entry makes settings saved under the old wording show no selection.
const char* const kLabelModels[] = {
    "ARGOX", "ARGOX ETQ PEQUENA", "ARGOX PEQ C/DATA",  "ARGOX GRANDE C/DATA", "BEMATECH",
    "CUPOM", "ZEBRA ETQ GRANDE",  "ZEBRA ETQ PEQUENA", "ZEBRA ETQ ROUPAS"};

} // namespace

// A path passed in wins. An empty one is replaced by the station file in the data module's working
// folder, and stays empty when there is no data module either.
TcadConfiguraEtiquetaF::TcadConfiguraEtiquetaF(QWidget* owner, const QString& configFile)
    : TForm(owner),
      configFile_(configFile.isEmpty() && dadosF ? FuncoesU::StationConfigFile(dadosF->WorkingFolder()) : configFile)
{
    setObjectName(QStringLiteral("cadConfiguraEtiquetaF"));
    SetCaption(QStringLiteral("Configurar Etiqueta"));
    SetClientSize(420, 290);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    auto label = [this](const QString& caption, int top) { vcl::MakeLabel(this, caption, {12, top, 200, 18}); };
    auto combo = [this](const QString& name, int top, TComboBoxStyle style) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetStyle(style);
        c->SetBounds(12, top, 396, 24);
        return c;
    };
    label(QStringLiteral("Porta/Caminho Impressora:"), 10);
    cbPorta = combo(QStringLiteral("cbPorta"), 28, csDropDown);
    // The share entries are built on this computer's own name: on a host called CAIXA1 the first
    // reads \\CAIXA1\ZEBRA. The list is editable, so another machine's share can be typed.
    const QString host = FuncoesU::ComputerName();
    for (const char* p : {"LPT1", "LPT2", "COM1", "COM2", "COM3"}) cbPorta->Items().Add(QString::fromLatin1(p));
    for (const char* share : {"ZEBRA", "ARGOX", "BEMATECH", "ETIQUETA"})
        cbPorta->Items().Add(QStringLiteral("\\\\") + host + QLatin1Char('\\') + QString::fromLatin1(share));
    label(QStringLiteral("Modelo Impressora:"), 58);
    cbModelo = combo(QStringLiteral("cbModelo"), 76, csDropDownList);
    for (const char* m : kLabelModels) cbModelo->Items().Add(QString::fromLatin1(m));
    label(QStringLiteral("Qtde Etiquetas por linha:"), 106);
    cbQtde = combo(QStringLiteral("cbQtde"), 124, csDropDownList);
    cbQtde->Items().Add(QStringLiteral("1"));
    cbQtde->Items().Add(QStringLiteral("3"));
    cbQtde->SetWidth(80);
    // Preselecting 1 means that a missing or unlisted stored quantity still leaves a valid choice
    // to save.
    cbQtde->SetItemIndex(0);
    auto edit = [this](const QString& name, const QString& caption, int left) {
        vcl::MakeLabel(this, caption, {left, 154, 180, 18});
        return vcl::Make<TEdit>(this, name, {left, 172, 120, 24});
    };
    edtHorizontal = edit(QStringLiteral("edtHorizontal"), QStringLiteral("Margem Horizontal:"), 12);
    edtVertical = edit(QStringLiteral("edtVertical"), QStringLiteral("Margem Vertical:"), 210);
    chkSemValor = new TCheckBox(this);
    chkSemValor->SetName(QStringLiteral("chkSemValor"));
    chkSemValor->SetCaption(QStringLiteral("Sem Valor"));
    chkSemValor->SetBounds(12, 206, 160, 22);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("SALVAR"));
    btnSalvar->SetBounds(288, 244, 120, 34);
    OnShow = [this](TObject* s) { FormShow(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    cadConfiguraEtiquetaF = this;
    DoCreate();
}

TcadConfiguraEtiquetaF::~TcadConfiguraEtiquetaF()
{
    // A newer instance may have taken over the global pointer, and it must not be cleared then.
    if (cadConfiguraEtiquetaF == this) cadConfiguraEtiquetaF = nullptr;
}

void TcadConfiguraEtiquetaF::FormShow(TObject*)
{
    const FuncoesU::TLabelSettings s = FuncoesU::ReadStoredLabelSettings(configFile_);
    cbPorta->SetText(s.Porta.isEmpty() ? QStringLiteral("LPT1") : s.Porta);
    // The market Zebra of older settings is the large Zebra label.
    const QString model =
        s.Impressora == QLatin1String("ZEBRA MERCADO") ? QStringLiteral("ZEBRA ETQ GRANDE") : s.Impressora;
    // findText gives -1 for a model that is not in the list, which shows the box without a
    // selection, just as an empty setting does.
    cbModelo->SetItemIndex(model.isEmpty() ? -1
                                           : cbModelo->findText(model, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (s.Qtde == QLatin1String("1") || s.Qtde == QLatin1String("3"))
        cbQtde->SetItemIndex(cbQtde->Items().IndexOf(s.Qtde));
    // Any stored value other than the exact text SIM, an empty one included, leaves the box
    // unchecked.
    chkSemValor->SetChecked(s.SemValor == QLatin1String("SIM"));
    edtHorizontal->SetText(s.Hor);
    edtVertical->SetText(s.Vert);
}

void TcadConfiguraEtiquetaF::btnSalvarClick(TObject*)
{
    FuncoesU::TLabelSettings s;
    s.Porta = cbPorta->Text();
    // With nothing selected the model is written as empty text, which FormShow turns back into no
    // selection.
    s.Impressora = cbModelo->ItemIndex() < 0 ? QString() : cbModelo->Text();
    s.Qtde = cbQtde->Text();
    s.Hor = edtHorizontal->Text();
    s.Vert = edtVertical->Text();
    s.SemValor = chkSemValor->Checked() ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    FuncoesU::WriteLabelSettings(configFile_, s);
    // A modal dialog has to end through its result, which tells the caller that settings were
    // saved; shown modeless, it just closes.
    if (IsModal()) SetModalResult(mrOk);
    else Close();
}
