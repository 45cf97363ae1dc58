/*
 * Collects the filters of the purchases and sales report and hands them to the report as options
 * plus a built query. FormShow fills the choosers and the starting period; handlers then keep
 * dependent parts in step, such as the CFOP and place lists with the dates and movement.
 * VisualizarClick reads the screen once into TOpcoes, lets Monta build the query, logs its SQL and
 * calls Relatorio(). Many choices travel as positions: combo boxes have parallel code lists, and
 * radio indexes are cast to enums, so the order of items must match on both sides.
 */
#include "consoles/reports/filVendaGrupoU.h"

#include "consoles/reports/BuscaSuporte.h"
#include "consoles/reports/relVendaPorGrupoU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QRegularExpression>

#include <memory>

using namespace VendaGrupoRules;

namespace {

// The text of an untouched date mask, with the slashes still in it. LeData returns null both for
// this and for a bad date, so comparing with it is what tells "no date" from "wrong date".
const QString kDataVazia = QStringLiteral("  /  /  ");

// A "dd/mm/yy" field; null when empty or unreadable.
QDate LeData(const QString& texto)
{
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    // The blank mask also splits into three parts; it is turned away below, because blank parts do
    // not convert to numbers.
    if (p.size() != 3) return {};
    bool okD = false, okM = false, okA = false;
    const int d = p[0].trimmed().toInt(&okD), m = p[1].trimmed().toInt(&okM), a = p[2].trimmed().toInt(&okA);
    if (!okD || !okM || !okA) return {};
    // Two-digit years always fall in the 2000s: "05/03/24" is 5 March 2024 and 99 means 2099. A
    // year of 100 or more is kept as typed. A day that does not exist, such as 31/02, gives an
    // invalid QDate, so callers test isValid().
    return QDate(a < 100 ? 2000 + a : a, m, d);
}

// Writes what LeData reads; with two year digits only dates from 2000 to 2099 come back the same.
QString Data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

// The text before " -" of a list line: the code or the name it stands for.
QString Chave(const QString& linha)
{
    // "5102 - VENDA" gives "5102", and a line without the separator is returned whole. The loaders
    // of the CFOP and place lists write lines in this form.
    const int i = linha.indexOf(QStringLiteral(" -"));
    return i < 0 ? linha : linha.left(i);
}

// The default report. The captions, log flag and logo come from the filter form when it is the
// owner; any other owner gets empty texts, no logging and no logo.
void Visualiza(QWidget* owner, TDatabase& db, const TOpcoes& o, const TConsulta& consulta)
{
    const auto* dialogo = dynamic_cast<const TfilVendaGrupoF*>(owner);
    RelVendaPorGrupoU::Visualiza(owner, db, o, consulta, dialogo ? dialogo->Textos() : RelVendaPorGrupo::TTextos(),
                                 dialogo && dialogo->Contexto().LogAtividades,
                                 dialogo ? dialogo->Contexto().Logo : QString());
}

} // namespace

// Gives access to one function shared by all instances; assigning to it swaps the report that
// VisualizarClick runs.
TfilVendaGrupoF::TRelatorio& TfilVendaGrupoF::Relatorio()
{
    static TRelatorio r = Visualiza;
    return r;
}

// Only reads the installation's setting. The form itself acts on ctx_.PresetPedidos, as given in
// its context.
bool TfilVendaGrupoF::PresetPedidosInstalacao()
{
    return FuncoesU::SettingOn(QStringLiteral("RelVendasPresetPedidos"));
}

