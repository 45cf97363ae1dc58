/*
 * Shows the settings of the cash-register stations and saves them to two places: the station row
 * in CAD_ECF and the options in config.ini. Most controls are bound to tbECF and move with its
 * row, while those in the config.ini box are carried by hand in GravarLerRegistro. FormShow puts
 * this station's row in edit or insert state and loads the file; posting the row runs
 * tbECFBeforePost, which writes the file too. Ticking the card option also marks customers in the
 * database, and closing the window leaves a reload command for the queue program.
 */
#include "pos/cadECFU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadBancoNFCeU.h"
#include "pos/cadECFRules.h"

namespace ECFR = cadECFRules;

namespace {

// Must equal the first entry of PrinterChoices, or the printer lists would not show the value
// FormShow fills in.
const QString kNoPrinter = QStringLiteral("NENHUMA");

} // namespace

// A null db takes the main data module's database, so dadosF must exist in that case. With db
// given the form also works without the data module, which is why the other methods test dadosF
// before using it.
TcadECFF::TcadECFF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadECFF"));
    SetCaption(QStringLiteral("Impressoras"));
    SetClientSize(1004, 690);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbECF = new TTable(db_);
    tbECF->TableName = QStringLiteral("CAD_ECF");
    tbECF->IndexFieldNames = QStringLiteral("ECF_NRCAIXA");
    dsECF = new TDataSource(tbECF);
    // Makes a read-only list for a lookup. The data source comes back through the reference
    // parameter into the member passed, and both objects have no owner: the destructor deletes
    // them.
    auto query = [this](const QString& sql, TDataSource*& ds) {
        auto* q = new TQuery(db_);
        q->SQL.SetText(sql);
        ds = new TDataSource(q);
        return q;
    };
    qryCaixas = query(QStringLiteral("select cad_ecf.ecf_nrcaixa from cad_ecf order by cad_ecf.ecf_nrcaixa"), dsCaixas);
    qryRetaguarda = query(
        QStringLiteral("select cad_ecf.ecf_codigo, cad_ecf.ecf_descricao from cad_ecf order by cad_ecf.ecf_descricao"),
        dsRetaguarda);
    // In SQL, joining text with a null gives null, so coalesce keeps an account visible when its
    // bank, agency or number is missing. The left join keeps accounts without a bank for the same
    // reason, and "order by 2" sorts by the composed text.
    qryContas =
        query(QStringLiteral(
                  "select contas_empresas.cod_contas_empresa, coalesce(bancos.banco, '') || ' - AGÊNCIA: ' || "
                  "coalesce(contas_empresas.agencia, '') || ' - CONTA: ' || coalesce(contas_empresas.conta, '') as "
                  "texto "
                  "from contas_empresas left join bancos on bancos.cod_banco = contas_empresas.cod_banco order by "
                  "2"),
              dsContas);
    qryDepEstoque = query(QStringLiteral("select cad_depestoque.depestoque_codigo, "
                                         "cad_depestoque.depestoque_descricao from cad_depestoque "
                                         "order by cad_depestoque.depestoque_descricao"),
                          dsDepEstoque);
    // Needs the data sources created above, because the controls are bound to them as they are
    // made. The handlers below need the controls in turn.
    BuildControls();

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    chkNfceCartao->OnClick = [this](TObject* s) { chkNfceCartaoClick(s); };
    // The description keeps Escape for closing, so Enter moves on from there by itself.
    edtDescricao->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    edtDescricao->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    // Hooked before the table is opened in FormShow, since the Append there depends on it for the
    // row's defaults.
    tbECF->OnNewRecord = [this](TDataSet* ds) { tbECFNewRecord(ds); };
    tbECF->BeforePost = [this](TDataSet* ds) { tbECFBeforePost(ds); };
    // The controls that share ListKeyDown. The casts are needed because a braced list of different
    // pointer types has no common type to deduce.
    for (QWidget* w : {static_cast<QWidget*>(cbImpressora), static_cast<QWidget*>(cbCorteGaveta),
                       static_cast<QWidget*>(edtPortaCorte), static_cast<QWidget*>(edtPortaGavetaSerial),
                       static_cast<QWidget*>(cbImpressoraNFCe), static_cast<QWidget*>(cbImpressoraEntrega),
                       static_cast<QWidget*>(lkImpNrCaixa), static_cast<QWidget*>(lkRetaguarda),
                       static_cast<QWidget*>(lkContas), static_cast<QWidget*>(lkDepEstoque)})
        TControl::FromWidget(w)->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { ListKeyDown(s, k, sh); };
    DoCreate();
}

