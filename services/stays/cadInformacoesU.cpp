/*
 * Builds and runs a modal form that shows one rental item, lets the operator edit it and saves it
 * through the InfoTelaR rules. Showing the form runs Carrega, which loads the item, fills the
 * controls, snapshots them in antes_ and builds the version history that Mostra displays. While
 * the operator edits, the enter, exit and key handlers compare texts, colour the borders and
 * collect the changed fields in vermelhos_; two search grids supply the customer and the
 * neighbourhood. OK asks for a master password when the rules demand one, then hands the old
 * state, the new state and the marks to Grava. Linha must be set before the form is shown, because
 * loading, saving and the neighbourhood update all take the item from it.
 */
#include "services/stays/cadInformacoesU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaMasterU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <exception>

namespace InfoTelaR = cadInformacoesRules;
using InfoTelaCampo = cadInformacoesRules::TCampo;

namespace {

constexpr TColor kInfoNormal = 12290903;
// The red of a field changed in this session. It marks the same fields that go into vermelhos_,
// whereas kInfoAntes shows marks that come from the stored versions.
constexpr TColor kInfoAgora = 255;
constexpr TColor kInfoAntes = clFuchsia;

} // namespace

// Controls are laid out from top to bottom with the running offset top, so the order of the calls
// below is the order on screen. Moving a block moves its row and also shifts the grids and radio
// buttons placed relative to it.
TcadInformacoesF::TcadInformacoesF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    SetName(QStringLiteral("cadInformacoesF"));
    SetCaption(QStringLiteral("Informações"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    // bordas_ keeps the last colour given to each field, indexed by the field's enum value,
    // including fields whose control has no coloured border.
    bordas_.fill(kInfoNormal);
    // Without dadosF the user, the supervisor flag, the discount limit and the extra daily rate
    // keep the values they were declared with.
    if (dadosF) {
        Usuario = dadosF->UserCode;
        Supervisor = dadosF->IsSupervisor;
        DescontoMaximo = dadosF->MaxDiscount.ToDouble();
        if (dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
            if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_DIARIAEXTRA")))
                DiariaExtra = rtl::Currency(f->AsFloat());
    }
    int top = 40;
    TLabel* rotulo = nullptr; // the caption of the last field made
    // Makes one captioned row and moves top down by 28, so the first field sits at 40 and the next
    // at 68. A max of 0 sets no length limit. A field that is not editable is read-only and also
    // leaves the tab order.
    const auto edit = [&](const char* name, const QString& caption, int width, int max, bool editable) {
        rotulo = vcl::MakeLabel(this, caption, {12, top + 4, 150, 20});
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetBounds(170, top, width, 24);
        if (max > 0) e->SetMaxLength(max);
        e->SetReadOnly(!editable);
        e->SetTabStop(editable);
        top += 28;
        return e;
    };
    vcl::MakeLabel(this, QStringLiteral("Legenda:"), {12, 10, 70, 20});
    vcl::MakeLabel(this, QStringLiteral("Alterado antetiormente"), {100, 10, 170, 20})->SetColor(kInfoAntes);
    vcl::MakeLabel(this, QStringLiteral("Alterado agora"), {290, 10, 120, 20})->SetColor(kInfoAgora);
    edtNome = edit("edtNome", QStringLiteral("Razão / Nome"), 420, 0, true);
    grdClientes = new TStringGrid(this);
    grdClientes->SetName(QStringLiteral("grdClientes"));
    grdClientes->SetColCount(7);
    grdClientes->SetRowCount(1);
    grdClientes->SetFixedRows(1);
    grdClientes->SetFixedCols(0);
    {
        const QStringList titulos{QStringLiteral("Razão"),    QStringLiteral("Fantasia"), QStringLiteral("CNPJ/CPF"),
                                  QStringLiteral("Telefone"), QStringLiteral("Celular"),  QStringLiteral("Endereço"),
                                  QStringLiteral("Bairro")};
        for (int i = 0; i < titulos.size(); ++i) grdClientes->SetCells(i, 0, titulos[i]);
    }
    // top is not advanced for the grid, so it lies over the rows made after it (from 68 down) and
    // has to stay hidden except during a search.
    grdClientes->SetBounds(170, top, 440, 160);
    grdClientes->SetVisible(false);
    rbContem = new TRadioButton(this);
    rbContem->SetName(QStringLiteral("rbContem"));
    rbContem->SetCaption(QStringLiteral("&Contenha..."));
    rbContem->SetChecked(true);
    // top has already moved past the name row, so subtracting 28 puts this button back beside
    // edtNome, at 40; the second one lands at 60.
    rbContem->SetBounds(600, top - 28, 110, 20);
    rbInicia = new TRadioButton(this);
    rbInicia->SetName(QStringLiteral("rbInicia"));
    rbInicia->SetCaption(QStringLiteral("&Inicia com..."));
    rbInicia->SetBounds(600, top - 8, 110, 20);
    edtFantasia = edit("edtFantasia", QStringLiteral("Fantasia / Apelido"), 420, 0, false);
    edtEmail = edit("edtEmail", QStringLiteral("email"), 420, 60, true);
    edtEndereco = edit("edtEndereco", QStringLiteral("Endereço p/ Entrega"), 420, 150, true);
    edtBairro = edit("edtBairro", QStringLiteral("Bairro"), 420, 150, true);
    edtCep = edit("edtCep", QStringLiteral("CEP"), 120, 10, true);
    grdBairros = new TStringGrid(this);
    grdBairros->SetName(QStringLiteral("grdBairros"));
    grdBairros->SetColCount(2);
    grdBairros->SetRowCount(1);
    grdBairros->SetFixedRows(1);
    grdBairros->SetFixedCols(0);
    grdBairros->SetCells(0, 0, QStringLiteral("Código"));
    grdBairros->SetCells(1, 0, QStringLiteral("Bairro"));
    grdBairros->SetColWidths(1, 300);
    // Placed just under the CEP row and over the fields that follow, again without advancing top.
    // CEP stays uncovered, which matters because the focus goes there after a choice.
    grdBairros->SetBounds(170, top, 380, 140);
    grdBairros->SetVisible(false);
    edtFalarCom = edit("edtFalarCom", QStringLiteral("Entregar(gue) para"), 420, 150, true);
    edtTelefone1 = edit("edtTelefone1", QStringLiteral("Telefone 1"), 160, 20, true);
    edtTelefone2 = edit("edtTelefone2", QStringLiteral("Telefone 2"), 160, 20, true);
    edtObsLocacao = edit("edtObsLocacao", QStringLiteral("Observações da locação"), 420, 150, true);
    vcl::MakeLabel(this, QStringLiteral("Observações do cliente"), {12, top + 4, 150, 20});
    mmoObsCliente = new TMemo(this);
    mmoObsCliente->SetName(QStringLiteral("mmoObsCliente"));
    mmoObsCliente->SetBounds(170, top, 420, 60);
    // The memo is 60 high, so this row needs a larger step than the usual 28.
    top += 64;
    vcl::MakeLabel(this, QStringLiteral("Tipo"), {12, top + 4, 150, 20});
    cbxTipo = new TComboBox(this);
    cbxTipo->SetName(QStringLiteral("cbxTipo"));
    // The items come from the same list in which SetTexto looks up its index, so both must keep
    // using Tipos() in the same order. The size box depends on Tamanhos() in the same way.
    cbxTipo->Items().SetText(InfoTelaR::Tipos().join(QLatin1Char('\n')));
    cbxTipo->SetBounds(170, top, 80, 24);
    lblContainer.push_back(vcl::MakeLabel(this, QStringLiteral("Tamanho Combinado"), {270, top + 4, 130, 20}));
    cbxTamanho = new TComboBox(this);
    cbxTamanho->SetName(QStringLiteral("cbxTamanho"));
    cbxTamanho->Items().SetText(InfoTelaR::Tamanhos().join(QLatin1Char('\n')));
    cbxTamanho->SetBounds(410, top, 80, 24);
    top += 28;
    edtVlCombinado = edit("edtVlCombinado", QStringLiteral("Vlr.Comb."), 100, 0, true);
    edtDias = edit("edtDias", QStringLiteral("Dias"), 60, 0, true);
    // rotulo is overwritten by each edit call, so a caption that belongs to the container group
    // must be stored right after its own field is made. Carrega enables or disables the whole
    // group together.
    lblContainer.push_back(rotulo);
    edtDiasExtra = edit("edtDiasExtra", QStringLiteral("D.Extra"), 60, 0, true);
    lblContainer.push_back(rotulo);
    edtValorAtual = edit("edtValorAtual", QStringLiteral("Valor Atual"), 100, 0, false);
    edtValorPago = edit("edtValorPago", QStringLiteral("Valor Pago"), 100, 0, false);
    edtCacamba = edit("edtCacamba", QStringLiteral("Caçamba Entregue"), 300, 0, false);
    lblContainer.push_back(rotulo);
    edtFormaPgto = edit("edtFormaPgto", QStringLiteral("Forma de Pagamento"), 300, 0, false);
    lblContainer.push_back(rotulo);
    edtDiasPgto = edit("edtDiasPgto", QStringLiteral("Dias"), 60, 0, false);
    lblContainer.push_back(rotulo);
    edtCombinado = edit("edtCombinado", QStringLiteral("Combinado"), 60, 0, false);
    lblContainer.push_back(rotulo);

    // Places a button on the current row without moving top, so several calls share one row and
    // the caller advances top itself.
    const auto botao = [&](const char* name, const QString& caption, int left, int width) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(left, top, width, 28);
        return b;
    };
    btnPrimeiro = botao("btnPrimeiro", QStringLiteral("<<"), 12, 36);
    btnAnterior = botao("btnAnterior", QStringLiteral("<"), 52, 36);
    lblVersao = vcl::MakeLabel(this, QStringLiteral("001"), {94, top + 6, 30, 20});
    vcl::MakeLabel(this, QStringLiteral("de"), {126, top + 6, 20, 20});
    lblTotal = vcl::MakeLabel(this, QStringLiteral("001"), {148, top + 6, 30, 20});
    btnProximo = botao("btnProximo", QStringLiteral(">"), 180, 36);
    btnUltimo = botao("btnUltimo", QStringLiteral(">>"), 220, 36);
    lblCriado = vcl::MakeLabel(this, InfoTelaR::kCriadoPor, {262, top + 6, 90, 20});
    edtUsuario = new TFlatEdit(this);
    edtUsuario->SetName(QStringLiteral("edtUsuario"));
    edtUsuario->SetBounds(352, top, 110, 24);
    edtUsuario->SetReadOnly(true);
    vcl::MakeLabel(this, QStringLiteral("dia:"), {468, top + 6, 30, 20});
    edtDia = new TFlatEdit(this);
    edtDia->SetName(QStringLiteral("edtDia"));
    edtDia->SetBounds(500, top, 130, 24);
    edtDia->SetReadOnly(true);
    top += 36;
    btnAtualizarCadastro = botao("btnAtualizarCadastro", QStringLiteral("Atualizar Cadastro"), 12, 140);
    btnImprimir = botao("btnImprimir", QStringLiteral("  &Imprimir"), 380, 110);
    btnOk = botao("btnOk", QStringLiteral("&OK"), 500, 110);
    btnImprimir->OnClick = [this](TObject*) { btnImprimirClick(); };
    btnAtualizarCadastro->OnClick = [this](TObject*) { btnAtualizarCadastroClick(); };
    // The step codes are those Navega understands: -2 first, -1 previous, 1 next, 2 last.
    btnPrimeiro->OnClick = [this](TObject*) { Navega(-2); };
    btnAnterior->OnClick = [this](TObject*) { Navega(-1); };
    btnProximo->OnClick = [this](TObject*) { Navega(1); };
    btnUltimo->OnClick = [this](TObject*) { Navega(2); };
    btnOk->OnClick = [this](TObject*) { btnOkClick(); };

    // Runs before the handlers below, which save the one Liga installed as previous and call it
    // first. Assigning a handler without that chaining would lose the tracking of the entry text
    // or the red marking.
    for (int i = 0; i < InfoTelaR::kCampos; ++i) Liga(InfoTelaCampo(i));
    edtVlCombinado->OnExit = [this, previous = edtVlCombinado->OnExit](TObject* s) {
        if (previous) previous(s);
        // The price belongs to the agreed plan, so a change here also sets planoAlterado_, as type
        // and size do in Liga.
        if (Texto(InfoTelaCampo::VlCombinado) != entrada_) {
            Marca(InfoTelaCampo::VlCombinado, kInfoAgora);
            vermelhos_.insert(InfoTelaCampo::VlCombinado);
            planoAlterado_ = true;
        }
        // A text that is no number is reported and stays as typed (OK refuses it too).
        const rtl::Currency digitado = InfoTelaR::ValorDigitado(edtVlCombinado->Text());
        // A message from DescontoRecusado means the discount against the stored price was refused.
        // The stored price is then put back, or kSemValor when there was no price above zero.
        if (const auto m = InfoTelaR::DescontoRecusado(carga_.VlAnteriorGuardado, digitado, DescontoMaximo)) {
            MessageDlg(*m, mtWarning, {mbOK});
            edtVlCombinado->SetText(carga_.VlAnteriorGuardado > rtl::Currency()
                                        ? InfoTelaR::FormataValor(carga_.VlAnteriorGuardado)
                                        : InfoTelaR::kSemValor);
        }
    };
    // Escape and Enter between the type, the size and the remarks.
    const auto teclas = [](TControl* de, TControl* escape, TControl* enter) {
        de->OnKeyDown = [escape, enter](TObject*, Word& k, TShiftState) {
            // Clearing k swallows the key once the focus has a new target. With no target, or one
            // that cannot take the focus such as the size box when it is hidden, the key is left
            // for normal handling.
            TControl* para = k == VK_ESCAPE ? escape : k == VK_RETURN ? enter : nullptr;
            if (!para || !para->CanFocus()) return;
            k = 0;
            para->SetFocus();
        };
    };
    teclas(cbxTipo, mmoObsCliente, cbxTamanho);
    teclas(cbxTamanho, cbxTipo, edtVlCombinado);
    // Enter has no target here, so the memo keeps it for its own use.
    teclas(mmoObsCliente, edtObsLocacao, nullptr);
    // The customer search: rebuilt on every change of the name; Down moves into it, Enter or a
    // double click there takes the row.
    edtNome->OnChange = [this](TObject*) {
        // The focus test limits the search to typing: a text set by code while the focus is
        // elsewhere, as during a load, must not open the grid.
        if (edtNome->Focused()) BuscaClientes();
    };
    edtNome->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Row 0 holds the titles, so a row count of 1 means that nothing was found and there is no
        // row to move to.
        if ((k == VK_DOWN || k == VK_NEXT) && grdClientes->Visible() && grdClientes->RowCount() > 1) {
            k = 0;
            grdClientes->SetFocus();
        }
    };
    grdClientes->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            EscolheCliente(grdClientes->Row());
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtNome->SetFocus();
        }
    };
    grdClientes->OnDblClick = [this](TObject*) { EscolheCliente(grdClientes->Row()); };
    for (TRadioButton* rb : {rbContem, rbInicia})
        rb->OnClick = [this](TObject*) {
            // Changing the mode does not search again by itself; the new mode applies from the
            // next change typed in the name.
            if (edtNome->CanFocus()) edtNome->SetFocus();
        };
    // The neighbourhood list: run on entering and on every typed change; a row taken sets the
    // code, the green background and "Atualizar Cadastro".
    edtBairro->OnEnter = [this, previous = edtBairro->OnEnter](TObject* s) {
        if (previous) previous(s);
        // The text on entering is kept apart from entrada_ so that the change and choice handlers
        // can tell whether the neighbourhood really differs.
        entradaBairro_ = edtBairro->Text();
        BuscaBairros();
        // Entering the field drops the earlier choice. The operator has to confirm a neighbourhood
        // again, by picking a row or by leaving the field with an exact name.
        bairro_ = -1;
        // On entering, the list opens even when it is empty; after a typed change it is hidden if
        // nothing matches. It is raised because it overlaps the fields below.
        grdBairros->SetVisible(true);
        grdBairros->raise();
    };
    edtBairro->OnChange = [this](TObject*) {
        if (!edtBairro->Focused()) return;
        bairro_ = -1;
        BuscaBairros();
        grdBairros->SetVisible(!bairros_.empty());
        // No row matches, so EscolheBairro may never run for this text; the change is marked here
        // instead.
        if (bairros_.empty() && edtBairro->Text() != entradaBairro_) {
            Marca(InfoTelaCampo::Bairro, kInfoAgora);
            vermelhos_.insert(InfoTelaCampo::Bairro);
        }
    };
    edtBairro->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        const bool vai = (k == VK_RETURN && !edtBairro->Text().isEmpty()) || k == VK_DOWN;
        // Not when the text already is the list's current name: there is nothing to choose.
        const int atual = grdBairros->Row();
        // Grid row n is bairros_[n - 1]. With "Cen" typed and "Centro" on row 1 the texts differ,
        // so Enter moves into the list; with "Centro" typed they are equal and Enter stays an
        // ordinary key.
        const bool escolhido =
            atual >= 1 && atual <= int(bairros_.size()) && bairros_[size_t(atual - 1)].Nome == edtBairro->Text();
        if (vai && grdBairros->Visible() && !bairros_.empty() && !escolhido) {
            k = 0;
            grdBairros->SetFocus();
        }
    };
    edtBairro->OnExit = [this, previous = edtBairro->OnExit](TObject* s) {
        if (previous) previous(s);
        // Two ways of leaving are told apart here: into the list, where the choice is usually
        // still to be made, and to any other control, where the typed text must settle it.
        if (grdBairros->Focused()) {
            // Into a list that found nothing: no neighbourhood, and on to the next field.
            if (bairros_.empty()) {
                grdBairros->SetVisible(false);
                edtBairro->SetText(QString());
                bairro_ = -1;
                edtBairro->SetColorFlat(clRed);
                btnAtualizarCadastro->SetEnabled(false);
                edtCep->SetFocus();
                return;
            }
            const int atual = grdBairros->Row();
            if (atual >= 1 && atual <= int(bairros_.size()) && bairros_[size_t(atual - 1)].Nome == edtBairro->Text())
                EscolheBairro(atual);
            return;
        }
        // Leaving for another control accepts the text only if it equals a found name exactly, and
        // the first such row wins. Index 0 becomes row 1 because of the title row. Without a match
        // the text stays, but on red and with the update button off.
        for (size_t i = 0; i < bairros_.size(); ++i)
            if (bairros_[i].Nome == edtBairro->Text()) {
                EscolheBairro(int(i) + 1);
                return;
            }
        edtBairro->SetColorFlat(clRed);
        btnAtualizarCadastro->SetEnabled(false);
        grdBairros->SetVisible(false);
    };
    // Leaving the list without a neighbourhood picked leaves "Bairro" empty.
    grdBairros->OnExit = [this](TObject*) {
        grdBairros->SetVisible(false);
        // Codes below 1 mean that no neighbourhood is chosen. EscolheBairro therefore has to set
        // bairro_ before it moves the focus away from the list.
        if (bairro_ < 1) edtBairro->SetText(QString());
    };
    grdBairros->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            EscolheBairro(grdBairros->Row());
        } else if (k == VK_ESCAPE) {
            k = 0;
            grdBairros->SetVisible(false);
            edtCep->SetFocus();
        }
    };
    grdBairros->OnDblClick = [this](TObject*) { EscolheBairro(grdBairros->Row()); };
    // Loading waits until the form is shown, which gives the caller time to set Linha after
    // construction.
    OnShow = [this](TObject*) { Carrega(); };
    SetClientSize(720, top + 40);
    // Called last, so that whatever it starts finds all the controls and handlers in place.
    DoCreate();
}