// Builds the controls, sets their first values and attaches the handlers; lists and dates are
// filled later in FormShow. The context is copied, so completing it here does not change the
// caller's.
TfilVendaGrupoF::TfilVendaGrupoF(QWidget* owner, const TfilVendaGrupoContexto& contexto) : TForm(owner), ctx_(contexto)
{
    setObjectName(QStringLiteral("filVendaGrupoF"));
    SetCaption(QStringLiteral("Compras / Vendas"));
    SetClientSize(1300, 770);
    SetPosition(poScreenCenter);
    // The year list, the calendar and the starting month depend on this date, so it must be valid
    // before they are built.
    if (!ctx_.Hoje.isValid()) ctx_.Hoje = QDate::currentDate();

    const vcl::TLabels label(this, 18, 120);
    auto radios = [this](const QString& caption, const QStringList& items, int left, int top, int w, int h,
                         int cols = 1) {
        auto* r = new TRadioGroup(this);
        r->SetCaption(caption);
        r->SetColumns(cols);
        r->Items().Assign(items);
        r->SetBounds(left, top, w, h);
        return r;
    };
    auto mask = [this](const QString& m, int left, int top) {
        auto* e = new TMaskEdit(this);
        e->SetEditMask(m);
        e->SetBounds(left, top, 80, 24);
        return e;
    };
    auto combo = [this](int left, int top, int w) {
        auto* c = new TComboBox(this);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, w, 24);
        return c;
    };
    auto check = [this](const QString& caption, int left, int top, bool on) {
        auto* c = new TCheckBox(this);
        c->SetCaption(caption);
        c->SetBounds(left, top, 260, 20);
        c->SetChecked(on);
        return c;
    };
    auto list = [this](int left, int top, int w, int h) {
        auto* l = new TListBox(this);
        l->SetBounds(left, top, w, h);
        return l;
    };

    rgMovimento = radios(
        QStringLiteral(" Tipo de Movimento "),
        {QStringLiteral("Compra"), QStringLiteral("Venda"), QStringLiteral("Orçam."), QStringLiteral("Vend/Orç.")}, 10,
        8, 340, 50, 4);
    // Index 1 is "Venda". Index 0, "Compra", is the one the other methods test for, and all others
    // are handled as sales.
    rgMovimento->SetItemIndex(1);
    rgFiltro = radios(QStringLiteral(" Filtro "), {QStringLiteral("Dt. Compra"), QStringLiteral("Dt. Entrada")}, 360, 8,
                      220, 50, 2);
    rgFiltro->SetItemIndex(-1);
    // The choice between purchase and entry date applies to purchases only; MovimentoClick enables
    // it for them.
    rgFiltro->SetEnabled(false);
    // Positions are used as numbers elsewhere: Opcoes casts index + 1 to TAgrupamento, and the
    // handlers refer to 0 (Por Grupo), 1 (Por Produto) and 4 (Por Pedido). Reordering this list
    // means changing those too.
    const char* agrupamentos[] = {"Por Grupo",  "Por Produto", "Por Dia",    "Por Mês",
                                  "Por Pedido", "Por Cidade",  "Por Bairro", "Por Departamento"};
    for (int i = 0; i < 8; ++i) {
        auto* b = new TRadioButton(this);
        b->SetCaption(QString::fromUtf8(agrupamentos[i]));
        // Four buttons to a row: "Por Cidade", index 5, lands in column 1 of row 1, at left 150
        // and top 88.
        b->SetBounds(10 + (i % 4) * 140, 66 + (i / 4) * 22, 136, 20);
        Agrupamentos[size_t(i)] = b;
    }
    Agrupamentos[0]->SetChecked(true);
    rgTipoServico =
        radios(QStringLiteral(" Por Tipo de Serviço"),
               {QStringLiteral("Produtos"), QStringLiteral("Serviços"), QStringLiteral("Ambos")}, 590, 8, 380, 50, 3);
    rgOrdem = radios(QStringLiteral(" Ordernar por"),
                     {QStringLiteral("Data   "), QStringLiteral("Produto"), QStringLiteral("Bairro  "),
                      QStringLiteral("Cliente "), QStringLiteral("Valor")},
                     590, 62, 380, 50, 5);
    rgOrdem->SetItemIndex(0);

    label(QStringLiteral("Período"), 10, 120, 60);
    edData1 = mask(QStringLiteral("!99/99/99;1;_"), 70, 116);
    label(QStringLiteral("a"), 156, 120, 12);
    edData2 = mask(QStringLiteral("!99/99/99;1;_"), 172, 116);
    edHora1 = mask(QStringLiteral("!99:99;1;_"), 262, 116);
    edHora2 = mask(QStringLiteral("!99:99;1;_"), 346, 116);
    edHora1->SetText(QStringLiteral("05:00"));
    edHora2->SetText(QStringLiteral("05:00"));
    cbMes = combo(440, 116, 130);
    cbMes->Items().Assign({QStringLiteral("TODOS"), QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"),
                           QStringLiteral("MARÇO"), QStringLiteral("ABRIL"), QStringLiteral("MAIO"),
                           QStringLiteral("JUNHO"), QStringLiteral("JULHO"), QStringLiteral("AGOSTO"),
                           QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),
                           QStringLiteral("DEZEMBRO")});
    cbMes->SetItemIndex(0);
    cbAno = combo(576, 116, 80);
    // Two years either side of today: for 2024 the list runs from 2022 to 2026, and index 2 below
    // is the current year.
    for (int a = ctx_.Hoje.year() - 2; a <= ctx_.Hoje.year() + 2; ++a) cbAno->Items().Add(QString::number(a));
    cbAno->SetItemIndex(2);
    Calendario = new TMonthCalendar(this);
    Calendario->SetBounds(10, 556, 260, 180);
    Calendario->SetDate(rtl::QDateToDateTime(ctx_.Hoje));

    lblCliente = label(QStringLiteral("Cliente"), 480, 150, 90);
    cbCliente = combo(480, 170, 290);
    rgNomeCliente = radios(QString(), {QStringLiteral("Fantasia"), QStringLiteral("Razão")}, 776, 160, 190, 40, 2);
    rgNomeCliente->SetItemIndex(1);
    // Its frame in the panel colour: the two buttons read as part of the customer chooser.
    rgNomeCliente->setObjectName(QStringLiteral("rgNomeCliente"));
    rgNomeCliente->setStyleSheet(QStringLiteral("QGroupBox#rgNomeCliente { border: 1px solid palette(window); }"));
    rgNomeCliente->OnClick = [this](TObject*) {
        // Fantasy and legal names sort differently, so the list is loaded again rather than
        // relabelled.
        CarregaClientes();
        cbCliente->SetFocus();
    };
    // Enter goes on to the next control and Esc back to the previous one; Delete clears the customer.
    for (TComboBox* c : {cbCliente, cbMes, cbAno})
        c->OnKeyDown = [this, c](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN || key == VK_ESCAPE) {
                SelectNext(c, key == VK_RETURN, true);
                key = 0;
            } else if (key == VK_DELETE && c == cbCliente) {
                cbCliente->SetItemIndex(-1);
                key = 0;
            }
        };
    label(QStringLiteral("Usuário Lançou Venda"), 10, 150, 150);
    cbUsuario = combo(10, 170, 150);
    label(QStringLiteral("Caixa"), 170, 150, 80);
    cbCaixa = combo(170, 170, 80);
    label(QStringLiteral("Funcionário"), 260, 150, 150);
    cbFuncionario = combo(260, 170, 200);

    label(QStringLiteral("Grupos"), 10, 204);
    lbGrupos = list(10, 224, 200, 150);
    lbGruposSel = list(260, 224, 200, 150);
    label(QStringLiteral("CFOP"), 480, 204);
    lbCfops = list(480, 224, 200, 150);
    // Without mouse tracking Qt reports moves only while a button is held, and the hint would not
    // follow the pointer.
    lbCfopsSel = list(730, 224, 200, 150);
    // The whole line of the CFOP under the mouse as the list's hint: the natures are long.
    lbCfops->viewport()->setMouseTracking(true);
    lbCfops->SetShowHint(true);
    lbCfops->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
        const QListWidgetItem* item = lbCfops->itemAt(x, y);
        lbCfops->SetHint(item ? item->text() : QString());
    };
    rgLugar = radios(QString(), {QStringLiteral("Cidade"), QStringLiteral("Bairro")}, 10, 380, 200, 40, 2);
    rgLugar->SetItemIndex(0);
    lblLugares = label(QStringLiteral("Cidades"), 220, 392);
    lbLugares = list(10, 424, 200, 120);
    lbLugaresSel = list(260, 424, 200, 120);
    // The four move buttons between each pair of lists.
    const std::pair<TListBox*, TListBox*> pares[] = {
        {lbGrupos, lbGruposSel}, {lbCfops, lbCfopsSel}, {lbLugares, lbLugaresSel}};
    for (const auto& [de, para] : pares) {
        const QString setas[] = {QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">>"), QStringLiteral("<<")};
        // Even k moves to the right and odd k to the left; 2 and 3 move the whole list. For k = 3,
        // "<<", the call is Move(z, a, true).
        for (int k = 0; k < 4; ++k) {
            auto* b = new TButton(this);
            b->SetCaption(setas[k]);
            b->SetBounds(de->x() + 206, de->y() + k * 34, 40, 30);
            // A lambda cannot capture structured bindings before C++20, so plain pointers carry
            // the pair into the handlers.
            TListBox* a = de;
            TListBox* z = para;
            b->OnClick = [a, z, k](TObject*) {
                if (k % 2 == 0) Move(a, z, k == 2);
                else Move(z, a, k == 3);
            };
        }
        TListBox* a = de;
        TListBox* z = para;
        de->OnDblClick = [a, z](TObject*) { Move(a, z, false); };
        para->OnDblClick = [a, z](TObject*) { Move(z, a, false); };
    }

    ckCusto = check(QStringLiteral("Ver &Custo / Lucro"), 480, 390, false);
    ckAgrupar = check(QStringLiteral("&Agrupar produtos (Somente total)"), 480, 410, true);
    ckFuncionario = check(QStringLiteral("&Mostrar nome do Funcionário"), 480, 430, false);
    ckFalta = check(QStringLiteral("S&omente produtos em falta"), 480, 450, false);
    ckPgto = check(QStringLiteral("Mostrar forma de &pgto"), 480, 470, false);
    // Starts disabled to match "Por Grupo", the first grouping; AgrupamentoClick enables it for
    // the groupings that allow it.
    ckPgto->SetEnabled(false);
    ckFiscal = check(QStringLiteral("Apenas c&upom, nf-e ou nfc-e"), 480, 490, false);
    ckEndereco = check(QStringLiteral("Mostrar endereço/telefone do cliente"), 480, 510, false);
    ckObservacao = check(QStringLiteral("Mostrar Observação"), 730, 390, false);
    ckBaixadas = check(QStringLiteral("Apenas baixadas"), 730, 410, false);
    ckTaxa = check(QStringLiteral("Com Taxa de Serviços"), 730, 430, true);
    ckCustoAtual = check(QStringLiteral("Custo Atual"), 730, 450, false);
    // The order is fixed by Opcoes, which reads positions 0 to 3 as CanalMesa, CanalBalcao,
    // CanalEntrega and CanalApp. FormShow may change the first caption.
    const char* canais[] = {"Venda Comanda", "Venda Balcão", "Venda Entrega", "Venda Ifood"};
    for (int i = 0; i < 4; ++i) Canais[size_t(i)] = check(QString::fromUtf8(canais[i]), 730, 470 + i * 20, true);

    label(QStringLiteral("Produto"), 990, 8, 90);
    edProduto = new TEdit(this);
    edProduto->SetBounds(990, 28, 300, 24);
    qryProdutos = new TQuery(ctx_.Db);
    dsProdutos = new TDataSource(qryProdutos);
    gridProdutos = new TDBGrid(this);
    gridProdutos->SetBounds(990, 56, 300, 300);
    gridProdutos->SetDataSource(dsProdutos);
    gridProdutos->SetReadOnly(true);
    // Whole rows can be selected, several at once, for AdicionaProdutos; editing is masked out.
    gridProdutos->SetOptions((gridProdutos->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    gridProdutos->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("Código"), 100);
    gridProdutos->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 180);
    lbProdutosSel = list(990, 400, 300, 160);
    auto botao = [this](const QString& caption, int left) {
        auto* b = new TButton(this);
        b->SetCaption(caption);
        b->SetBounds(left, 362, 70, 30);
        return b;
    };
    btAdiciona = botao(QStringLiteral(">"), 990);
    btAdicionaTodos = botao(QStringLiteral(">>"), 1066);
    btRemove = botao(QStringLiteral("<"), 1142);
    btLimpa = botao(QStringLiteral("<<"), 1218);
    edProduto->OnChange = [this](TObject*) { BuscaProdutos(); };
    gridProdutos->OnDblClick = [this](TObject*) { AdicionaProdutos(); };
    gridProdutos->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) AdicionaProdutos();
    };
    lbProdutosSel->OnDblClick = [this](TObject*) { RemoveProduto(); };
    lbProdutosSel->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) RemoveProduto();
    };
    btAdiciona->OnClick = [this](TObject*) { AdicionaProdutos(); };
    btAdicionaTodos->OnClick = [this](TObject*) { AdicionaTodos(); };
    btRemove->OnClick = [this](TObject*) { RemoveProduto(); };
    btLimpa->OnClick = [this](TObject*) { LimpaProdutos(); };

    btVisualizar = new TButton(this);
    btVisualizar->SetCaption(QStringLiteral("&Visualizar"));
    btVisualizar->SetBounds(1150, 700, 140, 34);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetSimpleText(QStringLiteral("::.Mirav Rivurudi.::"));
    StatusBar1->SetBounds(0, 746, 1300, 24);

    OnShow = [this](TObject* s) { FormShow(s); };
    // These handlers are attached after the first values are set, so building the form runs none
    // of the queries behind them. The three groups share one handler, which therefore also runs
    // when only the order or the date filter changes.
    for (TRadioGroup* g : {rgMovimento, rgFiltro, rgOrdem}) g->OnClick = [this](TObject*) { MovimentoClick(); };
    for (int i = 0; i < 8; ++i) Agrupamentos[size_t(i)]->OnClick = [this, i](TObject*) { AgrupamentoClick(i); };
    rgTipoServico->OnClick = [this](TObject*) {
        // Service type and grouping exclude each other. The index test matters because
        // AgrupamentoClick sets this group to -1, and reacting to that would clear the grouping
        // just picked.
        if (rgTipoServico->ItemIndex() >= 0) MarcaAgrupamento(-1);
    };
    // These options and the channels below lead to the same check, which does something only while
    // ckFalta is ticked.
    for (TCheckBox* c : {ckFalta, ckPgto, ckFiscal, ckBaixadas, ckTaxa})
        c->OnClick = [this](TObject*) { OpcaoClick(); };
    for (TCheckBox* c : Canais) c->OnClick = [this](TObject*) { OpcaoClick(); };
    cbMes->OnChange = [this](TObject*) { AplicaMes(); };
    cbAno->OnChange = [this](TObject*) { AplicaMes(); };
    Calendario->OnChange = [this](TObject*) { CalendarioClick(); };
    edData1->OnExit = [this](TObject*) { Data1Exit(); };
    // Places are reloaded on leaving the field, while the CFOP list already follows the typing.
    edData2->OnExit = [this](TObject*) { CarregaLugares(); };
    for (TMaskEdit* e : {edData1, edData2})
        e->OnChange = [this, e](TObject*) {
            QString digitos = e->Text();
            digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            // Waits for six digits. At "05/03/2" LeData could already read the year as 2002, and
            // the query would run for a half-typed date.
            if (digitos.size() > 5 && LeData(e->Text()).isValid()) CarregaCfops();
        };
    rgLugar->OnClick = [this](TObject*) {
        // Index 1 is "Bairro"; CarregaLugares makes the same test, so the label and the list
        // agree.
        lblLugares->SetCaption(rgLugar->ItemIndex() == 1 ? QStringLiteral("Bairros") : QStringLiteral("Cidades"));
        CarregaLugares();
    };
    btVisualizar->OnClick = [this](TObject*) { VisualizarClick(); };
    // Named as the fields, so that a script or a reader of the screen finds them.
    ckAgrupar->setObjectName(QStringLiteral("ckAgrupar"));
    btVisualizar->setObjectName(QStringLiteral("btVisualizar"));
    edData1->setObjectName(QStringLiteral("edData1"));
}

