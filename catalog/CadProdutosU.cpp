/*
 * Builds and runs the dealer product screen: a cached product table with its lookups, photos and
 * identified units, moved between browsing and editing. Opening the screen needs no data;
 * OpenTables brings the tables in when a button or the search asks for them. A new or changed row
 * goes through StartEdit or the insert button, which remember the values read, and then through
 * the save button, which checks, completes, posts and applies it, or through CancelQuietly, which
 * undoes it. ApplyBrowse and ApplyEditing decide which controls are usable in the two states. The
 * reactions share reactionsOff_, which silences them while tables open, and hidden_, which keeps
 * fields without a right out of sight.
 */
#include "catalog/CadProdutosU.h"

#include "catalog/CadGrupospU.h"
#include "catalog/CamposTeclas.h"
#include "catalog/ConsultaPrecoU.h"
#include "catalog/SelecionaEtiquetaU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "catalog/cadTabelaImpostosU.h"
#include "catalog/cadTransfAtacadoU.h"
#include "catalog/pesqProdutosU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EntryGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

namespace R = CadProdutosRules;

// Points to the form created last. The destructor clears it just when it still points to the form
// being destroyed.
TCadProdutosF* CadProdutosF = nullptr;

namespace {

// Suggestions for the unit box, which also accepts a typed unit.
const char* const kDealerUnits[] = {"CA", "CAR", "CX",  "DZ", "FD", "FR", "GR", "JG",  "KG", "KW", "L", "M",
                                    "M2", "M3",  "MIL", "ML", "MR", "NV", "PC", "PCT", "RL", "TN", "UN"};

// Caption is the text on the radio button and Value the text stored in PROD_TIPOITEM. Changing a
// Value would leave saved products without a matching button.
struct TDealerKind {
    const char* Caption;
    const char* Value;
};
// The order here is the order of the buttons. The texts hold accents, so they must be read as
// UTF-8 and not as Latin-1.
const TDealerKind kDealerKinds[] = {
    {"Mercad. p/Revenda", "MERCADORIA PARA REVENDA"},
    {"Matéria-Prima", "MATÉRIA-PRIMA"},
    {"Embalagem", "EMBALAGEM"},
    {"Prod. em Processo", "PRODUTO EM PROCESSO"},
    {"Produto Acabado", "PRODUTO ACABADO"},
    {"Mat.p/ Uso Cons.", "MATERIAL PARA USO E CONSUMO"},
    {"Ativo Imobilizado", "ATIVO IMOBILIZADO"},
    {"Apartamento", "APARTAMENTO"},
};
// Must equal the Value of the last item type, since IsApartment and rgTipoItemClick recognise an
// apartment by this text.
const QString kDealerApartment = QStringLiteral("APARTAMENTO");
const QString kDealerInfo = QStringLiteral("               Informação");

// Accepts a null control, so focus targets can be tested without a separate check.
bool DealerUsable(TControl* c) { return c && c->CanFocus(); }

// Callers go ahead just on mrYes, so closing the question in another way counts as a no.
TModalResult DealerAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Informação"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
}

void DealerInform(const QString& text)
{
    MessageDlg(text, mtInformation, {mbOK}, kDealerInfo, {{mbOK, QStringLiteral("OK")}});
}

} // namespace

// ---- Creation ----------------------------------------------------------------------------

TCadProdutosF::TSettings TCadProdutosF::SettingsFromDataModule()
{
    TSettings s;
    // Without the data module the defaults of TSettings apply.
    if (!dadosF) return s;
    // A closed or empty dataset, or one without the column, gives an empty text. That is not "N",
    // so a missing right or option leaves its fields on the screen.
    auto text = [](TDataSet* ds, const char* field) {
        if (!ds || !ds->Active() || ds->IsEmpty() || !ds->FindField(QString::fromLatin1(field))) return QString();
        return ds->FieldByName(QString::fromLatin1(field))->AsString();
    };
    s.CostRight = text(dadosF->qryUsuarios, "CUSTO_PRODUTO");
    s.WholesaleRight = text(dadosF->qryUsuarios, "PRODUTO_VALOR_ATACADO");
    s.FiscalStock = text(dadosF->qryEmpresa, "EMPRESA_BO_ESTOQUE_FISCAL");
    s.UserCode = dadosF->UserCode;
    return s;
}

// A null database or null settings are taken from the data module, so dadosF must exist when no
// database is passed. With both passed, the form can be built without it.
TCadProdutosF::TCadProdutosF(QWidget* owner, TDatabase* db, const TSettings* settings)
    : TForm(owner), db_(db ? db : dadosF->Dados), settings_(settings ? *settings : SettingsFromDataModule())
{
    setObjectName(QStringLiteral("CadProdutosF"));
    SetCaption(QStringLiteral("Cadastro de Produtos"));
    SetClientSize(1000, 690);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    CadProdutosF = this;

    tbClientes = new TTable(db_);
    tbClientes->TableName = QStringLiteral("PRODUTOS");
    tbClientes->IndexFieldNames = QStringLiteral("COD_PRODUTO");
    // With cached updates Post keeps the row in memory until ApplyUpdates writes it. Saving and
    // cancelling both depend on this: a refused save can be resumed and a cancelled one leaves
    // produtos untouched.
    tbClientes->SetCachedUpdates(true);
    dsClientes = new TDataSource(tbClientes);
    tbGrup = new TTable(db_);
    tbGrup->TableName = QStringLiteral("GRUPO");
    tbGrup->IndexFieldNames = QStringLiteral("GRUPO");
    dsGrup = new TDataSource(tbGrup);
    tbImpostos = new TTable(db_);
    tbImpostos->TableName = QStringLiteral("IMPOSTOS");
    tbImpostos->IndexFieldNames = QStringLiteral("COD_IMPOSTOS");
    dsImpostos = new TDataSource(tbImpostos);
    // One query per photo slot. The slot number is fixed in the SQL and starts at 1, so qryFoto[0]
    // reads seq_produto 1; the product key is left as a parameter.
    for (int i = 0; i < R::kPhotoSlots; ++i) {
        qryFoto[i] = new TQuery(db_);
        qryFoto[i]->SQL.Add(QStringLiteral("select * from fotosproduto"));
        qryFoto[i]->SQL.Add(QStringLiteral("where cod_produto=:pProduto"));
        qryFoto[i]->SQL.Add(QStringLiteral("and seq_produto=%1").arg(i + 1));
        dsFoto[i] = new TDataSource(qryFoto[i]);
    }
    tbIdentificacoes = new TTable(db_);
    tbIdentificacoes->TableName = QStringLiteral("CAD_IDENTIFICACAO");
    tbIdentificacoes->IndexFieldNames = QStringLiteral("IDENTIFICACAO_CODIGO");
    tbIdentificacoes->SetFiltered(true);
    dsIdentificacoes = new TDataSource(tbIdentificacoes);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    // The tick comes as soon as control is back in the event loop. ApplyBrowse and a change of tab
    // start the timer, and Timer1Timer stops it again.
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);

    // The order matters: the controls bind to the data sources made above, and WireEvents needs
    // the controls to exist.
    CreateControls();
    WireEvents();
    DoCreate();
}

TCadProdutosF::~TCadProdutosF()
{
    // Done while the datasets still exist, so that an unfinished insert also gives up the photos
    // and units stored under its key.
    if (tbClientes->Active() && Editing()) CancelQuietly();
    if (CadProdutosF == this) CadProdutosF = nullptr;
    // Data sources go before the datasets they refer to.
    delete dsIdentificacoes;
    delete tbIdentificacoes;
    for (int i = 0; i < R::kPhotoSlots; ++i) {
        delete dsFoto[i];
        delete qryFoto[i];
    }
    delete dsImpostos;
    delete tbImpostos;
    delete dsGrup;
    delete tbGrup;
    delete dsClientes;
    delete tbClientes;
}

