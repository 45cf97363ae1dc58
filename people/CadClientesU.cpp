/*
 * Runs the customer and supplier form, which shows, inserts, changes, saves and deletes rows of
 * CLIENTES, narrowing its table to one code when a stored customer is opened. The constructor
 * builds the datasets, then the controls, then the event handlers, and showing the form either
 * opens a requested customer for change or starts a new row. StateChanged decides what can be
 * edited as the table moves between browse, insert and edit, while the data source's change
 * handler keeps country, state and municipality consistent. Neighbourhood, seller, phones and card
 * password live in unbound entries, so a save hands them to CadClientesRules in a context beside
 * the row. The flag searchBusy_ marks text set by code, so that it is not taken for typing.
 */
#include "people/CadClientesU.h"

#include "catalog/cadDepartamentoU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "core/BairroAbertura.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadTelaCheiaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadGrupoCliU.h"
#include "people/cadParentescoU.h"
#include "people/pesqClienteU.h"
#include "people/pesqCnaeU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EntryGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>

namespace R = CadClientesRules;

// Points at the form built last. The constructor overwrites it without a check, and the destructor
// sets it to null when it still points at the form being destroyed, so readers must expect null.
TCadClientesF* CadClientesF = nullptr;

namespace {
// These two words are data, not just captions: they are the combo items, the stored values of
// TIPO_CLIENTE and the values compared against, accents included. A change of spelling here would
// make stored companies count as individuals, because the company tests look for an exact match
// with kJuridica.
const QString kFisica = QStringLiteral("FÍSICA");
const QString kJuridica = QStringLiteral("JURÍDICA");
} // namespace

// Builds in a fixed order. The data sources must exist before CreateControls, because controls are
// bound to them as they are made, and the controls must exist before the Wire methods put handlers
// on them. The company's values are read before that, since the line of business changes captions
// at the end. The list queries get their SQL here but are opened in FormShow.
TCadClientesF::TCadClientesF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadClientesF"));
    SetCaption(QStringLiteral("Clientes / Fornecedores"));
    SetClientSize(1000, 640);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    CadClientesF = this;
    // dadosF may be null, in which case the user fields keep their initial values. CustomerToEdit
    // is reset here, so a caller must set it after construction and before showing the form: a
    // code stored there earlier is lost, and FormShow would start a new row instead of opening
    // that customer.
    if (dadosF) {
        dadosF->CustomerToEdit = 0;
        UserLogin = dadosF->UserLogin;
        UserCode = dadosF->UserCode;
        UserIsSupervisor = dadosF->IsSupervisor;
    }

    tbClientes = new TTable(db_);
    tbClientes->TableName = QStringLiteral("CLIENTES");
    tbClientes->IndexFieldNames = QStringLiteral("COD_CLIENTE");
    // The filter asks for code -1 so that opening the table at show brings no customer; codes of
    // zero or less are treated as no customer throughout. FilterTo puts a real code here and
    // StartNew removes the filter.
    tbClientes->SetFilter(QStringLiteral("COD_CLIENTE=-1"));
    tbClientes->SetFiltered(true);
    dsClientes = new TDataSource(tbClientes);
    // The pointers come in by reference, so one call fills both the query and its data source.
    // Neither is given the form as owner, which is why the destructor deletes them by hand. The
    // last three queries start with empty SQL and receive it with each search.
    auto query = [this](TQuery*& q, TDataSource*& ds, const QString& sql) {
        q = new TQuery(db_);
        q->SQL.Add(sql);
        ds = new TDataSource(q);
    };
    query(qryPaises, dsPaises, QStringLiteral("SELECT COD_PAIS, NOME_PAIS FROM PAISES ORDER BY NOME_PAIS"));
    query(qryEstados, dsEstados,
          QStringLiteral("SELECT COD_ESTADO, NOME_ESTADO, UF FROM ESTADOS ORDER BY NOME_ESTADO"));
    query(qryMunicipios, dsMunicipios,
          QStringLiteral("SELECT COD_IBGE, NOME_MUNICIPIO, COD_ESTADO FROM MUNICIPIOS ORDER BY NOME_MUNICIPIO"));
    query(qryDepartamentos, dsDepartamentos,
          QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    query(qryGrupos, dsGrupos,
          QStringLiteral("SELECT GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO FROM CAD_GRUPOCLI ORDER BY GRUPOCLI_DESCRICAO"));
    query(qryParentesco, dsParentesco,
          QStringLiteral(
              "SELECT PARENTESCO_CODIGO, PARENTESCO_DESCRICAO FROM CAD_PARENTESCO ORDER BY PARENTESCO_DESCRICAO"));
    query(qryBusca, dsBusca, QString());
    query(qryEndereco, dsEndereco, QString());
    query(qryBairro, dsBairro, QString());

    // The company's state, municipality, CEP, line of business and default consumer.
    TQuery company(db_);
    // Without dadosF the first EMPRESA row stands in for the current company; with it the second
    // SQL line narrows the query to the company code. When no row comes back, the company fields
    // keep their initial values and NewRowDefaults leaves out the empty state, municipality and
    // CEP.
    company.SQL.Add(QStringLiteral("SELECT FIRST 1 * FROM EMPRESA"));
    if (dadosF) {
        company.SQL.Add(QStringLiteral("WHERE COD_EMPRESA = :pEmpresa"));
        company.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(dadosF->CompanyCode);
    }
    company.Open();
    if (!company.Eof()) {
        companyState_ = company.FieldByName(QStringLiteral("ESTADO"))->AsString();
        companyStateName_ = company.FieldByName(QStringLiteral("EMPRESA_CONT_COD_ESTADO"))->AsString();
        companyIbge_ = company.FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->AsString();
        companyCep_ = company.FieldByName(QStringLiteral("CEP"))->AsString();
        // Trimmed and upper-cased because later code compares it with whole words such as
        // SINDICATO and MERCADO; a stored "Mercado " would otherwise match neither.
        lineOfBusiness_ = company.FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString().trimmed().toUpper();
        defaultConsumer_ = company.FieldByName(QStringLiteral("EMPRESA_COD_CONSUMIDOR"))->AsInteger();
    }
    CreateControls();
    CreateTabs();
    CreateExtras();
    Wire();
    WireTabs();
    WireExtras();
    if (lineOfBusiness_ == QStringLiteral("SINDICATO")) {
        SetCaption(QStringLiteral("Associados"));
        chkCliente->SetCaption(QStringLiteral("&Associado"));
    }
    DoCreate();
}

// A pending insert or change is cancelled first, while the datasets and controls that the state
// handlers touch still exist. The Enter-key setting is then released, because the form may be
// destroyed while an entry that holds it has the focus.
TCadClientesF::~TCadClientesF()
{
    if (tbClientes->State() == dsInsert || tbClientes->State() == dsEdit) tbClientes->Cancel();
    PeopleCommon::KeepEnterKey(false);
    if (CadClientesF == this) CadClientesF = nullptr;
    // Data sources are deleted before the datasets they were made on, and tbClientes goes last.
    // Deleting a null pointer does nothing in C++, so members that were set to null and not
    // created may stay in these lists. A new dataset or data source created without an owner has
    // to be added here.
    for (TDataSource* ds :
         {dsClientes, dsPaises, dsEstados, dsMunicipios, dsDepartamentos, dsGrupos, dsParentesco, dsBusca, dsEndereco,
          dsBairro, dsDependentes, dsContas, dsLicencas, dsLicencaItens, dsParcelas, dsPrecos})
        delete ds;
    for (TDataSet* q : std::initializer_list<TDataSet*>{qryPaises, qryEstados, qryMunicipios, qryDepartamentos,
                                                        qryGrupos, qryParentesco, qryBusca, qryEndereco, qryBairro,
                                                        qryDependentes, tbContas, qryLicencas, qryLicencaItens,
                                                        qryParcelas, qryPrecos, qryBancosContas_, tbClientes})
        delete q;
}