TfilVendaGrupoF::~TfilVendaGrupoF() = default;

// Fills the lists and the starting state each time the form is shown. The dates are set before the
// CFOP list loads, because that query needs them, and the order preset comes last so that it
// overrides the general defaults.
void TfilVendaGrupoF::FormShow(TObject*)
{
    const QString mesa = ctx_.Mesa.trimmed().toUpper();
    Canais[0]->SetCaption(mesa == QLatin1String("V") || mesa == QLatin1String("M") ? QStringLiteral("Venda Mesa")
                          : mesa == QLatin1String("P")                             ? QStringLiteral("Venda Pulseira")
                                                                                   : QStringLiteral("Venda Comanda"));
    // Each chooser's codes stand at the same positions as its texts, "TODOS" first.
    auto chooser = [this](TComboBox* c, QStringList& codes, const QString& sql, const char* text, const char* code) {
        // Both lists are emptied first, or showing the form again would add every entry twice. One
        // append to each per row keeps text and code at the same index.
        c->Items().Clear();
        codes.clear();
        c->Items().Add(QStringLiteral("TODOS"));
        codes << QStringLiteral("TODOS");
        TQuery q(ctx_.Db);
        q.SQL.Add(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            c->Items().Add(q.FieldByName(QLatin1String(text))->AsString());
            codes << q.FieldByName(QLatin1String(code))->AsString();
        }
    };
    chooser(cbUsuario, CodUsuarios,
            QStringLiteral("SELECT CODIGO,LOGIN FROM USUARIOS WHERE USUARIOS.STATUS='ATIVO' ORDER BY 2"), "LOGIN",
            "CODIGO");
    cbUsuario->SetItemIndex(0);
    chooser(cbCaixa, CodCaixas, QStringLiteral("select cad_ecf.ecf_nrcaixa,cad_ecf.ecf_codigo from cad_ecf order by 1"),
            "ECF_NRCAIXA", "ECF_CODIGO");
    chooser(cbFuncionario, CodFuncionarios,
            QStringLiteral("select funcionario.cod_funcionario,funcionario.nm_funcionario from funcionario "
                           "where funcionario.func_status='ATIVO' order by 1"),
            "NM_FUNCIONARIO", "COD_FUNCIONARIO");
    if (ctx_.Ramo == QStringLiteral("JOALHERIA")) {
        // This line of business counts days from midnight instead of the 05:00 set in the
        // constructor.
        edHora1->SetText(QStringLiteral("00:00"));
        edHora2->SetText(QStringLiteral("00:00"));
    }
    BuscaProdutos();
    CarregaClientes();
    lbGrupos->Items().Clear();
    TQuery g(ctx_.Db);
    g.SQL.Add(QStringLiteral("SELECT GRUPO.CODIGO_GRUPO,grupo.grupo FROM GRUPO ORDER BY GRUPO.grupo"));
    g.Open();
    for (; !g.Eof(); g.Next()) lbGrupos->Items().Add(g.FieldByName(QStringLiteral("GRUPO"))->AsString());
    // Costs can be shown only when the context allows it; MovimentoClick applies the same rule
    // when it enables the box again.
    ckCusto->SetEnabled(ctx_.VeCusto);
    if (ctx_.Ramo == QStringLiteral("LABORATÓRIO")) ckFuncionario->SetChecked(true);
    // The month number is also the list index. With today at 15/03/2024, AplicaMes then fills in
    // 01/03/24 to 31/03/24.
    cbMes->SetItemIndex(ctx_.Hoje.month());
    AplicaMes();
    CarregaCfops();
    if (ctx_.PresetPedidos) {
        // Position 4 is "Por Pedido"; below, movement 2 is "Orçam." and order 2 is "Bairro".
        MarcaAgrupamento(4);
        rgMovimento->SetItemIndex(2);
        ckAgrupar->SetChecked(false);
        ckEndereco->SetChecked(true);
        ckObservacao->SetChecked(true);
        rgOrdem->SetItemIndex(2);
    }
}

