/*
 * Runs the customer and supplier part of the sales document screen: two name edits share one list
 * grid, and what is picked is taken to the header. Entering an edit makes it the owner of the
 * list, typing searches, and leaving the edit or choosing a row settles the partner; moving in the
 * list refreshes the tax notice, the limit and the payment plans. Which side a search or a row
 * serves follows that owner, kept in dono_, not the focus. Partners are also registered, altered
 * and checked before a fiscal document here.
 */
#include "sales/CadVendaClienteVista.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaDocumentoDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTeclasRules.h"
#include "sales/CadVendaTela.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

#include <QApplication>

#include <initializer_list>

namespace {

namespace H = CadVendaCabecalho;
namespace HD = CadVendaCabecalhoDados;
namespace L = CadVendaLeituras;
namespace R = CadVendaRules;
namespace SDH = SaleDocumentHeader;

// The registration's focus on each field the partner check asks for, in the order of its fields.
bool TCadClientesF::*const kFocoCadastro[] = {&TCadClientesF::FocusDocument, &TCadClientesF::FocusPostalCode,
                                              &TCadClientesF::FocusAddress, &TCadClientesF::FocusNeighbourhood};

// Null while there is no shared data module; CampoTexto reads a null dataset as empty text, so its
// callers need no test. Inside the class the member Empresa hides this function, hence the
// ::Empresa() calls.
const TDataSet* Empresa() { return dadosF ? dadosF->qryEmpresa : nullptr; }

bool CheckIn() { return principalF && principalF->ModoCheckIn; }

} // namespace

TCadVendaClienteVista::TCadVendaClienteVista(TDatabase& db, TDataSet& cabecalho, TQuery& lista, const TUi& ui,
                                             TLigacao ligacao, TValores valores)
    : db_(db), cabecalho_(cabecalho), lista_(lista), ui_(ui), ligacao_(std::move(ligacao)), valores_(valores)
{
    // The handlers capture this and use the members, so they are attached last.
    Liga();
}

TCadVendaClienteVista::~TCadVendaClienteVista()
{
    // The widgets outlive the part while the form goes: none may call it after. (The list is
    // gone already: the form destroys its datasets first.)
    for (TEdit* e : {ui_.Cliente, ui_.Fornecedor}) {
        // OnClick may stay: its handler captures the edit alone and never reaches this object.
        e->OnEnter = e->OnChange = e->OnExit = nullptr;
        e->OnKeyDown = nullptr;
        e->OnKeyPress = nullptr;
    }
    ui_.Lista->OnDrawColumnCell = nullptr;
    ui_.Lista->OnKeyDown = nullptr;
    ui_.Lista->OnDblClick = ui_.Lista->OnExit = nullptr;
    for (TButton* b : {ui_.AlterarCliente, ui_.Historico, ui_.NovoCliente, ui_.AlterarFornecedor, ui_.NovoFornecedor})
        b->OnClick = nullptr;
}