// The helper lambdas share one layout rule: the label sits at the given top and the entry 17
// pixels lower. For the row at 48 the entries start at 65 and, being 23 high, end at 88, which
// leaves room before the next row at 96.
void TCadClientesF::CreateControls()
{
    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(4, 4, 992, 580);
    tsDados = new TTabSheet(PageControl1);
    tsDados->SetCaption(QStringLiteral("Dados Cadastrais"));
    QWidget* p = tsDados;
    auto label = [p](const QString& caption, int left, int top) {
        return vcl::MakeLabel(p, caption, {left, top, 0, 17});
    };
    // An empty caption creates no label. It is used where the label must be kept in a member, as
    // for name or CPF, since ApplyPersonKind rewrites those captions later. Entries made here turn
    // their text to upper case; the e-mail entry is switched to lower case right after it is made.
    auto edit = [this, p, &label](const QString& name, const QString& caption, const char* field, int left, int top,
                                  int width) {
        if (!caption.isEmpty()) label(caption, left, top);
        auto* e = vcl::MakeBound<TDBEdit>(p, name, dsClientes, QString::fromLatin1(field), {left, top + 17, width, 23});
        e->SetCharCase(ecUpperCase);
        return e;
    };
    auto plain = [p, &label](const QString& name, const QString& caption, int left, int top, int width) {
        label(caption, left, top);
        return vcl::Make<TEdit>(p, name, {left, top + 17, width, 23});
    };
    // The boxes store S when checked and N when not. Code that reads these columns compares with
    // S, so a null or any other value counts as off.
    auto check = [this, p](const QString& name, const QString& caption, const char* field, int left, int top) {
        auto* c = vcl::Make<TDBCheckBox>(p, name, caption, {left, top, 130, 17});
        c->SetDataSource(dsClientes);
        c->SetDataField(QString::fromLatin1(field));
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        return c;
    };
    // Returns the combo together with its label so that a caller can keep both. State and city
    // need their labels later, when ApplyCountry changes or hides them; other callers drop the
    // label with std::ignore.
    auto lookup = [this, p, &label](const QString& name, const QString& caption, const char* field, TDataSource* list,
                                    const char* key, const char* shown, int left, int top, int width) {
        TLabel* l = label(caption, left, top);
        auto* c = new TDBLookupComboBox(p);
        c->SetName(name);
        c->SetDataSource(dsClientes);
        c->SetDataField(QString::fromLatin1(field));
        c->SetListSource(list);
        c->SetKeyField(QString::fromLatin1(key));
        c->SetListField(QString::fromLatin1(shown));
        c->SetBounds(left, top + 17, width, 23);
        return std::make_pair(c, l);
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(parent, name, caption, {left, top, width, 28});
    };

    edCodigo = edit(QStringLiteral("edCodigo"), QStringLiteral("Código"), "COD_CLIENTE", 8, 4, 80);
    edNome = edit(QStringLiteral("edNome"), QString(), "NOME_RAZAO", 96, 4, 360);
    lblNome = label(QStringLiteral("Nome*"), 96, 4);
    label(QStringLiteral("Pessoa*"), 464, 4);
    cbPessoa = new TDBComboBox(p);
    cbPessoa->SetName(QStringLiteral("cbPessoa"));
    cbPessoa->SetDataSource(dsClientes);
    cbPessoa->SetDataField(QStringLiteral("TIPO_CLIENTE"));
    cbPessoa->Items().Add(kFisica);
    cbPessoa->Items().Add(kJuridica);
    cbPessoa->SetBounds(464, 21, 110, 23);
    edFantasia = edit(QStringLiteral("edFantasia"), QString(), "FANTASIA", 582, 4, 300);
    lblFantasia = label(QStringLiteral("Apelido"), 582, 4);

    edCpfCnpj = edit(QStringLiteral("edCpfCnpj"), QString(), "CPF_CNPJ", 8, 48, 150);
    lblCpfCnpj = label(QStringLiteral("C.P.F."), 8, 48);
    edRgIe = edit(QStringLiteral("edRgIe"), QString(), "RG_IE", 166, 48, 130);
    lblRgIe = label(QStringLiteral("R.G."), 166, 48);
    edDtNascimento = edit(QStringLiteral("edDtNascimento"), QString(), "DT_NASCIMENTO", 304, 48, 100);
    lblDtNascimento = label(QStringLiteral("Dt.Nascimento"), 304, 48);
    edCnae = edit(QStringLiteral("edCnae"), QStringLiteral("CNAE"), "COD_CNAE", 412, 48, 100);
    edCnae->SetHint(QStringLiteral("Duplo clique ou tecle espaço para pesquisar"));
    edCnae->SetShowHint(true);
    chkCliente = check(QStringLiteral("chkCliente"), QStringLiteral("Cliente"), "CLI_CLI_SN", 520, 52);
    chkFornecedor = check(QStringLiteral("chkFornecedor"), QStringLiteral("Fornecedor"), "CLI_FOR_SN", 520, 72);
    chkAdmCartao = check(QStringLiteral("chkAdmCartao"), QStringLiteral("Adm.Cartão"), "CLI_ADMCARTAO", 650, 52);
    chkTransportadora =
        check(QStringLiteral("chkTransportadora"), QStringLiteral("Transportadora"), "CLI_TRANSP_SN", 650, 72);
    chkProdutor = check(QStringLiteral("chkProdutor"), QStringLiteral("&Produt.Rural"), "PRODUTOR_SN", 780, 52);

    std::tie(cbPais, std::ignore) = lookup(QStringLiteral("cbPais"), QStringLiteral("País*"), "COD_PAIS", dsPaises,
                                           "COD_PAIS", "NOME_PAIS", 8, 96, 150);
    std::tie(cbEstado, lblEstado) = lookup(QStringLiteral("cbEstado"), QStringLiteral("Estado*"), "COD_ESTADO",
                                           dsEstados, "COD_ESTADO", "NOME_ESTADO", 166, 96, 170);
    std::tie(cbCidade, lblCidade) = lookup(QStringLiteral("cbCidade"), QStringLiteral("Cidade*"), "COD_IBGE",
                                           dsMunicipios, "COD_IBGE", "NOME_MUNICIPIO", 344, 96, 200);
    // Shares its place with the state and city combos and takes over from them when the country is
    // not Brazil. It starts hidden, and ApplyCountry decides which of them is seen.
    edUfLivre = edit(QStringLiteral("edUfLivre"), QString(), "UF_RESIDENCIAL", 166, 96, 385);
    edUfLivre->SetVisible(false);
    edCep = edit(QStringLiteral("edCep"), QStringLiteral("CEP"), "CEP_RESIDENCIAL", 552, 96, 100);
    edEmail = edit(QStringLiteral("edEmail"), QStringLiteral("Email"), "EMAIL", 660, 96, 222);
    edEmail->SetCharCase(ecLowerCase);

    edEndereco = edit(QStringLiteral("edEndereco"), QStringLiteral("Endereço"), "ENDERECO_RESIDENCIAL", 8, 140, 330);
    edNumero = edit(QStringLiteral("edNumero"), QStringLiteral("Nr."), "NR_RESIDENCIAL", 346, 140, 60);
    edComplemento =
        edit(QStringLiteral("edComplemento"), QStringLiteral("Complemento"), "REFERENCIA_RESIDENCIAL", 414, 140, 200);
    // This entry is not bound to a column. It is a search text, and the code it leads to is kept
    // in chosenNeighbourhood_ until the save. The entry beside it, edBairroSem, is bound to
    // BAIRRO_RESIDENCIAL and takes a neighbourhood as free text.
    edBairroBusca = plain(QStringLiteral("edBairroBusca"), QStringLiteral("Bairro Com cadastro"), 622, 140, 134);
    btnNovoBairro = button(p, QStringLiteral("btnNovoBairro"), QStringLiteral("NOVO"), 758, 140, 46);
    btnNovoBairro->SetHeight(24);
    btnNovoBairro->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadBairroF")));
    edBairroBusca->SetCharCase(ecUpperCase);
    edBairroSem =
        edit(QStringLiteral("edBairroSem"), QStringLiteral("Bairro Sem Cadastro"), "BAIRRO_RESIDENCIAL", 810, 140, 160);
    gridBairro = new TDBGrid(p);
    gridBairro->SetDataSource(dsBairro);
    gridBairro->SetReadOnly(true);
    gridBairro->SetBounds(622, 182, 260, 120);
    gridBairro->SetVisible(false);
    lbEndereco = new TListBox(p);
    lbEndereco->SetName(QStringLiteral("lbEndereco"));
    lbEndereco->SetBounds(8, 182, 600, 120);
    lbEndereco->SetVisible(false);

    // The phones through the typed entry control, laid out "(11)98123-4567" as they are typed.
    auto phone = [p, &label](const QString& name, const QString& caption, int left, int top) {
        label(caption, left, top);
        auto* e = vcl::Make<TFlatEdit>(p, name, {left, top + 17, 130, 23});
        e->SetMirav_Tipo(Tmiravtipo::Telefone);
        // Fourteen is the length of a mobile number in this layout: four characters for the area
        // code with its brackets, five digits, the hyphen and four digits.
        e->SetMaxLength(14);
        return e;
    };
    edTelefone = phone(QStringLiteral("edTelefone"), QStringLiteral("Telefone"), 8, 184);
    edCelular = phone(QStringLiteral("edCelular"), QStringLiteral("Celular"), 146, 184);
    // The panel copies the position and size the entry has at this moment, so the entry must be
    // placed before its panel is made, and moving the entry later means moving the panel too. The
    // label above stays uncovered.
    auto blockPanel = [p](TEdit* over) {
        auto* panel = new TPanel(p);
        panel->SetCaption(QStringLiteral("Bloqueado"));
        panel->SetColor(clRed);
        panel->SetBounds(over->Left(), over->Top(), over->Width(), over->Height());
        panel->SetVisible(false);
        return panel;
    };
    pnlBloqTelefone = blockPanel(edTelefone);
    pnlBloqCelular = blockPanel(edCelular);
    edPrestadora = edit(QStringLiteral("edPrestadora"), QStringLiteral("Operadora"), "PRESTADORA", 284, 184, 130);
    lookup(QStringLiteral("cbGrupo"), QStringLiteral("Grupo"), "GRUPOCLI_CODIGO", dsGrupos, "GRUPOCLI_CODIGO",
           "GRUPOCLI_DESCRICAO", 422, 184, 100);
    // The pair returned by the call above is dropped and the combo is found again by its object
    // name, so the name in both statements has to stay the same; otherwise this member would be
    // null.
    cbGrupo = findChild<TDBLookupComboBox*>(QStringLiteral("cbGrupo"));
    std::tie(cbParentesco, std::ignore) =
        lookup(QStringLiteral("cbParentesco"), QStringLiteral("Parentesco"), "PARENTESCO_CODIGO", dsParentesco,
               "PARENTESCO_CODIGO", "PARENTESCO_DESCRICAO", 580, 184, 100);
    std::tie(cbDepartamento, std::ignore) =
        lookup(QStringLiteral("cbDepartamento"), QStringLiteral("Dpto*"), "COD_DEPARTAMENTO", dsDepartamentos,
               "COD_DEPARTAMENTO", "DEPARTAMENTO", 738, 184, 100);

    btnNovoGrupo = button(p, QStringLiteral("btnNovoGrupo"), QStringLiteral("NOVO"), 422, 207, 50);
    btnNovoParentesco = button(p, QStringLiteral("btnNovoParentesco"), QStringLiteral("NOVO"), 580, 207, 50);
    btnNovoDepartamento = button(p, QStringLiteral("btnNovoDepartamento"), QStringLiteral("NOVO"), 738, 207, 50);
    // Replaces the positions given when the buttons were made and puts each one to the right of
    // its 100-pixel combo. For the group that is 422 + 104 = 526, four pixels after the combo ends
    // at 522.
    for (TButton* b : {btnNovoGrupo, btnNovoParentesco, btnNovoDepartamento})
        b->SetBounds(b->Left() + 104, 200, 46, 25);
    edVendedor = plain(QStringLiteral("edVendedor"), QStringLiteral("Vendedor que o atende"), 622, 272, 170);
    edVendedor->SetCharCase(ecUpperCase);
    edConvenio = plain(QStringLiteral("edConvenio"), QStringLiteral("Convênio/Responsável/Ttular"), 800, 272, 170);
    edConvenio->SetCharCase(ecUpperCase);
    label(QStringLiteral("Status"), 8, 228);
    cbStatus = new TDBComboBox(p);
    cbStatus->SetName(QStringLiteral("cbStatus"));
    cbStatus->SetDataSource(dsClientes);
    cbStatus->SetDataField(QStringLiteral("CLI_STATUS"));
    // These words are compared literally elsewhere: INATIVO colours the search grid and removes
    // the fingerprints after a save, and both words choose the combo's colour.
    cbStatus->Items().Add(QStringLiteral("ATIVO"));
    cbStatus->Items().Add(QStringLiteral("INATIVO"));
    cbStatus->SetBounds(8, 245, 100, 23);
    edRenda = edit(QStringLiteral("edRenda"), QStringLiteral("Renda:"), "CLI_RENDA_MENSAL", 116, 228, 90);
    edLimite =
        edit(QStringLiteral("edLimite"), QStringLiteral("Limite de Crédito"), "CLI_VL_LIMITE_MENSAL", 214, 228, 90);
    edPercLimite = edit(QStringLiteral("edPercLimite"), QString(), "CLI_PC_LIMITE_MENSAL", 312, 228, 60);
    edPercLimite->SetVisible(false);
    edDescMax = edit(QStringLiteral("edDescMax"), QStringLiteral("Desc.Max(%)"), "CLI_PCDESCONTO", 380, 228, 80);
    edCartao = edit(QStringLiteral("edCartao"), QStringLiteral("NºCartão:"), "CARTAO_CODIGO", 468, 228, 110);
    edVencCartao = edit(QStringLiteral("edVencCartao"), QStringLiteral("Venc."), "VENC_CARTAO", 586, 228, 100);
    // Unbound on purpose of the data flow: the typed password does not enter the row here but
    // travels to the save in the context. It is emptied for a new row and at the start of a
    // change, so the entry does not show a stored password.
    edSenhaCartao = plain(QStringLiteral("edSenhaCartao"), QStringLiteral("Senha:"), 694, 228, 90);
    edSenhaCartao->SetPasswordChar(QLatin1Char('*'));
    edComanda = edit(QStringLiteral("edComanda"), QStringLiteral("Nr.Comanda"), "COMANDA_NUMERO", 792, 228, 100);
    chkBloquear = check(QStringLiteral("chkBloquear"), QStringLiteral("&Bloquear vendas"), "CLI_BLOQUEADO", 8, 276);
    edMotivoBloq =
        edit(QStringLiteral("edMotivoBloq"), QStringLiteral("Motivo Bloqueio"), "CLI_MOTIVOBLOQ", 146, 272, 300);

    label(QStringLiteral("Observações"), 8, 318);
    lblRestantes = label(QStringLiteral("(caracteres restantes: 5000)"), 100, 318);
    mmObs = new TDBMemo(p);
    mmObs->SetName(QStringLiteral("mmObs"));
    mmObs->SetDataSource(dsClientes);
    mmObs->SetDataField(QStringLiteral("OBSERVACAO"));
    mmObs->SetBounds(8, 336, 600, 150);

    label(QStringLiteral("Foto"), 622, 318);
    imgFoto = new TDBImage(p);
    imgFoto->SetName(QStringLiteral("imgFoto"));
    imgFoto->SetDataSource(dsClientes);
    imgFoto->SetDataField(QStringLiteral("CLI_FOTO"));
    imgFoto->SetStretch(true);
    imgFoto->SetBounds(622, 336, 200, 150);
    btnCapturar = button(p, QStringLiteral("btnCapturar"), QStringLiteral("Capturar Imagem"), 830, 336, 140);
    btnCarregar = button(p, QStringLiteral("btnCarregar"), QStringLiteral("Carregar"), 830, 368, 140);
    btnExcluirFoto = button(p, QStringLiteral("btnExcluirFoto"), QStringLiteral("Excluir Imagem"), 830, 400, 140);
    btnAmpliar = button(p, QStringLiteral("btnAmpliar"), QStringLiteral("Ampliar"), 830, 432, 140);
    btnDigitais = button(p, QStringLiteral("btnDigitais"), QStringLiteral("Cadastrar digitais"), 830, 500, 140);
    btnImportar = button(p, QStringLiteral("btnImportar"), QStringLiteral("&Importar"), 166, 0, 0);

    // The live name search, under the name.
    pnlBusca = new TPanel(p);
    // The panel is a child of the data sheet, yet StateChanged leaves it and its children out when
    // it disables the sheet, so their enabled state does not follow the edit state.
    pnlBusca->SetName(QStringLiteral("pnlBusca"));
    pnlBusca->SetBounds(96, 46, 700, 260);
    pnlBusca->SetVisible(false);
    cbFiltro = new TComboBox(pnlBusca);
    cbFiltro->SetName(QStringLiteral("cbFiltro"));
    cbFiltro->SetBounds(4, 4, 160, 23);
    gridBusca = new TDBGrid(pnlBusca);
    gridBusca->SetName(QStringLiteral("gridBusca"));
    gridBusca->SetDataSource(dsBusca);
    gridBusca->SetReadOnly(true);
    gridBusca->SetOptions((gridBusca->Options() | dgRowSelect) & ~dgEditing);
    gridBusca->AddColumn(QStringLiteral("COD_CLIENTE"), QStringLiteral("Código"), 60);
    gridBusca->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Razão / Nome"), 260);
    gridBusca->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia / Apelido"), 200);
    gridBusca->AddColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF / CNPJ"), 130);
    gridBusca->SetBounds(4, 30, 692, 226);
    Timer1 = new TTimer(this);
    // The interval is restarted by each relevant key in the name entry, so the search query runs
    // once typing has paused for 300 milliseconds and not after every letter.
    Timer1->SetInterval(300);
    Timer1->SetEnabled(false);

    btnNovo = button(this, QStringLiteral("btnNovo"), QStringLiteral("F2 - Novo"), 4, 600, 110);
    btnAlterar = button(this, QStringLiteral("btnAlterar"), QStringLiteral("F3 - Alterar"), 118, 600, 110);
    btnSalvar = button(this, QStringLiteral("btnSalvar"), QStringLiteral("F4 - Salvar"), 232, 600, 110);
    btnCancelar = button(this, QStringLiteral("btnCancelar"), QStringLiteral("F5 - Cancelar"), 346, 600, 110);
    btnExcluir = button(this, QStringLiteral("btnExcluir"), QStringLiteral("F6 - Excluir"), 460, 600, 110);
    btnPesquisar = button(this, QStringLiteral("btnPesquisar"), QStringLiteral("F7 - Pesquisar"), 574, 600, 110);
    btnFrota = button(this, QStringLiteral("btnFrota"), QStringLiteral("F8 - Rel.Frota"), 688, 600, 110);
    btnSair = button(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), 886, 600, 110);
    // The fleet report has no action.
    btnFrota->SetEnabled(false);
}