void TfilVendaGrupoF::AplicaMes()
{
    const int ano = cbAno->Text().toInt();
    const int mes = cbMes->ItemIndex();
    // With no year selected the text converts to 0, and the dates stay as they are.
    if (ano <= 0) return;
    const QDate d1 = mes > 0 ? QDate(ano, mes, 1) : QDate(ano, 1, 1);
    // One month on and one day back finds the last day whatever the month's length: February 2024
    // goes to 01/03 and back to 29/02.
    const QDate d2 = mes > 0 ? d1.addMonths(1).addDays(-1) : QDate(ano, 12, 31);
    edData1->SetText(Data(d1));
    edData2->SetText(Data(d2));
    // Called explicitly because changing the date fields by code reloads at most the CFOP list;
    // places otherwise wait for a field to be left.
    CarregaLugares();
}

void TfilVendaGrupoF::Data1Exit()
{
    const QDate d1 = LeData(edData1->Text());
    // Proposes a period of one month from the start, over whatever end was there: 15/03/24 gives
    // 14/04/24. QDate clamps short months, so 31/01/24 gives 28/02/24.
    if (d1.isValid()) edData2->SetText(Data(d1.addMonths(1).addDays(-1)));
    CarregaLugares();
}

void TfilVendaGrupoF::CalendarioClick()
{
    // One day serves as both ends. That still covers sales, since the list queries run up to
    // midnight after the end date.
    const QString dia = Data(rtl::DateTimeToQDate(Calendario->Date()));
    edData1->SetText(dia);
    edData2->SetText(dia);
}