// Attaches the handlers once, from the constructor. The customer's OnChange, OnExit and OnKeyDown
// sit apart in LigaCliente because the walk-in mode detaches them and later puts them back.
void TCadVendaClienteVista::Liga()
{
    for (TEdit* e : {ui_.Cliente, ui_.Fornecedor}) {
        e->OnEnter = [this](TObject* s) { AoEntrar(s); };
        e->OnClick = [e](TObject*) { e->SelectAll(); };
    }
    LigaCliente();
    ui_.Fornecedor->OnChange = [this](TObject* s) { Procura(s); };
    ui_.Fornecedor->OnExit = [this](TObject* s) { AoSair(s); };
    ui_.Fornecedor->OnKeyDown = [this](TObject* s, Word& k, TShiftState) { AoTeclar(s, k); };
    ui_.Cliente->OnKeyPress = [this](TObject*, QChar& k) { AlternaSemCadastro(k); };
    lista_.AfterScroll = [this](TDataSet*) { NaLinhaDaLista(); };
    // Blocked registers in white on red.
    ui_.Lista->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        if (CampoTexto(&lista_, "CLI_BLOQUEADO") == QLatin1String("S") && ui_.Lista->Canvas()) {
            ui_.Lista->Canvas()->Brush().SetColor(clRed);
            ui_.Lista->Canvas()->Font().SetColor(clWhite);
        }
        ui_.Lista->DefaultDrawColumnCell(r, c, col, st);
    };
    ui_.Lista->OnKeyDown = [this](TObject*, Word& k, TShiftState) { NaGrade(k); };
    ui_.Lista->OnDblClick = [this](TObject*) { EscolheDaGrade(); };
    ui_.Lista->OnExit = [this](TObject*) { SaiDaGrade(); };
    ui_.AlterarCliente->OnClick = [this](TObject*) {
        AlteraCadastro("COD_CLIENTE");
        // The registration may have moved the customer to another state.
        ligacao_.TrocaCfop();
    };
    ui_.AlterarFornecedor->OnClick = [this](TObject*) { AlteraCadastro("COD_FORNECEDOR"); };
    ui_.Historico->OnClick = [this](TObject*) { Historico(); };
    ui_.NovoCliente->OnClick = [this](TObject*) { NovoCliente(); };
    ui_.NovoFornecedor->OnClick = [this](TObject*) { NovoFornecedor(); };
}

void TCadVendaClienteVista::LigaCliente()
{
    ui_.Cliente->OnChange = [this](TObject* s) { Procura(s); };
    ui_.Cliente->OnExit = [this](TObject* s) { AoSair(s); };
    ui_.Cliente->OnKeyDown = [this](TObject* s, Word& k, TShiftState) { AoTeclar(s, k); };
}

QString TCadVendaClienteVista::Empresa(const char* column) const { return CampoTexto(::Empresa(), column); }

// dono_ outlasts the focus of its edit, so the answer still holds while the grid has the focus.
bool TCadVendaClienteVista::SobFornecedor() const { return dono_ == ui_.Fornecedor; }

bool TCadVendaClienteVista::Editando() const { return CadVendaCabecalhoEscrita::Editando(cabecalho_); }

void TCadVendaClienteVista::Texto(TEdit* picker, const QString& text)
{
    // With OnChange muted the name is shown without starting a search, as typing it would.
    const vcl::TMutedEvent muted(picker->OnChange);
    picker->SetText(text);
}

void TCadVendaClienteVista::EscondeLista() { ui_.Lista->SetVisible(false); }

bool TCadVendaClienteVista::Reabre(const QVariant& code) { return HD::ReabreLista(lista_, code); }

// ---- The edits ------------------------------------------------------------------------------------