// Connects the controls to their handlers: longer reactions go to methods, short ones stay here as
// lambdas. Two blocks near the end matter most for data: OnDataChange reacts to single columns
// while the row is edited, and AfterScroll refills the unbound entries when another row becomes
// current.
void TCadClientesF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [this](TObject*, TCloseAction&) {
        if (Editing()) tbClientes->Cancel();
    };
    // The guard is not kept in a member; StartNew and btnAlterarClick find it through
    // TEntryGuard::Of. They take its baseline after writing their own values, so that defaults and
    // the user stamp are part of the starting picture. Its callback goes through the same save
    // handler as the button.
    new TEntryGuard(*this, *tbClientes, dsClientes, QStringLiteral("COD_CLIENTE"),
                    [this] { btnSalvarClick(btnSalvar); });
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnSair->OnClick = [this](TObject*) { Close(); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    edNome->OnEnter = [this](TObject* s) { edNomeEnter(s); };
    edNome->OnExit = [this](TObject* s) { edNomeExit(s); };
    edNome->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edNomeKeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // The focus returns to the name before the timer starts because Timer1Timer skips the search
    // while the result grid has the focus. Switching the timer off and on restarts its full
    // interval.
    cbFiltro->OnChange = [this](TObject*) {
        edNome->SetFocus();
        Timer1->SetEnabled(false);
        Timer1->SetEnabled(true);
    };
    gridBusca->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { gridBuscaKeyDown(s, k, sh); };
    gridBusca->OnDblClick = [this](TObject*) {
        if (qryBusca->Active() && !qryBusca->IsEmpty())
            OpenForChange(qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger());
    };
    // An inactive customer is red, or maroon when its row is selected in the focused grid; an
    // active selected row is black. When the grid loses the focus, a selected inactive row falls
    // to the second branch and is red like the others. Colours are set before the default drawing,
    // which uses them.
    gridBusca->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                         TGridDrawState state) {
        TCanvas* canvas = gridBusca->Canvas();
        const bool inactive =
            qryBusca->Active() &&
            qryBusca->FieldByName(QStringLiteral("CLI_STATUS"))->AsString().trimmed() == QLatin1String("INATIVO");
        if (canvas && (state & gdSelected) && gridBusca->Focused()) {
            canvas->Brush().SetColor(inactive ? clMaroon : clBlack);
            canvas->Font().SetColor(clWhite);
        } else if (canvas && inactive) {
            canvas->Brush().SetColor(clRed);
            canvas->Font().SetColor(clWhite);
        }
        gridBusca->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    edCodigo->OnExit = [this](TObject* s) { edCodigoExit(s); };
    // Paired with the false at the start of edCpfCnpjExit; the setting is held just while this
    // entry has the focus.
    edCpfCnpj->OnEnter = [](TObject*) { PeopleCommon::KeepEnterKey(true); };
    edCpfCnpj->OnExit = [this](TObject* s) { edCpfCnpjExit(s); };
    cbPessoa->OnChange = [this](TObject* s) { cbPessoaChange(s); };
    for (TDBCheckBox* c : {chkCliente, chkFornecedor, chkTransportadora, chkAdmCartao})
        // A box also clicks when its column changes; the rules run once that change is over.
        c->OnClick = [this, c](TObject*) {
            QMetaObject::invokeMethod(
                this, [this, c] { RoleClick(c); }, Qt::QueuedConnection);
        };
    // Queued like the role boxes above: ApplyPersonKind reads PRODUTOR_SN from the row, and that
    // column holds the new value once the click has been dealt with.
    chkProdutor->OnClick = [this](TObject*) {
        QMetaObject::invokeMethod(
            this, [this] { ApplyPersonKind(); }, Qt::QueuedConnection);
    };
    cbCidade->OnExit = [this](TObject* s) { cbCidadeExit(s); };
    cbEstado->OnExit = [this](TObject*) { ListMunicipalities(); };
    edCelular->OnExit = [this](TObject* s) { edCelularExit(s); };
    // Digits only; Tab still moves on.
    edNumero->OnKeyPress = [](TObject*, QChar& key) {
        // Character 8 is backspace and 9 is Tab. Setting the key to a null character swallows it,
        // so letters and signs do not reach the entry.
        if (!key.isDigit() && key != QChar(8) && key != QChar(9)) key = QChar();
    };
    // The text at entry is remembered so that passing through the field without a change does not
    // recalculate the percentage. edPercLimite does the same with percentAtEnter_.
    edLimite->OnEnter = [this](TObject*) { limitAtEnter_ = edLimite->Text(); };
    edLimite->OnExit = [this](TObject* s) { edLimiteExit(s); };
    edPercLimite->OnEnter = [this](TObject*) { percentAtEnter_ = edPercLimite->Text(); };
    edPercLimite->OnExit = [this](TObject* s) { edPercLimiteExit(s); };
    edRenda->OnExit = [this](TObject* s) { edRendaExit(s); };
    edDescMax->OnExit = [this](TObject* s) { edRendaExit(s); };
    edVencCartao->OnExit = [this](TObject* s) { edVencCartaoExit(s); };
    // The search is limited to the customer's city, so without a municipality the handler gives a
    // message and shows no grid. The Enter-key setting taken here is released in
    // edBairroBuscaExit, which runs whichever way this handler ended.
    edBairroBusca->OnEnter = [this](TObject*) {
        if (!Editing()) return;
        PeopleCommon::KeepEnterKey(true);
        if (!tbClientes->Active() || tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->AsString().isEmpty()) {
            ShowMessage(QStringLiteral("Favor informar uma cidade!"));
            return;
        }
        gridBairro->SetVisible(true);
        RunNeighbourhoodSearch();
    };
    // Only typing counts here: text set by code is ignored through searchBusy_ or because the
    // entry has no focus. Typing drops the chosen code first, so that an edited name cannot be
    // saved with the code of the neighbourhood picked before.
    edBairroBusca->OnChange = [this](TObject*) {
        if (searchBusy_ || !edBairroBusca->Focused()) return;
        chosenNeighbourhood_ = -1;
        RunNeighbourhoodSearch();
    };
    edBairroBusca->OnExit = [this](TObject* s) { edBairroBuscaExit(s); };
    // Enter and Down lead into the result grid when there is a text with results, and otherwise on
    // to the free-text neighbourhood. The key is set to zero so that nothing else acts on it.
    edBairroBusca->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN && key != VK_DOWN) return;
        key = 0;
        if (!edBairroBusca->Text().trimmed().isEmpty() && gridBairro->Visible() && qryBairro->Active() &&
            !qryBairro->IsEmpty())
            gridBairro->SetFocus();
        else edBairroSem->SetFocus();
    };
    // Takes the neighbourhood from the grid's current row. The flag is raised around SetText
    // because the change handler would otherwise be able to reset the code stored just before to
    // -1. CODIGO and DESCRICAO are the column names under which the lookup query delivers code and
    // name.
    auto chooseNeighbourhood = [this] {
        if (!qryBairro->Active() || qryBairro->IsEmpty()) return;
        chosenNeighbourhood_ = qryBairro->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        searchBusy_ = true;
        edBairroBusca->SetText(qryBairro->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed());
        searchBusy_ = false;
        gridBairro->SetVisible(false);
        edBairroSem->SetFocus();
    };
    gridBairro->OnDblClick = [chooseNeighbourhood](TObject*) { chooseNeighbourhood(); };
    gridBairro->OnKeyDown = [this, chooseNeighbourhood](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            chooseNeighbourhood();
        } else if (key == VK_ESCAPE) {
            key = 0;
            edBairroBusca->SetFocus();
        }
    };
    // For the MERCADO line of business, entering the field does not search; suggestions there
    // start with typing, through OnChange.
    edEndereco->OnEnter = [this](TObject* s) {
        if (Editing() && lineOfBusiness_ != QStringLiteral("MERCADO")) edEnderecoChange(s);
    };
    edEndereco->OnChange = [this](TObject* s) {
        if (edEndereco->Focused()) edEnderecoChange(s);
    };
    // Entry and suggestion list watch each other: the list disappears when the focus has left
    // both. Hiding it as soon as the entry lost the focus would make it impossible to move into
    // the list.
    edEndereco->OnExit = [this](TObject*) {
        if (!lbEndereco->Focused()) lbEndereco->SetVisible(false);
    };
    lbEndereco->OnExit = [this](TObject*) {
        if (!edEndereco->Focused()) lbEndereco->SetVisible(false);
    };
    chkBloquear->OnEnter = [this](TObject* s) { chkBloquearEnter(s); };
    edVendedor->OnChange = [this](TObject* s) { edVendedorChange(s); };
    // edVendedorChange returns at once for an empty text, since there is nothing to look up, so
    // the seller's code is dropped here when the field is left empty. Without this the previous
    // seller would still be handed to the save.
    edVendedor->OnExit = [this](TObject*) {
        if (edVendedor->Text().trimmed().isEmpty()) chosenEmployee_ = -1;
    };
    edConvenio->OnChange = [this](TObject* s) { edConvenioChange(s); };
    edCnae->OnDblClick = [this](TObject* s) { edCnaeSearch(s); };
    edCnae->OnKeyPress = [this](TObject* s, QChar& key) {
        if (key != QLatin1Char(' ')) return;
        key = QChar();
        edCnaeSearch(s);
    };
    // The group form opens ready to insert. Closing and reopening the query afterwards rereads the
    // list, so that a group just added can be chosen; the kinship and department buttons do the
    // same with their lists.
    btnNovoGrupo->OnClick = [this](TObject*) {
        TcadGrupoCliF form(this, db_);
        form.InsertAtShow = true;
        form.ShowModal();
        qryGrupos->Close();
        qryGrupos->Open();
    };
    btnNovoBairro->OnClick = [this](TObject*) {
        // The neighbourhood register writes this customer's city into the rows saved there.
        if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadBairroF"))) return;
        // The city is passed through the shared request object, which must be filled before the
        // screen opens and is reset after the call so that a later opening does not inherit this
        // customer's city. An empty municipality becomes 0.
        BairroAbertura::Request() = {true, tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->AsString().toInt(),
                                     false};
        PrincipalScreens::Open(QStringLiteral("TcadBairroF"), *principalF);
        BairroAbertura::Request() = {};
        if (gridBairro->Visible()) RunNeighbourhoodSearch();
    };
    btnNovoParentesco->OnClick = [this](TObject*) {
        TcadParentescoF form(this, db_);
        form.ShowModal();
        qryParentesco->Close();
        qryParentesco->Open();
    };
    btnNovoDepartamento->OnClick = [this](TObject*) {
        TcadDepartamentosF form(this, db_);
        form.ShowModal();
        qryDepartamentos->Close();
        qryDepartamentos->Open();
    };
    pnlBloqTelefone->OnClick = [this](TObject* s) { pnlBloqClick(s); };
    pnlBloqCelular->OnClick = [this](TObject* s) { pnlBloqClick(s); };
    btnExcluirFoto->OnClick = [this](TObject* s) { btnExcluirFotoClick(s); };
    btnCapturar->OnClick = [this](TObject* s) { btnCapturarClick(s); };
    btnAmpliar->OnClick = [this](TObject* s) { btnAmpliarClick(s); };
    btnCarregar->OnClick = [this](TObject* s) { btnCarregarClick(s); };
    // Counts down from 5000 by the length of the text: 120 characters show 4880.
    mmObs->OnChange = [this](TObject*) {
        lblRestantes->SetCaption(QStringLiteral("(caracteres restantes: ") +
                                 QString::number(5000 - mmObs->Text().size()) + QLatin1Char(')'));
    };
    cbStatus->OnChange = [this](TObject*) { ApplyStatusColours(); };
    dsClientes->OnStateChange = [this](TDataSource*) { StateChanged(); };
    // A null field means that the event does not concern one column, and outside insert and edit
    // nothing may be written, so both cases leave. Writing a column in here raises the event
    // again; the branches rely on this and compare values first where it could otherwise go round
    // in circles.
    dsClientes->OnDataChange = [this](TDataSource*, TField* f) {
        if (!f || !Editing()) return;
        const QString name = f->FieldName();
        // State and municipality belong to the old country, so both are emptied before
        // ApplyCountry switches between the combos and the free-text entry.
        if (name == QLatin1String("COD_PAIS")) {
            tbClientes->FieldByName(QStringLiteral("COD_ESTADO"))->Clear();
            tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->Clear();
            ApplyCountry();
        } else if (name == QLatin1String("COD_ESTADO")) {
            // A municipality of another state keeps its own state.
            const QString ibge = tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->AsString();
            // A municipality is dropped just when it belongs to another state than the new one.
            // This also lets the municipality branch below set the state itself: the two then
            // agree and the city survives.
            if (!ibge.isEmpty() && R::StateOfMunicipality(*db_, ibge) != f->AsString())
                tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->Clear();
            ListMunicipalities();
        } else if (name == QLatin1String("COD_IBGE")) {
            const QString state = R::StateOfMunicipality(*db_, f->AsString());
            if (!state.isEmpty() && state != tbClientes->FieldByName(QStringLiteral("COD_ESTADO"))->AsString()) {
                // Setting the state raises this event again and refills the city list. The
                // municipality is therefore copied first and written once more after the state,
                // when the list holds it. That second write finds the two states equal and goes no
                // further.
                const QString ibge = f->AsString();
                tbClientes->FieldByName(QStringLiteral("COD_ESTADO"))->SetAsString(state);
                tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->SetAsString(ibge);
            }
        } else if (name == QLatin1String("COD_CNAE")) {
            tbClientes->FieldByName(QStringLiteral("CLI_SUBSTITUTO"))
                ->SetAsString(R::SubstituteFlag(*db_, f->AsString()));
        } else if (name == QLatin1String("NOME_RAZAO") && defaultConsumer_ > 0 && tbClientes->State() == dsEdit &&
                   codeAtStart_ == defaultConsumer_) {
            // The default consumer keeps its name: a new name starts a new customer.
            const QString typed = f->AsString();
            // Queued because StartNew cancels the current edit, which must not happen while the
            // row is still reporting this very change. The typed name is copied into the lambda
            // since the cancel brings the old one back. The new row is in insert state, so writing
            // the name there does not lead back to this branch.
            QMetaObject::invokeMethod(
                this,
                [this, typed] {
                    StartNew();
                    tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"))->SetAsString(typed);
                },
                Qt::QueuedConnection);
        }
    };
    // Refills what is not bound to the row: neighbourhood, agreement holder, notes cover,
    // dependants and the city list. A null code gives an empty text, and -1 for the neighbourhood.
    // The flag around edConvenio is essential, as its change handler begins by clearing the holder
    // column of the row.
    tbClientes->AfterScroll = [this](TDataSet*) {
        if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
        const QVariant code = tbClientes->FieldByName(QStringLiteral("BAIRRO_CODIGO"))->Value();
        chosenNeighbourhood_ = code.isNull() ? -1 : code.toInt();
        const QVariant holder = tbClientes->FieldByName(QStringLiteral("CLI_CODIGO_CONVENIO"))->Value();
        searchBusy_ = true;
        edConvenio->SetText(
            holder.isNull()
                ? QString()
                : db_->QueryValue(QStringLiteral("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = ?"), {holder})
                      .toString());
        searchBusy_ = false;
        edBairroBusca->SetText(
            code.isNull()
                ? QString()
                : db_->QueryValue(QStringLiteral("SELECT BAIRRO_NOME FROM CAD_BAIRRO WHERE BAIRRO_CODIGO = ?"), {code})
                      .toString());
        ApplyNotesCover();
        RefreshDependants();
        ListMunicipalities();
    };
}