// Lists the CFOPs used by undeleted sales or purchases in the period, one line per code and
// nature.
void TfilVendaGrupoF::CarregaCfops()
{
    const QDate d1 = LeData(edData1->Text()), d2 = LeData(edData2->Text());
    // Leaves before the list is cleared, so the old CFOPs stay on screen while a date is
    // incomplete. CarregaLugares does the opposite and empties its list first.
    if (!d1.isValid() || !d2.isValid() || !ctx_.Db) return;
    lbCfops->Items().Clear();
    TQuery q(ctx_.Db);
    q.SQL.Add(QStringLiteral("SELECT VENDA.COD_CFOP,CFOP.NATUREZA_CFOP,VENDA.ENTRADA_SAIDA FROM venda "
                             "JOIN CFOP ON (VENDA.COD_CFOP=CFOP.COD_CFOP) where VENDA.ENTRADA_SAIDA=:pTipo "
                             "AND VENDA.excluido IS NULL AND VENDA.dt_venda>=:pData1 AND VENDA.dt_venda<:pData2 "
                             "group by VENDA.COD_CFOP,VENDA.ENTRADA_SAIDA,CFOP.NATUREZA_CFOP ORDER BY 1"));
    // Purchases look at incoming records; sales, quotes and the combined choice all look at
    // outgoing ones.
    q.ParamByName(QStringLiteral("pTipo"))
        .SetValue(rgMovimento->ItemIndex() == 0 ? QStringLiteral("ENTRADA") : QStringLiteral("SAÍDA"));
    q.ParamByName(QStringLiteral("pData1")).SetValue(QDateTime(d1, QTime(0, 0)));
    // The upper bound is exclusive and one day later: for an end of 31/03/24 it is 01/04/24 00:00,
    // so a sale at 23:59 on the 31st still counts.
    q.ParamByName(QStringLiteral("pData2")).SetValue(QDateTime(d2.addDays(1), QTime(0, 0)));
    q.Open();
    for (; !q.Eof(); q.Next())
        lbCfops->Items().Add(q.FieldByName(QStringLiteral("COD_CFOP"))->AsString() + QStringLiteral(" - ") +
                             q.FieldByName(QStringLiteral("NATUREZA_CFOP"))->AsString().toUpper());
}