// The small functions at the top create one kind of control each, so a position in the layout
// reads as left, top and width. Everything bound to a product field goes through dsClientes.
void TCadProdutosF::CreateControls()
{
    auto label = [](QWidget* parent, const QString& caption, int left, int top) {
        return vcl::MakeLabel(parent, caption, {left, top, 0, 17});
    };
    auto edit = [this](QWidget* parent, const QString& name, const char* field, int left, int top, int width) {
        return vcl::MakeBound<TDBEdit>(parent, name, dsClientes, QString::fromLatin1(field), {left, top, width, 23});
    };
    // The box stores "S" or "N", the two texts the rest of the form compares flags with.
    auto check = [this](QWidget* parent, const QString& name, const QString& caption, const char* field, int left,
                        int top) {
        auto* c = vcl::Make<TDBCheckBox>(parent, name, caption, {left, top, 112, 21});
        c->SetDataSource(dsClientes);
        c->SetDataField(QString::fromLatin1(field));
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        return c;
    };
    // Makes an unbound, read-only box for a calculated value. It is no tab stop, so moving through
    // the edits passes it by.
    auto display = [](QWidget* parent, const QString& name, int left, int top, int width) {
        auto* e = vcl::Make<TEdit>(parent, name, {left, top, width, 23});
        e->SetReadOnly(true);
        e->SetTabStop(false);
        e->SetAlignment(taRightJustify);
        e->SetText(QStringLiteral("0,00"));
        return e;
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption, const QString& hint, int left,
                     int top, int width) {
        auto* b = vcl::Make<TButton>(parent, name, caption, {left, top, width, 30});
        b->SetHint(hint);
        b->SetShowHint(!hint.isEmpty());
        return b;
    };
    auto group = [](QWidget* parent, const QString& caption, int left, int top, int width, int height) {
        return vcl::Make<TGroupBox>(parent, QString(), caption, {left, top, width, height});
    };

    pcPrincipal = new TPageControl(this);
    pcPrincipal->SetName(QStringLiteral("pcPrincipal"));
    pcPrincipal->SetBounds(0, 0, 1000, 628);
    tsPrincipal = new TTabSheet(pcPrincipal);
    tsPrincipal->SetCaption(QStringLiteral("Dados Principais"));
    tsEspecificacoes = new TTabSheet(pcPrincipal);
    tsEspecificacoes->SetCaption(QStringLiteral("Especificações"));
    tsIdentificacoes = new TTabSheet(pcPrincipal);
    tsIdentificacoes->SetCaption(QStringLiteral("Identificações"));
    QWidget* p = tsPrincipal;

    // Row 1: codes, status and dates.
    lblBarras = label(p, QStringLiteral("Código / Código de Barras"), 10, 4);
    edtBarras = edit(p, QStringLiteral("edtBarras"), "COD_BARRAS", 10, 22, 160);
    suiButton14 = button(p, QStringLiteral("suiButton14"), QStringLiteral("&Gerar"), QString(), 174, 19, 60);
    lblFornecedores = label(p, QStringLiteral("Códigos Fornecedores"), 242, 4);
    edtFornecedores = edit(p, QStringLiteral("edtFornecedores"), "IMEI", 242, 22, 200);
    lblStatus = label(p, QStringLiteral("STATUS"), 450, 4);
    cbStatus = new TDBComboBox(p);
    cbStatus->SetName(QStringLiteral("cbStatus"));
    cbStatus->SetStyle(csDropDownList);
    cbStatus->Items().Add(QStringLiteral("ATIVO"));
    cbStatus->Items().Add(QStringLiteral("INATIVO"));
    cbStatus->SetDataSource(dsClientes);
    cbStatus->SetDataField(QStringLiteral("STATUS"));
    cbStatus->SetBounds(450, 22, 96, 23);
    pnlStatus = new TPanel(p);
    pnlStatus->SetName(QStringLiteral("pnlStatus"));
    pnlStatus->SetBevelOuter(bvLowered);
    pnlStatus->SetBounds(550, 22, 24, 23);
    lblDtAtivo = label(p, QStringLiteral("Dt. Ativo:"), 584, 4);
    // The slashes of this mask are part of the edit's text, so an empty date is not an empty
    // string. The key handler of the two dates counts digits for that reason.
    edtDtAtivo = edit(p, QStringLiteral("edtDtAtivo"), "DT_ATIVO", 584, 22, 86);
    edtDtAtivo->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    lblDtInativo = label(p, QStringLiteral("Dt. Inativo:"), 676, 4);
    edtDtInativo = edit(p, QStringLiteral("edtDtInativo"), "DT_INATIVO", 676, 22, 86);
    edtDtInativo->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiButton12 = button(p, QStringLiteral("suiButton12"), QStringLiteral("Imprimir Código de &Barras ->"), QString(),
                         772, 19, 212);

    // Row 2: names.
    lblNome = label(p, QStringLiteral("Nome do Produto*"), 10, 50);
    edtNome = edit(p, QStringLiteral("edtNome"), "NOME_PRODUTO", 10, 68, 430);
    edtNome->SetCharCase(ecUpperCase);
    lblEtiqueta = label(p, QStringLiteral("Etiqueta"), 448, 50);
    edtEtiqueta = edit(p, QStringLiteral("edtEtiqueta"), "NOME_ETIQUETA", 448, 68, 200);
    edtEtiqueta->SetCharCase(ecUpperCase);
    edtEtiqueta->SetMaxLength(22);
    lblModelo = label(p, QStringLiteral("Modelo"), 656, 50);
    edtModelo = edit(p, QStringLiteral("edtModelo"), "NOME_VULGAR", 656, 68, 328);
    edtModelo->SetCharCase(ecUpperCase);

    // Row 3: unit, measure, manufacturer, group, location.
    lblUnidade = label(p, QStringLiteral("Unidade*"), 10, 96);
    cbUnidade = new TDBComboBox(p);
    cbUnidade->SetName(QStringLiteral("cbUnidade"));
    cbUnidade->SetStyle(csDropDown);
    cbUnidade->SetCharCase(ecUpperCase);
    for (const char* u : kDealerUnits) cbUnidade->Items().Add(QString::fromLatin1(u));
    cbUnidade->SetDataSource(dsClientes);
    cbUnidade->SetDataField(QStringLiteral("UNIDADE"));
    cbUnidade->SetBounds(10, 114, 76, 23);
    lblMedida = label(p, QStringLiteral("Medida*"), 94, 96);
    edtMedida = edit(p, QStringLiteral("edtMedida"), "MEDIDA", 94, 114, 86);
    edtMedida->SetCharCase(ecUpperCase);
    lblFabricante = label(p, QStringLiteral("Fabricante*"), 188, 96);
    cbFabricante = new TDBComboBox(p);
    cbFabricante->SetName(QStringLiteral("cbFabricante"));
    cbFabricante->SetStyle(csDropDown);
    cbFabricante->SetCharCase(ecUpperCase);
    cbFabricante->SetDataSource(dsClientes);
    cbFabricante->SetDataField(QStringLiteral("FABRICANTE"));
    cbFabricante->SetBounds(188, 114, 190, 23);
    lblGrupo = label(p, QStringLiteral("Grupo*"), 386, 96);
    cbGrupo = new TDBLookupComboBox(p);
    cbGrupo->SetName(QStringLiteral("cbGrupo"));
    cbGrupo->SetDataSource(dsClientes);
    // The product stores the group's code while the list shows the group's name, in name order
    // because of tbGrup's index.
    cbGrupo->SetDataField(QStringLiteral("CODIGO_GRUPO"));
    cbGrupo->SetListSource(dsGrup);
    cbGrupo->SetKeyField(QStringLiteral("CODIGO_GRUPO"));
    cbGrupo->SetListField(QStringLiteral("GRUPO"));
    cbGrupo->SetBounds(386, 114, 220, 23);
    suiButton13 = button(p, QStringLiteral("suiButton13"), QStringLiteral("&Novo"), QString(), 610, 111, 56);
    lblLocalizacao = label(p, QStringLiteral("Localização"), 674, 96);
    edtLocalizacao = edit(p, QStringLiteral("edtLocalizacao"), "PROD_LOCALIZACAO", 674, 114, 310);
    edtLocalizacao->SetCharCase(ecUpperCase);

    // Row 4: the retail and the wholesale blocks.
    gbVarejo = group(p, QStringLiteral("Estoque Varejo"), 10, 144, 484, 116);
    QWidget* v = gbVarejo;
    lblMinEstoque = label(v, QStringLiteral("Estoq.Min*"), 8, 18);
    edtMinEstoque = edit(v, QStringLiteral("edtMinEstoque"), "MIN_ESTOQUE", 8, 36, 74);
    lblQtde = label(v, QStringLiteral("Qtd. Estoq*"), 88, 18);
    edtQtde = edit(v, QStringLiteral("edtQtde"), "QT_ESTOQUE", 88, 36, 74);
    lblCusto = label(v, QStringLiteral("Vlr. Custo*"), 168, 18);
    edtCusto = edit(v, QStringLiteral("edtCusto"), "CUSTO", 168, 36, 90);
    lblLucro = label(v, QStringLiteral("Lucro"), 264, 18);
    edtLucro = edit(v, QStringLiteral("edtLucro"), "PC_LUCRO", 264, 36, 62);
    // Lies exactly over edtLucro. The price code shows one and hides the other, so a change of
    // position must be made to both; the same goes for txtVenda and edtVenda.
    txtLucro = display(v, QStringLiteral("txtLucro"), 264, 36, 62);
    lblPercent = label(v, QStringLiteral("%"), 328, 40);
    lblVenda = label(v, QStringLiteral("Vlr. Venda*"), 344, 18);
    edtVenda = edit(v, QStringLiteral("edtVenda"), "VL_VENDA", 344, 36, 96);
    txtVenda = display(v, QStringLiteral("txtVenda"), 344, 36, 96);
    lblPromocao = label(v, QStringLiteral("Vlr.Promoção"), 8, 64);
    edtPromocao = edit(v, QStringLiteral("edtPromocao"), "VL_PROMOCAO", 8, 82, 74);
    lblEstoqFiscal = label(v, QStringLiteral("Estoq Fisc*"), 96, 64);
    edtEstoqFiscal = edit(v, QStringLiteral("edtEstoqFiscal"), "QT_ESTOQUE_FISCAL", 96, 82, 66);
    chkDolar = check(v, QStringLiteral("chkDolar"), QStringLiteral("Varia c/Dólar"), "DOLAR", 168, 84);
    chkFixo = check(v, QStringLiteral("chkFixo"), QStringLiteral("Vlr.Venda Fixo"), "VALOR_FIXO", 286, 84);
    lblDolar = label(v, QString(), 404, 86);
    lblDolar->SetVisible(false);

    gbAtacado = group(p, QStringLiteral("Estoque Atacado"), 500, 144, 484, 116);
    QWidget* a = gbAtacado;
    lblMinAtacado = label(a, QStringLiteral("Estoq.Min"), 8, 18);
    edtMinAtacado = edit(a, QStringLiteral("edtMinAtacado"), "PROD_ESTOQMIN_ATACADO", 8, 36, 74);
    lblQtdeAtacado = label(a, QStringLiteral("Qtd. Estoq"), 88, 18);
    edtQtdeAtacado = edit(a, QStringLiteral("edtQtdeAtacado"), "PROD_ESTOQ_ATACADO", 88, 36, 74);
    lblCustoAt = label(a, QStringLiteral("Vlr. Custo"), 168, 18);
    edtCustoAt = edit(a, QStringLiteral("edtCustoAt"), "PROD_CUSTO_ATACADO", 168, 36, 90);
    lblLucroAt = label(a, QStringLiteral("Lucro"), 264, 18);
    edtLucroAt = edit(a, QStringLiteral("edtLucroAt"), "PROD_PCLUCRO_ATACADO", 264, 36, 62);
    txtLucroAt = display(a, QStringLiteral("txtLucroAt"), 264, 36, 62);
    txtLucroAt->SetVisible(false); // the wholesale margin is always typed in its edit
    lblPercentAt = label(a, QStringLiteral("%"), 328, 40);
    lblVendaAt = label(a, QStringLiteral("Vlr. Venda"), 344, 18);
    edtVendaAt = edit(a, QStringLiteral("edtVendaAt"), "PROD_VLVENDA_ATACADO", 344, 36, 96);
    txtVendaAt = display(a, QStringLiteral("txtVendaAt"), 344, 36, 96);
    chkDolarAt = check(a, QStringLiteral("chkDolarAt"), QStringLiteral("Varia c/Dólar"), "PROD_DOLAR_ATACADO", 168, 84);
    chkFixoAt = check(a, QStringLiteral("chkFixoAt"), QStringLiteral("Vlr.Venda Fixo"), "PROD_VLFIXO_ATACADO", 286, 84);
    lblDolarAt = label(a, QString(), 404, 86);
    lblDolarAt->SetVisible(false);

    // Row 5: item type, remarks, fiscal data.
    rgTipoItem = new TDBRadioGroup(p);
    rgTipoItem->SetName(QStringLiteral("rgTipoItem"));
    rgTipoItem->SetCaption(QStringLiteral(" Tipo de Mercadoria"));
    rgTipoItem->SetColumns(2);
    // Items and Values run in parallel: the button at a position stores the value at the same
    // position. Both are complete before the buttons are rebuilt and the group is bound.
    for (const auto& k : kDealerKinds) {
        rgTipoItem->Items().Add(QString::fromUtf8(k.Caption));
        rgTipoItem->Values << QString::fromUtf8(k.Value);
    }
    rgTipoItem->RebuildButtons();
    rgTipoItem->SetDataSource(dsClientes);
    rgTipoItem->SetDataField(QStringLiteral("PROD_TIPOITEM"));
    rgTipoItem->SetBounds(10, 266, 340, 124);
    lblObs = label(p, QStringLiteral("Observações"), 358, 266);
    mmObs = new TDBMemo(p);
    mmObs->SetName(QStringLiteral("mmObs"));
    mmObs->SetDataSource(dsClientes);
    mmObs->SetDataField(QStringLiteral("ESPECIFICACOES"));
    mmObs->SetBounds(358, 284, 296, 106);
    gbFiscal = group(p, QStringLiteral(" Informações Fiscais "), 662, 266, 322, 124);
    lblNcm = label(gbFiscal, QStringLiteral("NCM"), 8, 18);
    edtNcm = edit(gbFiscal, QStringLiteral("edtNcm"), "NCM", 8, 36, 100);
    // The dots are shown but not stored, so the field holds eight digits, as in the default
    // "00000000" of a new product.
    edtNcm->SetEditMask(QStringLiteral("9999.99.99;0; "));
    lblExTipi = label(gbFiscal, QStringLiteral("EX TIPI"), 116, 18);
    edtExTipi = edit(gbFiscal, QStringLiteral("edtExTipi"), "EX_TIPI", 116, 36, 80);
    lblImpostos = label(gbFiscal, QStringLiteral("Tabela de Imposto"), 8, 64);
    cbImpostos = new TDBLookupComboBox(gbFiscal);
    cbImpostos->SetName(QStringLiteral("cbImpostos"));
    cbImpostos->SetDataSource(dsClientes);
    cbImpostos->SetDataField(QStringLiteral("COD_IMPOSTOS"));
    cbImpostos->SetListSource(dsImpostos);
    cbImpostos->SetKeyField(QStringLiteral("COD_IMPOSTOS"));
    cbImpostos->SetListField(QStringLiteral("DESCRICAO"));
    cbImpostos->SetBounds(8, 82, 240, 23);
    suiButton21 = button(gbFiscal, QStringLiteral("suiButton21"), QStringLiteral("Nov&a"), QString(), 252, 79, 62);

    CreatePhotos();
    CreateSheet();

    // Bottom bar.
    pnlBotoes = new TPanel(this);
    pnlBotoes->SetName(QStringLiteral("pnlBotoes"));
    pnlBotoes->SetBounds(0, 630, 1000, 60);
    suiButton1 = button(pnlBotoes, QStringLiteral("suiButton1"), QStringLiteral("F2 - Cadastrar"),
                        QStringLiteral("Cadastrar (Atalho=F2)"), 8, 14, 104);
    suiButton2 = button(pnlBotoes, QStringLiteral("suiButton2"), QStringLiteral("F3 - Alterar"),
                        QStringLiteral("Alterar (Atalho=F3)"), 114, 14, 96);
    suiButton3 = button(pnlBotoes, QStringLiteral("suiButton3"), QStringLiteral("F4 - Salvar"),
                        QStringLiteral("Salvar (Atalho=F4)"), 212, 14, 96);
    suiButton9 = button(pnlBotoes, QStringLiteral("suiButton9"), QStringLiteral("F5 - Cancelar"),
                        QStringLiteral("Cancelar (Atalho=F5)"), 310, 14, 104);
    suiButton4 = button(pnlBotoes, QStringLiteral("suiButton4"), QStringLiteral("F6 - Excluir"),
                        QStringLiteral("Excluir (Atalho=F6)"), 416, 14, 96);
    suiButton10 = button(pnlBotoes, QStringLiteral("suiButton10"), QStringLiteral("F7 - Pesquisar"),
                         QStringLiteral("Pesquisar (Tecla de Atalho=F7)"), 514, 14, 110);
    // Shares place, caption and shortcut with suiButton10. ApplyBrowse shows that one and
    // ApplyEditing this one, so F7 opens the full search while browsing and the price lookup while
    // editing.
    suiButton11 = button(pnlBotoes, QStringLiteral("suiButton11"), QStringLiteral("F7 - Pesquisar"),
                         QStringLiteral("Pesquisar (Atalho=F7)"), 514, 14, 110);
    suiButton11->SetVisible(false);
    suiButton16 =
        button(pnlBotoes, QStringLiteral("suiButton16"), QStringLiteral("F8 - Trans.Atacado"), QString(), 626, 14, 136);
    suiButton5 =
        button(pnlBotoes, QStringLiteral("suiButton5"), QStringLiteral("<<"), QStringLiteral("Primeiro"), 792, 14, 48);
    suiButton6 =
        button(pnlBotoes, QStringLiteral("suiButton6"), QStringLiteral("<"), QStringLiteral("Anterior"), 842, 14, 48);
    suiButton7 =
        button(pnlBotoes, QStringLiteral("suiButton7"), QStringLiteral(">"), QStringLiteral("Próximo"), 892, 14, 48);
    suiButton8 =
        button(pnlBotoes, QStringLiteral("suiButton8"), QStringLiteral(">>"), QStringLiteral("Último"), 942, 14, 48);

    // What the apartment choice disables, and the labels it dims.
    apartmentFields_ = {edtBarras,   edtFornecedores, edtLocalizacao, cbUnidade,      edtQtde,     edtCusto,
                        edtLucro,    chkDolar,        edtNcm,         edtExTipi,      cbImpostos,  edtModelo,
                        edtMedida,   cbFabricante,    edtMinAtacado,  edtQtdeAtacado, edtCustoAt,  edtLucroAt,
                        edtVendaAt,  chkDolarAt,      chkFixoAt,      edtPromocao,    edtEtiqueta, edtMinEstoque,
                        suiButton12, suiButton14};
    // ApartmentLook dims these labels for an apartment and lights them for other types, then dims
    // again those a right or option turns off.
    apartmentLabels_ = {lblBarras,  lblFornecedores, lblLocalizacao, lblUnidade,     lblQtde,     lblCusto,
                        lblLucro,   lblEstoqFiscal,  lblNcm,         lblExTipi,      lblImpostos, lblModelo,
                        lblMedida,  lblFabricante,   lblMinAtacado,  lblQtdeAtacado, lblCustoAt,  lblLucroAt,
                        lblVendaAt, lblPromocao,     lblEtiqueta,    lblMinEstoque};
}