// The city list holds the municipalities of the row's state, chosen in any way; without a state
// it holds them all, each with its state, since many names repeat from state to state.
void TCadClientesF::ListMunicipalities()
{
    const QString state =
        tbClientes->Active() ? tbClientes->FieldByName(QStringLiteral("COD_ESTADO"))->AsString() : QString();
    // The method is called on scrolling, on leaving the state combo and on column changes, so it
    // goes on just when the state differs from the one listed last. With the same state and an
    // open query it costs nothing.
    if (qryMunicipios->Active() && state == listedState_) return;
    listedState_ = state;
    qryMunicipios->Close();
    qryMunicipios->SQL.Clear();
    if (state.isEmpty()) {
        // The state's abbreviation is appended to the name, as in "NAME - UF". COALESCE is needed
        // because joining text with a null gives null in SQL: a municipality without a matching
        // state would lose its name. ORDER BY 2 sorts by the composed name.
        qryMunicipios->SQL.Add(QStringLiteral(
            "SELECT M.COD_IBGE, M.NOME_MUNICIPIO || COALESCE(' - ' || E.UF, '') AS NOME_MUNICIPIO, M.COD_ESTADO "
            "FROM MUNICIPIOS M LEFT JOIN ESTADOS E ON E.COD_ESTADO = M.COD_ESTADO ORDER BY 2"));
    } else {
        qryMunicipios->SQL.Add(QStringLiteral("SELECT COD_IBGE, NOME_MUNICIPIO, COD_ESTADO FROM MUNICIPIOS WHERE "
                                              "COD_ESTADO = :pEstado ORDER BY NOME_MUNICIPIO"));
        qryMunicipios->ParamByName(QStringLiteral("pEstado")).SetAsString(state);
    }
    qryMunicipios->Open();
}

// ---- Show, states --------------------------------------------------------------------------

void TCadClientesF::FormShow(TObject*)
{
    // Cleared first because this runs on showing, and a second showing would otherwise add the
    // five filters again. The chosen text itself is passed to the query builders in RunNameSearch,
    // so these words are more than captions.
    cbFiltro->Items().Clear();
    for (const char* f : {"Todos", "Físicas", "Jurídicas", "Fornecedores", "Inativos"})
        cbFiltro->Items().Add(QString::fromUtf8(f));
    cbFiltro->SetItemIndex(0);
    ApplyVariants();
    for (TQuery* q : {qryPaises, qryEstados, qryDepartamentos, qryGrupos, qryParentesco}) q->Open();
    FillPaymentLists();
    tbClientes->Open();
    ListMunicipalities();
    // A request in dadosF wins over the form's own member: with 12 there and 7 here, customer 12
    // opens. A value of zero or less in dadosF leaves the choice to the member.
    const int toEdit = dadosF && dadosF->CustomerToEdit > 0 ? dadosF->CustomerToEdit : CustomerToEdit;
    if (toEdit > 0) {
        // Remembered for Finish, which closes the form after the save instead of going on to a new
        // row.
        openedForEdit_ = true;
        FilterTo(toEdit);
        if (!tbClientes->IsEmpty()) {
            btnAlterarClick(nullptr);
            // These follow btnAlterarClick because it sets the focus itself, to the trade name.
            // When several flags are set, the first in this order decides.
            if (FocusDocument) edCpfCnpj->SetFocus();
            else if (FocusAddress) edEndereco->SetFocus();
            else if (FocusNeighbourhood) edBairroBusca->SetFocus();
            else if (FocusPostalCode) edCep->SetFocus();
        }
        pnlBusca->SetVisible(false);
        return;
    }
    // Photo-folder installations open empty unless a supplier or a customer is to be returned.
    if (R::VariantOn(*db_, R::TVariant::PhotoFolder, dadosF ? dadosF->CompanyCode : 0) && !SupplierMode &&
        !ReturnMode) {
        // Called by hand because no change of state follows here: the table just opened without
        // rows, and the controls still have to be disabled.
        StateChanged();
        return;
    }
    StartNew();
}

bool TCadClientesF::Editing() const { return tbClientes->State() == dsInsert || tbClientes->State() == dsEdit; }

// Gives 0 when there is no current customer. During an insert the dataset may count as empty
// although the new row already has its provisional code, hence the extra test of the state.
int TCadClientesF::CurrentCode() const
{
    if (!tbClientes->Active() || (tbClientes->IsEmpty() && tbClientes->State() != dsInsert)) return 0;
    return tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
}

// Narrows the table to one code and then loads the rows kept beside the customer. It does not end
// a pending insert or edit; OpenForChange cancels first for that reason. An unknown code leaves
// the table empty, which callers test with IsEmpty.
void TCadClientesF::FilterTo(int code)
{
    tbClientes->SetFilter(QStringLiteral("COD_CLIENTE=") + QString::number(code));
    if (!tbClientes->Active()) tbClientes->Open();
    else tbClientes->Refresh();
    LoadHeldRows();
}

// Save and cancel belong to insert and edit, change to a shown row in browse. Delete is also open
// during an edit, since btnExcluirClick cancels the edit first, but not during an insert, where no
// stored row stands behind the entry.
void TCadClientesF::UpdateButtons()
{
    const bool editing = Editing();
    const bool shown = !editing && tbClientes->Active() && !tbClientes->IsEmpty();
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
    btnAlterar->SetEnabled(shown);
    btnExcluir->SetEnabled(shown || tbClientes->State() == dsEdit);
}

// Brings the whole form in line with the table's state. It is run by the data source on a change
// of state and also by hand, where columns were written after the change or where no change took
// place. The Apply methods come after the loop that enables controls, because some of them take
// back what it granted.
void TCadClientesF::StateChanged()
{
    const bool editing = Editing();
    // Disabling the focused field would walk the focus through the others, entering each.
    if (!editing && tsDados->isAncestorOf(QApplication::focusWidget())) btnNovo->SetFocus();
    for (QWidget* w : tsDados->findChildren<QWidget*>()) {
        // The search panel, the zoom button and the labels keep their state. Capture and the
        // fingerprint controls below are left alone too; btnCapturarClick can open its own short
        // edit when the row is in browse.
        if (w == pnlBusca || pnlBusca->isAncestorOf(w) || w == btnAmpliar || qobject_cast<QLabel*>(w)) continue;
        if (w == btnCapturar || w == btnDigitais || w == btnListarDigitais || w == btnRemoverDigitais ||
            w == gridDigitais || w == chkBiometria)
            continue;
        // Only direct children of the sheet are switched. Widgets deeper down follow their parent,
        // as Qt disables the children of a disabled widget.
        if (w->parentWidget() != tsDados) continue;
        // Through the control, so that the ones that draw their own state follow.
        if (auto* c = dynamic_cast<TControl*>(w)) c->SetEnabled(editing || w == imgFoto);
        else w->setEnabled(editing || w == imgFoto);
    }
    // The phone entries are not bound, so they are copied from the row here. An insert is left out
    // deliberately: NewRowDefaults has emptied them or ApplyPrefill has filled them, and copying
    // would interfere with what is being entered.
    if (tbClientes->State() == dsEdit) {
        edCelular->SetText(tbClientes->FieldByName(QStringLiteral("CELULAR"))->AsString());
        edTelefone->SetText(tbClientes->FieldByName(QStringLiteral("TELEFONE_RESIDENCIAL"))->AsString());
    } else if (tbClientes->State() == dsBrowse && tbClientes->Active() && !tbClientes->IsEmpty()) {
        edCelular->SetText(tbClientes->FieldByName(QStringLiteral("CELULAR"))->AsString());
        edTelefone->SetText(tbClientes->FieldByName(QStringLiteral("TELEFONE_RESIDENCIAL"))->AsString());
    }
    mmObs->SetReadOnly(!editing);
    // The card expiry: a new row, a supervisor, or a row without one yet.
    const bool noExpiry = tbClientes->Active() && tbClientes->FieldByName(QStringLiteral("VENC_CARTAO"))->IsNull();
    edVencCartao->SetReadOnly(!(tbClientes->State() == dsInsert || (editing && (UserIsSupervisor || noExpiry))));
    // Must stay after the loop above, which has just enabled the phone entries for an edit; this
    // call disables them again for users who may not see the numbers.
    ApplyPhonePrivacy();
    ApplyPersonKind();
    ApplyCountry();
    ApplyStatusColours();
    ApplyTabStates();
    ApplyExtrasState();
    UpdateButtons();
}