TcadInformacoesF::~TcadInformacoesF() = default;

// The one mapping from a field to its control, used by the loops over kCampos. A new field needs a
// case here, or it yields nullptr, which Liga and Mostra would dereference.
TControl* TcadInformacoesF::Controle(InfoTelaCampo c) const
{
    switch (c) {
    case InfoTelaCampo::Nome: return edtNome;
    case InfoTelaCampo::Fantasia: return edtFantasia;
    case InfoTelaCampo::Email: return edtEmail;
    case InfoTelaCampo::Endereco: return edtEndereco;
    case InfoTelaCampo::Bairro: return edtBairro;
    case InfoTelaCampo::Cep: return edtCep;
    case InfoTelaCampo::FalarCom: return edtFalarCom;
    case InfoTelaCampo::Telefone1: return edtTelefone1;
    case InfoTelaCampo::Telefone2: return edtTelefone2;
    case InfoTelaCampo::ObsLocacao: return edtObsLocacao;
    case InfoTelaCampo::ObsCliente: return mmoObsCliente;
    case InfoTelaCampo::Tipo: return cbxTipo;
    case InfoTelaCampo::Tamanho: return cbxTamanho;
    case InfoTelaCampo::VlCombinado: return edtVlCombinado;
    case InfoTelaCampo::Dias: return edtDias;
    case InfoTelaCampo::DiasExtra: return edtDiasExtra;
    case InfoTelaCampo::ValorAtual: return edtValorAtual;
    }
    return nullptr;
}