TcadECFF::~TcadECFF()
{
    // An unposted row is dropped while the table, its source and the controls are all still alive.
    if (tbECF->Active() && (tbECF->State() == dsInsert || tbECF->State() == dsEdit)) tbECF->Cancel();
    // These handlers capture this, so they must not fire during the teardown.
    tbECF->OnNewRecord = nullptr;
    tbECF->BeforePost = nullptr;
    // The teardown has a fixed order: the sources let go of their datasets, the controls go, then
    // the sources, and the datasets last. Left to the base class, the controls would be destroyed
    // after the sources they are bound to.
    for (TDataSource* ds : {dsECF, dsCaixas, dsRetaguarda, dsContas, dsDepEstoque}) ds->SetDataSet(nullptr);
    // The controls go with the form; the data after them.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    for (TDataSource* ds : {dsECF, dsCaixas, dsRetaguarda, dsContas, dsDepEstoque}) delete ds;
    delete tbECF;
    for (TQuery* q : {qryCaixas, qryRetaguarda, qryContas, qryDepEstoque}) delete q;
}

// The small lambdas create a control, bind it to the station row where it has a column and place
// it; the rest of the method is the layout in three columns. The form is the parent unless a group
// box is given, and positions are then relative to that box.
void TcadECFF::BuildControls()
{
    auto label = [this](const QString& caption, int x, int y, QWidget* parent = nullptr) {
        auto* l = new TLabel(parent ? parent : this);
        l->SetBounds(x, y, 10, 18); // grown to the caption
        l->SetCaption(caption);
        return l;
    };
    auto edit = [this](const char* name, const char* field, int x, int y, int w, QWidget* parent = nullptr) {
        return vcl::MakeBound<TDBEdit>(parent ? parent : this, QLatin1String(name), dsECF, QLatin1String(field),
                                       {x, y, w, 24});
    };
    auto combo = [this](const char* name, const char* field, const QStringList& items, int x, int y, int w,
                        QWidget* parent) {
        auto* c = new TDBComboBox(parent);
        c->SetName(QLatin1String(name));
        // The list is handed over as lines of text, so an empty first item, as in CutModels,
        // becomes a blank first line.
        c->Items().SetText(items.join(QLatin1Char('\n')));
        c->SetDataSource(dsECF);
        c->SetDataField(QLatin1String(field));
        c->SetBounds(x, y, w, 24);
        return c;
    };
    // The value stored in the station row under field is the list's key, while the operator sees
    // the shown column. For lkRetaguarda, ECF_CODIGO_FECHAMENTO receives the ECF_CODIGO of the
    // station whose description was picked.
    auto lookup = [this](const char* name, const char* field, TDataSource* list, const char* key, const char* shown,
                         int x, int y, int w) {
        auto* l = new TDBLookupComboBox(this);
        l->SetName(QLatin1String(name));
        l->SetListSource(list);
        l->SetKeyField(QLatin1String(key));
        l->SetListField(QLatin1String(shown));
        l->SetDataSource(dsECF);
        l->SetDataField(QLatin1String(field));
        l->SetBounds(x, y, w, 24);
        return l;
    };
    auto check = [this](const char* name, const char* field, const QString& caption, int x, int y,
                        QWidget* parent = nullptr) {
        auto* c = new TDBCheckBox(parent ? parent : this);
        c->SetName(QLatin1String(name));
        // The columns hold "S" or "N" as text, the same letters that InsertDefaults and
        // CardSalesNfce write.
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        c->SetBounds(x, y, 10, 20);
        c->SetCaption(caption);
        c->SetDataSource(dsECF);
        c->SetDataField(QLatin1String(field));
        return c;
    };
    auto group = [this](const char* name, const QString& caption, int x, int y, int w, int h) {
        auto* g = new TGroupBox(this);
        g->SetName(QLatin1String(name));
        g->SetCaption(caption);
        g->SetBounds(x, y, w, h);
        return g;
    };

    // Left: the stations and the row's own settings.
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 320, 190);
    DBGrid1->SetDataSource(dsECF);
    DBGrid1->AddColumn(QStringLiteral("ECF_NRCAIXA"), QStringLiteral("Caixa Nr."), 70);
    DBGrid1->AddColumn(QStringLiteral("ECF_DESCRICAO"), QStringLiteral("Descrição"), 220);
    DBGrid1->SetReadOnly(true);
    // A list of whole rows: Tab and Enter go on to the station's fields (they stayed in the list).
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~(dgEditing | dgTabs));
    label(QStringLiteral("Caixa:"), 8, 210);
    edtCaixa = edit("edtCaixa", "ECF_NRCAIXA", 8, 228, 70);
    // The number is given by FormShow or btnNovoClick and is what StationCode looks a station up
    // by, so it is not typed.
    edtCaixa->SetReadOnly(true);
    label(QStringLiteral("Descrição:"), 86, 210);
    edtDescricao = edit("edtDescricao", "ECF_DESCRICAO", 86, 228, 242);
    edtDescricao->SetCharCase(ecUpperCase);
    edtDescricao->SetMaxLength(100);
    label(QStringLiteral("Mensagem Cupom"), 8, 260);
    memMsgCupom = new TDBMemo(this);
    memMsgCupom->SetName(QStringLiteral("memMsgCupom"));
    memMsgCupom->SetDataSource(dsECF);
    memMsgCupom->SetDataField(QStringLiteral("ECF_MSGCUPOM"));
    memMsgCupom->SetMaxLength(500);
    memMsgCupom->SetBounds(8, 278, 320, 80);
    // Each typed character is raised to upper case before it reaches the memo, as SetCharCase does
    // for the description.
    memMsgCupom->OnKeyPress = [](TObject*, QChar& key) { key = key.toUpper(); };
    label(QStringLiteral("Retaguarda:"), 8, 368);
    lkRetaguarda =
        lookup("lkRetaguarda", "ECF_CODIGO_FECHAMENTO", dsRetaguarda, "ECF_CODIGO", "ECF_DESCRICAO", 8, 386, 320);
    label(QStringLiteral("Vendas Cartão:"), 8, 418);
    lkContas = lookup("lkContas", "COD_CONTAS_EMPRESA", dsContas, "COD_CONTAS_EMPRESA", "TEXTO", 8, 436, 320);
    label(QStringLiteral("Série:"), 8, 468);
    edtSerie = edit("edtSerie", "ECF_SERIE", 8, 486, 70);
    label(QStringLiteral("Depto Estoque:"), 86, 468);
    lkDepEstoque = lookup("lkDepEstoque", "DEPESTOQUE_CODIGO", dsDepEstoque, "DEPESTOQUE_CODIGO",
                          "DEPESTOQUE_DESCRICAO", 86, 486, 242);
    chkTouch = check("chkTouch", "ECF_TOUCH", QStringLiteral("Utiliza Monitor Touch"), 8, 520);
    chkGavetaSenha = check("chkGavetaSenha", "ECF_GAVETASENHA", QStringLiteral("Senha Gaveta"), 190, 520);
    label(QStringLiteral("Limite dinheiro cx:"), 8, 552);
    edtLimiteDinheiro = edit("edtLimiteDinheiro", "ECF_LIMITEDINHEIRO", 140, 548, 100);
    label(QStringLiteral("Efetuar logoff no sistema após"), 8, 584);
    edtTempo = edit("edtTempo", "ECF_TEMPO", 210, 580, 60);
    label(QStringLiteral("segundos"), 276, 584);

    // Middle: printers and drawer.
    gbGaveta = group("gbGaveta", QStringLiteral(" Impressora Gaveta "), 340, 8, 320, 250);
    // Asked once and shared by the three printer lists, so they offer the same names.
    const QStringList printers = ECFR::PrinterChoices(Printer().Printers());
    label(QStringLiteral("Impressora:"), 10, 24, gbGaveta);
    cbImpressora = combo("cbImpressora", "ECF_IMPRESSORA_NFISCAL", printers, 10, 42, 300, gbGaveta);
    label(QStringLiteral("Linhas a saltar após imprimir:"), 10, 76, gbGaveta);
    edtLinhasSaltar = edit("edtLinhasSaltar", "ECF_LINHAS_SALTAR", 230, 72, 80, gbGaveta);
    label(QStringLiteral("Margem Esq.:"), 10, 106, gbGaveta);
    edtMargemEsq = edit("edtMargemEsq", "ECF_MARGEM_ESQ", 230, 102, 80, gbGaveta);
    label(QStringLiteral("Corte / Gaveta:"), 10, 132, gbGaveta);
    cbCorteGaveta = combo("cbCorteGaveta", "ECF_IMPRESSORA", ECFR::CutModels(), 10, 150, 300, gbGaveta);
    label(QStringLiteral("Porta impressora:"), 10, 186, gbGaveta);
    edtPortaCorte = edit("edtPortaCorte", "ECF_PORTACORTE", 160, 182, 150, gbGaveta);
    label(QStringLiteral("Porta Gaveta Serial:"), 10, 216, gbGaveta);
    edtPortaGavetaSerial = edit("edtPortaGavetaSerial", "ECF_PORTAGAVETA", 160, 212, 150, gbGaveta);
    edtPortaGaveta = edit("edtPortaGaveta", "ECF_PORTAGAVETA", 160, 212, 150, gbGaveta);
    edtPortaGaveta->SetVisible(false);
    gbCupom = group("gbCupom", QStringLiteral(" Impressora Cupom"), 340, 266, 320, 62);
    cbImpressoraNFCe = combo("cbImpressoraNFCe", "ECF_IMPRESSORA_NFCE", printers, 10, 26, 300, gbCupom);
    gbEntrega = group("gbEntrega", QStringLiteral(" Impressora Entrega"), 340, 336, 320, 62);
    cbImpressoraEntrega = combo("cbImpressoraEntrega", "ECF_IMPRESSORA_ENTREGA", printers, 10, 26, 300, gbEntrega);
    gbDinheiro = group("gbDinheiro", QStringLiteral(" Gaveta Dinheiro "), 340, 406, 320, 56);
    chkGavetaFiscal = check("chkGavetaFiscal", "ECF_GAVETAFISCAL", QStringLiteral("Marque caso não tenha gaveta"), 10,
                            24, gbDinheiro);

    // The fiscal printer's controls stay, hidden.
    lblImpressoraFiscal = label(QStringLiteral("Impressora Fiscal:"), 340, 470);
    lblImpressoraFiscal->SetVisible(false);
    lblPortaComunicacao = label(QStringLiteral("Porta Comunicação:"), 340, 470);
    lblPortaComunicacao->SetVisible(false);
    // A plain combo box, not bound to the row: FormShow fills it from ECF_PORTA_COMUNICACAO and
    // btnSalvarClick writes it back.
    cbPortaComunicacao = new TComboBox(this);
    cbPortaComunicacao->SetName(QStringLiteral("cbPortaComunicacao"));
    cbPortaComunicacao->Items().SetText(ECFR::FiscalPorts().join(QLatin1Char('\n')));
    cbPortaComunicacao->SetBounds(340, 488, 150, 24);
    cbPortaComunicacao->SetVisible(false);
    rgImprimirEm = new TDBRadioGroup(this);
    rgImprimirEm->SetName(QStringLiteral("rgImprimirEm"));
    rgImprimirEm->SetCaption(QStringLiteral("Imprimir em:"));
    rgImprimirEm->Items().SetText(QStringLiteral("NENHUMA\nFISCAL\nNÃO FISC."));
    // The stored values run parallel to the captions above and differ in the third, where the
    // caption "NÃO FISC." stands for "NÃO FISCAL", the text btnNovoClick also writes.
    rgImprimirEm->Values = {kNoPrinter, QStringLiteral("FISCAL"), QStringLiteral("NÃO FISCAL")};
    rgImprimirEm->SetDataSource(dsECF);
    rgImprimirEm->SetDataField(QStringLiteral("ECF_IMPRIMIR_EM"));
    rgImprimirEm->SetBounds(500, 470, 160, 90);
    rgImprimirEm->SetVisible(false);
    chkFiscalSoGaveta =
        check("chkFiscalSoGaveta", "ECF_FISCALSOGAVETA", QStringLiteral("Usar apenas para abrir gaveta"), 340, 560);
    chkImprimeDireto = check("chkImprimeDireto", "ECF_IMPRIMEDIRETO",
                             QStringLiteral("Imprimir cupom fiscal durante a venda dos itens"), 340, 580);
    chkForcar = check("chkForcar", "ECF_FORCAR", QStringLiteral("Forçar pular linha (Driver não genérico)"), 340, 600);
    lblImpNrCaixa = label(QStringLiteral("Imprimir no caixa:"), 340, 620);
    lkImpNrCaixa = lookup("lkImpNrCaixa", "ECF_IMP_NRCAIXA", dsCaixas, "ECF_NRCAIXA", "ECF_NRCAIXA", 460, 616, 100);
    // Hidden but still bound, so their columns remain part of the row; ECF_FORCAR, for one, gets
    // its "S" from InsertDefaults. The list type is spelled out because the pointers differ in
    // type.
    for (TControl* c :
         std::initializer_list<TControl*>{chkFiscalSoGaveta, chkImprimeDireto, chkForcar, lblImpNrCaixa, lkImpNrCaixa})
        c->SetVisible(false);

    // Right: automatic printing and NFC-e, the waiter fee, then the options of config.ini.
    int y = 8;
    // Moves y down and returns the new position, so a line inserted between two others pushes the
    // rest along. The first box sits at 8, the next at 34, then 60, and so on.
    auto next = [&y](int step = 26) { return y += step; };
    chkDetalheNFCe = check("chkDetalheNFCe", "ECF_DETALHE_NFCE", QStringLiteral("Imprimir itens via cliente"), 672, y);
    chkAprazoAutomatico =
        check("chkAprazoAutomatico", "ECF_APRAZOAUTOMATICO", QStringLiteral("Imprimir aprazo automático"), 672, next());
    chkAprazo1Via = check("chkAprazo1Via", "ECF_APRAZO1VIA", QStringLiteral("Imprimir aprazo em 1 via"), 672, next());
    chkSoFiscal =
        check("chkSoFiscal", "ECF_SOFISCAL", QStringLiteral("Transm. c/ qtde fiscal disponível"), 672, next());
    chkAutomatico =
        check("chkAutomatico", "ECF_AUTOMATICO", QStringLiteral("Imprimir aut. ao fechar venda PDV"), 672, next());
    chkNfceManha = check("chkNfceManha", "ECF_NFCE_MANHA",
                         QStringLiteral("Transmitir Cupom Eletrônico automaticamente de manhã"), 672, next());
    chkNfceATarde = check("chkNfceATarde", "ECF_NFCE_ATARDE",
                          QStringLiteral("Transmitir Cupom Eletrônico automaticamente atarde"), 672, next());
    chkNfceANoite = check("chkNfceANoite", "ECF_NFCE_ANOITE",
                          QStringLiteral("Transmitir Cupom Eletrônico automaticamente anoite"), 672, next());
    chkNfceCartao = check("chkNfceCartao", "ECF_NFCE_CARTAO",
                          QStringLiteral("Transmitir Cupom Eletrônico automaticamente no cartão"), 672, next());
    chkNfceSempre =
        check("chkNfceSempre", "ECF_NFCE_SEMPRE", QStringLiteral("Transmitir Cupom Eletrônico sempre"), 672, next());
    chkNfceImpManual = check("chkNfceImpManual", "ECF_NFCE_IMPMANUAL", QStringLiteral("Imprimir Manual"), 672, next());
    chkComissao = check("chkComissao", "ECF_COMISSAO", QStringLiteral("Cobrar Traxa Garçom"), 672, next(30));
    // Placed from the y that the box on the line above has just reached, so it has to follow it
    // directly.
    edtTaxa = edit("edtTaxa", "ECF_TAXA", 850, y - 2, 70);
    label(QStringLiteral("%"), 926, y + 2);

    // With the steps above, y goes from 298 to 330, and a height of 352 ends the box at 682,
    // inside the client height of 690. Another line in this column needs that room found
    // elsewhere.
    gbConfig = group("gbConfig", QString(), 672, next(32), 324, 352);
    label(QStringLiteral("F7 em comanda;"), 10, 14, gbConfig);
    cbF7 = new TComboBox(gbConfig);
    cbF7->SetName(QStringLiteral("cbF7"));
    cbF7->SetStyle(csDropDownList);
    cbF7->Items().SetText(ECFR::F7Captions().join(QLatin1Char('\n')));
    cbF7->SetBounds(10, 32, 304, 24);
    // These boxes have no data source. A new one also needs its line in both halves of
    // GravarLerRegistro and a field in TConfigOptions.
    auto box = [this](const char* name, const QString& caption, int top) {
        auto* c = new TCheckBox(gbConfig);
        c->SetName(QLatin1String(name));
        c->SetBounds(10, top, 10, 20);
        c->SetCaption(caption);
        return c;
    };
    chkFichaSemValor = box("chkFichaSemValor", QStringLiteral("Ficha sem valor"), 62);
    chkFichaPorFicha = box("chkFichaPorFicha", QStringLiteral("Ficha por Ficha"), 88);
    chkFichaGrupo = box("chkFichaGrupo", QStringLiteral("Ficha por Grupo"), 114);
    chkDuasVias = box("chkDuasVias", QStringLiteral("Entrega(Z) em 2 vias"), 140);
    chkSenhaAtendimento = box("chkSenhaAtendimento", QStringLiteral("Ficha senha Painel"), 166);
    chkAvisarSped = box("chkAvisarSped", QStringLiteral("Solicitar envio do SPED todo mês"), 192);
    chkCaixaItens = box("chkCaixaItens", QStringLiteral("Fechamento caixa c/ itens"), 218);
    label(QStringLiteral("Max.Nr.Comanda:"), 10, 248, gbConfig);
    edtMaxComanda = new TEdit(gbConfig);
    edtMaxComanda->SetName(QStringLiteral("edtMaxComanda"));
    edtMaxComanda->SetBounds(130, 244, 80, 24);
    chkComEntrada = box("chkComEntrada", QStringLiteral("Venda após acesso"), 274);
    chkGerarLog = box("chkGerarLog", QStringLiteral("Salvar log completo"), 300);
    label(QStringLiteral("Caminho: c:\\rivurudi\\logs\\"), 30, 326, gbConfig);

    auto button = [this](const char* name, const QString& caption, int x) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {x, 634, 160, 44});
    };
    btnNovo = button("btnNovo", QStringLiteral("F2 - Novo"), 8);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - Salvar"), 176);
}