// Adapts captions and document mask to the kind of person stored in the row; it changes no column.
// Company and rural producer are separate questions: an individual who is a producer gets Nome,
// Fazenda, C.P.F. and I.E., while a company that is none gets Razão Social, Fantasia, C.N.P.J. and
// I.E.
void TCadClientesF::ApplyPersonKind()
{
    if (!tbClientes->Active()) return;
    const bool company = tbClientes->FieldByName(QStringLiteral("TIPO_CLIENTE"))->AsString() == kJuridica;
    const bool producer = tbClientes->FieldByName(QStringLiteral("PRODUTOR_SN"))->AsString() == QLatin1String("S");
    lblNome->SetCaption(company ? QStringLiteral("Razão Social*") : QStringLiteral("Nome*"));
    lblFantasia->SetCaption(producer  ? QStringLiteral("Fazenda")
                            : company ? QStringLiteral("Fantasia")
                                      : QStringLiteral("Apelido"));
    lblDtNascimento->SetCaption(company ? QStringLiteral("Abertura") : QStringLiteral("Dt.Nascimento"));
    lblCpfCnpj->SetCaption(company ? QStringLiteral("C.N.P.J.") : QStringLiteral("C.P.F."));
    lblRgIe->SetCaption(company || producer ? QStringLiteral("I.E.") : QStringLiteral("R.G."));
    chkProdutor->SetCaption(company ? QStringLiteral("&Fazenda") : QStringLiteral("&Produt.Rural"));
    // The 0 in the mask's second part means that the punctuation is shown but not stored, so the
    // column holds digits: 14 for a company and 11 for an individual. The mask is assigned just
    // when it differs, as this method runs on every change of state.
    const QString mask = company ? QStringLiteral("99.999.999/9999-99;0;_") : QStringLiteral("999.999.999-99;0;_");
    if (edCpfCnpj->EditMask() != mask) edCpfCnpj->SetEditMask(mask);
}

// A customer without a country counts as Brazilian, so the state and city combos are the normal
// case. Otherwise one free-text entry covers their place: 170 + 200 + 7 = 377 pixels wide. Whether
// cbCidade is visible also decides in the save if a municipality is required.
void TCadClientesF::ApplyCountry()
{
    if (!tbClientes->Active()) return;
    const TField* country = tbClientes->FieldByName(QStringLiteral("COD_PAIS"));
    const bool brazil = country->IsNull() || country->AsInteger() == 1058;
    cbEstado->SetVisible(brazil);
    cbCidade->SetVisible(brazil);
    lblCidade->SetVisible(brazil);
    lblEstado->SetCaption(brazil ? QStringLiteral("Estado*") : QStringLiteral("Estado"));
    edUfLivre->SetVisible(!brazil);
    edUfLivre->SetBounds(cbEstado->Left(), cbEstado->Top(), cbEstado->Width() + cbCidade->Width() + 7,
                         cbEstado->Height());
}

// Goes by the combo's text, which already holds a new choice when OnChange runs. An inactive
// customer is a stronger red in edit than in browse. Any other text, such as an empty one, leaves
// the colours as they were.
void TCadClientesF::ApplyStatusColours()
{
    if (!tbClientes->Active()) return;
    const QString status = cbStatus->Text();
    if (status == QLatin1String("ATIVO")) {
        cbStatus->SetColor(clGreen);
        cbStatus->Font().SetColor(clBlack);
    } else if (status == QLatin1String("INATIVO")) {
        cbStatus->SetColor(Editing() ? clRed : TColor(0x8080FF));
        cbStatus->Font().SetColor(clWhite);
    }
}

// Without dadosF there is no user to restrict, so the numbers are shown. A new row is not covered
// either, since its phones are being typed. The panels are enabled at the end because StateChanged
// disables them with the other controls outside an edit, and a click on them is the way to ask for
// access.
void TCadClientesF::ApplyPhonePrivacy()
{
    const bool sees = !dadosF || PeopleCommon::UserSeesCustomerPhones() || phonesGranted_;
    const bool hide = !sees && tbClientes->State() != dsInsert;
    pnlBloqTelefone->SetVisible(hide);
    pnlBloqCelular->SetVisible(hide);
    if (hide) {
        edTelefone->SetEnabled(false);
        edCelular->SetEnabled(false);
    }
    pnlBloqTelefone->SetEnabled(true);
    pnlBloqCelular->SetEnabled(true);
}

// ---- New, change ---------------------------------------------------------------------------

void TCadClientesF::btnNovoClick(TObject*) { StartNew(); }

// Prepares a new customer. The old edit is cancelled and the one-code filter removed before
// Append, so that the new row is not measured against another customer's code. Defaults go in
// before the provisional code and the user stamp, and the guard's baseline is taken when those
// values are in place. codeAtStart_ is 0 because no stored customer stands behind this row.
void TCadClientesF::StartNew()
{
    if (Editing()) tbClientes->Cancel();
    PageControl1->SetActivePageIndex(0);
    pnlBusca->SetVisible(false);
    tbClientes->SetFilter(QString());
    if (!tbClientes->Active()) tbClientes->Open();
    codeAtStart_ = 0;
    hadNoCard_ = true;
    tbClientes->Append();
    NewRowDefaults();
    const int code = R::ProvisionalCode(*db_);
    tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(code);
    SavedCode = code;
    tbClientes->FieldByName(QStringLiteral("FAX_SN_RES"))->SetAsString(QStringLiteral("N"));
    tbClientes->FieldByName(QStringLiteral("FAX_SN_EMP"))->SetAsString(QStringLiteral("N"));
    tbClientes->FieldByName(QStringLiteral("USUARIO_CADASTROU"))->SetAsString(UserLogin);
    tbClientes->FieldByName(QStringLiteral("DT_CADASTRO"))->SetAsDateTime(rtl::Date());
    LoadHeldRows();
    StateChanged();
    if (auto* guard = TEntryGuard::Of(this)) guard->TakeBaseline();
    // A name can already be there from InitialName or the prefill; entry then goes on at the
    // document. Otherwise the name gets the focus, which opens the search panel through
    // edNomeEnter.
    const bool named = !tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString().isEmpty();
    if (named) edCpfCnpj->SetFocus();
    else edNome->SetFocus();
}

void TCadClientesF::NewRowDefaults()
{
    edTelefone->SetText(QString());
    edCelular->SetText(QString());
    edBairroBusca->SetText(QString());
    edSenhaCartao->SetText(QString());
    // Emptying edConvenio would run its change handler, which clears the holder column and could
    // open a lookup form; the flag holds that back.
    searchBusy_ = true;
    edVendedor->SetText(QString());
    edConvenio->SetText(QString());
    searchBusy_ = false;
    chosenEmployee_ = -1;
    chosenNeighbourhood_ = -1;
    auto set = [this](const char* column, const QVariant& v) {
        tbClientes->FieldByName(QLatin1String(column))->SetValue(v);
    };
    // The descending order makes the last department by name the default. With no department the
    // column stays empty.
    const QVariant department = db_->QueryValue(
        QStringLiteral("SELECT FIRST 1 COD_DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO DESC"));
    if (department.isValid()) set("COD_DEPARTAMENTO", department);
    set("CLI_STATUS", QStringLiteral("ATIVO"));
    set("COD_PAIS", 1058);
    const int company = dadosF ? dadosF->CompanyCode : 0;
    QString state = companyStateName_, ibge = companyIbge_;
    // With this variant both codes are replaced together, so state and municipality come from the
    // same source and are not mixed with the company's.
    if (R::VariantOn(*db_, R::TVariant::HomeCity, company)) std::tie(state, ibge) = R::HomeCityCodes(*db_);
    // Country, state and municipality are written in this order because the data-change handler
    // reacts to each: a new country empties the other two, and a new state drops a municipality
    // that lies elsewhere.
    if (!state.isEmpty()) set("COD_ESTADO", state);
    if (!ibge.isEmpty()) set("COD_IBGE", ibge);
    try {
        if (!companyCep_.isEmpty()) set("CEP_RESIDENCIAL", FuncoesU::FormatCep(companyCep_));
    } catch (const std::exception&) {
        // A malformed CEP is left for the user to type.
    }
    if (!InitialName.trimmed().isEmpty()) set("NOME_RAZAO", InitialName.toUpper());
    set("PRODUTOR_SN", QStringLiteral("N"));
    set("CLI_SUBSTITUTO", QStringLiteral("N"));
    set("CLI_SIMPLES", QStringLiteral("S"));
    for (const char* c : {"CLI_RENDA_MENSAL", "CLI_CONJUGUE_RENDA", "CLI_CREDITO", "CLI_VLMENSAL", "CLI_VLCOMBINADO"})
        set(c, 0.0);
    // Supplier mode wins over carrier mode. A supplier starts as a company with the supplier role,
    // a carrier as a company with the carrier role, and otherwise the row is an individual with
    // the customer role; the remaining two of these three roles are set to N.
    const bool supplier = SupplierMode, carrier = !SupplierMode && CarrierMode;
    set("TIPO_CLIENTE", supplier || carrier ? kJuridica : kFisica);
    set("CLI_CLI_SN", supplier || carrier ? QStringLiteral("N") : QStringLiteral("S"));
    set("CLI_FOR_SN", supplier ? QStringLiteral("S") : QStringLiteral("N"));
    set("CLI_TRANSP_SN", carrier ? QStringLiteral("S") : QStringLiteral("N"));
    if (R::VariantOn(*db_, R::TVariant::StartingLimit, company)) set("CLI_VL_LIMITE_MENSAL", 1.0);
    // Runs after the defaults so that the caller's data replaces them. The pending flag is cleared
    // at once, which keeps a second new row on the same form from being filled again.
    if (prefillPending_) ApplyPrefill();
    prefillPending_ = false;
}