QString TcadInformacoesF::Texto(InfoTelaCampo c) const
{
    switch (c) {
    case InfoTelaCampo::ObsCliente: return mmoObsCliente->Text();
    case InfoTelaCampo::Tipo: return cbxTipo->Text();
    case InfoTelaCampo::Tamanho: return cbxTamanho->Text();
    // The cast holds because the fields not listed above are all TFlatEdit controls. A field with
    // another kind of control needs its own case here and in SetTexto.
    default: return static_cast<TFlatEdit*>(Controle(c))->Text();
    }
}

void TcadInformacoesF::SetTexto(InfoTelaCampo c, const QString& t)
{
    switch (c) {
    case InfoTelaCampo::ObsCliente: mmoObsCliente->SetText(t); break;
    // A text that is not in the list gives index -1, so no item is selected.
    case InfoTelaCampo::Tipo: cbxTipo->SetItemIndex(InfoTelaR::Tipos().indexOf(t)); break;
    case InfoTelaCampo::Tamanho: cbxTamanho->SetItemIndex(InfoTelaR::Tamanhos().indexOf(t)); break;
    default: static_cast<TFlatEdit*>(Controle(c))->SetText(t); break;
    }
}

void TcadInformacoesF::Marca(InfoTelaCampo c, TColor cor)
{
    bordas_[size_t(c)] = cor;
    // The memo and the combo boxes are not TFlatEdit, so for them the colour is only remembered in
    // bordas_.
    if (auto* e = dynamic_cast<TFlatEdit*>(Controle(c))) e->SetColorBorder(cor);
}