// The pending text of the focused control reaches its column, as leaving it would.
void TcadECFF::LeaveFocusedControl()
{
    // Saving by function key does not move the focus, so the text in the current control may not
    // have reached the row yet. Controls of other types are passed over.
    QWidget* w = focusWidget();
    if (auto* e = dynamic_cast<TDBEdit*>(w)) e->UpdateRecord();
    else if (auto* m = dynamic_cast<TDBMemo*>(w)) m->UpdateRecord();
    else if (auto* c = dynamic_cast<TDBComboBox*>(w)) c->UpdateRecord();
    else if (w && dynamic_cast<TDBComboBox*>(w->parentWidget()))
        dynamic_cast<TDBComboBox*>(w->parentWidget())->UpdateRecord();
}

// Text that is not a number gives 0, as does a missing data module: " 03 " becomes 3 and "A1"
// becomes 0.
int TcadECFF::RegisterNumber() const { return dadosF ? rtl::StrToIntDef(dadosF->RegisterNumber.trimmed(), 0) : 0; }

// ---- Opening ----------------------------------------------------------------------------------

void TcadECFF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The lists behind the lookup boxes are read once here; a station added while the window is
    // open does not join them by itself.
    for (TQuery* q : {qryCaixas, qryRetaguarda, qryContas, qryDepEstoque}) q->Open();
    tbECF->Open();
    const int own = RegisterNumber();
    const int code = ECFR::StationCode(*db_, own);
    // Locate also moves the cursor to the row, so the branch below edits the right station.
    // Without a row for this register, one is started and stays unposted until it is saved.
    if (code < 0 || !tbECF->Locate(QStringLiteral("ECF_CODIGO"), code)) {
        tbECF->Append();
        // Append has already run InsertDefaults through tbECFNewRecord, so these values go over
        // the general ones.
        ECFR::FirstOpenDefaults(*tbECF, own);
    } else {
        tbECF->Edit();
    }
    // A series set in the data module takes the place of the one stored in the row; zero or less
    // leaves the row as it is.
    if (dadosF && dadosF->FiscalSeries > 0)
        tbECF->FieldByName(QStringLiteral("ECF_SERIE"))->SetAsInteger(dadosF->FiscalSeries);
    // Blank printer columns are shown as "NENHUMA". The assignment is allowed because the row is
    // in edit or insert state by now, and it is stored only if the row is posted.
    for (const char* c : {"ECF_IMPRESSORA_NFISCAL", "ECF_IMPRESSORA_NFCE", "ECF_IMPRESSORA_ENTREGA"}) {
        TField* f = tbECF->FieldByName(QLatin1String(c));
        if (f->AsString().trimmed().isEmpty()) f->SetAsString(kNoPrinter);
    }
    cbPortaComunicacao->SetText(tbECF->FieldByName(QStringLiteral("ECF_PORTA_COMUNICACAO"))->AsString());
    GravarLerRegistro(false);
    DBGrid1->SetFocus();
}