// ---- Events --------------------------------------------------------------------------------

void TCadProdutosF::Keys(TControl* c, std::function<void()> enter, std::function<void()> escape)
{
    // Call Keys after the control has its own OnEnter and OnExit: they are wrapped here, and a
    // later plain assignment would drop the KeepEnterKey switching. A key handler the control
    // already has must be saved and joined by the caller, as is done for cbImpostos.
    catalog::OwnEnterEscape(c, std::move(enter), std::move(escape));
    // While the control has the focus its own order replaces the program-wide one, which would
    // move the focus a second time.
    c->OnEnter = [previous = c->OnEnter](TObject* s) {
        if (dadosF) dadosF->KeepEnterKey = true;
        if (previous) previous(s);
    };
    // The flag is given back before the control's own exit handler runs, so a handler that moves
    // the focus to another such control does not have the flag cleared after it.
    c->OnExit = [previous = c->OnExit](TObject* s) {
        if (dadosF) dadosF->KeepEnterKey = false;
        if (previous) previous(s);
    };
}

// The last argument limits the search to tab stops, which leaves out the calculated price and
// margin boxes.
void TCadProdutosF::MoveFocus(TControl* from, bool forward) { SelectNext(from, forward, true); }

// Connects the events in a fixed order: plain handlers first, then the Enter and Escape wrappers
// that keep those handlers, then the price, photo and sheet parts.
void TCadProdutosF::WireEvents()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // The guard receives the save button's handler as its way to save. It is found again with
    // TEntryGuard::Of when a new baseline is taken.
    new TEntryGuard(*this, *tbClientes, dsClientes, QStringLiteral("COD_PRODUTO"),
                    [this] { suiButton3Click(suiButton3); });
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // The tab character of a Ctrl+Tab already handled must not reach the page control again.
    OnKeyPress = [this](TObject*, QChar& ch) {
        // The flag is read and reset in one step, so one handled Ctrl+Tab swallows one tab
        // character and the next tab passes.
        if (ch == QChar(9) && std::exchange(swallowTab_, false)) ch = QChar();
    };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton9->OnClick = [this](TObject* s) { suiButton9Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton10->OnClick = [this](TObject* s) { suiButton10Click(s); };
    suiButton11->OnClick = [this](TObject* s) { suiButton11Click(s); };
    suiButton16->OnClick = [this](TObject* s) { suiButton16Click(s); };
    suiButton5->OnClick = [this](TObject* s) { suiButton5Click(s); };
    suiButton6->OnClick = [this](TObject* s) { suiButton6Click(s); };
    suiButton7->OnClick = [this](TObject* s) { suiButton7Click(s); };
    suiButton8->OnClick = [this](TObject* s) { suiButton8Click(s); };
    suiButton12->OnClick = [this](TObject* s) { suiButton12Click(s); };
    suiButton13->OnClick = [this](TObject* s) { suiButton13Click(s); };
    suiButton14->OnClick = [this](TObject* s) { suiButton14Click(s); };
    suiButton21->OnClick = [this](TObject* s) { suiButton21Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    pcPrincipal->OnChange = [this](TObject* s) { pcPrincipalChange(s); };
    dsClientes->OnDataChange = [this](TDataSource*, TField* f) { dsClientesDataChange(f); };
    dsClientes->OnStateChange = [this](TDataSource*) { dsClientesStateChange(); };
    // Photos and units follow the product the cursor stands on. While OpenTables runs this is
    // silenced, and AfterOpenSaveCancel does the same work once at the end.
    tbClientes->AfterScroll = [this](TDataSet*) {
        if (reactionsOff_) return;
        RefreshPhotos();
        ReopenIdentifications();
    };
    // Formats and required marks are set at each opening, because the fields can be reached by
    // name once the table is open and the form closes and reopens it after a delete.
    tbClientes->AfterOpen = [](TDataSet* ds) {
        for (const char* n : {"MEDIDA", "MIN_ESTOQUE", "QT_ESTOQUE", "QT_ESTOQUE_FISCAL", "CUSTO", "PC_LUCRO",
                              "VL_VENDA", "VL_PROMOCAO", "PROD_ESTOQMIN_ATACADO", "PROD_ESTOQ_ATACADO",
                              "PROD_CUSTO_ATACADO", "PROD_PCLUCRO_ATACADO", "PROD_VLVENDA_ATACADO"}) {
            TField* f = ds->FieldByName(QString::fromLatin1(n));
            f->DisplayFormat = QStringLiteral("###,###,##0.00");
            // The edit format has no thousands separators, so the text being typed stays a plain
            // number.
            f->EditFormat = QStringLiteral("########0.00");
        }
        for (const char* n : {"DT_ATIVO", "DT_INATIVO"}) {
            // The dates are typed in a two-digit-year mask.
            ds->FieldByName(QString::fromLatin1(n))->DisplayFormat = QStringLiteral("dd/mm/yy");
            ds->FieldByName(QString::fromLatin1(n))->EditFormat = QStringLiteral("dd/mm/yy");
        }
        const struct {
            const char* Field;
            const char* Label;
        } required[] = {{"COD_PRODUTO", "Código"},    {"NOME_PRODUTO", "Nome do Produto"},
                        {"FABRICANTE", "Fabricante"}, {"UNIDADE", "Unidade"},
                        {"MEDIDA", "Medida"},         {"CUSTO", "Vlr. Custo"},
                        {"CODIGO_GRUPO", "Grupo"}};
        // An empty required field makes Post fail before anything is written, and the label given
        // here is the name the user reads in that message.
        for (const auto& r : required) {
            TField* f = ds->FieldByName(QString::fromLatin1(r.Field));
            f->Required = true;
            f->DisplayLabel = QString::fromUtf8(r.Label);
        }
    };

    edtBarras->OnEnter = [this](TObject* s) { edtBarrasEnter(s); };
    edtBarras->OnExit = [this](TObject* s) { edtBarrasExit(s); };
    edtQtde->OnExit = [this](TObject* s) { edtQtdeExit(s); };
    cbStatus->OnChange = [this](TObject* s) { cbStatusChange(s); };
    rgTipoItem->OnChange = [this](TObject* s) { rgTipoItemClick(s); };
    // The label name follows the name as it is typed, cut to 22 characters. A label typed by hand
    // is therefore replaced at the next change of the name. The comparison avoids writing a value
    // the row already has.
    edtNome->OnChange = [this](TObject*) {
        if (reactionsOff_ || !Editing()) return;
        const QString label = R::LabelNameOf(edtNome->Text());
        if (Str("NOME_ETIQUETA") != label) tbClientes->FieldByName(QStringLiteral("NOME_ETIQUETA"))->SetAsString(label);
    };
    // A unit typed freely, not picked from the list, is stored when the box is left.
    cbUnidade->OnExit = [this](TObject*) {
        if (Editing() && Str("UNIDADE") != cbUnidade->Text())
            tbClientes->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(cbUnidade->Text());
    };
    // Empty numbers become 0 on exit.
    const std::pair<TDBEdit*, const char*> zeroWhenEmpty[] = {{edtMinEstoque, "MIN_ESTOQUE"},
                                                              {edtPromocao, "VL_PROMOCAO"},
                                                              {edtEstoqFiscal, "QT_ESTOQUE_FISCAL"},
                                                              {edtQtdeAtacado, "PROD_ESTOQ_ATACADO"}};
    for (const auto& z : zeroWhenEmpty) {
        // The name is copied for the lambda. Capturing z would leave a reference to an array that
        // is gone when WireEvents returns.
        const char* field = z.second;
        z.first->OnExit = [this, field](TObject*) {
            if (Editing() && tbClientes->FieldByName(QString::fromLatin1(field))->IsNull()) SetNum(field, 0);
        };
    }
    // A click selects the first 20 positions.
    for (TDBEdit* e : {edtQtde, edtCustoAt, edtQtdeAtacado, edtPromocao})
        e->OnClick = [e](TObject*) {
            e->SetSelStart(0);
            e->SetSelLength(20);
        };
    edtNcm->OnClick = [this](TObject*) {
        if (edtNcm->Text().trimmed().isEmpty()) {
            edtNcm->SetSelStart(0);
            // Ten positions cover the mask's eight digits and two dots.
            edtNcm->SetSelLength(10);
        }
    };
    // A red background is the low stock warning of StockWarnings and must survive entering the
    // edit.
    edtQtde->OnEnter = [this](TObject*) {
        if (edtQtde->Color() != clRed) edtQtde->SetColor(clWindow);
    };
    // Delete, or Backspace on an empty date, clears it and moves on.
    for (TDBEdit* d : {edtDtAtivo, edtDtInativo})
        d->OnKeyDown = [this, d](TObject*, Word& k, TShiftState) {
            const bool blank = FuncoesU::OnlyDigits(d->Text()).isEmpty();
            if (Editing() && (k == VK_DELETE || (k == VK_BACK && blank))) {
                // Clearing the key keeps the edit from handling it a second time.
                k = 0;
                d->Field()->Clear();
                MoveFocus(d, true);
            }
        };
    cbImpostos->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE && Editing()) {
            k = 0;
            tbClientes->FieldByName(QStringLiteral("COD_IMPOSTOS"))->Clear();
        }
    };
    mmObs->OnKeyPress = [](TObject*, QChar& ch) { ch = ch.toUpper(); };
    // The label name holds at most 22 characters, whatever the column's width.
    edtEtiqueta->OnKeyPress = [this](TObject*, QChar& ch) {
        // Selected text is about to be replaced, so it does not count: with 22 characters of which
        // 5 are selected the length is taken as 17 and the key is accepted. Control characters
        // such as Backspace pass.
        if (ch.isPrint() && edtEtiqueta->Text().size() - edtEtiqueta->SelLength() >= 22) ch = QChar();
    };
    mmObs->OnKeyDown = [this](TObject*, Word& k, TShiftState sh) {
        if (k == VK_ESCAPE && sh.Empty()) {
            k = 0;
            MoveFocus(mmObs, false);
        }
    };

    // Both return a small action that holds the control itself, so it stays valid after this
    // method ends.
    auto focus = [](TControl* c) { return [c] { c->SetFocus(); }; };
    auto next = [this](TControl* c) { return [this, c] { MoveFocus(c, true); }; };
    Keys(edtBarras, focus(edtFornecedores), focus(mmObs));
    Keys(cbUnidade, next(cbUnidade), focus(edtModelo));
    Keys(cbFabricante, focus(cbGrupo), focus(edtMedida));
    // For an apartment the manufacturer is disabled, so Escape goes back to the name instead.
    Keys(cbGrupo, next(cbGrupo), [this] {
        if (DealerUsable(cbFabricante)) cbFabricante->SetFocus();
        else edtNome->SetFocus();
    });
    Keys(cbStatus, focus(edtNome), focus(edtDtInativo));
    {
        // The Delete handler set above is saved before Keys puts its own key handling on the
        // control. The joined handler sends Delete to the first and the other keys to the second.
        auto previous = cbImpostos->OnKeyDown;
        Keys(cbImpostos, next(cbImpostos), focus(edtExTipi));
        auto keys = cbImpostos->OnKeyDown;
        cbImpostos->OnKeyDown = [previous, keys](TObject* s, Word& k, TShiftState sh) {
            if (k == VK_DELETE && previous) previous(s, k, sh);
            else if (keys) keys(s, k, sh);
        };
    }
    // The barcode needs its own Enter and Escape.
    auto suspend = [](bool on) {
        if (dadosF) dadosF->KeepEnterKey = on;
    };
    {
        auto enter = edtBarras->OnEnter;
        edtBarras->OnEnter = [enter, suspend](TObject* s) {
            suspend(true);
            if (enter) enter(s);
        };
        auto exit = edtBarras->OnExit;
        edtBarras->OnExit = [exit, suspend](TObject* s) {
            suspend(false);
            if (exit) exit(s);
        };
    }
    // WirePrices replaces the OnExit of the price edits, so none of them may be given one before
    // this point.
    WirePrices();
    WirePhotos();
    WireSheet();
}