// The change marking: a field left with another text than it had on entering turns red; any key
// but Enter outside the rental remarks calls for the authorisation.
void TcadInformacoesF::Liga(InfoTelaCampo c)
{
    TControl* ctl = Controle(c);
    // entrada_ is shared by all fields and holds the text of the tracked field entered last. That
    // is enough because only one control has the focus at a time.
    ctl->OnEnter = [this, c, previous = ctl->OnEnter](TObject* s) {
        if (previous) previous(s);
        entrada_ = Texto(c);
    };
    if (c == InfoTelaCampo::VlCombinado) return; // its exit also checks the discount
    ctl->OnExit = [this, c, previous = ctl->OnExit](TObject* s) {
        if (previous) previous(s);
        // Days and CEP are put into their final form before the comparison, so it is the adjusted
        // text that decides whether the field counts as changed.
        if (c == InfoTelaCampo::Dias) edtDias->SetText(InfoTelaR::DiasAoSair(edtDias->Text()));
        if (c == InfoTelaCampo::Cep) edtCep->SetText(InfoTelaR::CepAoSair(edtCep->Text()));
        // Returning with the same text adds no mark, but it does not remove an earlier one:
        // vermelhos_ is emptied only by Carrega.
        if (Texto(c) == entrada_) return;
        Marca(c, kInfoAgora);
        vermelhos_.insert(c);
        if (c == InfoTelaCampo::Tipo || c == InfoTelaCampo::Tamanho) planoAlterado_ = true;
    };
    // Typing in the rental remarks sets no flag. btnOkClick judges them by comparing the loaded
    // text with the final one.
    if (c == InfoTelaCampo::ObsLocacao) return;
    ctl->OnKeyPress = [this, previous = ctl->OnKeyPress](TObject* s, QChar& k) {
        if (previous) previous(s, k);
        // The flag reacts to the key and not to the result, so typing a character and deleting it
        // again still counts.
        if (k != QChar(13)) autorizacao_ = true;
    };
}