void TcadECFF::tbECFNewRecord(TDataSet* ds) { ECFR::InsertDefaults(*ds, rtl::Date()); }

void TcadECFF::tbECFBeforePost(TDataSet* ds)
{
    // Ties the file to the row: every post writes config.ini, both the one from F4 and the one
    // btnNovoClick makes before adding a station.
    GravarLerRegistro(true);
    // The key is read just before the post, so that two stations added at once do not collide
    // in memory (the database refuses the second).
    if (ds->State() == dsInsert)
        ds->FieldByName(QStringLiteral("ECF_CODIGO"))->SetAsInteger(ECFR::NextStation(*db_).Code);
}

// ---- config.ini ----------------------------------------------------------------------------------

void TcadECFF::GravarLerRegistro(bool write)
{
    const QString path = ECFR::ConfigIniPath(dadosF ? dadosF->WorkingFolder() : QString());
    if (!write) {
        const ECFR::TConfigOptions o = ECFR::ReadConfig(path);
        cbF7->SetItemIndex(o.F7);
        chkFichaSemValor->SetChecked(o.TicketWithoutValue);
        chkFichaPorFicha->SetChecked(o.TicketPerItem);
        chkFichaGrupo->SetChecked(o.TicketPerGroup);
        chkDuasVias->SetChecked(o.DeliveryTwoCopies);
        chkSenhaAtendimento->SetChecked(o.ServiceNumbers);
        chkAvisarSped->SetChecked(o.SpedReminder);
        chkCaixaItens->SetChecked(o.ClosingWithItems);
        edtMaxComanda->SetText(o.MaxComanda);
        chkComEntrada->SetChecked(o.SaleAfterEntry);
        chkGerarLog->SetChecked(o.ActivityLog);
        return;
    }
    ECFR::TConfigOptions o;
    // With no item selected the index is -1, which is stored as the first choice.
    o.F7 = qMax(0, cbF7->ItemIndex());
    o.TicketWithoutValue = chkFichaSemValor->Checked();
    o.TicketPerItem = chkFichaPorFicha->Checked();
    o.TicketPerGroup = chkFichaGrupo->Checked();
    o.DeliveryTwoCopies = chkDuasVias->Checked();
    o.ServiceNumbers = chkSenhaAtendimento->Checked();
    o.SpedReminder = chkAvisarSped->Checked();
    o.ClosingWithItems = chkCaixaItens->Checked();
    o.MaxComanda = edtMaxComanda->Text();
    o.SaleAfterEntry = chkComEntrada->Checked();
    o.ActivityLog = chkGerarLog->Checked();
    ECFR::WriteConfig(path, o);
    // The running session takes the new options without another login. ApplyToLogin carries only
    // part of them; the SPED reminder, the closing with items, the comanda limit and the sale
    // after entry are not among them.
    if (dadosF) ECFR::ApplyToLogin(o, *dadosF);
}