// ---- Show and close ------------------------------------------------------------------------

void TCadProdutosF::FormShow(TObject*)
{
    tsEspecificacoes->SetEnabled(false);
    // The photos appear when AfterOpenSaveCancel runs, that is once there are tables to read them
    // from.
    pcFotos->SetVisible(false);
    // Rights and company options hide their fields for as long as the screen is open.
    if (settings_.CostRight == QLatin1String("N")) {
        for (TControl* c : std::initializer_list<TControl*>{edtCusto, edtLucro, txtLucro, lblDolar, chkDolar}) {
            c->SetVisible(false);
            // Hiding the control is not enough, since the price displays switch visibility as the
            // product changes. Being in hidden_ makes ShowIf refuse to show it again.
            hidden_.insert(c);
        }
        for (TLabel* l : {lblCusto, lblLucro, lblPercent}) l->SetEnabled(false);
    }
    if (settings_.WholesaleRight == QLatin1String("N")) {
        for (TControl* c : std::initializer_list<TControl*>{edtCustoAt, edtLucroAt, txtLucroAt, edtVendaAt, txtVendaAt,
                                                            lblDolarAt, chkDolarAt, chkFixoAt}) {
            c->SetVisible(false);
            hidden_.insert(c);
        }
        for (TLabel* l : {lblCustoAt, lblLucroAt, lblPercentAt, lblVendaAt}) l->SetEnabled(false);
    }
    if (settings_.FiscalStock == QLatin1String("N")) {
        edtEstoqFiscal->SetVisible(false);
        hidden_.insert(edtEstoqFiscal);
        lblEstoqFiscal->SetEnabled(false);
    }
    // With the tables still closed this leaves the insert, search and navigation buttons usable.
    ApplyBrowse();
}