// Copies the caller's values into the new row. PrefillData is read by position, so callers and
// this method must agree on the order; an empty string means not given and leaves the default in
// place. The array is emptied at the end.
void TCadClientesF::ApplyPrefill()
{
    auto set = [this](const char* column, const QVariant& v) {
        tbClientes->FieldByName(QLatin1String(column))->SetValue(v);
    };
    auto& d = PrefillData;
    if (!d[0].isEmpty()) set("NOME_RAZAO", d[0]);
    if (!d[1].isEmpty()) {
        // The length decides the kind of person: 14 characters make it a company. This counts
        // plain digits; a CPF written with its punctuation also has 14 characters, so the value is
        // expected without it.
        if (d[1].size() == 14) set("TIPO_CLIENTE", kJuridica);
        set("CPF_CNPJ", d[1]);
    }
    // Mobile and phone are put into the column and into the unbound entry as well: StateChanged
    // does not copy them during an insert, and the save takes the number from the entry.
    if (!d[2].isEmpty()) {
        set("CELULAR", d[2]);
        edCelular->SetText(d[2]);
    }
    if (!d[3].isEmpty()) {
        set("TELEFONE_RESIDENCIAL", d[3]);
        edTelefone->SetText(d[3]);
    }
    if (!d[4].isEmpty()) set("RG_IE", d[4]);
    QString state, ibge;
    // State and municipality are taken together or not at all. Both source values must be given,
    // and when the lookup finds nothing the codes set by the defaults remain.
    if (!d[5].isEmpty() && !d[6].isEmpty() && R::FindMunicipality(*db_, d[5], d[6], state, ibge)) {
        set("COD_ESTADO", state);
        set("COD_IBGE", ibge);
    }
    // Eight digits are laid out afresh: 12345678 becomes 12.345-678, whatever punctuation came
    // with it. With another number of digits the text is taken as it was given.
    if (!d[7].isEmpty()) {
        QString digits;
        for (QChar c : d[7])
            if (c.isDigit()) digits += c;
        set("CEP_RESIDENCIAL",
            digits.size() == 8 ? digits.left(2) + QLatin1Char('.') + digits.mid(2, 3) + QLatin1Char('-') + digits.mid(5)
                               : d[7]);
    }
    if (!d[8].isEmpty()) set("ENDERECO_RESIDENCIAL", d[8]);
    if (!d[9].isEmpty()) set("NR_RESIDENCIAL", d[9]);
    if (!d[10].isEmpty()) set("BAIRRO_RESIDENCIAL", d[10]);
    if (!d[11].isEmpty()) set("REFERENCIA_RESIDENCIAL", d[11]);
    if (!d[12].isEmpty()) set("EMAIL", d[12].toLower());
    // Comes last because it overrides what was set above: the kind goes by a length of 11, so an
    // empty document makes a company, the CEP is taken as given without the new layout, and the
    // roles become supplier without customer.
    if (XmlSupplierMode) {
        set("TIPO_CLIENTE", d[1].size() == 11 ? kFisica : kJuridica);
        if (!PrefillFantasia.isEmpty()) set("FANTASIA", PrefillFantasia);
        if (!d[7].isEmpty()) set("CEP_RESIDENCIAL", d[7]);
        set("CLI_FOR_SN", QStringLiteral("S"));
        set("CLI_CLI_SN", QStringLiteral("N"));
    }
    d.fill(QString());
}

void TCadClientesF::btnAlterarClick(TObject*)
{
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    // The starting values are taken before Edit, while the row is still as stored; the save
    // compares against them.
    EnterChange();
    tbClientes->Edit();
    tbClientes->FieldByName(QStringLiteral("USUARIO_ALTEROU"))->SetAsString(UserLogin);
    // A trade name that merely repeats the name is shown as empty. This and the user stamp above
    // change the row, so the guard's baseline is taken after them and they belong to the starting
    // picture.
    if (tbClientes->FieldByName(QStringLiteral("FANTASIA"))->AsString() ==
        tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString())
        tbClientes->FieldByName(QStringLiteral("FANTASIA"))->SetAsString(QString());
    StateChanged();
    if (auto* guard = TEntryGuard::Of(this)) guard->TakeBaseline();
    if (PageControl1->ActivePageIndex() == 0) edFantasia->SetFocus();
}

// Notes what the later save needs to know about the row before the change: its code, whether it
// had a card, and its seller, with -1 for none. The seller's name is set under the flag because
// its change handler would otherwise open the seller lookup.
void TCadClientesF::EnterChange()
{
    codeAtStart_ = tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    hadNoCard_ = tbClientes->FieldByName(QStringLiteral("CARTAO_CODIGO"))->AsString().trimmed().isEmpty();
    const QVariant employee = tbClientes->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Value();
    chosenEmployee_ = employee.isNull() ? -1 : employee.toInt();
    searchBusy_ = true;
    edVendedor->SetText(
        employee.isNull()
            ? QString()
            : db_->QueryValue(
                     QStringLiteral(
                         "select funcionario.nm_funcionario from funcionario where funcionario.cod_funcionario = ?"),
                     {employee})
                  .toString());
    searchBusy_ = false;
    edSenhaCartao->SetText(QString());
    StartNote();
}

// Open in every state: choosing a customer there cancels a pending insert or change here.
void TCadClientesF::btnPesquisarClick(TObject*)
{
    TpesqClienteF console(this, db_);
    console.ShowCustomer = [this](int code) { OpenForChange(code); };
    console.ShowModal();
}

// The common way into an existing customer from the search grid, the lookup console, the code
// entry and the duplicate checks. A pending entry is discarded without a question, before the
// filter changes. If the code is not found, btnAlterarClick returns and the form stays in browse
// without a row.
void TCadClientesF::OpenForChange(int code)
{
    if (Editing()) tbClientes->Cancel();
    pnlBusca->SetVisible(false);
    FilterTo(code);
    btnAlterarClick(nullptr);
}

// ---- Save, cancel, delete ------------------------------------------------------------------

void TCadClientesF::btnSalvarClick(TObject*)
{
    if (!Editing()) return;
    R::TSaveContext ctx;
    // The context is filled before the save because the table leaves its insert or edit state once
    // the row is posted, and the difference between new and changed could no longer be read.
    ctx.IsNew = tbClientes->State() == dsInsert;
    ctx.CodeAtStart = codeAtStart_;
    ctx.HadNoCard = hadNoCard_;
    // The second test covers the case where another tab is in front: the combo is then not on the
    // screen but still counts as visible within the form. ApplyCountry hides it for a foreign
    // country, and in that case no municipality is required.
    ctx.MunicipalityRequired = cbCidade->Visible() || cbCidade->isVisibleTo(this);
    ctx.NeighbourhoodText = edBairroBusca->Text();
    ctx.ChosenNeighbourhood = chosenNeighbourhood_;
    ctx.ChosenEmployee = chosenEmployee_;
    ctx.MobileText = edCelular->Text();
    ctx.PhoneText = edTelefone->Text();
    ctx.LineOfBusiness = lineOfBusiness_;
    // "Válido p/ Próxima locação" (shown for "CAÇAMBAS"): 1 when checked, else null.
    ctx.NextRentalCredit = tbClientes->FieldByName(QStringLiteral("CLI_CREDITOPOSTERIOR"))->AsInteger() == 1;
    ctx.CompanyState = companyState_;
    ctx.CardPassword = edSenhaCartao->Text();
    if (dadosF) {
        ctx.UserCode = dadosF->UserCode;
        ctx.DepartmentCode = dadosF->DepartmentCode;
    }
    ctx.Warn = [](const QString& text) { ShowMessage(text); };
    ctx.Silent = silentSave_;
    ctx.Notes = HeldNotes();
    ctx.Accounts = HeldAccounts();
    ctx.CardCredit = R::VariantOn(*db_, R::TVariant::CardCredit, dadosF ? dadosF->CompanyCode : 0);
    // Read ahead of the save, while the edited row is certain to be the current one.
    const bool inactive =
        tbClientes->FieldByName(QStringLiteral("CLI_STATUS"))->AsString().trimmed() == QLatin1String("INATIVO");
    const R::TSaveResult result = R::SaveCustomerRow(*tbClientes, *db_, ctx);
    // On a refusal the method ends early, with the reason shown and the focus on the entry named
    // in the result; edits are not cancelled here. saveFailed_ tells code that started a silent
    // save that it did not succeed. The colour put on the trade name stays until a save succeeds.
    if (!result.Saved) {
        saveFailed_ = true;
        if (result.FocusField == QLatin1String("FANTASIA")) edFantasia->SetColor(clFuchsia);
        ShowMessage(result.Refusal);
        if (result.FocusField == QLatin1String("VENC_CARTAO")) edVencCartao->SetFocus();
        else if (result.FocusField == QLatin1String("CLI_VL_LIMITE_MENSAL")) edLimite->SetFocus();
        else if (result.FocusField == QLatin1String("COMANDA_NUMERO")) edComanda->SetFocus();
        else if (result.FocusField == QLatin1String("COD_IBGE")) cbCidade->SetFocus();
        else if (result.FocusField == QLatin1String("CPF_CNPJ")) edCpfCnpj->SetFocus();
        return;
    }
    edFantasia->SetColor(clWindow);
    // An inactive customer is no longer known by its fingerprints.
    if (inactive) RemoveFingerprints(result.Code);
    if (silentSave_) {
        // Saved on the way (agreed prices, animals): the customer stays on the screen, in change state.
        SavedCode = result.Code;
        SavedName = result.Name;
        FilterTo(result.Code);
        btnAlterarClick(nullptr);
        return;
    }
    Finish(result);
}

// Ends a successful save in one of three ways. A form opened for one customer closes; a form in
// return mode hands over code and name and closes; otherwise the message appears and the form
// stays on the customer or starts a new row, depending on the photo-folder variant. The order
// matters: in the first case SavedCustomerCode is not filled.
void TCadClientesF::Finish(const R::TSaveResult& result)
{
    SavedCode = result.Code;
    SavedName = result.Name;
    OutOfState = result.OutOfState;
    if (!InReturnMode()) FilterTo(result.Code);
    UpdateButtons();
    if (openedForEdit_) {
        // The modal result is set after Close because closing a modal form in the VCL manner sets
        // it to cancel; in the other order the caller would not see mrOk.
        Close();
        SetModalResult(mrOk);
        return;
    }
    if (InReturnMode()) {
        SavedCustomerCode = result.Code;
        SavedCustomerName = result.Name;
        if (dadosF) {
            dadosF->SavedCustomerCode = result.Code;
            dadosF->SavedCustomerName = result.Name;
        }
        Close();
        SetModalResult(mrOk);
        return;
    }
    ShowMessage(result.Message);
    if (R::VariantOn(*db_, R::TVariant::PhotoFolder, dadosF ? dadosF->CompanyCode : 0)) {
        StateChanged(); // the saved customer stays shown
        return;
    }
    StartNew();
}

void TCadClientesF::btnCancelarClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (Editing()) tbClientes->Cancel();
    // The handler is called by hand because a cancel can end on the same row, without a scroll,
    // and the unbound neighbourhood and holder would keep the discarded texts. With no row left
    // the neighbourhood is simply emptied.
    if (!tbClientes->IsEmpty()) tbClientes->AfterScroll(tbClientes);
    else edBairroBusca->SetText(QString());
    LoadHeldRows();
    pnlBusca->SetVisible(false);
    PageControl1->SetActivePageIndex(0);
    StateChanged();
}

void TCadClientesF::btnExcluirClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The edit is ended first so that the row is not left open while it is deleted behind the
    // table, and the code is read after that. With no current customer the code is 0 and nothing
    // happens.
    if (tbClientes->State() == dsEdit) tbClientes->Cancel();
    const int code = CurrentCode();
    if (code <= 0) return;
    // The rules decide between removing the row and marking it inactive; the outcome is used here
    // for the message alone. StartNew then takes the form away from the customer in either case.
    const R::TDeleteOutcome outcome = R::DeleteOrInactivate(*db_, code);
    ShowMessage(outcome == R::TDeleteOutcome::Deleted ? QStringLiteral("Excluído com sucesso!")
                                                      : QStringLiteral("Inativado com sucesso!"));
    StartNew();
}

// ---- Keys ----------------------------------------------------------------------------------

void TCadClientesF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // A key does its work through the button, so the shortcuts obey the same enabling rules as the
    // mouse. When the button is disabled the key is not swallowed and goes on to others.
    auto press = [&Key](TButton* b) {
        if (!b->Enabled()) return;
        Key = 0;
        b->Click();
    };
    switch (Key) {
    case VK_F2: press(btnNovo); break;
    case VK_F3: press(btnAlterar); break;
    // With Alt held the key is left alone, so that Alt+F4 closes the window and does not save.
    case VK_F4:
        if (!Shift.Contains(ssAlt)) press(btnSalvar);
        break;
    case VK_F5: press(btnCancelar); break;
    case VK_F6: press(btnExcluir); break;
    case VK_F7: press(btnPesquisar); break;
    case VK_F9: press(btnImpFicha); break;
    // Escape closes the form just when nothing is being edited and no entry has asked to keep the
    // keys; in those cases other controls may still use it.
    case VK_ESCAPE:
        if (!Editing() && !(dadosF && dadosF->KeepEnterKey)) {
            Key = 0;
            Close();
        }
        break;
    case VK_TAB:
        if (Shift.Contains(ssCtrl)) {
            Key = 0;
            const int n = PageControl1->PageCount();
            int i = PageControl1->ActivePageIndex();
            // Goes to the next visible tab and wraps round. Backwards it adds n - 1: with five
            // tabs, from tab 0, (0 + 4) % 5 gives 4. The loop takes at most n steps, so it ends
            // even when no other tab is visible. The change handler is called directly after the
            // index is set.
            for (int step = 0; step < n; ++step) {
                i = (i + (Shift.Contains(ssShift) ? n - 1 : 1)) % n;
                if (PageControl1->Pages(i)->TabVisible()) break;
            }
            PageControl1->SetActivePageIndex(i);
            PageControl1Change(PageControl1);
        }
        break;
    default: break;
    }
}