void TCadVendaClienteVista::AoEntrar(TObject* sender)
{
    // Any sender but the supplier edit counts as the customer's, and the shared grid moves to the
    // left edge of its new owner. KeepEnterKey stays on until AoSair turns it off.
    dono_ = sender == ui_.Fornecedor ? ui_.Fornecedor : ui_.Cliente;
    ui_.Lista->SetLeft(dono_->Left());
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TCadVendaClienteVista::Procura(TObject* sender)
{
    // A caller passing nullptr searches with empty text, whatever the edits hold.
    const QString text =
        sender == ui_.Cliente || sender == ui_.Fornecedor ? static_cast<TEdit*>(sender)->Text() : QString();
    const bool supplierSide = SobFornecedor();
    // The list-all flag of the side in hand serves one search and is cleared right after it.
    HD::Procura(lista_, listarTodosClientes_ || listarTodosFornecedores_, supplierSide, text, ui_.Fornecedor->Text());
    (supplierSide ? listarTodosFornecedores_ : listarTodosClientes_) = false;
    // Only a focused customer edit opens the grid by itself; a supplier search raises it when it
    // is already shown, and AoTeclar opens it by key.
    if (ui_.Cliente->Focused()) ui_.Lista->SetVisible(true);
    if (ui_.Lista->Visible()) ui_.Lista->Widget()->raise();
}

void TCadVendaClienteVista::AoTeclar(TObject* sender, std::uint16_t& key)
{
    namespace K = CadVendaTeclas;
    if (CheckIn()) return;
    // The list is opened and searched afresh before the decision below, which looks at whether it
    // is visible and empty.
    if (K::AbreLista(key) && !ui_.Lista->Visible()) {
        ui_.Lista->SetVisible(true);
        Procura(nullptr);
    }
    const QString name = CampoTexto(&lista_, "NOME_RAZAO");
    // Seletor only decides, from the key and the state of the list; the lines after it carry out
    // the answer: whether the customer is taken and where the focus goes.
    const K::TSeletor s = K::Seletor({.Key = key,
                                      .Fornecedor = sender == ui_.Fornecedor,
                                      .GradeVisivel = ui_.Lista->Visible(),
                                      .ListaVazia = lista_.IsEmpty(),
                                      .FornecedorVisivel = ui_.Fornecedor->Visible(),
                                      .NomeDaLista = !name.isEmpty() && ui_.Cliente->Text() == name});
    if (s.Foco == K::TFoco::Grade) ui_.Lista->SetFocus();
    if (s.Toma) HD::Toma(cabecalho_, false, lista_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    // Indexed by the number of the TFoco value, so the order must follow that enum; a null entry
    // moves no focus here.
    TControl* const foco[] = {nullptr, ui_.Cliente, ui_.Fornecedor, nullptr, ui_.Data, ui_.Cfop};
    if (TControl* c = foco[int(s.Foco)]) c->SetFocus();
}

void TCadVendaClienteVista::AoSair(TObject* sender)
{
    if (CheckIn()) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    // Going from the edit into the grid is no real exit: the list must stay open for the choice,
    // and SaiDaGrade or a picked row closes it.
    if (QApplication::focusWidget() == ui_.Lista->Widget()) return;
    ui_.Lista->SetVisible(false);
    const bool supplier = sender == ui_.Fornecedor;
    TEdit* edit = supplier ? ui_.Fornecedor : ui_.Cliente;
    switch (HD::Saida(cabecalho_, lista_, supplier, edit->Text())) {
    // Apaga clears the edit with its OnChange firing, so a search on empty text follows;
    // ApagaQuieto clears it in silence.
    case HD::TSaida::Apaga: edit->SetText(QString()); break;
    case HD::TSaida::ApagaQuieto: Texto(edit, QString()); break;
    case HD::TSaida::Toma:
        HD::Toma(cabecalho_, supplier, lista_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
        break;
    case HD::TSaida::Fica: break;
    }
}

// "*" in the customer edit switches between a registered customer and a name typed for a walk-in.
void TCadVendaClienteVista::AlternaSemCadastro(QChar& key)
{
    // On an incoming document the star is an ordinary character. Elsewhere it is swallowed, so it
    // never lands in the name.
    if (key != QLatin1Char('*') || CampoTexto(&cabecalho_, "ENTRADA_SAIDA") == R::Valor::Entrada) return;
    key = QChar();
    if (!valores_.SemCadastro) {
        ui_.Rotulo->SetCaption(QStringLiteral("Sem cadastro*"));
        // The search handlers go before the text is cleared, so that neither this nor the name
        // typed next searches the register or takes a customer from the list.
        ui_.Cliente->OnChange = nullptr;
        ui_.Cliente->OnExit = nullptr;
        ui_.Cliente->OnKeyDown = nullptr;
        ui_.Cliente->SetText(QString());
        ui_.Lista->SetVisible(false);
        ui_.Aviso->SetVisible(false);
        valores_.SemCadastro = true;
    } else {
        ui_.Rotulo->SetCaption(QStringLiteral("Cliente*"));
        LigaCliente();
        valores_.SemCadastro = false;
    }
}

// ---- The list -------------------------------------------------------------------------------------

void TCadVendaClienteVista::NaLinhaDaLista()
{
    if (lista_.IsEmpty()) return;
    const QVariant code = lista_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    const bool supplier = SobFornecedor();
    // The name follows the row only while the grid has the focus; a search may move the list too,
    // and the typed text would be overwritten.
    if (ui_.Lista->Focused()) Texto(supplier ? ui_.Fornecedor : ui_.Cliente, CampoTexto(&lista_, "NOME_RAZAO"));
    if (!supplier) {
        // The limit, the tax notice and the ICMS-ST mark belong to the customer, so a supplier row
        // leaves them as they are.
        valores_.LimiteMensal = rtl::Currency(lista_.FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat());
        const R::TTaxWarning w = R::TaxWarning(&lista_, ::Empresa());
        ui_.SemIcmsSt->SetChecked(w.SemIcmsSt);
        ui_.Aviso->SetCaption(w.Text);
        ui_.Aviso->Font().SetColor(w.Red ? clRed : clBlue);
        ui_.Aviso->SetVisible(!w.Text.isEmpty());
    }
    // The row the grid stands on is taken while the grid is shown.
    if (ui_.Lista->Visible()) HD::TomaDaGrade(cabecalho_, supplier, lista_);
    // The fixed payment plans of the customer's group.
    const int plans = code.isNull() ? 0 : L::PlanosDoGrupo(db_, code);
    PlanoVisivel(plans >= 1);
    // The order decides: a group with fixed plans first selects Fixas, then a header that already
    // has a payment form turns the choice to Outras.
    if (plans >= 1) ui_.Fixas->SetChecked(true);
    if (ui_.Plano->Visible() && !CampoTexto(&cabecalho_, "FORMA_PAGAMENTO").isEmpty()) ui_.Outras->SetChecked(true);
}

void TCadVendaClienteVista::NaGrade(std::uint16_t& key)
{
    const bool supplier = SobFornecedor();
    if (key == VK_ESCAPE) {
        // In the VCL a key set to 0 counts as handled, so nothing after this handler acts on it.
        key = 0;
        (supplier ? ui_.Fornecedor : ui_.Cliente)->SetFocus();
        return;
    }
    if (key != VK_RETURN || lista_.IsEmpty()) return;
    key = 0;
    // Hidden first, because NaLinhaDaLista takes a row for the header by itself while the grid is
    // visible.
    ui_.Lista->SetVisible(false);
    const QVariant code = lista_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    {
        // The list stays quiet while the name is shown and the supplier taken; the customer is
        // taken with the list listening (below).
        const CadVendaColeta::TSemEventos quiet(lista_, {&TDataSet::AfterScroll});
        if (supplier) HD::Toma(cabecalho_, true, code);
        Texto(supplier ? ui_.Fornecedor : ui_.Cliente, CampoTexto(&lista_, "NOME_RAZAO"));
    }
    // From a customer the focus goes on to the supplier when that edit is shown, otherwise to the
    // date; from a supplier it goes to the date.
    if (!supplier) HD::Toma(cabecalho_, false, code);
    (supplier || !ui_.Fornecedor->Visible() ? ui_.Data : ui_.Fornecedor)->SetFocus();
}

void TCadVendaClienteVista::EscolheDaGrade()
{
    if (lista_.IsEmpty()) return;
    ui_.Lista->SetVisible(false);
    HD::Toma(cabecalho_, SobFornecedor(), lista_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    ui_.Data->SetFocus();
}

void TCadVendaClienteVista::SaiDaGrade()
{
    ui_.Lista->SetVisible(false);
    // The CFOP follows the place of the customer the list stood on.
    if (!SobFornecedor()) ligacao_.TrocaCfop();
}

// ---- The shown document's partners ----------------------------------------------------------------

void TCadVendaClienteVista::MostraParceiros()
{
    const L::TParceiros p = HD::ParceirosDoCabecalho(db_, cabecalho_, Empresa("EMPRESA_COD_CONSUMIDOR"));
    // The flags are raised for the sides that have a partner, which makes the first search after
    // the document is shown a list-all one.
    listarTodosClientes_ = !CampoTexto(&cabecalho_, "COD_CLIENTE").isEmpty();
    listarTodosFornecedores_ = !CampoTexto(&cabecalho_, "COD_FORNECEDOR").isEmpty();
    if (p.SemCadastro) {
        ui_.Rotulo->SetCaption(QStringLiteral("Sem cadastro*"));
        valores_.SemCadastro = true;
    }
    Texto(ui_.Cliente, p.Cliente);
    if (p.ListaCliente) CadVendaColeta::AbreListaCliente(lista_, *p.ListaCliente);
    Texto(ui_.Fornecedor, p.Fornecedor);
}

void TCadVendaClienteVista::Mostra(bool vazio)
{
    // An empty plan code converts to 0, so both no plan and a code below 1 blank the plan.
    if (CampoTexto(&cabecalho_, "FORMAPGTO_CODIGO").toInt() < 1) ui_.Plano->SetText(QString());
    if (!vazio) MostraParceiros();
    else
        for (TEdit* e : {ui_.Cliente, ui_.Fornecedor}) e->SetText(QString());
    // Checked with its click muted: showing a document must not run the reaction meant for the
    // user's own choice.
    if (ui_.Plano->Visible() && CampoTexto(&cabecalho_, "FORMAPGTO_CODIGO").isEmpty()) {
        const vcl::TMutedEvent muted(ui_.Outras->OnClick);
        ui_.Outras->SetChecked(true);
    }
}

// The plan, its label and the two choices show and hide together; NaLinhaDaLista passes whether
// the customer's group has a fixed plan.
void TCadVendaClienteVista::PlanoVisivel(bool saida)
{
    for (TControl* c : std::initializer_list<TControl*>{ui_.Plano, ui_.PlanoRotulo, ui_.Fixas, ui_.Outras})
        c->SetVisible(saida);
}

void TCadVendaClienteVista::Limpa()
{
    for (TEdit* e : {ui_.Cliente, ui_.Fornecedor}) Texto(e, QString());
    ui_.Credito->SetVisible(false);
}

void TCadVendaClienteVista::Consumidor()
{
    const QString consumer = Empresa("EMPRESA_COD_CONSUMIDOR");
    if (!consumer.isEmpty() && Editando()) {
        Texto(ui_.Cliente, CadVendaDocumento::Consumidor(db_, cabecalho_, lista_, consumer.toInt(), valores_.Ocupado));
        EscondeLista();
    }
    Foca();
}

void TCadVendaClienteVista::SemCadastroDe(const QString& name)
{
    // Only the label and the name change here; the header and valores_.SemCadastro stay as they
    // were.
    ui_.Rotulo->SetCaption(QStringLiteral("Sem cadastro*"));
    Texto(ui_.Cliente, name);
}

void TCadVendaClienteVista::Foca()
{
    if (!ui_.Cliente->CanFocus()) return;
    ui_.Cliente->SetFocus();
    ui_.Cliente->SelectAll();
}

void TCadVendaClienteVista::AplicaParceiro()
{
    ui_.Rotulo->SetCaption(QStringLiteral("Cliente*"));
    const L::TParceiro p = HD::ParceiroDoCabecalho(db_, cabecalho_, lista_, Empresa("EMPRESA_RAMOATIVIDADE"),
                                                   Empresa("EMPRESA_COD_CONSUMIDOR"));
    // The fragrance is a laundry's alone.
    CadVendaCabecalhoEscrita::Grava(
        cabecalho_, SDH::CustomerBrings({p.Funcionario, p.Essencia.isEmpty() ? QVariant() : p.ComEssencia}));
    if (!p.Essencia.isEmpty()) {
        ui_.Essencia->SetCaption(p.Essencia);
        ui_.Essencia->Font().SetColor(p.EssenciaAzul ? clBlue : clBlack);
    }
    // The consumer register carries no credit, so both limits drop to 0 and the credit panel stays
    // hidden; a registered customer with a Limite of 150 gets it shown.
    if (p.Consumidor) {
        valores_.LimiteMensal = 0;
        valores_.Limite = 0;
    } else {
        const HD::TNaLista c = HD::NaLista(lista_, cabecalho_, valores_.Ocupado);
        Texto(ui_.Cliente, c.Nome);
        if (c.Encontrado) {
            valores_.LimiteMensal = c.LimiteMensal;
            valores_.Limite = c.Credito;
        }
        if (p.Fornecedor) Texto(ui_.Fornecedor, *p.Fornecedor);
        if (p.LimpaFornecedor) HD::GravaOcupado(cabecalho_, valores_.Ocupado, SDH::SupplierDropped().Columns());
    }
    // The credit panel.
    const bool credit = !p.Consumidor && valores_.Limite > 0;
    ui_.Credito->SetVisible(credit);
    if (credit) ligacao_.MostraCredito();
}

// ---- The registration -----------------------------------------------------------------------------

int TCadVendaClienteVista::AbreCadastro(const QVariant& code, std::function<void(TCadClientesF&)> prepare,
                                        QString* name)
{
    // -1 means nothing saved. It is reset before the form opens so that a code left by an earlier
    // registration is not taken for this one's.
    if (dadosF) dadosF->SavedCustomerCode = -1;
    TCadClientesF form(nullptr, &db_);
    if (dadosF) dadosF->CustomerToEdit = code.isNull() ? 0 : code.toInt();
    form.CustomerToEdit = code.isNull() ? 0 : code.toInt();
    if (prepare) prepare(form);
    form.ShowModal();
    // A code of 0 or more in the shared module wins; otherwise the form's own code and name are
    // returned. Callers take a negative result as a registration closed without saving.
    const bool shared = dadosF && dadosF->SavedCustomerCode >= 0;
    if (name) *name = shared ? dadosF->SavedCustomerName : form.SavedCustomerName;
    return shared ? dadosF->SavedCustomerCode : form.SavedCustomerCode;
}

// A register just saved: its name shown quietly, the list on it, its code on the header.
void TCadVendaClienteVista::MostraCadastrado(TEdit* edit, const QString& name, int code)
{
    const bool supplier = edit == ui_.Fornecedor;
    (supplier ? listarTodosFornecedores_ : listarTodosClientes_) = true;
    {
        const vcl::TMutedEvent muted(edit->OnEnter);
        Texto(edit, name);
        Procura(nullptr);
        // Procura shows the grid when the customer edit has the focus, so it is hidden again
        // afterwards.
        ui_.Lista->SetVisible(false);
    }
    CadVendaCabecalhoEscrita::Grava(cabecalho_, SDH::Partner(supplier, code));
}

// The register of the header's COD_CLIENTE or COD_FORNECEDOR.
void TCadVendaClienteVista::AlteraCadastro(const char* column)
{
    const QVariant code = cabecalho_.FieldByName(QLatin1String(column))->Value();
    AbreCadastro(code, nullptr);
    // The list is reopened whether or not anything was saved, so changed data shows up at once.
    CadVendaDocumento::ReabreNoCliente(lista_, code);
}

void TCadVendaClienteVista::NovoFornecedor()
{
    QString name;
    const int saved = AbreCadastro(
        QVariant(), [](TCadClientesF& form) { form.SupplierMode = true; }, &name);
    if (saved >= 0 && Editando()) {
        // Set before MostraCadastrado, since its Procura searches for the side that dono_ names.
        dono_ = ui_.Fornecedor;
        MostraCadastrado(ui_.Fornecedor, name, saved);
    }
    ui_.Data->SetFocus();
}

void TCadVendaClienteVista::Historico()
{
    const QVariant customer = cabecalho_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    SalesScreens::TLastPurchases& history = SalesScreens::LastPurchases();
    // LastPurchases() returns a hook by reference; as long as it is empty, a notice is shown
    // instead.
    if (!history) {
        CadVendaTela::Aviso(QStringLiteral("A tela \"Últimas Compras\" ainda não está disponível."));
        return;
    }
    history(customer.isNull() ? -1 : customer.toInt());
    ligacao_.Frente();
}

void TCadVendaClienteVista::NovoCliente()
{
    // The observation's first lines pre-fill the registration.
    const R::TObservationPrefill prefill =
        R::ObservationPrefill(cabecalho_.Active() ? ui_.Observacao->Lines().ToStringList() : QStringList());
    const bool supplier =
        (principalF && principalF->PurchaseMode) || CampoTexto(&cabecalho_, "ENTRADA_SAIDA") == R::Valor::Entrada;
    // The lines taken into the registration leave the observation before the form opens. Outside
    // edit the observation keeps them.
    if (prefill.Taken && Editando())
        HD::GravaOcupado(cabecalho_, valores_.Ocupado, SDH::ObservationLeft(prefill.Remaining).Columns());
    QString savedName;
    const int saved = AbreCadastro(
        QVariant(),
        [&](TCadClientesF& form) {
            form.SupplierMode = supplier;
            form.ReturnMode = !supplier;
            if (prefill.Taken) form.PrefillData = prefill.Data;
        },
        &savedName);
    // Worked out after the registration closes but before a saved code reaches the header. A
    // walk-in keeps its typed name, so no search is run for it.
    const bool walkIn = HD::SemCadastro(cabecalho_, Empresa("EMPRESA_COD_CONSUMIDOR"));
    if (saved >= 0 && Editando()) MostraCadastrado(ui_.Cliente, savedName, saved);
    else if (!walkIn) Procura(nullptr);
    if (ui_.Fornecedor->Visible()) ui_.Fornecedor->SetFocus();
    else ui_.Data->SetFocus();
    HD::NoCliente(lista_, cabecalho_);
    ligacao_.TrocaCfop();
}

// ---- Partner checks before a fiscal document ------------------------------------------------------

bool TCadVendaClienteVista::Valida(const QString& kind, const QString& remetente,
                                   const std::function<bool()>& transporte)
{
    // Each register read by its own code: the list holds the active customers only. The list still
    // follows the customer checked, as the documents built after the check read it.
    const QVariant headerCustomer = cabecalho_.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    // A function, not a value, because the register is read again after each correction in the
    // loop below.
    auto header = [&] { return L::ClienteFiscal(db_, headerCustomer); };
    const L::TClienteFiscal own = header();
    Reabre(headerCustomer);
    const bool transport = kind == QLatin1String("CTE") || kind == QLatin1String("MDFE");
    // transporte() runs for a CTE or MDFE alone, and before any customer check; an MDFE then ends
    // here with true.
    if (transport && !transporte()) return false;
    if (kind == QLatin1String("MDFE")) return true; // a manifest checks no customer
    const HD::TChecagem c =
        HD::Checagem(db_, {kind, cabecalho_.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), headerCustomer, own,
                           Empresa("EMPRESA_COD_CONSUMIDOR"), remetente, Empresa("ESTADO")});
    if (c.CfopErrado) {
        CadVendaTela::Aviso(QStringLiteral("Favor corrigir o CFOP!"));
        return false;
    }
    L::TClienteFiscal partner = c.Cadastro;
    Reabre(c.Parceiro);
    if (!c.Recusa.isEmpty()) {
        CadVendaTela::Aviso(c.Recusa);
        // The walk-in's name gives way to a registered customer, the document in edit for it.
        ligacao_.Alterar();
        ui_.Rotulo->SetCaption(QStringLiteral("Cliente*"));
        Texto(ui_.Cliente, QString());
        LigaCliente();
        valores_.SemCadastro = false;
        if (ui_.Cliente->CanFocus()) ui_.Cliente->SetFocus();
        return false;
    }
    // The registration opened on the missing field; the check after it closes decides.
    bool valid = true;
    // Each missing field gets one registration form. If the CEP is missing and is filled there,
    // the loop goes on to the address; if it is still missing, the loop stops and the document is
    // refused.
    for (const H::TCampoCliente field : H::CamposCliente) {
        const QString text = H::FaltaCliente(field, partner.Cadastro);
        if (text.isEmpty()) continue;
        CadVendaTela::Aviso(text);
        // The field's enum number picks the focus flag, so kFocoCadastro must keep the order of
        // TCampoCliente.
        AbreCadastro(c.Parceiro, [&](TCadClientesF& f) { f.*kFocoCadastro[int(field)] = true; });
        partner = header();
        Reabre(headerCustomer);
        valid = H::CorrigidoCliente(field, partner.Cadastro);
        if (!valid) break;
    }
    if (!valid) CadVendaTela::Aviso(QStringLiteral("Favor preencher os dados obrigatórios dos clientes!"));
    return valid;
}
