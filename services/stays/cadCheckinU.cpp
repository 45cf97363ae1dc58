// The check-in's controls, its opening in the two lines of business and the screen-wide keys.
#include "services/stays/cadCheckinU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StayModel.h"
#include "services/stays/StaysKeys.h"
#include "services/stays/cadCheckinRules.h"

namespace R = cadCheckinRules;

namespace {

// Without a width the label is only positioned and its size is left alone; with one it gets a
// fixed box 18 high.
TLabel* CkLabel(QWidget* parent, const QString& caption, int x, int y, int w = 0)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    if (w > 0) l->SetBounds(x, y, w, 18);
    else {
        l->SetLeft(x);
        l->SetTop(y);
    }
    return l;
}

// Creates a named control of any type under `parent`, which also owns it, so the form never
// deletes these controls itself. The coordinates are relative to that parent: inside a group box
// they count from the box, not from the form.
template <class T> T* CkBox(QWidget* parent, const char* name, int x, int y, int w, int h = 24)
{
    auto* c = new T(parent);
    c->SetName(QLatin1String(name));
    c->SetBounds(x, y, w, h);
    return c;
}

// A fixed drop-down takes no free text, so a value is chosen by its index in the items. A text
// missing from the items cannot be shown.
TComboBox* CkList(QWidget* parent, const char* name, int x, int y, int w, const QStringList& items = {})
{
    auto* c = CkBox<TComboBox>(parent, name, x, y, w);
    c->SetStyle(csDropDownList);
    c->SetCharCase(ecUpperCase);
    c->Items().AddStrings(items);
    return c;
}

// The masks follow the VCL format. The part after the first semicolon says whether Text keeps the
// literals: with 1 an empty date still contains its slashes, with 0 only the typed characters come
// back. The last part is the character shown for an open position.
TMaskEdit* CkMasked(QWidget* parent, const char* name, const QString& mask, int x, int y, int w)
{
    auto* m = CkBox<TMaskEdit>(parent, name, x, y, w);
    m->SetEditMask(mask);
    return m;
}

// The grids are for choosing only: a whole row is selected and editing is taken out of the
// options, besides the read-only flag.
TDBGrid* CkGrid(QWidget* parent, const char* name, TDataSource* source, int x, int y, int w, int h)
{
    auto* g = CkBox<TDBGrid>(parent, name, x, y, w, h);
    g->SetDataSource(source);
    g->SetReadOnly(true);
    g->SetOptions((g->Options() | dgRowSelect) & ~dgEditing);
    return g;
}

} // namespace

// Builds the form in a fixed order: settings, queries with their data sources, controls, then
// handlers. The grids need the data sources when they are created, and Connect needs every
// control. When `db` is null the connection comes from dadosF, so one of the two must exist.
TcadCheckinF::TcadCheckinF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadCheckinF"));
    SetCaption(QStringLiteral("Check-IN"));
    SetClientSize(1008, 636);
    SetPosition(poScreenCenter);
    // The form sees keys before the focused control does, which is what lets FormKeyDown answer F4
    // from any field.
    SetKeyPreview(true);

    if (dadosF) {
        // Gives an empty text for a missing or closed query and for an unknown column, so a
        // company row that cannot be read leaves the settings blank instead of failing. A blank
        // line of business then opens the hotel layout.
        auto text = [](TQuery* q, const char* column) {
            TField* f = q && q->Active() ? q->FindField(QLatin1String(column)) : nullptr;
            return f ? f->AsString().trimmed() : QString();
        };
        TQuery* e = dadosF->qryEmpresa;
        LineOfBusiness = text(e, "EMPRESA_RAMOATIVIDADE");
        DueHour = text(e, "EMPRESA_HR_VENC_DIARIA");
        TradeName = text(e, "FANTASIA");
        if (TField* f = e && e->Active() ? e->FindField(QStringLiteral("CACAMBA_VAZIA")) : nullptr)
            EmptyContainerPrice = rtl::Currency(f->AsFloat());
        UserCode = dadosF->UserCode;
        UserName = dadosF->UserLogin;
        FormNumberControl = dadosF->HasServiceOrderControl;
        MaxDiscount = dadosF->MaxDiscount;
        Supervisor = dadosF->IsSupervisor;
        ReceivablesRight = text(dadosF->qryUsuarios, "RECEBER") == QLatin1String("S");
    }
    LetterWord = FuncoesU::MiravSetting(QStringLiteral("CheckinLetraEmpresa"));
    LetterPreset = FuncoesU::MiravSetting(QStringLiteral("CheckinLetra"));

    // Queries and data sources are deleted by hand in the destructor; one added here needs its
    // counterpart there. Only the product and list queries get their SQL at this point, and none
    // of them is opened.
    qryClientes = new TQuery(db_);
    dsClientes = new TDataSource(qryClientes);
    qryProdutos = new TQuery(db_);
    for (const QString& line : R::ProductSearchLines()) qryProdutos->SQL.Add(line);
    dsProdutos = new TDataSource(qryProdutos);
    qryLista = new TQuery(db_);
    for (const QString& line : R::ListLines()) qryLista->SQL.Add(line);
    dsLista = new TDataSource(qryLista);
    qryBairros = new TQuery(db_);
    dsBairros = new TDataSource(qryBairros);

    tmBusca = new TTimer(this);
    // Kept off while the form is being built, so no search can fire before the controls and
    // handlers exist.
    tmBusca->SetEnabled(false);
    tmBusca->SetInterval(300);

    // The order also sets the stacking: CreateBottom comes after the others so that the customer
    // grid it makes lies over their controls.
    CreateTop();
    CreateTerms();
    CreateServices();
    CreateBottom();
    Connect();
}