// Reads all fields from the controls. The result serves both as the snapshot before editing and as
// the state handed over on OK.
InfoTelaR::TDetalhes TcadInformacoesF::Tela() const
{
    InfoTelaR::TDetalhes d;
    for (int i = 0; i < InfoTelaR::kCampos; ++i) d[InfoTelaCampo(i)] = Texto(InfoTelaCampo(i));
    return d;
}

void TcadInformacoesF::BuscaClientes()
{
    // clientes_ and the grid are refilled together and must stay in step: grid row n is
    // clientes_[n - 1], with row 0 for the titles.
    clientes_ = InfoTelaR::BuscaClientes(*db_, edtNome->Text(), rbContem->Checked());
    grdClientes->SetRowCount(int(clientes_.size()) + 1);
    for (size_t i = 0; i < clientes_.size(); ++i) {
        const InfoTelaR::TClienteBusca& c = clientes_[i];
        // The cells follow the order of the titles set in the constructor. The last one falls back
        // to BairroResidencial when the customer has no BairroNome.
        const QStringList cells{c.NomeRazao,
                                c.Fantasia,
                                c.CpfCnpj,
                                c.TelefoneResidencial,
                                c.Celular,
                                c.Endereco,
                                c.BairroNome.isEmpty() ? c.BairroResidencial : c.BairroNome};
        for (int col = 0; col < cells.size(); ++col) grdClientes->SetCells(col, int(i) + 1, cells[col]);
    }
    if (!clientes_.empty()) grdClientes->SetRow(1);
    grdClientes->SetVisible(true);
}