// A pending edit is dropped here without a question, together with the photos and units of an
// unfinished insert. The Enter flag lives in the shared data module and would outlast the screen
// if it were left on.
void TCadProdutosF::FormClose(TObject*, TCloseAction&)
{
    if (tbClientes->Active() && Editing()) CancelQuietly();
    if (dadosF) dadosF->KeepEnterKey = false;
}

// Shortcuts work through the buttons and respect their state, so ApplyBrowse and ApplyEditing also
// decide which function keys do something.
void TCadProdutosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    auto press = [&Key](TButton* b) {
        if (!b->Enabled() || !b->Visible()) return;
        // The key is consumed before the click, because the click may open a dialog and return
        // much later.
        Key = 0;
        b->Click();
    };
    switch (Key) {
    case VK_F2: press(suiButton1); return;
    case VK_F3: press(suiButton2); return;
    case VK_F4:
        // Alt+F4 is left alone so that it still closes the window.
        if (!Shift.Contains(ssAlt)) press(suiButton3);
        return;
    case VK_F5: press(suiButton9); return;
    case VK_F6: press(suiButton4); return;
    case VK_F7: press(Editing() ? suiButton11 : suiButton10); return;
    case VK_F8: press(suiButton16); return;
    case VK_TAB:
        if (Shift.Contains(ssCtrl)) {
            Key = 0;
            swallowTab_ = true;
            const int count = pcPrincipal->PageCount();
            // Going back is a step of count - 1 taken modulo count: with 3 pages, from page 0, (0
            // + 2) % 3 gives page 2. This avoids a negative index.
            const int step = Shift.Contains(ssShift) ? count - 1 : 1;
            pcPrincipal->SetActivePageIndex((pcPrincipal->ActivePageIndex() + step) % count);
            // Called by hand so that the focus and the timer follow a page chosen in code too.
            pcPrincipalChange(pcPrincipal);
        }
        return;
    case VK_ESCAPE: {
        QWidget* focused = QApplication::focusWidget();
        // The focus sits on a radio button inside the group, so the test is for an ancestor and
        // not for the group itself. Escape then goes to the first usable price edit, wholesale
        // before retail.
        if (focused && rgTipoItem->isAncestorOf(focused)) {
            Key = 0;
            if (DealerUsable(edtVendaAt)) edtVendaAt->SetFocus();
            else if (DealerUsable(edtVenda)) edtVenda->SetFocus();
            else cbImpostos->SetFocus();
        }
        return;
    }
    default: return;
    }
}

// ---- Tables and state ----------------------------------------------------------------------

bool TCadProdutosF::Editing() const
{
    // Active is tested first, so this can be asked while the tables are closed.
    return tbClientes->Active() && (tbClientes->State() == dsEdit || tbClientes->State() == dsInsert);
}

bool TCadProdutosF::Inserting() const { return tbClientes->Active() && tbClientes->State() == dsInsert; }

// Returns 0 when no product is shown. A row being inserted counts even if the table is otherwise
// empty.
int TCadProdutosF::ShownKey() const
{
    if (!tbClientes->Active() || (tbClientes->IsEmpty() && !Inserting())) return 0;
    return tbClientes->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
}

double TCadProdutosF::Num(const char* field) const
{
    return tbClientes->FieldByName(QString::fromLatin1(field))->AsFloat();
}

void TCadProdutosF::SetNum(const char* field, double v)
{
    tbClientes->FieldByName(QString::fromLatin1(field))->SetAsFloat(v);
}

// Gives an empty text while the table is closed. Num has no such test and goes straight to the
// field, so its callers must know the table is open.
QString TCadProdutosF::Str(const char* field) const
{
    if (!tbClientes->Active()) return QString();
    return tbClientes->FieldByName(QString::fromLatin1(field))->AsString();
}

// False without a current row, so an empty table gets the ordinary product look.
bool TCadProdutosF::IsApartment() const
{
    return tbClientes->Active() && !(tbClientes->IsEmpty() && !Inserting()) && Str("PROD_TIPOITEM") == kDealerApartment;
}

// Does nothing when the product table is already open, so handlers can call it freely before they
// touch the data.
void TCadProdutosF::OpenTables()
{
    if (tbClientes->Active()) return;
    // The old value is kept and put back, also when opening fails. Otherwise the change, scroll
    // and state handlers would run on half-open tables, or stay silent for good after an error.
    const bool off = std::exchange(reactionsOff_, true);
    try {
        // Groups and taxes open before the products, so the two lookup boxes have their lists when
        // the first product appears.
        for (TDataSet* d : std::initializer_list<TDataSet*>{tbGrup, tbImpostos, tbClientes})
            if (!d->Active()) d->Open();
    } catch (...) {
        reactionsOff_ = off;
        throw;
    }
    reactionsOff_ = off;
    // These calls make up for the reactions silenced during the opening.
    AfterOpenSaveCancel();
    dsClientesDataChange(nullptr);
    ApplyBrowse();
}

// Brings the parts outside the product row itself, namely units, photos and the margin control, in
// line with the current product.
void TCadProdutosF::AfterOpenSaveCancel()
{
    ReopenIdentifications();
    RefreshPhotos();
    pcFotos->SetVisible(true);
    ChooseMarginControl();
}

// Follows the dataset's state, so entering or leaving edit by any route adjusts the controls.
void TCadProdutosF::dsClientesStateChange()
{
    if (reactionsOff_) return;
    if (Editing()) ApplyEditing();
    else ApplyBrowse();
}