// The grids belong to the form and are destroyed after this body, so they must let go of their
// data sources before those are deleted. Each data source goes before the query it points to.
TcadCheckinF::~TcadCheckinF()
{
    for (TDBGrid* g : {grdClientes, grdProdutos, grdLista, grdBairros}) g->SetDataSource(nullptr);
    delete dsClientes;
    delete qryClientes;
    delete dsProdutos;
    delete qryProdutos;
    delete dsLista;
    delete qryLista;
    delete dsBairros;
    delete qryBairros;
}

// The one switch between the two businesses. The comparison is exact, cedilla and capitals
// included, and any other text, the empty one too, means hotel.
bool TcadCheckinF::Containers() const { return LineOfBusiness == QStringLiteral("CAÇAMBAS"); }

// The customer block, shared by both businesses. Handlers are not connected yet, so the texts and
// check marks set here start no search and no calculation.
void TcadCheckinF::CreateTop()
{
    lblCliente = CkLabel(this, QStringLiteral("Cliente*:"), 8, 12, 60);
    edtCliente = CkBox<TEdit>(this, "edtCliente", 70, 8, 380);
    edtCliente->SetCharCase(ecUpperCase);
    edtCliente->SetMaxLength(60);
    rbContenha = CkBox<TRadioButton>(this, "rbContenha", 458, 2, 110, 17);
    rbContenha->SetCaption(QStringLiteral("&Contenha..."));
    // One of the two search modes has to be ticked from the start; "contains" is the default.
    rbContenha->SetChecked(true);
    rbIniciaCom = CkBox<TRadioButton>(this, "rbIniciaCom", 458, 19, 110, 17);
    rbIniciaCom->SetCaption(QStringLiteral("&Inicia com..."));
    btnNovo = CkBox<TButton>(this, "btnNovo", 572, 6, 70, 28);
    btnNovo->SetCaption(QStringLiteral("&Novo"));
    lblCpf = CkLabel(this, QString(), 70, 36, 310);
    lblCpf->SetName(QStringLiteral("lblCpf"));
    // Empty until a customer is chosen: the form file's sample figure is no debt of anybody.
    lblDebito = CkLabel(this, QString(), 386, 36, 170);
    lblDebito->SetName(QStringLiteral("lblDebito"));
    btnVerDebitos = CkBox<TButton>(this, "btnVerDebitos", 560, 34, 90, 22);
    btnVerDebitos->SetCaption(QStringLiteral("Ver Débitos"));
    // Hidden at creation, like the credit label below, since no customer is chosen yet.
    btnVerDebitos->SetVisible(false);
    lblCredito = CkLabel(this, QStringLiteral("Crédito Atual: 0,00"), 656, 36, 160);
    lblCredito->SetName(QStringLiteral("lblCredito"));
    lblCredito->SetVisible(false);

    lblCreditoAtual = CkLabel(this, QStringLiteral("Crédito Atual:"), 660, 64, 90);
    edtCreditoAtual = CkBox<TFlatEdit>(this, "edtCreditoAtual", 660, 82, 90);
    // The current credit is for display: it is read-only and left out of the tab order, so Tab
    // goes past it to the field for added credit.
    edtCreditoAtual->SetMirav_Tipo(Tmiravtipo::Moeda);
    edtCreditoAtual->SetReadOnly(true);
    edtCreditoAtual->SetTabStop(false);
    lblAdicCredito = CkLabel(this, QStringLiteral("Adic.Crédito:"), 660, 110, 90);
    edtAdicCredito = CkBox<TFlatEdit>(this, "edtAdicCredito", 660, 128, 90);
    edtAdicCredito->SetMirav_Tipo(Tmiravtipo::Moeda);
    lblObsCliente = CkLabel(this, QStringLiteral("Observações do Cliente"), 760, 8, 240);
    mmObsCliente = CkBox<TMemo>(this, "mmObsCliente", 760, 28, 250, 150);
}