// Lists the cities or neighbourhoods of customers with records in the period, under the same date
// and direction rules as the CFOP list.
void TfilVendaGrupoF::CarregaLugares()
{
    lbLugares->Items().Clear();
    const QDate d1 = LeData(edData1->Text()), d2 = LeData(edData2->Text());
    if (!d1.isValid() || !d2.isValid() || !ctx_.Db) return;
    const bool bairro = rgLugar->ItemIndex() == 1;
    TQuery q(ctx_.Db);
    // Both variants return CHAVE and NOME, so the loop below serves either. A neighbourhood has
    // only its name, put in CHAVE with NOME empty: the line "CENTRO - " gives back "CENTRO"
    // through Chave, where a city line gives its code.
    q.SQL.Add(
        bairro ? QStringLiteral("select CAD_BAIRRO.BAIRRO_NOME as CHAVE, cast('' as varchar(1)) as NOME from venda")
               : QStringLiteral("select MUNICIPIOS.COD_IBGE as CHAVE, MUNICIPIOS.NOME_MUNICIPIO as NOME from venda"));
    q.SQL.Add(QStringLiteral("join clientes on clientes.cod_cliente=venda.cod_cliente"));
    q.SQL.Add(bairro ? QStringLiteral("join cad_bairro on cad_bairro.bairro_codigo=clientes.bairro_codigo")
                     : QStringLiteral("join municipios on municipios.cod_ibge=clientes.cod_ibge"));
    // The whole last day counts, as in the CFOP list.
    q.SQL.Add(QStringLiteral("where VENDA.ENTRADA_SAIDA=:pTipo and coalesce(venda.excluido,'')='' "
                             "and venda.dt_venda>=:pData1 and venda.dt_venda<:pData2 group by 1,2 order by 2"));
    q.ParamByName(QStringLiteral("pTipo"))
        .SetValue(rgMovimento->ItemIndex() == 0 ? QStringLiteral("ENTRADA") : QStringLiteral("SAÍDA"));
    q.ParamByName(QStringLiteral("pData1")).SetValue(QDateTime(d1, QTime(0, 0)));
    q.ParamByName(QStringLiteral("pData2")).SetValue(QDateTime(d2.addDays(1), QTime(0, 0)));
    q.Open();
    for (; !q.Eof(); q.Next())
        lbLugares->Items().Add(q.FieldByName(QStringLiteral("CHAVE"))->AsString() + QStringLiteral(" - ") +
                               q.FieldByName(QStringLiteral("NOME"))->AsString().toUpper());
}

void TfilVendaGrupoF::MovimentoClick()
{
    // Setting rgFiltro below can raise its OnClick, which leads back here; the flag ends that
    // inner call. Being static, it is shared by all instances of the form.
    static bool dentro = false;
    if (dentro) return;
    dentro = true;
    // Both lists depend on the direction of the movement, so they are reloaded before the controls
    // are adjusted.
    CarregaCfops();
    CarregaLugares();
    if (rgMovimento->ItemIndex() == 0) {
        for (TCheckBox* c : {ckCusto, ckFuncionario}) {
            // Unticked as well as disabled, because Opcoes reads Checked() without looking at
            // whether the box is enabled.
            c->SetChecked(false);
            c->SetEnabled(false);
        }
        lblCliente->SetCaption(QStringLiteral("Fornecedor"));
        rgFiltro->SetEnabled(true);
        // The default is set only on the change from disabled to enabled. A click on "Dt. Entrada"
        // also ends up here, and without the flag it would be reset to "Dt. Compra".
        if (filtroDesabilitado_) rgFiltro->SetItemIndex(0);
        filtroDesabilitado_ = false;
    } else {
        lblCliente->SetCaption(QStringLiteral("Cliente"));
        ckFuncionario->SetEnabled(true);
        ckCusto->SetEnabled(ctx_.VeCusto);
        // Index -1 becomes TBaseData::Nenhuma in Opcoes, so a date base picked for purchases does
        // not carry over to sales.
        rgFiltro->SetItemIndex(-1);
        rgFiltro->SetEnabled(false);
        filtroDesabilitado_ = true;
    }
    dentro = false;
}

void TfilVendaGrupoF::AgrupamentoClick(int indice)
{
    // A button that has just been unchecked must not take the grouping over.
    if (!Agrupamentos[size_t(indice)]->Checked()) return;
    MarcaAgrupamento(indice);
    // Groupings 0 and 1 cannot show the payment means, so the box is cleared and disabled. 2 to 4
    // enable it, and 5 to 7 leave it as it stands.
    if (indice <= 1) {
        ckPgto->SetChecked(false);
        ckPgto->SetEnabled(false);
    } else if (indice <= 4) {
        ckPgto->SetEnabled(true);
    }
    // The other half of the exclusion: picking a grouping clears the service type.
    rgTipoServico->SetItemIndex(-1);
}