// ---- The name panel ------------------------------------------------------------------------

void TCadClientesF::edNomeEnter(TObject*)
{
    pnlBusca->SetVisible(true);
    RunNameSearch();
}

void TCadClientesF::edNomeKeyDown(TObject*, Word& Key, TShiftState)
{
    // Page Down and Down move into the results, or to the trade name when there are none. Both are
    // swallowed, and the return keeps them from restarting the timer.
    if (Key == VK_NEXT || Key == VK_DOWN) {
        Key = 0;
        if (qryBusca->Active() && !qryBusca->IsEmpty()) gridBusca->SetFocus();
        else edFantasia->SetFocus();
        return;
    }
    // F4 and Alt do not alter the name, so they do not start a search; F4 in particular would
    // otherwise bring one on while saving.
    if (Key == VK_F4 || Key == VK_MENU) return;
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
}

void TCadClientesF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    // While the user moves through the results, running the query again would replace the rows
    // under the cursor.
    if (gridBusca->Focused()) return;
    RunNameSearch();
}

void TCadClientesF::RunNameSearch()
{
    if (club_) R::BuildClubNameSearch(*qryBusca, edNome->Text(), cbFiltro->Text());
    else R::BuildNameSearch(*qryBusca, edNome->Text(), cbFiltro->Text());
    qryBusca->Open();
}

void TCadClientesF::gridBuscaKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN && qryBusca->Active() && !qryBusca->IsEmpty()) {
        Key = 0;
        // OpenForChange leaves the table in edit, which the next statement needs, since it writes
        // the name back without surrounding spaces. If the row could not be opened, the table
        // would not be in edit at that point.
        OpenForChange(qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger());
        tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"))
            ->SetAsString(tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString().trimmed());
        edFantasia->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        edNome->SetFocus();
    }
}