// Creates the fields of both businesses together, some in the same spot: the room label and edit
// sit where the rental type box is. FormShow must apply one of the layouts afterwards, which hides
// the set that is not used.
void TcadCheckinF::CreateTerms()
{
    lblApartamento = CkLabel(this, QStringLiteral("Apartamento*:"), 8, 68, 90);
    edtApartamento = CkBox<TEdit>(this, "edtApartamento", 8, 86, 90);
    StaysKeys::DigitsOnly(edtApartamento);
    gbTipo = CkBox<TGroupBox>(this, "gbTipo", 8, 62, 170, 46);
    cbLocacao = CkBox<TCheckBox>(gbTipo, "cbLocacao", 8, 20, 76, 20);
    cbLocacao->SetCaption(QStringLiteral("Locação"));
    cbOutros = CkBox<TCheckBox>(gbTipo, "cbOutros", 90, 20, 70, 20);
    cbOutros->SetCaption(QStringLiteral("Outros"));
    lblPessoas = CkLabel(this, QStringLiteral("Qtde.Pessoas*:"), 106, 68, 100);
    edtPessoas = CkBox<TEdit>(this, "edtPessoas", 106, 86, 70);
    StaysKeys::DigitsOnly(edtPessoas);

    lblTamanho = CkLabel(this, QStringLiteral("Tamanho*:"), 8, 114, 80);
    cbTamanho = CkList(this, "cbTamanho", 8, 132, 80, StayModel::ContainerSizes());
    lblFormaPgto = CkLabel(this, QStringLiteral("Forma Pgto*"), 94, 114, 150);
    cbFormaPgto = CkList(this, "cbFormaPgto", 94, 132, 150);
    cbCombinada = CkBox<TCheckBox>(this, "cbCombinada", 250, 134, 62, 20);
    cbCombinada->SetCaption(QStringLiteral("Comb."));
    lblDias = CkLabel(this, QStringLiteral("Dias*"), 316, 114, 50);
    cbDias = CkList(this, "cbDias", 316, 132, 60);
    lblOS = CkLabel(this, QStringLiteral("O.S."), 382, 114, 70);
    edtOS = CkBox<TEdit>(this, "edtOS", 382, 132, 70);
    StaysKeys::DigitsOnly(edtOS);
    lblLetra = CkLabel(this, QStringLiteral("Letra"), 458, 114, 40);
    edtLetra = CkBox<TEdit>(this, "edtLetra", 458, 132, 40);
    edtLetra->SetCharCase(ecUpperCase);
    edtLetra->SetMaxLength(2);
    btnMensalista = CkBox<TButton>(this, "btnMensalista", 504, 130, 150, 28);
    btnMensalista->SetCaption(QStringLiteral("Mensalista 1ª Locação"));
    btnMensalista->SetVisible(false);
    lblMovimento = CkLabel(this, QStringLiteral("Tipo"), 190, 68, 50);
    // The first entry, ENT, is preselected and the list starts hidden. ENT is also the default
    // movement of TRentalOrder.
    cbMovimento = CkList(this, "cbMovimento", 190, 86, 70, {"ENT", "TRC", "RET"});
    cbMovimento->SetItemIndex(0);
    lblMovimento->SetVisible(false);
    cbMovimento->SetVisible(false);
    lblFormaVermelha = CkLabel(this, QStringLiteral("FORMA DE PGTO"), 94, 158, 110);
    lblFormaVermelha->Font().SetColor(clRed);
    lblFormaVermelha->SetVisible(false);
    lblCombinadoVermelho = CkLabel(this, QStringLiteral("COMBINADO "), 250, 158, 90);
    lblCombinadoVermelho->Font().SetColor(clRed);
    lblCombinadoVermelho->SetVisible(false);

    lblValor = CkLabel(this, QStringLiteral("Valor Diária*:"), 8, 176, 100);
    edtValor = CkBox<TEdit>(this, "edtValor", 8, 194, 100);
    edtValor->SetText(QStringLiteral("0,00"));
    lblQtde = CkLabel(this, QStringLiteral("Qtde:"), 114, 176, 40);
    edtQtde = CkBox<TEdit>(this, "edtQtde", 114, 194, 40);
    // Two digits at most, so a single order holds no more than 99 containers.
    edtQtde->SetMaxLength(2);
    edtQtde->SetText(QStringLiteral("1"));
    StaysKeys::DigitsOnly(edtQtde);
    lblTamanho2 = CkLabel(this, QStringLiteral("Tam. 2ª Caçamba*:"), 160, 176, 130);
    cbTamanho2 = CkList(this, "cbTamanho2", 160, 194, 80, StayModel::ContainerSizes());
    lblValor2 = CkLabel(this, QStringLiteral("Valor.*:"), 296, 176, 90);
    edtValor2 = CkBox<TEdit>(this, "edtValor2", 296, 194, 90);
    edtValor2->SetText(QStringLiteral("0,00"));
    // The second container's fields stay hidden at first. The list type is spelled out because
    // labels, lists and edits have different pointer types and the compiler cannot find the common
    // base by itself.
    for (TControl* c : std::initializer_list<TControl*>{lblTamanho2, cbTamanho2, lblValor2, edtValor2})
        c->SetVisible(false);
    cbVazia = CkBox<TCheckBox>(this, "cbVazia", 396, 196, 90, 20);
    cbVazia->SetCaption(QStringLiteral("Ret.Vazia"));
}

// Everything here is a child of the group box, so its coordinates count from the box, and hiding
// the box in HotelLayout hides the whole block at once.
void TcadCheckinF::CreateServices()
{
    gbServicos = CkBox<TGroupBox>(this, "gbServicos", 8, 226, 1000, 170);
    QWidget* g = gbServicos;
    lblProduto = CkLabel(g, QStringLiteral("Outros Serviços:"), 8, 20, 110);
    edtProduto = CkBox<TEdit>(g, "edtProduto", 8, 38, 330);
    edtProduto->SetCharCase(ecUpperCase);
    CkLabel(g, QStringLiteral("Qtd.*:"), 344, 20, 60);
    edtQtdProduto = CkBox<TEdit>(g, "edtQtdProduto", 344, 38, 60);
    CkLabel(g, QStringLiteral("Und.*:"), 410, 20, 60);
    cbUnidade = CkList(g, "cbUnidade", 410, 38, 64, R::Units());
    CkLabel(g, QStringLiteral("Unit.*:"), 480, 20, 80);
    edtUnitario = CkBox<TEdit>(g, "edtUnitario", 480, 38, 80);
    CkLabel(g, QStringLiteral("Total*:"), 566, 20, 80);
    edtTotalProduto = CkBox<TEdit>(g, "edtTotalProduto", 566, 38, 80);
    // Amounts start as a readable zero instead of an empty text. OnExit is not connected yet, so
    // nothing is recalculated.
    for (TEdit* e : {edtQtdProduto, edtUnitario, edtTotalProduto}) e->SetText(QStringLiteral("0,00"));
    btnAdicionar = CkBox<TButton>(g, "btnAdicionar", 652, 36, 90, 28);
    btnAdicionar->SetCaption(QStringLiteral("Adicionar"));
    btnConsultaProduto = CkBox<TButton>(g, "btnConsultaProduto", 748, 36, 150, 28);
    btnConsultaProduto->SetCaption(QStringLiteral(" Consulta Produto   "));
    grdLista = CkGrid(g, "grdLista", dsLista, 8, 68, 740, 96);
    grdLista->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto / Serviço"), 330);
    grdLista->AddColumn(QStringLiteral("TEMPENTREGA_QTDE"), QStringLiteral("Qtde"), 80);
    grdLista->AddColumn(QStringLiteral("TEMPENTREGA_UND"), QStringLiteral("UND"), 60);
    grdLista->AddColumn(QStringLiteral("TEMPENTREGA_UNIT"), QStringLiteral("Vlr.Unit."), 100);
    grdLista->AddColumn(QStringLiteral("TEMPENTREGA_TOTAL"), QStringLiteral("Total"), 100);
    // Over the list, just under the text while a search shows.
    grdProdutos = CkGrid(g, "grdProdutos", dsProdutos, 8, 62, 640, 104);
    grdProdutos->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 380);
    grdProdutos->AddColumn(QStringLiteral("UNIDADE"), QStringLiteral("Und"), 60);
    grdProdutos->AddColumn(QStringLiteral("VL_VENDA"), QStringLiteral("Valor"), 100);
    grdProdutos->SetVisible(false);
}