// Sets the controls for looking at a product, and also for closed or empty tables. The bound
// controls are found by type on the first two pages, so one added there later is covered without a
// list.
void TCadProdutosF::ApplyBrowse()
{
    const bool open = tbClientes->Active();
    const bool shown = open && !tbClientes->IsEmpty();
    for (QWidget* page : {static_cast<QWidget*>(tsPrincipal), static_cast<QWidget*>(tsEspecificacoes)})
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (dynamic_cast<TDBEdit*>(w) || dynamic_cast<TDBComboBox*>(w) || dynamic_cast<TDBLookupComboBox*>(w) ||
                dynamic_cast<TDBCheckBox*>(w))
                TControl::FromWidget(w)->SetEnabled(false);
        }
    // The remarks stay enabled and read-only, so that long text can still be scrolled and copied.
    mmObs->SetEnabled(true);
    mmObs->SetReadOnly(true);
    rgTipoItem->SetEnabled(false);
    suiButton14->SetEnabled(false);
    suiButton1->SetEnabled(true);
    suiButton10->SetEnabled(true);
    // Changing and deleting need a product on the screen; inserting and searching do not.
    suiButton2->SetEnabled(shown);
    suiButton4->SetEnabled(shown);
    suiButton3->SetEnabled(false);
    suiButton9->SetEnabled(false);
    suiButton11->SetVisible(false);
    suiButton10->SetVisible(true);
    suiButton12->SetEnabled(shown && !Str("COD_BARRAS").isEmpty() && !IsApartment());
    // With closed tables the four arrows stay enabled, because a click on one opens the tables
    // first.
    if (open) UpdateNavigation();
    else
        for (TButton* b : {suiButton5, suiButton6, suiButton7, suiButton8}) b->SetEnabled(true);
    // Without a row there are no values to work from, so the last display is left.
    if (shown) {
        RetailDisplay();
        WholesaleDisplay();
        DollarLabels();
    }
    lblEstoqFiscal->SetEnabled(settings_.FiscalStock == QLatin1String("S") && !IsApartment());
    // The timer disables the specifications page a moment later, after the event now being
    // handled.
    Timer1->SetEnabled(true);
}

// Works from the general to the particular: the bound controls are switched first, then the ones
// with rules of their own, then the apartment's exclusions, and the price edits last. Moving an
// early step down would undo the exceptions.
void TCadProdutosF::ApplyEditing()
{
    for (TButton* b : {suiButton1, suiButton2, suiButton4, suiButton10}) b->SetEnabled(false);
    suiButton3->SetEnabled(true);
    suiButton9->SetEnabled(true);
    suiButton10->SetVisible(false);
    suiButton11->SetVisible(true);
    suiButton11->SetEnabled(true);
    // Moving to another product would post the pending row past the save's rules.
    for (TButton* b : {suiButton5, suiButton6, suiButton7, suiButton8}) b->SetEnabled(false);
    const bool apartment = IsApartment();
    for (QWidget* page : {static_cast<QWidget*>(tsPrincipal), static_cast<QWidget*>(tsEspecificacoes)})
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (dynamic_cast<TDBEdit*>(w) || dynamic_cast<TDBComboBox*>(w) || dynamic_cast<TDBLookupComboBox*>(w) ||
                dynamic_cast<TDBCheckBox*>(w))
                TControl::FromWidget(w)->SetEnabled(!apartment || page == tsEspecificacoes);
        }
    for (TControl* c : std::initializer_list<TControl*>{edtNome, edtDtAtivo, edtDtInativo, cbGrupo, rgTipoItem, mmObs,
                                                        chkFixo, cbStatus})
        c->SetEnabled(true);
    edtEstoqFiscal->SetEnabled(settings_.FiscalStock != QLatin1String("N"));
    mmObs->SetReadOnly(false);
    suiButton14->SetEnabled(!apartment);
    suiButton12->SetEnabled(!Str("COD_BARRAS").isEmpty() && !apartment);
    if (apartment) {
        // An apartment's price is a fixed one, so the choice is taken away while the price edit
        // itself stays usable.
        chkFixo->SetEnabled(false);
        for (TControl* c : apartmentFields_) c->SetEnabled(false);
    }
    // The retail price can be typed just while the fixed box is ticked. The tick is read from the
    // control and not from the row.
    edtVenda->SetEnabled(chkFixo->Checked());
    edtVenda->SetReadOnly(!chkFixo->Checked());
    const bool wholesale = settings_.WholesaleRight != QLatin1String("N");
    // The apartment test is repeated because this line comes after the loop that disabled
    // edtVendaAt and would enable it again.
    edtVendaAt->SetEnabled(chkFixoAt->Checked() && wholesale && !apartment);
    edtVendaAt->SetReadOnly(!chkFixoAt->Checked());
    tsEspecificacoes->SetEnabled(true);
}

// An empty table counts as being at both ends, which turns the four arrows off.
void TCadProdutosF::UpdateNavigation()
{
    if (!tbClientes->Active()) return;
    const bool atStart = tbClientes->Bof() || tbClientes->IsEmpty();
    const bool atEnd = tbClientes->Eof() || tbClientes->IsEmpty();
    suiButton5->SetEnabled(!atStart);
    suiButton6->SetEnabled(!atStart);
    suiButton7->SetEnabled(!atEnd);
    suiButton8->SetEnabled(!atEnd);
}

void TCadProdutosF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    // Asks for the state at the time of the tick, so an edit begun in the meantime keeps the page
    // enabled.
    tsEspecificacoes->SetEnabled(Editing());
}

// Gives the focus to a sensible control of the new page. The tests for Enabled matter, because the
// barcode is off while browsing and the specifications page is off outside an edit.
void TCadProdutosF::pcPrincipalChange(TObject*)
{
    Timer1->SetEnabled(true);
    TTabSheet* page = pcPrincipal->ActivePage();
    if (page == tsPrincipal) {
        if (edtBarras->Enabled()) edtBarras->SetFocus();
    } else if (page == tsEspecificacoes) {
        if (tsEspecificacoes->Enabled()) edtEsp[0]->SetFocus();
    } else {
        DBGrid1->SetFocus();
    }
}

// Field is null when the whole record changed. While browsing, the displays are rebuilt from the
// row. During an edit they are left to the exit handlers of the price edits, and just the colours
// and the barcode button follow the row.
void TCadProdutosF::dsClientesDataChange(TField* Field)
{
    if (reactionsOff_ || !tbClientes->Active()) return;
    const bool shown = !tbClientes->IsEmpty() || Inserting();
    if (!shown) return;
    StatusLook();
    StockWarnings();
    if (!Editing()) {
        RetailDisplay();
        WholesaleDisplay();
        DollarLabels();
        ApartmentLook(IsApartment(), false);
        // A barcode label needs a barcode, and an apartment gets none.
        suiButton12->SetEnabled(!Str("COD_BARRAS").isEmpty() && !IsApartment());
    } else if (Field && Field->FieldName() == QLatin1String("COD_BARRAS")) {
        suiButton12->SetEnabled(!Str("COD_BARRAS").isEmpty() && !IsApartment());
    }
}

// Colours the status panel and, during an edit, keeps the inactive date in step: choosing INATIVO
// fills in today, going back to ATIVO clears it. Another status text leaves the panel as it was.
void TCadProdutosF::StatusLook()
{
    const QString status = Str("STATUS");
    if (status == QLatin1String("INATIVO")) {
        pnlStatus->SetColor(clRed);
        pnlStatus->Font().SetColor(clWhite);
    } else if (status == QLatin1String("ATIVO")) {
        pnlStatus->SetColor(clLime);
        pnlStatus->Font().SetColor(clWindowText);
    }
    if (!Editing()) return;
    TField* inactive = tbClientes->FieldByName(QStringLiteral("DT_INATIVO"));
    // The null tests keep a date already given. They also end the recursion: writing the date
    // reports a data change, which comes back here and finds nothing left to do.
    if (status == QLatin1String("ATIVO") && !inactive->IsNull()) inactive->Clear();
    else if (status == QLatin1String("INATIVO") && inactive->IsNull()) inactive->SetAsDateTime(rtl::Date());
}

void TCadProdutosF::cbStatusChange(TObject*)
{
    if (reactionsOff_ || !tbClientes->Active()) return;
    // The chosen text must reach the row first, because StatusLook reads the status from there and
    // not from the box.
    cbStatus->UpdateRecord();
    StatusLook();
}

// Stock 3 with a minimum of 5 gives -2 and turns red; stock equal to the minimum stays normal. An
// empty quantity is not marked.
void TCadProdutosF::StockWarnings()
{
    auto paint = [](TDBEdit* e, bool warn) {
        e->SetColor(warn ? clRed : clWindow);
        e->Font().SetColor(warn ? clWhite : clWindowText);
    };
    paint(edtQtde, !edtQtde->Text().isEmpty() && Num("QT_ESTOQUE") - Num("MIN_ESTOQUE") < 0);
    paint(edtQtdeAtacado,
          !edtQtdeAtacado->Text().isEmpty() && Num("PROD_ESTOQ_ATACADO") - Num("PROD_ESTOQMIN_ATACADO") < 0);
}

void TCadProdutosF::edtQtdeExit(TObject*)
{
    if (!Editing()) return;
    if (tbClientes->FieldByName(QStringLiteral("QT_ESTOQUE"))->IsNull()) SetNum("QT_ESTOQUE", 0);
    // The stock weight is derived here: unit weight 0.5 and quantity 10 store 5. It depends on the
    // quantity being settled, so the empty value is turned into 0 first.
    SetNum("ESTOQUE_PESO", Num("PESO_UNIDADE") * Num("QT_ESTOQUE"));
}