// The customer the operator took from the search: the sale moves to it on OK; its address, CEP and
// phones fill the screen when it is another customer ("Bairro" stays).
void TcadInformacoesF::EscolheCliente(int row)
{
    // Rejects the title row, which can be the current one when the search found nothing.
    if (row < 1 || row > int(clientes_.size())) return;
    const InfoTelaR::TClienteBusca& c = clientes_[size_t(row - 1)];
    grdClientes->SetVisible(false);
    // Compares with the last customer picked, or with the sale's own before any pick. If the sale
    // has customer 7, picking 9 fills the address; picking 9 again does not, so an address
    // corrected in between survives.
    const bool outro = c.Codigo != clienteBusca_.value_or(Linha.Cliente);
    clienteBusca_ = c.Codigo;
    InfoTelaR::TDetalhes d = Tela();
    if (outro) {
        InfoTelaR::PreencheDoCliente(d, c);
        // Only fields whose text really changes are written and marked, so values equal to those
        // on screen do not turn red.
        for (InfoTelaCampo campo : {InfoTelaCampo::Fantasia, InfoTelaCampo::Endereco, InfoTelaCampo::Cep,
                                    InfoTelaCampo::Telefone1, InfoTelaCampo::Telefone2})
            if (d[campo] != Texto(campo)) {
                SetTexto(campo, d[campo]);
                Marca(campo, kInfoAgora);
                vermelhos_.insert(campo);
            }
    }
    SetTexto(InfoTelaCampo::Nome, c.NomeRazao);
    // The grid does not touch entrada_, so it still holds the name as it was when edtNome was
    // entered, before the search text was typed.
    if (c.NomeRazao != entrada_) {
        Marca(InfoTelaCampo::Nome, kInfoAgora);
        vermelhos_.insert(InfoTelaCampo::Nome);
    }
    edtEndereco->SetFocus();
}

void TcadInformacoesF::BuscaBairros()
{
    bairros_ = InfoTelaR::BuscaBairros(*db_, edtBairro->Text());
    grdBairros->SetRowCount(int(bairros_.size()) + 1);
    for (size_t i = 0; i < bairros_.size(); ++i) {
        grdBairros->SetCells(0, int(i) + 1, QString::number(bairros_[i].Codigo));
        grdBairros->SetCells(1, int(i) + 1, bairros_[i].Nome);
    }
    // The first match becomes current, so Enter in the list takes it directly.
    if (!bairros_.empty()) grdBairros->SetRow(1);
}

// Settles the choice for a grid row: code, text, background and update button change together. A
// row outside the found ones counts as no choice. In both cases the focus goes on to CEP.
void TcadInformacoesF::EscolheBairro(int row)
{
    grdBairros->SetVisible(false);
    if (row < 1 || row > int(bairros_.size())) {
        bairro_ = -1;
        edtBairro->SetColorFlat(clRed);
        btnAtualizarCadastro->SetEnabled(false);
    } else {
        const InfoTelaR::TBairro& b = bairros_[size_t(row - 1)];
        bairro_ = b.Codigo;
        edtBairro->SetText(b.Nome);
        if (b.Nome != entradaBairro_) {
            Marca(InfoTelaCampo::Bairro, kInfoAgora);
            vermelhos_.insert(InfoTelaCampo::Bairro);
        }
        edtBairro->SetColorFlat(clLime);
        btnAtualizarCadastro->SetEnabled(true);
    }
    // Must stay last: if the list has the focus, this fires its OnExit, which empties the field
    // while bairro_ is below 1.
    edtCep->SetFocus();
}