// The whole block hangs on `y`. The services box ends at 226 + 170 = 396, so 404 leaves a gap of
// 8; moving the box or changing its height means changing this number too.
void TcadCheckinF::CreateBottom()
{
    const int y = 404;
    lblEntrada = CkLabel(this, QStringLiteral("Data Entrada*:"), 8, y, 110);
    edtDtEntrada = CkMasked(this, "edtDtEntrada", QStringLiteral("99/99/99;1;_"), 8, y + 18, 76);
    edtHrEntrada = CkMasked(this, "edtHrEntrada", QStringLiteral("99:99;1;_"), 88, y + 18, 52);
    lblSaida = CkLabel(this, QStringLiteral("Previsão Saída*:"), 150, y, 120);
    edtDtSaida = CkMasked(this, "edtDtSaida", QStringLiteral("99/99/99;1;_"), 150, y + 18, 76);
    edtHrSaida = CkMasked(this, "edtHrSaida", QStringLiteral("99:99;1;_"), 230, y + 18, 52);
    lblEntrega = CkLabel(this, QStringLiteral("Dt.Entrega:"), 292, y, 100);
    edtDtEntrega = CkMasked(this, "edtDtEntrega", QStringLiteral("99/99/99;1;_"), 292, y + 18, 76);
    edtHrEntrega = CkMasked(this, "edtHrEntrega", QStringLiteral("99:99;1;_"), 372, y + 18, 52);
    // Only the starting value for rentals; HotelLayout replaces it with 12:00.
    edtHrEntrega->SetText(QStringLiteral("00:00"));

    lblHospedes = CkLabel(this, QStringLiteral("Hóspede(s):"), 8, y + 48, 110);
    // At 500 wide this edit reaches x = 508 and would cover the neighbourhood edit at 304. The
    // layouts correct that: 289 for containers, ending at 297, and 400 for the hotel, where the
    // neighbourhood is hidden.
    edtHospedes = CkBox<TEdit>(this, "edtHospedes", 8, y + 66, 500);
    edtHospedes->SetCharCase(ecUpperCase);
    lblBairro = CkLabel(this, QStringLiteral("Bairro"), 304, y + 48, 60);
    edtBairro = CkBox<TEdit>(this, "edtBairro", 304, y + 66, 200);
    edtBairro->SetCharCase(ecUpperCase);
    btnAtualizarBairro = CkBox<TButton>(this, "btnAtualizarBairro", 508, y + 64, 130, 28);
    btnAtualizarBairro->SetCaption(QStringLiteral("Atualizar Cadastro"));
    btnAtualizarBairro->SetEnabled(false);
    lblCep = CkLabel(this, QStringLiteral("CEP"), 644, y + 48, 40);
    edtCep = CkBox<TEdit>(this, "edtCep", 644, y + 66, 90);
    edtCep->SetMaxLength(10);

    lblFalarCom = CkLabel(this, QStringLiteral("Entregar para:"), 8, y + 96, 110);
    edtFalarCom = CkBox<TEdit>(this, "edtFalarCom", 8, y + 114, 200);
    edtFalarCom->SetCharCase(ecUpperCase);
    lblTelefone = CkLabel(this, QStringLiteral("Telefone:"), 214, y + 96, 90);
    // The 0 in the mask leaves the parentheses out of Text, so the digits come back alone, unlike
    // the date and time masks above.
    edtTelefone = CkMasked(this, "edtTelefone", QStringLiteral("(99)999999999;0;_"), 214, y + 114, 120);
    lblTelefone2 = CkLabel(this, QStringLiteral("Telefone 2:"), 340, y + 96, 90);
    edtTelefone2 = CkMasked(this, "edtTelefone2", QStringLiteral("(99)999999999;0;_"), 340, y + 114, 120);
    lblObs = CkLabel(this, QStringLiteral("Observações:"), 466, y + 96, 100);
    edtObs = CkBox<TEdit>(this, "edtObs", 466, y + 114, 268);
    edtObs->SetCharCase(ecUpperCase);
    // The same length at which the save cuts VENDAITEM_OBSERVACAO, so a text within this limit is
    // stored whole.
    edtObs->SetMaxLength(150);

    lblTotalCacambas = CkLabel(this, QStringLiteral("Total Caçambas"), 744, y, 120);
    edtTotalCacambas = CkBox<TEdit>(this, "edtTotalCacambas", 744, y + 18, 120);
    lblTotalServicos = CkLabel(this, QStringLiteral("Total Serviços/Produt."), 744, y + 48, 150);
    edtTotalServicos = CkBox<TEdit>(this, "edtTotalServicos", 744, y + 66, 120);
    lblTotalGeral = CkLabel(this, QStringLiteral("Total Geral"), 744, y + 96, 120);
    edtTotalGeral = CkBox<TEdit>(this, "edtTotalGeral", 744, y + 114, 120);
    for (TEdit* e : {edtTotalCacambas, edtTotalServicos, edtTotalGeral}) e->SetText(QStringLiteral("0,00"));
    btnConcluir = CkBox<TButton>(this, "btnConcluir", 872, y + 180, 130, 36);
    btnConcluir->SetCaption(QStringLiteral("F4 - Concluir"));

    // The look-ups float over what lies under their text.
    grdClientes = CkGrid(this, "grdClientes", dsClientes, 70, 34, 930, 220);
    grdClientes->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Razão"), 250);
    grdClientes->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 170);
    grdClientes->AddColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ/CPF"), 120);
    grdClientes->AddColumn(QStringLiteral("TELEFONE_RESIDENCIAL"), QStringLiteral("Telefone"), 100);
    grdClientes->AddColumn(QStringLiteral("CELULAR"), QStringLiteral("Celular"), 100);
    grdClientes->AddColumn(QStringLiteral("ENDERECO_RESIDENCIAL"), QStringLiteral("Endereço"), 170);
    grdClientes->SetVisible(false);
    // Placed right under its edit, which starts at y + 66 and is 24 high, hence y + 90. It is
    // created last so that it covers the fields below it while it shows.
    grdBairros = CkGrid(this, "grdBairros", dsBairros, 304, y + 90, 300, 120);
    grdBairros->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    grdBairros->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Bairro"), 220);
    grdBairros->SetVisible(false);
}