void TCadClientesF::edNomeExit(TObject*)
{
    // Moving the focus into the panel is part of the search and not the end of it, so the name is
    // neither checked nor the panel hidden.
    if (gridBusca->Focused() || pnlBusca->isAncestorOf(QApplication::focusWidget())) return;
    Timer1->SetEnabled(false);
    if (Editing()) {
        TField* name = tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"));
        QString text = name->AsString().trimmed();
        // Just a first letter from a to z triggers the change of case; a name typed with a capital
        // is left as the user wrote it.
        if (!text.isEmpty() && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z'))
            text = FuncoesU::ProperCase(text);
        // An equal text is not written back. For the default consumer a write to NOME_RAZAO makes
        // the data-change handler start a new customer, which leaving the field alone must not do.
        if (text != name->AsString()) name->SetAsString(text);
        // A customer with exactly this name is opened in place of the current entry, which is
        // thereby discarded. The row's own code and the code it had at the start are excluded, so
        // that leaving the name of an opened customer does not open it again.
        const int other = R::ExactNameCustomer(*db_, text);
        if (other > 0 && other != CurrentCode() && other != codeAtStart_) {
            OpenForChange(other);
            cbPessoa->SetFocus();
        }
    }
    pnlBusca->SetVisible(false);
}

// ---- Code, CPF/CNPJ, kind, roles -----------------------------------------------------------

void TCadClientesF::edCodigoExit(TObject*)
{
    if (!Editing()) return;
    const int typed = edCodigo->Text().trimmed().toInt();
    if (typed <= 0) return;
    const bool exists =
        db_->QueryValue(QStringLiteral("SELECT 1 FROM CLIENTES WHERE COD_CLIENTE = ?"), {typed}).isValid();
    // With customer 10 open, typing the existing code 25 opens 25, and typing the unused code 30
    // starts a new row numbered 30. In an insert whose code already equals the typed one, neither
    // branch acts and the entry goes on.
    if (exists) {
        if (typed != codeAtStart_) OpenForChange(typed);
    } else if (tbClientes->State() == dsEdit ||
               tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger() != typed) {
        // A stored customer keeps its key (sales and receivables refer to it): an unused code
        // starts a new row with that code.
        StartNew();
        // Set after StartNew, which has just written a provisional code; SavedCode has to follow,
        // as it was set to that provisional code too.
        tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(typed);
        SavedCode = typed;
    }
    edNome->SetFocus();
    edNome->SelectAll();
}

void TCadClientesF::edCpfCnpjExit(TObject*)
{
    // Released before the first return, so that the setting taken on entry does not outlast the
    // field.
    PeopleCommon::KeepEnterKey(false);
    if (!tbClientes->Active()) return;
    const QString doc = tbClientes->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString().trimmed();
    const bool company = tbClientes->FieldByName(QStringLiteral("TIPO_CLIENTE"))->AsString() == kJuridica;
    const QString refusal = R::DocumentRefusal(doc, company);
    // A refused document gives a message but does not hold the focus or end the method.
    if (!refusal.isEmpty()) ShowMessage(refusal);
    const bool producer = tbClientes->FieldByName(QStringLiteral("PRODUTOR_SN"))->AsString() == QLatin1String("S");
    // Holding Ctrl while leaving the field skips the search for duplicates, and a rural producer
    // skips it as well. CurrentCode is passed along so that the customer does not count as its own
    // duplicate.
    if (IsKeyDown(VK_CONTROL) || producer || !Editing()) return;
    const int other = R::DuplicateDocument(*db_, doc, CurrentCode());
    if (other > 0 && MessageDlg(QStringLiteral("CPF/CNPJ Já Cadastrado! Deseja abrir o cadastro?"), mtConfirmation,
                                {mbYes, mbNo}) == mrYes) {
        OpenForChange(other);
        edCpfCnpj->SetFocus();
    }
}

void TCadClientesF::cbPessoaChange(TObject*)
{
    if (!Editing()) return;
    const QString kind = cbPessoa->Text();
    // The combo can hold another text than its two items; the focus then goes back to it and the
    // columns stay as they are.
    if (kind != kFisica && kind != kJuridica) {
        cbPessoa->SetFocus();
        return;
    }
    // Clears what belonged to the other kind: the date, which means birth for a person and opening
    // for a company, or the employer and profession. The document is cleared for a new row alone,
    // since CPF and CNPJ differ in length; a stored customer keeps it.
    if (kind == kFisica) {
        tbClientes->FieldByName(QStringLiteral("DT_NASCIMENTO"))->Clear();
        if (tbClientes->FieldByName(QStringLiteral("PRODUTOR_SN"))->AsString().isEmpty())
            tbClientes->FieldByName(QStringLiteral("PRODUTOR_SN"))->SetAsString(QStringLiteral("N"));
    } else {
        tbClientes->FieldByName(QStringLiteral("CLI_EMPRESA_TRABALHA"))->Clear();
        tbClientes->FieldByName(QStringLiteral("CLI_PROFISSAO"))->Clear();
    }
    if (tbClientes->State() == dsInsert) {
        tbClientes->FieldByName(QStringLiteral("CPF_CNPJ"))->Clear();
        edFantasia->SetFocus();
    }
    ApplyPersonKind();
}

// Keeps the role columns consistent after a click on one of the boxes. It runs queued, so the row
// already has the clicked value. The rules work on the columns, which the bound boxes then show,
// and they are applied in order, each on the result of the one before.
void TCadClientesF::RoleClick(TObject* Sender)
{
    // The boxes click again when the rules below set their columns.
    if (!Editing() || rolesBusy_) return;
    rolesBusy_ = true;
    // Resets the flag when the method ends in whatever way, an exception included. Otherwise a
    // single failure would switch the role rules off for the rest of the form's life.
    struct TRelease {
        bool& flag;
        ~TRelease() { flag = false; }
    } release{rolesBusy_};
    auto on = [this](const char* c) {
        return tbClientes->FieldByName(QLatin1String(c))->AsString() == QLatin1String("S");
    };
    auto set = [this](const char* c, bool v) {
        tbClientes->FieldByName(QLatin1String(c))->SetAsString(v ? QStringLiteral("S") : QStringLiteral("N"));
    };
    if (Sender == chkAdmCartao && on("CLI_CLI_SN") && !chkCliente->Focused()) {
        set("PRODUTOR_SN", false);
        set("CLI_CLI_SN", false);
        set("CLI_FOR_SN", true);
        tbClientes->FieldByName(QStringLiteral("TIPO_CLIENTE"))->SetAsString(kJuridica);
        if (!on("CLI_CLI_SN") && !on("CLI_FOR_SN") && !on("CLI_ADMCARTAO")) set("CLI_CLI_SN", true);
    }
    // With no role left the row becomes a customer again, and a card administrator alone becomes a
    // supplier too. Customer and card administrator exclude each other: with both at S it is the
    // card role that is taken away. Carrier may stand beside either of them.
    if (!on("CLI_CLI_SN") && !on("CLI_FOR_SN") && !on("CLI_ADMCARTAO") && !on("CLI_TRANSP_SN")) set("CLI_CLI_SN", true);
    if (on("CLI_ADMCARTAO") && !on("CLI_CLI_SN") && !on("CLI_FOR_SN") && !on("CLI_TRANSP_SN")) set("CLI_FOR_SN", true);
    if (on("CLI_CLI_SN") && on("CLI_ADMCARTAO")) set("CLI_ADMCARTAO", false);
    ApplyPersonKind();
}

void TCadClientesF::cbCidadeExit(TObject*) {}

// ---- Phones, limits, card ------------------------------------------------------------------

void TCadClientesF::edCelularExit(TObject*)
{
    if (!Editing()) return;
    QString digits;
    for (QChar c : edCelular->Text())
        if (c.isDigit()) digits += c;
    // A text without a digit, such as an empty layout, leaves the stored operator as it was.
    // Otherwise the operator is derived from the entry's text, since the mobile number is not
    // bound to the row.
    if (digits.isEmpty()) return;
    tbClientes->FieldByName(QStringLiteral("PRESTADORA"))->SetAsString(R::OperatorOf(edCelular->Text()));
}

void TCadClientesF::edLimiteExit(TObject*)
{
    // Works out the percentage from a typed limit, the reverse of edRendaExit. It keeps the two
    // columns in step, so that a later recalculation from the income starts from the percentage of
    // this limit.
    if (!Editing() || edLimite->Text() == limitAtEnter_) return;
    const double income = tbClientes->FieldByName(QStringLiteral("CLI_RENDA_MENSAL"))->AsFloat();
    const double value = tbClientes->FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat();
    tbClientes->FieldByName(QStringLiteral("CLI_PC_LIMITE_MENSAL"))->SetAsFloat(R::LimitPercent(value, income));
}

void TCadClientesF::edPercLimiteExit(TObject*)
{
    if (!Editing() || edPercLimite->Text() == percentAtEnter_) return;
    // The percentage goes through the same calculation as the income. The sender is unused there,
    // so null will do.
    edRendaExit(nullptr);
}

// Derives the limit from income and percentage and writes it over the limit in the row. There is
// no test for a change here; callers that want one, like edPercLimiteExit, make it themselves.
void TCadClientesF::edRendaExit(TObject*)
{
    if (!Editing()) return;
    const double income = tbClientes->FieldByName(QStringLiteral("CLI_RENDA_MENSAL"))->AsFloat();
    const double percent = tbClientes->FieldByName(QStringLiteral("CLI_PC_LIMITE_MENSAL"))->AsFloat();
    tbClientes->FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->SetAsFloat(R::LimitValue(percent, income));
}

void TCadClientesF::edVencCartaoExit(TObject*)
{
    if (!Editing()) return;
    const TField* f = tbClientes->FieldByName(QStringLiteral("VENC_CARTAO"));
    // The year is checked against today's date. The focus goes back to the entry for a correction,
    // but the value is not cleared; an empty date passes.
    if (!f->IsNull() && R::ExpiryYearTooFar(f->AsDateTime(), rtl::Date())) {
        ShowMessage(QStringLiteral("Favor informar o ano do vencimento corretamente!"));
        edVencCartao->SetFocus();
    }
}

void TCadClientesF::chkBloquearEnter(TObject*)
{
    // A supervisor uses the box directly. For others, entering it asks for the supervisor's
    // password and a correct one toggles the column here; a cancelled question changes nothing. In
    // all these cases the focus moves on to the reason, so the user is not left on the box.
    if (!Editing() || UserIsSupervisor) return;
    // The typed text exactly as typed: a password is never upper-cased.
    QString typed;
    const bool confirmed =
        InputQuery(QStringLiteral("Senha master"), QStringLiteral("Senha master"), typed, QLatin1Char('*'));
    if (confirmed) {
        // The loaded user data serves when this form works on the same database as dadosF; with
        // another database, or without dadosF, the password is checked in the form's own database.
        const bool ok = dadosF && db_ == dadosF->Dados ? dadosF->LocateSupervisorPassword(typed)
                                                       : R::IsSupervisorPassword(*db_, typed);
        if (ok) {
            TField* f = tbClientes->FieldByName(QStringLiteral("CLI_BLOQUEADO"));
            f->SetAsString(f->AsString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
        } else {
            ShowMessage(QStringLiteral("SENHA INVÁLIDA!"));
        }
    }
    edMotivoBloq->SetFocus();
}

void TCadClientesF::pnlBloqClick(TObject*)
{
    // A true result from the keypad hook ends the method with the numbers still covered.
    if (PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_TELEFONE_VER"), QStringLiteral("VER TELEFONE CLIENTE")))
        return;
    // Remembered in the form, so ApplyPhonePrivacy leaves the numbers open for customers opened
    // later as well. The entries can be typed in just during an insert or edit.
    phonesGranted_ = true;
    pnlBloqTelefone->SetVisible(false);
    pnlBloqCelular->SetVisible(false);
    edTelefone->SetEnabled(Editing());
    edCelular->SetEnabled(Editing());
}

// ---- Neighbourhood, address ----------------------------------------------------------------

void TCadClientesF::RunNeighbourhoodSearch()
{
    // Neighbourhoods without a municipality are offered for every city, beside those of the
    // customer's own. The municipality is bound as a parameter and not written into the SQL text.
    const QString ibge = tbClientes->FieldByName(QStringLiteral("COD_IBGE"))->AsString();
    // The municipality goes in as a parameter of its own, beside the lookup's.
    FuncoesU::TLookupSelect select = FuncoesU::BuildLookupSelectSql(
        edBairroBusca->Text(), QStringLiteral("CAD_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"),
        QStringLiteral("BAIRRO_NOME"), QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"),
        QStringLiteral("BAIRRO_STATUS"),
        QStringLiteral("AND (CAD_BAIRRO.COD_IBGE IS NULL OR CAD_BAIRRO.COD_IBGE = :pMunicipio)"));
    // The query is closed before its SQL is replaced, and parameters are set after the text, since
    // they come from the names found in it.
    qryBairro->Close();
    qryBairro->SQL.Clear();
    for (const QString& line : select.SQL) qryBairro->SQL.Add(line);
    for (const auto& [name, value] : select.Params) qryBairro->ParamByName(name).SetValue(value);
    qryBairro->ParamByName(QStringLiteral("pMunicipio")).SetAsString(ibge);
    qryBairro->Open();
}

void TCadClientesF::edBairroBuscaExit(TObject*)
{
    PeopleCommon::KeepEnterKey(false);
    if (gridBairro->Focused()) return;
    gridBairro->SetVisible(false);
    const QString text = edBairroBusca->Text().trimmed();
    // A code picked from the grid, or loaded with the row, stands as long as there is text. Typing
    // has already reset it to -1 in the change handler, so a positive code here belongs to the
    // text shown.
    if (chosenNeighbourhood_ > 0 && !text.isEmpty()) return;
    // A name typed in full is accepted without a visit to the grid, provided the first result is
    // exactly that name. Otherwise the text is removed after the message, as it would stand for no
    // registered neighbourhood.
    if (qryBairro->Active() && !qryBairro->IsEmpty() &&
        qryBairro->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed() == text && !text.isEmpty()) {
        chosenNeighbourhood_ = qryBairro->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        return;
    }
    chosenNeighbourhood_ = -1;
    if (!text.isEmpty()) {
        ShowMessage(QStringLiteral("Favor cadastrar o bairro clicando em novo!"));
        edBairroBusca->SetText(QString());
    }
}

void TCadClientesF::edEnderecoChange(TObject*)
{
    lbEndereco->Items().Clear();
    // The builder returns false when the text gives nothing to search for; the query is then not
    // opened and the list, emptied above, is hidden.
    if (!R::BuildAddressSearch(*qryEndereco, edEndereco->Text())) {
        lbEndereco->SetVisible(false);
        return;
    }
    qryEndereco->Open();
    for (; !qryEndereco->Eof(); qryEndereco->Next())
        lbEndereco->Items().Add(qryEndereco->FieldByName(QStringLiteral("ENDERECO"))->AsString());
    lbEndereco->SetVisible(lbEndereco->Items().Count() > 0);
}

// ---- Photo ---------------------------------------------------------------------------------

void TCadClientesF::btnExcluirFotoClick(TObject*)
{
    if (CurrentCode() <= 0) {
        ShowMessage(QStringLiteral("Favor Escolher um Cliente!"));
        return;
    }
    if (PhotoNeedsEdit()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // In browse the method opens an edit of its own and posts it, so the removal is stored at
    // once. During an insert or edit the columns just change with the row and wait for the save.
    // The other photo methods follow the same pattern.
    const bool browse = !Editing();
    if (browse) tbClientes->Edit();
    tbClientes->FieldByName(QStringLiteral("CLI_FOTO"))->Clear();
    tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(QStringLiteral("NÃO"));
    if (browse) tbClientes->Post();
    if (R::VariantOn(*db_, R::TVariant::PhotoFolder, dadosF ? dadosF->CompanyCode : 0))
        QFile::remove(R::PhotoFolderFile(CurrentCode()));
}

void TCadClientesF::btnCapturarClick(TObject*)
{
    if (CurrentCode() <= 0) {
        ShowMessage(QStringLiteral("Favor Escolher um Cliente!"));
        return;
    }
    if (PhotoNeedsEdit()) return;
    {
        // The inner block destroys the camera form before the row is looked at. TargetForm names
        // this form as the receiver; WebCamPicture is the method here that puts a picture into the
        // row.
        TWebCamF webcam(this);
        webcam.TargetForm = this;
        webcam.ShowModal();
    }
    // TEM_FOTO follows the photo the row holds now.
    const QString flag =
        tbClientes->FieldByName(QStringLiteral("CLI_FOTO"))->IsNull() ? QStringLiteral("NÃO") : QStringLiteral("SIM");
    // When the flag already agrees with the photo, nothing is written, so a cancelled capture does
    // not open and post an edit.
    if (tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->AsString() == flag) return;
    const bool browse = !Editing();
    if (browse) tbClientes->Edit();
    tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(flag);
    if (browse) tbClientes->Post();
}

// Stores a captured picture as bitmap bytes and sets TEM_FOTO with it, so that the two columns
// agree. A picture that gives no bytes leaves the row and its present photo untouched.
void TCadClientesF::WebCamPicture(const QImage& picture)
{
    const QByteArray bitmap = cadProdutosBasicoRules::BitmapBytes(picture);
    if (bitmap.isEmpty()) return;
    const bool browse = !Editing();
    if (browse) tbClientes->Edit();
    tbClientes->FieldByName(QStringLiteral("CLI_FOTO"))->SetAsBytes(bitmap);
    tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(QStringLiteral("SIM"));
    if (browse) tbClientes->Post();
    imgFoto->SetVisible(true);
}

// Returns true when the photo has reached the row, and false without a customer, when
// PhotoNeedsEdit holds it back, or when the file gives no bitmap. Like the capture, it posts by
// itself in browse and waits for the save otherwise.
bool TCadClientesF::LoadPhotoFromFile(const QString& path)
{
    if (CurrentCode() <= 0) {
        ShowMessage(QStringLiteral("Favor Escolher um Cliente!"));
        return false;
    }
    if (PhotoNeedsEdit()) return false;
    ApplyPhotoFolder(path);
    QImageReader reader(path);
    const QByteArray bitmap = R::PhotoBitmap(reader.read());
    if (bitmap.isEmpty()) return false;
    const bool browse = !Editing();
    if (browse) tbClientes->Edit();
    tbClientes->FieldByName(QStringLiteral("CLI_FOTO"))->SetAsBytes(bitmap);
    tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(QStringLiteral("SIM"));
    if (browse) tbClientes->Post();
    return true;
}

void TCadClientesF::btnCarregarClick(TObject*)
{
    if (CurrentCode() <= 0) {
        ShowMessage(QStringLiteral("Favor Escolher um Cliente!"));
        return;
    }
    // LoadPhotoFromFile makes these checks again; here they spare the user from choosing a file
    // that would then be refused. A cancelled dialog gives an empty path and nothing is loaded.
    if (PhotoNeedsEdit()) return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("All (*.jpg *.jpeg)"));
    if (!path.isEmpty()) LoadPhotoFromFile(path);
}

void TCadClientesF::btnAmpliarClick(TObject*)
{
    if (CurrentCode() <= 0) {
        ShowMessage(QStringLiteral("Favor Escolher um Cliente!"));
        return;
    }
    PeopleCommon::KeepEnterKey(true);
    TcadTelaCheiaF viewer(this);
    // The viewer is bound to the same data source, so it shows the photo as the row holds it now,
    // a change not yet saved included.
    viewer.DBImage1->SetDataSource(dsClientes);
    viewer.DBImage1->SetDataField(QStringLiteral("CLI_FOTO"));
    viewer.ShowModal();
    PeopleCommon::KeepEnterKey(false);
}

// ---- Seller, holder, activity code ---------------------------------------------------------

void TCadClientesF::edVendedorChange(TObject*)
{
    // The first typed letter opens the lookup, which takes over the text. The flag stays up until
    // the name is written back, otherwise that write would open the lookup again. When nobody is
    // chosen the entry is emptied.
    if (searchBusy_ || !Editing() || edVendedor->Text().isEmpty()) return;
    searchBusy_ = true;
    TcadBuscaMotoristaF lookup(this, db_);
    lookup.SellersMode = true;
    lookup.suiEdit1->SetText(edVendedor->Text());
    lookup.ShowModal();
    chosenEmployee_ = lookup.EmployeeCode;
    edVendedor->SetText(lookup.EmployeeCode > 0 ? lookup.EmployeeName : QString());
    searchBusy_ = false;
}

void TCadClientesF::edConvenioChange(TObject*)
{
    // The holder's code is cleared before anything else, so a changed name cannot stay linked to
    // the former holder and emptying the text removes the link. It is set again just when the
    // lookup returns a customer. searchBusy_ covers the lookup and the writing back of the name.
    if (searchBusy_ || !Editing()) return;
    TField* holder = tbClientes->FieldByName(QStringLiteral("CLI_CODIGO_CONVENIO"));
    holder->Clear();
    if (edConvenio->Text().isEmpty()) return;
    searchBusy_ = true;
    TcadBuscaClienteF lookup(this, db_);
    lookup.PrefixSearch = true;
    lookup.suiEdit1->SetText(edConvenio->Text());
    lookup.ShowModal();
    if (lookup.CustomerCode > 0) holder->SetAsInteger(lookup.CustomerCode);
    edConvenio->SetText(lookup.CustomerCode > 0 ? lookup.CustomerName : QString());
    searchBusy_ = false;
}

void TCadClientesF::edCnaeSearch(TObject*)
{
    if (!Editing()) return;
    TpesqCnaeF lookup(this, db_);
    lookup.suiMaskEdit1->SetText(edCnae->Text().trimmed());
    lookup.ShowModal();
    if (!lookup.CodeChosen) return;
    // Writing the column also runs the data-change handler, which sets CLI_SUBSTITUTO from the new
    // code.
    tbClientes->FieldByName(QStringLiteral("COD_CNAE"))->SetAsString(lookup.Code());
    QString digits;
    for (QChar c : lookup.Code())
        if (c.isDigit()) digits += c;
    // Seven digits are a complete CNAE code, punctuation not counted, and entry moves on to the
    // e-mail. A shorter code leaves the focus where it is.
    if (digits.size() == 7) edEmail->SetFocus();
}

// Opens the form for another screen that needs a customer and returns the saved code. dadosF is
// set to -1 first, so that a code from an earlier save is not mistaken for this one. Finish writes
// the code to both places; the form's own member serves when dadosF is missing or was not filled,
// as after a cancelled entry.
int TCadClientesF::AddForCaller(TDatabase* db)
{
    if (dadosF) dadosF->SavedCustomerCode = -1;
    TCadClientesF form(nullptr, db);
    form.ReturnMode = true;
    form.ShowModal();
    return dadosF && dadosF->SavedCustomerCode > 0 ? dadosF->SavedCustomerCode : form.SavedCustomerCode;
}