// Resets the whole editing state and reads the item again. It runs on showing and also when
// navigation returns to the current version, so edits that were not saved are dropped there.
void TcadInformacoesF::Carrega()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    Saved = false;
    planoAlterado_ = false;
    autorizacao_ = false;
    vermelhos_.clear();
    clienteBusca_.reset();
    grdClientes->SetVisible(false);
    grdBairros->SetVisible(false);
    carga_ = InfoTelaR::Carrega(*db_, Linha, QDateTime::currentDateTime());
    for (int i = 0; i < InfoTelaR::kCampos; ++i) SetTexto(InfoTelaCampo(i), carga_.Campos[InfoTelaCampo(i)]);
    for (TControl* c :
         {static_cast<TControl*>(cbxTamanho), static_cast<TControl*>(edtDias), static_cast<TControl*>(edtDiasExtra),
          static_cast<TControl*>(edtCacamba), static_cast<TControl*>(edtFormaPgto), static_cast<TControl*>(edtDiasPgto),
          static_cast<TControl*>(edtCombinado)})
        c->SetVisible(carga_.Container);
    // The captions are only disabled, while the controls beside them are hidden.
    for (TLabel* l : lblContainer) l->SetEnabled(carga_.Container);
    edtDiasExtra->SetEnabled(carga_.ExtraHabilitado);
    edtValorPago->SetText(carga_.ValorPago);
    edtCacamba->SetText(carga_.CacambaEntregue);
    edtFormaPgto->SetText(carga_.FormaPgto);
    edtDiasPgto->SetText(carga_.DiasPgto);
    edtCombinado->SetText(carga_.Combinado);
    edtBairro->SetColorFlat(carga_.BairroConhecido ? clLime : clRed);
    // The update button starts disabled even when the loaded neighbourhood is known; it needs a
    // choice made on this screen.
    btnAtualizarCadastro->SetEnabled(false);
    bairro_ = carga_.BairroEscolhido;
    // Read back from the controls and not taken from carga_, so this snapshot and the one made on
    // OK pass through the same conversion. A text that a combo box cannot show then does not look
    // like an edit.
    antes_ = Tela();
    versoes_ = std::make_unique<InfoTelaR::TVersoes>(InfoTelaR::LeLog(*db_, Linha.Referencia, Linha.Item), antes_,
                                                     carga_.CriadoPor, Linha.DtLcto);
    Mostra();
    // With the focus on OK no field is entered at first, so the neighbourhood list does not open
    // by itself.
    if (btnOk->CanFocus()) btnOk->SetFocus();
}

// The version on show: its fields, its marks and its author; only the current one can be edited.
void TcadInformacoesF::Mostra()
{
    const InfoTelaR::TVersoes& v = *versoes_;
    const bool atual = v.Atual();
    // The current version needs no filling, because Carrega has written its fields just before
    // calling here.
    if (!atual)
        for (int i = 0; i < InfoTelaR::kCampos; ++i) SetTexto(InfoTelaCampo(i), v.Campos()[InfoTelaCampo(i)]);
    // All borders go back to normal first; otherwise marks of the version shown before would
    // remain beside the new ones.
    for (int i = 0; i < InfoTelaR::kCampos; ++i) Marca(InfoTelaCampo(i), kInfoNormal);
    for (InfoTelaCampo c : v.Marcas()) Marca(c, kInfoAntes);
    for (int i = 0; i < InfoTelaR::kCampos; ++i) {
        TControl* c = Controle(InfoTelaCampo(i));
        // Extra days needs both conditions: the current version on show and an item whose load
        // allowed the field.
        if (InfoTelaCampo(i) == InfoTelaCampo::DiasExtra) c->SetEnabled(atual && carga_.ExtraHabilitado);
        else c->SetEnabled(atual);
    }
    lblVersao->SetCaption(v.Rodape());
    lblTotal->SetCaption(v.TotalTexto());
    lblCriado->SetCaption(v.Legenda());
    edtUsuario->SetText(v.Usuario());
    edtDia->SetText(v.Dia());
    btnPrimeiro->SetEnabled(v.PodeVoltar());
    btnAnterior->SetEnabled(v.PodeVoltar());
    btnProximo->SetEnabled(v.PodeAvancar());
    btnUltimo->SetEnabled(v.PodeAvancar());
    // Old values never reach the item: OK waits for the current version.
    btnOk->SetEnabled(atual);
}

void TcadInformacoesF::Navega(int passo)
{
    // There is no history to move through until the first Carrega has built it.
    if (!versoes_) return;
    if (passo == -2) versoes_->Primeira();
    else if (passo == -1) versoes_->Anterior();
    else if (passo == 1) versoes_->Proxima();
    else versoes_->Ultima();
    // Older versions are shown in the same controls that are used for editing, so coming back to
    // the current one requires a fresh load and not just a redraw.
    if (versoes_->Atual()) Carrega();
    else Mostra();
}