// Ties events to methods. Called once, after all controls exist, since it dereferences them
// directly. In the key handlers, setting `k` to 0 marks the key as used, so the control does not
// act on it as well.
void TcadCheckinF::Connect()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    tmBusca->OnTimer = [this](TObject*) { tmBuscaTimer(); };

    edtCliente->OnEnter = [this](TObject*) { edtClienteEnter(); };
    edtCliente->OnExit = [this](TObject*) { edtClienteExit(); };
    edtCliente->OnChange = [this](TObject*) { edtClienteChange(); };
    edtCliente->OnKeyDown = [this](TObject*, Word& k, TShiftState) { edtClienteKeyDown(k); };
    // Changing the search mode sends the user back to the text to go on typing. The CanFocus test
    // avoids focusing the edit while it cannot take the focus.
    for (TRadioButton* r : {rbContenha, rbIniciaCom})
        r->OnClick = [this](TObject*) {
            if (edtCliente->CanFocus()) edtCliente->SetFocus();
        };
    grdClientes->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            ChooseCustomer(false);
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtCliente->SetFocus();
        }
    };
    grdClientes->OnDblClick = [this](TObject*) { ChooseCustomer(true); };
    grdClientes->OnExit = [this](TObject*) { grdClientesExit(); };
    // Customers marked as blocked appear white on red. The colours have to be set before the
    // default drawing, which paints with whatever the canvas holds at that moment.
    grdClientes->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column,
                                           TGridDrawState state) {
        if (qryClientes->FieldByName(QStringLiteral("CLI_BLOQUEADO"))->AsString().trimmed() == QLatin1String("S")) {
            grdClientes->Canvas()->Brush().SetColor(clRed);
            grdClientes->Canvas()->Font().SetColor(clWhite);
        }
        grdClientes->DefaultDrawColumnCell(rect, col, column, state);
    };
    btnNovo->OnClick = [this](TObject*) { btnNovoClick(); };
    btnVerDebitos->OnClick = [this](TObject*) { btnVerDebitosClick(); };
    // Typed letters are turned to capitals one by one through the key reference; text set from
    // code does not pass through here.
    mmObsCliente->OnKeyPress = [](TObject*, QChar& key) { key = key.toUpper(); };

    edtBairro->OnEnter = [this](TObject*) { edtBairroEnter(); };
    edtBairro->OnChange = [this](TObject*) { edtBairroChange(); };
    edtBairro->OnKeyDown = [this](TObject*, Word& k, TShiftState) { edtBairroKeyDown(k); };
    edtBairro->OnExit = [this](TObject*) { edtBairroExit(); };
    grdBairros->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            TakeNeighbourhood();
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtCep->SetFocus();
        }
    };
    grdBairros->OnDblClick = [this](TObject*) { TakeNeighbourhood(); };
    // A code of -1 means no neighbourhood was chosen. The text is then cleared, so that a name
    // cannot stay on screen without a code behind it.
    grdBairros->OnExit = [this](TObject*) {
        grdBairros->SetVisible(false);
        if (NeighbourhoodCode == -1) edtBairro->Clear();
    };
    btnAtualizarBairro->OnClick = [this](TObject*) { btnAtualizarBairroClick(); };

    edtApartamento->OnChange = [this](TObject*) { RoomRate(); };
    // The number of guests takes part in the price only in the hotel; in rentals the field is
    // hidden and must not start a room rate.
    edtPessoas->OnChange = [this](TObject*) {
        if (!Containers()) RoomRate();
    };
    // Size, second size, payment form, days and the combined mark all lead to the same
    // RentalPrice. A new field that affects the price should be connected the same way.
    cbTamanho->OnChange = [this](TObject*) { RentalPrice(); };
    cbTamanho2->OnChange = [this](TObject*) { RentalPrice(); };
    cbFormaPgto->OnChange = [this](TObject*) { RentalPrice(); };
    cbDias->OnChange = [this](TObject*) { RentalPrice(); };
    // Remembers whether the days list is dropped down, so that other methods can tell browsing in
    // the open list from a finished choice.
    cbDias->OnDropDown = [this](TObject*) { daysOpen_ = true; };
    cbDias->OnCloseUp = [this](TObject*) { daysOpen_ = false; };
    cbCombinada->OnClick = [this](TObject*) { RentalPrice(); };
    cbVazia->OnClick = [this](TObject*) { EmptyContainer(); };
    cbLocacao->OnClick = [this](TObject*) { KindChanged(); };
    // Return goes on to the next field and Escape back to the previous one, as in the lists below.
    // Delete is the way to empty a drop-down list, which has no text to erase; here it also
    // unticks the rental, because the size belongs to it.
    cbTamanho->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            cbTamanho->SetItemIndex(-1);
            cbLocacao->SetChecked(false);
        } else if (k == VK_RETURN) {
            k = 0;
            cbFormaPgto->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            // The type box can be hidden, and a hidden control cannot take the focus, so Escape
            // then goes back to the customer.
            if (gbTipo->Visible()) cbLocacao->SetFocus();
            else edtCliente->SetFocus();
        }
    };
    cbFormaPgto->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            // The index is cleared from code, so the price is recalculated by an explicit call
            // instead of waiting for a change made by the user.
            cbFormaPgto->SetItemIndex(-1);
            RentalPrice();
        } else if (k == VK_RETURN) {
            k = 0;
            cbCombinada->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            cbTamanho->SetFocus();
        }
    };
    cbDias->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            cbDias->SetItemIndex(-1);
        } else if (k == VK_RETURN) {
            k = 0;
            edtOS->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            cbCombinada->SetFocus();
        }
    };
    cbTamanho2->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            edtValor2->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtValor->SetFocus();
        }
    };
    cbMovimento->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            edtValor->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            cbDias->SetFocus();
        }
    };
    edtValor->OnEnter = [this](TObject*) { ValueEnter(); };
    edtValor->OnExit = [this](TObject*) { ValueExit(); };
    // The totals follow each keystroke, so Totals has to cope with half-typed amounts and with an
    // empty text.
    edtValor->OnChange = [this](TObject*) { Totals(); };
    edtValor2->OnEnter = [this](TObject*) { Value2Enter(); };
    edtValor2->OnExit = [this](TObject*) { Value2Exit(); };
    edtValor2->OnChange = [this](TObject*) { Totals(); };
    edtQtde->OnChange = [this](TObject*) { Totals(); };
    // The field may be empty while the user retypes it; only on leaving does an empty quantity
    // become 1.
    edtQtde->OnExit = [this](TObject*) {
        if (edtQtde->Text().trimmed().isEmpty()) edtQtde->SetText(QStringLiteral("1"));
    };
    for (TMaskEdit* e : {edtDtEntrada, edtHrEntrada, edtHrEntrega}) e->OnExit = [this](TObject*) { PlannedExit(); };
    // The time is settled from the delivery date first, so that PlannedExit runs with the final
    // text and not with the one left from before.
    edtDtEntrega->OnExit = [this](TObject*) {
        edtHrEntrega->SetText(R::DeliveryTime(edtDtEntrega->Text(), edtHrEntrega->Text()));
        PlannedExit();
    };

    edtProduto->OnEnter = [this](TObject*) { edtProdutoEnter(); };
    edtProduto->OnChange = [this](TObject*) { edtProdutoChange(); };
    edtProduto->OnKeyDown = [this](TObject*, Word& k, TShiftState) { edtProdutoKeyDown(k); };
    edtProduto->OnExit = [this](TObject*) { edtProdutoExit(); };
    // Runs whenever the current row of the product query changes, by key, by mouse or by a new
    // search, so ProductRow must also expect an empty result.
    dsProdutos->OnDataChange = [this](TDataSource*, TField*) { ProductRow(); };
    // Both grids share ListKeyDown. `g` is captured by value because the loop variable is gone by
    // the time a key arrives.
    for (TDBGrid* g : {grdProdutos, grdLista}) {
        g->OnKeyDown = [this, g](TObject*, Word& k, TShiftState) {
            // Tab in the list moves on along the tab order: taking "the product" there refilled the
            // text with the last product found and sent the focus back to the quantity.
            if (k == VK_TAB && g == grdLista) return;
            ListKeyDown(k);
        };
    }
    grdProdutos->OnDblClick = [this](TObject*) { TakeProduct(); };
    // With a product chosen, its full name replaces the search text; if the query is closed or
    // empty, the typed text stays. silent_ is raised around the change so that it can be told from
    // typing, and the price tables are offered only after it is lowered.
    grdProdutos->OnExit = [this](TObject*) {
        grdProdutos->SetVisible(false);
        if (ProductCode >= 1) {
            silent_ = true;
            edtProduto->SetText(qryProdutos->Active() && !qryProdutos->IsEmpty()
                                    ? qryProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString()
                                    : edtProduto->Text());
            silent_ = false;
            OfferPriceTables();
        }
    };
    edtQtdProduto->OnExit = [this](TObject*) { QtdExit(); };
    edtUnitario->OnExit = [this](TObject*) { UnitarioExit(); };
    // The product total and the three order totals share one exit handler, so a change to
    // TotalProdutoExit affects all four fields.
    for (TEdit* e : {edtTotalProduto, edtTotalCacambas, edtTotalServicos, edtTotalGeral})
        e->OnExit = [this](TObject*) { TotalProdutoExit(); };
    cbUnidade->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            edtTotalProduto->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtUnitario->SetFocus();
        }
    };
    btnAdicionar->OnClick = [this](TObject*) { btnAdicionarClick(); };
    btnConsultaProduto->OnClick = [this](TObject*) { btnConsultaProdutoClick(); };
    // FormKeyDown reaches the same handler through the button's Click, so saving has one entry
    // point for mouse and keyboard.
    btnConcluir->OnClick = [this](TObject*) { btnConcluirClick(); };
}