// Makes the given grouping the only one checked; -1 leaves none checked, which the service types
// use.
void TfilVendaGrupoF::MarcaAgrupamento(int indice)
{
    // The buttons are cleared one by one: an exclusive button cannot be unchecked alone.
    for (int i = 0; i < int(Agrupamentos.size()); ++i) {
        if (i == indice) continue;
        TRadioButton* b = Agrupamentos[size_t(i)];
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for the change and put back at once.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (indice >= 0 && !Agrupamentos[size_t(indice)]->Checked()) Agrupamentos[size_t(indice)]->SetChecked(true);
}

void TfilVendaGrupoF::OpcaoClick()
{
    // "Somente produtos em falta" works only with "Por Grupo" and totals per product, so while it
    // is ticked each click on these options forces both again.
    if (!ckFalta->Checked()) return;
    MarcaAgrupamento(0);
    ckAgrupar->SetChecked(true);
}

void TfilVendaGrupoF::CarregaClientes()
{
    if (!ctx_.Db) return;
    const bool fantasia = rgNomeCliente->ItemIndex() == 0;
    // The chosen customer stays chosen when the list changes to the other name.
    const int atual = cbCliente->ItemIndex();
    // The code is remembered rather than the index, since the same customer stands at another
    // position under the other name.
    const QString escolhido = atual >= 0 && atual < CodClientes.size() ? CodClientes[atual] : QString();
    cbCliente->Items().Clear();
    CodClientes.clear();
    TQuery q(ctx_.Db);
    q.SQL.Add(
        fantasia
            ? QStringLiteral(
                  "select COD_CLIENTE, FANTASIA as NOME from CLIENTES where CLI_STATUS='ATIVO' order by FANTASIA")
            : QStringLiteral(
                  "select COD_CLIENTE, NOME_RAZAO as NOME from CLIENTES where CLI_STATUS='ATIVO' order by NOME_RAZAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbCliente->Items().Add(q.FieldByName(QStringLiteral("NOME"))->AsString());
        CodClientes << q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsString();
    }
    // indexOf gives -1 when the customer is not in the new list, for instance because it is no
    // longer active, and the chooser then shows none.
    cbCliente->SetItemIndex(escolhido.isEmpty() ? -1 : int(CodClientes.indexOf(escolhido)));
}

// Runs the product search again for the typed text, also passing the codes already chosen. It is
// called after each change to the chosen list, so that the grid reflects it.
void TfilVendaGrupoF::BuscaProdutos()
{
    if (!ctx_.Db) return;
    QList<int> escolhidos;
    for (const QString& c : CodProdutos) escolhidos << c.toInt();
    // The qualified name is needed: inside the class, the plain name would find this method
    // instead of the query builder.
    const TConsulta c = VendaGrupoRules::BuscaProdutos(edProduto->Text(), escolhidos);
    qryProdutos->Close();
    qryProdutos->SQL.Clear();
    for (const QString& l : c.Linhas) qryProdutos->SQL.Add(l);
    // Parameters come after the SQL lines, because they are looked up by name in that text.
    for (const auto& [n, v] : c.Parametros) qryProdutos->ParamByName(n).SetValue(v);
    qryProdutos->Open();
}

// Adds the selected grid rows to the chosen products, or the current row when none is selected.
void TfilVendaGrupoF::AdicionaProdutos()
{
    if (!qryProdutos->Active() || qryProdutos->IsEmpty()) return;
    std::vector<int> linhas = gridProdutos->SelectedRows();
    QString vizinho;
    if (linhas.empty()) {
        // The cursor returns to the next product, or to the one before when this was the last.
        const int atual = qryProdutos->RecNo() - 1;
        linhas = {atual};
        const int n = qryProdutos->RecordCount();
        // With 5 rows and the cursor on the last, atual is 4 and outro 3; with a single row outro
        // is -1 and no neighbour is remembered.
        const int outro = atual + 1 < n ? atual + 1 : atual - 1;
        if (outro >= 0)
            vizinho =
                qryProdutos->RecordValue(outro, qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))).toString();
    }
    for (int r : linhas) {
        auto campo = [&](const char* nome) {
            return qryProdutos->RecordValue(r, qryProdutos->FieldByName(QLatin1String(nome))).toString();
        };
        // Code and line are added as a pair; RemoveProduto deletes by position in both, so neither
        // list may be changed or sorted alone.
        CodProdutos << campo("COD_PRODUTO");
        lbProdutosSel->Items().Add(campo("COD_BARRAS") + QStringLiteral(" >> ") + campo("NOME_PRODUTO"));
    }
    // Must follow the loop, since reopening the query replaces the records the loop reads by
    // index.
    BuscaProdutos();
    if (!vizinho.isEmpty()) qryProdutos->Locate(QStringLiteral("COD_PRODUTO"), vizinho.toInt());
    // Picking single products makes "Por Grupo" pointless, so the grouping moves to "Por Produto".
    // AgrupamentoClick is called directly to bring the payment box and service type into line.
    if (!CodProdutos.isEmpty() && Agrupamentos[0]->Checked()) {
        MarcaAgrupamento(1);
        AgrupamentoClick(1);
    }
}

void TfilVendaGrupoF::AdicionaTodos()
{
    if (!qryProdutos->Active()) return;
    // The count is taken once; the records stay put until the new search after the loop.
    const int n = qryProdutos->RecordCount();
    for (int r = 0; r < n; ++r) {
        auto campo = [&](const char* nome) {
            return qryProdutos->RecordValue(r, qryProdutos->FieldByName(QLatin1String(nome))).toString();
        };
        CodProdutos << campo("COD_PRODUTO");
        // The line differs in form from the one in AdicionaProdutos. That is harmless because it
        // is only displayed; the code comes from CodProdutos.
        lbProdutosSel->Items().Add(campo("NOME_PRODUTO") + QStringLiteral("(") + campo("COD_BARRAS") +
                                   QStringLiteral(")"));
    }
    BuscaProdutos();
}

void TfilVendaGrupoF::RemoveProduto()
{
    const int i = lbProdutosSel->ItemIndex();
    // Without a selection the index is -1 and nothing is removed.
    if (i < 0 || i >= CodProdutos.size()) return;
    lbProdutosSel->Items().Delete(i);
    CodProdutos.removeAt(i);
    BuscaProdutos();
}

void TfilVendaGrupoF::LimpaProdutos()
{
    lbProdutosSel->Items().Clear();
    CodProdutos.clear();
    BuscaProdutos();
}