// Sets captions and labels for an apartment or an ordinary product. With choice false it changes
// the look alone, as when scrolling; with choice true the user has just picked the type in an
// edit, and the fields and the fixed price follow.
void TCadProdutosF::ApartmentLook(bool apartment, bool choice)
{
    lblNome->SetCaption(apartment ? QStringLiteral("Identificação do Apartamento*")
                                  : QStringLiteral("Nome do Produto*"));
    gbVarejo->SetCaption(apartment ? QStringLiteral("Valores") : QStringLiteral("Estoque Varejo"));
    if (apartment) {
        lblVenda->SetCaption(QStringLiteral("Vlr. Diária*"));
        tsFotos->SetCaption(QStringLiteral("Foto do Apto."));
    } else {
        // The same caption and colours as the retail display uses, needed here because the label
        // may still carry the daily rate text.
        const bool fixed = Str("VALOR_FIXO") == QLatin1String("S");
        lblVenda->SetCaption(fixed ? QStringLiteral("Vlr. Venda*") : QStringLiteral("Vlr. Venda"));
        lblVenda->Font().SetColor(fixed ? clBlack : clBlue);
        tsFotos->SetCaption(choice ? QStringLiteral("Fotos do Produto.") : QStringLiteral("Foto do Produto"));
    }
    for (TLabel* l : apartmentLabels_) l->SetEnabled(!apartment);
    gbAtacado->SetEnabled(!apartment);
    gbFiscal->SetEnabled(!apartment);
    // Labels that a right or option dims stay dimmed.
    if (settings_.CostRight == QLatin1String("N"))
        for (TLabel* l : {lblCusto, lblLucro, lblPercent}) l->SetEnabled(false);
    if (settings_.WholesaleRight == QLatin1String("N"))
        for (TLabel* l : {lblCustoAt, lblLucroAt, lblPercentAt, lblVendaAt}) l->SetEnabled(false);
    if (settings_.FiscalStock != QLatin1String("S")) lblEstoqFiscal->SetEnabled(false);
    // Below this point the row and the enabled controls may change, which must not happen while
    // browsing.
    if (!choice) return;
    if (apartment) {
        // A room's daily rate is a fixed price typed directly.
        if (Str("VALOR_FIXO") != QLatin1String("S")) chkFixo->SetChecked(true);
        ApplyEditing();
        // Ticking the fixed box may have moved the focus to the price edit, as chkFixoClick does;
        // the user is still choosing the type.
        rgTipoItem->SetFocus();
    } else {
        chkFixo->SetEnabled(true);
        ApplyEditing();
    }
}

// Takes the type from the radio group, which already shows the new choice.
void TCadProdutosF::rgTipoItemClick(TObject*)
{
    if (reactionsOff_ || !tbClientes->Active()) return;
    ApartmentLook(rgTipoItem->Value() == kDealerApartment, Editing());
}

// Emptying and refilling the list of a bound box can disturb its value, so the manufacturer is
// remembered first and restored if it changed during an edit.
void TCadProdutosF::RefillManufacturers()
{
    const QString current = Str("FABRICANTE");
    cbFabricante->Items().Clear();
    for (const QString& m : R::Manufacturers(*db_)) cbFabricante->Items().Add(m);
    if (Editing() && Str("FABRICANTE") != current)
        tbClientes->FieldByName(QStringLiteral("FABRICANTE"))->SetAsString(current);
}

// ---- Barcode -------------------------------------------------------------------------------

void TCadProdutosF::edtBarrasEnter(TObject*) { barcodeOnEnter_ = edtBarras->Text(); }

// Looks for a product with the typed barcode, but just when the text differs from the one on
// entry, so passing through the field has no effect. If one is found, the pending insert or edit
// is dropped and that product is opened for editing.
void TCadProdutosF::edtBarrasExit(TObject*)
{
    const QString typed = edtBarras->Text();
    if (typed == barcodeOnEnter_ || typed.isEmpty() || !tbClientes->Active()) return;
    // Remembered before the search, so leaving the field again with the same text does not search
    // twice.
    barcodeOnEnter_ = typed;
    const int found = R::ProductOfBarcode(*db_, R::BarcodeSearchKey(typed));
    if (found > 0) {
        // The existing product is opened instead of a duplicate.
        CancelQuietly();
        // The cancel can leave the tables as they were or closed; Locate needs them open.
        if (!tbClientes->Active()) OpenTables();
        tbClientes->Locate(QStringLiteral("COD_PRODUTO"), found);
        suiButton2Click(suiButton2);
        // The field now holds the barcode of the product just opened, which must not count as
        // typed.
        barcodeOnEnter_ = edtBarras->Text();
    }
    edtFornecedores->SetFocus();
}

// ---- Buttons -------------------------------------------------------------------------------

void TCadProdutosF::NewProductDefaults(const QVariant& currentTax)
{
    auto text = [this](const char* f, const QString& v) {
        tbClientes->FieldByName(QString::fromLatin1(f))->SetAsString(v);
    };
    // A missing tax table or default group leaves the column unset instead of writing a null into
    // it.
    auto value = [this](const char* f, const QVariant& v) {
        if (v.isValid() && !v.isNull()) tbClientes->FieldByName(QString::fromLatin1(f))->SetValue(v);
    };
    text("PROD_GERA_COMANDO", QStringLiteral("N"));
    text("STATUS", QStringLiteral("ATIVO"));
    // Eight zeros fill the NCM mask completely.
    text("NCM", QStringLiteral("00000000"));
    for (const char* f : {"VL_VENDA", "PC_LUCRO", "VL_PROMOCAO"}) SetNum(f, 0);
    tbClientes->FieldByName(QStringLiteral("DT_ATIVO"))->SetAsDateTime(rtl::Date());
    value("COD_IMPOSTOS", currentTax);
    for (const char* f : {"QT_ESTOQUE_FISCAL", "PROD_ESTOQMIN_ATACADO", "PROD_ESTOQ_ATACADO", "PROD_CUSTO_ATACADO",
                          "PROD_PCLUCRO_ATACADO"})
        SetNum(f, 0);
    text("PROD_TIPOITEM", QStringLiteral("MERCADORIA PARA REVENDA"));
    value("CODIGO_GRUPO", db_->QueryValue(QStringLiteral(
                              "select first 1 codigo_grupo from grupo where grupo_padrao='S' order by codigo_grupo")));
    text("DOLAR", QStringLiteral("N"));
    text("FABRICANTE", QStringLiteral("OUTROS"));
    // Comes after FABRICANTE has its default, because refilling preserves the value found in the
    // row.
    RefillManufacturers();
    // The row is already in insert here, which is what enables the typed margin.
    ChooseMarginControl();
    for (TEdit* d : {txtLucro, txtVenda, txtLucroAt, txtVendaAt}) d->SetText(QStringLiteral("0,00"));
    // The key is taken now and kept, so that photos and units written during the insert belong
    // to this product whatever another form or station saves meanwhile.
    insertKey_ = cadProdutosBasicoRules::TakeProductKey(*db_);
    tbClientes->FieldByName(QStringLiteral("COD_PRODUTO"))->SetAsInteger(insertKey_);
    for (const char* f : {"QT_ESTOQUE", "QT_ESTOQUE_FISCAL", "MIN_ESTOQUE"}) SetNum(f, 0);
    text("UNIDADE", QStringLiteral("UN"));
    // The save refuses a measure of 0, so a new product starts with 1.
    SetNum("MEDIDA", 1);
    SetNum("CUSTO", 0);
    text("VALOR_FIXO", QStringLiteral("N"));
    text("TIPO_ENCOMENDA", QStringLiteral("SEDEX"));
    // CODIGO repeats the product key. The label screen falls back on it when the barcode is too
    // long.
    tbClientes->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(insertKey_);
}

// Starts a product: remember the tax table, append, fill the defaults, then record what was read
// and take the baseline. Values written after those last two steps would count as the user's own
// changes.
void TCadProdutosF::suiButton1Click(TObject*)
{
    OpenTables();
    pcPrincipal->SetActivePage(tsPrincipal);
    // The tax table of the product shown before, else the first one of the list.
    QVariant currentTax;
    // Must be read before Append, which replaces the current row with a blank one.
    if (!tbClientes->IsEmpty()) currentTax = tbClientes->FieldByName(QStringLiteral("COD_IMPOSTOS"))->Value();
    if ((!currentTax.isValid() || currentTax.isNull()) && !tbImpostos->IsEmpty()) {
        tbImpostos->First();
        currentTax = tbImpostos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->Value();
    }
    // Set before Append so that a cancel from here on knows it is dealing with an insert.
    newProduct_ = true;
    tbClientes->Append();
    NewProductDefaults(currentTax);
    read_ = R::ReadValuesOf(*tbClientes, true);
    RefreshPhotos();
    ReopenIdentifications();
    ApplyEditing();
    if (auto* guard = TEntryGuard::Of(this)) guard->TakeBaseline();
    edtBarras->SetFocus();
    // Set by hand as well, because the edit's enter handler does not run when it already had the
    // focus.
    barcodeOnEnter_ = edtBarras->Text();
}

// The values for the later comparison are read right after Edit, before a control can change the
// row.
void TCadProdutosF::StartEdit()
{
    newProduct_ = false;
    tbClientes->Edit();
    read_ = R::ReadValuesOf(*tbClientes, false);
    if (auto* guard = TEntryGuard::Of(this)) guard->TakeBaseline();
}

// Also reached from the barcode search. A row already in edit is not started again, so the values
// read at its start stay valid.
void TCadProdutosF::suiButton2Click(TObject*)
{
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    if (!Editing()) StartEdit();
    RefillManufacturers();
    // Needs the row in edit, as it writes the margin shown on the screen.
    MarginAtEdit();
    tsEspecificacoes->SetEnabled(true);
    ApplyEditing();
    // Taken a second time, because refilling the manufacturers and storing the shown margin may
    // have changed the row without the user.
    if (auto* guard = TEntryGuard::Of(this)) guard->TakeBaseline();
    TTabSheet* page = pcPrincipal->ActivePage();
    // The focus stays on the page the user is on. On the main page an apartment has no usable
    // barcode, so the name takes it.
    if (page == tsEspecificacoes) edtEsp[0]->SetFocus();
    else if (page == tsIdentificacoes) DBGrid1->SetFocus();
    else if (edtBarras->Enabled()) edtBarras->SetFocus();
    else edtNome->SetFocus();
}