// Prepares a new check-in each time the form is shown. silent_ is up while the common fields are
// filled and comes down before the focus and the layout, which may need the handlers to work.
void TcadCheckinF::FormShow(TObject*)
{
    silent_ = true;
    // 1: the user's list starts empty.
    StayModel::ClearEntries(*db_, UserCode);
    // Opened only after the user's rows are deleted; the other way round the grid would still show
    // entries left from before.
    OpenList();
    // 2, 3: phone and address; the customer remarks in rentals.
    lblTelefone->SetVisible(true);
    edtTelefone->SetVisible(true);
    edtHospedes->SetVisible(true);
    lblObsCliente->SetVisible(Containers());
    mmObsCliente->SetVisible(Containers());
    // The containers window is wider to make room for the remarks memo, which reaches x = 1010.
    SetWidth(Containers() ? 1022 : 759);
    // 4.
    if (dadosF) dadosF->KeepEnterKey = false;
    // 5.
    lblOS->SetVisible(true);
    edtOS->SetVisible(true);
    // 6: the entry now, or the end of the replaced line; the exit tomorrow.
    const QDate today = Today.isValid() ? Today : QDate::currentDate();
    // A swap starts where the replaced line ended, provided that moment is valid. Otherwise a
    // preset Today replaces only the date; the time still comes from the clock.
    const QDateTime start = SwapMode && SwapDateTime.isValid() ? SwapDateTime : QDateTime(today, QTime::currentTime());
    edtDtEntrada->SetText(R::DateText(start.date()));
    edtHrEntrada->SetText(R::TimeText(start.time()));
    // Counted from today and not from `start`, so an earlier swap moment does not move it: if
    // today is 31/12, the exit is 01/01.
    edtDtSaida->SetText(R::DateText(today.addDays(1)));
    // 7.
    edtApartamento->SetText(RoomChoice);
    silent_ = false;
    // Focus goes to the customer before the layout runs, so the layout can still move it, as
    // ContainersLayout does for a swap.
    edtCliente->SetFocus();
    if (Containers()) ContainersLayout();
    else HotelLayout();
    // The room was filled in above while silent_ was up, so its rate is asked for here, once the
    // layout is in place.
    if (!Containers() && !RoomChoice.isEmpty()) RoomRate();
}