// Moves one selected line, or all of them, to the end of the other list. It is static and works on
// any two list boxes, so the department chooser uses it too.
void TfilVendaGrupoF::Move(TListBox* de, TListBox* para, bool todos)
{
    if (todos) {
        // The texts are copied across before the source is cleared.
        para->Items().AddStrings(de->Items().ToStringList());
        de->Items().Clear();
        return;
    }
    const int i = de->ItemIndex();
    if (i < 0) return;
    // Added first, because after the deletion index i would point to the next line.
    para->Items().Add(de->Items()[i]);
    de->Items().Delete(i);
}

// Takes a snapshot of the screen as plain values, so that the query builder needs no controls.
// Dates that are blank or unreadable arrive as null; VisualizarClick turns the unreadable ones
// away beforehand.
TOpcoes TfilVendaGrupoF::Opcoes() const
{
    TOpcoes o;
    // The index becomes the enum value, with -1 counted as the first item.
    o.Movimento = TMovimento(std::max(0, rgMovimento->ItemIndex()));
    o.BaseData = rgFiltro->ItemIndex() == 0   ? TBaseData::Compra
                 : rgFiltro->ItemIndex() == 1 ? TBaseData::Entrada
                                              : TBaseData::Nenhuma;
    o.Agrupamento = TAgrupamento::Nenhum;
    for (int i = 0; i < 8; ++i)
        if (Agrupamentos[size_t(i)]->Checked()) o.Agrupamento = TAgrupamento(i + 1);
    // No selection, -1, becomes value 0, and "Produtos" becomes 1.
    o.TipoItem = TTipoItem(rgTipoServico->ItemIndex() + 1);
    o.Ordem = TOrdem(std::max(0, rgOrdem->ItemIndex()));
    o.Data1 = LeData(edData1->Text());
    o.Data2 = LeData(edData2->Text());
    o.Hora1 = edHora1->Text();
    o.Hora2 = edHora2->Text();
    auto codigo = [](const TComboBox* c, const QStringList& codes) -> std::optional<int> {
        const int i = c->ItemIndex();
        if (i <= 0 || i >= codes.size()) return std::nullopt;
        return codes[i].toInt();
    };
    o.Usuario = codigo(cbUsuario, CodUsuarios);
    if (cbCliente->ItemIndex() >= 0 && cbCliente->ItemIndex() < CodClientes.size())
        o.Cliente = CodClientes[cbCliente->ItemIndex()].toInt();
    o.Caixa = codigo(cbCaixa, CodCaixas);
    o.Funcionario = codigo(cbFuncionario, CodFuncionarios);
    o.Grupos = lbGruposSel->Items().ToStringList();
    for (const QString& c : CodProdutos) o.Produtos << c.toInt();
    // Only the code before " -" goes into the filter; Textos passes the full lines on for display.
    for (const QString& l : lbCfopsSel->Items().ToStringList()) o.Cfops << Chave(l);
    o.LugarCidade = rgLugar->ItemIndex() != 1;
    for (const QString& l : lbLugaresSel->Items().ToStringList()) o.Lugares << Chave(l);
    o.VerCusto = ckCusto->Checked();
    o.AgruparProdutos = ckAgrupar->Checked();
    o.MostrarFuncionario = ckFuncionario->Checked();
    o.SomenteFalta = ckFalta->Checked();
    o.MostrarPgto = ckPgto->Checked();
    o.ApenasFiscal = ckFiscal->Checked();
    o.MostrarEndereco = ckEndereco->Checked();
    o.MostrarObservacao = ckObservacao->Checked();
    o.ApenasBaixadas = ckBaixadas->Checked();
    o.ComTaxa = ckTaxa->Checked();
    o.CustoAtual = ckCustoAtual->Checked();
    o.CanalMesa = Canais[0]->Checked();
    o.CanalBalcao = Canais[1]->Checked();
    o.CanalEntrega = Canais[2]->Checked();
    o.CanalApp = Canais[3]->Checked();
    o.Ramo = ctx_.Ramo;
    return o;
}

void TfilVendaGrupoF::VisualizarClick()
{
    btVisualizar->SetEnabled(false);
    // Enabled again however the run ends: a database error goes on to the program's handler.
    struct TReabilita {
        TButton* b;
        ~TReabilita() { b->SetEnabled(true); }
    } reabilita{btVisualizar};
    for (TMaskEdit* e : {edData1, edData2})
        if (e->Text() != kDataVazia && !LeData(e->Text()).isValid()) {
            e->SetFocus();
            return;
        }
    // Options and query are built once and passed on together, so the report and the logged SQL
    // describe the same choices.
    const TOpcoes o = Opcoes();
    const TConsulta c = Monta(o);
    // Logged before the report runs, so the SQL is handed over even if the query then fails.
    BuscaSuporte::Grava(ctx_.LogAtividades, c.Sql());
    if (ctx_.Db && Relatorio()) Relatorio()(this, *ctx_.Db, o, c);
}

RelVendaPorGrupo::TTextos TfilVendaGrupoF::Textos() const
{
    RelVendaPorGrupo::TTextos t;
    if (cbCliente->ItemIndex() >= 0) t.Cliente = cbCliente->Text();
    t.Funcionario = cbFuncionario->ItemIndex() > 0 ? cbFuncionario->Text() : QString();
    t.Cfops = lbCfopsSel->Items().ToStringList();
    // An untouched mask becomes an empty string, so the bare slashes do not reach the report.
    t.Data1 = edData1->Text() == kDataVazia ? QString() : edData1->Text();
    t.Data2 = edData2->Text() == kDataVazia ? QString() : edData2->Text();
    return t;
}