// ---- Commands -----------------------------------------------------------------------------------

void TcadECFF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // The form previews keys, so these arrive before the focused control sees them, and setting
    // Key to 0 keeps them from going further. A disabled button leaves its key alone.
    if (Key == VK_F2 && btnNovo->Enabled()) {
        Key = 0;
        btnNovo->Click();
    } else if (Key == VK_F4 && !Shift.Contains(ssAlt) && btnSalvar->Enabled()) {
        Key = 0;
        btnSalvar->Click();
    } else if (Key == VK_ESCAPE && focusWidget() == edtDescricao) {
        Key = 0;
        Close();
    } else if (Key == VK_RETURN && focusWidget() == edtDescricao) {
        Key = 0;
        SelectNext(edtDescricao);
    }
}

// Delete empties the whole column of the control, not one character. It is the way to take back a
// choice in a lookup box, which has no blank line of its own in these lists.
void TcadECFF::ListKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    QString field;
    if (auto* c = dynamic_cast<TDBComboBox*>(Sender)) field = c->DataField();
    else if (auto* l = dynamic_cast<TDBLookupComboBox*>(Sender)) field = l->DataField();
    else if (auto* e = dynamic_cast<TDBEdit*>(Sender)) field = e->DataField();
    // A sender of another type leaves the field name empty and the key untouched.
    if (field.isEmpty() || !tbECF->Active()) return;
    Key = 0;
    // Fields can be changed only in edit or insert state, and after a move in the grid the row may
    // be in neither.
    if (tbECF->State() != dsInsert && tbECF->State() != dsEdit) tbECF->Edit();
    // The column becomes null, which for a lookup means no choice at all.
    tbECF->FieldByName(field)->Clear();
}