// Hides the rental controls and closes the gaps they leave. A control added for rentals only has
// to be added to this list too, or it will show up in the hotel window.
void TcadCheckinF::HotelLayout()
{
    for (TControl* c : std::initializer_list<TControl*>{btnAtualizarBairro,
                                                        lblTamanho,
                                                        cbTamanho,
                                                        lblCep,
                                                        edtCep,
                                                        lblFalarCom,
                                                        edtFalarCom,
                                                        lblTelefone,
                                                        edtTelefone,
                                                        lblEntrega,
                                                        edtDtEntrega,
                                                        edtHrEntrega,
                                                        lblFormaPgto,
                                                        cbFormaPgto,
                                                        cbCombinada,
                                                        lblDias,
                                                        cbDias,
                                                        lblOS,
                                                        edtOS,
                                                        gbServicos,
                                                        lblTotalCacambas,
                                                        edtTotalCacambas,
                                                        lblTotalServicos,
                                                        edtTotalServicos,
                                                        lblTotalGeral,
                                                        edtTotalGeral,
                                                        cbVazia,
                                                        gbTipo,
                                                        lblLetra,
                                                        edtLetra,
                                                        lblQtde,
                                                        edtQtde,
                                                        lblBairro,
                                                        edtBairro,
                                                        lblTelefone2,
                                                        edtTelefone2,
                                                        lblObs,
                                                        edtObs})
        c->SetVisible(false);
    edtApartamento->SetEnabled(true);
    // The guests take the place of the size.
    lblPessoas->SetBounds(lblTamanho->Left(), lblTamanho->Top(), 100, 18);
    // Takes the position from the hidden size list instead of repeating numbers, so the two stay
    // aligned if CreateTerms changes.
    edtPessoas->SetBounds(cbTamanho->Left(), cbTamanho->Top(), 70, 24);
    edtHospedes->SetWidth(400);
    // The bottom block moves up where the services were.
    const int shift = gbServicos->Height() + 4;
    // The shift is the height of the hidden services box plus 4: 170 + 4 = 174, which moves the
    // labels from 404 to 230. It is subtracted from the current position, so it counts on the
    // places given by CreateBottom.
    for (TControl* c : std::initializer_list<TControl*>{lblEntrada, edtDtEntrada, edtHrEntrada, lblSaida, edtDtSaida,
                                                        edtHrSaida, lblHospedes, edtHospedes})
        c->SetTop(c->Top() - shift);
    // Its top of 320 is where the guests' edit now ends: 470 - 174 + 24. The new form height is
    // fitted to this smaller block.
    btnConcluir->SetBounds(620, 320, 130, 36);
    SetHeight(398);
    edtHrEntrada->SetText(R::TimeText(QTime::currentTime()));
    // The company's due hour for the daily rate sets the checkout time; noon stands in when none
    // is configured.
    edtHrSaida->SetText(DueHour.isEmpty() ? QStringLiteral("12:00") : DueHour);
    edtHrEntrega->SetText(QStringLiteral("12:00"));
}