// Needed because F4 saves without moving the focus, so the last edit would otherwise keep its text
// to itself.
void TCadProdutosF::LeaveDataControls()
{
    // The field being typed is taken: its exit reactions run before the row is checked.
    QWidget* focused = QApplication::focusWidget();
    // Moving the focus to the save button makes the exit handlers run. The pointer to the former
    // control is kept, so its text can still be pushed into the row below.
    if (focused && isAncestorOf(focused) && focused != suiButton3) suiButton3->SetFocus();
    if (auto* e = dynamic_cast<TDBEdit*>(focused)) e->UpdateRecord();
    if (auto* c = dynamic_cast<TDBComboBox*>(focused)) c->UpdateRecord();
}

// Saves in a fixed order: take the text being typed, check, complete the row, post it to the
// cache, apply it to the database and commit the cache. An early return leaves the row in edit
// with nothing written.
void TCadProdutosF::suiButton3Click(TObject*)
{
    if (!Editing()) return;
    LeaveDataControls();
    // Asked again, because the exit reactions just run can cancel the edit, as the barcode search
    // does.
    if (!Editing()) return;
    // An empty measure reads as 0 and is refused too.
    if (Num("MEDIDA") == 0) {
        DealerInform(QStringLiteral("Favor informar a medida!"));
        edtMedida->SetFocus();
        return;
    }
    if (Num("VL_VENDA") < 0) {
        DealerInform(QStringLiteral("O preço de venda não pode ser negativo!"));
        edtVenda->SetFocus();
        return;
    }
    // Comes after the last control has been left and the checks have passed, since it compares the
    // final stock and cost with the values read at the start.
    R::CompleteBeforeSave(*db_, *tbClientes, read_, settings_.UserCode);
    // Kept for the message, as the flag is cleared before it is shown.
    const bool wasNew = newProduct_;
    tbClientes->Post();
    try {
        // On failure newProduct_ and insertKey_ keep their values, so a later cancel still removes
        // what was stored under the key.
        tbClientes->ApplyUpdates();
    } catch (...) {
        // Refused by the database: the changes stay on the screen for another save.
        tbClientes->Edit();
        throw;
    }
    tbClientes->CommitUpdates();
    newProduct_ = false;
    // From here the photos and units belong to a saved product. A key left standing could let a
    // later cancel delete them.
    insertKey_ = 0;
    DealerInform(wasNew ? QStringLiteral("Registro Salvo com Sucesso!")
                        : QStringLiteral("Registro Alterado com Sucesso!"));
    pcPrincipal->SetActivePage(tsPrincipal);
    AfterOpenSaveCancel();
    ApplyBrowse();
}

// Undoes an edit or insert without asking and may be called with closed tables or with nothing
// pending. The callers refresh the screen themselves.
void TCadProdutosF::CancelQuietly()
{
    if (!tbClientes->Active()) return;
    // Flag and key are copied and then reset before the leftovers are deleted, so that a second
    // call, for instance on closing, finds nothing more to remove.
    const bool wasNew = newProduct_;
    const int key = insertKey_;
    if (Editing()) tbClientes->Cancel();
    // Also drops a row that was posted to the cache but not yet applied.
    tbClientes->CancelUpdates();
    newProduct_ = false;
    insertKey_ = 0;
    if (wasNew && key > 0) R::DropInsertLeftovers(*db_, key);
}

// Asks first, then cancels. After an edit the product is shown again with its stored values; after
// an insert the table is closed and the units and photos are refreshed for no product.
void TCadProdutosF::suiButton9Click(TObject*)
{
    if (!Editing()) return;
    if (DealerAsk(QStringLiteral("Tem certeza que deseja Cancelar?")) != mrYes) return;
    const bool wasNew = newProduct_;
    CancelQuietly();
    // A cancelled insert shows no product until the user navigates again.
    if (wasNew) tbClientes->Close();
    if (tbClientes->Active()) {
        AfterOpenSaveCancel();
        dsClientesDataChange(nullptr);
    } else {
        ReopenIdentifications();
        RefreshPhotos();
    }
    ApplyBrowse();
}

void TCadProdutosF::suiButton4Click(TObject*)
{
    const int key = ShownKey();
    // Deleting is refused during an edit, whose pending row would outlive its record.
    if (key <= 0 || Editing()) return;
    if (DealerAsk(QStringLiteral("Tem certeza que deseja Excluir?")) != mrYes) return;
    const QString refusal = cadProdutosBasicoRules::DeleteRefusal(*db_, key);
    if (!refusal.isEmpty()) {
        DealerInform(refusal);
        return;
    }
    // The neighbour is chosen while the product still exists: the next higher key, else the next
    // lower. With keys 3, 7 and 9, deleting 7 shows 9 and deleting 9 shows 7.
    QVariant next = db_->QueryValue(
        QStringLiteral("select first 1 cod_produto from produtos where cod_produto>? order by cod_produto"), {key});
    if (!next.isValid())
        next = db_->QueryValue(
            QStringLiteral("select first 1 cod_produto from produtos where cod_produto<? order by cod_produto desc"),
            {key});
    R::DeleteProduct(*db_, key);
    // The delete went straight to the database, so the table is reopened to lose the row.
    tbClientes->Close();
    OpenTables();
    // When the last product was deleted there is no neighbour and the screen stays empty.
    if (next.isValid()) tbClientes->Locate(QStringLiteral("COD_PRODUTO"), next);
    DealerInform(QStringLiteral("Removido com Sucesso!"));
    ApplyBrowse();
}

// Called by the search window while it is still open. A pending edit is dropped, since moving the
// cursor would post it.
void TCadProdutosF::ShowProductFromConsole(int productCode)
{
    if (Editing()) CancelQuietly();
    OpenTables();
    tbClientes->Locate(QStringLiteral("COD_PRODUTO"), productCode);
    ApplyBrowse();
}

void TCadProdutosF::suiButton10Click(TObject*)
{
    OpenTables();
    {
        TpesqProdutosF console(this, db_);
        console.ShowProduct = [this](int code) { ShowProductFromConsole(code); };
        // False when there is no main form.
        console.SpedOnlyRun = principalF && principalF->SpedOnlyRun;
        console.ShowModal();
    }
    // The search may have moved to another product, so the change and delete buttons are set from
    // the table as it is now.
    const bool rows = tbClientes->Active() && !tbClientes->IsEmpty() && tbClientes->State() == dsBrowse;
    suiButton2->SetEnabled(rows);
    suiButton4->SetEnabled(rows);
}

// The lookup available during an edit. It gets no callback to this form, so the row being edited
// stays where it is.
void TCadProdutosF::suiButton11Click(TObject*)
{
    TConsultaPrecoF lookup(this, db_);
    lookup.PickOnlyMode = true;
    lookup.ShowModal();
}

void TCadProdutosF::suiButton16Click(TObject*)
{
    TcadTransfAtacadoF transfer(this, db_);
    transfer.ShowModal();
}

void TCadProdutosF::suiButton5Click(TObject*)
{
    if (!tbClientes->Active()) OpenTables();
    if (!tbClientes->Bof()) tbClientes->First();
    UpdateNavigation();
    // Already at the first product, so both backward arrows go off whatever the cursor reports;
    // the last button does the same for the forward pair.
    suiButton5->SetEnabled(false);
    suiButton6->SetEnabled(false);
}

void TCadProdutosF::suiButton6Click(TObject*)
{
    if (!tbClientes->Active()) OpenTables();
    tbClientes->Prior();
    UpdateNavigation();
}

void TCadProdutosF::suiButton7Click(TObject*)
{
    if (!tbClientes->Active()) OpenTables();
    tbClientes->Next();
    UpdateNavigation();
}

void TCadProdutosF::suiButton8Click(TObject*)
{
    if (!tbClientes->Active()) OpenTables();
    if (!tbClientes->Eof()) tbClientes->Last();
    UpdateNavigation();
    suiButton7->SetEnabled(false);
    suiButton8->SetEnabled(false);
}

void TCadProdutosF::suiButton12Click(TObject*)
{
    const int key = ShownKey();
    if (key <= 0) return;
    const QString barcode = Str("COD_BARRAS");
    TSelecionaEtiquetaF labels(this, db_);
    // A barcode of up to 13 characters is printed as it is; from 14 on the label carries CODIGO
    // instead.
    labels.LabelCode = barcode.size() < 14 ? barcode : Str("CODIGO");
    labels.ProductId = key;
    labels.ShowModal();
}

void TCadProdutosF::suiButton13Click(TObject*)
{
    {
        TCadGrupospF groups(this, db_);
        groups.ShowModal();
    }
    // A group added in the dialog appears in the list after this. The dialog is destroyed first,
    // at the end of its block.
    if (tbGrup->Active()) tbGrup->Refresh();
}

// Uses the product key as barcode. This works for a new product too, because its key is taken at
// the start of the insert.
void TCadProdutosF::suiButton14Click(TObject*)
{
    if (!Editing()) return;
    tbClientes->FieldByName(QStringLiteral("COD_BARRAS"))->SetAsString(Str("COD_PRODUTO"));
}

void TCadProdutosF::suiButton21Click(TObject*)
{
    {
        TcadTabelaImpostosF taxes(this, db_);
        taxes.ShowModal();
    }
    // Reloads the list so that a tax table just created can be chosen at once.
    if (tbImpostos->Active()) tbImpostos->Refresh();
}