void TcadInformacoesF::btnOkClick()
{
    if (!versoes_ || !versoes_->Atual()) return;
    // Either source is enough: a key typed in a watched field, or a change in the rental remarks
    // that the rule considers relevant.
    const bool flag = autorizacao_ || InfoTelaR::ObservacaoPedeSenha(carga_.ObsCarregada, edtObsLocacao->Text());
    if (InfoTelaR::PedeSenha(flag, Supervisor, DescontoMaximo)) {
        // Any answer but Yes ends the attempt with nothing written; the form stays open with the
        // edits as they are.
        if (MessageDlg(InfoTelaR::kMsgSenha, mtConfirmation, {mbYes, mbNo}, QString(),
                       {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
            return;
        TInputDialog ask;
        ask.Caption = QStringLiteral("Senha master");
        ask.Prompt = QStringLiteral("Senha master");
        ask.PasswordChar = QLatin1Char('*');
        ask.ButtonCaptions = {{mbOK, QStringLiteral("&Confirmar")}, {mbCancel, QStringLiteral("&Cancelar")}};
        if (!ask.Execute()) return;
        // Only a supervisor's password authorises (hashed and counted by the master-password check).
        SenhaMaster::TCheck supervisor;
        supervisor.Right = QStringLiteral("SUPERVISOR");
        // A result of zero or less is a refusal. The operator is told and can press OK again,
        // which repeats the whole question.
        if (SenhaMaster::Verify(*db_, ask.Value, supervisor) <= 0) {
            MessageDlg(InfoTelaR::kMsgSenhaInvalida, mtError, {mbOK});
            return;
        }
    }
    InfoTelaR::TEstadoOk e;
    e.Linha = Linha;
    e.Carga = carga_;
    e.Atual = Tela();
    // Both states travel together with the marks, so the rules can work from what changed without
    // reading the form.
    e.Antes = antes_;
    e.Vermelhos = vermelhos_;
    e.PlanoAlterado = planoAlterado_;
    e.BairroEscolhido = bairro_;
    // Stays empty when no customer was picked, which is different from picking the sale's own
    // customer.
    e.ClienteBusca = clienteBusca_;
    e.ExtraHabilitado = edtDiasExtra->Enabled();
    e.Usuario = Usuario;
    e.DiariaExtra = DiariaExtra;
    try {
        Resultado = InfoTelaR::Grava(*db_, e);
    } catch (const std::exception& ex) {
        // Nothing was kept; the operator reads the cause and may try again.
        MessageDlg(QString::fromUtf8(ex.what()), mtError, {mbOK});
        return;
    }
    // The form closes with mrOk whatever Saved says, so callers must look at Saved and not at the
    // modal result.
    Saved = Resultado.Saved;
    SetModalResult(mrOk);
}

namespace cadInformacoesU {

// Opens the form through a shared request object: the caller puts the item in Linha beforehand and
// reads the three results afterwards. They are copied while the form still exists, since it is a
// local that ends with the handler.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadInformacoesF"), [](TprincipalF&) {
        InfoTelaR::TPedidoInformacoes& p = InfoTelaR::PedidoInformacoes();
        TcadInformacoesF f(nullptr, nullptr);
        f.Linha = p.Linha;
        f.ShowModal();
        p.Saved = f.Saved;
        p.Recalcular = f.Resultado.Recalcular;
        p.Receber = f.Resultado.Receber;
    });
}

} // namespace cadInformacoesU

// Takes the texts as they stand on screen, so a printout includes edits not yet saved, or the
// values of an older version if that is on show.
TDadosFicha TcadInformacoesF::Ficha() const
{
    TDadosFicha d;
    d.Nome = edtNome->Text();
    d.Fantasia = edtFantasia->Text();
    d.Email = edtEmail->Text();
    d.Endereco = edtEndereco->Text();
    d.Cep = edtCep->Text();
    d.FalarCom = edtFalarCom->Text();
    d.Telefone1 = edtTelefone1->Text();
    d.Telefone2 = edtTelefone2->Text();
    d.Tipo = cbxTipo->Text();
    d.Cacamba = edtCacamba->Text();
    d.ValorAtual = edtValorAtual->Text();
    d.FormaPgto = edtFormaPgto->Text();
    d.ObsLocacao = edtObsLocacao->Text();
    d.ObsCliente = mmoObsCliente->Text();
    return d;
}

void TcadInformacoesF::btnImprimirClick()
{
    // Disabled so that a second click cannot start another preview while this one is open. Errors
    // are caught below, so the button is enabled again after a failure too.
    btnImprimir->SetEnabled(false);
    try {
        TrelDadosLocacaoF sheet;
        sheet.Load(Ficha());
        // Preview reports failure by returning false, with the reason in ErrorText; exceptions are
        // handled separately.
        if (!sheet.QuickRep1->Preview()) MessageDlg(sheet.QuickRep1->ErrorText(), mtError, {mbOK});
    } catch (const std::exception& ex) {
        MessageDlg(QString::fromUtf8(ex.what()), mtError, {mbOK});
    }
    btnImprimir->SetEnabled(true);
}

// Without a customer picked in this screen the neighbourhood goes to the rental's own customer.
void TcadInformacoesF::btnAtualizarCadastroClick()
{
    // Entering or typing in the neighbourhood field drops bairro_ to -1 without disabling the
    // button, so the choice has to be tested here as well.
    if (bairro_ <= 0) return;
    try {
        // Written at once and independently of OK: closing the form without saving does not undo
        // it.
        InfoTelaR::AtualizaBairro(*db_, clienteBusca_.value_or(Linha.Cliente), Linha.Referencia, Linha.Item, bairro_);
    } catch (const std::exception& ex) {
        MessageDlg(QString::fromUtf8(ex.what()), mtError, {mbOK});
        return;
    }
    MessageDlg(InfoTelaR::kMsgBairroAtualizado, mtInformation, {mbOK});
}