void TcadECFF::btnNovoClick(TObject*)
{
    // The row on screen is posted first, as any move to another row does.
    LeaveFocusedControl();
    if (tbECF->State() == dsInsert || tbECF->State() == dsEdit) tbECF->Post();
    // Read after the post above, so that a station just added counts: if it took code 4 and number
    // 4, the next ones are 5 and 5.
    const ECFR::TNextStation next = ECFR::NextStation(*db_);
    // InsertDefaults runs inside this call, while the number is still empty, which is why the
    // description is written again below.
    tbECF->Append();
    // Provisional: tbECFBeforePost reads the code afresh when the row is posted.
    tbECF->FieldByName(QStringLiteral("ECF_CODIGO"))->SetAsInteger(next.Code);
    tbECF->FieldByName(QStringLiteral("ECF_NRCAIXA"))->SetAsString(QString::number(next.Number));
    // A new station starts with the account the data module is currently positioned on; with no
    // accounts open the column is left alone.
    if (dadosF && dadosF->tbContas->Active() && !dadosF->tbContas->IsEmpty())
        tbECF->FieldByName(QStringLiteral("COD_CONTAS_EMPRESA"))
            ->SetAsInteger(dadosF->tbContas->FieldByName(QStringLiteral("COD_CONTAS_EMPRESA"))->AsInteger());
    tbECF->FieldByName(QStringLiteral("ECF_IMPRIMIR_EM"))->SetAsString(QStringLiteral("NÃO FISCAL"));
    tbECF->FieldByName(QStringLiteral("ECF_DESCRICAO"))
        ->SetAsString(QStringLiteral("CAIXA ") + QString::number(next.Number));
    edtDescricao->SetFocus();
}