// Renames the shared fields for rentals, shows the rental ones and then fills in a customer who is
// already known. The order matters: the payment forms must be listed before the customer's
// agreements are applied, and a swap's own data comes last.
void TcadCheckinF::ContainersLayout()
{
    SetCaption(QStringLiteral("Locação"));
    lblApartamento->SetCaption(QStringLiteral("Tipo*:"));
    lblApartamento->SetVisible(false);
    edtApartamento->SetVisible(false);
    lblPessoas->SetVisible(false);
    edtPessoas->SetVisible(false);
    lblPessoas->SetCaption(QStringLiteral("Diárias*:"));
    lblValor->SetCaption(QStringLiteral("Vlr.Locação*:"));
    lblEntrada->SetCaption(QStringLiteral("Dt.Locação*:"));
    lblSaida->SetCaption(QStringLiteral("Dt.Retirada*:"));
    lblHospedes->SetCaption(QStringLiteral("Local Entrega*:"));
    edtHospedes->SetWidth(289);
    for (TControl* c : std::initializer_list<TControl*>{lblBairro, edtBairro, lblLetra, edtLetra, lblQtde, edtQtde,
                                                        lblTelefone2, edtTelefone2, gbTipo})
        c->SetVisible(true);
    // Only the time is set here; the date was filled in by FormShow.
    edtHrSaida->SetText(QStringLiteral("07:00"));
    edtLetra->SetText(R::PresetLetter(TradeName, LetterWord, LetterPreset));
    // Refilling the list must not count as a choice by the user, so silent_ is up until the items
    // are complete.
    silent_ = true;
    cbFormaPgto->Items().Clear();
    cbFormaPgto->Items().AddStrings(R::PaymentForms(*db_));
    silent_ = false;
    // 9, 10: the browser's customer; a swap takes the replaced line's name and address.
    if (SwapSale > 0 && BrowserRow.CustomerCode > 0) {
        // Raised before the text is set, so that filling in the name does not start a customer
        // search. The code is assigned after the text, so it is the value that remains.
        SuppressSearch = true;
        edtCliente->SetText(BrowserRow.CustomerName);
        CustomerCode = BrowserRow.CustomerCode;
    }
    if (CustomerCode > 0) {
        // The code is held aside while the text is set and the flag lowered, then put back, so it
        // survives whatever the change handler does to CustomerCode. The name is looked up only if
        // the edit is still empty.
        const int code = CustomerCode;
        SuppressSearch = true;
        if (edtCliente->Text().isEmpty())
            edtCliente->SetText(
                db_->QueryValue(QStringLiteral("select nome_razao from clientes where cod_cliente=?"), {code})
                    .toString());
        SuppressSearch = false;
        CustomerCode = code;
        // Recorded once the name is final, so it matches what the edit shows.
        enteredCustomerText_ = edtCliente->Text();
        if (LoadCustomer()) {
            ApplyAgreements();
            // These overwrite what was loaded for the customer, and for that reason run after it.
            // Each one applies only when the replaced line has a value, so an empty field keeps
            // the customer's own data.
            if (SwapSale > 0) {
                if (!BrowserRow.Address.isEmpty()) edtHospedes->SetText(BrowserRow.Address);
                if (!BrowserRow.Cep.isEmpty()) edtCep->SetText(BrowserRow.Cep);
                if (!BrowserRow.Remarks.isEmpty()) edtObs->SetText(BrowserRow.Remarks);
                if (!BrowserRow.Contact.isEmpty()) edtFalarCom->SetText(BrowserRow.Contact);
                if (!BrowserRow.Phone.isEmpty()) edtTelefone->SetText(BrowserRow.Phone);
                if (!BrowserRow.Phone2.isEmpty()) edtTelefone2->SetText(BrowserRow.Phone2);
            }
        }
    }
    // 11.
    if (SwapMode && !FixedAgreementHeld) ApplySwapPreset();
    // In a swap the customer is already known, so typing can begin at the size.
    if (SwapSale > 0 && cbTamanho->CanFocus()) cbTamanho->SetFocus();
}

// Alt+F4 is left alone because it closes the window. F4 is used up even while the button is
// disabled, so it does not reach the focused field, where it could open a drop-down list.
void TcadCheckinF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        if (btnConcluir->Enabled()) btnConcluir->Click();
    }
}

// Selects the item with this exact text; an unknown text gives index -1 and clears the selection.
// The earlier state of silent_ is restored instead of set to false, so a caller that had already
// raised it stays silent.
void TcadCheckinF::SetComboText(TComboBox* box, const QString& text)
{
    const bool was = silent_;
    silent_ = true;
    box->SetItemIndex(box->Items().IndexOf(text));
    silent_ = was;
}

// An empty text or a number too large for an int counts as 0 guests: "3" gives 3, "99999999999"
// gives 0. Callers cannot tell those cases from a typed 0.
int TcadCheckinF::Guests() const
{
    bool ok = false;
    const int n = edtPessoas->Text().trimmed().toInt(&ok);
    return ok ? n : 0;
}
