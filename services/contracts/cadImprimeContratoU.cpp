/*
 * Lets the user complete a contract and produce its document. The left column holds the customer's
 * texts, filled by a search that starts when the name is changed; the next one holds the
 * template's own slots, unlocked by PreparaCampos. The opener sets ContratoId, Modelo, Novo and
 * the slot names before ShowModal, and for a stored contract its id and values too. F6 collects
 * the texts on screen, passes them through Pairs to Produce and opens the result. programando_
 * marks texts written by the code, so that they do not start the search.
 */
#include "services/contracts/cadImprimeContratoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Shell.h"

namespace C = ContratoRules;

namespace {
constexpr TColor kBloqueado = 0xEDA981; // RGB 129, 169, 237
}

TcadImprimeContratoF::TcadImprimeContratoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadImprimeContratoF"));
    SetCaption(QStringLiteral("Montar Contrato"));
    SetClientSize(900, 640);
    SetPosition(poScreenCenter);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    if (dadosF) UserCode = dadosF->UserCode;
    auto flat = [this](const QString& name, int x, int y, int w) {
        auto* e = new TFlatEdit(this);
        e->SetName(name);
        e->SetBounds(x, y, w, 24);
        // The hint follows the current text, so a value wider than its box can be read where hints
        // are shown.
        e->OnMouseMove = [e](TObject*, TShiftState, int, int) { e->SetHint(e->Text()); };
        return e;
    };
    lblData = vcl::MakeLabel(this, QStringLiteral("(DATA CONTRATO)"), {10, 12, 140, 16});
    FlatEdit31 = flat(QStringLiteral("FlatEdit31"), 150, 8, 300);
    for (int n = 0; n < C::kSlots; ++n) {
        // The last row starts at 44 + 14 * 34 = 520 and ends at 544, just above the button at 552;
        // a sixteenth row would run into it.
        const int y = 44 + n * 34;
        LabelCli[size_t(n)] = vcl::MakeLabel(this, C::CustomerPlaceholders()[size_t(n)], {10, y + 4, 150, 16});
        CampoCli[size_t(n)] = flat(QStringLiteral("CampoCli%1").arg(n + 1, 2, 10, QLatin1Char('0')), 160, y, 270);
        Campo[size_t(n)] = flat(QStringLiteral("Campo%1").arg(n + 1, 2, 10, QLatin1Char('0')), 450, y, 270);
        // Locked until PreparaCampos finds a name for the slot.
        Campo[size_t(n)]->SetReadOnly(true);
        Campo[size_t(n)]->SetTabStop(false);
        Campo[size_t(n)]->SetColorFlat(kBloqueado);
        Titulo[size_t(n)] = vcl::MakeLabel(this, QStringLiteral("(...)"), {726, y + 4, 170, 16});
        Titulo[size_t(n)]->SetName(QStringLiteral("Titulo%1").arg(n + 1, 2, 10, QLatin1Char('0')));
    }
    CampoCli[0]->SetCharCase(ecUpperCase);
    CampoCli[0]->SetColorFlat(clYellow);
    CampoCli[0]->SetShowHint(true);
    CampoCli[5]->SetCharCase(ecLowerCase);
    Campo[0]->SetCharCase(ecUpperCase);
    Campo[0]->SetShowHint(true);
    vcl::MakeLabel(this, QStringLiteral("Data Criação:"), {10, 562, 100, 16});
    FlatEdit32 = flat(QStringLiteral("FlatEdit32"), 110, 558, 140);
    FlatEdit32->SetReadOnly(true);
    FlatEdit32->SetMaxLength(16);
    vcl::MakeLabel(this, QStringLiteral("Última Impressão:"), {270, 562, 120, 16});
    FlatEdit2 = flat(QStringLiteral("FlatEdit2"), 390, 558, 140);
    FlatEdit2->SetReadOnly(true);
    FlatButton3 = vcl::Make<TButton>(this, QStringLiteral("FlatButton3"), QStringLiteral("F6 Gerar Contrato"),
                                     {720, 552, 170, 36});
    ProgressBar1 = vcl::Make<TProgressBar>(this, QStringLiteral("ProgressBar1"), {10, 604, 880, 20});
    ProgressBar1->SetMax(36);

    CampoCli[0]->OnChange = [this](TObject* s) { CampoCli01Change(s); };
    CampoCli[0]->OnClick = [this](TObject*) { CampoCli[0]->SelectAll(); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// It unlocks named slots but does not lock others again, so it expects a freshly built form. The
// names are kept because FlatButton3Click pairs them with the values.
void TcadImprimeContratoF::PreparaCampos(const C::TSlots& names)
{
    nomes_ = names;
    for (int n = 0; n < C::kSlots; ++n) {
        if (names[size_t(n)].isEmpty()) continue;
        Titulo[size_t(n)]->SetCaption(names[size_t(n)]);
        Campo[size_t(n)]->SetReadOnly(false);
        Campo[size_t(n)]->SetTabStop(true);
        Campo[size_t(n)]->SetColorFlat(clWhite);
    }
}

void TcadImprimeContratoF::EscreveCliente(const C::TSlots& valores, bool withName)
{
    programando_ = true;
    // Starting at 1 leaves the name alone when the search has just supplied it. The flag around
    // the loop keeps SetText on the first box from opening the search.
    for (int n = withName ? 0 : 1; n < C::kSlots; ++n) CampoCli[size_t(n)]->SetText(valores[size_t(n)]);
    programando_ = false;
}

void TcadImprimeContratoF::DadosClientes(int customer, bool withName)
{
    EscreveCliente(C::CustomerSlots(*db_, customer), withName);
}

void TcadImprimeContratoF::CampoCli01Change(TObject*)
{
    if (programando_) return;
    // The old code is dropped before anything else, so an edited or erased name is no longer tied
    // to the previous customer.
    CodCliente = -1;
    const QString texto = CampoCli[0]->Text();
    if (texto.isEmpty()) return;
    int codigo = -1;
    QString nome;
    {
        // The first character typed already opens the search, which starts with that text; the
        // inner block destroys the search form before the result is used.
        TcadBuscaClienteF busca(nullptr, db_);
        busca.suiEdit1->SetText(texto);
        busca.ShowModal();
        codigo = busca.CustomerCode;
        nome = busca.CustomerName;
    }
    CodCliente = codigo;
    programando_ = true;
    CampoCli[0]->SetText(nome);
    programando_ = false;
    // With a negative code CustomerSlots returns empty texts, so the remaining boxes are cleared.
    DadosClientes(CodCliente, false);
    if (dadosF) dadosF->KeepEnterKey = false;
    focusNextChild();
}

void TcadImprimeContratoF::FlatButton3Click(TObject*)
{
    ProgressBar1->SetPosition(1);
    C::TContract c;
    c.TemplateId = ContratoId;
    c.ItemId = Novo ? 0 : ContratoItemId;
    c.Customer = CodCliente;
    c.Date = FlatEdit31->Text();
    for (int n = 0; n < C::kSlots; ++n) c.Values[size_t(n)] = Campo[size_t(n)]->Text();
    c.User = UserCode;
    rtl::TDateTime criado = 0;
    // The field holds the moment as "dd/mm/yyyy hh:nn"; if it cannot be read, the present moment
    // is used. Produce stores it for new contracts only.
    c.Created = rtl::TryStrToDateTime(FlatEdit32->Text(), criado) ? criado : Now();
    C::TSlots cliente;
    // Taken from the boxes, not the register, so corrections typed here reach the document. They
    // are not recorded: the row gets the customer's code and the template values.
    for (int n = 0; n < C::kSlots; ++n) cliente[size_t(n)] = CampoCli[size_t(n)]->Text();
    const auto pairs = C::Pairs(FlatEdit31->Text(), nomes_, c.Values, cliente);
    ProgressBar1->SetPosition(2);
    const C::TProduced r = C::Produce(*db_, c, Modelo, pairs, Now());
    // On failure Novo and ContratoItemId stay as they were, so F6 can be tried again on the same
    // contract.
    if (!r.Ok) {
        ProgressBar1->SetPosition(0);
        throw rtl::Exception(r.Error);
    }
    ContratoItemId = c.ItemId;
    // From here on the contract exists, and another F6 on this screen updates its row instead of
    // adding a second one.
    Novo = false;
    ProgressBar1->SetPosition(36);
    // The contract is already recorded and its file in place, so a failure to open it brings a
    // message and undoes nothing.
    if (!win::ShellExecute(QStringLiteral("open"), r.Output))
        MessageDlg(QStringLiteral("There is no application associated with the given filename extension."),
                   mtInformation, {mbOK});
}

void TcadImprimeContratoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F6) {
        Key = 0;
        if (FlatButton3->Enabled()) FlatButton3->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}