void TcadECFF::btnSalvarClick(TObject*)
{
    // Comes before the focus is moved and before the state is checked, so that typed text is part
    // of what gets posted.
    LeaveFocusedControl();
    DBGrid1->SetFocus();
    // Forces a post even when no column was changed. The options of config.ini are outside the
    // row, and without a post tbECFBeforePost would not write them.
    if (tbECF->State() != dsInsert && tbECF->State() != dsEdit) tbECF->Edit();
    // An empty box leaves the stored port as it is.
    if (!cbPortaComunicacao->Text().isEmpty())
        tbECF->FieldByName(QStringLiteral("ECF_PORTA_COMUNICACAO"))->SetAsString(cbPortaComunicacao->Text());
    // A refused post is told, and what was typed stays on screen to be mended.
    try {
        tbECF->Post();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Não foi possível salvar a estação: ") + QString::fromUtf8(e.what()), mtError,
                   {mbOK});
        return;
    }
    Close();
}

// ---- NFC-e for card sales ---------------------------------------------------------------------

void TcadECFF::chkNfceCartaoClick(TObject*)
{
    // Only the user's own click acts: a row moving under the box changes it too.
    if (cardBusy_ || focusWidget() != chkNfceCartao) return;
    // Taken now and passed by value, so the queued call works with the state the user chose even
    // if the row changes in between.
    const bool ticked = chkNfceCartao->Checked();
    // The box writes its field after this handler: the marks wait until it has.
    QMetaObject::invokeMethod(
        this, [this, ticked] { CardSalesNfce(ticked); }, Qt::QueuedConnection);
}

// Carries the tick over to the customers that are card administrators. Unticking marks them all
// "N"; ticking marks them "S", after asking which ones when there are at least two.
void TcadECFF::CardSalesNfce(bool ticked)
{
    if (!ticked) {
        ECFR::MarkAllCardAdmins(*db_, false);
        return;
    }
    const QList<ECFR::TCardAdmin> admins = ECFR::ActiveCardAdmins(*db_);
    // With one administrator there is nothing to choose, and with none MarkAllCardAdmins changes
    // nothing.
    if (admins.size() < 2) {
        ECFR::MarkAllCardAdmins(*db_, true);
        return;
    }
    // The dialog has room for kMaxOffered boxes, so of 8 administrators the first 6 by trade name
    // are offered.
    const QList<ECFR::TCardAdmin> offered = admins.mid(0, ECFR::kMaxOffered);
    QStringList names;
    for (const ECFR::TCardAdmin& a : offered) names << a.TradeName;
    TcadBancoNFCeF dialog(this);
    dialog.Offer(names);
    dialog.ShowModal();
    QList<int> codes;
    // Ticked() gives positions in the list of names, which was built from offered in the same
    // order: positions 0 and 2 become the codes of offered[0] and offered[2]. Both lists must stay
    // in step.
    for (int i : dialog.Ticked()) codes << offered[i].Code;
    ECFR::MarkCardAdmins(*db_, codes, true);
    // Ticking none counts as changing one's mind, so the option itself goes back to "N". The row
    // may have left edit state by now, hence the check before the assignment.
    if (codes.isEmpty()) {
        cardBusy_ = true;
        if (tbECF->State() != dsInsert && tbECF->State() != dsEdit) tbECF->Edit();
        tbECF->FieldByName(QStringLiteral("ECF_NFCE_CARTAO"))->SetAsString(QStringLiteral("N"));
        cardBusy_ = false;
    }
}

// ---- Closing -----------------------------------------------------------------------------------

void TcadECFF::FormClose(TObject*, TCloseAction&)
{
    // The description's OnExit may not have run if the window closes from there, so the flag is
    // cleared here too.
    if (dadosF) dadosF->KeepEnterKey = false;
    ECFR::LeaveReloadCommand(*db_, QString::number(RegisterNumber()));
    // After a successful save the row is already posted and there is nothing to cancel; closing
    // any other way drops what was typed in it.
    if (tbECF->Active() && (tbECF->State() == dsInsert || tbECF->State() == dsEdit)) tbECF->Cancel();
    tbECF->Close();
}

namespace cadECF {

void RegisterScreens()
{
    // The lambda runs when the main form opens the screen under this name. No database is passed,
    // so the form uses the data module's, and since it lives on the stack it is destroyed as soon
    // as ShowModal returns.
    PrincipalScreens::Register(QStringLiteral("TcadECFF"), [](TprincipalF& main) {
        TcadECFF form(&main);
        form.ShowModal();
    });
}

} // namespace cadECF
